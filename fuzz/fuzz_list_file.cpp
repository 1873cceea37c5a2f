// Reads any bytes as a compressed list file: the count, then records.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "contract/lists/pack_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  if (nSize == 0) return 0;
  static const int ready = PackFileInit(nullptr, 0, 4096);
  if (ready != 1) std::abort();
  std::FILE* pFile = fmemopen(const_cast<std::uint8_t*>(pData), nSize, "rb");
  if (pFile == nullptr) return 0;
  // A small buffer makes large blocks come in parts.
  PackFile* pStream = PackFileAttach(pFile, nullptr, nSize % 2 == 0 ? 4096 : 700);
  if (pStream != nullptr) {
    const unsigned count = PackFileReadWord(pStream);
    char record[4096];
    for (unsigned i = 0; i < count; ++i) {
      const std::size_t n = PackFileRead(pStream, record, 0, sizeof record);
      if (n == 0) break;
      if (n > sizeof record) std::abort();
    }
    PackFileClose(pStream);
  }
  std::fclose(pFile);
  return 0;
}
