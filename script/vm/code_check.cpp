// Instruction boundaries and branch targets of a function's code.
#include "script/vm/code_check.h"

#include <vector>

#include "contract/helpers/fatal_error.h"
#include "script/bytecode/opcodes.h"
#include "script/vm/code_operands.h"
#include "script/vm/code_translation.h"

namespace script::vm {
namespace {

using bytecode::Op;
using bytecode::OpByte;

// Relies on the jump opcodes being numbered without a gap; CollectTargets reads a 16-bit
// displacement after every opcode in this range.
bool IsJump(std::uint8_t op) {
  return op >= OpByte(Op::kJmp) && op <= OpByte(Op::kJnzk);
}

}  // namespace

void CollectTargets(const std::uint8_t* at, std::size_t pos, std::size_t length,
                    std::vector<std::int64_t>& targets) {
  std::int64_t end = static_cast<std::int64_t>(pos + length);
  if (IsJump(at[0])) {
    // Displacements count from the end of the instruction: a 3-byte jump at 10 with displacement
    // -5 goes to 8.
    targets.push_back(end + ReadI16(at + 1));
  } else if (at[0] == OpByte(Op::kSwitch)) {
    const std::uint8_t* operands = at + 1;
    int count = SwitchCount(operands);
    std::int64_t entryEnd = static_cast<std::int64_t>(pos) + 1 + kSwitchHeaderBytes;
    for (int entry = 0; entry < count; ++entry) {
      // Each entry's displacement counts from the end of that entry, not of the table. For a
      // SWITCH at 20 the first entry ends at 31, so a displacement of 10 gives 41.
      entryEnd += kSwitchEntryBytes;
      targets.push_back(entryEnd + ReadI16(operands + kSwitchHeaderBytes +
                                           entry * kSwitchEntryBytes + 4));
    }
    if (ReadI16(operands + 2) != 0) targets.push_back(end + ReadI16(at + length - 2));
    else targets.push_back(end);
  }
}

void CheckCode(Code& code, std::string_view functionName, bool fuse) {
  if (code.checked) return;
  const std::vector<std::uint8_t>& bytes = code.bytes;
  // One element more than the code, so that the position just past the last byte can be marked
  // too.
  std::vector<bool> starts(bytes.size() + 1, false);
  std::vector<std::int64_t> targets;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    starts[pos] = true;
    std::size_t length = 1;  // an invalid opcode stops the run where it is met
    if (bytecode::LookupOpcode(bytes[pos]) != nullptr) {
      length = bytecode::InstructionLength(bytes, pos);
      if (length == 0) break;
      CollectTargets(bytes.data() + pos, pos, length, targets);
    }
    pos += length;
  }
  starts[pos] = true;
  code.runEnd = static_cast<std::uint32_t>(pos);
  // Tested only after all code is decoded, since a forward jump names a start not yet marked. A
  // target inside a cut-off last instruction stops the run, but its first byte is allowed.
  for (std::int64_t target : targets) {
    bool pastEnd = target >= static_cast<std::int64_t>(bytes.size());
    if (target < 0 || (!pastEnd && !starts[static_cast<std::size_t>(target)])) {
      FatalError("Bad jump target %lld in %.*s", static_cast<long long>(target),
                 static_cast<int>(functionName.size()), functionName.data());
    }
  }
  TranslateCode(code, fuse);
  // One slot per translated entry, because a call finds its slot by its own entry index.
  code.callTargets.assign(code.translated.insns.size(), nullptr);
  code.checked = true;
}

}  // namespace script::vm
