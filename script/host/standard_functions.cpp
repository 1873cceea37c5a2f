// The standard-library subset (101-600). Memory comes from the script heap, every output area is
// bounded by its region, and files are handles that a script cannot load from.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "contract/helpers/dates.h"
#include "contract/helpers/fatal_error.h"
#include "contract/helpers/text_reader.h"
#include "script/host/library_groups.h"
#include "script/host/library_state.h"
#include "script/host/script_bytes.h"
#include "script/host/script_format.h"
#include "script/host/script_heap.h"
#include "script/host/terminal_keys.h"
#include "script/vm/host_adapter.h"
#include "script/vm/vm_access.h"

namespace script::host {
namespace {

using vm::HostArgs;
using vm::ScriptBytes;
using vm::Vm;

std::uint32_t Malloc(Vm& vm, int size) {
  return size < 0 ? 0 : vm.memory.AllocateHeap(static_cast<std::uint32_t>(size));
}

std::uint32_t Calloc(Vm& vm, int count, int size) {
  if (count < 0 || size < 0) return 0;
  std::uint64_t bytes = std::uint64_t(count) * std::uint64_t(size);
  if (bytes > UINT32_MAX) return 0;
  return vm.memory.AllocateHeap(static_cast<std::uint32_t>(bytes));  // zero-filled
}

// Only the start of a live heap block may be freed: anything else is a script fault that would
// corrupt a C heap, so it stops the run here.
void Free(Vm& vm, std::uint32_t address) {
  if (address == 0) return;
  std::uint32_t block = ArgumentAddress(vm, address);
  if (!vm.memory.FreeHeap(block)) {
    FatalError("free: %8.8X is not the start of a live heap block", block);
  }
}

std::uint32_t Realloc(Vm& vm, std::uint32_t address, int size) {
  if (address == 0) return Malloc(vm, size);
  std::uint32_t block = ArgumentAddress(vm, address);
  const vm::Region* region = vm.memory.Find(block);
  if (region == nullptr || region->address != block || region->kind != vm::RegionKind::kHeap) {
    FatalError("realloc: %8.8X is not the start of a live heap block", block);
  }
  std::uint32_t kept = std::min<std::uint32_t>(region->size, size < 0 ? 0 : size);
  std::uint32_t moved = Malloc(vm, size);
  if (moved == 0) return 0;
  std::memcpy(vm.memory.Resolve(moved, kept, vm::Access::kWrite),
              vm.memory.Resolve(block, kept, vm::Access::kRead), kept);
  vm.memory.FreeHeap(block);
  return moved;
}

std::uint32_t Strdup(Vm& vm, const char* text) { return HeapCopy(vm, text); }

int Printf(Vm& vm, const char* format, HostArgs arguments) {
  std::string text = FormatScriptText(format, arguments);
  return static_cast<int>(std::fwrite(text.data(), 1, text.size(), vm.out));
}

int Sprintf(ScriptBytes buffer, const char* format, HostArgs arguments) {
  std::string text = FormatScriptText(format, arguments);
  PutText(buffer, text, "sprintf");
  return static_cast<int>(text.size());
}

std::uint32_t Strcat(ScriptBytes destination, const char* text) {
  std::string joined = TextIn(destination, "strcat");
  joined += text == nullptr ? "" : text;
  PutText(destination, joined, "strcat");
  return destination.address;
}

int Strcmp(const char* a, const char* b) {
  return std::strcmp(a == nullptr ? "" : a, b == nullptr ? "" : b);
}

std::uint32_t Strcpy(ScriptBytes destination, const char* text) {
  PutText(destination, text == nullptr ? "" : text, "strcpy");
  return destination.address;
}

// Text mode ("r" without "b") reads CR LF as LF, as the scripts' files were written on Windows.
std::FILE* Fopen(const char* path, const char* mode) {
  if (path == nullptr || mode == nullptr) return nullptr;
  bool textRead = mode[0] == 'r' && std::strchr(mode, 'b') == nullptr &&
                  std::strchr(mode, '+') == nullptr;
  if (textRead) return OpenTextFile(path);
  std::string plain;
  for (const char* p = mode; *p != '\0'; ++p) {
    if (*p != 't') plain += *p;
  }
  return std::fopen(path, plain.c_str());
}

int Fclose(Vm& vm, std::FILE* file) {
  if (file == nullptr) return -1;
  vm.handles.Release(file);
  return std::fclose(file);
}

// The item count that fits the area; more stops the run.
std::size_t FittingBytes(const ScriptBytes& area, int size, int count, const char* what) {
  if (size <= 0 || count <= 0) return 0;
  std::uint64_t bytes = std::uint64_t(size) * std::uint64_t(count);
  if (bytes > area.size) {
    FatalError("%s: %llu bytes overrun the area of %zu bytes", what,
               static_cast<unsigned long long>(bytes), area.size);
  }
  return static_cast<std::size_t>(bytes);
}

int Fread(ScriptBytes buffer, int size, int count, std::FILE* file) {
  std::size_t bytes = FittingBytes(buffer, size, count, "fread");
  if (file == nullptr || bytes == 0) return 0;
  return static_cast<int>(std::fread(buffer.data, static_cast<std::size_t>(size),
                                     static_cast<std::size_t>(count), file));
}

int Fwrite(ScriptBytes buffer, int size, int count, std::FILE* file) {
  std::size_t bytes = FittingBytes(buffer, size, count, "fwrite");
  if (file == nullptr || bytes == 0) return 0;
  return static_cast<int>(std::fwrite(buffer.data, static_cast<std::size_t>(size),
                                      static_cast<std::size_t>(count), file));
}

std::uint32_t Fgets(ScriptBytes buffer, int n, std::FILE* file) {
  if (file == nullptr || buffer.data == nullptr || n <= 0) return 0;
  int room = static_cast<int>(std::min<std::size_t>(buffer.size, static_cast<std::size_t>(n)));
  if (room == 0) return 0;
  return std::fgets(reinterpret_cast<char*>(buffer.data), room, file) == nullptr ? 0 : buffer.address;
}

int Rewind(std::FILE* file) {
  if (file != nullptr) std::rewind(file);
  return 0;
}

int Access(const char* path, int mode) { return path == nullptr ? -1 : ::access(path, mode); }

int Atoi(const char* text) { return text == nullptr ? 0 : std::atoi(text); }

// A number from 0 to n - 1 for positive n, scaled from the 15-bit generator.
int RandomBelow(int n) {
  return static_cast<int>(ModuleLibraryState().random.Next() * static_cast<double>(n) /
                          (Random15::kMax + 1.0));
}

void Srand(int seed) { ModuleLibraryState().random.Seed(static_cast<std::uint32_t>(seed)); }

// The project's time value. The language has no 64-bit integer, so the store is 32 bits wide:
// "long t; time(&t);" must not overwrite the variable after t.
std::uint32_t Time(Vm& vm, std::uint32_t address) {
  std::uint32_t now = CurrentTimeValue();
  if (address != 0) vm::Store(vm, vm::CurrentGlobals(vm), address, now);
  return now;
}

// The terminal gets its settings back before the program ends.
[[noreturn]] int Exit(int status) {
  RestoreConsole();
  throw ProgramExitException(status);
}

}  // namespace

void RegisterStandardFunctions(vm::HostRegistry& r) {
  using namespace vm;
  RegisterNative<&Malloc>(r, 101, kReturnPointer);
  RegisterNative<&Calloc>(r, 102, kReturnPointer);
  RegisterNative<&Realloc>(r, 103, kReturnPointer);
  RegisterNative<&Free>(r, 104, kReturnVoid);
  RegisterNative<&Strdup>(r, 105, kReturnPointer);
  RegisterNative<&Printf>(r, 110, kReturnInt);
  RegisterNative<&Sprintf>(r, 111, kReturnInt);
  RegisterNative<&Strcat>(r, 202, kReturnPointer);
  RegisterNative<&Strcmp>(r, 203, kReturnPointer);
  RegisterNative<&Strcpy>(r, 204, kReturnPointer);
  RegisterNative<&Fopen>(r, 300, kReturnPointer);
  RegisterNative<&Fclose>(r, 301, kReturnPointer);
  RegisterNative<&Fread>(r, 302, kReturnInt);
  RegisterNative<&Fwrite>(r, 303, kReturnInt);
  RegisterNative<&Fgets>(r, 304, kReturnInt);
  RegisterNative<&Rewind>(r, 305, kReturnInt);
  RegisterNative<&Access>(r, 350, kReturnInt);
  RegisterNative<&Atoi>(r, 500, kReturnInt);
  RegisterNative<&RandomBelow>(r, 502, kReturnInt);
  RegisterNative<&Srand>(r, 503, kReturnVoid);
  RegisterNative<&Time>(r, 504, kReturnPointer);
  RegisterNative<&Exit>(r, 600, kReturnInt);
}

}  // namespace script::host
