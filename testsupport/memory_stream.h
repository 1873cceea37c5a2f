// Test helper: a stdio stream whose bytes the test can read back.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

class MemoryStream {
 public:
  MemoryStream() : m_pFile(open_memstream(&m_pBuffer, &m_nSize)) {}
  MemoryStream(const MemoryStream&) = delete;
  MemoryStream& operator=(const MemoryStream&) = delete;
  ~MemoryStream() {
    std::fclose(m_pFile);
    std::free(m_pBuffer);
  }

  FILE* File() { return m_pFile; }
  std::string Text() {
    std::fflush(m_pFile);
    return std::string(m_pBuffer, m_nSize);
  }

 private:
  char* m_pBuffer = nullptr;
  size_t m_nSize = 0;
  FILE* m_pFile;
};
