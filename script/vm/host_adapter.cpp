// The return codes applied to a native result.
#include "script/vm/host_adapter.h"

namespace script::vm::adapter {

void StoreNativeResult(HostCall& call, const InternalFunc& entry, std::int32_t word) {
  switch (entry.returnType) {
    case kReturnVoid: return;  // the caller reserved no return word
    case kReturnChar: word &= 0xFF; break;
    case kReturnShort: word &= 0xFFFF; break;
    case kReturnDouble: FatalError("Float return not implemented!");
    default: break;
  }
  StoreReturnWord(call.vm(), call.frame(), 0, word);
}

}  // namespace script::vm::adapter
