// The screen-layout forms in the main window: typing and tabbing through a subcontractor's form,
// the messages that follow a refused entry, the commit before a command, the amount floor, list
// choices, the miscellaneous-data form, and pictures of both forms for a reviewer.
#include "editor/core/entry_validation.h"
#include "editor/core/sub_form.h"
#include "editor/qt/contract_tree.h"
#include "editor/qt/editor_app.h"
#include "editor/qt/main_frame.h"
#include "editor/qt/pane_host.h"
#include "editor/qt/sub_record_form.h"
#include "editor/qt/template_form.h"
#include "editor/qt/tests/form_contract.h"
#include "editor/qt/tests/fresh_user.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QtTest>

using namespace editor;
using namespace formcontract;

// Drives a real EditorApp window with simulated keys and compares three things: what the form's
// widgets show, what the contract's cells hold, and which messages and beeps m_ui recorded. A test
// gets its window from Open, brings up a form with Select, and enters text with TypeInto; the text
// reaches the contract when Tab leaves the cell or a command commits the edit. Checks that have to
// wait for the event loop, such as a postponed message or a returning focus, use the QTRY macros,
// and the others expect the effect at once.
class ScreenFormsTest : public QObject, protected FreshUserFixture {
  Q_OBJECT

 private:
  // Null means that no contract file was written or that the window did not become active in time,
  // so each test checks the result before using it.
  std::unique_ptr<EditorApp> Open(bool bFromTarnhold = false) {
    const std::string path = WriteFormContract(m_user->Folder().Path().string(), bFromTarnhold);
    if (path.empty()) return nullptr;
    auto app = std::make_unique<EditorApp>(std::vector<std::string>{path}, &m_ui);
    app->Frame().resize(900, 560);
    app->Frame().show();
    app->Frame().activateWindow();
    // QApplication::focusWidget() names a widget only while its window is active, so the focus
    // checks depend on this wait.
    if (!QTest::qWaitForWindowActive(&app->Frame())) return nullptr;
    return app;
  }
  static CContract& Contract(EditorApp& app) { return *app.Session().Document().Contract(); }
  static bool Modified(EditorApp& app) { return app.Session().Document().IsModified(); }
  // Goes through the tree as a user would: selecting the node makes its pane current. The result
  // is null when there is no such node, no pane is current, or the pane's widget is not a Pane.
  template <class Pane>
  static Pane* Select(EditorApp& app, int nKind, int nValue) {
    ContractTree& tree = *app.Frame().GetTreeView();
    TreeNode* pNode = TreeNodes::FindNode(tree.Controller().Nodes().Root(), nKind, nValue);
    if (pNode == nullptr) return nullptr;
    tree.setCurrentIndex(tree.Model().IndexOf(pNode));
    DataPane* pane = app.Frame().Panes()->CurrentPane();
    return pane != nullptr ? dynamic_cast<Pane*>(&pane->Widget()) : nullptr;
  }
  // The cast gives null for a column whose control is of another kind. The callers use the result
  // unchecked, so ask only for columns shown as line edits.
  static QLineEdit* Edit(CDV_Template& form, int nColumn) { return qobject_cast<QLineEdit*>(form.CellWidget(nColumn)); }
  static QComboBox* List(CDV_Template& form, int nColumn) { return qobject_cast<QComboBox*>(form.CellWidget(nColumn)); }
  // Reads the stored cell, not the widget. For a subcontractor the row is the number given to
  // Select, so Select with 1 goes with row 1.
  static const char* CellText(EditorApp& app, int nRow, int nColumn) {
    return Contract(app).m_pWinMeta->GetCell(nRow, nColumn)->m_psz;
  }
  // Types into the cell, which has the focus, replacing what it shows.
  static void TypeInto(QWidget* pCell, const QString& text) {
    pCell->setFocus(Qt::MouseFocusReason);
    // Selects the old text so that the first typed character replaces it; otherwise the new text
    // would be mixed with what the cell showed. Nothing is committed here: the caller still has to
    // leave the cell or commit.
    QTest::keyClick(pCell, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(pCell, text);
  }
  // With the captions in one list a test can compare them all at once, so that an unexpected extra
  // message fails it too.
  std::vector<std::string> MessageCaptions() const {
    std::vector<std::string> captions;
    for (const auto& shown : m_ui.Messages()) captions.push_back(shown.caption);
    return captions;
  }

 private slots:
  // Qt Test runs the private slots named init and cleanup around each test function; under other
  // names they would count as tests themselves.
  void init() { StartFresh(); }
  void cleanup() {
    QCoreApplication::processEvents();  // the messages still on their way belong to this test
    EndFresh();
  }

  void typingAndTabbingStoreTheCellsInTheFormsOwnOrder() {
    auto app = Open();
    QVERIFY(app);
    auto* form = Select<CDV_Sub>(*app, kNodeSubcontractor, 0);
    QVERIFY(form != nullptr);
    // The later checks of Modified prove something only if opening the file and selecting the node
    // left the document unmodified.
    QVERIFY(!Modified(*app));

    // Tabbing through every cell, round to where it started, changes nothing.
    QWidget* pStart = form->CellWidget(kVendorName);
    pStart->setFocus(Qt::MouseFocusReason);
    QList<QWidget*> visited;
    // The empty list lets the first pass begin although the focus is still on pStart. Ten Tabs
    // bring it back there, which ends the loop with ten entries; the limit of 12 stops a tab order
    // that never returns.
    for (int i = 0; i < 12 && (visited.isEmpty() || QApplication::focusWidget() != pStart); ++i) {
      visited.append(QApplication::focusWidget());
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), pStart);
    QCOMPARE(visited.size(), 10);  // every cell with a control and a start position
    QVERIFY(!Modified(*app));

    // Leaving the cell stores the number in its full format, 1,234 as 1,234.00, and the edit then
    // shows the stored form.
    TypeInto(form->CellWidget(kCount), "1,234");
    QTest::keyClick(form->CellWidget(kCount), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->CellWidget(kSupplyOnly));
    QCOMPARE(CellText(*app, 0, kCount), "1,234.00");
    QCOMPARE(Edit(*form, kCount)->text(), QString("1,234.00"));
    QVERIFY(Modified(*app));

    // Enter is Tab; Shift+Tab still goes forward.
    QTest::keyClick(form->CellWidget(kSupplyOnly), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), form->CellWidget(kVendor));
    QTest::keyClick(form->CellWidget(kVendor), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), form->CellWidget(kSubType));
  }

  void aRefusedEntryKeepsTheFocusAndItsMessageFollows() {
    auto app = Open();
    QVERIFY(app);
    auto* form = Select<CDV_Sub>(*app, kNodeSubcontractor, 0);
    QVERIFY(form != nullptr);
    TypeInto(form->CellWidget(kApproval), "soon");
    QTest::keyClick(form->CellWidget(kApproval), Qt::Key_Tab);
    QVERIFY(m_ui.Messages().empty());  // not in the middle of the focus change
    QTRY_COMPARE(QApplication::focusWidget(), form->CellWidget(kApproval));
    // QTRY_COMPARE keeps the event loop running while it waits, which lets the postponed message
    // arrive.
    QTRY_COMPARE(m_ui.Messages().size(), std::size_t(1));
    QCOMPARE(m_ui.Messages()[0].text, std::string(kDateErrorText));
    QCOMPARE(m_ui.Messages()[0].caption, std::string(kDateErrorCaption));
    QCOMPARE(m_ui.Beeps(), 1);
    // The wrong text stays in the edit for the user to mend, while the contract's cell and the
    // modified flag are untouched.
    QCOMPARE(Edit(*form, kApproval)->text(), QString("soon"));
    // Through QString a null pointer and an empty text compare equal, so either counts as an empty
    // cell.
    QCOMPARE(QString(CellText(*app, 0, kApproval)), QString());
    QVERIFY(!Modified(*app));

    // A second wrong cell does not hold the user either: each is mended in turn.
    TypeInto(form->CellWidget(kApproval), "1/31/99");
    QTest::keyClick(form->CellWidget(kApproval), Qt::Key_Tab);
    QCOMPARE(CellText(*app, 0, kApproval), "01/31/99");
    TypeInto(form->CellWidget(kCount), "x");
    QTest::keyClick(form->CellWidget(kCount), Qt::Key_Tab);
    // The messages add up over the test: one for "soon" and one for "x". The mended date added
    // none.
    QTRY_COMPARE(m_ui.Messages().size(), std::size_t(2));
    QTRY_COMPARE(QApplication::focusWidget(), form->CellWidget(kCount));
    TypeInto(form->CellWidget(kCount), "3");
    QTest::keyClick(form->CellWidget(kCount), Qt::Key_Tab);
    QCOMPARE(CellText(*app, 0, kCount), "3.00");
    QCOMPARE(QApplication::focusWidget(), form->CellWidget(kSupplyOnly));
  }

  void commandsCommitTheFocusedEditFirst() {
    auto app = Open();
    QVERIFY(app);
    auto* form = Select<CDV_Sub>(*app, kNodeSubcontractor, 1);
    QVERIFY(form != nullptr);
    // A number cell accepts a calculation: 2*3 is stored as 6.00. No Tab is sent, so it is
    // CommitPendingEdit that stores it.
    TypeInto(form->CellWidget(kCount), "2*3");
    QVERIFY(app->Session().CommitPendingEdit());
    QCOMPARE(CellText(*app, 1, kCount), "6.00");
    TypeInto(form->CellWidget(kCount), "2*");
    // An unfinished calculation is refused, and the cell keeps the 6.00 from the earlier commit.
    QVERIFY(!app->Session().CommitPendingEdit());
    QVERIFY(!app->Session().Save());  // the refusal stops the command
    QCOMPARE(CellText(*app, 1, kCount), "6.00");
    // Both the commit and Save were refused, so the number of messages is left open and only the
    // last caption is checked.
    QTRY_VERIFY(!MessageCaptions().empty());
    QCOMPARE(MessageCaptions().back(), std::string(kNumberErrorCaption));
  }

  void anAmountBelowTarnholdsIsRefused() {
    auto app = Open(true);
    QVERIFY(app);
    auto* form = Select<CDV_Sub>(*app, kNodeSubcontractor, 0);
    QVERIFY(form != nullptr);
    // 9000 lies below the floor of 10000 named in the message. Unlike a wrong date, the refused
    // amount does not stay: the edit goes back to 12500.000, the plain form of the stored
    // $12,500.00.
    TypeInto(form->CellWidget(kAmount), "9000");
    QTest::keyClick(form->CellWidget(kAmount), Qt::Key_Tab);
    QTRY_COMPARE(MessageCaptions(), std::vector<std::string>{kAmountErrorCaption});
    QCOMPARE(m_ui.Messages()[0].text, std::string(kAmountErrorText) + "10000.000");
    QCOMPARE(Edit(*form, kAmount)->text(), QString("12500.000"));
    QCOMPARE(CellText(*app, 0, kAmount), "$12,500.00");
    QTRY_COMPARE(QApplication::focusWidget(), form->CellWidget(kAmount));
    // The floor itself is allowed: exactly 10000 is stored.
    TypeInto(form->CellWidget(kAmount), "10000");
    QTest::keyClick(form->CellWidget(kAmount), Qt::Key_Tab);
    QCOMPARE(CellText(*app, 0, kAmount), "$10,000.00");
  }

  void aVendorChoiceFillsTheNameAndNarrowsTheWorkTypes() {
    auto app = Open();
    QVERIFY(app);
    auto* form = Select<CDV_Sub>(*app, kNodeSubcontractor, 0);
    QVERIFY(form != nullptr);
    QComboBox* vendor = List(*form, kVendor);
    QCOMPARE(vendor->count(), 2);
    QCOMPARE(List(*form, kWorkType)->count(), 3);
    vendor->setCurrentIndex(0);
    // QComboBox emits activated only when the user makes the choice, not for setCurrentIndex, so
    // the test emits it to set off what follows a choice.
    emit vendor->activated(0);
    QCOMPARE(CellText(*app, 0, kVendor), "V001");
    QCOMPARE(CellText(*app, 0, kVendorName), "Acme Paving Co.");
    QVERIFY(Edit(*form, kVendorName)->isReadOnly());
    QCOMPARE(List(*form, kWorkType)->count(), 2);
    QCOMPARE(List(*form, kWorkName)->itemText(1), QString("Concrete work"));
    QCOMPARE(form->Banner()->text(), QString(kIncompleteBanner));  // the crew size is missing

    // The kept form shows the next subcontractor with its own cells.
    Select<CDV_Sub>(*app, kNodeContract, 0);
    QCOMPARE(Select<CDV_Sub>(*app, kNodeSubcontractor, 1), form);
    // An index of -1 means that no vendor is chosen, and without one all three work types are
    // offered again.
    QCOMPARE(List(*form, kVendor)->currentIndex(), -1);
    QCOMPARE(List(*form, kWorkType)->count(), 3);
  }

  void theMiscellaneousDataHaveAFormToo() {
    auto app = Open();
    QVERIFY(app);
    auto* form = Select<CDV_Misc>(*app, kNodeMiscData, 0);
    QVERIFY(form != nullptr);
    auto* title = qobject_cast<QLabel*>(form->CellWidget(0));
    QVERIFY(title != nullptr);
    QCOMPARE(title->text(), QString("Miscellaneous data of the contract"));
    TypeInto(form->CellWidget(1), "J. Doe");
    QTest::keyClick(form->CellWidget(1), Qt::Key_Tab);
    // This form's cells are in m_pWinMeta2, so CellText, which reads m_pWinMeta, cannot be used
    // here.
    QCOMPARE(Contract(*app).m_pWinMeta2->GetCell(0, 1)->m_psz, "J. Doe");
    // Absolute positions count eighth lines, so the list placed on line 2 comes after line 3.
    QCOMPARE(QApplication::focusWidget(), form->CellWidget(3));
  }

  void picturesOfTheForms() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("the pictures are taken under Xvfb");
    auto app = Open();
    QVERIFY(app);
    app->Frame().resize(1100, 600);
    // The two widths add up to the 1100 pixels of the window, 260 for the tree's side and 840 for
    // the form's.
    app->Frame().Splitter()->setSizes({260, 840});
    auto* sub = Select<CDV_Sub>(*app, kNodeSubcontractor, 0);
    QVERIFY(sub != nullptr);
    List(*sub, kVendor)->setCurrentIndex(0);
    emit List(*sub, kVendor)->activated(0);
    QVERIFY(QDir().mkpath(SCREENSHOT_DIR));
    // Lets the event loop handle pending layout and paint events before the window is grabbed.
    QTest::qWait(50);
    QVERIFY(app->Frame().grab().save(QStringLiteral(SCREENSHOT_DIR "/tessaly-sub-form.png")));
    QVERIFY(Select<CDV_Misc>(*app, kNodeMiscData, 0) != nullptr);
    QTest::qWait(50);
    QVERIFY(app->Frame().grab().save(QStringLiteral(SCREENSHOT_DIR "/tessaly-misc-form.png")));
  }
};

// Supplies main, which creates the application object and runs the test class.
QTEST_MAIN(ScreenFormsTest)
// The moc output is a generated file of the build tree.
#include <screen_forms_test.moc>
