/*
 * Checks how a field moves through its value from use to use: line by line, in wrapped pieces, or
 * as one value given once, with two flags telling whether more follows. Uses plays the part of the
 * runner by asking one compiled field for its text repeatedly; the later tests call
 * SetupFieldIndex and WrapTextPiece directly.
 */
#include "report/templates/field_value.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contract/helpers/flag_word.h"
#include "report/templates/report_context.h"
#include "report/templates/tests/template_test_support.h"

namespace tmpl {
namespace {

// A text value is the address of a text pointer, so one load gives the text.
const char* TextOf(const void* pValue) { return *static_cast<const char* const*>(pValue); }

struct Use {
  std::string m_strText;  // "<none>" when the use gives no value
  bool m_bMore;
  bool m_bTwoMore;
  // Lets a test compare the whole sequence of uses in one expectation.
  bool operator==(const Use&) const = default;
};

// Used by the test library to show a failed comparison; a use with one more item reads "Oak Ave"
// 10.
std::ostream& operator<<(std::ostream& out, const Use& use) {
  return out << '"' << use.m_strText << "\" " << use.m_bMore << use.m_bTwoMore;
}

// Successive uses of one field over a text value within one run of its section: the field
// keeps its index and cursor from use to use, as its counter does when the runner prints it.
std::vector<Use> Uses(const char* pszPiece, const char* pszText, int nUses) {
  CompiledField piece(pszPiece);
  ReportContext context;
  std::vector<Use> uses;
  for (int i = 0; i < nUses; ++i) {
    const void* pPiece = GetTextPiece(&context, piece.m_pField, &pszText);
    uses.push_back({pPiece != nullptr ? TextOf(pPiece) : "<none>", IsFlagSet(piece.m_pField->m_wFlags, kFieldMore),
                    IsFlagSet(piece.m_pField->m_wFlags, kFieldTwoMore)});
    // The runner sets this mark after printing. Without it a single value would be given again at
    // the next use.
    piece.m_pField->m_bDone = true;
  }
  return uses;
}

// Of three lines the first has two more behind it, the second one more and the last none, and a
// use past the end gives no value. INDEX counts from 1, so INDEX=2 is "Oak Ave".
TEST(GetTextPiece, LineTextsGiveOneLinePerUse) {
  EXPECT_EQ(Uses("{ROAD_NAME}", "Main St\nOak Ave\nElm", 4),
            (std::vector<Use>{{"Main St", true, true}, {"Oak Ave", true, false}, {"Elm", false, false},
                              {"<none>", false, false}}));
  EXPECT_EQ(Uses("{ROAD_NAME}", "Main St\nOak Ave", 3),
            (std::vector<Use>{{"Main St", true, false}, {"Oak Ave", false, false}, {"<none>", false, false}}));
  // INDEX fixes the line at every use.
  EXPECT_EQ(Uses("{ROAD_NAME,INDEX=2}", "Main St\nOak Ave\nElm", 2),
            (std::vector<Use>{{"Oak Ave", true, false}, {"Oak Ave", true, false}}));
  EXPECT_EQ(Uses("{ROAD_NAME}", nullptr, 1), (std::vector<Use>{{"<none>", false, false}}));
}

// At width 20 "The quick brown fox" is 19 characters and "jumps" no longer fits, so the piece ends
// at the blank, which is dropped. The next use goes on from there.
TEST(GetTextPiece, WrappedTextsGiveOnePiecePerUse) {
  EXPECT_EQ(Uses("{CONTRACT_DESCRIPTION,SIZE=20,REPEAT}", "The quick brown fox jumps over the lazy dog", 4),
            (std::vector<Use>{{"The quick brown fox", true, true},
                              {"jumps over the lazy", true, false},
                              {"dog", false, false},
                              {"<none>", false, false}}));
  // Without a width a piece runs to the next line end.
  EXPECT_EQ(Uses("{CONTRACT_DESCRIPTION}", "one two\nthree", 3),
            (std::vector<Use>{{"one two", true, true}, {"three", false, false}, {"<none>", false, false}}));
  EXPECT_EQ(Uses("{CONTRACT_DESCRIPTION}", "", 1), (std::vector<Use>{{"<none>", false, false}}));
}

// INDEX fixes the position at each use, so with INDEX=1 the value is given again although the
// field is marked as done.
TEST(GetTextPiece, ASingleValueIsGivenOncePerRun) {
  EXPECT_EQ(Uses("{CONTRACT_ID}", "C1", 2), (std::vector<Use>{{"C1", false, false}, {"<none>", false, false}}));
  EXPECT_EQ(Uses("{CONTRACT_ID,INDEX=1}", "C1", 2), (std::vector<Use>{{"C1", false, false}, {"C1", false, false}}));
  // A literal is printed at every use.
  EXPECT_EQ(Uses("{\"lit\"}", "lit", 2), (std::vector<Use>{{"lit", false, false}, {"lit", false, false}}));
}

// A negative position is not moved to the start but gives no value, at later uses too and also for
// a literal.
TEST(GetTextPiece, NegativePositionsGiveNoValue) {
  for (const char* pszPiece : {"{CONTRACT_ID,INDEX=-1}", "{CONTRACT_ID,START=-2}", "{ROAD_NAME,INDEX=-1}",
                               "{CONTRACT_DESCRIPTION,START=-3}", "{\"lit\",INDEX=-1}"}) {
    const std::vector<Use> uses = Uses(pszPiece, "text", 3);
    for (const Use& use : uses) EXPECT_EQ(use.m_strText, "<none>") << pszPiece;
  }
}

TEST(SetupFieldIndex, StartAndResetPlaceTheFirstUseOnly) {
  const struct {
    const char* pszPiece;
    int nFirstIndex;
    bool bMore;
    bool bTwoMore;
  } cases[] = {
      {"{COUNTY_NAME}", 5, false, false},  // left where it was
      {"{COUNTY_NAME,START=2}", 1, true, false},
      {"{COUNTY_NAME,START=1}", 0, true, true},
      {"{COUNTY_NAME,START=0}", 0, true, true},
      {"{COUNTY_NAME,RESET}", 0, true, true},
      {"{COUNTY_NAME,INDEX=3}", 2, false, false},
  };
  for (const auto& c : cases) {
    CompiledField piece(c.pszPiece);
    // An index of 5 lies outside the three items, so a case that places the field visibly changes
    // it. START=2 gives index 1 with one item left, hence more but not two more; START=0 counts as
    // 1.
    piece.m_pField->m_nIndex = 5;
    EXPECT_TRUE(SetupFieldIndex(nullptr, piece.m_pField, 3)) << c.pszPiece;
    EXPECT_EQ(piece.m_pField->m_nIndex, c.nFirstIndex) << c.pszPiece;
    EXPECT_EQ(IsFlagSet(piece.m_pField->m_wFlags, kFieldMore), c.bMore) << c.pszPiece;
    EXPECT_EQ(IsFlagSet(piece.m_pField->m_wFlags, kFieldTwoMore), c.bTwoMore) << c.pszPiece;
  }
  // Once printed in the run, START no longer moves the index, INDEX still does.
  CompiledField start("{COUNTY_NAME,START=2}");
  start.m_pField->m_bDone = true;
  // START=2 would give index 1, so an index still at 2 shows that it was ignored.
  start.m_pField->m_nIndex = 2;
  SetupFieldIndex(nullptr, start.m_pField, 3);
  EXPECT_EQ(start.m_pField->m_nIndex, 2);
  CompiledField index("{COUNTY_NAME,INDEX=3}");
  index.m_pField->m_bDone = true;
  SetupFieldIndex(nullptr, index.m_pField, 3);
  EXPECT_EQ(index.m_pField->m_nIndex, 2);
}

// A line end inside the width ends the piece; otherwise it breaks at the last blank or tab that
// fits, and a word longer than the width is cut. Width 0 breaks at line ends alone. The blank, tab
// or newline at the break belongs to neither part, as "abc de" at width 3 shows.
TEST(WrapTextPiece, BreaksAtTheWidth) {
  const struct {
    const char* pszText;
    int nWidth;
    const char* pszPiece;
    const char* pszRest;
  } cases[] = {
      {"abc\ndef", 0, "abc", "def"},   {"abcdef", 3, "abc", "def"},   {"ab cdef", 4, "ab", "cdef"},
      {"ab\ncd ef", 5, "ab", "cd ef"}, {"abc", 3, "abc", ""},        {"abc de", 3, "abc", "de"},
      {"abcdef\ngh", 3, "abc", "def\ngh"}, {"a\tbcdef", 3, "a", "bcdef"}, {"", 4, "", ""},
  };
  for (const auto& c : cases) {
    char szPiece[16];
    const char* pszRest = WrapTextPiece(szPiece, sizeof szPiece, c.pszText, c.nWidth);
    EXPECT_STREQ(szPiece, c.pszPiece) << c.pszText << " " << c.nWidth;
    EXPECT_STREQ(pszRest, c.pszRest) << c.pszText << " " << c.nWidth;
  }
  // The width, not the buffer, decides where the rest starts: 6 characters are passed over, so
  // "gh" remains, while the 4-byte buffer has room for "abc" and the terminator.
  char szSmall[4];
  EXPECT_STREQ(WrapTextPiece(szSmall, sizeof szSmall, "abcdefgh", 6), "gh");
  EXPECT_STREQ(szSmall, "abc");
}

}  // namespace
}  // namespace tmpl
