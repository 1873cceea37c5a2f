// The per-user profile on the platform's registry file.
#include "editor/core/app_profile.h"

#include "platform/registry.h"

#include <charconv>

namespace editor {
namespace {

// Joins kProfileKey and the section with one backslash; the readers and writers share it, so a
// value is looked up where it was stored.
std::string SectionKey(std::string_view section) {
  std::string key(kProfileKey);
  key += '\\';
  key += section;
  return key;
}

}  // namespace

int AppProfile::GetInt(std::string_view section, std::string_view name, int nDefault) const {
  const auto text = RegistryReadValue(SectionKey(section), name);
  if (!text) return nDefault;
  int nValue = 0;
  const char* end = text->data() + text->size();
  const auto [stop, error] = std::from_chars(text->data(), end, nValue);
  // The whole text must be used up: "12px" stops at 'p' and gives the default, as do an empty text
  // and a number beyond int's range.
  return error == std::errc() && stop == end ? nValue : nDefault;
}

std::string AppProfile::GetString(std::string_view section, std::string_view name,
                                  std::string_view defaultText) const {
  const auto text = RegistryReadValue(SectionKey(section), name);
  // A value that is present but empty is returned as it is, not replaced by the default.
  return text ? *text : std::string(defaultText);
}

bool AppProfile::WriteInt(std::string_view section, std::string_view name, int nValue) {
  return RegistryWriteValue(SectionKey(section), name, std::to_string(nValue));
}

bool AppProfile::WriteString(std::string_view section, std::string_view name, std::string_view text) {
  return RegistryWriteValue(SectionKey(section), name, text);
}

}  // namespace editor
