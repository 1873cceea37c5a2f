// The bytecode emitter: the code buffer, typed opcodes, literal shortening, the peephole step
// over the last four instructions, and jump labels.
#pragma once

#include <cstdint>
#include <span>

#include "script/bytecode/opcodes.h"
#include "script/codegen/codegen_context.h"

namespace script::codegen {

using bytecode::Op;

// Writes one opcode, the type of the kind folded in for the typed groups; it enters the window.
void EmitOp(CodeGen& g, std::uint8_t op, std::int32_t kind);
inline void EmitOp(CodeGen& g, Op op, std::int32_t kind = kKindLong) { EmitOp(g, bytecode::OpByte(op), kind); }
// Operands, little-endian.
void EmitByte(CodeGen& g, std::uint8_t value);
void EmitI16(CodeGen& g, std::int32_t value);
void EmitU32(CodeGen& g, std::uint32_t value);
void EmitDouble(CodeGen& g, double value);
void PatchI16(CodeGen& g, std::int32_t position, std::int32_t value);
// Starts a new function's code.
void ResetCode(CodeGen& g);
// The code written so far.
std::span<const std::uint8_t> GetCode(const CodeGen& g);

// The traced emitters.
void AddOpL(CodeGen& g, Op op, std::int32_t kind, Label* label);
// A global's 32-bit address (scope 1) or a 16-bit frame index.
void AddOpA(CodeGen& g, Op op, std::int32_t kind, std::int32_t address, std::int32_t scope);
void AddOpS8(CodeGen& g, Op op, std::int32_t kind, std::int32_t value);
// A 16-bit operand, through the peephole (flag 1) and literal shortening (flag 2).
void AddOpS(CodeGen& g, Op op, std::int32_t kind, std::int32_t value);
void AddOpF(CodeGen& g, Op op, std::int32_t kind, double value);
// A 32-bit operand, through literal shortening (flag 2).
void AddOpW(CodeGen& g, Op op, std::int32_t kind, std::int32_t value);

// Labels, owned by the function being generated.
Label* NewLabel(CodeGen& g);
// A label defined at the current position (the window is cleared).
Label* NewLabelHere(CodeGen& g);
// The jump offset to the label from the end of the 16-bit operand about to be written.
std::int32_t LabelRef(CodeGen& g, Label* label);
// Defines the label here if it is not yet defined and patches the jumps waiting for it.
void DefineLabel(CodeGen& g, Label* label);

}  // namespace script::codegen
