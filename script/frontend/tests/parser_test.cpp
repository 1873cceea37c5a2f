// Parse trees, declarations and scopes, struct layout through typedefs, and the parser's errors.
#include <gtest/gtest.h>

#include <vector>

#include "script/frontend/parser.h"
#include "script/frontend/symbol_dump.h"
#include "script/frontend/tests/front_end_fixture.h"
#include "script/frontend/type_sizes.h"

namespace script {
namespace {

// Parses the whole text, keeping each declaration's tree (the context frees them at its end) and
// dropping each function's parameters and locals, as code generation will.
class Parsed : public FrontEnd {
 public:
  explicit Parsed(const std::string& text, CompilerOptions options = {}) : FrontEnd(text, options) {
    // An exception leaving the constructor would destroy the object together with the captured
    // output. Catching it here lets a test look at the message afterwards.
    try {
      ParseUnit(ctx, [this](CompileContext& context, ParseNode* tree) {
        trees.push_back(tree);
        SymRemoveLocals(context);
      });
    } catch (const CompileError&) {
      failed = true;
    }
  }
  // The type of a name declared in the text.
  const TypeNode* TypeOf(const char* name) { return SymFind(ctx, name)->type; }

  // One tree for each declaration, in source order. After an error the trees of the declarations
  // before it are still here. The pointers are valid only as long as the context in the base
  // class.
  std::vector<ParseNode*> trees;
  bool failed = false;
};

// One line of the tree dump, with the operand mark and indentation in front.
std::string Row(const std::string& lead, int kind, const char* text, const char* name = "") {
  // The lead is joined on afterwards, so deep indentation takes no room in this buffer. The fixed
  // parts and padded columns need 59 characters.
  char line[128];
  std::snprintf(line, sizeof line, "ID:%3d  STR:%-16s  LIT:%-24s\n", kind, text, name);
  return lead + line;
}

// The dump prints this line before each declaration's tree, so a text with two declarations shows
// it twice.
const char kBanner[] = "************************[ParseTree]**************************\n";

TEST(TreeDump, ShowsEachNodeWithItsOperands) {
  // The marks p1 to p4 stand for op[0] to op[3]. A following node in a list is announced by the xt
  // line and printed at the same depth without a mark. A function keeps its name in p1, the number
  // after the colon in p3 and its body in p4; empty operands are left out, so (void) shows no p2.
  // The literal's value is not printed.
  Parsed parsed("long x, y;\nlong f(void) : 1234;", CompilerOptions{8, kTraceParseTree});
  EXPECT_EQ(parsed.out.Text(),
            kBanner + Row("", 86, " decl list") + Row("p1:", 71, "long") + Row("p2:", 90, " variable") +
                Row("   p1:", 79, " identifier", "x") + "   xt: <next>\n" + Row("   ", 90, " variable") +
                Row("   p1:", 79, " identifier", "y") +
                kBanner + Row("", 86, " decl list") + Row("p1:", 71, "long") + Row("p2:", 89, " function") +
                Row("   p1:", 79, " identifier", "f") + Row("   p3:", 83, " int literal"));
}

TEST(TreeDump, ShowsStatementsAndExpressions) {
  // Neither x nor y is declared, and the parser accepts that. Each level adds three blanks. The
  // minus has one operand, p1, and stays an operator node because its operand is not a numeric
  // literal.
  Parsed parsed("void g(void) { x = -y; }", CompilerOptions{8, kTraceParseTree});
  EXPECT_EQ(parsed.out.Text(),
            kBanner + Row("", 86, " decl list") + Row("p1:", 67, "void") + Row("p2:", 89, " function") +
                Row("   p1:", 79, " identifier", "g") + Row("   p4:", 87, " comp stmt") +
                Row("      p4:", 88, " expression") + Row("         p1:", 7, "=") +
                Row("            p1:", 90, " variable") + Row("               p1:", 79, " identifier", "x") +
                Row("            p2:", 33, "-") + Row("               p1:", 90, " variable") +
                Row("                  p1:", 79, " identifier", "y"));
}

// The expression of the first statement of the function body in the text's only declaration.
const ParseNode* FirstExpression(Parsed& parsed) {
  // From the declaration list to the function (op[1]), its body (op[3]), the first statement in it
  // (op[3]) and that statement's expression (op[0]). If the text failed before any tree was kept,
  // at(0) throws instead of reading past the end.
  return parsed.trees.at(0)->op[1]->op[3]->op[3]->op[0];
}

TEST(Parser, UnaryMinusNegatesNumericLiteralsInPlace) {
  Parsed ints("void g(void) { -5; }");
  const ParseNode* five = FirstExpression(ints);
  EXPECT_EQ(five->kind, kNodeLiteral);
  // The sign goes into the value of the literal token under the node, so no minus node is left in
  // the tree.
  EXPECT_EQ(five->op[0]->value.l, -5);
  Parsed floats("void g(void) { -2.5; }");
  EXPECT_EQ(FirstExpression(floats)->op[0]->value.d, -2.5);
  Parsed chars("void g(void) { -'a'; }");
  // A character literal is not folded, so its minus remains as an operator for later phases.
  EXPECT_EQ(FirstExpression(chars)->kind, kTokMinus);
}

TEST(Parser, CastsAndPostfixOperators) {
  Parsed cast("void g(void) { (long)x[3]; }");
  const ParseNode* node = FirstExpression(cast);
  // Postfix operators bind tighter than a cast: x[3] is indexed first and its result cast. The
  // cast is therefore the outer node, with the subscript as op[1].
  EXPECT_EQ(node->kind, kNodeTypeName);
  EXPECT_EQ(node->op[1]->kind, kTokLBracket);
  Parsed castIndexed("void g(void) { ((char *)p)[2]; }");
  node = FirstExpression(castIndexed);
  // The parentheses turn the order round. Now the subscript is outermost and the cast is the thing
  // being indexed, in op[0].
  EXPECT_EQ(node->kind, kTokLBracket);
  EXPECT_EQ(node->op[0]->kind, kNodeTypeName);
  EXPECT_EQ(TypeText(node->op[0]->type), "ptr");
  Parsed prefixOfPostfix("void g(void) { ++x++; }");
  node = FirstExpression(prefixOfPostfix);
  EXPECT_EQ(node->kind, kTokInc);
  EXPECT_EQ(node->op[0]->kind, kTokInc);
  // Both forms use the same node kind and differ in the operand's place: prefix puts it in op[0],
  // postfix in op[1]. Code that walks the tree must check which one is set.
  EXPECT_EQ(node->op[0]->op[1]->kind, kNodeVariable);
}

TEST(Parser, CaseLabelsAreStatementsOfTheirOwn) {
  Parsed parsed("void g(void) { switch (x) { case 1: case 2: x = 1; } }");
  // One op[3] further than the first statement: the switch keeps its compound statement there.
  const ParseNode* body = parsed.trees.at(0)->op[1]->op[3]->op[3]->op[3];
  ASSERT_EQ(body->kind, kNodeCompStmt);
  std::vector<int> kinds;
  // Statements of a block are chained through next. A case label does not own the statement after
  // it, so the two labels and the assignment are three neighbours in one list.
  for (const ParseNode* statement = body->op[3]; statement != nullptr; statement = statement->next)
    kinds.push_back(statement->kind);
  EXPECT_EQ(kinds, (std::vector<int>{kTokCase, kTokCase, kNodeExpression}));
}

TEST(Parser, ALocalHidesTheGlobalOfItsName) {
  Parsed parsed("long x;\nlong f(long a) { long x; x = a; }");
  EXPECT_FALSE(parsed.failed) << parsed.out.Text();
  const Symbol* global = parsed.trees.at(0)->op[1]->op[0]->symbol;
  const Symbol* local = parsed.trees.at(1)->op[1]->op[3]->op[3]->op[1]->op[0]->symbol;
  EXPECT_EQ(global->scope, kScopeGlobal);
  EXPECT_EQ(local->scope, kScopeLocal);
  EXPECT_EQ(SymFind(parsed.ctx, "x"), local);
  EXPECT_EQ(SymFind(parsed.ctx, "a")->scope, kScopeParam);
}

struct SizeCase {
  const char* source;
  std::int32_t maxAlign;
  std::int32_t size;
};

TEST(Parser, TypedefsGiveStructUnionAndArraySizes) {
  // A long, a pointer or a string takes 4 bytes and a float 8. A member is aligned to its own size
  // but never beyond the maximum: a char and a float give 8 + 8 = 16 with a maximum of 8, but 4 +
  // 8 = 12 with 4. With a maximum of 1 nothing is padded, so char and long give 5. An array is
  // aligned as its element, so char c with char a[3][4] is 13. A union is as large as its largest
  // member, and char a[5] beside a long stays 5.
  const SizeCase cases[] = {
      {"typedef struct { char c; long l; } T;", 8, 8},
      {"typedef struct { char c; long l; } T;", 1, 5},
      {"typedef struct { char c; float f; } T;", 8, 16},
      {"typedef struct { char c; float f; } T;", 4, 12},
      {"typedef union { char c; long l; } T;", 8, 4},
      {"typedef union { char a[5]; long l; } T;", 8, 5},
      {"typedef char T[3][4];", 8, 12},
      {"typedef long *T[3];", 8, 12},
      {"typedef long T[(char)3];", 8, 12},
      {"typedef long T[0x10];", 8, 64},
      {"typedef struct { char c; char a[3][4]; } T;", 8, 13},
      {"typedef struct { char c; string s; } T;", 8, 8},
      {"typedef struct S { long a; struct S *next; } T;", 8, 8},
      {"typedef struct { char c; struct { short s; char d; } in; } T;", 8, 6},
      {"typedef long L; typedef L T[2];", 8, 8},
      {"typedef char T[sizeof(long)];", 8, 4},
  };
  for (const SizeCase& c : cases) {
    Parsed parsed(c.source, CompilerOptions{c.maxAlign, 0});
    // This has to stop the test, since TypeOf follows the record found for T without checking it
    // for null.
    ASSERT_FALSE(parsed.failed) << c.source << "\n" << parsed.out.Text();
    // The size is worked out anew from the type, so it must get the same maximum alignment the
    // text was parsed with.
    EXPECT_EQ(TypeSize(parsed.TypeOf("T"), c.maxAlign), c.size) << c.source;
  }
}

TEST(Parser, MembersGetOffsetsAndUnionMembersShareZero) {
  Parsed parsed("struct S { char c; short s; long l; char d; };\nunion U { char c; long l; };");
  ASSERT_FALSE(parsed.failed) << parsed.out.Text();
  std::vector<std::int32_t> offsets;
  for (const Symbol* member : *SymFind(parsed.ctx, "S")->members) offsets.push_back(member->address);
  // The short moves from 1 to 2 and the long follows at 4 without a gap. The last char sits
  // directly behind it, at 8.
  EXPECT_EQ(offsets, (std::vector<std::int32_t>{0, 2, 4, 8}));
  for (const Symbol* member : *SymFind(parsed.ctx, "U")->members) EXPECT_EQ(member->address, 0);
}

TEST(Parser, DumpsTheSymbolTable) {
  Parsed parsed("typedef struct S { long a; char *b; } T;\nlong v;\n#dumpsym\n");
  // Struct members have symbol records of their own, so a and b appear among the variables. Their
  // address is the offset in the struct: b comes at 4, after the long.
  EXPECT_EQ(parsed.out.Text(),
            "*************************[Struct Def]*************************\n"
            "type S\nstruct[S]\n"
            "*************************[Data Types]*************************\n"
            "type T\nstruct[S]\n"
            "*************************[Functions ]*************************\n"
            "*************************[Variables ]*************************\n"
            "var  a\nlong[SCOPE_STRUCT] addr: 0000\n"
            "var  b\nptr->char[SCOPE_STRUCT] addr: 0004\n");
}

TEST(Parser, ReportsSyntaxErrors) {
  // A parameter needs a name, and an empty list must be written (void). The conditional operator
  // does not chain without parentheses, and only one postfix ++ is taken. Typedef names and struct
  // tags share one set of names, so struct x fails after a typedef x. An array length has to be a
  // constant integer that is not negative. Once the input has ended there is no position left, and
  // the message starts without file and line.
  const ErrorCase cases[] = {
      {"long f();", "macros.cfg(1): Error: datatype, 'struct' or 'union' expected, got ')'\n"},
      {"long f(long);", "macros.cfg(1): Error: Expected ' identifier', got ')'\n\n"},
      {"long f(void) : x;", "macros.cfg(1): Error: Expected ' int literal', got 'identifier'\n\n"},
      {"void g(void) {\n a = b ? c : d ? e : f; }", "macros.cfg(2): Error: Expected ';', got '?'\n\n"},
      {"void g(void) { x++++; }", "macros.cfg(1): Error: Expected ';', got '++'\n\n"},
      {"void g(void) { ); }", "macros.cfg(1): Error: identifier or value expected [43]\n"},
      {"void g(void) { else; }", "macros.cfg(1): Error: identifier or value expected [56]\n"},
      // The end of the input inside a body is where a statement was looked for.
      {"void g(void) {\n x = 1;", "Error: identifier or value expected [0]\n"},
      {"foo x;", "macros.cfg(1): Error: datatype or 'struct' expected, got 'foo'\n"},
      {"long x;\nlong x;", "macros.cfg(2): Error: Variable 'x' already defined\n"},
      {"long f(long a) {\n long a; }", "macros.cfg(2): Error: Variable 'a' already defined as parameter\n"},
      {"typedef long x;\nstruct x { long a; } y;", "macros.cfg(2): Error: identifier not a struct: x\n"},
      {"struct s { long a; };\nstruct s { long b; };", "macros.cfg(2): Error: struct redefinition: s\n"},
      {"struct s { long f(void); };", "macros.cfg(1): Error: function definition in a struct?\n"},
      {"typedef long T;\ntypedef char T;", "macros.cfg(2): Error: identifier already defined: T\n"},
      {"struct s { long a = 1; };", "macros.cfg(1): Error: struct elements cannot have initializers 'a'\n"},
      {"typedef long T[-1];", "macros.cfg(1): Error: Array initializer cannot be negative\n"},
      {"typedef long T[2.5];", "macros.cfg(1): Error: Array initializer must be a static int\n"},
      {"typedef long T[n];", "macros.cfg(1): Error: Array initializer must be static: 'T'\n"},
      {"typedef long T[long];", "macros.cfg(1): Error: Array initializer expected\n"},
  };
  for (const ErrorCase& c : cases) {
    Parsed parsed(c.source);
    EXPECT_TRUE(parsed.failed) << c.source;
    // Parsing stops at the first error, so the whole output is that single message.
    EXPECT_EQ(parsed.out.Text(), c.output) << c.source;
  }
}

TEST(Parser, AcceptsWhatTheLanguageAllows) {
  // These are the counterparts of the errors above: a member name may be repeated, a prototype may
  // be followed by its body, and a nested conditional works in parentheses. Names used in a body
  // need no declaration at this stage. An empty text and one that begins with a section header are
  // both valid units without declarations.
  const char* sources[] = {
      "struct s { long a; long a; };",
      "long f(void);\nlong f(void) { return 1; }",
      "long a[] = { 1, 2, { 3 } }, *p = &a;",
      "void g(void) { a = b ? c : (d ? e : f); for (;;) ; while (1) { break; continue; } }",
      "void g(void) { if (a) b(); else if (c) d(1, 2); return; }",
      "long h(long a, char *s[], float x) : 12;",
      "union { char c; long l; } u;",
      "",
      "[Next]\n",
  };
  for (const char* source : sources) {
    Parsed parsed(source);
    EXPECT_FALSE(parsed.failed) << source << "\n" << parsed.out.Text();
    // Success alone is not enough: a warning would leave failed unset but still print something.
    EXPECT_EQ(parsed.out.Text(), "") << source;
  }
}

TEST(Parser, NestingDrivenByInputEndsInACompileError) {
  const std::string limit = "macros.cfg(1): Error: nesting too deep: expressions, statements or declarations (limit 200)\n";
  // Parentheses, unary operators, blocks and initializer braces each make the parser call itself,
  // and they count against one limit of 200. With 300 levels every case passes it, and without the
  // limit the depth of the call stack would be set by the input.
  const ErrorCase cases[] = {
      {"void g(void) { x = " + std::string(300, '(') + "1" + std::string(300, ')') + "; }", limit},
      {"void g(void) { x = " + std::string(300, '!') + "1; }", limit},
      {"void g(void) " + std::string(300, '{') + std::string(300, '}'), limit},
      {"long a = " + std::string(300, '{') + "1" + std::string(300, '}') + ";", limit},
  };
  for (const ErrorCase& c : cases) {
    Parsed parsed(c.source);
    // The sources run to hundreds of brackets, so a failure shows just the first 40 characters.
    EXPECT_EQ(parsed.out.Text(), c.output) << c.source.substr(0, 40);
  }
}

TEST(Parser, ScopesNestedBeyondTheStackAreAnError) {
  std::string source = "void g(void) {";
  // Nine open structs, added to the scopes already open around them, need more than the ten
  // entries. None of the braces is closed, because the error comes before the text ends.
  for (int i = 0; i < 9; ++i) source += " struct s" + std::to_string(i) + " {";
  Parsed parsed(source);
  EXPECT_EQ(parsed.out.Text(), "macros.cfg(1): Error: nesting too deep: scopes (limit 10)\n");
}

TEST(Parser, TreesTooTallForTheLaterPhasesAreAnError) {
  std::string source = "void g(void) { x = 1";
  // A chain of additions is not nested in the text, so the limit of 200 does not stop it. Yet each
  // +1 makes the tree one level taller, and 3000 of them exceed the separate limit of 2000 on
  // height.
  for (int i = 0; i < 3000; ++i) source += "+1";
  Parsed parsed(source + "; }");
  EXPECT_EQ(parsed.out.Text(), "macros.cfg(1): Error: expression too complex (limit 2000)\n");
}

}  // namespace
}  // namespace script
