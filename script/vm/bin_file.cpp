// The bin file reader: a header, then function and global data records up to a 0 tag or the end.
#include "script/vm/bin_file.h"

#include <cstdio>
#include <string>
#include <vector>

#include "contract/helpers/fatal_error.h"
#include "contract/helpers/file_handle.h"
#include "contract/helpers/text_reader.h"
#include "script/bytecode/compile_hooks.h"
#include "script/vm/code_sinks.h"
#include "script/vm/vm_limits.h"

namespace script::vm {
namespace {

// A 16-bit little-endian number; a short read gives 0.
std::uint16_t ReadU16(std::FILE* file) {
  int low = std::fgetc(file);
  int high = std::fgetc(file);
  if (low == EOF || high == EOF) return 0;
  return static_cast<std::uint16_t>(low | (high << 8));
}

// Exactly n bytes, or the run stops.
std::vector<std::uint8_t> ReadBytes(std::FILE* file, std::size_t n) {
  std::vector<std::uint8_t> bytes(n);
  if (n > 0 && std::fread(bytes.data(), 1, n, file) != n) FatalError("Unexpected EOF");
  return bytes;
}

void ReadRecordEnd(std::FILE* file) {
  if (ReadU16(file) != kBinRecordEndTag) FatalError("bin file in bad format! (term)");
}

// A name up to its NUL or the end of the file; characters past the limit are read and dropped.
std::string ReadName(std::FILE* file) {
  std::string name;
  for (int c = GetCharCounted(file); c != 0 && c != -1; c = GetCharCounted(file)) {
    if (name.size() < kMaxBinNameChars) name += static_cast<char>(c);
  }
  return name;
}

}  // namespace

int LoadBinFile(Vm& vm, const char* path) {
  FileHandle file(std::fopen(path, "rb"));
  if (!file) return kBinCannotOpen;
  if (ReadU16(file.get()) != bytecode::kBinFileHeaderTag) return kBinNotBinFile;
  for (;;) {
    std::uint16_t tag = ReadU16(file.get());
    if (tag == kBinFileEndTag) break;
    if (tag == kBinFunctionTag) {
      std::string name = ReadName(file.get());
      std::vector<std::uint8_t> code = ReadBytes(file.get(), ReadU16(file.get()));
      vm.functions.AddFunction(std::move(name), CodeRef::Make(code), nullptr);
      ReadRecordEnd(file.get());
    } else if (tag == kBinGlobalsTag) {
      std::uint16_t size = ReadU16(file.get());
      std::vector<std::uint8_t> bytes = ReadBytes(file.get(), size);
      ReadRecordEnd(file.get());
      vm.functions.SetGlobalsBase(size > 0 ? NewGlobalBlock(vm, size, bytes) : nullptr);
    } else {
      return kBinUnknownTag;
    }
  }
  // Functions after the last global data record (or in a file without one) would otherwise keep
  // no global data at all.
  vm.functions.SetGlobalsBase(nullptr);
  return kBinLoaded;
}

}  // namespace script::vm
