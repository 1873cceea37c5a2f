// Source to messages: the semantic checks' errors and warnings, and the code generator's.
#include <gtest/gtest.h>

#include "script/codegen/tests/compiled_unit.h"

namespace script::codegen {
namespace {

// The output is everything the compiler prints, final newline included, and not just a part to
// search for.
struct MessageCase {
  const char* name;
  const char* source;
  const char* output;
};

#define AT1 "macros.cfg(1): Error: "

// The limit cases sit just past or well past their bounds. A 1024-byte struct is 256 argument
// words against 255. Three arrays of 140000 bytes together make 35000 words, more than a signed
// 16-bit index can hold. The second 40000-byte global finds 25531 bytes left, since the first
// array follows a four-byte filler. The double for the host function is argument 11. Note the two
// ways of counting: a differing declaration names its parameter from 0, an incompatible argument
// from 1.
const MessageCase kErrorCases[] = {
    {"ParamDiffers", "long f(long a); long f(char a) { return 0; }", AT1 "Fn 'f' declarations differ, param #0\n"},
    {"ParamCountDiffers", "long f(long a); long f(long a, long b) { return 0; }",
     AT1 "Fn 'f' declarations differ, different # of parameters\n"},
    {"AlreadyDeclared", "long f(long a); long f(long a);", AT1 "function already declared: 'f'\n"},
    {"AlreadyDefined", "long f(void) { return 1; } long f(void) { return 2; }", AT1 "function already defined: 'f'\n"},
    {"ReturnTypeDiffers", "long f(void); char f(void) { return 1; }", AT1 "cannot redeclare fn return type: 'f'\n"},
    {"ValueInVoidReturn", "void h(void) { return 1; }", AT1 "value not allowed in return statement\n"},
    {"ReturnNeedsValue", "long h(void) { return; }", AT1 "return statement must have a value\n"},
    {"NotEnoughStructInitializers", "struct S { long a; long b; } s = { 1 };",
     AT1 "Not enough initializers for struct 's'\n"},
    {"TooManyStructInitializers", "struct S { long a; long b; } s = { 1, 2, 3 };",
     AT1 "Too many initializers for struct 's'\n"},
    {"MoreArrayInitializers", "long a[2] = { 1, 2, 3 };", AT1 "More initializers (3) than array elements (2) in array 'a'\n"},
    {"LocalArrayInitializer", "void g(void) { long a[2] = 1; }", AT1 "Array initializers not allowed for local variables\n"},
    {"GlobalNotStatic", "long x; long n = x + 1;", AT1 "Global initialization of 'n' must be static: \n"},
    {"BraceForScalar", "long n = { 1 };", AT1 "Invalid Initializer for var 'n'\n"},
    {"NoBraceForArray", "long a[2] = 1;", AT1 "Invalid Initializer for var 'a'\n"},
    {"CastOfOtherSize", "char c = (long) 1;", AT1 "Initializer is incompatible type\n"},
    {"NotAddressable", "void g(void) { long a; long b; &(a + b); }", AT1 "operand must be addressable value\n"},
    {"NotLvalue", "void g(void) { long a; long b; (a + b) = 1; }", AT1 "operand must be lvalue\n"},
    {"StructAssignment", "struct S { long a; } s, t; void g(void) { s = t; }", AT1 "operand must be lvalue\n"},
    {"DotOnPointer", "struct S { long x; }; void g(struct S *p) { p.x; }", AT1 "left of '.' is struct ptr, use '->'\n"},
    {"ArrowOnStruct", "struct S { long x; } s; void g(void) { s->x; }", AT1 "left of '->' is a struct, use '.'\n"},
    {"DotOnLong", "void g(long n) { n.x; }", AT1 "left of '.' must be struct type\n"},
    {"NoSuchMember", "struct S { long x; } s; void g(void) { s.y; }", AT1 "element 'y' not part of struct 'S'\n"},
    {"UndefinedStruct", "struct T *p; void g(void) { p->x; }", AT1 "struct T was not defined\n"},
    {"MemberUsedAlone", "struct S { long x; }; void g(void) { x; }", AT1 "undeclared variable 'x' (struct element?): \n"},
    {"Undeclared", "void g(void) { y = 1; }", AT1 "undeclared variable or function : 'y'\n"},
    {"FunctionAsVariable", "long f(void); void g(void) { f = 1; }", AT1 "undeclared variable 'f'\n"},
    {"CallOfVariable", "long v; void g(void) { v(); }", AT1 "Call to undeclared function 'v'\n"},
    {"IncompatibleArgument", "struct S { long a; } s; void f(long n); void g(void) { f(s); }",
     AT1 "Incompatible types, parameter 1\n"},
    {"StructDefaultArgument", "struct S { long a; }; void f(long n, struct S s); void g(void) { f(1); }",
     "Error: Bad type in Build Literal [8]\n"},
    {"FloatPostIncrement", "void g(void) { float f; f++; }", "Error: Post Increment/Decrement of floats is not supported\n"},
    {"IndexOfLong", "void g(void) { long n; n[1]; }", AT1 "Array expected\n"},
    {"DerefOfLong", "void g(void) { long n; *n; }", AT1 "dereference of a non pointer\n"},
    {"SizeofStructKeyword", "struct S { long a; }; void g(void) { sizeof(struct S); }",
     "Error: Internal error Token not handled in PropagateTypes: '74'\n"},
    {"CommaExpression", "void g(void) { long a; long b; a = 1, b = 2; }",
     "Error: Internal error Token not handled in PropagateTypes: '50'\n"},
    {"CaseNotStatic", "void g(long x) { switch (x) { case x: break; } }", AT1 "case value must be static\n"},
    {"SecondDefault", "void g(long x) { switch (x) { default: default: break; } }", "Error: default already defined\n"},
    {"BreakOutsideLoop", "void g(void) { break; }", "Error: Internal error: reference empty label stack\n"},
    {"ContinueInSwitch", "void g(long x) { switch (x) { case 1: continue; } }",
     "Error: Internal error: reference empty label stack\n"},
    {"NestedFunction", "void g(void) { long f(void); }", AT1 "Cannot declare nested functions: f\n"},
    // Faults the language left open, made compile errors.
    {"CaseOutsideSwitch", "void g(void) { case 1: ; }", AT1 "'case' outside a switch\n"},
    {"DefaultOutsideSwitch", "void g(void) { default: ; }", "Error: 'default' outside a switch\n"},
    {"StructLoadThroughPointer", "struct S { long a; long b; }; void h(struct S v); void g(struct S *p) { h(*p); }",
     AT1 "struct value cannot be loaded here: use a struct variable\n"},
    {"StructMemberLoad", "struct I { long a; long b; }; struct S { struct I i; }; void h(struct I v); "
                         "void g(struct S *p) { h(p->i); }",
     AT1 "struct value cannot be loaded here: use a struct variable\n"},
    {"MemberNotAName", "struct S { long a; }; void g(struct S *p) { p->1; }", AT1 "member name expected after '->'\n"},
    {"DoubleBeyondTenthHostArgument",
     "long h(long a) : 12; void g(void) { h(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1.5); }",
     AT1 "a double can be only among the first 10 arguments of a host function\n"},
    {"TooManyArgumentWords",
     "struct B { char c[1024]; } b; void h(struct B v); void g(void) { h(b); }", AT1 "too many argument words (limit 255)\n"},
    {"GlobalDataTooLarge", "char a[40000]; char b[40000];", AT1 "global data too large (limit 65535 bytes)\n"},
    {"FrameTooLarge", "void g(void) { char a[60000]; char b[60000]; char c[20000]; }",
     AT1 "frame too large: index 35000 beyond 16 bits\n"},
    {"LocalBraceInitializer", "struct S { long a; }; void g(void) { struct S s = { 1 }; }", AT1 "Invalid Initializer for var 's'\n"},
};

// Each row is its own test, so one wrong message does not hide the others.
class SemanticErrors : public testing::TestWithParam<MessageCase> {};

TEST_P(SemanticErrors, StopWithMessage) {
  const MessageCase& c = GetParam();
  CompiledUnit unit(c.source);
  // Not an ASSERT, so the output is still compared, and shown, when a source compiles by mistake.
  EXPECT_TRUE(unit.failed);
  // Equality also proves that the compile stops at the first error: a follow-up message would make
  // the text longer.
  EXPECT_EQ(unit.Output(), c.output);
}

// The row name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Sources, SemanticErrors, testing::ValuesIn(kErrorCases),
                         [](const testing::TestParamInfo<MessageCase>& info) { return info.param.name; });

// The typedef name is used in a global initializer and inside a function, two places where sizeof
// has to be resolved. SizeofStructKeyword in the table above shows that the spelling with the
// struct keyword is refused in a function body.
TEST(SemanticChecks, TypedefNameWorksInSizeofAndCast) {
  CompiledUnit unit("struct S { long a; long b; }; typedef struct S T; long n = sizeof(T); "
                    "void g(void) { long m; m = sizeof(T); }");
  ASSERT_FALSE(unit.failed) << unit.Output();
  // Two longs make 8. The explicit length of 4 keeps the zero bytes, which would otherwise end the
  // string after the first byte. The block starts with a long, so there is no filler in front.
  EXPECT_EQ(unit.data, std::string("\x08\0\0\0", 4));
}

// The counterpart of FloatPostIncrement, which is an error. The prefix form needs no copy of the
// old value: it increments in place and then reads the result back. A float takes two words, which
// is why both the reserved local and the dropped result count 2.
TEST(SemanticChecks, PrefixIncrementOfFloatAccepted) {
  CompiledUnit unit("void g(void) { float f; ++f; }");
  ASSERT_FALSE(unit.failed) << unit.Output();
  // PUSH0, LADDR, INC.D, LDIND.D, DROP 2; then the locals' DROP 2.
  EXPECT_EQ(unit.functions["g"],
            (Bytes{0x08, 0x09, 0x0A, 0x50, 2, 0, 0x0B, 0x54, 0x41, 0x2D, 0x51, 2, 0, 0x51, 2, 0, 0x0A}));
}

// Taking the address of a struct member involves no load of the struct, so q compiles, while
// StructMemberLoad above fails when it passes p->i by value. For q the test asks no more than that
// it compiles.
TEST(SemanticChecks, AddressOfMemberStillCompiles) {
  CompiledUnit unit("struct I { long x; long y; }; struct S { long a; struct I i; }; "
                    "long f(struct S *p) { return p->i.y; } struct I *q(struct S *p) { return &p->i; }");
  ASSERT_FALSE(unit.failed) << unit.Output();
  // p->i.y: LDLOC.L -5, LIT8 4, ADD, LIT8 4, ADD, LDIND.L.
  const Bytes& f = unit.functions["f"];
  // Skips the three prologue bytes and compares the ten that compute the value; the return
  // sequence is left out. The member i lies at 4 in S and y at 4 in I, and the two additions stay
  // separate instead of becoming one of 8. The slice needs at least 13 bytes of code, so the
  // ASSERT above has to come first.
  EXPECT_EQ(Bytes(f.begin() + 3, f.begin() + 13), (Bytes{0x20, 0xFB, 0xFF, 0x32, 4, 0x90, 0x32, 4, 0x90, 0x2C}));
}

// A long and a pointer are both four bytes, so the mismatch is only a warning and the compile
// succeeds. When the sizes differ, as with a long cast for a char in CastOfOtherSize, it is an
// error.
TEST(SemanticChecks, DifferentTypeInitializerWarns) {
  CompiledUnit unit("long n = (char *) 0;");
  ASSERT_FALSE(unit.failed);
  EXPECT_EQ(unit.Output(), "macros.cfg(1): Warning: Initializer is different type\n");
}

// The two names swap roles between the functions: a is a parameter in f and a local in g, b the
// other way round. A symbol left behind by f would still be there when g declares the same name.
// The output is attached to show which name clashed.
TEST(SemanticChecks, ParametersAndLocalsRemovedAfterEachFunction) {
  CompiledUnit unit("void f(long a) { long b; } void g(long b) { long a; }");
  EXPECT_FALSE(unit.failed) << unit.Output();
}

}  // namespace
}  // namespace script::codegen
