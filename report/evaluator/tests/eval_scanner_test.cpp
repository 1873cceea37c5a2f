#include "report/evaluator/eval_scanner.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>

namespace {

// The bits of ScanPlainDecimal's value, after checking that it takes the text and that the
// parser's literal reading gives the same bits.
void ExpectSameAsLiteral(const std::string& text) {
  double plain = -1;
  ASSERT_TRUE(eval::ScanPlainDecimal(text.c_str(), &plain)) << text;
  const eval::Number literal = eval::ScanNumber(text.c_str());
  EXPECT_FALSE(literal.bOverflow) << text;
  EXPECT_EQ(*literal.pszEnd, '\0') << text;
  EXPECT_EQ(std::bit_cast<std::uint64_t>(plain), std::bit_cast<std::uint64_t>(literal.dValue))
      << text;
}

}  // namespace

TEST(ScanPlainDecimal, ReadsPlainDecimalsAsTheParserDoes) {
  const char* const texts[] = {
      "0", "00", "0.", "0.0", "7", "18.75", "007.50", "10.", "0.1", "0.3", "2.675",
      // The longest texts read as one exact integer over a power of ten, and just past them.
      "999999999999999", "9999999999999999", "0.000000000000001", "0.0000000000000001",
      "123456789012.345", "1234567890123.456", "9007199254740993", "9007199254740992.5",
      "4503599627370496.5", "0.1000000000000000055511151231257827"};
  for (const char* text : texts) ExpectSameAsLiteral(text);
  double value = 0;
  ASSERT_TRUE(eval::ScanPlainDecimal("007.50", &value));
  EXPECT_EQ(value, 7.5);
  ASSERT_TRUE(eval::ScanPlainDecimal("18.75", &value));
  EXPECT_EQ(value, 18.75);
  // The largest double, written out in full.
  ExpectSameAsLiteral("17976931348623157" + std::string(292, '0'));
}

TEST(ScanPlainDecimal, LeavesEverythingElseToTheParser) {
  const char* const texts[] = {"",    ".5",  "-1",  "+1",  " 1", "1 ", "1.2.3", "1e5",
                               "1d2", "1,5", "12a", "1..", "@q", "1+1"};
  for (const char* text : texts) {
    double value = 42;
    EXPECT_FALSE(eval::ScanPlainDecimal(text, &value)) << text;
    EXPECT_EQ(value, 42) << text;
  }
}

TEST(ScanPlainDecimal, RandomDecimalsReadAsTheParserDoes) {
  std::mt19937 random(20261219);
  std::uniform_int_distribution<int> digit('0', '9');
  std::uniform_int_distribution<int> length(1, 24);
  for (int i = 0; i < 20000; ++i) {
    std::string text(static_cast<std::size_t>(length(random)), '0');
    for (char& c : text) c = static_cast<char>(digit(random));
    const auto point = std::uniform_int_distribution<std::size_t>(0, text.size())(random);
    if (point > 0) text.insert(point, 1, '.');
    ExpectSameAsLiteral(text);
  }
}
