#include "editor/core/editor_session.h"

#include "contract/confile/con_status.h"
#include "contract/confile/con_writer.h"
#include "contract/helpers/flag_word.h"
#include "editor/core/scripted_ui_services.h"
#include "testsupport/rich_contract.h"
#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>

namespace {

using namespace editor;

class RecordingFrame : public FrameSink {
 public:
  void ShowLoading(bool bShow) override { m_events.push_back(bShow ? "loading" : "loaded"); }
  void ShowContractTotal(const std::string& strTotal) override { m_events.push_back("total " + strTotal); }
  void DocumentChanged() override { m_events.push_back("changed"); }
  std::vector<std::string> m_events;
};

class EditorSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CContract contract;
    FillRichContract(contract);
    ASSERT_EQ(WriteCon(contract, m_strBid.c_str()), kConOk);
  }
  void MarkModified() { SetFlag(&m_session.Document().Contract()->m_wFlags, kContractModified, 1); }

  TempFolder m_folder;
  std::string m_strBid = m_folder / "C-100.con";
  ScriptedUiServices m_ui;
  RecordingFrame m_frame;
  RecentFiles m_recent;
  EditorSession m_session{m_ui, m_frame, m_recent};
};

TEST_F(EditorSessionTest, OpeningShowsTheNoticeTheTotalAndRemembersTheFile) {
  ASSERT_TRUE(m_session.OpenDocumentFile(m_strBid));
  ASSERT_EQ(m_frame.m_events.size(), 4u);
  EXPECT_EQ(m_frame.m_events[0], "loading");
  EXPECT_EQ(m_frame.m_events[1], "loaded");
  EXPECT_EQ(m_frame.m_events[2].rfind("total $", 0), 0u) << m_frame.m_events[2];
  EXPECT_EQ(m_frame.m_events[3], "changed");
  EXPECT_EQ(m_session.Document().PathName(), m_strBid);
  EXPECT_FALSE(m_session.Document().IsModified());
  EXPECT_EQ(m_recent.Entries(), std::vector<std::string>{m_strBid});
  EXPECT_TRUE(m_ui.Messages().empty());
}

TEST_F(EditorSessionTest, AFileThatCannotBeReadIsReportedAndLeavesNoContract) {
  ASSERT_TRUE(m_session.OpenDocumentFile(m_strBid));
  const std::string missing = m_folder / "missing.con";
  EXPECT_FALSE(m_session.OpenDocumentFile(missing));
  ASSERT_EQ(m_ui.Messages().size(), 1u);
  EXPECT_EQ(m_ui.Messages()[0].text, ConErrorText(kConCannotOpen, false));
  EXPECT_EQ(m_ui.Messages()[0].caption, "Error Opening Contract File");
  EXPECT_EQ(m_ui.Messages()[0].icon, MessageIcon::Exclamation);
  EXPECT_FALSE(m_session.Document().HasContract());
  EXPECT_EQ(m_session.Document().PathName(), m_strBid);
  EXPECT_EQ(m_recent.Entries().size(), 1u);
}

TEST_F(EditorSessionTest, ClosingAsksToSaveOnlyWithUnsavedEdits) {
  ASSERT_TRUE(m_session.OpenDocumentFile(m_strBid));
  EXPECT_TRUE(m_session.SaveModified());
  EXPECT_TRUE(m_ui.Questions().empty());

  MarkModified();
  m_ui.QueueAnswer(Answer::Cancel);
  EXPECT_FALSE(m_session.SaveModified());
  m_ui.QueueAnswer(Answer::No);
  EXPECT_TRUE(m_session.SaveModified());
  ASSERT_EQ(m_ui.Questions().size(), 2u);
  EXPECT_EQ(m_ui.Questions()[0], "Save changes to C-100.con?");
  EXPECT_TRUE(m_session.Document().IsModified());
}

TEST_F(EditorSessionTest, AnsweringYesWritesTheContractAndClearsTheMark) {
  ASSERT_TRUE(m_session.OpenDocumentFile(m_strBid));
  MarkModified();
  m_session.Document().Contract()->fExtraAmount = 99.5;
  m_ui.QueueAnswer(Answer::Yes);
  EXPECT_TRUE(m_session.SaveModified());
  EXPECT_FALSE(m_session.Document().IsModified());

  EditorSession reread(m_ui, m_frame, m_recent);
  ASSERT_TRUE(reread.OpenDocumentFile(m_strBid));
  EXPECT_EQ(reread.Document().Contract()->fExtraAmount, 99.5);
}

TEST_F(EditorSessionTest, ASaveThatFailsKeepsTheDocumentOpen) {
  ASSERT_TRUE(m_session.OpenDocumentFile(m_strBid));
  MarkModified();
  std::filesystem::remove_all(m_folder.Path());  // the folder to write into is gone
  m_ui.QueueAnswer(Answer::Yes);
  EXPECT_FALSE(m_session.SaveModified());
  EXPECT_TRUE(m_session.Document().IsModified());
  EXPECT_EQ(m_ui.Messages().size(), 1u);
}

TEST_F(EditorSessionTest, OpeningOverUnsavedEditsAsksFirst) {
  ASSERT_TRUE(m_session.OpenDocumentFile(m_strBid));
  MarkModified();
  m_ui.QueueAnswer(Answer::No);
  EXPECT_TRUE(m_session.OpenDocumentFile(m_strBid));
  ASSERT_EQ(m_ui.Questions().size(), 1u);
  EXPECT_EQ(m_ui.Questions()[0],
            "The File " + m_strBid + " has changed.\nDo you want to save the changes?");
}

TEST_F(EditorSessionTest, NewEmptiesTheDocument) {
  ASSERT_TRUE(m_session.OpenDocumentFile(m_strBid));
  m_session.NewDocument();
  EXPECT_FALSE(m_session.Document().HasContract());
  EXPECT_EQ(m_frame.m_events.back(), "changed");
  EXPECT_EQ(m_frame.m_events[m_frame.m_events.size() - 2], "total $0.00");
}

}  // namespace
