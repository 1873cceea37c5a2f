// The main window as the application starts it: title, commands, status total, the close
// question and the settings saved at exit.
#include "editor/qt/main_frame.h"
#include "editor/qt/tests/fresh_user.h"

#include "contract/confile/con_status.h"
#include "contract/confile/con_writer.h"
#include "contract/helpers/flag_word.h"
#include "editor/core/command_ids.h"
#include "editor/core/scripted_ui_services.h"
#include "editor/qt/command_actions.h"
#include "editor/qt/editor_app.h"
#include "editor/qt/pane_host.h"
#include "platform/registry.h"
#include "report/templates/template_error.h"
#include "testsupport/rich_contract.h"
#include "testsupport/temp_folder.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QtTest>

using namespace editor;

class MainFrameTest : public QObject, protected FreshUserFixture {
  Q_OBJECT

 private:
  // Starts the application with the fixture's services, so answers queued in m_ui reach it and its
  // messages can be read back there. The arguments leave out the program name.
  std::unique_ptr<EditorApp> Start(std::vector<std::string> arguments = {}) {
    return std::make_unique<EditorApp>(arguments, &m_ui);
  }
  // Writes the rich contract to the user's folder and returns its path, or an empty string when
  // writing fails. It needs the folders that init() makes.
  std::string WriteBid() {
    CContract contract;
    FillRichContract(contract);
    const std::string path = m_user->Folder() / "C-100.con";
    if (WriteCon(contract, path.c_str()) != kConOk) return "";
    return path;
  }
  static bool Enabled(const EditorApp& app, int nId) { return app.Frame().Actions()->Action(nId)->isEnabled(); }

 private slots:
  void init() { StartFresh(); }
  void cleanup() { EndFresh(); }

  void withoutADocument() {
    auto app = Start();
    QCOMPARE(app->Frame().windowTitle(), QString("Pelquist Tessaly"));
    QCOMPARE(app->Frame().TotalPane()->text(), QString("$0.00"));
    QCOMPARE(app->Frame().TotalText(), std::string("\t\t$0.00"));
    QVERIFY(Enabled(*app, kCmdFileOpen));
    for (int nId : {kCmdFileSave, kCmdFileSaveAs, kCmdFilePrint, kCmdEditCopy, kCmdEditPaste,
                    kCmdAddSubcontractor, kCmdDeleteSubcontractor}) {
      // The command's number is the failure message, as the line alone would not tell which turn
      // of the loop failed.
      QVERIFY2(!Enabled(*app, nId), qPrintable(QString::number(nId)));
    }
    // The order counts: Qt treats the first shortcut as the primary one and shows it in menus.
    QCOMPARE(app->Frame().Actions()->Action(kCmdFileOpen)->shortcuts(),
             (QList<QKeySequence>{QKeySequence("Ctrl+O"), QKeySequence("F2")}));
  }

  void aContractNamedOnTheCommandLineIsOpened() {
    const std::string bid = WriteBid();
    QVERIFY(!bid.empty());
    // The switch stands before the file, so the start has to pass over it and still open the
    // contract. Had it been tried as a file, a message would be waiting in m_ui below.
    auto app = Start({"/Logs", bid});
    QCOMPARE(app->Frame().windowTitle(), QString("Pelquist Tessaly - C-100.con"));
    QVERIFY(Enabled(*app, kCmdFileSave));
    QVERIFY(Enabled(*app, kCmdFilePrint));
    QVERIFY(Enabled(*app, kCmdEditCopy));
    QVERIFY(Enabled(*app, kCmdCheckContract));
    QVERIFY(app->Frame().TotalPane()->text().startsWith("$"));
    QCOMPARE(app->Frame().Panes()->CurrentPane()->Class(), PaneClass::Contract);
    QVERIFY(m_ui.Messages().empty());
  }

  void theTotalPaneWidthIsClampedAndTheCornerPaneFollowsMaximising() {
    auto app = Start();
    MainFrame& frame = app->Frame();
    // Pairs of width asked for and width given: 0 gives the standard 120, 30 is raised to the
    // least width of 66, and 500 is cut to the greatest, 240.
    const std::pair<int, int> widths[] = {{0, 120}, {30, 66}, {500, 240}};
    for (const auto& [nAsked, nGiven] : widths) {
      frame.SetStatusTotal("$12.00 ", nAsked);
      QCOMPARE(frame.TotalWidth(), nGiven);
      QCOMPARE(frame.TotalPane()->width(), nGiven);
    }
    // -1 keeps the width: the text changes, but the pane stays at the 240 of the last pair.
    frame.SetStatusTotal("$7.00 ", -1);
    QCOMPARE(frame.TotalWidth(), 240);
    QVERIFY(frame.CornerPane()->isHidden());
    frame.showMaximized();
    // The window system maximises and restores in its own time, so both changes are waited for.
    // isHidden() reads the pane's own state, whatever the visibility of its parents.
    QTRY_VERIFY(!frame.CornerPane()->isHidden());
    frame.showNormal();
    QTRY_VERIFY(frame.CornerPane()->isHidden());
    QCOMPARE(frame.TotalPane()->text(), QString("$7.00 "));
  }

  void closingWithUnsavedEditsAsksAndSavesTheSettings() {
    const std::string bid = WriteBid();
    auto app = Start({bid});
    // Setting the flag directly makes the document count as edited without going through a pane.
    SetFlag(&app->Session().Document().Contract()->m_wFlags, kContractModified, 1);
    // Each close takes one queued answer. Cancel makes close() return false, leaves the window
    // open and writes no settings.
    m_ui.QueueAnswer(Answer::Cancel);
    QVERIFY(!app->Frame().close());
    QVERIFY(app->Frame().isVisible());
    QVERIFY(!RegistryReadValue("Software\\Vandrel\\Pelquist\\Tessaly\\WindowMetrics", "SplitterPos"));
    // No lets the window close without saving the contract. The splitter position, absent after
    // the cancelled attempt, and the recent file are written now.
    m_ui.QueueAnswer(Answer::No);
    QVERIFY(app->Frame().close());
    // Both attempts asked: a cancelled question is put again at the next close.
    QCOMPARE(m_ui.Questions().size(), std::size_t{2});
    QCOMPARE(m_ui.Questions()[0], std::string("Save changes to C-100.con?"));
    QVERIFY(RegistryReadValue("Software\\Vandrel\\Pelquist\\Tessaly\\WindowMetrics", "SplitterPos"));
    QCOMPARE(RegistryReadValue("Software\\Vandrel\\Pelquist\\Tessaly\\Recent File List", "File1"),
             std::optional<std::string>(bid));
  }

  void theDocumentsCommandsReachTheCheckAndTheOptions() {
    auto app = Start({WriteBid()});
    // Triggering the action takes the same way as a menu click, through the command chain to the
    // document and on to the services, which record the list instead of showing it.
    app->Frame().Actions()->Action(kCmdCheckContract)->trigger();
    QCOMPARE(m_ui.ErrorLists().size(), std::size_t{1});
    QCOMPARE(m_ui.ErrorLists()[0].size(), std::size_t{1});  // the rich contract's third row has no name
    app->Frame().Actions()->Action(kCmdOptions)->trigger();
    QCOMPARE(m_ui.OptionsShown(), 1);
  }

  void aTemplateErrorOfACommandIsShownAndTheDocumentStaysOpen() {
    auto app = Start({WriteBid()});
    // Stands in for the report: it takes the print command alone and raises a template error while
    // handling it.
    struct ReportTarget : CommandTarget {
      bool HandlesCommand(int nId) const override { return nId == kCmdFilePrint; }
      bool OnCommand(int) override {
        TmplError("Unknown field name '%s'", "SUBX");
        return true;
      }
    } report;
    // A second window and router keep the application's own print command out of this. m_ui is
    // shared, so the message lands where the test looks. The target is declared before the router,
    // whose chain points to it, and so outlives it.
    CommandRouter router;
    router.SetChain({&report});
    QMainWindow window;
    CommandActions actions(window, router, m_ui);
    actions.Action(kCmdFilePrint)->trigger();
    QCOMPARE(m_ui.Messages().size(), std::size_t{1});
    QCOMPARE(m_ui.Messages()[0].text, std::string("Unknown field name 'SUBX'"));
    QVERIFY(app->Session().Document().HasContract());
    QVERIFY(!app->Session().Document().IsModified());
  }

  void aFileThatCannotBeReadIsReportedAndTheEditorGoesOn() {
    // The folder exists but the file does not. One message is expected, after which the window is
    // in the same state as without an argument.
    auto app = Start({m_user->Folder() / "missing.con"});
    QCOMPARE(m_ui.Messages().size(), std::size_t{1});
    QCOMPARE(m_ui.Messages()[0].caption, std::string("Error Opening Contract File"));
    QCOMPARE(app->Frame().windowTitle(), QString("Pelquist Tessaly"));
    QVERIFY(app->Frame().isVisible());
  }
};

QTEST_MAIN(MainFrameTest)
// The moc output is a generated file of the build tree.
#include <main_frame_test.moc>
