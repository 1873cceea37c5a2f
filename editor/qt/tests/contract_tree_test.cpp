// The contract tree in the main window: selection switches the pane, the context menus by node
// kind, drops through the model, the background hint and the picture of a nested tree.
#include "editor/qt/contract_tree.h"

#include "contract/confile/con_status.h"
#include "contract/confile/con_writer.h"
#include "editor/core/command_ids.h"
#include "editor/core/pane_kinds.h"
#include "editor/core/scripted_ui_services.h"
#include "editor/core/tree_drop.h"
#include "editor/qt/editor_app.h"
#include "editor/qt/main_frame.h"
#include "editor/qt/tests/fresh_user.h"
#include "editor/qt/pane_host.h"
#include "editor/qt/tests/e2e/nested_subcontractors.h"
#include "testsupport/temp_folder.h"

#include <QAction>
#include <QMenu>
#include <QMimeData>
#include <QSplitter>
#include <QtTest>

using namespace editor;

// Runs the whole editor on a nested sample contract written to a fresh user folder, with scripted
// answers in place of real message boxes. Subcontractor nodes are addressed by row number: row 1
// is "Child Sub", row 3 its child "Grandchild Paving", and rows 0 to 5 exist at the start. Each
// test opens its own application, because several of them change the contract.
class ContractTreeTest : public QObject, protected FreshUserFixture {
  Q_OBJECT

 private:
  // Gives null when the sample can't be written, which is why the tests verify the result before
  // using it. The path is added after the caller's switches, such as "/Debug".
  std::unique_ptr<EditorApp> Open(std::vector<std::string> arguments = {}) {
    CContract contract;
    FillNestedSampleContract(contract);
    const std::string path = m_user->Folder() / "C-100.con";
    if (WriteCon(contract, path.c_str()) != kConOk) return nullptr;
    arguments.push_back(path);
    return std::make_unique<EditorApp>(arguments, &m_ui);
  }
  static ContractTree& Tree(EditorApp& app) { return *app.Frame().GetTreeView(); }
  // Searches the node tree afresh on each call, so the tests can ask again after rows were added
  // or removed. For subcontractor nodes nValue is the row number.
  static QModelIndex IndexOf(EditorApp& app, int nKind, int nValue) {
    TreeController& controller = Tree(app).Controller();
    return Tree(app).Model().IndexOf(TreeNodes::FindNode(controller.Nodes().Root(), nKind, nValue));
  }
  static PaneClass Shown(EditorApp& app) { return app.Frame().Panes()->CurrentPane()->Class(); }
  static QStringList MenuTexts(EditorApp& app, const QModelIndex& index) {
    ContractTree& tree = Tree(app);
    // The menu is chosen by position, so the node must be visible: under a collapsed parent
    // visualRect is empty and its centre would not hit the node.
    std::unique_ptr<QMenu> menu = tree.BuildContextMenu(tree.visualRect(index).center());
    QStringList texts;
    // No menu and a menu without entries both come out as an empty list.
    if (!menu) return texts;
    for (QAction* action : menu->actions()) texts << action->text() + (action->isEnabled() ? "" : " (disabled)");
    return texts;
  }

 private slots:
  // QtTest calls init before and cleanup after each test function, so no settings or files carry
  // over from one test to the next.
  void init() { StartFresh(); }
  void cleanup() { EndFresh(); }

  void selectingANodeShowsItsPane() {
    auto app = Open();
    QVERIFY(app);
    ContractTree& tree = Tree(*app);
    // Nothing has been selected yet: the contract pane is what the editor shows right after
    // opening.
    QCOMPARE(Shown(*app), PaneClass::Contract);
    QVERIFY(tree.isExpanded(IndexOf(*app, kNodeContract, 0)));
    QVERIFY(tree.isExpanded(IndexOf(*app, kNodeSubcontractors, 0)));
    tree.setCurrentIndex(IndexOf(*app, kNodeSubcontractors, 0));
    QCOMPARE(Shown(*app), PaneClass::SubList);
    tree.setCurrentIndex(IndexOf(*app, kNodeSubcontractor, 3));
    QCOMPARE(Shown(*app), PaneClass::Sub);
    // The pane carries the row number of the node it was opened for, not its position among its
    // siblings.
    QCOMPARE(app->Frame().Panes()->CurrentPane()->m_nNodeIndex, 3);
    tree.setCurrentIndex(IndexOf(*app, kNodeSubItems, 0));
    // This node brings up a splitter holding panes, so the splitter is checked instead of a pane
    // class.
    QVERIFY(app->Frame().Panes()->ItemSplitter() != nullptr);
    tree.setCurrentIndex(IndexOf(*app, kNodeContractItems, 0));
    QCOMPARE(Shown(*app), PaneClass::ItemScheduleGrid);
    // The labels come from the records when asked for.
    const QModelIndex grandchild = IndexOf(*app, kNodeSubcontractor, 3);
    // Walking up from row 3 proves the nesting: three levels, each labelled from its own record.
    QCOMPARE(grandchild.data().toString(), QString("Grandchild Paving"));
    QCOMPARE(grandchild.parent().data().toString(), QString("Child Sub"));
    QCOMPARE(grandchild.parent().parent().data().toString(), QString("Top Sub"));
  }

  void theContextMenuFollowsTheNodeKind() {
    auto app = Open();
    QVERIFY(app);
    QCOMPARE(MenuTexts(*app, IndexOf(*app, kNodeSubcontractors, 0)), QStringList{"&Add Subcontractor"});
    QCOMPARE(MenuTexts(*app, IndexOf(*app, kNodeContract, 0)), QStringList{});
    QCOMPARE(MenuTexts(*app, IndexOf(*app, kNodeContractItems, 0)), QStringList{});
    // A right click selects the node under it, so Delete applies to that one.
    ContractTree& tree = Tree(*app);
    const QModelIndex child = IndexOf(*app, kNodeSubcontractor, 1);
    // A child of a collapsed node has an empty rectangle, and the click below would miss it.
    tree.expand(child.parent());
    QTest::mouseClick(tree.viewport(), Qt::RightButton, {}, tree.visualRect(child).center());
    QCOMPARE(tree.currentIndex(), child);
    QCOMPARE(MenuTexts(*app, child), (QStringList{"&Add Subcontractor", "&Delete Subcontractor"}));

    // Add from the menu: a child of the selected row, selected with its form shown.
    std::unique_ptr<QMenu> menu = tree.BuildContextMenu(tree.visualRect(child).center());
    menu->actions().first()->trigger();
    // The sample's rows end at 5, so the added one gets number 6.
    const QModelIndex added = IndexOf(*app, kNodeSubcontractor, 6);
    QVERIFY(added.isValid());
    QCOMPARE(added.data().toString(), QString("<Unknown Subcontractor>"));
    QCOMPARE(added.parent(), child);
    QCOMPARE(tree.currentIndex(), added);
    QCOMPARE(Shown(*app), PaneClass::Sub);

    // Delete from the menu, answering the question: the row before it is selected.
    m_ui.QueueAnswer(Answer::Yes);
    // The temporary menu lives until the end of this statement, which keeps the action valid
    // during the trigger. Delete is the last entry, Add the first.
    tree.BuildContextMenu(tree.visualRect(added).center())->actions().last()->trigger();
    // Seven rows after the addition, six again after the deletion.
    QCOMPARE(app->Session().Document().Contract()->m_pWinMeta->m_Rows.GetSize(), 6);
    QCOMPARE(m_ui.QuestionBoxes().back().caption, std::string("Delete Warning"));
    QCOMPARE(tree.currentIndex(), IndexOf(*app, kNodeSubcontractor, 5));
  }

  void everyPaneHandsTheTreeCommandsToTheTree() {
    auto app = Open();
    QVERIFY(app);
    ContractTree& tree = Tree(*app);
    tree.setCurrentIndex(IndexOf(*app, kNodeSubcontractor, 3));
    DataPane* form = app->Frame().Panes()->CurrentPane();
    CommandState state;
    // Starts out disabled, so a true value afterwards can come just from the handler.
    state.bEnabled = false;
    QVERIFY(form->OnUpdateCommand(kCmdDeleteSubcontractor, state));
    QVERIFY(state.bEnabled);
    // The pane claims the tree's commands but leaves file commands to others.
    QVERIFY(!form->HandlesCommand(kCmdFileSave));

    // The grid in the nested splitter reaches the tree too: Add from there adds a row.
    tree.setCurrentIndex(IndexOf(*app, kNodeSubItems, 0));
    QSplitter* splitter = app->Frame().Panes()->ItemSplitter();
    QVERIFY(splitter != nullptr);
    DataPane* grid = PaneOf(splitter->widget(0));
    QVERIFY(grid->HandlesCommand(kCmdAddSubcontractor));
    // Counted just before the command, since the check is on the difference of one row.
    const int nRows = app->Session().Document().Contract()->m_pWinMeta->m_Rows.GetSize();
    QVERIFY(grid->OnCommand(kCmdAddSubcontractor));
    QCOMPARE(app->Session().Document().Contract()->m_pWinMeta->m_Rows.GetSize(), nRows + 1);

    // Outside a main window a pane has no tree to hand them to.
    PaneHost host(app->Settings());
    QVERIFY(!host.CurrentPane()->HandlesCommand(kCmdAddSubcontractor));
    QVERIFY(!host.CurrentPane()->OnCommand(kCmdAddSubcontractor));
  }

  void aDropThroughTheModelReparentsTheSubcontractor() {
    auto app = Open();
    QVERIFY(app);
    ContractTreeModel& model = Tree(*app).Model();
    const QModelIndex child = IndexOf(*app, kNodeSubcontractor, 1);
    const QModelIndex subs = IndexOf(*app, kNodeSubcontractors, 0);
    // mimeData hands over a new object, which the caller must delete.
    std::unique_ptr<QMimeData> data(model.mimeData({child}));
    QVERIFY(data->hasFormat(kSubDragFormat));
    // The drag is a move; the same data offered as a copy is refused even on a valid target.
    QVERIFY(!model.canDropMimeData(data.get(), Qt::CopyAction, -1, -1, subs));
    // Row and column -1 mean a drop onto the node itself, while 0, 0 asks for a place between its
    // children.
    QVERIFY2(!model.canDropMimeData(data.get(), Qt::MoveAction, 0, 0, subs), "between nodes");
    // Row 3 lies below row 1, so accepting this would make a subcontractor its own ancestor.
    QVERIFY(!model.canDropMimeData(data.get(), Qt::MoveAction, -1, -1, IndexOf(*app, kNodeSubcontractor, 3)));
    // The same node from another process is refused.
    const QByteArray bytes = data->data(kSubDragFormat);
    std::optional<SubDragData> decoded = DecodeSubDragData(std::string_view(bytes.constData(), 24));
    QVERIFY(decoded);
    // Everything else in the data stays the same, so the refusal can come from the process id
    // alone.
    ++decoded->nProcessId;
    const std::string forged = EncodeSubDragData(*decoded);
    QMimeData foreign;
    foreign.setData(kSubDragFormat, QByteArray(forged.data(), static_cast<qsizetype>(forged.size())));
    QVERIFY(!model.canDropMimeData(&foreign, Qt::MoveAction, -1, -1, subs));
    // The drop checks the data again by itself and does not rely on canDropMimeData having been
    // asked.
    QVERIFY(!model.dropMimeData(&foreign, Qt::MoveAction, -1, -1, subs));

    // Over the view: the node under the cursor is highlighted whether or not it takes the drop.
    ContractTree& tree = Tree(*app);
    const QModelIndex other = IndexOf(*app, kNodeSubcontractor, 5);
    // The events are sent straight to the viewport, in the order of a real drag: enter, move,
    // leave.
    QDragEnterEvent enter(tree.visualRect(other).center(), Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(tree.viewport(), &enter);
    QVERIFY(enter.isAccepted());
    // Row 5 takes the drop and the contract node does not, yet both must be highlighted while the
    // cursor is over them.
    for (const auto& [target, bAccepted] : {std::pair{other, true}, std::pair{IndexOf(*app, kNodeContract, 0), false}}) {
      QDragMoveEvent over(tree.visualRect(target).center(), Qt::MoveAction, data.get(), Qt::LeftButton, {});
      QApplication::sendEvent(tree.viewport(), &over);
      QCOMPARE(over.isAccepted(), bAccepted);
      QCOMPARE(tree.DropHilite(), target);
    }
    QDragLeaveEvent leave;
    QApplication::sendEvent(tree.viewport(), &leave);
    QVERIFY(!tree.DropHilite().isValid());

    const int nTopRows = model.rowCount(subs);
    QVERIFY(model.canDropMimeData(data.get(), Qt::MoveAction, -1, -1, subs));
    QVERIFY(model.dropMimeData(data.get(), Qt::MoveAction, -1, -1, subs));
    QCOMPARE(model.rowCount(subs), nTopRows + 1);
    // The moved node is appended, so the old child count is its index: with two children before,
    // it sits at index 2.
    const QModelIndex moved = model.index(nTopRows, 0, subs);
    QCOMPARE(moved.data().toString(), QString("Child Sub"));
    // The subtree moves along: the grandchild is still below its parent.
    QCOMPARE(model.index(model.rowCount(moved) - 1, 0, moved).data().toString(), QString("Grandchild Paving"));
    const CContract& contract = *app->Session().Document().Contract();
    // The record itself has changed, not just the view: row 1 keeps its number, and a null parent
    // marks it as top level.
    QCOMPARE(contract.m_pWinMeta->m_Rows.GetAt(1)->GetParent(), nullptr);
    QVERIFY(app->Session().Document().IsModified());
  }

  void theBackgroundHintRepaintsWithTheCurrentSettings() {
    AppSettings settings;
    settings.nBackgroundType = kBackgroundSystem;
    ScriptedUiServices ui;
    ContractTree tree(settings, ui, false);
    tree.resize(200, 200);
    tree.show();
    tree.OnInitialUpdate(nullptr);
    // Two pixels above the bottom edge, where the tree without a contract shows plain background.
    const QPoint corner(100, tree.viewport()->height() - 2);
    QCOMPARE(tree.viewport()->grab().toImage().pixelColor(corner), QColor(Qt::white));
    // The settings change after the tree was built, so the tree must look at this same object when
    // it repaints.
    settings.nBackgroundType = kBackgroundGradient;
    settings.crTopColor = 0x0000FF;
    settings.crBottomColor = 0x00FF00;
    // A different hint number must leave the background alone, even though the settings already
    // ask for the gradient.
    tree.OnUpdate(kHintBackgroundChanged + 1);
    QCOMPARE(tree.viewport()->grab().toImage().pixelColor(corner), QColor(Qt::white));
    tree.OnUpdate(kHintBackgroundChanged);
    // Checks just that the corner is no longer white; the exact blend near the bottom is left
    // open.
    QVERIFY(tree.viewport()->grab().toImage().pixelColor(corner) != QColor(Qt::white));
  }

  // The window with the whole nested tree expanded and a grandchild selected, taken when the test
  // runs on a real display (the end-to-end run under Xvfb).
  void thePictureOfANestedTree() {
    // Skips before opening anything, as other platforms give no picture worth keeping.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("the picture is taken under Xvfb");
    auto app = Open({"/Debug"});
    QVERIFY(app);
    ContractTree& tree = Tree(*app);
    tree.expandAll();
    tree.setCurrentIndex(IndexOf(*app, kNodeSubcontractor, 3));
    app->Frame().resize(900, 640);
    app->Frame().Splitter()->setSizes({300, 600});
    QVERIFY(QDir().mkpath(SCREENSHOT_DIR));
    QVERIFY(app->Frame().grab().save(QStringLiteral(SCREENSHOT_DIR "/tessaly-tree.png")));
  }
};

// Supplies main() with a QApplication. The class with Q_OBJECT sits in this source file, so its
// moc output has to be included below the class.
QTEST_MAIN(ContractTreeTest)
// The moc output is a generated file of the build tree.
#include <contract_tree_test.moc>
