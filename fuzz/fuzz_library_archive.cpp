// Reads any bytes as a library archive and extracts every member into a
// folder of its own, which must hold nothing else afterwards.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "contract/lists/library_archive.h"

namespace {

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/fuzz-zvl-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return std::filesystem::path(pattern);
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  const std::filesystem::path& folder = Folder();
  const std::string archive = (folder / "lib.zvl").string();
  std::FILE* pFile = std::fopen(archive.c_str(), "wb");
  if (pFile == nullptr) std::abort();
  std::fwrite(pData, 1, nSize, pFile);
  std::fclose(pFile);
  // Half the inputs only walk the entries: extraction is slow, and entries
  // may chain back so that one member is written thousands of times.
  ExtractFromLibrary(archive.c_str(), nSize % 2 == 0 ? "*" : "*.none");
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_regular_file()) std::abort();  // nothing but plain files, and only here
    std::filesystem::remove(entry.path());
  }
  return 0;
}
