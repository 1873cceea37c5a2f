// The INI-style section functions (10600-10606). Host texts reach the script as heap copies;
// a file that a function closes loses its handle.
#include <cstdlib>

#include "generator/readers/section_reader.h"
#include "script/host/library_groups.h"
#include "script/host/script_bytes.h"
#include "script/host/script_heap.h"
#include "script/vm/host_adapter.h"
#include "script/vm/vm_access.h"

namespace script::host {
namespace {

using vm::ScriptBytes;
using vm::Vm;

// Moves a host heap text into the script heap; its script address (0 for null).
std::uint32_t MoveToScript(Vm& vm, char* text) {
  // The copy must be made before the free, which ends the life of the source. Null needs no test,
  // as HeapCopy gives 0 for it and free ignores it. The text must come from malloc and must not be
  // used by the caller afterwards.
  std::uint32_t copy = HeapCopy(vm, text);
  std::free(text);
  return copy;
}

int ReadSection(Vm& vm, const char* fileName, const char* section, std::uint32_t textAddress,
                int skipBlankLines) {
  char* text = nullptr;
  int status = IniReadSection(fileName, section, &text, skipBlankLines != 0);
  // Runs whatever the status is, so a text handed over along with an error is freed as well. If
  // text is still null, the script's variable receives 0.
  std::uint32_t copy = MoveToScript(vm, text);
  if (textAddress != 0) vm::Store(vm, vm::CurrentGlobals(vm), textAddress, copy);
  return status;
}

int IsHeader(const char* line) { return IniIsHeader(line) ? 1 : 0; }

std::FILE* OpenSection(const char* fileName, const char* section) {
  return IniOpenSection(fileName, section);
}

// The name area is limited by both its real size and the size the script gave, through Room.
std::FILE* NextSectionName(Vm& vm, std::FILE* file, ScriptBytes name, int size) {
  std::FILE* next = IniNextSectionName(file, Chars(name), Room(name, size));
  // The file is already closed here, so the pointer serves only to find the handle. Without the
  // release the script could pass a handle to a closed FILE into a later call. A null file has no
  // handle to drop.
  if (next == nullptr && file != nullptr) vm.handles.Release(file);  // closed at its end
  return next;
}

// Key and value are bounded separately; a null area arrives as a null pointer with room 0.
int ReadKeyValue(std::FILE* file, ScriptBytes key, int keySize, ScriptBytes value, int valueSize) {
  return IniReadKeyValue(file, Chars(key), Room(key, keySize), Chars(value), Room(value, valueSize));
}

// Works in two ways. Without a buffer the reader allocates the text and MoveToScript turns it into
// a script heap block. With a buffer the reader fills it in place, and the result is the buffer's
// script address, not the native pointer that the reader returns. A null from the reader becomes 0
// in both cases.
std::uint32_t GetValue(Vm& vm, const char* fileName, const char* section, const char* key,
                       ScriptBytes buffer, int size) {
  if (buffer.data == nullptr) return MoveToScript(vm, IniGetValue(fileName, section, key, nullptr, 0));
  return IniGetValue(fileName, section, key, Chars(buffer), Room(buffer, size)) == nullptr ? 0
                                                                                          : buffer.address;
}

int ReadNextSection(std::FILE* file, ScriptBytes name, int nameSize, ScriptBytes body, int bodySize) {
  return IniReadNextSection(file, Chars(name), Room(name, nameSize), Chars(body), Room(body, bodySize));
}

}  // namespace

void RegisterSectionFunctions(vm::HostRegistry& r) {
  using namespace vm;
  // FILE* results and script addresses are registered with kReturnPointer, statuses with
  // kReturnInt.
  RegisterNative<&ReadSection>(r, 10600, kReturnInt);
  RegisterNative<&IsHeader>(r, 10601, kReturnInt);
  RegisterNative<&OpenSection>(r, 10602, kReturnPointer);
  RegisterNative<&NextSectionName>(r, 10603, kReturnPointer);
  RegisterNative<&ReadKeyValue>(r, 10604, kReturnInt);
  RegisterNative<&GetValue>(r, 10605, kReturnPointer);
  RegisterNative<&ReadNextSection>(r, 10606, kReturnInt);
}

}  // namespace script::host
