// Joining the argument vector into the one command line that ArgParseLine reads.
#include <cstring>
#include <string>

#include "generator/readers/blanks.h"
#include "generator/readers/option_block.h"

namespace {

// The joined command line's longest form: it was built in a 4,096-byte buffer.
constexpr std::size_t kMaxCommandLineLength = 4095;

bool HasBlank(const std::string& text) {
  return text.find_first_of(readers::kBlanksAndTabs) != std::string::npos;
}

std::string Quoted(const std::string& text) { return '"' + text + '"'; }

// An absolute Linux path such as /home/x/a.csv: a '/' at the start and another before any '=' or
// ':', which no option name holds.
bool IsPath(const std::string& element, std::size_t start) {
  if (element.compare(start, 1, "/") != 0) return false;
  const std::size_t slash = element.find('/', start + 1);
  return slash != std::string::npos && slash < element.find_first_of("=:", start + 1);
}

// An option element with its value quoted when the element holds a blank, or when the value begins
// with '/' (an absolute path, which would otherwise read as the next option): the leading '/' or
// '-', the name up to its type character, blanks, one separator with the blanks after it, then the
// value.
std::string QuotedOption(const std::string& element, std::size_t start) {
  std::size_t at = start + 1;
  while (at < element.size() && !readers::IsItemSeparator(element[at]) &&
         std::strchr(readers::kOptionTypeChars, element[at]) == nullptr) {
    ++at;
  }
  while (at < element.size() && IsAsciiBlank(element[at])) ++at;
  const bool has_separator = at < element.size() && (element[at] == '=' || element[at] == ':');
  if (has_separator) ++at;
  while (at < element.size() && IsAsciiBlank(element[at])) ++at;
  const std::string value = element.substr(at);
  const bool value_is_path = has_separator && value.starts_with('/');
  if (!HasBlank(element) && !value_is_path) return element;
  return element.substr(0, at) + Quoted(value);
}

std::string JoinedElement(const std::string& element) {
  const std::size_t start = element.find_first_not_of(readers::kBlanksAndTabs);
  if (start == std::string::npos) return HasBlank(element) ? Quoted(element) : element;
  if (IsPath(element, start)) return Quoted(element);
  if (element[start] != '/' && element[start] != '-')
    return HasBlank(element) ? Quoted(element) : element;
  return QuotedOption(element, start);
}

}  // namespace

int ArgParse(const char* const* argv) {
  readers::OptionBlock& block = readers::TheOptionBlock();
  std::string line;
  if (argv != nullptr && argv[0] != nullptr) {
    block.program = argv[0];
    for (const char* const* element = argv + 1; *element != nullptr; ++element) {
      line += JoinedElement(*element) + ' ';
    }
  }
  if (line.size() > kMaxCommandLineLength) line.resize(kMaxCommandLineLength);
  return ArgParseLine(line.c_str());
}
