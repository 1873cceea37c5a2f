// The typing of expressions: every node gets its type bottom-up, conversions are inserted, calls
// are checked and padded with default arguments, and pointer arithmetic is scaled.
#include "script/bytecode/opcodes.h"
#include "script/codegen/semantic_checks.h"
#include "script/frontend/diagnostics.h"
#include "script/frontend/type_conversion.h"
#include "script/frontend/type_sizes.h"

namespace script::codegen {

namespace {

// An identifier node's mark that it names a member of the struct it was resolved against.
constexpr std::int32_t kResolvedMember = 1;

// A node that takes over the type held by another node or by a symbol goes through Share. Own is
// for a type made fresh for this node, such as a new BasicType or a copied chain. Mixing them up
// would leave the wrong holder responsible for the type.
void Share(CodeGen& g, ParseNode* node, TypeNode* type) { SetNodeType(g.ctx, node, type, 0); }
void Own(CodeGen& g, ParseNode* node, TypeNode* type) { SetNodeType(g.ctx, node, type, 1); }

bool IsAggregate(const ParseNode* node) { return IsArray(node) || IsHash(node) || IsStruct(node); }

// A variable, a dereference or a member: something with a place in memory.
bool IsReference(const ParseNode* node) {
  return node->kind == kNodeVariable || node->kind == kNodeDeref || node->kind == kTokDot || node->kind == kTokArrow;
}

// A struct or array variable passes IsReference, so the aggregate test comes first: it has a place
// in memory but can't be assigned or stepped as a whole.
void RequireLvalue(CodeGen& g, const ParseNode* node) {
  if (IsAggregate(node) || !IsReference(node)) NodeError(g.ctx, node, "operand must be lvalue");
}

void RequireAddressable(CodeGen& g, const ParseNode* node) {
  if (!IsAggregate(node) && !IsReference(node)) NodeError(g.ctx, node, "operand must be addressable value");
}

// The identifier that names a member after "." or "->"; anything but a name is an error.
ParseNode* MemberName(CodeGen& g, ParseNode* access) {
  ParseNode* member = access->op[1];
  // A plain name arrives wrapped in a variable node, so the identifier sits one level down.
  if (member != nullptr && member->kind == kNodeVariable) member = member->op[0];
  if (member == nullptr || member->kind != kTokIdentifier)
    NodeError(g.ctx, access->op[1], "member name expected after '%s'", access->kind == kTokDot ? "." : "->");
  return member;
}

// Swaps the identifier's symbol for the member's own and marks the node. TypeIdentifier refuses
// struct-scope symbols without that mark, so this has to run before the member name is typed.
void ResolveMember(CodeGen& g, ParseNode* access, Symbol* tag) {
  ParseNode* name = MemberName(g, access);
  if (!tag->members) NodeError(g.ctx, name, "struct %s was not defined", tag->name.c_str());
  for (Symbol* member : *tag->members) {
    if (member->name == name->symbol->name) {
      name->symbol = member;
      name->value.l = kResolvedMember;
      return;
    }
  }
  NodeError(g.ctx, name, "element '%s' not part of struct '%s'", name->symbol->name.c_str(), tag->name.c_str());
}

// PropagateTypes leaves both operands to this method, because the name on the right means nothing
// until the struct on the left is known.
void TypeMemberAccess(CodeGen& g, ParseNode* node) {
  PropagateTypes(g, node->op[0]);
  const TypeNode* object = node->op[0]->type;
  bool isStruct = BaseKind(object) == kKindStruct;
  // Level 0 is the struct itself and level 1 a pointer to it. A pointer to a pointer, level 2, is
  // refused by both operators.
  int level = IndirectionLevel(object);
  if (node->kind == kTokDot) {
    if (!isStruct || level > 1) NodeError(g.ctx, node->op[0], "left of '.' must be struct type");
    if (level == 1) NodeError(g.ctx, node->op[0], "left of '.' is struct ptr, use '->'");
  } else {
    if (!isStruct || level > 1) NodeError(g.ctx, node->op[0], "left of '->' must be ptr to struct");
    if (level == 0) NodeError(g.ctx, node->op[0], "left of '->' is a struct, use '.'");
  }
  // The last type in the chain is the struct for both operators, with the pointer of "->" skipped.
  ResolveMember(g, node, TypeLast(const_cast<TypeNode*>(object))->tag);
  PropagateTypes(g, node->op[1]);
  Share(g, node, node->op[1]->type);
}

// A zero argument for a parameter the call leaves out.
ParseNode* DefaultArgument(CodeGen& g, const TypeNode* param) {
  std::int32_t kind = IsIndirect(param) ? std::int32_t{kKindPointer} : TypeKind(param);
  // The expression wrapper gives a default the same shape as a written argument, whose value is in
  // op[0].
  ParseNode* argument = MakeNode(g.ctx, kNodeExpression, BuildLiteral(g.ctx, kind));
  TypeExpr(g, argument);
  return argument;
}

// Types each written argument, converts it to its parameter's type where they differ, then appends
// defaults. With two parameters and one argument, count ends at 1 and the second loop adds one
// default. Arguments beyond the parameter list, as printf takes them, are typed but neither
// checked nor converted.
void CheckCallArgs(CodeGen& g, ParseNode* call, Symbol* function) {
  static const std::vector<TypeNode*> kNoParams;
  const std::vector<TypeNode*>& params = function->params ? *function->params : kNoParams;
  std::int32_t count = 0;
  ParseNode* last = nullptr;
  for (ParseNode* argument = call->op[1]; argument != nullptr; argument = argument->next, ++count) {
    TypeExpr(g, argument);
    last = argument;
    if (static_cast<std::size_t>(count) >= params.size() || TypesEqual(argument->type, params[count])) continue;
    // Passing false lets a failed conversion come back as nullptr, so the error can name the
    // parameter's position, counted from 1.
    ParseNode* converted = ConvertNode(g.ctx, argument->op[0], params[count], kConvertAssign, false);
    if (converted == nullptr) NodeError(g.ctx, argument, "Incompatible types, parameter %d", count + 1);
    // Only the wrapper's content is replaced, so the argument's next link and the list stay
    // intact.
    argument->op[0] = converted;
    Share(g, argument, converted->type);
  }
  // Stored before the padding, so it counts the arguments written in the call and not the
  // defaults.
  call->value.l = count;
  for (std::size_t i = static_cast<std::size_t>(count); i < params.size(); ++i) {
    ParseNode* argument = DefaultArgument(g, params[i]);
    // A call without arguments has no node to link to, so its first default becomes operand 1 and
    // later ones follow through next.
    if (last == nullptr) {
      SetOperand(g.ctx, call, 1, argument);
    } else {
      last->next = argument;
    }
    last = argument;
  }
}

void TypeCall(CodeGen& g, ParseNode* call) {
  ParseNode* ident = call->op[0];
  PropagateTypes(g, ident);
  Symbol* function = ident->symbol;
  if (function->kind != kSymFunction) NodeError(g.ctx, ident, "Call to undeclared function '%s'", NameOf(ident));
  CheckCallArgs(g, call, function);
  Share(g, call, function->type);
}

void TypeIdentifier(CodeGen& g, ParseNode* node) {
  Symbol* symbol = node->symbol;
  if (symbol->kind == kSymUndeclared)
    NodeError(g.ctx, node, "undeclared variable or function : '%s'", NameOf(node));
  // A member's name used on its own, outside "." or "->", ends here because ResolveMember never
  // marked it.
  if (symbol->kind == kSymVariable && symbol->scope == kScopeStruct && node->value.l != kResolvedMember)
    NodeError(g.ctx, node, "undeclared variable '%s' (struct element?): ", NameOf(node));
  Share(g, node, symbol->type);
}

void TypeSizeof(CodeGen& g, ParseNode* node) {
  ParseNode* size = MakeNode(g.ctx, kTokIntLit);
  // The size has to be read before FreeTree releases the operand that holds the type. The operand
  // is only measured; the node becomes a plain literal.
  size->value.l = TypeSize(node->op[0]->type, g.MaxAlign());
  FreeTree(g.ctx, node->op[0]);
  node->op[0] = size;
  node->kind = kNodeLiteral;
  Own(g, size, BasicType(g.ctx, kKindLong));
  Share(g, node, size->type);
}

void TypeCast(CodeGen& g, ParseNode* node) {
  TypeNode* specifier = node->op[0]->type;
  if (node->type == nullptr) {
    Share(g, node, specifier);
  } else if (BaseKind(node->type) == kKindPointer) {
    // The node's chain still ends in a pointer, so it lacks its base type: for (char *) the
    // pointer gets a copy of char. A copy is appended because the specifier node keeps its own.
    TypeAppend(node->type, CopyType(g.ctx, specifier));
  }
  if (node->op[1] != nullptr) node->op[1] = ConvertNode(g.ctx, node->op[1], node->type, kConvertCast, true);
}

// Turns a[i] into *(a + i), reusing the node as the dereference. The index isn't scaled here;
// ScalePointerArith does that later when it meets the new plus node.
void TypeIndex(CodeGen& g, ParseNode* node) {
  if (!IsPtrOrArray(node->op[0])) NodeError(g.ctx, node->op[0], "Array expected");
  ParseNode* sum = MakeNode(g.ctx, kTokPlus, node->op[0], node->op[1]);
  TypeBinaryOp(g.ctx, sum, 1, 2, 1);
  node->kind = kNodeDeref;
  node->op[0] = sum;
  // The index now belongs to the sum and must not hang in the tree twice.
  node->op[1] = nullptr;
  if (!IsIndirect(sum)) NodeError(g.ctx, node, "dereference of a non pointer");
  Share(g, node, TypeNext(sum->type));
}

// Comparisons and logic give 1 or 0 in one word, whatever their operands are.
void TypeTruthValue(CodeGen& g, ParseNode* node) {
  // TypeBinaryOp also sets a result type from the operands, so the long has to be set after it.
  TypeBinaryOp(g.ctx, node, 1, 1, 0);
  Own(g, node, BasicType(g.ctx, kKindLong));
}

void TypeNot(CodeGen& g, ParseNode* node) {
  CheckNotVoid(g.ctx, node->op[0]);
  // A double is tested whole: converting it to a long first would make !0.5 true.
  if (IsFloat(node->op[0])) {
    Own(g, node, BasicType(g.ctx, kKindLong));
    return;
  }
  node->op[0] = ConvertNode(g.ctx, node->op[0], BasicType(g.ctx, kKindLong), kConvertCast, true);
  Share(g, node, node->op[0]->type);
}

void TypeComplement(CodeGen& g, ParseNode* node) {
  ParseNode* operand = node->op[0];
  CheckNotVoid(g.ctx, operand);
  // Structs and floats are ruled out first, so what fails the integral test below can be reported
  // as a pointer.
  if (IsStruct(operand)) NodeError(g.ctx, node, "Operation on struct is not allowed");
  if (IsFloat(operand)) NodeError(g.ctx, node, "Incompatible types for operation: float type is not allowed");
  if (!IsIntegral(operand)) NodeError(g.ctx, node, "Incompatible types for operation: pointer type is not allowed");
  Share(g, node, operand->type);
}

void TypeIncDec(CodeGen& g, ParseNode* node) {
  // The postfix form leaves op[0] empty and keeps its operand in op[1].
  bool postfix = node->op[0] == nullptr;
  ParseNode* operand = postfix ? node->op[1] : node->op[0];
  RequireLvalue(g, operand);
  Share(g, node, operand->type);
  if (postfix && IsFloat(operand)) NodeError(g.ctx, node, "Post Increment/Decrement of floats is not supported");
}

void TypeAssignment(CodeGen& g, ParseNode* node) {
  ParseNode* target = node->op[0];
  RequireLvalue(g, target);
  if (node->kind == kTokAssign) {
    node->op[1] = ConvertNode(g.ctx, node->op[1], target->type, kConvertAssign, true);
  } else if (!((node->kind == kTokAddAssign || node->kind == kTokSubAssign) && IsPointer(target) &&
               IsIntegral(node->op[1]))) {
    // Reached by compound assignments other than a pointer stepped by an integer. In p += 2 the 2
    // must stay an integer and not be converted to p's type.
    node->op[1] = ConvertNode(g.ctx, node->op[1], target->type, kConvertArithmetic, true);
  }
  Share(g, node, target->type);
}

// Multiplies an index by the size of what the pointer points at.
ParseNode* ScaleIndex(CodeGen& g, const ParseNode* pointer, ParseNode* index) {
  std::int32_t size = TypeSize(TypeNext(pointer->type), g.MaxAlign());
  if (size < 2) return index;
  // A literal index is multiplied at compile time: p + 3 with 4-byte elements becomes p + 12, with
  // no extra node.
  if (index->kind == kNodeLiteral && IsIntegral(index)) {
    OptChangeLit(g, index, bytecode::OpByte(bytecode::Op::kMul), size);
    return index;
  }
  ParseNode* scaled;
  switch (size) {
    case 2: scaled = MakeNode(g.ctx, kNodeScale2, index); break;
    case 4: scaled = MakeNode(g.ctx, kNodeScale4, index); break;
    case 8: scaled = MakeNode(g.ctx, kNodeScale8, index); break;
    default: {
      // Other sizes, such as a 12-byte struct, need a real multiplication. The typing walk is
      // already over when scaling runs, so the new factor is typed here and the product below.
      ParseNode* factor = BuildLiteral(g.ctx, kKindShort);
      factor->op[0]->value.l = size;
      PropagateTypes(g, factor);
      scaled = MakeNode(g.ctx, kTokStar, factor, index);
      break;
    }
  }
  Share(g, scaled, index->type);
  return scaled;
}

void ScalePointerArith(CodeGen& g, ParseNode* node) {
  // A call's arguments were already scaled by their own TypeExpr in CheckCallArgs; going into them
  // again would multiply their indexes twice.
  if (node == nullptr || node->kind == kNodeFunction) return;
  for (ParseNode* operand : node->op) ScalePointerArith(g, operand);
  bool binary = node->op[0] != nullptr && node->op[1] != nullptr;
  if (!binary || (node->kind != kTokPlus && node->kind != kTokMinus)) return;
  // Either side may be the pointer, so p + i and i + p both work. When both are pointers, as in p
  // - q, neither test holds and nothing is scaled.
  if (IsIndirect(node->op[0]) && IsIntegral(node->op[1])) node->op[1] = ScaleIndex(g, node->op[0], node->op[1]);
  if (IsIndirect(node->op[1]) && IsIntegral(node->op[0])) node->op[0] = ScaleIndex(g, node->op[1], node->op[0]);
}

}  // namespace

// Scaling reads the types, so it comes second. Run this once per tree: a second pass would scale a
// literal again, turning 1 into 4 and then 16 for 4-byte elements.
void TypeExpr(CodeGen& g, ParseNode* node) {
  if (node == nullptr || node->op[0] == nullptr) return;
  PropagateTypes(g, node);
  ScalePointerArith(g, node);
}

void PropagateTypes(CodeGen& g, ParseNode* node) {
  std::int32_t kind = node->kind;
  // Calls and member accesses type their operands themselves, in an order that depends on looking
  // up a name first.
  if (kind != kNodeFunction && kind != kTokDot && kind != kTokArrow) {
    if (node->op[0] != nullptr) PropagateTypes(g, node->op[0]);
    if (node->op[1] != nullptr) PropagateTypes(g, node->op[1]);
  }
  switch (kind) {
    case kNodeExpression:
    case kNodeLiteral: Share(g, node, node->op[0]->type); return;
    case kTokVoid: case kTokChar: case kTokShort: case kTokInt: case kTokLong: case kTokFloat:
    case kTokString:
    case kTokCharLit: case kTokShortLit: case kTokLongLit: case kTokIntLit: case kTokFloatLit:
    case kTokStringLit:
      // A type set earlier is kept, such as the long that TypeSizeof gives its integer literal.
      if (node->type == nullptr) Own(g, node, BasicType(g.ctx, TokIDToDataType(kind)));
      return;
    case kTokIdentifier: TypeIdentifier(g, node); return;
    case kNodeVariable:
      // A function's name used as a value is refused here; a call reaches its identifier directly,
      // without a variable node.
      if (node->op[0]->symbol->kind != kSymVariable) NodeError(g.ctx, node, "undeclared variable '%s'", NameOf(node->op[0]));
      Share(g, node, node->op[0]->type);
      return;
    case kNodeFunction: TypeCall(g, node); return;
    case kNodeFtoW: Own(g, node, BasicType(g.ctx, kKindLong)); return;
    case kNodeWtoF: Own(g, node, BasicType(g.ctx, kKindFloat)); return;
    case kTokSizeof: TypeSizeof(g, node); return;
    case kNodeTypeName: TypeCast(g, node); return;
    case kTokLess: case kTokGreater: case kTokLessEq: case kTokGreaterEq: case kTokEqual:
    case kTokNotEqual: case kTokOrOr: case kTokAndAnd:
      TypeTruthValue(g, node);
      return;
    case kTokAmp: case kTokBar: case kTokCaret: case kTokShr: case kTokShl:
      TypeBinaryOp(g.ctx, node, 0, 0, 0);
      return;
    case kTokSlash: case kTokPercent: case kTokStar: TypeBinaryOp(g.ctx, node, 1, 0, 0); return;
    case kTokPlus: TypeBinaryOp(g.ctx, node, 1, 2, 1); return;
    case kTokMinus:
      // Without a second operand this is negation, which keeps its operand's type like the scale
      // nodes below.
      if (node->op[1] != nullptr) {
        TypeBinaryOp(g.ctx, node, 1, 3, 1);
        return;
      }
      [[fallthrough]];
    case kNodeScale2: case kNodeScale4: case kNodeScale8:
      CheckNotVoid(g.ctx, node->op[0]);
      Share(g, node, node->op[0]->type);
      return;
    case kTokQuestion:
      // The common walk above covers only op[0] and op[1], so the third operand is typed here.
      PropagateTypes(g, node->op[2]);
      TypeBinaryOp(g.ctx, node, 1, 1, 1);
      return;
    case kTokNot: TypeNot(g, node); return;
    case kTokTilde: TypeComplement(g, node); return;
    case kTokInc: case kTokDec: TypeIncDec(g, node); return;
    case kTokAssign: case kTokAddAssign: case kTokSubAssign: case kTokMulAssign: case kTokDivAssign:
    case kTokModAssign: case kTokShrAssign: case kTokShlAssign: case kTokAndAssign: case kTokXorAssign:
    case kTokOrAssign:
      TypeAssignment(g, node);
      return;
    case kTokLBracket: TypeIndex(g, node); return;
    case kNodeDeref:
      if (IndirectionLevel(node->op[0]->type) == 0) NodeError(g.ctx, node, "dereference of a non pointer");
      Share(g, node, TypeNext(node->op[0]->type));
      return;
    case kNodeAddressOf:
      RequireAddressable(g, node->op[0]);
      // The pointer is put before a copy, so the operand's own type chain stays as it was.
      Own(g, node, PrependType(g.ctx, CopyType(g.ctx, node->op[0]->type), kKindPointer));
      return;
    case kTokDot: case kTokArrow: TypeMemberAccess(g, node); return;
    default: NodeError(g.ctx, nullptr, "Internal error Token not handled in PropagateTypes: '%d'", kind);
  }
}

}  // namespace script::codegen
