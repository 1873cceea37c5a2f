// Implicit conversions and the typing of binary operators.
#include "script/frontend/type_conversion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "script/frontend/compile_context.h"
#include "script/frontend/diagnostics.h"
#include "script/frontend/type_sizes.h"

namespace script {

namespace {

std::int32_t MaxAlign(const CompileContext& ctx) { return ctx.options.maxStructAlign; }

// A double truncated toward zero, held in the 64-bit range (NaN as 0), so that no conversion of
// an out-of-range value is undefined.
std::int64_t TruncatedToward0(double value) {
  // NaN compares false with both limits and would reach the cast below, so it is handled first.
  if (std::isnan(value)) return 0;
  // The limit lies just under 2^63, about 9.223e18, so it converts to 64 bits without overflow.
  constexpr double kLimit = 9.2e18;
  if (value >= kLimit) return static_cast<std::int64_t>(kLimit);
  if (value <= -kLimit) return -static_cast<std::int64_t>(kLimit);
  return static_cast<std::int64_t>(value);
}

std::int32_t FloatToIntegral(double value, std::int32_t kind) {
  std::int64_t truncated = TruncatedToward0(value);
  switch (kind) {
    // Char is unsigned and keeps the low 8 bits: 300.7 becomes 300 and then 44, and -1.0 becomes
    // 255.
    case kKindChar: return static_cast<std::int32_t>(static_cast<std::uint64_t>(truncated) & 0xFF);
    // Short keeps the low 16 bits as a signed value, so 40000.0 becomes -25536.
    case kKindShort: return static_cast<std::int16_t>(static_cast<std::uint16_t>(truncated & 0xFFFF));
    default:
      // Long saturates instead of wrapping: 3e9 gives 2147483647.
      return static_cast<std::int32_t>(
          std::clamp<std::int64_t>(truncated, std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::max()));
  }
}

double IntegralToFloat(std::int32_t value, std::int32_t kind) {
  switch (kind) {
    // A char is read as 0 to 255, matching FloatToIntegral, so a stored -1 becomes 255.0.
    case kKindChar: return static_cast<std::uint8_t>(value);
    // The stored value is the literal's 32 bits; its short meaning is the signed low half.
    case kKindShort: return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
    default: return value;
  }
}

// Used for chains that already belong to a target or an operand. Calls that pass a newly built
// BasicType chain give 1 as the last argument instead of 0.
void SetType(CompileContext& ctx, ParseNode* node, TypeNode* type) { SetNodeType(ctx, node, type, 0); }

}  // namespace

void CheckNotVoid(CompileContext& ctx, const ParseNode* node) {
  if (IsVoid(node)) NodeError(ctx, node, "void type in expression");
}

ParseNode* MakeConversion(CompileContext& ctx, ParseNode* node, std::int32_t kind) {
  ParseNode* conversion = MakeNode(ctx, kind == kKindFloat ? kNodeWtoF : kNodeFtoW, node);
  SetNodeType(ctx, conversion, BasicType(ctx, kind), 1);
  return conversion;
}

// ConvertNode passes its mode plus one, so a checked pointer conversion arrives as 2, an
// assignment as 3 and a cast as 4. At 3 only the depth of indirection is compared; at 2 the base
// kinds are compared too.
void CheckPointers(CompileContext& ctx, const ParseNode* node, const TypeNode* a, const TypeNode* b, int level) {
  if (level > 3) return;
  if (level == 0 && !TypesEqual(a, b)) NodeError(ctx, node, "different pointer types");
  if (IndirectionLevel(a) != IndirectionLevel(b)) {
    NodeWarning(ctx, node, "different levels of indirection");
    // Returning here keeps one mismatch from also producing the base kind warning.
    return;
  }
  // At level 2 a source whose base is void may meet any base kind without a warning. The exception
  // is one-sided: a char pointer going to a void pointer still warns.
  if (level <= 2 && BaseKind(a) != BaseKind(b) && !(level == 2 && BaseKind(a) == kKindVoid))
    NodeWarning(ctx, node, "Indirection to different types");
}

ParseNode* ConvertNode(CompileContext& ctx, ParseNode* node, TypeNode* target, int mode, bool strict) {
  TypeNode* type = node->type;
  if (IsVoid(type) || IsVoid(target)) NodeError(ctx, node, "Operation on void type is not allowed");
  // Literals leave before the other rules because their value can be converted at compile time,
  // without a conversion node.
  if (node->kind == kNodeLiteral) return ConvertLiteral(ctx, node, target, mode);
  if (TypesEqual(type, target)) return node;
  // In arithmetic mode two different indirect types skip this branch, match none of the later ones
  // and end as incompatible.
  if (mode != kConvertArithmetic && IsIndirect(type) && IsIndirect(target)) {
    CheckPointers(ctx, node, type, target, mode + 1);
    // Pointers share one representation, so only the type changes and the same node is returned.
    SetType(ctx, node, target);
    return node;
  }
  if (IsIntegral(type) && IsFloat(target)) return MakeConversion(ctx, node, kKindFloat);
  if (IsFloat(type) && IsIntegral(target)) {
    NodeWarning(ctx, node, "possible loss of precision");
    // The result is typed long even when the target is char or short. A float literal, in
    // contrast, is brought to the target's own kind by ConvertLiteral.
    return MakeConversion(ctx, node, kKindLong);
  }
  // Changes among integral kinds, and from an indirect type to an integral one, only relabel the
  // node and give no warning in any mode.
  if ((IsIntegral(type) && IsIntegral(target)) || (IsIndirect(type) && IsIntegral(target))) {
    SetType(ctx, node, target);
    return node;
  }
  if (IsIntegral(type) && IsPointer(target)) {
    if (mode == kConvertArithmetic) NodeError(ctx, node, "Cannot convert to pointer here");
    // Assignments and casts from an integer to a pointer pass silently; only the checked pointer
    // mode warns.
    if (mode == kConvertPointer) NodeWarning(ctx, node, "different levels of indirection");
    SetType(ctx, node, target);
    return node;
  }
  // strict affects only this last case. The void error, the arithmetic pointer error and the
  // errors for literals are raised even when it is false.
  if (!strict) return nullptr;
  NodeError(ctx, node, "Incompatible types");
}

ParseNode* ConvertLiteral(CompileContext& ctx, ParseNode* literal, TypeNode* target, int mode) {
  // The value sits in a node of its own below the literal, and both carry a type. The numeric
  // branches must therefore retype the two together.
  ParseNode* val = literal->op[0];
  TypeNode* type = literal->type;
  if (TypesEqual(type, target)) return literal;
  std::int32_t from = TypeKind(type);
  std::int32_t to = TypeKind(target);
  if (IsIntegral(type) && IsIntegral(target)) {
    std::int32_t& value = val->value.l;
    if (TypeSize(type, MaxAlign(ctx)) <= TypeSize(target, MaxAlign(ctx))) {
      // When the target is at least as large, bits above the source width are cleared: a char
      // stored as -1 becomes 255 as a long.
      if (from == kKindChar) value &= 0xFF;
      if (from == kKindShort) value &= 0xFFFF;
    } else if ((to == kKindChar && (value < 0 || value > 255)) ||
               (to == kKindShort && (value < -32768 || value > 32767))) {
      // Values from 0 to 255 reach char without a warning, and -32768 to 32767 reach short, so -1
      // warns for char but not for short.
      NodeWarning(ctx, literal, "Value Truncated");
    }
    SetType(ctx, val, target);
    SetType(ctx, literal, target);
  } else if (IsFloat(type) && IsIntegral(target)) {
    NodeWarning(ctx, literal, "possible loss of precision");
    val->value.l = FloatToIntegral(val->value.d, to);
    SetType(ctx, val, target);
    SetType(ctx, literal, target);
  } else if (IsIntegral(type) && IsFloat(target)) {
    val->value.d = IntegralToFloat(val->value.l, from);
    SetType(ctx, val, target);
    SetType(ctx, literal, target);
  } else if (IsIntegral(type) && IsPointer(target) && mode != kConvertArithmetic) {
    // A literal 0 may become a pointer without a warning. Only the outer node takes the pointer
    // type; the value node keeps its integral one.
    if (mode == kConvertPointer && val->value.l != 0) NodeWarning(ctx, literal, "different levels of indirection");
    SetType(ctx, literal, target);
  } else if (IsCharPointer(type) && IsPointer(target) && mode != kConvertArithmetic) {
    // The literal keeps its own char pointer type here, whatever the target is.
    if (mode <= kConvertPointer && IndirectionLevel(target) > 1)
      NodeWarning(ctx, literal, "different levels of indirection");
  } else if (IsCharPointer(type) && IsFloat(target)) {
    NodeError(ctx, literal, "invalid literal conversion: char * -> Float");
  } else if (IsCharPointer(type) && IsIntegral(target)) {
    if (mode <= kConvertPointer) NodeWarning(ctx, literal, "different levels of indirection char * -> integral");
  } else {
    // An integer literal meeting a pointer in arithmetic mode also ends here, since the pointer
    // branch above excludes that mode.
    NodeError(ctx, literal, "invalid literal conversion");
  }
  return literal;
}

void TypeBinaryOp(CompileContext& ctx, ParseNode* node, int floats, int pointers, int ptrint) {
  // These are references to the operand slots, so assigning a converted node below puts it into
  // the tree.
  ParseNode*& left = node->op[0];
  ParseNode*& right = node->op[1];
  TypeNode* a = left->type;
  TypeNode* b = right->type;
  // After the swap a is the less indirect type, so integer with pointer and pointer with integer
  // reach the same tests. Only the local types swap; the operands keep their order in the tree.
  if (IndirectionLevel(b) < IndirectionLevel(a)) std::swap(a, b);
  if (IsVoid(a) || IsVoid(b)) NodeError(ctx, node, "Operation on void type is not allowed");
  if (IsStruct(a) || IsStruct(b)) NodeError(ctx, node, "Operation on struct is not allowed");
  if (floats == 0 && (IsFloat(a) || IsFloat(b)))
    NodeError(ctx, node, "Incompatible types for operation: float type is not allowed");
  if (pointers == 0 && (IndirectionLevel(a) != 0 || IndirectionLevel(b) != 0))
    NodeError(ctx, node, "Incompatible types for operation: pointer type is not allowed");
  // One order is enough: a float has indirection 0, so beside a pointer it is always a.
  if (IsFloat(a) && IsPtrOrArray(b))
    NodeError(ctx, node, "Incompatible types for operation: cannot combine floats and pointers");
  if (IsPtrOrArray(a) && IsPtrOrArray(b)) {
    if (pointers == 2) NodeError(ctx, node, "Incompatible type for operation: cannot mix pointer and pointer");
    if (pointers == 3) {
      SetNodeType(ctx, node, BasicType(ctx, kKindLong), 1);
    } else {
      // Level 2 checks both depth and base kind. If the depths differ, the node takes the type of
      // the less indirect operand.
      CheckPointers(ctx, node, a, b, 2);
      SetType(ctx, node, a);
    }
    return;
  }
  // Equal types need no conversion, and there is no promotion: two chars give a char.
  if (TypesEqual(a, b)) {
    SetType(ctx, node, a);
  } else if (IsIntegral(a) && IsPtrOrArray(b)) {
    if (ptrint == 0)
      NodeError(ctx, node, "Incompatible types for operation: cannot mix pointer and integral value");
    // The result takes the pointer's type; the integer operand is neither converted nor scaled
    // here.
    SetType(ctx, node, b);
  } else if (IsIntegral(left->type) && IsIntegral(right->type)) {
    std::int32_t maxAlign = MaxAlign(ctx);
    if (TypeSize(left->type, maxAlign) < TypeSize(right->type, maxAlign)) {
      // Only the smaller operand is converted: for char with long the char side becomes long, and
      // so does the node.
      left = ConvertNode(ctx, left, right->type, kConvertArithmetic, true);
    } else if (TypeSize(right->type, maxAlign) < TypeSize(left->type, maxAlign)) {
      right = ConvertNode(ctx, right, left->type, kConvertArithmetic, true);
    }
    SetType(ctx, node, LargerType(right->type, left->type, maxAlign));
  } else if (IsIntegral(left->type) && IsFloat(right->type)) {
    TypeNode* floatType = right->type;
    // A literal operand becomes a float literal in place; any other gets a WtoF node above it.
    left = ConvertNode(ctx, left, floatType, kConvertArithmetic, true);
    SetType(ctx, node, floatType);
  } else if (IsFloat(left->type) && IsIntegral(right->type)) {
    TypeNode* floatType = left->type;
    right = ConvertNode(ctx, right, floatType, kConvertArithmetic, true);
    SetType(ctx, node, floatType);
  }
}

}  // namespace script
