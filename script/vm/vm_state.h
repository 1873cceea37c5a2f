// The state of one virtual machine, handed to every part of the run time.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "script/vm/address_space.h"
#include "script/vm/function_directory.h"
#include "script/vm/handles.h"
#include "script/vm/host_registry.h"
#include "script/vm/script_func.h"

namespace script::vm {

// One running call of a script function: what it runs and where it is.
struct CallRecord {
  ScriptFunc* function = nullptr;
  CodeRef code;                   // kept until the call returns, whatever replaces it
  GlobalBlock* globals = nullptr;  // the block its addresses below the global window mean
  std::uint32_t ip = 0;           // the index of the next decoded instruction to run
  bool pushZeroOnReturn = false;  // a call by computed name owes its caller one word
};

// The global data block being filled by the compiled-code sinks.
struct GlobalsUnderConstruction {
  GlobalBlock* block = nullptr;
  std::uint32_t fill = 0;
};

struct Vm {
  std::vector<std::int32_t> stack;
  std::int32_t iSP = 0;
  std::int32_t iSF = 0;
  std::uint32_t stackAddress = 0;  // the stack's region in the address space

  AddressSpace memory;
  HandleTable handles;
  FunctionDirectory functions;
  HostRegistry hosts;
  std::vector<std::unique_ptr<GlobalBlock>> globalBlocks;  // never freed while the VM lives
  GlobalsUnderConstruction globalsSink;

  std::vector<CallRecord> calls;  // innermost last
  std::FILE* out = stdout;        // where the dump built-ins print
  bool fuseSequences = true;      // off only to compare fused runs with plain ones

  // The innermost running call, or null between runs.
  const CallRecord* Running() const { return calls.empty() ? nullptr : &calls.back(); }
};

}  // namespace script::vm
