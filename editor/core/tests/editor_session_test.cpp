// The document's open, save, close and check commands with scripted answers.
#include "editor/core/editor_session.h"

#include "contract/checks/error_list.h"
#include "contract/confile/con_reader.h"
#include "contract/confile/con_status.h"
#include "contract/confile/con_tags.h"
#include "contract/confile/con_writer.h"
#include "contract/helpers/flag_word.h"
#include "contract/helpers/string_helpers.h"
#include "contract/lists/contract_path.h"
#include "editor/core/frame_texts.h"
#include "editor/core/generated_cells.h"
#include "editor/core/scripted_ui_services.h"
#include "testsupport/library_archive_builder.h"
#include "testsupport/rich_contract.h"
#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using namespace editor;

// The frame and the views in one, recording what the session asked of them.
class RecordingFrame : public FrameSink, public DocumentViews {
 public:
  // The frame calls and the view calls go into the same list as plain strings, so a test can
  // compare their order across both interfaces and not just their number.
  void ShowLoading(bool bShow) override { m_events.push_back(bShow ? "loading" : "loaded"); }
  void ShowContractTotal(const std::string& strTotal) override { m_events.push_back("total " + strTotal); }
  void DocumentChanged() override { m_events.push_back("changed"); }
  void ClearViews() override { m_events.push_back("cleared"); }
  void DestroyParkedPane() override { m_events.push_back("parked form destroyed"); }
  void InitialUpdate() override { m_events.push_back("initial update"); }
  std::vector<std::string> m_events;
};

// A focused field: it refuses its edit, or writes it into the contract when committed.
class FakeField : public PendingEdit {
 public:
  // The count goes up and the callback runs before the answer is returned. A refusing field can
  // therefore still change the contract, which the refusal test uses to have unsaved edits present
  // while the command is stopped.
  bool CommitPendingEdit() override {
    ++m_nCommits;
    if (m_commit) m_commit();
    return m_bAccepts;
  }
  bool m_bAccepts = true;
  std::function<void()> m_commit;
  int m_nCommits = 0;
};

// Returns the path it was given, so a test can write a bid and name it in one expression. The
// result is checked with EXPECT because gtest's ASSERT macros need a function that returns void.
std::string WriteRich(const std::string& strPath) {
  CContract contract;
  FillRichContract(contract);
  EXPECT_EQ(WriteCon(contract, strPath.c_str()), kConOk);
  return strPath;
}

// Shared setting for the session tests: a folder holding one bid, scripted answers, and a session
// wired to them. The order of the members matters. The bid's path is built from the folder, and
// the session comes last, so what it is handed is constructed before it and destroyed after it.
class EditorSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteRich(m_strBid);
    m_session.SetPendingEdit(&m_field);
  }
  // The error list is reached through free functions and is not part of the session, so it
  // outlives the fixture. Freeing it here keeps one test's messages out of the next test's counts.
  void TearDown() override { FreeErrorList(); }
  CContract& Contract() { return *m_session.Document().Contract(); }
  // Sets the flag in the contract itself, without an edit, so there must be an open contract.
  // Document().IsModified() then reports true.
  void MarkModified() { SetFlag(&Contract().m_wFlags, kContractModified, 1); }

  TempFolder m_folder;
  std::string m_strBid = m_folder / "C-100.con";
  ScriptedUiServices m_ui;
  RecordingFrame m_frame;
  RecentFiles m_recent;
  AppSettings m_settings;
  FakeField m_field;
  EditorSession m_session{m_ui, m_frame, m_frame, m_recent, m_settings};
};

TEST_F(EditorSessionTest, OpeningRunsItsStepsInOrderAndChecksQuietly) {
  ASSERT_EQ(m_session.OpenContract(m_strBid), OpenResult::Opened);
  CContract contract;
  FillRichContract(contract);
  // The expected total is formatted from a second contract filled the same way, so the test does
  // not repeat an amount that belongs to the fixture data.
  const std::vector<std::string> expected = {"loading", "total " + ContractTotalText(contract),
                                             "parked form destroyed", "initial update", "loaded", "changed"};
  EXPECT_EQ(m_frame.m_events, expected);
  EXPECT_EQ(m_session.Document().PathName(), m_strBid);
  EXPECT_EQ(std::string(g_szContractPath), m_strBid);
  EXPECT_EQ(m_recent.Entries(), std::vector<std::string>{m_strBid});
  EXPECT_FALSE(m_session.Document().IsModified());
  EXPECT_FALSE(m_ui.WaitCursor());
  EXPECT_TRUE(m_ui.Messages().empty());
  // The third row has no name, which is required: the quiet check flags the bid and keeps its message.
  EXPECT_TRUE(IsFlagSet(Contract().m_wFlags, kContractBidErrors));
  int nEntries = 0;
  ErrorEntry* const* ppEntries = GetErrorList(&nEntries);
  ASSERT_EQ(nEntries, 1);
  EXPECT_STREQ(ppEntries[0]->pszText, "Subcontractor Error: Subcontractor Entry #3 is incomplete or contains item errors");
  // The quiet check on opening leaves its message in the error list for later, but shows no list
  // to the user.
  EXPECT_TRUE(m_ui.ErrorLists().empty());
}

// A failed open is not undone. The old contract is already gone when reading starts, as "cleared"
// before "loading" shows, so afterwards no contract is open, not even the previous one.
TEST_F(EditorSessionTest, AFileThatCannotBeReadIsReportedAndLeavesNoContract) {
  ASSERT_EQ(m_session.OpenContract(m_strBid), OpenResult::Opened);
  // Drops the events of the first, successful open, so the comparison below sees just those of the
  // failing one.
  m_frame.m_events.clear();
  EXPECT_EQ(m_session.OpenContract(m_folder / "missing.con"), OpenResult::Unreadable);
  ASSERT_EQ(m_ui.Messages().size(), 1u);
  EXPECT_EQ(m_ui.Messages()[0].text, ConErrorText(kConCannotOpen, false));
  EXPECT_EQ(m_ui.Messages()[0].caption, "Error Opening Contract File");
  EXPECT_EQ(m_ui.Messages()[0].icon, MessageIcon::Exclamation);
  EXPECT_FALSE(m_session.Document().HasContract());
  // The two paths part here: the document keeps the name of the last file that opened, while the
  // global contract path is emptied.
  EXPECT_EQ(m_session.Document().PathName(), m_strBid);
  EXPECT_STREQ(g_szContractPath, "");
  EXPECT_EQ(m_frame.m_events, (std::vector<std::string>{"cleared", "loading", "loaded", "changed"}));
  EXPECT_EQ(m_recent.Entries().size(), 1u);
}

// Reopening the same file shows the discard: 99.5 exists just in memory, and the contract read
// back from disk has 12.5 again.
TEST_F(EditorSessionTest, AnsweringNoToTheSaveQuestionDiscardsTheEdits) {
  ASSERT_EQ(m_session.OpenContract(m_strBid), OpenResult::Opened);
  MarkModified();
  Contract().fExtraAmount = 99.5;
  m_ui.QueueAnswer(Answer::No);
  EXPECT_EQ(m_session.OpenContract(m_strBid), OpenResult::Opened);
  ASSERT_EQ(m_ui.Questions().size(), 1u);
  EXPECT_EQ(m_ui.Questions()[0], "The File " + m_strBid + " has changed.\nDo you want to save the changes?");
  EXPECT_EQ(Contract().fExtraAmount, 12.5);
}

TEST_F(EditorSessionTest, AFailedOrCancelledSaveBeforeOpeningStopsTheOpen) {
  TempFolder other;
  // The second bid lives in a folder of its own, so it stays readable when the first folder is
  // removed below. The result Stopped must then come from the save and not from an unreadable
  // file.
  const std::string otherBid = WriteRich(other / "C-200.con");
  ASSERT_EQ(m_session.OpenContract(m_strBid), OpenResult::Opened);
  MarkModified();
  Contract().fExtraAmount = 99.5;
  m_ui.QueueAnswer(Answer::Cancel);  // the question box was closed
  EXPECT_EQ(m_session.OpenContract(otherBid), OpenResult::Stopped);

  std::filesystem::remove_all(m_folder.Path());  // the save's folder is gone
  m_ui.QueueAnswer(Answer::Yes);
  EXPECT_EQ(m_session.OpenContract(otherBid), OpenResult::Stopped);
  // One message in total: the failed save reported itself, and the closed question box before it
  // added nothing.
  ASSERT_EQ(m_ui.Messages().size(), 1u);
  EXPECT_EQ(m_ui.Messages()[0].text, ConErrorText(kConCannotOpen, false));
  ASSERT_TRUE(m_session.Document().HasContract());
  // After both stopped attempts the edit is still in memory and still marked as unsaved, so the
  // user can try to save elsewhere.
  EXPECT_EQ(Contract().fExtraAmount, 99.5);
  EXPECT_TRUE(m_session.Document().IsModified());
  EXPECT_EQ(m_session.Document().PathName(), m_strBid);
}

TEST_F(EditorSessionTest, TheFocusedFieldIsCommittedFirstAndARefusalStopsTheCommand) {
  ASSERT_EQ(m_session.OpenContract(m_strBid), OpenResult::Opened);
  // The edit reaches the contract during the commit, not before. If Save looked at the contract or
  // wrote it before committing the field, the 42 would be missing from the file.
  m_field.m_commit = [&] {
    Contract().fExtraAmount = 42;
    MarkModified();
  };
  ASSERT_TRUE(m_session.Save());
  // Reads the file into a fresh contract, since the one in memory would hold 42 even if nothing
  // had been written.
  std::unique_ptr<CContract> reread;
  ASSERT_EQ(ReadCon(reread, m_strBid.c_str()), kConOk);
  EXPECT_EQ(reread->fExtraAmount, 42);

  m_field.m_bAccepts = false;
  // The refused commit still marks the contract as modified. A command that carried on after the
  // refusal would then have something to ask about, and the empty question list below proves that
  // none did.
  m_field.m_commit = [&] { MarkModified(); };
  const int nCommits = m_field.m_nCommits;
  EXPECT_FALSE(m_session.Save());
  EXPECT_FALSE(m_session.SaveAs());
  EXPECT_FALSE(m_session.SaveModified());
  EXPECT_EQ(m_session.OpenContract(m_strBid), OpenResult::Stopped);
  // Save, SaveAs, SaveModified and OpenContract each ask the field exactly once, which makes four
  // more commits.
  EXPECT_EQ(m_field.m_nCommits, nCommits + 4);
  EXPECT_TRUE(m_ui.Questions().empty());
  EXPECT_TRUE(m_session.Document().IsModified());
}

TEST_F(EditorSessionTest, TheOpenDialogsFileIsOpenedUnlessItIsCancelled) {
  // An empty optional stands for the cancelled file dialog. The queue is consumed in order, so the
  // second call gets the real path.
  m_ui.QueueFile(std::nullopt);
  m_session.OpenWithDialog();
  EXPECT_FALSE(m_session.Document().HasContract());
  m_ui.QueueFile(m_strBid);
  m_session.OpenWithDialog();
  EXPECT_EQ(m_session.Document().PathName(), m_strBid);
}

TEST_F(EditorSessionTest, ClosingAsksToSaveOnlyWithUnsavedEdits) {
  ASSERT_EQ(m_session.OpenContract(m_strBid), OpenResult::Opened);
  EXPECT_TRUE(m_session.SaveModified());
  EXPECT_TRUE(m_ui.Questions().empty());

  MarkModified();
  m_ui.QueueAnswer(Answer::Cancel);
  // A closed question box means the document must stay open, so the result is false, while No lets
  // the close go on without saving.
  EXPECT_FALSE(m_session.SaveModified());
  m_ui.QueueAnswer(Answer::No);
  EXPECT_TRUE(m_session.SaveModified());
  ASSERT_EQ(m_ui.Questions().size(), 2u);
  // This question names the file without its folder, unlike the question asked before opening
  // another bid, which gives the full path.
  EXPECT_EQ(m_ui.Questions()[0], "Save changes to C-100.con?");
  // Answering No permits the close but does not clear the mark, because nothing was written.
  EXPECT_TRUE(m_session.Document().IsModified());
}

TEST_F(EditorSessionTest, SavingMarksTheContractAsSavedByTheEditorAndFillsTheRemarkCells) {
  CContract contract;
  FillRichContract(contract);
  CWinMeta& layer = *contract.GetWinMeta();
  // Adds columns until the index kRemarksColumn exists. Every row gets a cell along with each new
  // column, so that rows and columns stay the same length and SetCellText below has a cell to
  // write to.
  while (layer.GetColumnCount() <= kRemarksColumn) {
    AddRichColumn(layer, ("Remark" + std::to_string(layer.GetColumnCount())).c_str(), kNeverRequired);
    for (int nRow = 0; nRow < layer.m_Rows.GetSize(); ++nRow) layer.m_Rows.GetAt(nRow)->m_Cells.AddNew(-1);
  }
  ASSERT_EQ(WriteCon(contract, m_strBid.c_str()), kConOk);
  ASSERT_EQ(m_session.OpenContract(m_strBid), OpenResult::Opened);
  // The file was written by WriteCon directly, which leaves this flag unset, so finding it after
  // the save shows that the session set it.
  EXPECT_FALSE(IsFlagSet(Contract().m_wFlags, kContractSavedByEditor));
  // Just the remark's text is entered. The type, sequence and id cells checked further down are
  // filled in by the save.
  Contract().GetWinMeta()->m_Rows.GetAt(0)->SetCellText("call before delivery", kRemarksColumn);
  MarkModified();
  ASSERT_TRUE(m_session.Save());
  EXPECT_FALSE(m_session.Document().IsModified());

  std::unique_ptr<CContract> reread;
  ASSERT_EQ(ReadCon(reread, m_strBid.c_str()), kConOk);
  EXPECT_TRUE(IsFlagSet(reread->m_wFlags, kContractSavedByEditor));
  const CSubcontract& saved = *reread->GetWinMeta()->m_Rows.GetAt(0);
  EXPECT_STREQ(saved.GetCellText(kRemarksTypeColumn), "GEN ");
  EXPECT_STREQ(saved.GetCellText(kRemarksSeqColumn), "001");
  // The id is checked by its length and not by its value.
  EXPECT_EQ(std::string(saved.GetCellText(kRemarksIdColumn)).size(), kRemarkIdLength);
}

// A save that fails leaves the file on disk, flag bit 6 and the modified mark as they were.
void ExpectFailedSaveChangesNothing(EditorSession& session, ScriptedUiServices& ui, TempFolder& folder,
                                    const std::string& strBid, int nStatus) {
  CContract& contract = *session.Document().Contract();
  SetFlag(&contract.m_wFlags, kContractModified, 1);
  // The bytes on disk are taken after the contract was marked but before the save, so the
  // comparison also catches a file that was cut short or partly rewritten.
  const auto original = folder.Read("C-100.con");
  EXPECT_FALSE(session.Save());
  EXPECT_EQ(folder.Read("C-100.con"), original);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"C-100.con"}) << "no temporary file is left";
  EXPECT_FALSE(IsFlagSet(contract.m_wFlags, kContractSavedByEditor));
  EXPECT_TRUE(session.Document().IsModified());
  // Expects exactly one message in all, so a caller must not have caused any before calling this
  // helper.
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.Messages()[0].text, ConErrorText(nStatus, false));
  EXPECT_EQ(session.Document().PathName(), strBid);
}

TEST_F(EditorSessionTest, ASaveIntoAnUnwritableFolderKeepsTheOriginalFile) {
  ASSERT_EQ(m_session.OpenContract(m_strBid), OpenResult::Opened);
  // Without write permission the bid can still be read and the folder listed, but no new file can
  // be created in it.
  std::filesystem::permissions(m_folder.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  // Some users, such as root, may write in spite of the permission bits, and the save would then
  // succeed. The permissions are restored before the skip because GTEST_SKIP leaves the test at
  // once.
  if (::access(m_folder.Path().c_str(), W_OK) == 0) {
    std::filesystem::permissions(m_folder.Path(), std::filesystem::perms::owner_all);
    GTEST_SKIP() << "this user may write into any folder";
  }
  ExpectFailedSaveChangesNothing(m_session, m_ui, m_folder, m_strBid, kConCannotOpen);
  // Makes the folder writable again so it can be cleaned up. This also runs after a failed ASSERT
  // in the helper, since that returns from the helper alone.
  std::filesystem::permissions(m_folder.Path(), std::filesystem::perms::owner_all);
}

TEST_F(EditorSessionTest, ASaveTheWriterRefusesKeepsTheOriginalFile) {
  ASSERT_EQ(m_session.OpenContract(m_strBid), OpenResult::Opened);
  // One character more than a payload may hold. Here the failure comes from the writer and not
  // from opening the file, hence kConCannotWrite where the unwritable folder gives kConCannotOpen.
  const std::string tooLong(kConMaxPayload + 1, 'x');
  ReplaceString(&Contract().pszLocation, tooLong.c_str());
  ExpectFailedSaveChangesNothing(m_session, m_ui, m_folder, m_strBid, kConCannotWrite);
}

TEST_F(EditorSessionTest, TheCheckListsItsMessagesOrSaysTheContractIsComplete) {
  ASSERT_EQ(m_session.OpenContract(m_strBid), OpenResult::Opened);
  m_session.RunCheck(true);
  ASSERT_EQ(m_ui.ErrorLists().size(), 1u);
  EXPECT_EQ(m_ui.ErrorLists()[0],
            std::vector<std::string>{"Subcontractor Error: Subcontractor Entry #3 is incomplete or contains item errors"});
  EXPECT_EQ(GetErrorCounts(nullptr, nullptr), 0) << "the list is freed once shown";

  // Row index 2 is entry #3 of the message, the row without a name. Completeness is recalculated
  // after naming it, so that the check sees the row's new state.
  Contract().GetWinMeta()->m_Rows.GetAt(2)->SetName("Third Sub");
  Contract().GetWinMeta()->RecalcComplete(-1, false);
  // With false the check stays silent even when the contract is complete; with true the same state
  // produces the message box.
  m_session.RunCheck(false);
  EXPECT_TRUE(m_ui.Messages().empty());
  m_session.RunCheck(true);
  ASSERT_EQ(m_ui.Messages().size(), 1u);
  EXPECT_EQ(m_ui.Messages()[0].text, "Contract Is Complete");
  EXPECT_EQ(m_ui.Messages()[0].caption, "Contract Check");
  // Still the one list from the first check: a complete contract gets a message and no empty list.
  EXPECT_EQ(m_ui.ErrorLists().size(), 1u);
  EXPECT_FALSE(IsFlagSet(Contract().m_wFlags, kContractBidErrors));
}

TEST_F(EditorSessionTest, NewEmptiesTheDocument) {
  ASSERT_EQ(m_session.OpenContract(m_strBid), OpenResult::Opened);
  m_session.NewDocument();
  EXPECT_FALSE(m_session.Document().HasContract());
  EXPECT_EQ(m_frame.m_events.back(), "changed");
  // The total is reset before the change is announced, so the last two events are checked from the
  // back.
  EXPECT_EQ(m_frame.m_events[m_frame.m_events.size() - 2], "total $0.00");
}

TEST_F(EditorSessionTest, APickListThatCannotBeLoadedIsReportedOnlyWithWarnRef) {
  CContract contract;
  FillRichContract(contract);
  CFieldInfo& vendor = *contract.GetWinMeta()->m_Columns.GetAt(1);
  // Points the column's pick list at a file that this test never creates.
  vendor.pszListSource = strdup("NOFILE.TXT:vendor");
  ASSERT_EQ(WriteCon(contract, m_strBid.c_str()), kConOk);
  // The order matters because messages pile up over both passes: false must come first to see
  // none, then true adds the single one.
  for (bool bWarnRef : {false, true}) {
    m_settings.bWarnRef = bWarnRef;
    ASSERT_EQ(m_session.OpenContract(m_strBid), OpenResult::Opened);
    EXPECT_EQ(m_ui.Messages().size(), bWarnRef ? 1u : 0u);
  }
  // A result of 0 from rfind with start position 0 means that the text begins with this prefix;
  // the rest of the message is left open.
  EXPECT_EQ(m_ui.Messages()[0].text.rfind("Cannot open the file '", 0), 0u) << m_ui.Messages()[0].text;
  EXPECT_EQ(m_ui.Messages()[0].icon, MessageIcon::None);
}

// Adds a library to the folder and opens C-100 first, so that a test can tell from the contract's
// ID whether the open went through (C-300) or was stopped (C-100).
class LibraryOpenTest : public EditorSessionTest {
 protected:
  void SetUp() override {
    EditorSessionTest::SetUp();
    CContract contract;
    FillRichContract(contract);
    ReplaceString(&contract.pszContractID, "C-300");
    // The bid goes through a temporary file to get its bytes for the archive. The file is removed
    // again, so no loose copy of the bid stays beside the library.
    ASSERT_EQ(WriteCon(contract, (m_folder / "bid.tmp").c_str()), kConOk);
    const library_fixture::Bytes bid = m_folder.Read("bid.tmp");
    std::filesystem::remove(m_folder / "bid.tmp");
    // The members are chosen for their names: notes.txt must not be offered, and A1.zvt would also
    // match if "A?.zvt" were taken as a wildcard.
    m_folder.Write("March.ZvL", library_fixture::Archive({{"C-300.zvt", bid},
                                                         {"notes.txt", library_fixture::Text("not a bid")},
                                                         {"A1.zvt", library_fixture::Text("not a contract")},
                                                         {"A?.zvt", bid}}));
    ASSERT_EQ(m_session.OpenContract(m_strBid), OpenResult::Opened);
  }
  std::string m_strLibrary = m_folder / "March.ZvL";
};

TEST_F(LibraryOpenTest, TheChosenMemberIsExtractedBesideTheLibraryAndOpened) {
  m_ui.QueueMember("C-300.zvt");
  EXPECT_EQ(m_session.OpenContract(m_strLibrary), OpenResult::Opened);
  ASSERT_EQ(m_ui.MemberDialogs().size(), 1u);
  EXPECT_EQ(m_ui.MemberDialogs()[0].first, "Select Proposal");
  // The dialog offers the .zvt members in the archive's order and leaves out notes.txt.
  EXPECT_EQ(m_ui.MemberDialogs()[0].second, (std::vector<std::string>{"C-300.zvt", "A1.zvt", "A?.zvt"}));
  EXPECT_STREQ(Contract().pszContractID, "C-300");
  EXPECT_EQ(m_session.Document().PathName(), m_folder / "C-300.zvt");
  EXPECT_EQ(m_recent.Entries().front(), m_folder / "C-300.zvt");
}

TEST_F(LibraryOpenTest, CancellingOrChoosingNothingLeavesTheOpenContract) {
  MarkModified();
  m_ui.QueueMember(std::nullopt);
  m_ui.QueueMember("");
  EXPECT_EQ(m_session.OpenContract(m_strLibrary), OpenResult::Stopped);
  EXPECT_EQ(m_session.OpenContract(m_strLibrary), OpenResult::Stopped);
  // The contract has unsaved edits, yet no save question appears, because the member is chosen
  // first and the open stops there.
  EXPECT_TRUE(m_ui.Questions().empty());
  EXPECT_STREQ(Contract().pszContractID, "C-100");
  EXPECT_TRUE(m_session.Document().IsModified());
}

TEST_F(LibraryOpenTest, OnlyTheMemberOfTheExactNameIsExtracted) {
  m_ui.QueueMember("A?.zvt");
  EXPECT_EQ(m_session.OpenContract(m_strLibrary), OpenResult::Opened);
  // The ID proves which member was read: "A?.zvt" holds the real bid, while A1.zvt holds text that
  // is no contract.
  EXPECT_STREQ(Contract().pszContractID, "C-300");
  EXPECT_FALSE(std::filesystem::exists(m_folder / "A1.zvt")) << "the name is no pattern";
}

TEST_F(LibraryOpenTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo) {
  m_folder.Write("C-300.zvt", library_fixture::Text("edited earlier"));
  m_ui.QueueMember("C-300.zvt");
  m_ui.QueueAnswer(Answer::No);
  EXPECT_EQ(m_session.OpenContract(m_strLibrary), OpenResult::Stopped);
  ASSERT_EQ(m_ui.Questions().size(), 1u);
  EXPECT_EQ(m_ui.Questions()[0],
            "The File " + (m_folder / "C-300.zvt") + " already exists.\nDo you want to replace it?");
  // After No the file beside the library keeps its contents, and the refusal also stops the open
  // instead of opening the older file.
  EXPECT_EQ(m_folder.Read("C-300.zvt"), library_fixture::Text("edited earlier"));
  EXPECT_STREQ(Contract().pszContractID, "C-100");

  m_ui.QueueMember("C-300.zvt");
  m_ui.QueueAnswer(Answer::Yes);
  EXPECT_EQ(m_session.OpenContract(m_strLibrary), OpenResult::Opened);
  EXPECT_STREQ(Contract().pszContractID, "C-300");
}

TEST_F(LibraryOpenTest, AnExtractionErrorIsShownAndStopsTheOpen) {
  // Replaces the library from the fixture. The name queued next, C-301.zvt, is not among this
  // archive's members.
  m_folder.Write("March.ZvL", library_fixture::Archive({{"C-300.zvt", library_fixture::Text("x")}}, 3));
  m_ui.QueueMember("C-301.zvt");
  EXPECT_EQ(m_session.OpenContract(m_strLibrary), OpenResult::Stopped);
  ASSERT_EQ(m_ui.Messages().size(), 1u);
  EXPECT_EQ(m_ui.Messages()[0].text, "Error Reading Library");
  EXPECT_EQ(m_ui.Messages()[0].caption, "Error Extracting Proposal");
  EXPECT_STREQ(Contract().pszContractID, "C-100");
}

}  // namespace
