// Source to exact bytecode for small functions, checked by hand against the opcode tables.
#include <gtest/gtest.h>

#include "script/codegen/tests/compiled_unit.h"

namespace script::codegen {
namespace {

struct CodeCase {
  const char* name;
  const char* source;
  const char* function;
  Bytes code;
};

// Prologue: PUSHSF PUSHSP POPSF.
#define PROLOGUE 0x08, 0x09, 0x0A

const CodeCase kCodeCases[] = {
    {"LocalsParamsAndReturn", "long f(long a, float b) { long c; return a; }", "f",
     {PROLOGUE, 0x50, 1, 0,    // RESV 1
      0x20, 0xFB, 0xFF,        // LDLOC.L -5
      0x03, 3, 0,              // JMP R
      0x03, 4, 0,              // JMP E
      0x20, 0xFE, 0xFF, 0x14,  // R: LDLOC.L -2, STLOCX.L
      0x51, 1, 0, 0x0A}},      // E: DROP 1, POPSF
    {"StoreThenDropBecomesStore", "void g(void) { long x; x = 5; }", "g",
     {PROLOGUE, 0x50, 1, 0, 0x32, 5, 0x10, 0, 0, 0x51, 1, 0, 0x0A}},
    {"CallByName", "long f(long a, float b); void g(void) { f(1, 2.0); }", "g",
     {PROLOGUE, 0x50, 1, 0,                       // RESV 1
      0x31, 0, 0, 0, 0, 0, 0, 0, 0x40,           // LIT64 2.0
      0x0C,                                       // PUSH1
      0x32, 8,                                    // type word: code 1 at bits 3-5
      0x30, 2, 2, 3, 0,                           // count word: 2 written, 2 passed, 3 words
      0x33, 0xF8, 0xFF,                           // size word -8
      0x01, 'f', 0,                               // CALLN "f"
      0x51, 7, 0,                                 // DROP 6, merged with the statement's DROP 1
      0x0A}},
    {"DefaultArguments", "long f(long a, char *s, float x); void g(void) { f(1); }", "g",
     {PROLOGUE, 0x50, 1, 0, 0x31, 0, 0, 0, 0, 0, 0, 0, 0,  // RESV 1, LIT64 0.0
      0x0B, 0x0C,                                          // PUSH0 (long 0 for s), PUSH1
      0x32, 0x40,                                          // type word: float at bits 6-8
      0x30, 1, 3, 4, 0,                                    // 1 written, 3 passed, 4 words
      0x33, 0xF7, 0xFF, 0x01, 'f', 0, 0x51, 8, 0, 0x0A}},
    {"HostCall", "long h(long a) : 1234; void g(void) { h(7); }", "g",
     {PROLOGUE, 0x50, 1, 0, 0x32, 7, 0x0B, 0x30, 1, 1, 1, 0, 0x33, 0xFA, 0xFF,
      0x02, 0xD2, 0x04,  // CALLX 1234
      0x51, 5, 0, 0x0A}},
    {"PostIncrementLocal", "void g(void) { long x; x++; }", "g",
     {PROLOGUE, 0x50, 1, 0, 0x0B, 0x54, 0x0D, 0x2C, 0x0E, 0x40, 0x51, 2, 0, 0x51, 1, 0, 0x0A}},
    {"PointerIncrementCountsBytes", "void g(void) { long *p; p++; p += 1; }", "g",
     {PROLOGUE, 0x50, 1, 0, 0x0B, 0x54, 0x0D, 0x2C, 0x0E, 0x40, 0x51, 2, 0,  // INC.L adds 1
      0x20, 0, 0, 0x0C, 0x90, 0x10, 0, 0,                                      // p += 1: ADD 1
      0x51, 1, 0, 0x0A}},
    {"PointerPlusScales", "void g(void) { long *p; long i; p = p + 1; p = p + i; }", "g",
     {PROLOGUE, 0x50, 2, 0, 0x20, 0, 0, 0x32, 4, 0x90, 0x10, 0, 0,  // p + 4
      0x20, 0, 0, 0x20, 1, 0, 0xB9, 0x90, 0x10, 0, 0,               // p + SCL4 i
      0x51, 2, 0, 0x0A}},
    {"FusedIndirectStore", "void g(void) { long a; long b; long x; *&x = 7; }", "g",
     {PROLOGUE, 0x50, 3, 0, 0x32, 7, 0x10, 2, 0, 0x51, 3, 0, 0x0A}},
    {"SwitchWithoutDefault", "void g(long x) { switch (x) { case 5: break; } }", "g",
     {PROLOGUE, 0x03, 6, 0,       // JMP D
      0x03, 0x11, 0,              // case 5: break
      0x03, 0x0E, 0,              // end of body: JMP break
      0x20, 0xFB, 0xFF,           // D: LDLOC.L -5
      0x70, 1, 0, 0, 0, 5, 0, 0, 0, 0xEC, 0xFF,  // SWITCH 1 case, no default, 5 -> case label
      0x0A}},
    {"SwitchWithDefaultAndDuplicateCases",
     "void g(long x) { switch (x) { case 1: case 1: default: x = 2; } }", "g",
     {PROLOGUE, 0x03, 8, 0,                              // JMP D
      0x32, 2, 0x10, 0xFB, 0xFF,                         // the labels: x = 2
      0x03, 0x16, 0,                                     // JMP break
      0x20, 0xFB, 0xFF,                                  // D: LDLOC.L -5
      0x70, 2, 0, 1, 0,                                  // SWITCH 2 cases, a default
      1, 0, 0, 0, 0xEA, 0xFF, 1, 0, 0, 0, 0xE4, 0xFF,    // both cases at the labels
      0xE2, 0xFF, 0x0A}},
    {"StringLiteralsShareOffset", "void g(void) { char *p; p = \"hi\"; p = \"hi\"; }", "g",
     {PROLOGUE, 0x50, 1, 0, 0x32, 4, 0x55, 0x10, 0, 0, 0x32, 4, 0x55, 0x10, 0, 0, 0x51, 1, 0, 0x0A}},
    {"StructReturnedAsBlock", "struct S { long a; long b; }; struct S s; struct S f(void) { return s; }", "f",
     {PROLOGUE, 0x32, 8, 0x73, 0, 0, 0, 0,  // LIT8 8, PUSHBLK.ABS 0
      0x03, 3, 0, 0x03, 6, 0,               // JMP R, JMP E
      0x20, 0xFE, 0xFF, 0x32, 8, 0x76,      // R: LDLOC.L -2, LIT8 8, POPBLK.LOCX
      0x0A}},
    {"StructPassedAsBlock", "struct S { long a; long b; }; void h(struct S v); void g(void) { struct S t; h(t); }",
     "g",
     {PROLOGUE, 0x50, 2, 0, 0x32, 8, 0x72, 0, 0,  // LIT8 8, PUSHBLK.LOC 0
      0x32, 4, 0x30, 1, 1, 2, 0, 0x33, 0xFA, 0xFF, 0x01, 'h', 0, 0x51, 5, 0, 0x51, 2, 0, 0x0A}},
    {"ArrayParameterIsPointer", "long f(long a[3]) { return a[1]; }", "f",
     {PROLOGUE, 0x20, 0xFB, 0xFF, 0x32, 4, 0x90, 0x2C, 0x03, 3, 0, 0x03, 4, 0, 0x20, 0xFE, 0xFF, 0x14, 0x0A}},
    {"MemberThroughPointer", "struct S { long a; char c; }; char f(struct S *p) { return p->c; }", "f",
     {PROLOGUE, 0x20, 0xFB, 0xFF, 0x32, 4, 0x90, 0x2E, 0x03, 3, 0, 0x03, 4, 0, 0x20, 0xFE, 0xFF, 0x16, 0x0A}},
    {"LogicalAndOfLongs", "long f(long a, long b) { return a && b; }", "f",
     {PROLOGUE, 0x20, 0xFB, 0xFF, 0x06, 4, 0, 0x20, 0xFA, 0xFF, 0xB0,  // JZK L, LAND.L
      0x03, 3, 0, 0x03, 4, 0, 0x20, 0xFE, 0xFF, 0x14, 0x0A}},
    // Falling off the end of a value-returning function skips the store of the return words.
    {"FallingOffTheEnd", "long f(void) { }", "f", {PROLOGUE, 0x03, 4, 0, 0x20, 0xFE, 0xFF, 0x14, 0x0A}},
    // continue in a for loop runs the step before the test.
    {"ContinueRunsForStep", "void g(void) { long i; for (i = 0; i < 3; i++) { continue; } }", "g",
     {PROLOGUE, 0x50, 1, 0, 0x0B, 0x10, 0, 0,     // i = 0
      0x20, 0, 0, 0x32, 3, 0x82, 0x04, 0x0F, 0,   // top: i < 3, JZ break
      0x03, 0, 0,                                 // continue: to the step just below
      0x0B, 0x54, 0x0D, 0x2C, 0x0E, 0x40, 0x51, 2, 0,  // i++
      0x03, 0xE8, 0xFF,                           // JMP top
      0x51, 1, 0, 0x0A}},
    // A double condition is tested whole (NEZ.D) before the one-word jump.
    {"DoubleCondition", "void g(void) { float d; if (d) ; }", "g",
     {PROLOGUE, 0x50, 2, 0, 0x21, 0, 0, 0x8F, 0x04, 0, 0, 0x51, 2, 0, 0x0A}},
    // "!" on a double gives a long from the whole double (EQZ.D), not from its truncation.
    {"NotOfDouble", "void g(void) { float d; long r; r = !d; }", "g",
     {PROLOGUE, 0x50, 3, 0, 0x21, 0, 0, 0x8D, 0x10, 2, 0, 0x51, 3, 0, 0x0A}},
    // A comparison of doubles is a long: no conversion follows it.
    {"DoubleComparisonIsLong", "void g(void) { long r; float a; float b; r = a < b; }", "g",
     {PROLOGUE, 0x50, 5, 0, 0x21, 1, 0, 0x21, 3, 0, 0x83, 0x10, 0, 0, 0x51, 5, 0, 0x0A}},
    // A global at or above 0x8000 takes a 32-bit literal, which does not sign-extend.
    {"HighGlobalAddress", "char big[40000]; long x; void g(void) { long *p; p = &x; }", "g",
     {PROLOGUE, 0x50, 1, 0, 0x30, 0x44, 0x9C, 0, 0, 0x55, 0x10, 0, 0, 0x51, 1, 0, 0x0A}},
    // INC through a pointer read from memory translates the address first (XADDR).
    {"IncrementThroughGlobalPointer", "char *p = \"ab\"; void g(void) { (*p)++; }", "g",
     {PROLOGUE, 0x28, 4, 0, 0, 0, 0x55, 0x0D, 0x2E, 0x0E, 0x42, 0x51, 2, 0, 0x0A}},
    // A value widened where it is used is still read at its own width: the char at s[1] is one
    // byte (LDIND.C), the char global c one byte (LDABS.C), and c++ steps one byte (INC.C).
    {"WidenedCharThroughPointerReadsOneByte", "char *s; void g(void) { long n; n = s[1]; }", "g",
     {PROLOGUE, 0x50, 1, 0, 0x28, 4, 0, 0, 0, 0x0C, 0x90, 0x2E, 0x10, 0, 0, 0x51, 1, 0, 0x0A}},
    {"WidenedCharGlobalReadsOneByte", "char c; long h; void g(void) { h = c == 1; }", "g",
     {PROLOGUE, 0x2A, 0, 0, 0, 0, 0x0C, 0x88, 0x18, 1, 0, 0, 0, 0x0A}},
    {"WidenedIncrementStepsOneByte", "char c; long h; void g(void) { h = c++; }", "g",
     {PROLOGUE, 0x0B, 0x55, 0x0D, 0x2E, 0x0E, 0x42, 0x51, 1, 0, 0x18, 1, 0, 0, 0, 0x0A}},
    // A narrowed read of memory takes the low byte.
    {"NarrowedLongGlobalReadsLowByte", "long g; char c; void f(void) { c = g; }", "f",
     {PROLOGUE, 0x2A, 0, 0, 0, 0, 0x1A, 4, 0, 0, 0, 0x0A}},
    // An array taken as a long is still its address.
    {"ArrayAsLongIsItsAddress", "long a[2]; long n; void g(void) { n = a; }", "g",
     {PROLOGUE, 0x32, 4, 0x55, 0x18, 12, 0, 0, 0, 0x0A}},
};

class CodeGeneration : public testing::TestWithParam<CodeCase> {};

TEST_P(CodeGeneration, EmitsExactBytecode) {
  const CodeCase& c = GetParam();
  CompiledUnit unit(c.source);
  ASSERT_FALSE(unit.failed) << unit.Output();
  EXPECT_EQ(unit.Output(), "");
  ASSERT_EQ(unit.functions.count(c.function), 1u);
  EXPECT_EQ(unit.functions[c.function], c.code);
}

INSTANTIATE_TEST_SUITE_P(Functions, CodeGeneration, testing::ValuesIn(kCodeCases),
                         [](const testing::TestParamInfo<CodeCase>& info) { return info.param.name; });

TEST(CodeGenerationFlags, StoreFusionOnlyWithFlag4) {
  CompiledUnit unit("void g(void) { long a; long b; long x; *&x = 7; }", CompileSettings{3, 8, 0});
  ASSERT_FALSE(unit.failed) << unit.Output();
  EXPECT_EQ(unit.functions["g"], (Bytes{PROLOGUE, 0x50, 3, 0, 0x32, 7, 0x32, 2, 0x54, 0x1C, 0x51, 3, 0, 0x0A}));
}

TEST(CodeGenerationFlags, WithoutOptimisationNothingIsShortenedOrMerged) {
  CompiledUnit unit("void g(void) { long x; x = 5; }", CompileSettings{0, 8, 0});
  ASSERT_FALSE(unit.failed) << unit.Output();
  EXPECT_EQ(unit.functions["g"], (Bytes{PROLOGUE, 0x50, 1, 0, 0x30, 5, 0, 0, 0, 0x60, 0, 0, 0x51, 1, 0, 0x51, 1, 0, 0x0A}));
}

TEST(CompileEntry, HandsHeaderTagFunctionsAndGlobals) {
  CompiledUnit unit("long n = 3; long f(void); void g(void) { } long h(void) : 5;");
  ASSERT_FALSE(unit.failed) << unit.Output();
  EXPECT_EQ(unit.tags, std::vector<std::uint16_t>{0xD2C2});
  EXPECT_EQ(unit.functions.size(), 1u);  // prototypes and host bindings have no code
  EXPECT_EQ(unit.announcedSize, 4);
  EXPECT_EQ(unit.data, std::string("\x03\0\0\0", 4));
  EXPECT_EQ(unit.globalsEnded, 1);
}

TEST(CompileEntry, EmitterTrace) {
  CompiledUnit unit("void g(void) { long x; x = 300; }", CompileSettings{0xFF, 8, kTraceEmitter});
  ASSERT_FALSE(unit.failed);
  EXPECT_EQ(unit.Output(),
            "AddOpS IP:0003  [50 typ 3 ] [1]\n"
            "AddOpW IP:0006  [30 typ 3 ] [12c]\n"
            "AddOpS IP:0006  [30 typ 2 ] [12c]\n"
            "AddOpA IP:0009  [60 typ 3 ] [0]\n"
            "AddOpS IP:000c  [51 typ 3 ] [1]\n"
            "AddOpS IP:000c  [51 typ 3 ] [1]\n");
}

}  // namespace
}  // namespace script::codegen
