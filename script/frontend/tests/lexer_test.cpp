// Tokens, macros, includes and the lexer's diagnostics.
#include <gtest/gtest.h>

#include <algorithm>

#include "script/frontend/macros.h"
#include "script/frontend/tests/front_end_fixture.h"

namespace script {
namespace {

// The text gives exactly these tokens and prints nothing.
void ExpectTokens(const TokenCase& c) {
  // The text is written to macros.cfg in a temporary folder and read back through a stream, so
  // line ends and bytes take the same path as a real configuration file.
  FrontEnd front(c.source);
  // Tokens swallows a CompileError and returns what it had so far, so an error after the last
  // expected token would still match here. The check for empty output below is what catches it.
  EXPECT_EQ(front.Tokens(), c.tokens) << c.source;
  EXPECT_EQ(front.out.Text(), "") << c.source;
}

// The text stops with exactly this output.
void ExpectOutput(const ErrorCase& c) {
  FrontEnd front(c.source);
  // The token list is ignored. The call is needed because the constructor only opens the source,
  // and reading the tokens is what brings the lexer to the error.
  front.Tokens();
  EXPECT_EQ(front.out.Text(), c.output) << c.source;
}

TEST(Lexer, CutsTextIntoTokens) {
  // The longest operator wins, so a+++b is ++ then +. A leading 0 means octal (017 is 15), and
  // integers too large stop at 2147483647. A float must begin with a digit, so .5 is a dot and 5.
  // In quotes a backslash before an unknown letter is dropped: '\t' is the letter t, 116. Comments
  // nest, and keywords are case-sensitive. A bracket inside a line is a plain token, unlike one
  // that starts a line.
  const TokenCase cases[] = {
      {"a+++b", "a ++ + b"},
      {"a<<=b >>= >> <= x->y", "a <<= b >>= >> <= x -> y"},
      {"a-=b--&&c&=d||e|=f", "a -= b -- && c &= d || e |= f"},
      {"!= == ^= %= *= /= */ ~ @ $ \\ ? : ; , .", "!= == ^= %= *= /= */ ~ @ $ \\ ? : ; , ."},
      {"0x1F 017 0 0xFFFFFFFF 99999999999", "31 15 0 2147483647 2147483647"},
      {"1. .5 2.5e1", "f1.000000 . 5 f25.000000"},
      {"1_x 0x1F_ 2._", "1 _x 31 _ f2.000000 _"},
      {"'a' '\\t' '\\n' '\\'' '\\0' '\\\\'", "'97 '116 '10 '39 '0 '92"},
      {"\"x\\x41\" \"a\\\"b\" \"two\nlines\" \"cut\\0off\"", "\"xx41\" \"a\"b\" \"two\nlines\" \"cut\""},
      {"a /* x /* y */ z */ b", "a b"},
      {"a // rest\nb", "a b"},
      {"while If int_x", "while If int_x"},
      {"a\r\nb", "a b"},
      {"a [b]\n c", "a [ b ] c"},
  };
  for (const TokenCase& c : cases) ExpectTokens(c);
}

TEST(Lexer, MacrosExpandAsRawText) {
  // In the P*P case Q is expanded first, then the first P, since P was defined before Q. P's
  // number is now the current one, and P is not before itself, so the second P stays a name. An
  // empty body leaves no token at all.
  const TokenCase cases[] = {
      {"#define N 10\nx = N;", "x = 10 ;"},
      {"#define T long\nT x;", "long x ;"},                    // a macro may stand for a keyword
      {"#define C a // note\nx C y\nz", "x a z"},              // the comment runs on into the file
      // The expansion number is the last body pushed: after P's body only macros before P expand.
      {"#define P (1+2)\n#define Q P*P\nQ", "( 1 + 2 ) * P"},
      {"#define E\nE x E", "x"},
  };
  for (const TokenCase& c : cases) ExpectTokens(c);
}

TEST(Lexer, ALongDefineLineGoesOnAsScriptText) {
  // The body is the blank and 510 x; the last 5 x are read as an identifier.
  FrontEnd front("#define L " + std::string(515, 'x') + "\nL");
  // The five left-over letters come first because they follow the directive in the text. Only then
  // is L read and replaced by the 510 letters that its body kept.
  EXPECT_EQ(front.Tokens(), std::string(5, 'x') + " " + std::string(510, 'x'));
}

TEST(Lexer, ASectionHeaderEndsTheMacroText) {
  const TokenCase cases[] = {
      {"a\n[Next]\nb", "a"},
      {"#define X 1\n[Next]\nb", ""},
      {"a\n#dumpsym\n[Next]\nb", "a"},
      {"[Next]\nb", ""},
      {"x /* c */\n[Next]\nb", "x"},
  };
  for (const TokenCase& c : cases) {
    // Rest drains the stream, so it must run after Tokens. It has to find the whole header,
    // bracket included, because the configuration reader takes over from that line.
    FrontEnd front(c.source);
    EXPECT_EQ(front.Tokens(), c.tokens) << c.source;
    EXPECT_EQ(front.Rest(), "[Next]\nb") << c.source;
    EXPECT_EQ(NextToken(front.ctx), 0) << c.source;  // and the end stays
  }
}

TEST(Lexer, ReportsErrorsAtTheInputPosition) {
  const ErrorCase cases[] = {
      {"1e5", "macros.cfg(1): Error: number format error: 1e5\n\n"},
      {"x\n08", "macros.cfg(2): Error: number format error: 08\n\n"},
      {"10L", "macros.cfg(1): Error: number format error: 10L\n\n"},
      {"1.5f", "macros.cfg(1): Error: number format error: 1.5f\n\n"},
      {"1.2.3", "macros.cfg(1): Error: number format error: 1.2.3\n\n"},
      {"0x", "macros.cfg(1): Error: number format error: 0x\n\n"},
      {"a\n/* a /* b */\n\n", "macros.cfg(2): Error: comment not closed\n"},
      {"x\n\"abc\n\n", "macros.cfg(2): Error: closing quote not found\n"},
      {"''", "macros.cfg(1): Error: empty character constant\n"},
      {"'ab'", "macros.cfg(1): Error: too many characters in constant\n"},
      {"'\n'", "macros.cfg(2): Error: closing quote not found\n"},
      {"#define N 10\n#define N 5\n", "macros.cfg(2): Error: symbol already defined: N\n"},
      {"# define N", "macros.cfg(1): Error: unknown directive '#'\n\n"},
      {"#undef N", "macros.cfg(1): Error: unknown directive '#undef'\n\n"},
      {"#include x", "macros.cfg(1): Error: invalid #include statement\n"},
      {"#include <a.h\n", "macros.cfg(2): Error: invalid #include statement 'a.h'\n"},
      {"#include \"/no/such/zz.h\"", "macros.cfg(1): Error: Cannot open include file '/no/such/zz.h'\n"},
      {"a\x01", "macros.cfg(1): Error: Unknown Character '\x01' [ 1]\n\n"},
      {"a\rb", "macros.cfg(1): Error: Unknown Character '\r' [ d]\n\n"},
      {std::string(4097, 'i'), "macros.cfg(1): Error: string too large: " + std::string(4096, 'i') + "\n\n"},
  };
  for (const ErrorCase& c : cases) ExpectOutput(c);
}

// Macro numbers count for the whole run; these cases number their macros from a known start.
class MacroNumbers : public ::testing::Test {
 protected:
  void SetUp() override {
    // The counter is a global that other tests also advance, so its value is kept before it is
    // zeroed and put back in TearDown.
    m_saved = g_nNextMacroNumber;
    g_nNextMacroNumber = 0;
  }
  void TearDown() override { g_nNextMacroNumber = m_saved; }

 private:
  std::int32_t m_saved = 0;
};

TEST_F(MacroNumbers, AMacroInsideItsOwnBodyIsNotExpandedAgain) {
  // Z is there to take number 0, which gives no protection against self-expansion, as the next
  // test shows. With A as 1 and B as 2, the text B becomes A, and A (1 is before 2) becomes B
  // again. That B is not before 1, so it stays.
  const TokenCase cases[] = {
      {"#define Z 0\n#define A 1+A\nA;", "1 + A ;"},
      {"#define Z 0\n#define A B\n#define B A\nB;", "B ;"},
      {"#define Z 0\n#define A B\n#define B A\nA;", "B ;"},
  };
  for (const TokenCase& c : cases) {
    // Each case defines macros and moves the counter on. Without the reset the second case would
    // start at 2 and its numbers would not be the ones traced above.
    g_nNextMacroNumber = 0;
    ExpectTokens(c);
  }
}

TEST_F(MacroNumbers, TheFirstMacroNamingItselfStopsWithAnError) {
  // Here the macro itself has number 0, so its own name is expanded again and again. One blank
  // after the name changes which limit is hit first.
  const ErrorCase cases[] = {
      {"#define A A\nA", "macros.cfg(2): Error: macro expansion does not end: A\n"},
      {"#define A A \nA", "macros.cfg(2): Error: internal error: preprocessor buffer overflow\n"},
  };
  for (const ErrorCase& c : cases) {
    // A must be number 0 in both cases. With a higher number it would be left as a name and no
    // error would come.
    g_nNextMacroNumber = 0;
    ExpectOutput(c);
  }
}

TEST(Include, ReadsTheFileAndGoesOnAfterTheDirective) {
  // The third form opens with a quote and closes with an angle bracket, which the lexer accepts
  // too.
  for (const char* form : {"\"%s\"", "<%s>", "\"%s>"}) {
    TempFolder include;
    // The file on disk is Inc.H while the directive asks for inc.h, so the lookup has to ignore
    // case.
    WriteBytes(include / "Sub/Inc.H", "b /* c */\n");
    char line[512];
    std::snprintf(line, sizeof line, form, (include / "Sub/inc.h").c_str());
    // The c stands on the directive's own line and must still be read, after the included text.
    FrontEnd front(std::string("a\n#include ") + line + " c\nd");
    EXPECT_EQ(front.Tokens(), "a b c d") << line;
    EXPECT_EQ(front.out.Text(), "") << line;
  }
}

TEST(Include, BackslashesSeparateFolders) {
  TempFolder include;
  WriteBytes(include / "Sub/inc.h", "b\n");
  std::string path = include / "Sub/inc.h";
  // Only the path in the script gets backslashes. They are kept as separators here, whereas in a
  // string literal they would start an escape.
  std::replace(path.begin(), path.end(), '/', '\\');
  FrontEnd front("#include \"" + path + "\"\nc");
  EXPECT_EQ(front.Tokens(), "b c");
}

TEST(Include, ErrorsNameTheFileAndLineTheyAreIn) {
  TempFolder include;
  std::string path = include / "inc.h";
  WriteBytes(path, "b\n`\n");
  // Lines are counted from 1 again in the included file, and the message gives its path instead of
  // macros.cfg.
  FrontEnd inside("#include \"" + path + "\"\n");
  inside.Tokens();
  EXPECT_EQ(inside.out.Text(), path + "(2): Error: Unknown Character '`' [60]\n\n");

  WriteBytes(path, "b\n\n\n");
  FrontEnd after("a\n#include \"" + path + "\"\n`");
  after.Tokens();
  EXPECT_EQ(after.out.Text(), "macros.cfg(3): Error: Unknown Character '`' [60]\n\n");

  WriteBytes(path, "/* open\n");
  // A comment may not run out of an included file: the closing mark in the outer text comes too
  // late.
  FrontEnd comment("#include \"" + path + "\"\n*/");
  comment.Tokens();
  EXPECT_EQ(comment.out.Text(), path + "(1): Error: comment not closed\n");
}

TEST(Include, ASectionHeaderEndsTheIncludedFile) {
  TempFolder include;
  std::string path = include / "inc.h";
  WriteBytes(path, "b\n[Other]\nc\n");
  FrontEnd front("#include \"" + path + "\"\nd");
  // The header ends only the file it is in. The c after it is dropped, and the outer text goes on
  // with d.
  EXPECT_EQ(front.Tokens(), "b d");
}

TEST(Include, AFileThatIncludesItselfStops) {
  TempFolder include;
  std::string path = include / "self.h";
  WriteBytes(path, "x\n#include \"" + path + "\"\n");
  FrontEnd front("#include \"" + path + "\"\n");
  front.Tokens();
  EXPECT_EQ(front.out.Text(), path + "(2): Error: nesting too deep: #include files (limit 16)\n");
}

TEST(Trace, TokenTracePrintsEachToken) {
  FrontEnd front("x 5", CompilerOptions{8, kTraceTokens});
  front.Tokens();
  std::string trace = front.out.Text();
  // The length passed to substr reaches just past the second line feed, so only the first two
  // trace lines are compared.
  EXPECT_EQ(trace.substr(0, trace.find('\n', trace.find('\n') + 1) + 1),
            "macros.cfg(  1): ID:[ 79] STR:[identifier      ]  (x                       )\n"
            "macros.cfg(  1): ID:[ 83] STR:[int literal     ]  (                        )\n");
}

TEST(Tokens, UngetTwiceIsAnInternalError) {
  FrontEnd front("x");
  NextToken(front.ctx);
  UngetToken(front.ctx);
  // There is room for one returned token. The first call fills it and the second must throw.
  EXPECT_THROW(UngetToken(front.ctx), CompileError);
  EXPECT_EQ(front.out.Text(), "macros.cfg(1): Error: Internal error: cannot unget twice 'identifier'\n\n");
}

}  // namespace
}  // namespace script
