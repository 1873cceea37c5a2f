#include "contract/helpers/text_mode_file.h"

#include <sys/types.h>

#include <cstring>

// Reads of a whole buffer go past the stream's own buffer, so it need not be turned off (which a
// stream already read from would not allow).
TextModeFile::TextModeFile(std::FILE* raw) : m_file(raw), m_buffer(new char[kBufferSize]) {}

bool TextModeFile::Fill() {
  m_nBufferOffset += static_cast<long>(m_nEnd);
  m_nNext = 0;
  m_nEnd = std::fread(m_buffer.get(), 1, kBufferSize, m_file.get());
  FindNextCr();
  return m_nEnd > 0;
}

void TextModeFile::FindNextCr() {
  const char* begin = m_buffer.get();
  const auto* cr = static_cast<const char*>(std::memchr(begin + m_nNext, '\r', m_nEnd - m_nNext));
  m_nNextCr = cr != nullptr ? static_cast<std::size_t>(cr - begin) : m_nEnd;
}

int TextModeFile::GetSlowly() {
  if (m_nNext == m_nEnd && !Fill()) return -1;
  const char c = m_buffer[m_nNext++];
  if (c != '\r') return static_cast<unsigned char>(c);
  // A CR may end the buffer: the byte after it decides, wherever it is.
  if (m_nNext == m_nEnd && !Fill()) return '\r';
  if (m_buffer[m_nNext] != '\n') return '\r';
  ++m_nNext;
  return '\n';
}

long TextModeFile::Tell() const {
  return m_nBufferOffset + static_cast<long>(m_nNext) - (m_nPushedBack >= 0 ? 1 : 0);
}

long TextModeFile::Seek(long offset, int whence) {
  if (whence == SEEK_CUR) {
    offset += Tell();
    whence = SEEK_SET;
  }
  m_nPushedBack = -1;
  if (whence == SEEK_SET && offset >= m_nBufferOffset && offset <= m_nBufferOffset + static_cast<long>(m_nEnd)) {
    m_nNext = static_cast<std::size_t>(offset - m_nBufferOffset);
    FindNextCr();
    return offset;
  }
  if (fseeko(m_file.get(), offset, whence) != 0) return -1;
  const off_t now = ftello(m_file.get());
  if (now < 0) return -1;
  m_nBufferOffset = static_cast<long>(now);
  m_nNext = 0;
  m_nEnd = 0;
  return m_nBufferOffset;
}

std::unique_ptr<TextModeFile> OpenTextModeFile(const char* path) {
  if (path == nullptr) return nullptr;
  std::FILE* raw = std::fopen(path, "rb");
  if (raw == nullptr) return nullptr;
  return std::make_unique<TextModeFile>(raw);
}
