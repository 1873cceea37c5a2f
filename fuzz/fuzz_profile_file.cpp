// Profile files are edited by hand: any bytes must parse, come back unchanged, and take a change
// that reads back the same after the changed text is parsed again.
// Input: file text, then section, key and value, separated by 0x01 bytes.
#include "platform/profile_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

std::string_view NextPart(std::string_view& rest) {
  const std::size_t end = rest.find('\x01');
  const std::string_view part = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return part;
}

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\v\f");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\v\f") - first + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  const std::string_view text = NextPart(rest);
  const std::string_view section = NextPart(rest);
  const std::string_view key = NextPart(rest);
  const std::string_view value = rest;

  ProfileFile profile(text);
  if (profile.Text() != text) std::abort();
  (void)profile.GetEntries(section);
  if (!profile.SetValue(section, key, value)) return 0;
  const ProfileFile reparsed(profile.Text());
  if (profile.GetValue(section, key) != Trim(value) || reparsed.GetValue(section, key) != Trim(value)) std::abort();
  if (reparsed.GetEntries(section) != profile.GetEntries(section)) std::abort();
  return 0;
}
