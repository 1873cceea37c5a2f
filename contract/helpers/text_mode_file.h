// A file read in text mode through a buffer of its own: each CR LF pair is read as one LF, a CR
// not followed by LF is kept, and positions are raw byte offsets of the file. This is the one
// reading of text mode; the text-mode stream of text_reader.h serves it through a FILE*.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string_view>

#include "contract/helpers/file_handle.h"

class TextModeFile {
 public:
  // Reads the stream, open for reading, which it owns from now on (closing it when it goes).
  explicit TextModeFile(std::FILE* raw);
  TextModeFile(const TextModeFile&) = delete;
  TextModeFile& operator=(const TextModeFile&) = delete;

  // The next character (0..255), or -1 at the end of the file or on a read error.
  int Get() {
    if (m_nPushedBack >= 0) return TakePushedBack();
    if (m_nNext < m_nEnd && m_buffer[m_nNext] != '\r') return static_cast<unsigned char>(m_buffer[m_nNext++]);
    return GetSlowly();
  }

  // The buffered bytes that the next Gets would give each as itself: up to the next CR (which needs
  // the byte after it) or the buffer's end. Empty while a character is pushed back or when the
  // buffer is used up, where a Get reads on. Lets a reader look for a line end a run at a time.
  std::string_view PlainRun() {
    if (m_nPushedBack >= 0 || m_nNext == m_nEnd) return {};
    if (m_nNext > m_nNextCr) FindNextCr();
    return {m_buffer.get() + m_nNext, m_nNextCr - m_nNext};
  }

  // Passes over the first count bytes of PlainRun, as count Gets would.
  void Skip(std::size_t count) { m_nNext += count; }

  // Pushes c back to be read next (one character); -1 changes nothing. Returns c.
  int Unget(int c) {
    if (c >= 0) m_nPushedBack = c & 0xFF;
    return c;
  }

  // The raw offset of the next character; a pushed-back character counts as one byte before it.
  long Tell() const;

  // Moves to the offset (SEEK_SET), by it (SEEK_CUR) or from the end (SEEK_END) in raw bytes,
  // dropping what was pushed back. The new position, or -1 when the file cannot be sought.
  long Seek(long offset, int whence);

  // Closes the file now: the C library's result. Nothing may be read after it.
  int Close() { return std::fclose(m_file.release()); }

  // True once a read of the file failed.
  bool HasError() const { return std::ferror(m_file.get()) != 0; }

 private:
  // Room of the buffer: large reads of the file, yet little memory.
  static constexpr std::size_t kBufferSize = 64 * 1024;

  int TakePushedBack() {
    const int c = m_nPushedBack;
    m_nPushedBack = -1;
    return c;
  }
  int GetSlowly();
  // Reads the next part of the file once the buffer is used up; false at its end.
  bool Fill();
  // Finds the first CR at or after the next byte, for PlainRun.
  void FindNextCr();

  FileHandle m_file;
  std::unique_ptr<char[]> m_buffer;
  long m_nBufferOffset = 0;  // raw offset of the buffer's first byte
  std::size_t m_nNext = 0;
  std::size_t m_nEnd = 0;
  // The first CR at or after m_nNext, or m_nEnd: kept so that PlainRun does not search the rest of
  // the buffer for every line. Out of date once m_nNext is past it.
  std::size_t m_nNextCr = 0;
  int m_nPushedBack = -1;
};

// The file at the path in text mode; null when it cannot be opened.
std::unique_ptr<TextModeFile> OpenTextModeFile(const char* path);
