/*
 * Tests the evaluator's functions through its public calls: built-in results, the error code and
 * offset of failing calls, user-defined functions, and values that are not finite.
 */
#include "report/evaluator/evaluator.h"
#include "report/evaluator/tests/eval_fixture.h"

#include <cmath>

TEST_F(EvaluatorTest, BuiltinFunctions) {
  ExpectValues({
      {"sqrt(16)", 4},
      {"SQRT (9)", 3},
      {"abs(-2.5)", 2.5},
      {"floor(-1.5)", -2},
      {"ceil(1.2)", 2},
      {"log10(1000)", 3},
      {"log(1)", 0},
      {"exp(0)", 1},
      {"sin(0) + cos(0) + tan(0)", 1},
      {"asin(1) * 2", std::asin(1.0) * 2},
      {"acos(1) + atan(0)", 0},
      {"cosh(0) + sinh(0)", 1},
      {"sqrt(2 * 8) ^ 2", 16},
  });
}

TEST_F(EvaluatorTest, MathErrors) {
  // The last number is the offset of the function's name in the text: in "1 + asin(2)" the name
  // starts at 4.
  ExpectErrors({
      {"sqrt(-1)", kEvalParamOutOfRange, 0},
      {"1 + asin(2)", kEvalParamOutOfRange, 4},
      {"log(-1)", kEvalParamOutOfRange, 0},
      {"log(0)", kEvalIllegalValue, 0},
      {"2 * log10(0)", kEvalIllegalValue, 4},
      {"exp(1000)", kEvalOverflow, 0},
      {"cosh(1000)", kEvalOverflow, 0},
      {"exp(-1000)", kEvalOverflow, 0},  // underflow
  });
}

namespace {
int g_iCalls = 0;
double Counted(double x) {
  ++g_iCalls;
  return x * 10;
}
}  // namespace

TEST_F(EvaluatorTest, DefinedFunctions) {
  EXPECT_TRUE(EvalDefineFunction("tenfold", Counted));
  // Names ignore case, so this redefines the same function instead of adding a second one.
  EXPECT_TRUE(EvalDefineFunction("TenFold", Counted));
  g_iCalls = 0;
  EXPECT_EQ(EvalExpression("tenfold(1.5) + 1"), 16);
  EXPECT_EQ(g_iCalls, 1);

  // With an error already recorded the function is not called.
  ExpectErrors({{"1/0 + tenfold(2)", kEvalDivideByZero, 1}});
  // The count is still 1 from the evaluation before, which shows that the division error kept the
  // function from running.
  EXPECT_EQ(g_iCalls, 1);

  EXPECT_TRUE(EvalDefineFunction("nan", [](double) { return std::nan(""); }));
  EXPECT_TRUE(EvalDefineFunction("huge", [](double) { return HUGE_VAL; }));
  ExpectErrors({{"3 + nan(1)", kEvalParamOutOfRange, 4}, {"huge(1)", kEvalOverflow, 0}});
}

TEST_F(EvaluatorTest, MathErrorHandler) {
  // A successful evaluation leaves the error record empty for the direct handler calls below.
  EvalExpression("0");
  EXPECT_FALSE(EvalMathError(EvalMathFault::PartialLoss));
  EXPECT_EQ(ErrorCode(), kEvalNoError);
  // This error can be recorded because the partial loss before it left the record empty; only a
  // first error is kept.
  EXPECT_TRUE(EvalMathError(EvalMathFault::TotalLoss));
  EXPECT_EQ(ErrorCode(), kEvalResultOutOfRange);
}

TEST_F(EvaluatorTest, VariablesHoldingNoFiniteNumber) {
  // Setting the variable is not what fails: the error is reported when an expression reads it, at
  // the name's offset.
  EvalSetVariable("@inf", HUGE_VAL);
  EvalSetVariable("@nan", std::nan(""));
  ExpectErrors({{"1 + @inf", kEvalOverflow, 4}, {"@nan", kEvalParamOutOfRange, 0}});
}
