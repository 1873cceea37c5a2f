// The script engine: a single module that the generator starts with its options, hands the
// "Macros" source once, calls hook functions by name, and shuts down at the end of the run.
#pragma once

#include <cstdint>
#include <cstdio>

class CContract;

// Starts the engine: compiler options, the in-memory compile sinks, a VM stack of stackWords
// words and every host function. debug is accepted and not used. Returns 1.
int ScriptInit(int traceMask, int optFlags, int debug, int stackWords);

// Option 1 the optimisation flags, 2 the largest struct alignment, 3 the trace mask; any other
// option stops the run.
void SetCompilerOption(int option, int value);

// Compiles the macro text from the file's position (a line of the named file) into the function
// directory. A compile error, already printed, ends the program with exit code 1. Returns 1.
int ScriptCompile(std::FILE* file, const char* fileName, int lineNumber);

// 1 once ScriptInit has run (until ScriptTerm), else 0.
int ScriptIsReady();

// Runs the named script function without arguments and gives its long result; 0 when the engine
// is off or the function is missing. The VM stack is left as it was.
std::int32_t ScriptCall(const char* name);

// As ScriptCall, with the contract as the function's one pointer argument.
std::int32_t ScriptCallContract(const char* name, CContract* contract);

// Makes the contract (or none) the one the contract host functions work on.
void ScriptSetContract(CContract* contract);

// Frees the VM, its functions and host functions; harmless when the engine never started.
void ScriptTerm();
