/*
 * Tests the two ways an edited template section is saved: ChangeProposal puts it into the contract
 * in memory, and ChangeConfig writes it into the generator's configuration file. Both take a
 * SectionEdit made of a name, a text and a flag for a text that was cut for display.
 * ScriptedUiServices replaces the user: a test queues file names and answers before the call that
 * will ask for them, then reads back the recorded beeps, messages, questions and dialogs. The path
 * string passed to ChangeConfig carries the chosen file from one call to the next.
 */
#include "editor/core/section_actions.h"

#include "contract/records/contract.h"
#include "contract/records/plate.h"
#include "editor/core/scripted_ui_services.h"
#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>

namespace {

using namespace editor;

// A mask and not a bit position, because Modified() ands it with the flag word directly.
constexpr std::uint16_t kModified = 1;

class SectionActions : public ::testing::Test {
 protected:
  SectionActions() { m_contract.AddPlate("Header", "old\n"); }
  bool Modified() const { return (m_contract.m_wFlags & kModified) != 0; }
  // Needs the "Header" section to exist, since the found pointer is used at once.
  std::string Plate() const { return m_contract.FindPlate("Header")->pszText; }

  ScriptedUiServices m_ui;
  CContract m_contract;
  TempFolder m_folder;
};

TEST_F(SectionActions, ChangeProposalStoresAChangedTextAndMarksTheContract) {
  // The same text counts as no change: the result is false and the contract stays unmarked, but
  // the beep still confirms the command.
  EXPECT_FALSE(ChangeProposal(m_ui, &m_contract, {"Header", "old\n", false}));
  EXPECT_FALSE(Modified());
  EXPECT_EQ(m_ui.Beeps(), 1);

  EXPECT_TRUE(ChangeProposal(m_ui, &m_contract, {"Header", "new\ntext", false}));
  EXPECT_EQ(Plate(), "new\ntext");
  EXPECT_TRUE(Modified());
  EXPECT_EQ(m_ui.Beeps(), 2);

  // No section of that name: nothing is stored, the beep still confirms; no contract: nothing.
  EXPECT_FALSE(ChangeProposal(m_ui, &m_contract, {"Missing", "x", false}));
  EXPECT_EQ(m_contract.FindPlate("Missing"), nullptr);
  EXPECT_FALSE(ChangeProposal(m_ui, nullptr, {"Header", "x", false}));
  // Two beeps came from the earlier calls and one from the missing section. The call without a
  // contract adds none.
  EXPECT_EQ(m_ui.Beeps(), 3);
}

TEST_F(SectionActions, ATextCutForDisplayIsNeverWrittenBack) {
  const std::string path = m_folder / "gen.cfg";
  WriteBytes(path, "[Header]\nold\n");
  std::string strConfigPath = path;
  const SectionEdit cut{"Header", "short", true};
  // One character above the 35,999 limit. It is not flagged as cut, so its length alone must get
  // it refused.
  const SectionEdit tooLong{"Header", std::string(36000, 'x'), false};
  for (const SectionEdit& edit : {cut, tooLong}) {
    EXPECT_FALSE(ChangeProposal(m_ui, &m_contract, edit));
    ChangeConfig(m_ui, &m_contract, edit, strConfigPath);
  }
  EXPECT_EQ(Plate(), "old\n");
  EXPECT_FALSE(Modified());
  EXPECT_EQ(ReadBytes(path), "[Header]\nold\n");
  // Two edits through two functions give four refusals, each with its own message.
  ASSERT_EQ(m_ui.Messages().size(), 4u);
  EXPECT_NE(m_ui.Messages()[0].text.find("is not written back"), std::string::npos);
  // The beep confirms a handled command, so a refusal gives the message alone.
  EXPECT_EQ(m_ui.Beeps(), 0);
}

TEST_F(SectionActions, TheConfigurationPathIsAskedForAndKeptOnlyAfterASuccessfulWrite) {
  const std::string good = m_folder / "gen.cfg";
  WriteBytes(good, "[Other]\no\n");
  std::string strConfigPath;

  // A file that cannot be opened is not remembered.
  m_ui.QueueFile(m_folder / "missing.cfg");
  ChangeConfig(m_ui, &m_contract, {"Header", "h", false}, strConfigPath);
  EXPECT_EQ(strConfigPath, "");
  ASSERT_EQ(m_ui.SaveDialogs().size(), 1u);
  const SaveFileDialog& dialog = m_ui.SaveDialogs()[0];
  EXPECT_EQ(dialog.strTitle, "Save Template Section");
  EXPECT_EQ(dialog.strName, "gen");
  EXPECT_EQ(dialog.strDefaultExtension, "cfg");
  EXPECT_EQ(dialog.strFilter, "CFG Files (*.cfg);;All Files (*.*)");
  EXPECT_EQ(m_ui.Messages().back().text, "Cannot open file " + m_folder / "missing.cfg");

  // Cancelled: nothing happens.
  m_ui.QueueFile(std::nullopt);
  ChangeConfig(m_ui, &m_contract, {"Header", "h", false}, strConfigPath);
  // Still only the message about the missing file: cancelling adds none.
  EXPECT_EQ(m_ui.Messages().size(), 1u);

  m_ui.QueueFile(good);
  ChangeConfig(m_ui, &m_contract, {"Header", "h", false}, strConfigPath);
  EXPECT_EQ(strConfigPath, good);
  EXPECT_EQ(m_ui.Messages().back().text, "Section Header Added to file " + good);
  EXPECT_EQ(m_ui.Messages().back().icon, MessageIcon::None);

  // A name in the code page's own characters is written as its bytes and named in the message as
  // the user sees it.
  m_contract.AddPlate("Caf\xE9", "c");
  ChangeConfig(m_ui, &m_contract, {"Caf\xE9", "c", false}, strConfigPath);
  EXPECT_EQ(m_ui.Messages().back().text, "Section Caf\xC3\xA9 Added to file " + good);

  // The next write goes to the same file without a dialog.
  ChangeConfig(m_ui, &m_contract, {"Header", "h2", false}, strConfigPath);
  // The three dialogs are the missing file, the cancelled one and the accepted one. Both writes
  // after that used the remembered path.
  EXPECT_EQ(m_ui.SaveDialogs().size(), 3u);
  EXPECT_EQ(m_ui.Messages().back().text, "Section Header Replaced in file " + good);
  // The replaced section keeps its place before the one added later, and "h2", which was passed
  // without a line end, gets one.
  EXPECT_EQ(ReadBytes(good), "[Other]\no\n[Header]\nh2\n[Caf\xE9]\nc\n");
}

TEST_F(SectionActions, LinesTheGeneratorWouldMisreadAreQuestionedFirst) {
  const std::string path = m_folder / "gen.cfg";
  WriteBytes(path, "[Header]\nold\n");
  std::string strConfigPath = path;
  const SectionEdit edit{"Header", "a\n[Next]\n ;c", false};
  m_ui.QueueAnswer(Answer::No);
  ChangeConfig(m_ui, &m_contract, edit, strConfigPath);
  EXPECT_EQ(ReadBytes(path), "[Header]\nold\n");
  ASSERT_EQ(m_ui.Questions().size(), 1u);
  EXPECT_NE(m_ui.Questions()[0].find("line(s) 2 begin with '['"), std::string::npos) << m_ui.Questions()[0];
  EXPECT_NE(m_ui.Questions()[0].find("line(s) 3 begin with ';'"), std::string::npos) << m_ui.Questions()[0];

  m_ui.QueueAnswer(Answer::Yes);
  ChangeConfig(m_ui, &m_contract, edit, strConfigPath);
  // After a yes, the questioned lines are written unchanged.
  EXPECT_EQ(ReadBytes(path), "[Header]\na\n[Next]\n ;c\n");
}

}  // namespace
