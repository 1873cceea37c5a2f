// The name/value list functions (10700-10709). A list is a handle to its first node, held in a
// script variable whose address the changing functions take.
#include <cstdlib>
#include <cstring>

#include "generator/readers/value_list.h"
#include "script/host/library_groups.h"
#include "script/host/script_bytes.h"
#include "script/host/script_heap.h"
#include "script/vm/host_adapter.h"

namespace script::host {
namespace {

using vm::ScriptBytes;
using vm::Vm;

// The list a script variable holds, written back (as a handle) when the function is done.
class ScriptList {
 public:
  ScriptList(Vm& vm, const ScriptBytes& variable) : m_vm(vm), m_variable(variable) {
    if (variable.data == nullptr || variable.size < sizeof(std::uint32_t)) {
      FatalError("value list: the list variable is not a word of script memory");
    }
    std::uint32_t handle;
    std::memcpy(&handle, variable.data, sizeof handle);
    m_list = vm.handles.Object<KvNode>(handle);
  }
  ScriptList(const ScriptList&) = delete;
  ScriptList& operator=(const ScriptList&) = delete;
  ~ScriptList() {
    std::uint32_t handle = m_vm.handles.Handle(m_list);
    std::memcpy(m_variable.data, &handle, sizeof handle);
  }
  KvNode** get() { return &m_list; }

 private:
  Vm& m_vm;
  ScriptBytes m_variable;
  KvNode* m_list = nullptr;
};

// Name and value are trimmed in place, as the list stores them; gives the script's value.
char* Set(Vm& vm, ScriptBytes list, ScriptBytes name, ScriptBytes value) {
  ScriptList held(vm, list);
  char* text = WritableText(value, "KvSet");
  KvSet(held.get(), WritableText(name, "KvSet"), text);
  return text;
}

// Without a buffer the value comes back as a heap copy.
std::uint32_t Get(Vm& vm, KvNode* list, ScriptBytes name, ScriptBytes buffer, int size) {
  char* plain = WritableText(name, "KvGet");
  if (buffer.data != nullptr) {
    return KvGet(list, plain, Chars(buffer), Room(buffer, size)) == nullptr ? 0 : buffer.address;
  }
  return HeapCopy(vm, KvGet(list, plain, nullptr, 0));
}

int Number(KvNode* list, const char* name) {
  const char* value = KvGetValue(list, name);
  return value == nullptr ? 0 : static_cast<int>(std::atol(value));
}

int IsTrue(KvNode* list, const char* name) { return KvIsTrue(list, name) ? 1 : 0; }

char* Split(ScriptBytes name, int nameSize, ScriptBytes value, int valueSize, const char* text) {
  return KvSplit(Chars(name), Room(name, nameSize), Chars(value), Room(value, valueSize), text);
}

KvNode* Free(Vm& vm, KvNode* list) {
  if (list != nullptr) vm.handles.Release(list);
  return KvFree(list);
}

int LoadFile(Vm& vm, ScriptBytes list, const char* fileName) {
  ScriptList held(vm, list);
  return KvLoadFile(held.get(), fileName);
}

int LoadSection(Vm& vm, ScriptBytes list, const char* fileName, const char* section) {
  ScriptList held(vm, list);
  return KvLoadIniSection(held.get(), fileName, section);
}

int LoadText(Vm& vm, ScriptBytes list, const char* text, const char* delimiters) {
  ScriptList held(vm, list);
  return KvLoadText(held.get(), text, delimiters);
}

char* Substitute(ScriptBytes destination, int size, const char* text, KvNode* list) {
  if (destination.data == nullptr) return nullptr;
  return KvSubstitute(Chars(destination), Room(destination, size), text, list);
}

}  // namespace

void RegisterValueListFunctions(vm::HostRegistry& r) {
  using namespace vm;
  RegisterNative<&Set>(r, 10700, kReturnPointer);
  RegisterNative<&Get>(r, 10701, kReturnPointer);
  RegisterNative<&Number>(r, 10702, kReturnInt);
  RegisterNative<&IsTrue>(r, 10703, kReturnInt);
  RegisterNative<&Split>(r, 10704, kReturnPointer);
  RegisterNative<&Free>(r, 10705, kReturnPointer);
  RegisterNative<&LoadFile>(r, 10706, kReturnInt);
  RegisterNative<&LoadSection>(r, 10707, kReturnInt);
  RegisterNative<&LoadText>(r, 10708, kReturnInt);
  RegisterNative<&Substitute>(r, 10709, kReturnPointer);
}

}  // namespace script::host
