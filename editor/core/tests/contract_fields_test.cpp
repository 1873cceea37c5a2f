/*
 * Checks the texts shown for a contract's fields, the refresh of its stored check value and the
 * placing of two panes' controls. The field tests fill a contract record, turn it into a list of
 * id and text pairs and look the texts up by id. The layout tests pass in plain rectangles and
 * sizes, so no window is needed, and they express the expected edges through kSizingFrameWidth.
 */
#include "editor/core/contract_fields.h"

#include "contract/checks/check_value.h"
#include "contract/records/contract.h"
#include "editor/core/pane_geometry.h"
#include "editor/core/pane_metrics.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace {

using namespace editor;

// Seconds since 1970 in UTC. Noon keeps the calendar day the same in time zones less than twelve
// hours from UTC.
constexpr std::uint32_t k31Jan1999Noon = 917784000;
constexpr std::uint32_t k5Dec2023Noon = 1701777600;

// Keyed by id, so the order of the list does not matter. If an id came twice the later text would
// win, and at() throws for an id that is absent.
std::map<int, std::string> Texts(const CContract& contract) {
  std::map<int, std::string> texts;
  for (const FieldText& field : ContractFieldTexts(contract)) texts[field.nId] = field.text;
  return texts;
}

void AddCounty(CContract& contract, const char* pszName) {
  contract.m_Counties.AddNew(-1)->pszCountyName = strdup(pszName);
}

TEST(ContractFieldTexts, HeaderFieldsAsStoredAndDatesWithSlashes) {
  CContract contract;
  contract.pszContractID = strdup("C-100");
  contract.pszProjectNumber = strdup("NH-0042(7)");
  contract.pszPrimeID = strdup("P01");
  contract.pszControllingProject = strdup("PCN 12");
  contract.pszPrimeName = strdup("Prime Paving & Sons");
  contract.dLetingDate = k31Jan1999Noon;
  contract.dDateGenerated = k5Dec2023Noon;
  // Each line break becomes one blank, the last one included, so the expected text ends in a
  // blank.
  contract.pszLongDescription = strdup("Resurfacing\nand guard rail\n");
  // The stored value is shown as it is, not computed anew: 0xABC is padded to eight upper-case hex
  // digits.
  contract.dwCheckValue = 0xABC;
  AddCounty(contract, "Ashby");
  const std::map<int, std::string> texts = Texts(contract);
  EXPECT_EQ(texts.at(kFieldContractID), "C-100");
  EXPECT_EQ(texts.at(kFieldProjectID), "NH-0042(7)");
  EXPECT_EQ(texts.at(kFieldPrimeID), "P01");
  EXPECT_EQ(texts.at(kFieldControllingProject), "PCN 12");
  EXPECT_EQ(texts.at(kFieldPrimeName), "Prime Paving & Sons");
  EXPECT_EQ(texts.at(kFieldCounty), "Ashby");
  EXPECT_EQ(texts.at(kFieldLettingDate), "01/31/99");
  EXPECT_EQ(texts.at(kFieldDateGenerated), "12/05/23");
  EXPECT_EQ(texts.at(kFieldCheck), "00000ABC");
  EXPECT_EQ(texts.at(kFieldDescription), "Resurfacing and guard rail ");
  // The ten ids looked up above are all there are; a further field would fail here.
  EXPECT_EQ(texts.size(), 10u);
}

TEST(ContractFieldTexts, MultipleProjectsAndCountiesAndEmptyFields) {
  CContract contract;
  std::map<int, std::string> texts = Texts(contract);
  EXPECT_EQ(texts.at(kFieldCounty), "");
  EXPECT_EQ(texts.at(kFieldProjectID), "");
  EXPECT_EQ(texts.at(kFieldLettingDate), "        ");  // no date: eight blanks
  EXPECT_EQ(texts.at(kFieldCheck), "00000000");

  // A line break inside the project number means more than one project.
  contract.pszProjectNumber = strdup("NH-1\nNH-2");
  AddCounty(contract, "Ashby");
  AddCounty(contract, "Brent");
  texts = Texts(contract);
  EXPECT_EQ(texts.at(kFieldProjectID), "Multiple");
  EXPECT_EQ(texts.at(kFieldCounty), "Multiple");
}

TEST(ContractFieldTexts, TheDescriptionIsCutTo35999Characters) {
  CContract contract;
  // The 35998 letters and the line break make 35999 characters. The break turns into a blank, and
  // "bcd" falls past the limit.
  const std::string longText = std::string(35998, 'a') + "\nbcd";
  contract.pszLongDescription = strdup(longText.c_str());
  EXPECT_EQ(Texts(contract).at(kFieldDescription), std::string(35998, 'a') + " ");
}

TEST(RefreshContractCheck, StoresTheCurrentCheckValueEachTime) {
  CContract contract;
  contract.pszContractID = strdup("C-100");
  // A stale value, so that a refresh which stored nothing would be noticed.
  contract.dwCheckValue = 1;
  RefreshContractCheck(contract);
  const std::uint32_t dwFirst = contract.dwCheckValue;
  EXPECT_EQ(dwFirst, CalcCheckValue(contract));
  EXPECT_NE(dwFirst, 1u);
  // The field is a plain pointer to a strdup copy, so the old text is freed before the pointer is
  // overwritten.
  free(contract.pszContractID);
  contract.pszContractID = strdup("C-101");
  RefreshContractCheck(contract);
  EXPECT_EQ(contract.dwCheckValue, CalcCheckValue(contract));
}

TEST(DescriptionBoxRect, SpansThePaneButNeverLowerThanSixCheckFields) {
  // Left, top, right, bottom. Only the left and top count: the left, 10, is also used as the right
  // margin, while the old right and bottom are replaced.
  const Rect box{10, 200, 300, 260};
  const int f = kSizingFrameWidth;
  // 600 wide: 600 - 2 * 10; 500 high: 500 - 4f - 200.
  EXPECT_EQ(DescriptionBoxRect(box, 600, 500, 20), (Rect{10, 200, 590, 200 + 300 - 4 * f}));
  // 250 high would leave 50 - 4f; six fields of 20 are the floor.
  EXPECT_EQ(DescriptionBoxRect(box, 600, 250, 20), (Rect{10, 200, 590, 320}));
}

TEST(TemplatePaneLayout, ButtonsKeepTheirSizeInTheCornerAndTheTextFillsTheRest) {
  const int f2 = 2 * kSizingFrameWidth;
  // In the order name, text, proposal, config. The buttons are 100 and 110 wide and 24 high, sizes
  // that must survive the move.
  const TemplatePaneRects now{{60, 6, 200, 30}, {12, 40, 210, 200}, {130, 210, 230, 234}, {10, 210, 120, 234}};
  const TemplatePaneRects placed = TemplatePaneLayout(now, 500, 400);
  EXPECT_EQ(placed.name, (Rect{60, 6, 500 - f2, 30}));
  EXPECT_EQ(placed.proposal, (Rect{500 - f2 - 100, 400 - f2 - 24, 500 - f2, 400 - f2}));
  // Placed from the proposal button leftwards: that one starts at 400 - f2, so this one ends at
  // 400 - 2 * f2 and starts at 290 - 2 * f2.
  EXPECT_EQ(placed.config, (Rect{placed.proposal.left - f2 - 110, 400 - f2 - 24, placed.proposal.left - f2, 400 - f2}));
  // From 2f below the name to (400 - 6f - 24 - 30) lower.
  EXPECT_EQ(placed.text, (Rect{f2, 30 + f2, 500 - f2, 30 + f2 + 400 - 3 * f2 - 24 - 30}));
}

}  // namespace
