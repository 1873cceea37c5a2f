// The morlend program: contract files from the pass file, or a packed list file.
#include "contract/helpers/fatal_error.h"
#include "generator/morlend/morlend_main.h"
#include "generator/morlend/script_hooks.h"

int main(int, char** argv) {
  return RunProgramMain([argv] { return MorlendMain(argv, morlend::TheScriptEngine()); });
}
