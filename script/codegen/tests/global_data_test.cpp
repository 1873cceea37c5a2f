// Global data blocks byte for byte.
#include <gtest/gtest.h>

#include "script/codegen/tests/compiled_unit.h"

namespace script::codegen {
namespace {

// The data is a std::string because expected blocks contain NUL bytes, at which a plain C string
// would end.
struct DataCase {
  const char* name;
  const char* source;
  std::string data;
};

// Builds the bytes one by one, so zeros are kept and values above 127 can be written as plain
// ints.
std::string B(std::initializer_list<int> bytes) {
  std::string text;
  for (int b : bytes) text += static_cast<char>(b);
  return text;
}

// Offsets can be counted from the pieces. In IdenticalStringsShared the filler takes 0 to 3, a
// lies at 4, "abc" with its NUL at 8, b at 12 and c at 16, so "abcd" lands at 20. Both a and b
// therefore hold 8, and c holds 20.
const DataCase kDataCases[] = {
    {"ScalarFirstHasNoFiller", "long n; char *p;", "0000" "0000"},
    {"PointerFirstStartsWithFiller", "char *p; long n;", "DDDD" "0000" "0000"},
    {"InitialisedScalars", "char c = 65; short s = -2; long l = 258; float f = 1;",
     B({65, 0xFE, 0xFF, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F})},
    {"CharArraysPaddedAndCut", "char s[4]; char t[4] = \"ab\"; char u[2] = \"abc\";",
     "DDDD" + B({0, 0, 0, 0}) + "ab" + B({0, 0}) + B({'a', 'b', 0}) + "ab" + B({'a', 'b', 'c', 0})},
    {"IdenticalStringsShared", "char *a = \"abc\"; char *b = \"abc\"; char *c = \"abcd\";",
     "DDDD" + B({8, 0, 0, 0}) + B({'a', 'b', 'c', 0}) + B({8, 0, 0, 0}) + B({20, 0, 0, 0}) +
         B({'a', 'b', 'c', 'd', 0})},
    {"StructAlignedGapsFilled", "struct { char c; long l; } g = { 1, 2 };", B({1}) + "000" + B({2, 0, 0, 0})},
    {"StructAfterCharIsAligned", "char c = 1; struct S { long l; } s;", B({1}) + "000" + "0000"},
    {"ArrayOfScalarsNotAligned", "char c = 1; long a[2] = { 5 };", B({1, 5, 0, 0, 0}) + "0000"},
    {"EmptyDimensionFromBraceList", "long a[] = { 1, 2, 3 };",
     "DDDD" + B({1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0})},
    // char s[] = "abc" gets the text and its NUL.
    {"EmptyCharDimensionFromString", "char s[] = \"abc\";", "DDDD" + B({'a', 'b', 'c', 0}) + B({'a', 'b', 'c', 0})},
    // The tail padding of a last struct is written too, so the pieces add up to the size.
    {"TrailingStructPadding", "struct S { long l; char c; } s = { 1, 2 };", B({1, 0, 0, 0, 2}) + "000"},
    {"CastToSameSize", "long *p = (long *) 0;", "DDDD" + B({0, 0, 0, 0})},
};

class GlobalDataBlock : public testing::TestWithParam<DataCase> {};

TEST_P(GlobalDataBlock, WritesExactBytes) {
  const DataCase& c = GetParam();
  CompiledUnit unit(c.source);
  ASSERT_FALSE(unit.failed) << unit.Output();
  EXPECT_EQ(unit.data, c.data);
  // The size is announced before any data is written, so this checks that the later pieces, gaps
  // and tail padding included, add up to it.
  EXPECT_EQ(unit.announcedSize, static_cast<std::int64_t>(c.data.size()));
}

INSTANTIATE_TEST_SUITE_P(Globals, GlobalDataBlock, testing::ValuesIn(kDataCases),
                         [](const testing::TestParamInfo<DataCase>& info) { return info.param.name; });

// A warning does not stop the compile. The union takes the four bytes of its long, all filled.
TEST(GlobalDataBlockWarnings, UnionIsFilledWithWarning) {
  CompiledUnit unit("union U { long l; char c; } u;");
  ASSERT_FALSE(unit.failed);
  EXPECT_EQ(unit.data, "0000");
  EXPECT_EQ(unit.Output(), "macros.cfg(1): Warning: Union initializers not yet handled in code generator 'U'\n");
}

// The function's literal finds the item made for p's initializer, so the block ends after the
// first "hi" and its NUL, at 11 bytes. This works because the items are kept until the block is
// written.
TEST(GlobalDataBlockWarnings, StringInCodeSharesWithGlobals) {
  CompiledUnit unit("char *p = \"hi\"; void g(void) { p = \"hi\"; }");
  ASSERT_FALSE(unit.failed) << unit.Output();
  EXPECT_EQ(unit.data, "DDDD" + B({8, 0, 0, 0}) + B({'h', 'i', 0}));
}

}  // namespace
}  // namespace script::codegen
