// The keyboard functions (10500-10512) on the engine's keyboard.
#include "script/host/keyboard.h"
#include "script/host/library_groups.h"
#include "script/host/script_heap.h"
#include "script/vm/host_adapter.h"
#include "script/vm/vm_access.h"

namespace script::host {
namespace {

using vm::Vm;

int GetKey(Vm& vm) { return ModuleKeyboard().GetKey(vm); }
int UngetKey(int key) {
  ModuleKeyboard().UngetKey(key);
  // The script gets its own argument back, whatever the mode did with the position.
  return key;
}
int KeyWaiting() { return ModuleKeyboard().KeyWaiting(); }
int ReadKey(Vm& vm, int upper) { return ModuleKeyboard().ReadKey(vm, upper != 0); }
int WaitForKeys(Vm& vm, const char* keys, const char* extendedKeys) {
  return ModuleKeyboard().WaitForKeys(vm, keys, extendedKeys);
}
void Flush() { ModuleKeyboard().Flush(); }
int Record(Vm& vm, std::uint32_t buffer, int capacity) {
  // The keyboard keeps this address after the call and GetKey uses it later, so it stores the
  // result of ArgumentAddress, not the raw argument. Play does the same.
  return ModuleKeyboard().Record(ArgumentAddress(vm, buffer), capacity);
}
int Play(Vm& vm, std::uint32_t buffer, int length) {
  return ModuleKeyboard().Play(ArgumentAddress(vm, buffer), length);
}
int Stop() { return ModuleKeyboard().Stop(); }

// Each argument is the address of a variable to fill, and 0 skips that value. After three bytes
// recorded into an 80-byte buffer, the variables receive the buffer's address, 80 and 3; stopping
// first changes none of them.
int State(Vm& vm, std::uint32_t buffer, std::uint32_t capacity, std::uint32_t position) {
  const Keyboard& keyboard = ModuleKeyboard();
  vm::GlobalBlock* globals = vm::CurrentGlobals(vm);
  if (buffer != 0) vm::Store(vm, globals, buffer, keyboard.Buffer());
  if (capacity != 0) vm::Store(vm, globals, capacity, keyboard.Capacity());
  if (position != 0) vm::Store(vm, globals, position, keyboard.Position());
  return 0;
}

void PlaybackText(const char*) {}

}  // namespace

void RegisterKeyboardFunctions(vm::Vm& vm) {
  using namespace vm;
  // The macro buffer's address comes from this machine's memory. Registering another machine
  // replaces it, since the one keyboard holds a single macro address.
  ModuleKeyboard().LendMacroBuffer(vm);
  HostRegistry& r = vm.hosts;
  RegisterNative<&GetKey>(r, 10500, kReturnInt);
  RegisterNative<&UngetKey>(r, 10501, kReturnInt);
  RegisterNative<&KeyWaiting>(r, 10502, kReturnInt);
  RegisterNative<&ReadKey>(r, 10503, kReturnInt);
  RegisterNative<&WaitForKeys>(r, 10504, kReturnInt);
  RegisterNative<&Flush>(r, 10505, kReturnVoid);
  RegisterNative<&Record>(r, 10508, kReturnInt);
  RegisterNative<&Play>(r, 10509, kReturnInt);
  RegisterNative<&Stop>(r, 10510, kReturnInt);
  RegisterNative<&State>(r, 10511, kReturnInt);
  RegisterNative<&PlaybackText>(r, 10512, kReturnVoid);
}

}  // namespace script::host
