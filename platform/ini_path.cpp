/*
 * Holds one process-wide callback and asks it anew on each call, giving an empty string while none
 * is set.
 */
#include "platform/ini_path.h"

#include <utility>

namespace {

IniPathProvider& Provider() {
  static IniPathProvider provider;
  return provider;
}

}  // namespace

std::string GetIniPath() {
  const IniPathProvider& provider = Provider();
  return provider ? provider() : std::string();
}

void SetIniPathProvider(IniPathProvider provider) { Provider() = std::move(provider); }
