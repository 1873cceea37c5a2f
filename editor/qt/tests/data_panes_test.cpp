// The contract, template section and summary panes in the main window, and their pictures.
#include "contract/checks/check_value.h"
#include "contract/confile/con_status.h"
#include "contract/confile/con_writer.h"
#include "contract/helpers/string_helpers.h"
#include "contract/records/plate.h"
#include "editor/core/command_ids.h"
#include "editor/core/contract_fields.h"
#include "editor/core/pane_metrics.h"
#include "editor/core/pane_templates.h"
#include "editor/core/summary_pane.h"
#include "editor/core/tree_nodes.h"
#include "editor/qt/contract_tree.h"
#include "editor/qt/dialog_builder.h"
#include "editor/qt/editor_app.h"
#include "editor/qt/main_frame.h"
#include "editor/qt/pane_host.h"
#include "editor/qt/section_pane.h"
#include "editor/qt/summary_pane.h"
#include "editor/qt/tests/e2e/nested_subcontractors.h"
#include "editor/qt/tests/fresh_user.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QtTest>

using namespace editor;

namespace {

// A section text with a no-break space (0xA0), a byte the code page leaves undefined (0x81) and an
// e acute (0xE9): each must come back as the same byte.
constexpr char kSectionBytes[] = "Caf\xE9\xA0{CONTRACT_ID}\x81\nsecond line\n";

}  // namespace

// Opens a prepared contract in the main window, selects tree nodes to bring up one pane after
// another, and reads the panes' controls by id. The sample is shaped so that special cases show:
// several project numbers, a description with a line break and section bytes outside ASCII. Edits
// are then checked in the contract's records and in a configuration file, not just on screen.
class DataPanesTest : public QObject, protected FreshUserFixture {
  Q_OBJECT

 private:
  std::unique_ptr<EditorApp> Open() {
    CContract contract;
    FillNestedSampleContract(contract);
    // The line break makes this two project numbers, which the contract pane shows as "Multiple".
    ReplaceString(&contract.pszProjectNumber, "NH-1\nNH-2");
    contract.m_Counties.AddNew(-1)->pszCountyName = strdup("Brent");
    // 200 letters, a line break at index 200 and 199 more letters: long enough to wrap, with a
    // break the pane must not show.
    ReplaceString(&contract.pszLongDescription, std::string(400, 'w').replace(200, 1, "\n").c_str());
    contract.AddPlate("Contract Header", kSectionBytes);
    contract.m_pWinMeta->bySubWidth = 3;
    contract.m_pWinMeta->bySubDecimals = 2;
    const std::string path = m_user->Folder() / "C-100.con";
    if (WriteCon(contract, path.c_str()) != kConOk) return nullptr;
    auto app = std::make_unique<EditorApp>(std::vector<std::string>{"/Debug", path}, &m_ui);
    app->Frame().resize(900, 640);
    return app;
  }
  // Finds the first node of the kind and value. Section nodes can share both, so a given text then
  // picks the sibling with that label. The node must exist and, when a text is given, have a
  // parent, since neither pointer is checked; a text that matches nothing leaves the first node
  // selected.
  static void Select(EditorApp& app, int nKind, int nValue, const std::string& strText = {}) {
    ContractTree& tree = *app.Frame().GetTreeView();
    const TreeNode* pNode = TreeNodes::FindNode(tree.Controller().Nodes().Root(), nKind, nValue);
    if (!strText.empty()) {
      for (const auto& pChild : pNode->pParent->children) {
        if (pChild->strText == strText) pNode = pChild.get();
      }
    }
    tree.setCurrentIndex(tree.Model().IndexOf(pNode));
  }
  static QWidget& Pane(EditorApp& app) { return app.Frame().Panes()->CurrentPane()->Widget(); }
  // Suits label controls alone: for another widget type the cast gives null and the call would
  // crash.
  static QString Text(EditorApp& app, int nId) { return qobject_cast<QLabel*>(FindControl(Pane(app), nId))->text(); }

 private slots:
  void init() { StartFresh(); }
  void cleanup() { EndFresh(); }

  void theContractPaneShowsTheHeaderAndACurrentCheckValue() {
    auto app = Open();
    QVERIFY(app);
    QCOMPARE(app->Frame().Panes()->CurrentPane()->Class(), PaneClass::Contract);
    CContract& contract = *app->Session().Document().Contract();
    QCOMPARE(Text(*app, kFieldContractID), QString("C-100"));
    QCOMPARE(Text(*app, kFieldProjectID), QString("Multiple"));
    QCOMPARE(Text(*app, kFieldCounty), QString("Multiple"));
    QCOMPARE(Text(*app, kFieldPrimeName), QString("Prime Paving"));
    // The value stored in the record must match a new calculation, so the pane can't be showing an
    // outdated one.
    QCOMPARE(contract.dwCheckValue, CalcCheckValue(contract));
    // Eight upper-case hex digits with leading zeros: 0x1F would read "0000001F".
    QCOMPARE(Text(*app, kFieldCheck), QString::asprintf("%08X", contract.dwCheckValue));
    // The sample's description has a line break at index 200, so this fails if the raw text is
    // shown.
    QVERIFY(!Text(*app, kFieldDescription).contains('\n'));

    // The description box follows the pane but never gets lower than six check fields.
    QWidget& pane = Pane(*app);
    QWidget* description = FindControl(pane, kFieldDescription);
    const int nFloor = 6 * FindControl(pane, kFieldCheck)->height();
    pane.resize(700, 1000);
    // The right margin equals the left one: with x at 10 the box is 680 wide.
    QCOMPARE(description->width(), 700 - 2 * description->x());
    QCOMPARE(description->height(), 1000 - 4 * kSizingFrameWidth - description->y());
    pane.resize(700, 100);
    // At a pane height of 100 the rule above would give less than the floor, so the floor decides.
    QCOMPARE(description->height(), nFloor);
  }

  void theSectionPaneEditsTheSectionAndWritesItBackByteForByte() {
    auto app = Open();
    QVERIFY(app);
    // The section is picked by its label, as kind and value alone don't single it out.
    Select(*app, kNodeTemplateSection, 0, "Contract Header");
    auto* pane = qobject_cast<CDV_DataTemplate*>(&Pane(*app));
    QVERIFY(pane != nullptr);
    QCOMPARE(pane->Section(), std::string("Contract Header"));
    auto* name = qobject_cast<QLineEdit*>(FindControl(*pane, kSectionNameId));
    QVERIFY(name->isReadOnly());
    QCOMPARE(name->text(), QString("Contract Header"));
    QPlainTextEdit* text = pane->TextField();
    // toRawText keeps the no-break space; toPlainText would turn it into an ordinary one and hide
    // a loss.
    QCOMPARE(text->document()->toRawText().left(5), QString::fromUtf8("Caf\u00e9\u00a0"));

    // Unchanged: the same bytes, and the contract stays unmodified.
    CContract& contract = *app->Session().Document().Contract();
    QVERIFY(!app->Session().Document().IsModified());
    // Clicking without an edit runs the full way from bytes to text and back, so a byte lost in
    // conversion would show in the next check.
    qobject_cast<QPushButton*>(FindControl(*pane, kChangeProposalId))->click();
    QCOMPARE(std::string(contract.FindPlate("Contract Header")->pszText), std::string(kSectionBytes));
    QVERIFY(!app->Session().Document().IsModified());
    // The click without a change is answered by a beep.
    QCOMPARE(m_ui.Beeps(), 1);

    // Enter is not taken; Ctrl+Enter starts a new line.
    text->setFocus();
    // The typed text must go after the section's final line break, which the expected bytes below
    // rely on.
    text->moveCursor(QTextCursor::End);
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClicks(text, "x");
    QTest::keyClick(text, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(text, "y");
    qobject_cast<QPushButton*>(FindControl(*pane, kChangeProposalId))->click();
    // Two Return presses but one line break: the plain one before "x" left nothing behind, the one
    // with Ctrl gave the "\n".
    QCOMPARE(std::string(contract.FindPlate("Contract Header")->pszText), std::string(kSectionBytes) + "x\ny");
    QVERIFY(app->Session().Document().IsModified());

    // Into a configuration file chosen once.
    const std::string config = m_user->Folder() / "gen.cfg";
    WriteBytes(config, "[Contract Header]\nold\n[Other]\n");
    // Queued before the click, because the file is asked for while the click is handled.
    m_ui.QueueFile(config);
    qobject_cast<QPushButton*>(FindControl(*pane, kChangeConfigId))->click();
    // The old body is replaced and the next section stays. The edited text ends in "y" without a
    // line break, so one is added to keep "[Other]" on its own line.
    QCOMPARE(ReadBytes(config), "[Contract Header]\n" + std::string(kSectionBytes) + "x\ny\n[Other]\n");
    QCOMPARE(m_ui.Messages().back().text, "Section Contract Header Replaced in file " + config);
  }

  void theSummaryPaneShowsTheTotalsInTheMiddle() {
    auto app = Open();
    QVERIFY(app);
    Select(*app, kNodeSubcontractors, 0);
    auto* pane = qobject_cast<CDV_SubList*>(&Pane(*app));
    QVERIFY(pane != nullptr);
    const CContract& contract = *app->Session().Document().Contract();
    QCOMPARE(Text(*app, kSummaryContractID), QString("C-100"));
    QCOMPARE(Text(*app, kSummaryCallOrder), QString("012"));
    QCOMPARE(Text(*app, kSummaryCount), QString::number(contract.m_pWinMeta->m_Rows.GetSize()));
    // The trailing space is part of the shown text.
    QVERIFY(Text(*app, kTotalsPercentage).endsWith("% "));
    QVERIFY(Text(*app, kTotalsAmount).startsWith("$"));
    // isHidden looks at the widget's own flag. A test for visibility would prove nothing, as the
    // window is not shown in this test.
    QVERIFY(FindControl(*pane, kTotalsNote)->isHidden());

    // The width below which the totals block stops shrinking: a number of characters in the pane's
    // font plus a frame on both sides.
    const int nMinimum = kTotalsMinWidthChars * pane->m_nCharWidth + 2 * kSizingFrameWidth;
    const int nWide = nMinimum + 300;
    pane->resize(nWide, 400);
    QWidget* percentage = FindControl(*pane, kTotalsPercentage);
    QWidget* group = FindControl(*pane, kTotalsGroup);
    const int nTop = group->y();
    // QRect::right() is one less than the true edge (left 0 and width 100 give 99), hence the
    // added 1. The percentage field ends at the pane's middle.
    QCOMPARE(percentage->geometry().right() + 1, nWide / 2);
    QCOMPARE(group->geometry().right() + 1, nWide - 2 * kSizingFrameWidth);
    pane->resize(nMinimum - 100, 400);
    // The pane is 100 narrower than the minimum, but the block is still laid out for the minimum,
    // so its middle is taken from that.
    QCOMPARE(percentage->geometry().right() + 1, nMinimum / 2);
    QCOMPARE(group->geometry().right() + 1, nMinimum - 2 * kSizingFrameWidth);
    // Changing the width must not move the block up or down.
    QCOMPARE(group->y(), nTop);
    // The block starts under the fields.
    QVERIFY(nTop >= FindControl(*pane, kSummaryCount)->geometry().bottom());

    // "Add Subcontractor" is always enabled here and adds through the tree.
    CommandState state;
    // Set to false first, so the true value below has to come from the pane.
    state.bEnabled = false;
    QVERIFY(pane->OnUpdateCommand(kCmdAddSubcontractor, state));
    QVERIFY(state.bEnabled);
    const int nRows = contract.m_pWinMeta->m_Rows.GetSize();
    QVERIFY(pane->OnCommand(kCmdAddSubcontractor));
    QCOMPARE(contract.m_pWinMeta->m_Rows.GetSize(), nRows + 1);
  }

  // Every pane that shows the contract, taken on a real display (the run under Xvfb).
  void picturesOfThePanes() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("the pictures are taken under Xvfb");
    auto app = Open();
    QVERIFY(app);
    app->Frame().show();
    app->Frame().GetTreeView()->expandAll();
    QVERIFY(QDir().mkpath(SCREENSHOT_DIR));
    const struct {
      int nKind;
      const char* pszSection;
      const char* pszName;
    } shots[] = {{kNodeContract, "", "contract"},
                 {kNodeSubcontractors, "", "summary"},
                 {kNodeTemplateInfo, "", "debug"},
                 {kNodeTemplateSection, "Contract Header", "section"}};
    for (const auto& shot : shots) {
      // An empty section text makes Select take the first node of the kind.
      Select(*app, shot.nKind, 0, shot.pszSection);
      // Lets pending layout and paint events run, so the picture shows the newly selected pane.
      QTest::qWait(50);
      QVERIFY(app->Frame().grab().save(QStringLiteral(SCREENSHOT_DIR "/tessaly-pane-%1.png").arg(shot.pszName)));
    }
  }
};

// Supplies main() for this test program. The include below must follow the class, because the moc
// output refers to its full definition.
QTEST_MAIN(DataPanesTest)
// The moc output is a generated file of the build tree.
#include <data_panes_test.moc>
