// Filing and calling host functions.
#include "script/vm/host_registry.h"

#include "contract/helpers/fatal_error.h"
#include "script/vm/vm_state.h"

namespace script::vm {

// Files host functions by id and runs one by handing its thunk the machine and the registry entry.
void HostRegistry::RegisterInternal(HostThunk function, std::uint16_t returnType,
                                    std::uint16_t id, std::uint16_t flags) {
  if (returnType == kReturnInt) returnType = kReturnLong;
  // emplace leaves an existing entry untouched, and pointers from FindInternal stay valid until
  // FreeInternals.
  m_byId.emplace(id, InternalFunc{function, returnType, flags, id});
}

const InternalFunc* HostRegistry::FindInternal(std::uint16_t id) const {
  auto found = m_byId.find(id);
  return found == m_byId.end() ? nullptr : &found->second;
}

void HostRegistry::FreeInternals() { m_byId.clear(); }

void CallInternal(Vm& vm, std::uint16_t id) {
  const InternalFunc* entry = vm.hosts.FindInternal(id);
  if (entry == nullptr) FatalError("Internal Function not implemented: %d", id);
  // The thunk gets its own entry, so shared adapter code can read the id and return code from it.
  entry->function(vm, *entry);
}

}  // namespace script::vm
