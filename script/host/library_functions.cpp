// The registration of the whole library, group by group in ascending id order.
#include "script/host/library_functions.h"

#include "script/host/keyboard.h"
#include "script/host/library_groups.h"
#include "script/host/library_state.h"

namespace script::host {

LibraryState& ModuleLibraryState() {
  // Created on the first call and shared by reference, so a cipher state set by one function is
  // there for the next.
  static LibraryState state;
  return state;
}

void RegisterLibraryFunctions(vm::Vm& vm) {
  RegisterStandardFunctions(vm.hosts);
  RegisterTextFunctions(vm.hosts);
  RegisterTextFileFunctions(vm.hosts);
  RegisterNumberFunctions(vm.hosts);
  RegisterKeyboardFunctions(vm);
  RegisterSectionFunctions(vm.hosts);
  RegisterValueListFunctions(vm.hosts);
  RegisterOptionFunctions(vm.hosts);
  RegisterDateFunctions(vm.hosts);
  RegisterFileFunctions(vm.hosts);
  RegisterCodingFunctions(vm.hosts);
}

void ResetLibraryState() {
  // Assigns in place, so references already handed out stay valid.
  ModuleLibraryState() = LibraryState{};
  // The keyboard lives outside LibraryState and needs its own reset; its lent buffer stays mapped,
  // so no new registration is needed.
  ModuleKeyboard().Reset();
}

}  // namespace script::host
