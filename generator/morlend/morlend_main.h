// The generator's main body: the command line, the usage text or the list-file packer, and
// otherwise the configuration, the template test and the contract loop with their hooks.
#pragma once

namespace morlend {
class ScriptHooks;
}

// The option specification of the command line.
inline constexpr char kMorlendOptions[] = "? *^Cfg% *^Encrypt *^ContID% *^Timestamp% *^Log% *^Var:";
// The pass file read when the command line names none.
inline constexpr char kDefaultPassFile[] = "CONTRACT.CSV";

// Runs the generator on the argument vector (program path first, null-terminated) with the given
// script engine and gives the exit code. A template error prints its message and a line end to
// standard output and gives 1; other fatal errors are raised as FatalErrorException, for
// RunProgramMain.
int MorlendMain(const char* const* argv, morlend::ScriptHooks& hooks);
