// The section, value-list and option host functions as scripts call them.
#include "generator/readers/options.h"
#include "script/engine/tests/engine_fixture.h"

namespace script::engine::testing {
namespace {

// Runs scripts that read INI sections, keep name-value lists and parse options, and compares the
// printed results. State sits in different places: a list hangs from a pointer variable of the
// script, a section comes back as text through a pointer, and parsed options stay in a block
// outside the script, which the fixture has to free.
constexpr char kDeclarations[] =
    "long printf(char *format) : 110;\n"
    "long IniReadSection(char *file, char *section, char **text, long skip) : 10600;\n"
    "char *IniGetValue(char *file, char *section, char *key, char *buffer, long size) : 10605;\n"
    "char *KvSet(char **list, char *name, char *value) : 10700;\n"
    "char *KvGet(char *list, char *name, char *buffer, long size) : 10701;\n"
    "long KvNumber(char *list, char *name) : 10702;\n"
    "long KvIsTrue(char *list, char *name) : 10703;\n"
    "char *KvFree(char *list) : 10705;\n"
    "long KvLoadText(char **list, char *text, char *delimiters) : 10708;\n"
    "char *KvSubstitute(char *d, long size, char *text, char *list) : 10709;\n"
    "long ArgBuildBlk(char *spec) : 10800;\n"
    "long ArgParseString(char *text) : 10802;\n"
    "long ArgCount(char *name) : 10803;\n"
    "char *ArgGetValue(char *name, long i) : 10804;\n"
    "long ArgGetArgIndex(char *name, long j) : 10806;\n"
    "long ArgWhich(char *name, char *value, long n) : 10807;\n"
    "long ArgGetError(void) : 10808;\n";

class ReaderFunctions : public EngineTest {
 protected:
  // A block left by one test would reach the next, and the options test relies on having none when
  // it first calls ArgParseString.
  ~ReaderFunctions() override { ArgFreeBlk(); }
};

// The name is stored as " Dir " yet found as @Dir, and N is found as n, so neither the blanks
// around a name nor its case count. KvLoadText adds to the list and keeps the earlier Dir. KvFree
// returns null, which prints as 1 after the negation.
TEST_F(ReaderFunctions, ValueListsLiveInTheScriptsVariable) {
  Run(kDeclarations,
      {"", "char name[8] = \" Dir \"; char buf[32] = \"\";\n"
           "void main(void) { char *list; list = 0; KvSet(&list, name, \"C:\\\\d\");\n"
           "  KvLoadText(&list, \"N=12;Flag=no\", \";\");\n"
           "  printf(\"%s %s %d %d \", KvGet(list, name, 0, 0), KvSubstitute(buf, 32, \"@Dir\\\\x\", list), KvNumber(list, \"n\"),\n"
           "    KvIsTrue(list, \"Flag\"));\n"
           "  printf(\"%d\\n\", !KvFree(list)); }",
       "C:\\d C:\\d\\x 12 0 1\n", 0, ""});
}

// Parsing gives 3 before ArgBuildBlk and 0 after it. ArgGetError has a statement of its own
// because its 9 comes from the lookup just before, where asking for Var at index 3 gives -1.
TEST_F(ReaderFunctions, OptionsParsedFromAText) {
  Run(kDeclarations,
      {"", "char name[16] = \"\"; char value[16] = \"\";\n"
           "void main(void) { long which; printf(\"%d \", ArgParseString(\"/Log=1\"));\n"
           "  ArgBuildBlk(\"*^Log% *^Var:\");\n"
           "  printf(\"%d \", ArgParseString(\"\\\"/log=7 plain /Var:a=b\\\"\"));\n"
           "  printf(\"%d %s \", ArgCount(\"Log\"), ArgGetValue(\"Log\", 0));\n"
           "  which = ArgWhich(name, value, ArgGetArgIndex(\"Var\", 0)); printf(\"%d %s %s \", which, name, value);\n"
           "  printf(\"%d \", ArgGetArgIndex(\"Var\", 3)); printf(\"%d\\n\", ArgGetError()); }",
       "3 0 1 7 2 Var a=b -1 9\n", 0, ""});
}

// The call passes 1 for skip, and the blank line between key and x is left out; the text ends
// before [Two].
TEST_F(ReaderFunctions, SectionsOfAFileAsHeapTexts) {
  WriteBytes(m_folder / "s.ini", "[One]\nkey = value\n\nx\n[Two]\n");
  std::string file = m_folder / "s.ini";
  Run(kDeclarations,
      {"", ("void main(void) { char *text; long status; status = IniReadSection(\"" + file +
            "\", \"One\", &text, 1);\n"
            "  printf(\"%d [%s] %s\\n\", status, text, IniGetValue(\"" + file + "\", \"One\", \"key\", 0, 0)); }")
               .c_str(),
       "0 [key = value\nx\n] value\n", 0, ""});
}

}  // namespace
}  // namespace script::engine::testing
