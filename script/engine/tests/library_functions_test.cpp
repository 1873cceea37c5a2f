// The evaluator, date, file, RC4 and text-file host functions as scripts call them.
#include <sys/stat.h>

#include "script/engine/tests/engine_fixture.h"

namespace script::engine::testing {
namespace {

// Checks host functions from several areas by the text that small scripts print with their
// results. Cases that need nothing on disk sit in one table and run through a parameterised test.
// The two that touch files build their script text at run time, because it has to contain the path
// of the test folder.
constexpr char kDeclarations[] =
    "long printf(char *format) : 110;\n"
    "char *fopen(char *path, char *mode) : 300;\n"
    "long ReadWhileInSet(char *file, char *buffer, char *set, long n, long consume) : 10306;\n"
    "long GetCharCounted(char *file) : 10310;\n"
    "float Evaluate(char *text) : 10401;\n"
    "long CompareAmounts(float *a, float *b) : 10404;\n"
    "char *FormatNumber(char *buffer, float value, long width, long decimals, long commas) : 10405;\n"
    "long MakeTime(long year, long month, long day) : 10902;\n"
    "long TimeDifference(long t1, long t2, long exact) : 10903;\n"
    "long ParseTime(char *text) : 10905;\n"
    "long ParseDate(char *text) : 10906;\n"
    "char *ShortName(char *buffer, char *text) : 11001;\n"
    "char *ComposeName(char *buffer, char *name, char *path, char *extension) : 11002;\n"
    "long CreateDirectories(char *path) : 11003;\n"
    "long DirectoryExists(char *path) : 11004;\n"
    "long CurrentDrive(void) : 11006;\n"
    "char *Rc4KeyAndCrypt(char *buffer, char *data, long n, char *key) : 11100;\n"
    "char *Rc4Crypt(char *buffer, char *data, long n) : 11101;\n"
    "void Rc4Key(char *key) : 11102;\n";

// An entry holds the test name, the script, its expected output, the exit status and the error
// text. The amounts 1.004 and 1.000001 both round to 1.00 yet give 2 and 1, while 1.006 rounds to
// 1.01 and gives 3. MakeTime counts years from 1900 and months from 1, so 28 February to 1 March
// 2008 spans a leap day: 172800 seconds with exact set, 4 without. ShortName turns the slash and
// spaces into dashes and stops at eight characters. Rc4Key must come before Rc4Crypt, since
// deciphering needs the key stream from its start.
const Program kPrograms[] = {
    {"AmountsCompareByCentsAndRounding",
     "float a = 1.0; float b = 1.004; float c = 1.006; float d = 1.000001;\n"
     "void main(void) { printf(\"%d %d %d\\n\", CompareAmounts(&a, &b), CompareAmounts(&a, &c), CompareAmounts(&a, &d)); }",
     "2 3 1\n", 0, ""},
    {"FormatNumberIsThePlainForm",
     "char buf[32] = \"\";\n"
     "void main(void) { printf(\"[%s]\\n\", FormatNumber(buf, 1234.567, 0, 2, 1)); }", "[1,234.57]\n", 0, ""},
    {"EvaluateRunsThenStopsOnItsDoubleResult",
     "void main(void) { Evaluate(\"1+2\"); }", "", 1, "Error: Float return not implemented!"},
    {"TimesAndDayCounts",
     "void main(void) { long feb; long mar; feb = MakeTime(108, 2, 28); mar = MakeTime(108, 3, 1);\n"
     "  printf(\"%d %d %d\\n\", mar, TimeDifference(mar, feb, 0), TimeDifference(mar, feb, 1)); }",
     "1204329600 4 172800\n", 0, ""},
    // 31 January 1999 at noon: 10622 days after 1970 and 12 hours.
    {"DateAndTimeTextsReadAlone",
     "void main(void) { printf(\"%d %d %d %d \", ParseDate(\"01/31/99\"), ParseDate(\"31Jan99\"), ParseDate(\"\"), ParseDate(\"13/01/99\"));\n"
     "  printf(\"%d %d %d\\n\", ParseTime(\"01:30PM\"), ParseTime(\"12:15AM\"), ParseTime(\"1:05\")); }",
     "917784000 917784000 0 2 48600 900 4\n", 0, ""},
    {"FileNames",
     "char buf[32] = \"\";\n"
     "void main(void) { printf(\"%s %s \", ShortName(buf, \"A1/23 456 789\"), ShortName(0, \"\"));\n"
     "  printf(\"%s %s \", ComposeName(0, \"REPORT\", 0, \".TXT\"), ComposeName(0, \"REPORT.OUT\", 0, \".TXT\"));\n"
     "  printf(\"%s %d %d\\n\", ComposeName(0, 0, \"C:\\\\A\\\\B.CON\", \".TXT\"), !ComposeName(0, 0, 0, \".TXT\"), CurrentDrive()); }",
     "A1-23-45 UNKNOWN REPORT.TXT REPORT.OUT C:\\A\\B.TXT 1 3\n", 0, ""},
    {"Rc4DecipherRestoresTheData",
     "char secret[8] = \"message\"; char coded[8] = \"\"; char plain[8] = \"\";\n"
     "void main(void) { long end; Rc4KeyAndCrypt(coded, secret, 8, \"key\"); Rc4Key(\"key\");\n"
     "  end = Rc4Crypt(plain, coded, 8) - plain; printf(\"%s %d %d\\n\", plain, end, coded[0] != 'm');\n"
     "  Rc4KeyAndCrypt(coded, secret, 8, \"\"); }",
     "message 8 1\n", 0, ""},
};

class LibraryFunctions : public EngineTest, public ::testing::WithParamInterface<Program> {};

TEST_P(LibraryFunctions, GiveTheirResults) { Run(kDeclarations, GetParam()); }

// Entry names become part of the test names, so each must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Host, LibraryFunctions, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<Program>& info) { return info.param.name; });

class LibraryFiles : public EngineTest {};

TEST_F(LibraryFiles, DirectoriesAreCreatedAlongPathsWithEitherSeparator) {
  // Written in the script as a string literal, whose backslash is doubled.
  std::string nested = m_folder / "a\\\\b/c";
  // The joined script is a temporary that lasts until the end of this statement, so its c_str()
  // stays valid throughout Run.
  Run(kDeclarations,
      {"", ("void main(void) { printf(\"%d \", DirectoryExists(\"" + nested + "\"));\n"
            "  printf(\"%d \", CreateDirectories(\"" + nested + "\"));\n  printf(\"%d %d\\n\", DirectoryExists(\"" + nested + "\"), CreateDirectories(\"\")); }")
               .c_str(),
       "0 1 1 1\n", 0, ""});
  struct stat info {};
  // Looks from outside the script with plain slashes, which fails if the backslash ended up inside
  // a directory name.
  EXPECT_EQ(::stat((m_folder / "a/b/c").c_str(), &info), 0);
}

// The counts cover stored characters only: the two skipped spaces give 0, 12 gives 2, and ab gives
// 1 because a size of 2 leaves room for a and the terminator. The b is still read, as the next
// character is 10, the single newline that text mode makes of CR LF, followed by 120 for x.
TEST_F(LibraryFiles, TextModeFilesAndReadingWhileInASet) {
  WriteBytes(m_folder / "data.txt", "  12ab\r\nx");
  std::string path = m_folder / "data.txt";
  Run(kDeclarations,
      {"", ("char buf[8] = \"\";\nvoid main(void) { char *f; long a; long b; f = fopen(\"" + path + "\", \"r\");\n"
            "  printf(\"%d \", ReadWhileInSet(f, 0, \" \", 0, 0)); printf(\"%d [%s] \", ReadWhileInSet(f, buf, \"0123456789\", 8, 0), buf);\n"
            "  printf(\"%d \", ReadWhileInSet(f, buf, \"ab\", 2, 0)); a = GetCharCounted(f); b = GetCharCounted(f);\n"
            "  printf(\"%d %d\\n\", a, b); }")
               .c_str(),
       "0 2 [12] 1 10 120\n", 0, ""});
}

}  // namespace
}  // namespace script::engine::testing
