// The VM's own host functions, 32000-32008 and 32700: dumps, the running function's arguments,
// calls by computed name and bin-file loading.
#pragma once

#include "script/vm/host_registry.h"

namespace script::vm {

// Ids of the built-ins.
enum BuiltinId : std::uint16_t {
  kBuiltinStackDump = 32000,
  kBuiltinMemoryDump = 32001,
  kBuiltinArgumentCount = 32002,
  kBuiltinArgumentType = 32003,
  kBuiltinArgumentWord = 32004,
  kBuiltinArgumentDouble = 32005,
  kBuiltinCallByName = 32006,
  kBuiltinLoadBinFile = 32007,
  kBuiltinFunctionExists = 32008,
  kBuiltinCurrentFunction = 32700,
};

// Registers the ten built-ins (return code 4).
void RegisterVMFunctions(HostRegistry& registry);

}  // namespace script::vm
