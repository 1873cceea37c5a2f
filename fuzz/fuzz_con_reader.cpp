// Reads any bytes as a contract file (gzip or plain). A file that reads must write and
// read back, again and again. The first write may differ from later ones: it gives short
// rows their missing cells, which can change their completeness and lets the totals fill
// their computed cells. And sub-items that share a hash bucket come back in reverse order
// (the map puts the newest first), so from then on a write repeats the bytes of the write
// before the last.
#include <sys/mman.h>
#include <unistd.h>
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "contract/confile/con_reader.h"
#include "contract/confile/con_status.h"
#include "contract/confile/con_writer.h"
#include "contract/records/contract.h"

namespace {

const std::string& OutputPath() {
  static const std::string path = "/dev/shm/fuzz-con-" + std::to_string(getpid()) + ".con";
  return path;
}

void RemoveOutput() { std::remove(OutputPath().c_str()); }

std::string Decompress(const std::string& path) {
  std::string bytes;
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) std::abort();
  char block[65536];
  int n;
  while ((n = gzread(file, block, sizeof block)) > 0) bytes.append(block, static_cast<std::size_t>(n));
  gzclose(file);
  return bytes;
}

// Writes the contract, reads it back into it and returns the decompressed bytes written.
std::string WriteAndReadBack(std::unique_ptr<CContract>& contract, const std::string& path) {
  if (WriteCon(*contract, path.c_str()) != kConOk) std::abort();
  if (ReadCon(contract, path.c_str()) != kConOk) std::abort();
  return Decompress(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  static const int fd = memfd_create("con-input", 0);
  static const std::string inputPath = "/proc/self/fd/" + std::to_string(fd);
  static const int cleanup = std::atexit(RemoveOutput);
  if (fd < 0 || cleanup != 0) std::abort();
  if (ftruncate(fd, 0) != 0 || pwrite(fd, pData, nSize, 0) != static_cast<ssize_t>(nSize)) std::abort();

  std::unique_ptr<CContract> contract;
  const int status = ReadCon(contract, inputPath.c_str());
  if ((status == kConOk) != (contract != nullptr)) std::abort();
  if (status != kConOk) return 0;

  std::string writes[4];
  for (std::string& bytes : writes) bytes = WriteAndReadBack(contract, OutputPath());
  if (writes[2].size() != writes[1].size() || writes[3] != writes[1]) std::abort();
  return 0;
}
