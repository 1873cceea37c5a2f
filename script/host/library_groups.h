// The library's groups of host functions, each registered by its own file.
#pragma once

#include "script/vm/host_registry.h"

namespace script::host {

// 101-600: memory, printf, strings, files, time, random numbers and exit.
void RegisterStandardFunctions(vm::HostRegistry& registry);

}  // namespace script::host
