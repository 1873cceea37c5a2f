// A stream that collects what the compiler prints, for comparing with the expected text.
#pragma once

#include <cstdio>
#include <string>

class CapturedOutput {
 public:
  CapturedOutput() : m_file(std::tmpfile()) {}
  CapturedOutput(const CapturedOutput&) = delete;
  CapturedOutput& operator=(const CapturedOutput&) = delete;
  ~CapturedOutput() { std::fclose(m_file); }

  std::FILE* File() const { return m_file; }

  // Everything printed so far.
  std::string Text() const {
    std::fflush(m_file);
    long end = std::ftell(m_file);
    std::string text(static_cast<std::size_t>(end), '\0');
    std::rewind(m_file);
    std::size_t got = std::fread(text.data(), 1, text.size(), m_file);
    text.resize(got);
    std::fseek(m_file, 0, SEEK_END);
    return text;
  }

 private:
  std::FILE* m_file;
};
