// The registry of host functions by numeric id, and the call of one from a CALLX.
#pragma once

#include <cstdint>
#include <map>

namespace script::vm {

struct Vm;
struct InternalFunc;

// How a registered function is entered: a typed adapter for a native function (host_adapter.h)
// or a VM built-in; both read their arguments from the frame words on the VM stack.
using HostThunk = void (*)(Vm& vm, const InternalFunc& entry);

// Return-type codes of the registrations.
enum ReturnCode : std::uint16_t {
  kReturnVoid = 0,
  kReturnChar = 1,
  kReturnShort = 2,
  kReturnLong = 3,
  kReturnInt = 4,  // filed as kReturnLong
  kReturnDouble = 5,
  kReturnPointer = 6,
};

// One registered id.
struct InternalFunc {
  HostThunk function = nullptr;
  std::uint16_t returnType = kReturnVoid;
  std::uint16_t flags = 0;  // who removes the arguments; kept, the caller always does here
  std::uint16_t id = 0;
};

class HostRegistry {
 public:
  // Files a function under its id (return code 4 as 3). The first registration of an id stands,
  // so the registry comes out the same whatever order a batch is built in.
  void RegisterInternal(HostThunk function, std::uint16_t returnType, std::uint16_t id,
                        std::uint16_t flags);

  // The entry of an id, or null.
  const InternalFunc* FindInternal(std::uint16_t id) const;

  // Empties the registry.
  void FreeInternals();

 private:
  std::map<std::uint16_t, InternalFunc> m_byId;
};

// Runs the host function of an id on the frame words at the top of the stack; an id that is
// not registered stops the run.
void CallInternal(Vm& vm, std::uint16_t id);

}  // namespace script::vm
