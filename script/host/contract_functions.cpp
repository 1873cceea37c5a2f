// The contract bindings. Without a current contract they return 0 or null and change nothing.
#include "script/host/contract_functions.h"

#include <cstring>

#include "contract/helpers/flag_word.h"
#include "contract/records/contract.h"
#include "generator/readers/run_state.h"
#include "script/host/script_heap.h"
#include "script/vm/host_adapter.h"

CContract* g_pScriptContract = nullptr;

namespace script::host {
namespace {

// The section bit that keeps a section out of the contract file's section count.
constexpr int kPlateUncountedBit = 0;

// A copy in the script heap: the section may be removed or replaced while the script holds it.
std::uint32_t SectionText(vm::Vm& vm, const char* name) {
  if (g_pScriptContract == nullptr) return 0;
  const CPlate* plate = g_pScriptContract->FindPlate(name);
  if (plate == nullptr) return 0;
  return HeapText(vm, plate->pszText == nullptr ? "" : plate->pszText);
}

int RemoveSection(const char* name) {
  return g_pScriptContract != nullptr && g_pScriptContract->RemovePlate(name) ? 1 : 0;
}

int CopySection(const char* newName, const char* sourceName) {
  if (g_pScriptContract == nullptr || newName == nullptr) return 0;
  const CPlate* source = g_pScriptContract->FindPlate(sourceName);
  if (source == nullptr) return 0;
  // AddPlate may replace the source itself when both names are the same: copy the text first.
  std::string text = source->pszText == nullptr ? "" : source->pszText;
  g_pScriptContract->AddPlate(newName, text.c_str());
  return 1;
}

int SetSectionCounted(const char* name, int on) {
  if (g_pScriptContract == nullptr) return 0;
  CPlate* plate = g_pScriptContract->FindPlate(name);
  if (plate == nullptr) return 0;
  SetFlag(&plate->m_wFlags, kPlateUncountedBit, on != 0 ? 0 : 1);
  return 1;
}

// Longer texts are cut to what the buffer holds.
void CopyRunFileName(char (&buffer)[kRunFileNameSize], const char* text) {
  std::strncpy(buffer, text == nullptr ? "" : text, kRunFileNameSize - 1);
  buffer[kRunFileNameSize - 1] = '\0';
}

// The buffers' script addresses, lent to the machine by RegisterContractFunctions.
struct RunFileNameAddresses {
  std::uint32_t passFile = 0;
  std::uint32_t conFile = 0;
};
RunFileNameAddresses g_runFileNames;

std::uint32_t PassFileName() { return g_runFileNames.passFile; }
int SetPassFileName(const char* text) {
  CopyRunFileName(g_szPassFileName, text);
  return 1;
}
std::uint32_t ConFileName() { return g_runFileNames.conFile; }
int SetConFileName(const char* text) {
  CopyRunFileName(g_szConFileName, text);
  return 1;
}
std::uint32_t NothingPointer() { return 0; }
int NothingInt() { return 0; }
CContract* CurrentContract() { return g_pScriptContract; }

std::uint32_t LendBuffer(vm::Vm& vm, char (&buffer)[kRunFileNameSize]) {
  return vm.memory.Map(reinterpret_cast<std::uint8_t*>(buffer), kRunFileNameSize,
                       vm::RegionKind::kHost, true);
}

}  // namespace

void RegisterContractFunctions(vm::Vm& vm) {
  using namespace vm;
  g_runFileNames = {LendBuffer(vm, g_szPassFileName), LendBuffer(vm, g_szConFileName)};
  HostRegistry& r = vm.hosts;
  RegisterNative<&SectionText>(r, 1000, kReturnPointer);
  RegisterNative<&RemoveSection>(r, 1001, kReturnInt);
  RegisterNative<&CopySection>(r, 1002, kReturnInt);
  RegisterNative<&SetSectionCounted>(r, 1003, kReturnInt);
  RegisterNative<&PassFileName>(r, 1004, kReturnPointer);
  RegisterNative<&SetPassFileName>(r, 1005, kReturnInt);
  RegisterNative<&NothingPointer>(r, 1006, kReturnPointer);
  RegisterNative<&NothingInt>(r, 1007, kReturnInt);
  RegisterNative<&CurrentContract>(r, 1008, kReturnPointer);
  RegisterNative<&ConFileName>(r, 1009, kReturnPointer);
  RegisterNative<&SetConFileName>(r, 1010, kReturnInt);
}

}  // namespace script::host
