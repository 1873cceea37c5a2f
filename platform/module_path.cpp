/*
 * Asks a process-wide callback for the path on each call, or reads the /proc/self/exe link while
 * that callback is empty.
 */
#include "platform/module_path.h"

#include <filesystem>
#include <system_error>

namespace {

std::string ReadProcSelfExe() {
  // Passing error makes a failed link read return instead of throwing.
  std::error_code error;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

ModulePathProvider& Provider() {
  static ModulePathProvider provider;
  return provider;
}

}  // namespace

std::string GetModulePath() {
  const ModulePathProvider& provider = Provider();
  return provider ? provider() : ReadProcSelfExe();
}

void SetModulePathProvider(ModulePathProvider provider) { Provider() = std::move(provider); }
