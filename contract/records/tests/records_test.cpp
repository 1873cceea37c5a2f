/*
 * Checks what Copy carries over for the contract's record types: texts are duplicated, numbers are
 * taken as they are, and some records leave part of themselves out. The tests fill a source, copy
 * it into a fresh or already used target and compare field by field. The plate tests also follow
 * the compiled form cached beside the text, counting calls of its free function in a global that
 * each of them resets first.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "contract/records/item.h"
#include "contract/helpers/no_value.h"
#include "contract/records/plate.h"
#include "contract/records/small_records.h"

namespace {

TEST(Item, CopyIsDeepAndKeepsEveryField) {
  CItem source;
  source.m_wFlags = 0x0061;
  source.pszLineNumber = strdup("0010");
  source.pszAltCode = strdup("01A");
  source.pszItemNumber = strdup("202-0001");
  source.pszUnit = strdup("LF");
  source.pszShortDescription = strdup("Curb");
  source.pszLongDescription = strdup("Concrete curb\ntype B");
  source.fQuantity = 120.5;
  source.fUnitPrice = NoValue();
  source.fUnitPrice2 = 3.25;
  source.fExtension = 99.75;

  CItem copy;
  // The target already holds a text, so Copy has to replace it, not just fill null fields.
  copy.pszUnit = strdup("old");
  copy.Copy(source);
  EXPECT_EQ(copy.m_wFlags, 0x0061);
  EXPECT_EQ(copy.fQuantity, 120.5);
  // A missing price is tested through HasValue, while the fields with real numbers are compared
  // directly.
  EXPECT_FALSE(HasValue(copy.fUnitPrice));
  EXPECT_EQ(copy.fUnitPrice2, 3.25);
  EXPECT_EQ(copy.fExtension, 99.75);
  // Pointers to members let one loop check the six texts; a text field added to CItem has to be
  // added here too.
  char* CItem::*texts[] = {&CItem::pszLineNumber, &CItem::pszAltCode, &CItem::pszItemNumber,
                                  &CItem::pszUnit, &CItem::pszShortDescription, &CItem::pszLongDescription};
  for (auto text : texts) {
    ASSERT_NE(copy.*text, nullptr);
    EXPECT_STREQ(copy.*text, source.*text);
    // Equal pointers would mean that both items share one buffer, and a change to one would reach
    // the other.
    EXPECT_NE(copy.*text, source.*text);
  }
}

TEST(Item, CopyOfNullTextsClearsTheTarget) {
  CItem source;
  CItem copy;
  copy.pszLineNumber = strdup("0020");
  copy.pszLongDescription = strdup("x");
  copy.Copy(source);
  EXPECT_EQ(copy.pszLineNumber, nullptr);
  EXPECT_EQ(copy.pszLongDescription, nullptr);
}

TEST(SmallRecords, CopiesCarryTheirFields) {
  CCounty county;
  county.pszCountyID = strdup("07");
  county.pszCountyName = strdup("Lake");
  CCounty countyCopy;
  countyCopy.Copy(county);
  EXPECT_STREQ(countyCopy.pszCountyID, "07");
  EXPECT_STREQ(countyCopy.pszCountyName, "Lake");

  CSite site;
  site.dStartDate = 0xF0000000u;  // dates are unsigned 32-bit values
  site.dEndDate = 12;
  // A negative count of days has to come through unchanged; Copy does no range check.
  site.iEstimatedDays = -3;
  site.fDamages = 1500.5;
  site.pszTypeDays = strdup("Working");
  site.pszDescription = strdup("Bridge");
  CSite siteCopy;
  siteCopy.Copy(site);
  EXPECT_EQ(siteCopy.dStartDate, 0xF0000000u);
  EXPECT_EQ(siteCopy.dEndDate, 12u);
  EXPECT_EQ(siteCopy.iEstimatedDays, -3);
  EXPECT_EQ(siteCopy.fDamages, 1500.5);
  EXPECT_STREQ(siteCopy.pszTypeDays, "Working");
  EXPECT_STREQ(siteCopy.pszDescription, "Bridge");

  CNote note;
  note.iNumber = 2;
  note.dDate = 86400;
  note.pszText = strdup("line 1\nline 2");
  CNote noteCopy;
  noteCopy.Copy(note);
  EXPECT_EQ(noteCopy.iNumber, 2);
  EXPECT_EQ(noteCopy.dDate, 86400u);
  EXPECT_STREQ(noteCopy.pszText, "line 1\nline 2");
}

TEST(SmallRecords, OtherReportCopyLeavesTheFlags) {
  COtherRpt report;
  report.m_wFlags = 0x0004;
  report.wNumber = 65535;
  report.pszTitle = strdup("Summary");
  report.pszPlateName = strdup("SUMMARY_RPT");
  COtherRpt copy;
  copy.m_wFlags = 0x0100;
  copy.Copy(report);
  // The target keeps its own 0x0100 and takes nothing of the source's 0x0004, unlike CItem, whose
  // Copy does take the flags.
  EXPECT_EQ(copy.m_wFlags, 0x0100);
  EXPECT_EQ(copy.wNumber, 65535);
  EXPECT_STREQ(copy.pszTitle, "Summary");
  EXPECT_STREQ(copy.pszPlateName, "SUMMARY_RPT");
}

int g_freed = 0;
// Stands in for the function that knows the real type behind the void pointer; the plate can free
// its compiled form only through it.
void FreeProbe(void* p) {
  ++g_freed;
  delete static_cast<int*>(p);
}

TEST(Plate, CopyTakesTheTextOnlyAndTheCompiledFormIsFreedByItsOwnerFunction) {
  g_freed = 0;
  {
    CPlate source;
    source.m_wFlags = 1;
    source.pszText = strdup("{CONTRACT_ID}");
    source.SetCompiled(new int(1), FreeProbe);

    CPlate copy;
    copy.SetCompiled(new int(2), FreeProbe);  // built from the text that the copy replaces
    copy.Copy(source);
    EXPECT_STREQ(copy.pszText, "{CONTRACT_ID}");
    EXPECT_NE(copy.pszText, source.pszText);
    // The source has flag word 1, so the 0 shows that Copy passes over the flags of a plate.
    EXPECT_EQ(copy.m_wFlags, 0);
    EXPECT_EQ(copy.GetCompiled(), nullptr);
    // The one freed so far is the copy's own 2, stale once its text was replaced; the source keeps
    // its 1, as sharing it would free it twice.
    EXPECT_EQ(g_freed, 1);
    EXPECT_NE(source.GetCompiled(), nullptr);

    source.SetCompiled(new int(3), FreeProbe);  // replacing frees the old form
    EXPECT_EQ(g_freed, 2);
  }
  EXPECT_EQ(g_freed, 3);  // the section frees what is still cached when it goes
}

TEST(Plate, SetTextDropsTheCompiledFormOfTheOldText) {
  g_freed = 0;
  CPlate plate;
  plate.SetText("{CONTRACT_ID}");
  plate.SetCompiled(new int(1), FreeProbe);
  plate.SetText("{LETTING_ID}");
  EXPECT_STREQ(plate.pszText, "{LETTING_ID}");
  EXPECT_EQ(plate.GetCompiled(), nullptr);
  EXPECT_EQ(g_freed, 1);
  // A null text is accepted and leaves the plate without a text.
  plate.SetText(nullptr);
  EXPECT_EQ(plate.pszText, nullptr);
}

}  // namespace
