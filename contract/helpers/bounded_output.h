// Filling a caller's text buffer of a given size, as the readers and token functions do.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>

// Appends characters to a buffer of size bytes, keeping at most size - 1 of them; the rest are
// dropped. A null buffer keeps none but counts those it would keep.
class BoundedOutput {
 public:
  BoundedOutput(char* buffer, std::size_t size)
      : m_buffer(size > 0 ? buffer : nullptr), m_nRoom(size > 0 ? size - 1 : 0) {
    if (m_buffer != nullptr) m_buffer[0] = '\0';
  }
  void Put(char c) {
    if (m_nLength == m_nRoom) return;
    if (m_buffer != nullptr) m_buffer[m_nLength] = c;
    ++m_nLength;
  }
  void Put(const char* chars, std::size_t count) {
    count = std::min(count, m_nRoom - m_nLength);
    if (m_buffer != nullptr && count > 0) std::memcpy(m_buffer + m_nLength, chars, count);
    m_nLength += count;
  }
  void Terminate() {
    if (m_buffer != nullptr) m_buffer[m_nLength] = '\0';
  }
  // The number of characters kept (or counted).
  std::size_t Length() const { return m_nLength; }

 private:
  char* m_buffer;
  std::size_t m_nRoom;
  std::size_t m_nLength = 0;
};
