// The library's groups of host functions, each registered by its own file.
#pragma once

#include "script/vm/host_registry.h"

namespace script::host {

// 101-600: memory, printf, strings, files, time, random numbers and exit.
void RegisterStandardFunctions(vm::HostRegistry& registry);

// 10201-10222: texts, tokens, fields and their quoting.
void RegisterTextFunctions(vm::HostRegistry& registry);

}  // namespace script::host
