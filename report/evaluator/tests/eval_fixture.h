// A fresh evaluator for each test: empty store, percent mode off, no error recorded.
#pragma once

#include "report/evaluator/evaluator.h"

#include <gtest/gtest.h>

#include <string>

// Isolates tests that share one process-wide evaluator. The symbol store, the percent switch and
// the last error outlive a call, so they are reset before and after each test. The case helpers
// evaluate a text first and then read the error that this evaluation left behind.
class EvaluatorTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }

  static void Reset() {
    EvalFreeSymbols();
    g_bEvalPercentMode = false;
    // A successful evaluation is what replaces the error left by the last one.
    EvalExpression("0");
  }

  static int ErrorCode() { return EvalGetError(nullptr, nullptr); }

  static int ErrorOffset() {
    int iOffset = -1;
    EvalGetError(nullptr, &iOffset);
    return iOffset;
  }

  // The name must exist already or begin with '@', because the result is dereferenced.
  static double Value(const char* pszName) { return EvalFindSymbol(pszName, false)->m_dValue; }
};

struct ValueCase {
  const char* pszText;
  double dExpected;
};

struct ErrorCase {
  const char* pszText;
  int iCode;
  int iOffset;
};

inline void ExpectValues(std::initializer_list<ValueCase> cases) {
  for (const ValueCase& c : cases) {
    double dValue = EvalExpression(c.pszText);
    EXPECT_EQ(EvalGetError(nullptr, nullptr), kEvalNoError) << c.pszText;
    EXPECT_EQ(dValue, c.dExpected) << c.pszText;
  }
}

inline void ExpectErrors(std::initializer_list<ErrorCase> cases) {
  for (const ErrorCase& c : cases) {
    double dValue = EvalExpression(c.pszText);
    int iOffset = -1;
    EXPECT_EQ(EvalGetError(nullptr, &iOffset), c.iCode) << c.pszText;
    EXPECT_EQ(iOffset, c.iOffset) << c.pszText;
    // A failed evaluation has to return a double that holds no value.
    EXPECT_FALSE(HasValue(dValue)) << c.pszText;
  }
}
