// Small macro programs run through the engine as the generator runs a hook: their exact output,
// and the exit code morlend's main gives (with what it prints for a stop).
#include <string>

#include "script/engine/tests/engine_fixture.h"

namespace script::engine::testing {
namespace {

// The host functions the programs use, bound by id.
constexpr char kDeclarations[] =
    "long printf(char *format) : 110;\n"
    "long sprintf(char *buffer, char *format) : 111;\n"
    "char *malloc(long n) : 101;\n"
    "void free(char *p) : 104;\n"
    "char *strcat(char *d, char *s) : 202;\n"
    "long strcmp(char *a, char *b) : 203;\n"
    "char *strcpy(char *d, char *s) : 204;\n"
    "long atoi(char *s) : 500;\n"
    "long random(long n) : 502;\n"
    "void srand(long seed) : 503;\n"
    "long time(long *t) : 504;\n"
    "long exit(long status) : 600;\n"
    "long argc(void) : 32002;\n"
    "long loadbin(char *path) : 32007;\n"
    "long exists(char *name) : 32008;\n"
    "long callname(char *name) : 32006;\n";

// ControlFlow adds 0 to 9 without 3, skipped by continue, and 8, whose break leaves only the
// switch: 45 - 11 = 34, so the while loop does not run. A precision of -1 counts as absent, hence
// 0.500000. In TimeStoresOneWord, after keeps its 5 only if time writes a single long through its
// pointer. RandomNumbersFromTheProjectGenerator pins the sequence after srand(1), so a change to
// the generator breaks it. In the strcat case ab and cd make 4 characters, which fill the 4 bytes
// and leave no room for the terminator.
const Program kPrograms[] = {
    {"Recursion", "long fib(long n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); }\n"
                  "void main(void) { printf(\"%d\\n\", fib(10)); }",
     "55\n", 0, ""},
    {"Strings", "char buf[8] = \"\";\n"
                "void main(void) { strcpy(buf, \"ab\"); strcat(buf, \"cd\");\n"
                "  printf(\"%s %d %d\\n\", buf, strcmp(buf, \"abcd\"), atoi(\"42x\")); }",
     "abcd 0 42\n", 0, ""},
    {"ConversionsByTypeCode", "void main(void) { printf(\"%f|%5.1f|%x|%c|%-3s|%%\\n\", 2.5, 3.14159, -1, 65, \"z\"); }",
     "2.500000|  3.1|ffffffff|A|z  |%\n", 0, ""},
    {"StarWidthsAndPrecisions",
     "void main(void) { printf(\"[%*d|%.*f|%.*f|%5s]\\n\", 4, 7, 1, 2.75, -1, 0.5, \"ab\"); }",
     "[   7|2.8|0.500000|   ab]\n", 0, ""},
    {"FieldWidthTooLarge", "void main(void) { printf(\"%99999d\", 1); }", "", 1,
     "Error: printf: field width or precision above 4096"},
    {"StructsAndPointerArithmetic",
     "struct P { long x; long y; };\nstruct P pts[3];\n"
     "void main(void) { struct P *p; p = pts; p->x = 1; (p + 1)->x = 2; p = p + 2; p->y = 7;\n"
     "  printf(\"%d %d %d\\n\", pts[0].x, pts[1].x, pts[2].y); }",
     "1 2 7\n", 0, ""},
    {"ControlFlow",
     "void main(void) { long i; long s; s = 0;\n"
     "  for (i = 0; i < 10; i = i + 1) { if (i == 3) continue; switch (i) { case 8: break; default: s = s + i; } }\n"
     "  while (s > 40) s = s - 1;\n"
     "  printf(\"%d\\n\", s); }",
     "34\n", 0, ""},
    {"Preprocessor", "#define N 4\n#define M (N + 1)\n#define SHOWN 1\n"
                     "void main(void) { printf(\"%d %d\\n\", M * M, SHOWN); }",
     "25 1\n", 0, ""},
    {"BuiltinArgumentCount", "long f(long a, long b) { return argc(); }\n"
                             "void main(void) { printf(\"%d\\n\", f(1, 2)); }",
     "2\n", 0, ""},
    {"RandomNumbersFromTheProjectGenerator",
     "void main(void) { long a; srand(1); a = random(32768); printf(\"%d %d\\n\", a, random(10)); }",
     "41 5\n", 0, ""},
    {"TimeStoresOneWord",
     "void main(void) { long t; long after; after = 5; time(&t); printf(\"%d %d\\n\", after, t != 0); }",
     "5 1\n", 0, ""},
    {"PointersPrintAsTheVmPrintsThem", "void main(void) { char *p; p = 0; printf(\"[%p]\\n\", p); }",
     "[00000000]\n", 0, ""},
    {"DivisionByZeroStops", "long zero = 0;\nvoid main(void) { printf(\"%d\\n\", 1 / zero); }", "", 1,
     "Error: Division by zero"},
    {"ExitGivesTheStatus", "void main(void) { printf(\"a\\n\"); exit(3); printf(\"b\\n\"); }", "a\n", 3, ""},
    {"DoubleFree", "void main(void) { char *p; p = malloc(4); free(p); free(p); }", "", 1,
     "Error: free: "},
    {"FreeOfAnInnerAddress", "void main(void) { char *p; p = malloc(4); free(p + 1); }", "", 1,
     "Error: free: "},
    {"UseAfterFree", "void main(void) { char *p; p = malloc(4); free(p); *p = 1; }", "", 1,
     "Error: Bad address "},
    {"PercentNRefused", "void main(void) { long n; printf(\"%n\", &n); }", "", 1,
     "Error: printf: %n is not allowed"},
    {"ConversionOfAnotherType", "void main(void) { printf(\"%d\\n\", 2.5); }", "", 1,
     "Error: printf: argument 0 does not match %d"},
    {"MissingArgument", "void main(void) { printf(\"%s\\n\"); }", "", 1,
     "Error: printf: no argument for %s"},
    {"SprintfBoundedByItsDestination",
     "void main(void) { char *p; p = malloc(4); sprintf(p, \"%s\", \"toolong\"); }", "", 1,
     "Error: sprintf: 7 characters overrun the destination of 4 bytes"},
    {"StrcatBoundedByItsDestination",
     "void main(void) { char *p; p = malloc(4); strcpy(p, \"ab\"); strcat(p, \"cd\"); }", "", 1,
     "Error: strcat: 4 characters overrun the destination of 4 bytes"},
};

class Programs : public EngineTest, public ::testing::WithParamInterface<Program> {};

TEST_P(Programs, PrintAndExitAsExpected) {
  Run(kDeclarations, GetParam());
}

// Holds the tests that need the steps apart: they call Compile and then ScriptCall themselves, to
// catch warnings in between or to put a file in place first.
class EngineRuns : public EngineTest {};

// Assigning 2.75 to a long drops the fraction and gives 2, and 300 does not fit a char, so 300 -
// 256 = 44 remains. Both warnings are expected from the compile alone, as the capture ends before
// main is called.
TEST_F(EngineRuns, ConversionsWarnAtCompileAndRun) {
  ::testing::internal::CaptureStdout();
  Compile(std::string(kDeclarations) +
          "void main(void) { long n; char c; float f; f = 2.75; n = f; c = 300; printf(\"%d %d\\n\", n, c); }");
  std::string warnings = ::testing::internal::GetCapturedStdout();
  // The line number counts the 16 declaration lines in front of main, so adding or removing a line
  // in kDeclarations changes it here and in the next check.
  EXPECT_NE(warnings.find("macros.cfg(18): Warning: possible loss of precision\n"), std::string::npos) << warnings;
  EXPECT_NE(warnings.find("macros.cfg(18): Warning: Value Truncated\n"), std::string::npos) << warnings;
  ScriptCall("main");
  EXPECT_EQ(Output(), "2 44\n");
}

// Checks that a function loaded at run time is found by exists and run by callname, although no
// declaration names it when the script is compiled.
TEST_F(EngineRuns, BinFilesAddFunctionsThatCallsByNameReach) {
  // A bin file with one function, "seven", that returns 7:
  // PUSHSF PUSHSP POPSF, LIT8 7, LDLOC -2 (the size word), STLOCX, POPSF.
  const std::string code("\x08\x09\x0a\x32\x07\x20\xfe\xff\x14\x0a", 10);
  // Lengths are given because a plain C string would end at its first zero byte. The first piece
  // is 10 bytes: four leading bytes, the five letters of seven and a zero. A name of another
  // length needs a new count, and one that starts with a hex digit would be read as part of the
  // escape before it.
  WriteBytes(m_folder / "seven.bin", std::string("\xc2\xd2\xbb\xbbseven\0", 10) + std::string("\x0a\x00", 2) +
                                         code + "\xff\xff" + std::string("\0\0", 2));
  Compile(std::string(kDeclarations) + "void main(void) { printf(\"%d \", exists(\"seven\"));\n"
          "  printf(\"%d %d \", loadbin(\"" + (m_folder / "seven.bin") + "\"), loadbin(\"" + (m_folder / "none.bin") +
          "\"));\n  printf(\"%d %d\\n\", exists(\"seven\"), callname(\"seven\")); }");
  ScriptCall("main");
  // Before loading, exists gives 0. Then loadbin gives 0 for the file that is there and 1 for the
  // absent one, which does not stop the run; afterwards exists gives 1 and callname hands back the
  // 7.
  EXPECT_EQ(Output(), "0 0 1 1 7\n");
}

// The lambda names each test after its entry, so a failure shows up as Recursion or DoubleFree
// rather than as an index.
INSTANTIATE_TEST_SUITE_P(Engine, Programs, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<Program>& info) { return info.param.name; });

}  // namespace
}  // namespace script::engine::testing
