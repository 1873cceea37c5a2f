// Expressions: values, addresses, assignments, increments and calls.
#include "script/codegen/code_generation.h"
#include "script/codegen/emitter.h"
#include "script/codegen/global_data.h"
#include "script/frontend/diagnostics.h"
#include "script/frontend/type_sizes.h"

namespace script::codegen {

namespace {

std::int32_t KindOf(const ParseNode* node) { return NodeKind(node); }

// LIT16 sign-extends: an address or offset from 0x8000 on needs the 32-bit literal.
constexpr std::int32_t kLargestShortLiteral = 0x7FFF;

// Negative frame indexes such as -5 take the short form, since sign extension restores them. The
// address 0x8000 in that form would come back as -32768, so it goes through AddOpW.
void PushAddressLiteral(CodeGen& g, std::int32_t address) {
  if (address > kLargestShortLiteral) {
    AddOpW(g, Op::kLit32, kKindLong, address);
  } else {
    AddOpS(g, Op::kLit32, kKindShort, address);
  }
}

// The node must be a kNodeVariable: its op[0] is the identifier that carries the symbol.
Symbol* VariableOf(const ParseNode* node) { return node->op[0]->symbol; }

// What a load reads. An integral conversion retypes its operand in place, without a node of its
// own: a load widened that way still reads only the bytes of the variable or memory it names,
// while one narrowed reads the low bytes, which is the truncation.
const TypeNode* LoadType(CodeGen& g, const ParseNode* node) {
  // For a variable or a dereference the type in memory comes from the operand, because node->type
  // may already hold the converted type.
  const TypeNode* stored = node->type;
  if (node->kind == kNodeVariable) stored = node->op[0]->type;
  if (node->kind == kNodeDeref) stored = TypeNext(node->op[0]->type);
  // A char variable widened to long is still read as a char; a long variable narrowed to char is
  // read as a char too, taking its low byte. Non-integral types keep the stored type.
  bool narrowed = IsIntegral(node->type) && IsIntegral(stored) &&
                  TypeSize(node->type, g.MaxAlign()) < TypeSize(stored, g.MaxAlign());
  return narrowed ? node->type : stored;
}

// A struct value exists on the stack only as a block pushed from a variable.
void RejectStructLoad(CodeGen& g, const ParseNode* node) {
  if (IsStruct(node)) NodeError(g.ctx, node, "struct value cannot be loaded here: use a struct variable");
}

// Pushes the value of a variable. An array or hash stands for its address, and a struct is copied
// to the stack as a block.
void GenVariable(CodeGen& g, ParseNode* node) {
  Symbol* variable = VariableOf(node);
  bool global = variable->scope == kScopeGlobal;
  const TypeNode* type = LoadType(g, node);
  if (IsArray(type) || IsHash(type)) {
    GenAddr(g, node);
  } else if (IsStruct(type)) {
    // The block push finds the struct size on the stack, so the literal has to come before it.
    AddOpW(g, Op::kLit32, kKindLong, TypeSize(type, g.MaxAlign()));
    AddOpA(g, global ? Op::kPushBlkAbs : Op::kPushBlkLoc, kKindLong, variable->address, variable->scope);
  } else {
    AddOpA(g, global ? Op::kLdAbs : Op::kLdLoc, TypeKind(type), variable->address, variable->scope);
  }
}

void GenLiteral(CodeGen& g, ParseNode* node) {
  ParseNode* token = node->op[0];
  switch (NodeKind(token)) {
    // The mask keeps the low byte, so a char constant of -1 is written as 255.
    case kKindChar: AddOpS8(g, Op::kLit32, kKindChar, token->value.l & 0xFF); return;
    case kKindShort: AddOpS(g, Op::kLit32, kKindShort, token->value.l); return;
    case kKindLong: AddOpW(g, Op::kLit32, kKindLong, token->value.l); return;
    case kKindFloat: AddOpF(g, Op::kLit32, kKindFloat, token->value.d); return;
    default:
      if (token->kind == kTokStringLit && IsCharPointer(token)) {
        // The terminating zero is added here and becomes part of the stored data. StringData gives
        // an offset into the global data, which XADDR turns into a usable address.
        AddOpW(g, Op::kLit32, kKindLong, StringData(g, token->value.text + '\0'));
        EmitOp(g, Op::kXAddr);
        return;
      }
      NodeError(g.ctx, node, "internal error: unknown constant type [%d]", NodeKind(token));
  }
}

// Leaves the address of a member: the base plus the member's offset. For a dot the base is the
// address of the left side, for an arrow it is the value of the left side, which is already a
// pointer.
void GenMemberAddress(CodeGen& g, ParseNode* node) {
  if (node->kind == kTokDot) {
    GenAddr(g, node->op[0]);
  } else {
    GenExpr(g, node->op[0]);
  }
  // The member's symbol has scope kScopeStruct, so GenAddr pushes its bare offset with no address
  // conversion, ready for the ADD.
  GenAddr(g, node->op[1]);
  EmitOp(g, Op::kAdd);
}

// Evaluates the right side only when the left one does not settle the result, and leaves one word
// either way.
void GenLogical(CodeGen& g, ParseNode* node, bool isAnd) {
  ParseNode* left = node->op[0];
  ParseNode* right = node->op[1];
  if (!IsFloat(left)) {
    Label* end = NewLabel(g);
    GenExpr(g, left);
    // The jump keeps the tested word on the stack. If it is taken, that word is the result; if
    // not, it is the left operand of LAND or LOR after the right side.
    AddOpL(g, isAnd ? Op::kJzk : Op::kJnzk, kKindLong, end);
    GenExpr(g, right);
    EmitOp(g, isAnd ? Op::kLAnd : Op::kLOr, KindOf(right));
    DefineLabel(g, end);
    return;
  }
  // A double cannot stay behind as the one-word result, so the settled case pushes a constant
  // instead. For 0.0 && x, NEZ gives 0, JNZ falls through, and PUSH0 is followed by the jump to
  // the end; for 1.5 || x, NEZ gives 1, JZ falls through and PUSH1 is the result.
  Label* second = NewLabel(g);
  Label* end = NewLabel(g);
  GenExpr(g, left);
  EmitOp(g, Op::kNez, KindOf(left));
  AddOpL(g, isAnd ? Op::kJnz : Op::kJz, kKindLong, second);
  EmitOp(g, isAnd ? Op::kPush0 : Op::kPush1);
  AddOpL(g, Op::kJmp, kKindLong, end);
  DefineLabel(g, second);
  GenExpr(g, right);
  EmitOp(g, Op::kNez, KindOf(right));
  DefineLabel(g, end);
}

// The condition is op[2] and the two results are op[0] and op[1]. Both arms meet at the end label,
// so they must leave the same number of words there.
void GenConditional(CodeGen& g, ParseNode* node) {
  Label* otherwise = NewLabel(g);
  Label* end = NewLabel(g);
  GenCond(g, node->op[2], otherwise);
  GenExpr(g, node->op[0]);
  AddOpL(g, Op::kJmp, kKindLong, end);
  DefineLabel(g, otherwise);
  GenExpr(g, node->op[1]);
  DefineLabel(g, end);
}

// The table follows the order of the compound tokens from kTokAddAssign on: index 0 is ADD and
// index 1 is SUB. There is no range check, so a change in the token order must be made here as
// well.
Op CompoundOperation(std::int32_t kind) {
  static constexpr Op kOperations[] = {Op::kAdd, Op::kSub, Op::kMul, Op::kDiv, Op::kMod,
                                       Op::kShr, Op::kShl, Op::kAnd, Op::kXor, Op::kOr};
  return kOperations[kind - kTokAddAssign];
}

// The stored value stays on the stack as the value of the assignment; GenExprStmt drops it when
// nobody uses it.
void GenAssign(CodeGen& g, ParseNode* node) {
  ParseNode* target = node->op[0];
  bool compound = node->kind != kTokAssign;
  // The old value goes first because it is the left operand, which matters for SUB, DIV, MOD and
  // the shifts.
  if (compound) GenExpr(g, target);
  GenExpr(g, node->op[1]);
  if (compound) EmitOp(g, CompoundOperation(node->kind), KindOf(node));
  if (target->kind == kNodeVariable) {
    Symbol* variable = VariableOf(target);
    AddOpA(g, variable->scope == kScopeGlobal ? Op::kPutAbs : Op::kPutLoc, KindOf(target), variable->address,
           variable->scope);
  } else {
    // PUTIND wants the address on top of the value, so the address is generated last.
    GenAddr(g, target);
    EmitOp(g, Op::kPutInd, KindOf(target));
  }
}

// An address made of frame indexes and variable addresses is native already; one read from a
// pointer may be a global-data offset, which INC and DEC cannot take.
bool AddressIsNative(const ParseNode* node) {
  // GenAddr has already applied XADDR to a global and LADDR to a local.
  if (node->kind == kNodeVariable) return true;
  if (node->kind == kTokDot) return AddressIsNative(node->op[0]);
  // For p->x or *p the base is a value read at run time, so GenIncDec adds XADDR.
  return false;
}

void GenIncDec(CodeGen& g, ParseNode* node) {
  Op op = node->kind == kTokInc ? Op::kInc : Op::kDec;
  // The parser's tree tells the forms apart by position: a postfix operand is in op[1] with op[0]
  // null, a prefix operand is in op[0].
  bool postfix = node->op[0] == nullptr;
  ParseNode* operand = postfix ? node->op[1] : node->op[0];
  // Typed by the operand: a conversion of the result must not widen the step in memory.
  std::int32_t kind = KindOf(operand);
  GenAddr(g, operand);
  if (!AddressIsNative(operand)) EmitOp(g, Op::kXAddr);
  if (!postfix) {
    // The step leaves the address on the stack, and the new value is then loaded through it.
    EmitOp(g, op, kind);
    EmitOp(g, Op::kLdInd, kind);
    return;
  }
  // The old value must be read before the step. For a one-word operand the stack goes from address
  // to address, address, then address, old value, then old value, address.
  EmitOp(g, Op::kDup);
  EmitOp(g, Op::kLdInd, kind);
  EmitOp(g, Op::kSwap);
  EmitOp(g, op, kind);
  // Removes the address that the step left, so the old value remains as the result.
  AddOpS(g, Op::kDrop, kKindLong, 1);
}

// The 3-bit code of an argument's type in the type word.
std::uint32_t ArgumentTypeCode(const ParseNode* argument) {
  switch (NodeKind(argument)) {
    case kKindLong: return 0;
    case kKindFloat: return 1;
    case kKindChar: return 2;
    case kKindShort: return 3;
    // Code 4 covers the remaining kinds, among them structs.
    default: return 4;
  }
}

// Bits of the count word.
constexpr int kPassedCountShift = 8;
// The low byte of the count word comes from call->value, the next byte is the number of arguments
// passed, and the argument words start at bit 16. Two one-word arguments add 0x20200 to the low
// byte.
constexpr int kArgumentWordsShift = 16;
constexpr int kTypeCodeBits = 3;

// Builds the stack that the callee's frame indexes rely on: return space, arguments from last to
// first, type word, count word, size word. ParamOffsets and GenEpilogue count back through this
// layout, so a change here must be made there too.
void GenCall(CodeGen& g, ParseNode* call) {
  Symbol* function = call->op[0]->symbol;
  std::int32_t returnWords = UnitWords(function->type, g.MaxAlign());
  // The return space lies below the arguments so that it survives the final DROP and becomes the
  // value of the call.
  if (returnWords != 0) AddOpS(g, Op::kResv, kKindLong, returnWords);
  std::vector<ParseNode*> arguments;
  for (ParseNode* argument = call->op[1]; argument != nullptr; argument = argument->next) arguments.push_back(argument);
  std::int32_t words = 0;
  std::uint32_t typeWord = 0;
  // Running backwards puts the first argument nearest the header and evaluates the last one first.
  // With no arguments the body does not run.
  for (std::size_t i = arguments.size(); i-- > 0;) {
    ParseNode* argument = arguments[i];
    GenExpr(g, argument);
    words += UnitWords(argument->type, g.MaxAlign());
    if (i < kTypedArguments) {
      // For a long, a double and a char, in that order, the codes 0, 1 and 2 give 0 + (1 << 3) +
      // (2 << 6) = 136.
      typeWord |= ArgumentTypeCode(argument) << (kTypeCodeBits * i);
    } else if (function->hostId != 0 && IsFloat(argument)) {
      NodeError(g.ctx, argument, "a double can be only among the first %d arguments of a host function",
                kTypedArguments);
    }
  }
  if (words > kMaxArgumentWords) NodeError(g.ctx, call, "too many argument words (limit %d)", kMaxArgumentWords);
  std::uint32_t countWord = static_cast<std::uint32_t>(call->value.l & 0xFF) |
                            (static_cast<std::uint32_t>(arguments.size() & 0xFF) << kPassedCountShift) |
                            (static_cast<std::uint32_t>(words) << kArgumentWordsShift);
  AddOpW(g, Op::kLit32, kKindLong, static_cast<std::int32_t>(typeWord));
  AddOpW(g, Op::kLit32, kKindLong, static_cast<std::int32_t>(countWord));
  // The distance from the callee's frame index down to the return space, 4 being the header words.
  // One return word and two argument words give -7, which the epilogue reads back at index -2.
  AddOpW(g, Op::kLit32, kKindLong, -(returnWords + words + 4));
  if (function->hostId != 0) {
    AddOpS(g, Op::kCallX, kKindLong, function->hostId);
  } else {
    // A script function is called by name: the characters follow the opcode directly and end with
    // a zero byte.
    EmitOp(g, Op::kCallN);
    for (char c : function->name) EmitByte(g, static_cast<std::uint8_t>(c));
    EmitByte(g, 0);
  }
  // Takes off the arguments and the three literals. The fourth header word, the saved frame index,
  // is pushed and popped by a script function itself.
  AddOpS(g, Op::kDrop, kKindLong, words + 3);
}

}  // namespace

// Emits code that leaves the value of the expression on the stack, operands first and the operator
// after them. GenAddr is its counterpart for addresses, and the two call each other.
void GenExpr(CodeGen& g, ParseNode* node) {
  switch (node->kind) {
    case kNodeExpression: GenExpr(g, node->op[0]); return;
    case kTokLess: case kTokGreater: case kTokLessEq: case kTokGreaterEq: case kTokEqual: case kTokNotEqual: {
      // Indexed by the distance from kTokLess, so the table must keep the order of the comparison
      // tokens.
      static constexpr Op kComparisons[] = {Op::kLt, Op::kGt, Op::kLe, Op::kGe, Op::kEq, Op::kNe};
      GenExpr(g, node->op[0]);
      GenExpr(g, node->op[1]);
      // Typed by the operand, because the node itself has the type of the result, which need not
      // be that of the compared values.
      EmitOp(g, kComparisons[node->kind - kTokLess], KindOf(node->op[0]));
      return;
    }
    case kTokSlash: case kTokPercent: case kTokStar: case kTokPlus: case kTokMinus:
      if (node->kind == kTokMinus && node->op[1] == nullptr) {
        GenExpr(g, node->op[0]);
        EmitOp(g, Op::kNeg, KindOf(node));
        return;
      }
      GenExpr(g, node->op[0]);
      GenExpr(g, node->op[1]);
      EmitOp(g, node->kind == kTokSlash ? Op::kDiv : node->kind == kTokPercent ? Op::kMod
                : node->kind == kTokStar ? Op::kMul : node->kind == kTokPlus ? Op::kAdd : Op::kSub,
             KindOf(node->op[0]));
      return;
    case kTokAmp: case kTokBar: case kTokCaret: case kTokShr: case kTokShl: {
      // Indexed by the distance from kTokAmp, in token order.
      static constexpr Op kBitwise[] = {Op::kAnd, Op::kOr, Op::kXor, Op::kShr, Op::kShl};
      GenExpr(g, node->op[0]);
      GenExpr(g, node->op[1]);
      EmitOp(g, kBitwise[node->kind - kTokAmp]);
      return;
    }
    case kTokNot:
      GenExpr(g, node->op[0]);
      // On a double the whole value is tested, and the result is one word.
      if (IsFloat(node->op[0])) {
        EmitOp(g, Op::kEqz, kKindFloat);
      } else {
        EmitOp(g, Op::kLNot, KindOf(node->op[0]));
      }
      return;
    case kTokTilde: GenExpr(g, node->op[0]); EmitOp(g, Op::kCpl); return;
    case kTokAssign: case kTokAddAssign: case kTokSubAssign: case kTokMulAssign: case kTokDivAssign:
    case kTokModAssign: case kTokShrAssign: case kTokShlAssign: case kTokAndAssign: case kTokXorAssign:
    case kTokOrAssign:
      GenAssign(g, node);
      return;
    case kTokInc: case kTokDec: GenIncDec(g, node); return;
    case kTokAndAnd: GenLogical(g, node, true); return;
    case kTokOrOr: GenLogical(g, node, false); return;
    case kTokQuestion: GenConditional(g, node); return;
    case kNodeFunction: GenCall(g, node); return;
    case kNodeVariable: GenVariable(g, node); return;
    case kNodeLiteral: GenLiteral(g, node); return;
    case kNodeFtoW: GenExpr(g, node->op[0]); EmitOp(g, Op::kDtoL); return;
    case kNodeWtoF: GenExpr(g, node->op[0]); EmitOp(g, Op::kLtoD); return;
    case kNodeDeref: {
      GenExpr(g, node->op[0]);
      const TypeNode* type = LoadType(g, node);
      // An element that is itself an array or hash is not loaded: its address is its value, and an
      // outer dereference goes on from there.
      if (!IsArray(type) && !IsHash(type)) {
        RejectStructLoad(g, node);
        EmitOp(g, Op::kLdInd, TypeKind(type));
      }
      return;
    }
    case kNodeAddressOf: GenAddr(g, node->op[0]); return;
    case kTokDot: case kTokArrow:
      GenMemberAddress(g, node);
      if (!IsArray(node->op[1])) {
        RejectStructLoad(g, node);
        // The load takes the member's kind rather than the node's, so it reads what is stored in
        // the struct.
        EmitOp(g, Op::kLdInd, KindOf(node->op[1]));
      }
      return;
    case kNodeScale2: GenExpr(g, node->op[0]); EmitOp(g, Op::kScl2); return;
    case kNodeScale4: GenExpr(g, node->op[0]); EmitOp(g, Op::kScl4); return;
    case kNodeScale8: GenExpr(g, node->op[0]); EmitOp(g, Op::kScl8); return;
    case kNodeTypeName:
      if (node->op[1] != nullptr) GenExpr(g, node->op[1]);
      return;
    default: NodeError(g.ctx, node, "Bad expression node in _genExpr: [%d]", node->kind);
  }
}

// Leaves an address instead of a value, for stores, steps, member access and the address operator.
void GenAddr(CodeGen& g, ParseNode* node) {
  switch (node->kind) {
    case kNodeVariable: {
      Symbol* variable = VariableOf(node);
      PushAddressLiteral(g, variable->address);
      // A global needs XADDR and a frame index needs LADDR to become an address. A struct member
      // gets neither, as its number is an offset that GenMemberAddress adds to a base.
      if (variable->scope == kScopeGlobal) {
        EmitOp(g, Op::kXAddr);
      } else if (variable->scope != kScopeStruct) {
        EmitOp(g, Op::kLAddr);
      }
      return;
    }
    // The address of *p is the value of p, so nothing is loaded through it.
    case kNodeDeref: GenExpr(g, node->op[0]); return;
    case kNodeAddressOf: GenAddr(g, node->op[0]); return;
    case kTokDot: case kTokArrow: GenMemberAddress(g, node); return;
    default: GenExpr(g, node); return;
  }
}

}  // namespace script::codegen
