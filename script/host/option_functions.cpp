// The option-store functions (10800-10809) on the process's one option block. Texts reach the
// script as heap copies.
#include <string>
#include <vector>

#include "contract/helpers/text_compare.h"
#include "generator/readers/option_block.h"
#include "generator/readers/options.h"
#include "script/host/library_groups.h"
#include "script/host/script_bytes.h"
#include "script/host/script_heap.h"
#include "script/vm/host_adapter.h"
#include "script/vm/vm_access.h"

namespace script::host {
namespace {

using vm::ScriptBytes;
using vm::Vm;

// ArgParseString keeps this much of its text, as its line buffer did.
constexpr std::size_t kMaxParseText = 510;

int Build(const char* specification) { return ArgBuildBlk(specification); }

// The script's argument vector: script addresses of texts up to a null one.
int Parse(Vm& vm, std::uint32_t argv) {
  std::vector<const char*> texts;
  for (std::uint32_t at = argv;; at += 4) {
    auto address = vm::Load<std::uint32_t>(vm, vm::CurrentGlobals(vm), at);
    if (address == 0) break;
    texts.push_back(vm::TextAt(vm, address).data());
  }
  texts.push_back(nullptr);
  return ArgParse(texts.data());
}

int ParseString(const char* text) {
  const std::vector<ArgOption>* rows = nullptr;
  if (!ArgGetBlk(&rows, nullptr)) return ArgSetError(kArgNotBuilt, nullptr);
  if (text == nullptr || *text == '\0') return kArgNoError;
  std::string line = std::string(text).substr(0, kMaxParseText);
  if (line.front() == '"') line = line.size() >= 2 ? line.substr(1, line.size() - 2) : "";
  return ArgParseLine((line + " ").c_str());
}

int Count(const char* name) { return ArgCount(name); }
std::uint32_t Value(Vm& vm, const char* name, int i) { return HeapCopy(vm, ArgGetValue(name, i)); }
std::uint32_t Program(Vm& vm) { return HeapCopy(vm, ArgGetProgram()); }

// The command-line position of value j of the option, or of plain argument j for a null name.
int ArgIndex(const char* name, int j) {
  const std::vector<ArgOption>* rows = nullptr;
  const std::deque<ArgEntry>* plain = nullptr;
  if (!ArgGetBlk(&rows, &plain)) {
    ArgSetError(kArgNotBuilt, name);
    return -1;
  }
  if (name == nullptr) {
    if (j < 0 || static_cast<std::size_t>(j) >= plain->size()) {
      ArgSetError(kArgNotDefined, nullptr);
      return -1;
    }
    return (*plain)[static_cast<std::size_t>(j)].m_iItem;
  }
  for (const ArgOption& row : *rows) {
    bool same = row.m_bNoCase ? EqualsNoCase(name, row.m_strName) : row.m_strName == name;
    if (!same) continue;
    if (j < 0 || static_cast<std::size_t>(j) >= row.m_Values.size()) {
      ArgSetError(kArgNotEntered, name);
      return -1;
    }
    return row.m_Values[static_cast<std::size_t>(j)].m_iItem;
  }
  ArgSetError(kArgNotDefined, name);
  return -1;
}

// 1 for a plain argument at position n (its text in the name buffer), 2 for an option's value
// (the option's name and the value); 0 when none came from there.
int Which(ScriptBytes name, ScriptBytes value, int n) {
  const std::vector<ArgOption>* rows = nullptr;
  const std::deque<ArgEntry>* plain = nullptr;
  if (!ArgGetBlk(&rows, &plain)) {
    ArgSetError(kArgNotBuilt, nullptr);
    return 0;
  }
  for (const ArgEntry& entry : *plain) {
    if (entry.m_iItem != n) continue;
    if (name.data != nullptr) PutText(name, entry.m_strText, "ArgWhich");
    return 1;
  }
  for (const ArgOption& row : *rows) {
    for (const ArgEntry& entry : row.m_Values) {
      if (entry.m_iItem != n) continue;
      if (name.data != nullptr) PutText(name, row.m_strName, "ArgWhich");
      if (value.data != nullptr) PutText(value, entry.m_strText, "ArgWhich");
      return 2;
    }
  }
  ArgSetError(kArgNotEntered, nullptr);
  return 0;
}

int Error() { return ArgGetError(); }
std::uint32_t ErrorText(Vm& vm) { return HeapCopy(vm, ArgGetErrorText()); }

}  // namespace

void RegisterOptionFunctions(vm::HostRegistry& r) {
  using namespace vm;
  RegisterNative<&Build>(r, 10800, kReturnInt);
  RegisterNative<&Parse>(r, 10801, kReturnInt);
  RegisterNative<&ParseString>(r, 10802, kReturnInt);
  RegisterNative<&Count>(r, 10803, kReturnInt);
  RegisterNative<&Value>(r, 10804, kReturnPointer);
  RegisterNative<&Program>(r, 10805, kReturnPointer);
  RegisterNative<&ArgIndex>(r, 10806, kReturnInt);
  RegisterNative<&Which>(r, 10807, kReturnInt);
  RegisterNative<&Error>(r, 10808, kReturnInt);
  RegisterNative<&ErrorText>(r, 10809, kReturnPointer);
}

}  // namespace script::host
