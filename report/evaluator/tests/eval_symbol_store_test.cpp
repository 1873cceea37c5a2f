/*
 * Checks how names become symbols, what kind they keep and how they are released. Definitions go
 * in through the C++ calls or through evaluated text, and both reach the same store, so a test can
 * define on one side and read on the other. The store is a binary tree with "@@" at its root.
 * Several tests look one name up repeatedly or release nodes between look-ups, where a result
 * remembered from an earlier look-up could be stale.
 */
#include "report/evaluator/evaluator.h"
#include "report/evaluator/tests/eval_fixture.h"

#include <string>

TEST_F(EvaluatorTest, ConstantsCannotBeRedefined) {
  EXPECT_FALSE(EvalDefineConstant("pi", 3));
  EXPECT_EQ(ErrorCode(), kEvalKindConflict);
  EXPECT_EQ(EvalExpression("pi"), 3.1415926535);

  EXPECT_TRUE(EvalDefineConstant("Rate", 0.25));
  // Names compare without case, so this reads 0.25 * 8 = 2.
  EXPECT_EQ(EvalExpression("RATE * 8"), 2);
  EXPECT_FALSE(EvalDefineConstant("rate", 1));
  EXPECT_EQ(ErrorCode(), kEvalKindConflict);
  EXPECT_FALSE(EvalSetVariable("rate", 1));
  EXPECT_EQ(EvalExpression("rate"), 0.25);

  // An '@' constant is new until defined and takes assignments like a variable.
  EXPECT_TRUE(EvalDefineConstant("@limit", 10));
  EXPECT_EQ(EvalExpression("@limit = 12"), 12);
  EXPECT_EQ(EvalFindSymbol("@limit", false)->m_cKind, 'C');
  EXPECT_EQ(Value("@limit"), 12);
}

TEST_F(EvaluatorTest, KindsDoNotChange) {
  EXPECT_FALSE(EvalSetVariable("sin", 1));
  EXPECT_EQ(ErrorCode(), kEvalKindConflict);
  EXPECT_EQ(EvalExpression("sin(0)"), 0);

  EXPECT_TRUE(EvalSetVariable("@QUAN", 1));
  EXPECT_TRUE(EvalSetVariable("@quan", 2));
  EXPECT_EQ(EvalExpression("@QUAN"), 2);

  EXPECT_FALSE(EvalDefineMacro("@quan", "1"));
  EXPECT_FALSE(EvalDefineFunction("pi", [](double x) { return x; }));
  EXPECT_FALSE(EvalDefineMacro("cos", "1"));
  EXPECT_TRUE(EvalDefineMacro("inc", "@@+1"));
  EXPECT_TRUE(EvalDefineMacro("INC", "@@+2"));  // same kind: the text is replaced
  EXPECT_FALSE(EvalSetVariable("inc", 1));
  // The second text counts: 1 + 2 = 3.
  EXPECT_EQ(EvalExpression("inc(1)"), 3);
}

TEST_F(EvaluatorTest, UndefinedSymbols) {
  EXPECT_EQ(EvalFindSymbol("later", false), nullptr);
  // Creating a plain name gives a symbol of kind 0. Expressions still refuse it, here at offset 2,
  // until a definition gives it a kind.
  EvalSymbol* pSymbol = EvalFindSymbol("later", true);
  ASSERT_NE(pSymbol, nullptr);
  EXPECT_EQ(pSymbol->m_cKind, 0);
  EXPECT_EQ(EvalFindSymbol("LATER", false), pSymbol);
  ExpectErrors({{"1+later", kEvalUnrecognized, 2}});
  EXPECT_TRUE(EvalDefineConstant("later", 4));
  EXPECT_EQ(EvalExpression("later"), 4);

  EvalSymbol* pAt = EvalFindSymbol("@fresh", false);  // '@' names are always created
  ASSERT_NE(pAt, nullptr);
  EXPECT_EQ(pAt->m_cKind, 'V');
  EXPECT_EQ(pAt->m_dValue, 0);
}

TEST_F(EvaluatorTest, FreeSymbolsEmptiesTheStoreAndKeepsBuiltins) {
  EvalSetVariable("@kept", 5);
  EvalDefineConstant("k", 1);
  EvalExpression("set dbl=@@*2");
  EvalFreeSymbols();
  EXPECT_EQ(EvalFindSymbol("k", false), nullptr);
  EXPECT_EQ(EvalExpression("@kept"), 0);
  ExpectErrors({{"dbl(1)", kEvalUnrecognized, 0}});
  EXPECT_EQ(EvalExpression("sqrt(pi*pi)"), 3.1415926535);

  EvalSymbol* pRoot = EvalFindSymbol("@@", false);
  ASSERT_NE(pRoot, nullptr);
  EXPECT_NE(pRoot->m_pRight, nullptr);  // everything else sorts after "@@"
  EXPECT_EQ(pRoot->m_pLeft, nullptr);
}

TEST_F(EvaluatorTest, ManySymbols) {
  // Names that arrive in sorted order make a list-shaped tree.
  for (int i = 0; i < 2000; ++i) {
    // Starting at 100000 gives each number six digits, so text order equals numeric order and each
    // new name sorts last.
    std::string name = "@v" + std::to_string(100000 + i);
    ASSERT_TRUE(EvalSetVariable(name.c_str(), i));
  }
  // The two values are 7 and 1999.
  EXPECT_EQ(EvalExpression("@v100007 + @V101999"), 2006);
  EvalFreeSymbols();
  // After the release the name is a new variable, and new variables are 0.
  EXPECT_EQ(EvalExpression("@v100007"), 0);
}

TEST_F(EvaluatorTest, RepeatedLookUpsFindTheSymbolOfTheName) {
  ASSERT_TRUE(EvalSetVariable("@QUAN", 1));
  ASSERT_TRUE(EvalSetVariable("@quan", 2));
  EvalSymbol* pQuan = EvalFindSymbol("@Quan", false);
  ASSERT_NE(pQuan, nullptr);
  EXPECT_EQ(pQuan->m_dValue, 2);

  // Names that begin or extend the last one found are other symbols.
  ASSERT_TRUE(EvalSetVariable("@qua", 5));
  ASSERT_TRUE(EvalSetVariable("@quant", 6));
  // Distinct weights show which symbol each name found: 2*100 + 5*10 + 6 = 256.
  EXPECT_EQ(EvalExpression("@quan*100 + @qua*10 + @quant"), 256);
  EXPECT_EQ(EvalFindSymbol("@QUAN", false), pQuan);

  // The symbol just found keeps its kind.
  ASSERT_NE(EvalFindSymbol("pi", false), nullptr);
  EXPECT_FALSE(EvalSetVariable("PI", 1));
  EXPECT_EQ(ErrorCode(), kEvalKindConflict);
  EXPECT_EQ(EvalExpression("pi"), 3.1415926535);
}

TEST_F(EvaluatorTest, ReleasedSymbolsAreNotFoundAgain) {
  ASSERT_TRUE(EvalSetVariable("@quan", 3));
  EvalFreeSymbols();
  EXPECT_EQ(EvalExpression("@quan"), 0);

  // A subtree the caller unlinks and releases takes the symbol found last with it.
  EvalSymbol* pRoot = EvalFindSymbol("@@", false);
  ASSERT_NE(pRoot, nullptr);
  ASSERT_TRUE(EvalSetVariable("@zz", 7));
  EvalSymbol* pRight = pRoot->m_pRight;  // "@zz" sorts after "@@"
  // The link is cut before the nodes are released, so the root does not keep a pointer to freed
  // memory.
  pRoot->m_pRight = nullptr;
  EvalFreeSymbolTree(pRight);
  ASSERT_TRUE(EvalSetVariable("@zz", 8));
  EXPECT_EQ(Value("@zz"), 8);
  // The new "@zz" must hang in the tree again; a value written to the released node would not show
  // here.
  EXPECT_EQ(pRoot->m_pRight, EvalFindSymbol("@zz", false));
}
