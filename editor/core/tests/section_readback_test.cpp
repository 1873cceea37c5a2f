// A template section written into a configuration file by the editor, read back by the generator's
// configuration loader with the sections around it.
#include "contract/records/contract.h"
#include "contract/records/plate.h"
#include "editor/core/config_rewrite.h"
#include "editor/core/section_text.h"
#include "generator/config/config_loader.h"
#include "script/engine/script_engine.h"
#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>

namespace {

using namespace editor;

// Uses the generator's own loader, so a test fails if the editor's writer and the generator
// disagree about the file format. Each test writes m_path, calls Load() once and then compares
// sections through PlateText().
class SectionReadback : public ::testing::Test {
 protected:
  // A destructor's body runs before the members are destroyed, so the script engine ends while the
  // loader and the contract still exist.
  ~SectionReadback() override { ScriptTerm(); }

  // The template sections the generator reads from the folder's MORLEND.CFG.
  CContract& Load() {
    ::testing::internal::CaptureStdout();
    // Standard output is captured around the call, so a test can also require that the loader
    // printed nothing.
    LoadConfiguration(m_loader, m_contract, m_folder.Prefix().c_str(), "morlend");
    m_strOutput = ::testing::internal::GetCapturedStdout();
    return m_contract;
  }
  std::string PlateText(const char* pszName) {
    const CPlate* pPlate = m_contract.FindPlate(pszName);
    // A missing section and one with a null text both read as "(none)", which keeps them apart
    // from an empty text and avoids building a string from null.
    return pPlate != nullptr && pPlate->pszText != nullptr ? pPlate->pszText : "(none)";
  }

  TempFolder m_folder;
  // Must stay below m_folder, because members are initialised in the order of their declaration.
  std::string m_path = m_folder / "MORLEND.CFG";
  ConfigLoader m_loader;
  CContract m_contract;
  std::string m_strOutput;
};

TEST_F(SectionReadback, AReplacedSectionAndItsNeighboursReadBackAsWritten) {
  WriteBytes(m_path,
             "[General Options]\r\n[Before]\r\nb 1\r\n[ contract header ]\r\nold\r\n; note\r\n[After]\r\na 1\r\na 2\r\n");
  const std::string text = "Contract {CONTRACT_ID}\n  indented\n\nafter a blank line\n";
  // "[ contract header ]" is found in spite of its letter case and inner blanks. Otherwise the
  // outcome would be Added and the old section would remain.
  ASSERT_EQ(WriteSectionIntoConfig(m_path, "Contract Header", text), ConfigWriteOutcome::Replaced);
  Load();
  EXPECT_EQ(PlateText("Contract Header"), text);
  EXPECT_EQ(PlateText("Before"), "b 1\n");
  EXPECT_EQ(PlateText("After"), "a 1\na 2\n");
  EXPECT_EQ(m_strOutput, "");
}

TEST_F(SectionReadback, AnAddedSectionReadsBackAfterTheLastOne) {
  // The last line has no line end. The writer must supply one, or the new header would run on as
  // "l[Summary]" and not be read as a header.
  WriteBytes(m_path, "[General Options]\n[Last]\nl");
  ASSERT_EQ(WriteSectionIntoConfig(m_path, "Summary", "s 1\ns 2"), ConfigWriteOutcome::Added);
  Load();
  EXPECT_EQ(PlateText("Last"), "l\n");
  EXPECT_EQ(PlateText("Summary"), "s 1\ns 2\n");
}

TEST_F(SectionReadback, TheLinesTheEditorWarnsAboutAreTheOnesTheGeneratorMisreads) {
  WriteBytes(m_path, "[General Options]\n");
  const std::string text = "kept\n; dropped\n[Stray]\nread as another section\n";
  const MisreadLines misread = FindMisreadLines(text);
  EXPECT_EQ(misread.comments, std::vector<int>{2});
  EXPECT_EQ(misread.headers, std::vector<int>{3});
  ASSERT_EQ(WriteSectionIntoConfig(m_path, "Body", text), ConfigWriteOutcome::Added);
  Load();
  // The comment line is dropped and "[Stray]" ends the section, so one of the four written lines
  // is left under Body.
  EXPECT_EQ(PlateText("Body"), "kept\n");
  EXPECT_EQ(PlateText("Stray"), "read as another section\n");
}

}  // namespace
