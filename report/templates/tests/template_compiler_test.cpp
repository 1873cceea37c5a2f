/*
 * Compiles short template texts and checks the records that come out: a section becomes a chain of
 * lines, a line a chain of pieces, and a piece a field or a condition with its branches, each
 * field carrying flags and an option chain. TmplCompileLine handles one line and TmplCompile cuts
 * a section into lines first, while CompiledField wraps a line for tests that look at its field.
 * The lists own the records, so pointers into them last only as long as the list. How errors show
 * depends on the global g_nTmplErrorLevel, which the fixture sets back to 1.
 */
#include "report/templates/template_compiler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "contract/helpers/flag_word.h"
#include "contract/records/contract.h"
#include "report/templates/field_option_table.h"
#include "report/templates/template_error.h"
#include "report/templates/template_field_table.h"
#include "report/templates/template_literal.h"
#include "report/templates/template_records.h"
#include "report/templates/tests/template_test_support.h"

namespace tmpl {
namespace {

// Restores the error level that a test changes.
class TemplateCompilerTest : public ::testing::Test {
 protected:
  // Runs even when a failed ASSERT leaves the test early, so a level of 0 or 2 cannot leak into
  // the next test.
  void TearDown() override { g_nTmplErrorLevel = 1; }
};

// Gives the pieces in chain order so that they can be indexed; a null chain gives an empty vector.
// The pointers are borrowed from the list.
std::vector<const SEQ*> Pieces(const SEQ* pSeqs) {
  std::vector<const SEQ*> pieces;
  for (; pSeqs != nullptr; pSeqs = pSeqs->m_pNext) pieces.push_back(pSeqs);
  return pieces;
}

// The message of the error that compiling the line raises, or "" when it compiles.
std::string CompileErrorOf(const char* pszLine, const CContract* pContract = nullptr) {
  // At error level 0 nothing is thrown, so a bad line would give "" here as well. Use this helper
  // at level 1 or higher.
  SeqList list;
  try {
    TmplCompileLine(pContract, list, pszLine, "Sec");
  } catch (const TemplateError& error) {
    return error.what();
  }
  return "";
}

// Returns the first match. Since the chain starts with the option written last, a repeated option
// yields its last value. A null result means the option is absent, while one written as "FORMAT="
// gives "".
const char* OptionValue(const FIELD* pField, std::int32_t nId) {
  for (const FIELD_OPTION* p = pField->m_pOptions; p != nullptr; p = p->m_pNext) {
    if (p->m_nId == nId) return p->m_pszValue;
  }
  return nullptr;
}

// The position of a name in its vector is its column index, on which the expected field ids rest.
// The second layer is made only when names are given for it.
std::unique_ptr<CContract> ContractWithColumns(const std::vector<const char*>& prime,
                                               const std::vector<const char*>& second) {
  auto pContract = std::make_unique<CContract>();
  pContract->m_pWinMeta = std::make_unique<CWinMeta>();
  for (const char* pszName : prime) pContract->m_pWinMeta->m_Columns.AddNew(-1)->pszName = strdup(pszName);
  if (!second.empty()) {
    pContract->m_pWinMeta2 = std::make_unique<CWinMeta>();
    for (const char* pszName : second) pContract->m_pWinMeta2->m_Columns.AddNew(-1)->pszName = strdup(pszName);
  }
  return pContract;
}

TEST_F(TemplateCompilerTest, ErrorsCarryTheirExactMessages) {
  // Several cases meet a character the parser did not expect, and the message speaks of the end of
  // the line all the same. Comparisons do not chain, so the second '<' stands where '}' is due; an
  // unquoted number ends at the blank in "#1 + 2"; a blank before the comma ends the field; and a
  // second ':' has no place. Option names are quoted as written, so "just" stays "just". The last
  // case compiles, because an unknown field name is no error at level 1.
  const struct {
    const char* pszLine;
    const char* pszMessage;
  } cases[] = {
      {"{\"a\" < \"b\" < \"c\"}", "Found end of line where } was expected in template [Sec]"},
      {"{}", "Ambiguous Field Name:  in Template [Sec]"},
      {"{ITEM_U}", "Ambiguous Field Name: ITEM_U in Template [Sec]"},
      {"{CONTRACT_ID,JUSTIFY=Q}",
       "Unknown Justification Q for option JUSTIFY of field CONTRACT_ID in template [Sec]"},
      {"{CONTRACT_ID,just=q}",
       "Unknown Justification q for option just of field CONTRACT_ID in template [Sec]"},
      {"{CALL_ORDER,SIZE}", "Field Option SIZE requires value for field CALL_ORDER in template [Sec]"},
      {"{CALL_ORDER,FORMAT,SIZE=2}",
       "Field Option FORMAT requires value for field CALL_ORDER in template [Sec]"},
      {"{CONTRACT_ID,S=3}", "Ambiguous Field Option S for field CONTRACT_ID in template [Sec]"},
      {"{CONTRACT_ID,BOGUS}", "Unknown Field Option: BOGUS for field: CONTRACT_ID in template [Sec]"},
      {"{\"x\",SIZE=2,WIDE=3}", "Unknown Field Option: WIDE for field: STRING in template [Sec]"},
      {"{#1 + 2}", "Found end of line where } was expected in template [Sec]"},
      {"{CONTRACT_ID ,SIZE=3}", "Found end of line where } was expected in template [Sec]"},
      {"{(\"a\" \"b\"}", "Found end of line where ) was expected in template [Sec]"},
      {"{\"a\"\n", "Found end of line where } was expected in template [Sec]"},
      {"{CONTRACT_ID ? CALL_ORDER : AGENCY : PRIME_ID}",
       "Found end of line where } was expected in template [Sec]"},
      {"text {NOSUCHFIELD} \\{", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CompileErrorOf(c.pszLine), c.pszMessage) << c.pszLine;
}

TEST_F(TemplateCompilerTest, UserFieldsAreNamedUnknownInMessages) {
  // The two columns before it put SubName at index 2. It resolves through the contract, yet the
  // message does not show the column's name.
  const auto pContract = ContractWithColumns({"Vendor", "Kind", "SubName"}, {});
  EXPECT_EQ(CompileErrorOf("{SubName,SIZE}", pContract.get()),
            "Field Option SIZE requires value for field Unknown in template [Sec]");
}

TEST_F(TemplateCompilerTest, UnknownNamesAreErrorsOnlyFromLevelTwo) {
  {
    // At level 1 an unknown name becomes a string field with null text, and its options are still
    // parsed.
    CompiledField piece("{NOSUCHFIELD,SIZE=4}");
    ASSERT_NE(piece.m_pField, nullptr);
    EXPECT_EQ(piece.m_pField->m_nId, kFieldIdString);
    EXPECT_EQ(piece.m_pField->m_pszText, nullptr);
    EXPECT_STREQ(OptionValue(piece.m_pField, kOptSize), "4");
  }
  g_nTmplErrorLevel = 2;
  EXPECT_EQ(CompileErrorOf("{NOSUCHFIELD}"), "Unknown Field Name NOSUCHFIELD in template [Sec]");
  // An abbreviation that resolves is not an unknown name, so level 2 accepts it.
  EXPECT_EQ(CompileErrorOf("{CON_ID}"), "");
}

TEST_F(TemplateCompilerTest, LevelZeroDropsTheMessageAndTheBadLine) {
  g_nTmplErrorLevel = 0;
  SeqList list;
  // The result counts pieces. The text "ok " ahead of the bad field is dropped too, so a failed
  // line leaves nothing behind in the list.
  EXPECT_EQ(TmplCompileLine(nullptr, list, "ok {ITEM_U} rest", "Sec"), 0);
  EXPECT_EQ(list.get(), nullptr);

  LineList lines = TmplCompile(nullptr, "first\n{ITEM_U}\nlast\n", "Sec");
  ASSERT_NE(lines.get(), nullptr);
  ASSERT_NE(lines->m_pNext, nullptr);
  // Within a section the bad line keeps its place as a line without pieces, and the lines after it
  // still compile.
  EXPECT_EQ(lines->m_pNext->m_pSeq, nullptr);
  ASSERT_NE(lines->m_pNext->m_pNext, nullptr);
  EXPECT_STREQ(lines->m_pNext->m_pNext->m_pSeq->m_pThen->m_pszText, "last\n");
}

TEST_F(TemplateCompilerTest, DeepNestingIsAnErrorNotAStackOverflow) {
  // The parentheses are balanced, so depth is the one thing that can stop this line.
  const std::string strDeep = "{" + std::string(5000, '(') + "\"a\"" + std::string(5000, ')') + "}";
  EXPECT_EQ(CompileErrorOf(strDeep.c_str()), "Condition nested too deeply in template [Sec]");
  std::string strChain = "{\"a\"";
  // A flat chain without parentheses counts toward the depth too.
  for (int i = 0; i < 5000; ++i) strChain += " || \"a\"";
  strChain += "}";
  EXPECT_EQ(CompileErrorOf(strChain.c_str()), "Condition nested too deeply in template [Sec]");
  std::string strModest = "{\"a\"";
  // Fifty groups joined by && stay within the limit, so conditions of ordinary size must go on
  // compiling.
  for (int i = 0; i < 50; ++i) strModest += " && (\"b\" || \"c\")";
  strModest += "}";
  EXPECT_EQ(CompileErrorOf(strModest.c_str()), "");
}

// A backslash before an ordinary character is dropped, but "\0", a backslash before a blank and
// one before a tab each give a backslash. "\x" takes the next two characters: in "\x4" plus
// newline the newline counts as digit 0, which makes 0x40, '@', and is used up. With fewer than
// two characters the byte is zero, and a zero byte adds nothing to the text, so "a\x00b" becomes
// "ab".
TEST_F(TemplateCompilerTest, LiteralEscapes) {
  const struct {
    const char* pszLine;
    const char* pszText;
  } cases[] = {
      {"\\x41", "A"},          {"\\x4a\\x4A", "JJ"},  {"a\\{b", "a{b"},     {"a\\\\b", "a\\b"},
      {"\\q", "q"},            {"\\n\\t\\r", "\n\t\r"}, {"\\b\\f", "\b\f"},  {"\\0z", "\\z"},
      {"\\ z", "\\z"},         {"\\\tz", "\\z"},      {"\\x4\n", "@"},     {"\\x4", ""},
      {"\\x", ""},             {"ab\\", "ab"},        {"a\\x00b", "ab"},
  };
  for (const auto& c : cases) {
    SeqList list;
    // One piece is expected even where the text comes out empty.
    ASSERT_EQ(TmplCompileLine(nullptr, list, c.pszLine, "Sec"), 1) << c.pszLine;
    const FIELD* pField = list->m_pThen;
    EXPECT_EQ(pField->m_nId, kFieldIdString);
    EXPECT_STREQ(pField->m_pszText, c.pszText) << c.pszLine;
  }
}

// A character that is no hex digit counts as 0 in its own place: "Fg" is 0xF0 and "g1" is 0x01.
// Both characters must be there, so "4" gives 0 and not 4, as do an empty string and null.
TEST_F(TemplateCompilerTest, ParseHexByte) {
  const struct {
    const char* pszText;
    int nValue;
  } cases[] = {{"41", 0x41}, {"fF", 0xFF}, {"Fg", 0xF0}, {"g1", 0x01}, {"4", 0}, {"", 0}, {nullptr, 0}};
  for (const auto& c : cases) EXPECT_EQ(ParseHexByte(c.pszText), c.nValue) << (c.pszText ? c.pszText : "null");
}

TEST_F(TemplateCompilerTest, SectionsAreCutIntoLinesWithTheirNewlines) {
  EXPECT_EQ(TmplCompile(nullptr, "", "Sec"), nullptr);
  EXPECT_EQ(TmplCompile(nullptr, nullptr, "Sec"), nullptr);
  // Leading blanks are kept, an empty line stays as a bare newline, and the last line gets the
  // newline it lacks, so "b" becomes "b\n".
  LineList lines = TmplCompile(nullptr, "  a\n\nb", "Sec");
  std::vector<std::string> texts;
  for (const LINE* p = lines.get(); p != nullptr; p = p->m_pNext) {
    texts.push_back(p->m_pSeq != nullptr ? p->m_pSeq->m_pThen->m_pszText : "<none>");
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"  a\n", "\n", "b\n"}));
}

// The texts of a line's literal pieces, joined.
std::string LiteralText(const LINE* pLine) {
  std::string strText;
  for (const SEQ* p : Pieces(pLine->m_pSeq)) {
    // Text is appended without a null check, so the line must not hold an unknown field name,
    // which compiles to a string field with null text.
    if (p->m_pCond == nullptr && p->m_pThen->m_nId == kFieldIdString) strText += p->m_pThen->m_pszText;
    else strText += "<field>";
  }
  return strText;
}

TEST_F(TemplateCompilerTest, ABackslashAtTheEndJoinsTheNextLine) {
  // A joined line stays a record of its own and merely loses its newline, so four lines are
  // expected. Blanks and tabs after the backslash do not matter, while the blank before it is
  // kept. In the last line the backslash is doubled and not at the end, so it is an ordinary
  // escape and the newline remains.
  LineList lines = TmplCompile(nullptr, "Total: {CONTRACT_TOTAL}\\\nend\nx \\ \t\nkept\\\\x\n", "Sec");
  std::vector<std::string> texts;
  for (const LINE* p = lines.get(); p != nullptr; p = p->m_pNext) texts.push_back(LiteralText(p));
  EXPECT_EQ(texts, (std::vector<std::string>{"Total: <field>", "end\n", "x ", "kept\\x\n"}));
}

TEST_F(TemplateCompilerTest, AFieldPieceWithoutQuestionMark) {
  {
    CompiledField piece("{contract_id}");
    EXPECT_EQ(piece.m_list->m_pCond, nullptr);
    EXPECT_EQ(piece.m_pField->m_nId, 8);
    EXPECT_EQ(piece.m_list->m_pElse, nullptr);
  }
  {
    // An operator without '?' prints TRUE or FALSE.
    CompiledField piece("{\"a\" == \"b\"}");
    const SEQ* pSeq = piece.m_list.get();
    ASSERT_NE(pSeq->m_pCond, nullptr);
    // Operator numbers are separate from field ids: 8 stands for "==" here and for the field
    // CONTRACT_ID above.
    EXPECT_EQ(pSeq->m_pCond->m_nOperator, 8);
    EXPECT_STREQ(pSeq->m_pThen->m_pszText, "TRUE");
    EXPECT_STREQ(pSeq->m_pElse->m_pszText, "FALSE");
  }
}

TEST_F(TemplateCompilerTest, ConditionsGroupAndBranch) {
  {
    SeqList list;
    // && binds tighter than ||, so this reads as (CALL_ORDER && AGENCY) || PRIME_ID: the root is
    // operator 2 and its left side operator 1. In the next block the parentheses turn this around.
    TmplCompileLine(nullptr, list, "{CALL_ORDER && AGENCY || PRIME_ID ? \"t\" : \"e\"}", "Sec");
    const SEQ* pSeq = list.get();
    const COND* pRoot = pSeq->m_pCond;
    ASSERT_NE(pRoot, nullptr);
    EXPECT_EQ(pRoot->m_nOperator, 2);
    ASSERT_NE(pRoot->m_pLeft, nullptr);
    EXPECT_EQ(pRoot->m_pLeft->m_nOperator, 1);
    EXPECT_EQ(pRoot->m_pLeft->m_pLeft->m_pField->m_nId, 7);
    EXPECT_EQ(pRoot->m_pLeft->m_pRight->m_pField->m_nId, 80);
    EXPECT_EQ(pRoot->m_pRight->m_pField->m_nId, 24);
    EXPECT_STREQ(pSeq->m_pThen->m_pszText, "t");
    EXPECT_STREQ(pSeq->m_pElse->m_pszText, "e");
  }
  {
    SeqList list;
    TmplCompileLine(nullptr, list, "{CALL_ORDER && (AGENCY || PRIME_ID) ? \"t\"}", "Sec");
    const COND* pRoot = list->m_pCond;
    EXPECT_EQ(pRoot->m_nOperator, 1);
    EXPECT_EQ(pRoot->m_pRight->m_nOperator, 2);
    // Without a ':' part there is no else field, so m_pElse is null.
    EXPECT_EQ(list->m_pElse, nullptr);
  }
  // "=" and "==" are the same operator.
  const struct {
    const char* pszOperator;
    int nId;
  } relations[] = {{">", 3}, {"<", 4}, {">=", 5}, {"<=", 6}, {"!=", 7}, {"==", 8}, {"=", 8}};
  for (const auto& r : relations) {
    // A computed number ends at a blank, not at an operator.
    const std::string strLine = std::string("{#1 ") + r.pszOperator + " #2}";
    CompiledField piece(strLine.c_str());
    ASSERT_NE(piece.m_list->m_pCond, nullptr) << r.pszOperator;
    EXPECT_EQ(piece.m_list->m_pCond->m_nOperator, r.nId) << r.pszOperator;
  }
}

// Inside quotes a doubled quote stands for one quote, and a quoted number may contain blanks, so
// "1 + 2" survives whole. An included section keeps its brackets in the text, while the blanks
// between ']' and '}' are skipped.
TEST_F(TemplateCompilerTest, QuotedLiteralsNumbersAndIncludes) {
  SeqList list;
  ASSERT_EQ(TmplCompileLine(nullptr, list,
                            "{\"a \"\"b\"\" c\"}{#\"1 + 2\"}{#3,JUSTIFY=L}{[Other Section]  }", "Sec"),
            4);
  const std::vector<const SEQ*> pieces = Pieces(list.get());
  EXPECT_EQ(pieces[0]->m_pThen->m_nId, kFieldIdString);
  EXPECT_STREQ(pieces[0]->m_pThen->m_pszText, "a \"b\" c");
  EXPECT_EQ(pieces[1]->m_pThen->m_nId, kFieldIdNumberString);
  EXPECT_STREQ(pieces[1]->m_pThen->m_pszText, "1 + 2");
  // A computed number is right-justified unless told otherwise.
  EXPECT_TRUE(IsFlagSet(pieces[1]->m_pThen->m_wFlags, kFieldRight));
  EXPECT_FALSE(IsFlagSet(pieces[2]->m_pThen->m_wFlags, kFieldRight));
  EXPECT_EQ(pieces[3]->m_pThen->m_nId, kFieldIdTemplate);
  EXPECT_STREQ(pieces[3]->m_pThen->m_pszText, "[Other Section]");
}

TEST_F(TemplateCompilerTest, FieldNamesResolveInOrder) {
  // The names are chosen to clash. CHECK would be column 1 but the built-in field wins; "subname"
  // is also in the second layer but the prime one is searched first; CON_TOTAL could be read as a
  // shortened name but the column is found before that.
  const auto pContract = ContractWithColumns({"Vendor", "CHECK", "SubName", "CON_TOTAL"}, {"MiscOne", "subname"});
  // A column's id is its index plus 1000 in the prime layer and plus 2000 in the second, so
  // SubName at index 2 is 1002.
  const struct {
    const char* pszName;
    int nId;
  } cases[] = {
      {"contract_id", 8},  // exact, any case
      {"CHECK", 27},       // a row hides a column of the same name
      {"SubName", 1002},   // prime layer column 2
      {"subNAME", 1002},   // the prime layer before the second
      {"MiscOne", 2000},   // second layer column 0
      {"CON_TOTAL", 1003},  // a column before any shortening
      {"CONTRACT_DESC", 19},  // the only row beginning so
      {"CON_ID", 8},       // abbreviation
      {"IT_QUAN", 45},
      {"OTHER_CONTRACT_TYPE", 12},
      {"CONTRACT_TYPE", 11},
      {"SUBITEM_QUANTITY", 65},
  };
  for (const auto& c : cases) {
    const std::string strLine = std::string("{") + c.pszName + "}";
    CompiledField piece(strLine.c_str(), pContract.get());
    ASSERT_NE(piece.m_pField, nullptr) << c.pszName;
    EXPECT_EQ(piece.m_pField->m_nId, c.nId) << c.pszName;
  }
  // The table row behind a column field bears a marker name that differs by layer. It is not the
  // column's name, so the column has to be told from the id.
  CompiledField user("{SubName}", pContract.get());
  EXPECT_STREQ(user.m_pField->m_pRow->m_pszName, "##SUB##");
  CompiledField misc("{MiscOne}", pContract.get());
  EXPECT_STREQ(misc.m_pField->m_pRow->m_pszName, "##DAT##");
}

TEST_F(TemplateCompilerTest, OptionsSetFlagsAndValues) {
  // The kField constants are bit numbers, not masks, so they are shifted before being compared
  // with the whole flag word.
  const std::uint16_t kRight = 1u << kFieldRight;
  const std::uint16_t kLeft = 1u << kFieldLeft;
  const std::uint16_t kCentred = 1u << kFieldCentred;
  const std::uint16_t kCommas = 1u << kFieldCommas;
  const std::uint16_t kRepeat = 1u << kFieldRepeat;
  // Defaults come from the field: SUBITEM_QUANTITY starts right-justified with commas, CONTRACT_ID
  // with no flags. An empty JUSTIFY returns to that default, even after JUSTIFY=L. A switch such
  // as REPEAT is on when it stands alone or has "yes" or 1, and off with N or an empty value.
  // Option names may be shortened, as in "repe", and an empty option between two commas is
  // skipped.
  const struct {
    const char* pszLine;
    std::uint16_t wFlags;
  } cases[] = {
      {"{SUBITEM_QUANTITY}", kRight | kCommas},
      {"{SUBITEM_QUANTITY,JUSTIFY=L}", kLeft | kCommas},
      {"{SUBITEM_QUANTITY,JUSTIFY=center}", kCentred | kCommas},
      {"{SUBITEM_QUANTITY,JUSTIFY=}", kRight | kCommas},
      {"{SUBITEM_QUANTITY,COMMAS=N}", kRight},
      {"{CONTRACT_ID}", 0},
      {"{CONTRACT_ID,JUSTIFY=r}", kRight},
      {"{CONTRACT_ID,JUSTIFY=L,JUSTIFY=}", 0},
      {"{CONTRACT_ID,REPEAT}", kRepeat},
      {"{CONTRACT_ID,REPEAT,REPEAT=N}", 0},
      {"{CONTRACT_ID,REPEAT=}", 0},
      {"{CONTRACT_ID,repe=yes,  MONEY,RESET=1}", kRepeat | (1u << kFieldMoney) | (1u << kFieldReset)},
      {"{CONTRACT_ID,,REPEAT}", kRepeat},
  };
  for (const auto& c : cases) {
    CompiledField piece(c.pszLine);
    ASSERT_NE(piece.m_pField, nullptr) << c.pszLine;
    EXPECT_EQ(piece.m_pField->m_wFlags, c.wFlags) << c.pszLine;
    // Options that act through flags are not stored in the chain as well.
    EXPECT_EQ(piece.m_pField->m_pOptions, nullptr) << c.pszLine;
  }
}

TEST_F(TemplateCompilerTest, OptionValuesAreKeptLastWrittenFirst) {
  // Each option goes to the front of the chain, so the expected list runs backwards, and a
  // repeated SIZE keeps both entries. "SI" is long enough to mean SIZE, the blanks around 5 are
  // trimmed, quotes are removed, and "FORMAT=" is stored with an empty value.
  CompiledField piece("{CONTRACT_ID,SIZE=3,SI= 5 ,SUBSTRING=\"2.3\",REPLACE=-/,FORMAT=}");
  const FIELD_OPTION* pOption = piece.m_pField->m_pOptions;
  std::vector<std::pair<int, std::string>> options;
  for (; pOption != nullptr; pOption = pOption->m_pNext) options.emplace_back(pOption->m_nId, pOption->m_pszValue);
  const std::vector<std::pair<int, std::string>> expected = {
      {kOptFormat, ""}, {kOptReplace, "-/"}, {kOptSubstring, "2.3"}, {kOptSize, "5"}, {kOptSize, "3"}};
  EXPECT_EQ(options, expected);
  // A value ends at a parenthesis unless quoted.
  CompiledField adjust("{CONTRACT_TOTAL,ADJUST=\"(@Val+1)*2\",MINLINES=@LineIndex+1}");
  EXPECT_STREQ(OptionValue(adjust.m_pField, kOptAdjust), "(@Val+1)*2");
  EXPECT_STREQ(OptionValue(adjust.m_pField, kOptMinLines), "@LineIndex+1");
}

TEST_F(TemplateCompilerTest, LongNamesAndValuesAreNotCut) {
  // Three thousand characters for both the text and the option value, so that a fixed-size buffer
  // on either path would show. The comparisons are by content, since one side is a std::string.
  const std::string strLong(3000, 'v');
  const std::string strLine = "{\"" + strLong + "\",FORMAT=" + strLong + "}";
  CompiledField piece(strLine.c_str());
  EXPECT_EQ(piece.m_pField->m_pszText, strLong);
  EXPECT_EQ(OptionValue(piece.m_pField, kOptFormat), strLong);
}

}  // namespace
}  // namespace tmpl
