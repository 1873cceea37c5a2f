// The library's groups of host functions, each registered by its own file.
#pragma once

#include "script/vm/host_registry.h"
#include "script/vm/vm_state.h"

namespace script::host {

// 101-600: memory, printf, strings, files, time, random numbers and exit.
void RegisterStandardFunctions(vm::HostRegistry& registry);

// 10201-10222: texts, tokens, fields and their quoting.
void RegisterTextFunctions(vm::HostRegistry& registry);

// 10304-10311: text files on the counted reader.
void RegisterTextFileFunctions(vm::HostRegistry& registry);

// 10401-10411: the expression evaluator and amounts.
void RegisterNumberFunctions(vm::HostRegistry& registry);

// 10500-10512: the console keyboard; lends the hot-key macro buffer to the machine.
void RegisterKeyboardFunctions(vm::Vm& vm);

// 10600-10606: INI-style sections.
void RegisterSectionFunctions(vm::HostRegistry& registry);

// 10700-10709: name/value lists.
void RegisterValueListFunctions(vm::HostRegistry& registry);

// 10800-10809: the option store.
void RegisterOptionFunctions(vm::HostRegistry& registry);

// 10900-10904: dates and times.
void RegisterDateFunctions(vm::HostRegistry& registry);

// 11000-11006: paths, file names and directories.
void RegisterFileFunctions(vm::HostRegistry& registry);

// 11100-11201: RC4 and the check value's CRC.
void RegisterCodingFunctions(vm::HostRegistry& registry);

}  // namespace script::host
