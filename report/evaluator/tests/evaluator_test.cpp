/*
 * Runs whole expressions through the evaluator and checks the value, or the error code and its
 * offset, along with the variables left behind. Table-driven tests cover operators, literals and
 * errors. The others evaluate several texts in a row, because symbols persist from one evaluation
 * to the next while the error, the assignment target and the work allowance start anew. Within
 * such a test the order of lines matters, since later values build on earlier ones.
 */
#include "report/evaluator/evaluator.h"
#include "report/evaluator/tests/eval_fixture.h"

#include "testsupport/german_locale.h"

#include <chrono>
#include <clocale>
#include <cstring>
#include <string>

// Each text gives another value if its operators group differently. "1 || 0 && 0" is 1 because &&
// binds tighter; from left to right it would be 0. "1 < 2 == 1" compares first and then tests 1 ==
// 1. In "1 + 5 >> 1" the sum comes first, and >> then divides 6 by 10. A comma yields its left
// value.
TEST_F(EvaluatorTest, PrecedenceAndAssociativity) {
  ExpectValues({
      {"1+2*3", 7},
      {"(1+2)*3", 9},
      {"2^3^2", 64},  // left to right
      {"2*3^2", 18},
      {"-2^2", 4},  // the sign belongs to the number
      {"10-4-3", 3},
      {"100/10/5", 2},
      {"8/2*4", 16},
      {"10 % 3 * 2", 2},
      {"1 + 5 >> 1", 0.6},
      {"1 < 2 == 1", 1},
      {"1 | 2 & 3", 3},
      {"1 || 0 && 0", 1},
      {"0 ? 1 : 2 + 3", 5},
      {"1 ? 1 : 2 + 3", 1},
      {"1 ? 0 ? 5 : 6 : 7", 6},
      {"1, 2", 1},
      {"  ((2))  ", 2},
  });
}

// The shifts move the decimal point: 5 >> 2 is 5 / 100 and 5 << 2 is 5 * 100. Bit operators work
// on the low 32 bits and give an unsigned result, so -1 | 0 is 4294967295. The remainder takes the
// sign of its left operand. A divisor of -1e-10 still divides, while the error table has 1e-11
// counting as zero.
TEST_F(EvaluatorTest, EachOperator) {
  ExpectValues({
      {"7 % 4", 3},
      {"-7 % 4", -3},
      {"7.5 % 2", 1.5},
      {"4/-1e-10", -4e10},
      {"5 >> 2", 0.05},
      {"5 << 2", 500},
      {"2 > 3", 0},
      {"3 > 2", 1},
      {"2 < 3", 1},
      {"3 >= 3", 1},
      {"3 >= 4", 0},
      {"3 <= 3", 1},
      {"4 <= 3", 0},
      {"2 == 2", 1},
      {"2 != 2", 0},
      {"6 & 3", 2},
      {"-1 | 0", 4294967295.0},
      {"3.9 & 7", 3},
      {"-1.9 & 255", 255},    // truncated toward zero to -1
      {"1e300 | 5", 5},       // beyond 64 bits: no low bits
      {"4294967296 | 1", 1},  // only the low 32 bits count
      {"2 && 3", 1},
      {"2 && 0", 0},
      {"0 || 0", 0},
      {"0 || -1", 1},
  });
}

// A sign is part of a number where an operand is expected, even with blanks between them, but is
// an operator after an operand: "1 -2" is -1 and "1 - -2" is 3. Values too small for a double
// become 0 without an error, unlike values too large. A line end after the number ends the text.
TEST_F(EvaluatorTest, Literals) {
  ExpectValues({
      {".5", 0.5},
      {"-.5", -0.5},
      {"5.", 5},
      {"1d2", 100},
      {"1D2", 100},
      {"2.5e-1", 0.25},
      {"1E+3", 1000},
      {"3e", 3},  // a bare exponent letter is part of the number, not the constant e
      {"-3 * -2", 6},
      {"- 3", -3},
      {"+ 4", 4},
      {"1 - -2", 3},
      {"1 -2", -1},
      {"1e-999", 0},  // too small for a double
      {"0.000000000000000000000000000000000000000000000000000000000000000000000000000"
       "00000000000000000000000000000000000000000000000000000000000000000000000000000"
       "0000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "0000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "00000000000000000000000001",
       0},
      {"7\n", 7},
      {"7 \r\n", 7},
  });
}

// Plain numbers take a short way past the parser: the same value, to the bit, as inside
// parentheses, where the parser reads them, and the same error state after an error.
TEST_F(EvaluatorTest, PlainNumbersReadAsTheParserReadsThem) {
  ExpectValues({{"0010", 10}, {"18.75", 18.75}, {"5.", 5}});
  const std::string texts[] = {"0", "0010", "18.75", "5.", "0.1", "2.675", "123456789012345678901234567890",
                               "1" + std::string(400, '0'), "0." + std::string(400, '0') + "1"};
  for (const std::string& text : texts) {
    EvalExpression("1 +");  // an error that each evaluation starts by forgetting
    const double plain = EvalExpression(text.c_str());
    const int plain_error = EvalGetError(nullptr, nullptr);
    const double parsed = EvalExpression(("(" + text + ")").c_str());
    // Comparing bytes also tells apart values that == treats as equal, such as 0 and -0, and lets
    // two results without a value match.
    EXPECT_EQ(std::memcmp(&plain, &parsed, sizeof plain), 0) << text;
    EXPECT_EQ(plain_error, EvalGetError(nullptr, nullptr)) << text;
  }
}

// The comparison is exact, so pi must keep just these ten decimals: doubled, it is 6.283185307.
TEST_F(EvaluatorTest, ConstantsIgnoreCase) {
  ExpectValues({
      {"e", 2.302585},
      {"PI", 3.1415926535},
      {"Pi*2", 6.283185307},
  });
}

// Offsets count characters from 0. Text left over after a complete expression is reported where it
// starts: "1.5.3" reads 1.5 and stops at offset 3. Missing tokens are reported where they were
// expected, which may be the end of the text. A number that is too large is placed at its start,
// sign included, while an overflowing operation is placed at an operator.
TEST_F(EvaluatorTest, Errors) {
  ExpectErrors({
      {"", kEvalEmptyString, 0},
      {"\n1", kEvalEmptyString, 0},
      {"\r", kEvalEmptyString, 0},
      {"   ", kEvalUnrecognized, 3},
      {"1.5.3", kEvalUnrecognized, 3},
      {"1 2", kEvalUnrecognized, 2},
      {"2 $ 3", kEvalUnrecognized, 2},
      {"!1", kEvalUnrecognized, 0},
      {"1 +", kEvalUnrecognized, 3},
      {"-(3)", kEvalUnrecognized, 0},
      {"-pi", kEvalUnrecognized, 0},
      {"- @a", kEvalUnrecognized, 0},
      {"@1", kEvalUnrecognized, 1},
      {"pi(2)", kEvalUnrecognized, 2},
      {"foo", kEvalUnrecognized, 0},
      {"foo(1)", kEvalUnrecognized, 0},
      {"2 + foo", kEvalUnrecognized, 4},
      {"(1+2", kEvalCloseParenExpected, 4},
      {"sin(1", kEvalCloseParenExpected, 5},
      {"sin 1", kEvalOpenParenExpected, 4},
      {"1 ? 2", kEvalColonExpected, 5},
      {"4/0", kEvalDivideByZero, 1},
      {"4/1e-11", kEvalDivideByZero, 1},
      {"4 / -1e-11", kEvalDivideByZero, 2},
      // placed at the operator after the level's first operand
      {"1 + 8 * 2 / 0", kEvalDivideByZero, 6},
      {"10 % 0", kEvalDivideByZero, 3},
      {"(1/0", kEvalDivideByZero, 2},  // the first error wins
      {"1e999", kEvalOverflow, 0},
      {"2 + -1e400", kEvalOverflow, 4},
      {"1e200 * 1e200", kEvalOverflow, 6},
      {"1e308 + 1e308", kEvalOverflow, 6},
      {"1e306 / 0.001", kEvalOverflow, 6},
      {"5 << 400", kEvalOverflow, 2},
      {"1e300 << 10", kEvalOverflow, 6},
      {"10^400", kEvalOverflow, 2},
      {"(-8)^(1/3)", kEvalParamOutOfRange, 4},
      {"0^-1", kEvalIllegalValue, 1},
  });
}

TEST_F(EvaluatorTest, NullTextIsEmpty) {
  EXPECT_FALSE(HasValue(EvalExpression(nullptr)));
  EXPECT_EQ(ErrorCode(), kEvalEmptyString);
  EXPECT_EQ(ErrorOffset(), 0);
}

TEST_F(EvaluatorTest, ErrorMessageAndClearing) {
  const char* pszMessage = nullptr;
  EvalExpression("4/0");
  EXPECT_EQ(EvalGetError(&pszMessage, nullptr), kEvalDivideByZero);
  EXPECT_STREQ(pszMessage, "Divide by zero error");
  EvalExpression("1 ? 2");
  EXPECT_EQ(EvalGetError(&pszMessage, nullptr), kEvalColonExpected);
  EXPECT_STREQ(pszMessage, "Colon Expected ':'");

  // A success must reset the code, the message and the offset together.
  EXPECT_EQ(EvalExpression("4/2"), 2);
  int iOffset = -1;
  EXPECT_EQ(EvalGetError(&pszMessage, &iOffset), kEvalNoError);
  EXPECT_STREQ(pszMessage, "No Error");
  EXPECT_EQ(iOffset, 0);
}

TEST_F(EvaluatorTest, EachEvaluationStartsAfresh) {
  // The same buffer with another text: nothing read from the first may stand for the second.
  char text[] = "6 + ) ";
  ExpectErrors({{text, kEvalUnrecognized, 4}});
  // Both texts have six characters, so copying sizeof text moves the terminator too and fills the
  // array exactly.
  std::memcpy(text, "6666*2", sizeof text);
  EXPECT_EQ(EvalExpression(text), 13332);

  // A failure inside a conditional or a macro leaves no switch on for the next text.
  EvalExpression("set BUMP=@hits += 1");
  // The first text ends at offset 11 while its macro call is being skipped. The second fails in
  // the argument, before the body could count.
  ExpectErrors({{"0 ? BUMP(0)", kEvalColonExpected, 11}, {"BUMP(1/0)", kEvalDivideByZero, 6}});
  EXPECT_EQ(EvalExpression("BUMP(0) + 1 / 4"), 1.25);
  // The count is 1, so of the three calls just the last one ran its body.
  EXPECT_EQ(Value("@hits"), 1);
}

TEST_F(EvaluatorTest, LongNamesAreRefused) {
  // 127 characters is the longest name accepted, and the '@' counts as one of them.
  std::string name(127, 'a');
  std::string atName = "@" + std::string(126, 'b');
  EXPECT_TRUE(EvalSetVariable(name.c_str(), 4));
  // The '@' name is new and therefore 0, which leaves 4 + 0.
  EXPECT_EQ(EvalExpression((name + "+" + atName).c_str()), 4);

  std::string longName = "2*" + std::string(128, 'c');
  ExpectErrors({{longName.c_str(), kEvalUnrecognized, 2}});
}

TEST_F(EvaluatorTest, Assignments) {
  // Assignments group from the right, so @b is stored first and its value passes on to @a.
  EXPECT_EQ(EvalExpression("@a = @b = 3"), 3);
  EXPECT_EQ(Value("@a"), 3);
  EXPECT_EQ(Value("@b"), 3);

  // The target is the variable read last, not the value on the left: @a + 1 has been computed, yet
  // 5 goes into @a.
  EXPECT_EQ(EvalExpression("@a + 1 = 5"), 5);
  EXPECT_EQ(Value("@a"), 5);

  // The target is forgotten between evaluations.
  EXPECT_EQ(EvalExpression("3 = 4"), 4);
  EXPECT_EQ(Value("@a"), 5);
  EXPECT_EQ(Value("@b"), 3);

  // A new @n starts at 0, and each line continues from the last: 0 + 2 = 2, 2 - 5 = -3, -3 * -4 =
  // 12, 12 / 8 = 1.5, 1.5 % 1 = 0.5.
  EXPECT_EQ(EvalExpression("@n += 2"), 2);
  EXPECT_EQ(EvalExpression("@n -= 5"), -3);
  EXPECT_EQ(EvalExpression("@n *= -4"), 12);
  EXPECT_EQ(EvalExpression("@n /= 8"), 1.5);
  EXPECT_EQ(EvalExpression("@n %= 1"), 0.5);
  EXPECT_EQ(Value("@n"), 0.5);

  // A compound assignment combines the variable's own value, not the left operand.
  EXPECT_EQ(EvalExpression("@a + 1 += 10"), 15);
  // Without a target there is nothing to combine with, and the right side is the result.
  EXPECT_EQ(EvalExpression("3 += 2"), 2);

  // Assignment binds tighter than the comma, so @k receives 7 and the comma then yields its left
  // value.
  EXPECT_EQ(EvalExpression("@k = 7, @k + 1"), 7);
  EXPECT_EQ(Value("@k"), 7);
  // The whole conditional is the right side, so @x receives 3 and not 2.
  EXPECT_EQ(EvalExpression("@x = 2 ? 3 : 4"), 3);
  EXPECT_EQ(Value("@x"), 3);
}

TEST_F(EvaluatorTest, FailedDivisionStoresTheUnchangedValue) {
  EvalExpression("@d = 6");
  // Offset 3 is where the compound operator starts.
  ExpectErrors({{"@d /= 0", kEvalDivideByZero, 3}, {"@d %= 0", kEvalDivideByZero, 3}});
  EXPECT_EQ(Value("@d"), 6);
}

TEST_F(EvaluatorTest, VariablesPersistAndIgnoreCase) {
  EXPECT_TRUE(EvalSetVariable("@QUAN", 12));
  EXPECT_TRUE(EvalSetVariable("@UP", 2.5));
  EXPECT_EQ(EvalExpression("@quan * @Up"), 30);
  EXPECT_EQ(EvalExpression("@new + 1"), 1);  // an unknown @-name is a new variable 0
  EXPECT_EQ(EvalExpression("@t = @quan / 4"), 3);
  EXPECT_EQ(EvalExpression("@T + 1"), 4);
}

// In this mode '%' follows its operand and divides it by 100, so "1000 % %" is 1000 / 100 / 100.
// No right operand is read, which leaves the 3 of "50 % 3" over at offset 5.
TEST_F(EvaluatorTest, PercentMode) {
  g_bEvalPercentMode = true;
  ExpectValues({{"250 %", 2.5}, {"200 % * 3", 6}, {"1000 % %", 0.1}});
  ExpectErrors({{"50 % 3", kEvalUnrecognized, 5}});
  EvalExpression("@r = 10");
  EXPECT_EQ(EvalExpression("@r %= 4"), 2);  // always the remainder

  g_bEvalPercentMode = false;
  EXPECT_EQ(EvalExpression("50 % 3"), 2);
}

// Nothing is short-circuited: assignments take effect even in a part whose value is not used.
TEST_F(EvaluatorTest, LogicAndConditionalEvaluateBothSides) {
  EXPECT_EQ(EvalExpression("0 && (@t = 1)"), 0);
  EXPECT_EQ(Value("@t"), 1);
  EXPECT_EQ(EvalExpression("1 || (@u = 1)"), 1);
  EXPECT_EQ(Value("@u"), 1);
  EXPECT_EQ(EvalExpression("1 ? 2 : @side = 9"), 2);
  EXPECT_EQ(Value("@side"), 9);
}

TEST_F(EvaluatorTest, SkipSwitchKeepsMacrosOfTheOtherPartFromRunning) {
  // @hits counts how often the body really ran, which the value of a conditional alone would not
  // show.
  EvalExpression("set BUMP=@hits += 1");
  EXPECT_EQ(EvalExpression("1 ? BUMP(0) : BUMP(0)"), 1);
  EXPECT_EQ(Value("@hits"), 1);
  EXPECT_EQ(EvalExpression("0 ? BUMP(0) : 5"), 5);
  EXPECT_EQ(Value("@hits"), 1);
  EXPECT_EQ(EvalExpression("0 ? BUMP(0) : BUMP(0)"), 2);
  EXPECT_EQ(Value("@hits"), 2);
  // A skipped macro call yields 1.
  EXPECT_EQ(EvalExpression("1 ? 0 : BUMP(0) + 4"), 0);
  EXPECT_EQ(EvalExpression("0 ? 0 : (1 ? 7 : BUMP(0))"), 7);
  EXPECT_EQ(Value("@hits"), 2);

  // One flag: a conditional nested in the part not chosen turns it off when it ends.
  EXPECT_EQ(EvalExpression("0 ? (1 ? 2 : 3) + BUMP(0) : 7"), 7);
  EXPECT_EQ(Value("@hits"), 3);
  // This call runs and raises @hits from 3 to 4, so no skipping is left over from the conditionals
  // above.
  EXPECT_EQ(EvalExpression("BUMP(0)"), 4);
}

TEST_F(EvaluatorTest, Macros) {
  // The caller's own @@ is set first, so the later checks can show that a macro call puts it back
  // after using @@ for its argument.
  EXPECT_EQ(EvalExpression("@@ = 3"), 3);
  EXPECT_EQ(EvalExpression("set TWICE=@@*2"), 0);
  EXPECT_EQ(ErrorCode(), kEvalNoError);
  EXPECT_EQ(EvalExpression("twice(4)"), 8);
  EXPECT_EQ(Value("@@"), 3);

  // Text after the first '=' untrimmed; what stands between name and '=' is ignored.
  EXPECT_EQ(EvalExpression(" \tSeT  half junk = @@ / 2"), 0);
  EXPECT_EQ(EvalExpression("half(9) + 1"), 5.5);

  EXPECT_EQ(EvalExpression("set quad=twice(twice(@@)) + @@"), 0);
  // The inner calls give 6 and 12, and @@ must be 3 again for the final term: 12 + 3 = 15.
  EXPECT_EQ(EvalExpression("quad(3)"), 15);
  EXPECT_EQ(Value("@@"), 3);

  EXPECT_EQ(EvalExpression("set twice=@@*3"), 0);  // redefined
  EXPECT_EQ(EvalExpression("twice(4)"), 12);

  EXPECT_EQ(EvalExpression("set tail=@@+1 )junk"), 0);  // what does not parse is ignored
  EXPECT_EQ(EvalExpression("tail(1)"), 2);

  // The missing parenthesis is reported at the 4. A "set" line without '=' is reported at its
  // start.
  ExpectErrors({{"twice 4", kEvalOpenParenExpected, 6}, {"set x", kEvalUnrecognized, 0}});
}

// A definition yields 0 whether it succeeds or not, so a caller has to look at the error code.
// Macro names set this way may have 59 characters, fewer than the 127 allowed for variables.
TEST_F(EvaluatorTest, FailedMacroDefinitionsStillGiveZero) {
  EXPECT_TRUE(EvalSetVariable("total", 1));
  EXPECT_EQ(EvalExpression("set total=2"), 0);
  EXPECT_EQ(ErrorCode(), kEvalKindConflict);
  EXPECT_EQ(EvalExpression("total"), 1);

  std::string name59(59, 'm');
  EXPECT_EQ(EvalExpression(("set " + name59 + "=@@+1").c_str()), 0);
  EXPECT_EQ(ErrorCode(), kEvalNoError);
  EXPECT_EQ(EvalExpression((name59 + "(1)").c_str()), 2);

  EXPECT_EQ(EvalExpression(("set  " + std::string(60, 'n') + "=1").c_str()), 0);
  EXPECT_EQ(ErrorCode(), kEvalUnrecognized);
  // The offset is that of the name, after "set" and two blanks.
  EXPECT_EQ(ErrorOffset(), 5);
}

// An offset inside the macro's text would mean nothing to the caller, who sees just the outer
// text. With nested macros the outermost call is named, here at offset 3.
TEST_F(EvaluatorTest, ErrorsInsideMacrosArePlacedAtTheCall) {
  EvalExpression("set bad=1 + @@/0");
  ExpectErrors({{"2 + bad(1)", kEvalDivideByZero, 4}});
  EvalExpression("set outer=bad(@@)");
  ExpectErrors({{"1, outer(1)", kEvalDivideByZero, 3}});
}

TEST_F(EvaluatorTest, RunawayRecursionStopsWithAnError) {
  EvalExpression("set loop=loop(@@) + 1");
  // Endless recursion has to end as an ordinary error before it exhausts the stack.
  ExpectErrors({{"loop(1)", kEvalNoMemory, 0}, {"1 + loop(1)", kEvalNoMemory, 4}});

  // Moderate nesting must still work, so the depth limit cannot be lowered below what 100
  // parentheses need.
  std::string deep = std::string(100, '(') + "1" + std::string(100, ')');
  EXPECT_EQ(EvalExpression(deep.c_str()), 1);
  std::string tooDeep = std::string(100000, '(') + "1" + std::string(100000, ')');
  EXPECT_FALSE(HasValue(EvalExpression(tooDeep.c_str())));
  EXPECT_EQ(ErrorCode(), kEvalNoMemory);

  // Each "@a=" waits for the value on its right, so a long chain nests as deeply as parentheses
  // do.
  std::string chain;
  for (int i = 0; i < 100000; ++i) chain += "@a=";
  chain += "1";
  EXPECT_FALSE(HasValue(EvalExpression(chain.c_str())));
  EXPECT_EQ(ErrorCode(), kEvalNoMemory);
}

TEST_F(EvaluatorTest, MacrosThatMultiplyTheirWorkStopWithAnError) {
  // Every level calls the one below twice, so level k runs 2^(k+1) - 1 macro bodies.
  EvalExpression("set m0=@@+1");
  for (int k = 1; k <= 40; ++k) {
    const std::string below = "m" + std::to_string(k - 1) + "(@@)";
    EvalExpression(("set m" + std::to_string(k) + "=" + below + "+" + below).c_str());
  }
  EXPECT_EQ(EvalExpression("m10(1)"), 2048);  // 2^10 * (1 + 1), from 2047 bodies

  const auto start = std::chrono::steady_clock::now();
  // m40 nests just 41 calls deep but would run 2^41 - 1 bodies, so a limit on depth alone would
  // not stop it; the total work has to be limited too.
  ExpectErrors({{"m40(1)", kEvalNoMemory, 0}, {"2 + m40(3)", kEvalNoMemory, 4}});
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_EQ(Value("@@"), 0);  // restored on the way out

  // Each evaluation starts with a fresh allowance.
  EXPECT_EQ(EvalExpression("m10(1)"), 2048);
}

TEST_F(EvaluatorTest, CommaDecimalLocaleChangesNothing) {
  const ScopedGermanLocale german(LC_ALL);
  // If the locale could not be set, the checks below would pass without testing anything.
  ASSERT_TRUE(german.Active());
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  double dValue = EvalExpression("2.5*2");
  // The comma stays an operator that yields its left value, even where the locale uses it as the
  // decimal sign.
  double dComma = EvalExpression("1,5");
  EXPECT_EQ(dValue, 5);
  EXPECT_EQ(dComma, 1);
}
