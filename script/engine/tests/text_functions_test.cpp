// The text host functions as scripts call them.
#include "script/engine/tests/engine_fixture.h"

namespace script::engine::testing {
namespace {

// Runs small scripts over the text host functions and compares output, exit status and error text
// with a table. Several functions write to the buffer they are given, or find room themselves when
// it is 0, as in Quote(0, ...). Those that walk a text, such as GetToken, take the address of the
// script's pointer and move it. An entry that needs malloc or strcpy declares it in its own
// source, because the shared declarations leave them out.
constexpr char kDeclarations[] =
    "long printf(char *format) : 110;\n"
    "char *TrimTrailing(char *text, char *set) : 10201;\n"
    "long GetToken(char **cursor, char *token, long size, char *skip, char *stop, long quote, long consume) : 10203;\n"
    "long NextTokenIs(char **cursor, char *word) : 10205;\n"
    "char *FindByte(char *area, long byte, long n) : 10210;\n"
    "char *Append(char *text, char *more) : 10212;\n"
    "char **Split(char *text, char *delimiters, long quote, long trim, long *count) : 10213;\n"
    "char *Quote(char *buffer, char *text) : 10214;\n"
    "char *Unquote(char *buffer, char *text) : 10215;\n"
    "long Field(char *buffer, char *line, long n) : 10216;\n"
    "char *Escapes(char *buffer, char *text, long flags) : 10218;\n"
    "char *FindText(char *text, char *part) : 10219;\n"
    "long Positional(char *buffer, long count, char *format) : 10222;\n";

// Quote doubles inner quotes and adds two: 298 of them become 598 characters, so index 597 is the
// last. NextTokenIs gives 0 for a match, 1 for another word and 2 at the end, and moves the cursor
// past a word that does not match. GetToken is told 100 but t has 4 bytes, so it stores abc and a
// terminator, still moves p past abcdef and the comma, and returns 44, the comma. A missing field
// gives 0 and leaves buf as it was. The 0 after Append's texts ends their list.
const Program kPrograms[] = {
    {"SplitKeepsALastEmptyFieldOnlyAfterAComma",
     "void main(void) { char **f; long n; f = Split(\"a,b,\", \",\", 0, 0, &n);\n"
     "  printf(\"%d [%s][%s][%s] %d\\n\", n, f[0], f[1], f[2], !f[3]);\n"
     "  f = Split(\"a;b;\", \";\", 0, 0, &n); printf(\"%d\\n\", n); }",
     "3 [a][b][] 1\n2\n", 0, ""},
    {"QuotingAndUnquotingFields",
     "char buf[16] = \"\";\n"
     "void main(void) { printf(\"%s|%s|%s|\", Quote(0, \"ab\\\"c\"), Quote(buf, \"a,b\"), Quote(0, \"plain\"));\n"
     "  printf(\"%s|%s|%s|\\n\", Unquote(0, \"  \\\"x\\\"\\\"y\\\"\"), Unquote(buf, \"abc\"), Unquote(0, \"  \")); }",
     "\"ab\"\"c\"|\"a,b\"|plain|x\"y|abc|  |\n", 0, ""},
    {"QuotedResultsOfAnyLengthOnTheHeap",
     "char buf[300] = \"\";\n"
     "void main(void) { long i; for (i = 0; i < 298; i = i + 1) buf[i] = '\"'; buf[298] = 0;\n"
     "  printf(\"%d\\n\", Quote(0, buf)[597] == '\"'); }",
     "1\n", 0, ""},
    {"FindTextIgnoresCase",
     "void main(void) { char *t; t = \"abcd\"; printf(\"%d %d\\n\", FindText(t, \"Bc\") - t, !FindText(t, \"x\")); }",
     "1 1\n", 0, ""},
    {"PositionalFormatReplacesDigitsBelowTheCount",
     "char buf[32] = \"\";\n"
     "void main(void) { Positional(buf, 2, \"%1-%0-%2\", \"x\", \"y\"); printf(\"%s\\n\", buf); }",
     "y-x-%2\n", 0, ""},
    {"TokensMoveTheScriptsCursor",
     "char tok[8] = \"\";\n"
     "void main(void) { char *p; p = \"one, Two\"; printf(\"%d \", NextTokenIs(&p, \"ONE\"));\n"
     "  printf(\"%d \", NextTokenIs(&p, \"three\")); printf(\"%d [%s]\\n\", NextTokenIs(&p, \"x\"), p); }",
     "0 1 2 []\n", 0, ""},
    {"FieldsOfALineAndEscapes",
     "char buf[16] = \"\";\n"
     "void main(void) { printf(\"%d \", Field(buf, \"a,\\\"b,c\\\",d\", 1)); printf(\"[%s] %d \", buf, Field(buf, \"a\", 3));\n"
     "  printf(\"[%s]\\n\", Escapes(buf, \"x\\\\ty\\\\x41\", 1)); }",
     "1 [b,c] 0 [x\ty\x41\n]\n", 0, ""},
    {"AppendAndTrimInPlace",
     "char buf[12] = \"ab  \";\n"
     "void main(void) { TrimTrailing(buf, \" \"); Append(buf, \"cd\", \"ef\", 0); printf(\"[%s] %d\\n\", buf,\n"
     "  FindByte(buf, 'c', 6) - buf); }",
     "[abcdef] 2\n", 0, ""},
    {"TokenBuffersEndWithTheirRegion",
     "char *malloc(long n) : 101;\n"
     "void main(void) { char *p; char *t; p = \"abcdef,g\"; t = malloc(4);\n"
     "  printf(\"%d \", GetToken(&p, t, 100, 0, \",\", 0, 1)); printf(\"[%s] [%s]\\n\", t, p); }",
     "44 [abc] [g]\n", 0, ""},
    {"OutputBoundedByTheDestination",
     "char *strcpy(char *d, char *s) : 204;\nchar *malloc(long n) : 101;\n"
     "void main(void) { char *p; p = malloc(4); strcpy(p, \"ab\"); Append(p, \"cd\", 0); }",
     "", 1, "Error: append texts: 4 characters overrun the destination of 4 bytes"},
};

class TextFunctions : public EngineTest, public ::testing::WithParamInterface<Program> {};

TEST_P(TextFunctions, GiveTheirResults) { Run(kDeclarations, GetParam()); }

// Two entries with the same name would give two tests the same name, which the test library does
// not accept.
INSTANTIATE_TEST_SUITE_P(Host, TextFunctions, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<Program>& info) { return info.param.name; });

}  // namespace
}  // namespace script::engine::testing
