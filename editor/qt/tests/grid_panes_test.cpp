// The grid panes in the window: ticking "Use?" and typing an over-committing quantity, the item
// grid's keys, heading drags and status total, a long item list, the debug grid, and pictures of
// the grids for a reviewer (taken under Xvfb).
#include "contract/checks/contract_totals.h"
#include "contract/confile/con_status.h"
#include "contract/confile/con_writer.h"
#include "editor/core/item_grid.h"
#include "editor/core/sub_item_editor.h"
#include "editor/qt/debug_grid_pane.h"
#include "editor/qt/dialog_builder.h"
#include "editor/qt/editor_app.h"
#include "editor/qt/item_schedule_pane.h"
#include "editor/qt/main_frame.h"
#include "editor/qt/pane_host.h"
#include "editor/qt/sub_item_grid_pane.h"
#include "editor/qt/sub_item_pane.h"
#include "editor/qt/tests/e2e/nested_subcontractors.h"
#include "editor/qt/tests/fresh_user.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QtTest>

#include <chrono>

using namespace editor;

namespace {

// Rows of the sample contract used here.
constexpr int kTopRow = 0;       // holds 0010, 0020 and 0030, 2 each
constexpr int kShortRow = 2;     // made one cell short
constexpr int kGuardRailRow = 5; // a top-level row without items

// The sample contract with a second section and more items, so that the grids scroll.
void FillGridContract(CContract& contract, int nExtraItems) {
  // The nested sample comes first, so its rows and items keep the positions the tests use, such as
  // grid row 1 for line "0010". The added section and items follow it.
  FillNestedSampleContract(contract);
  CItem* section = contract.m_Items.AddNew(-1);
  SetFlag(&section->m_wFlags, kItemSection, 1);
  section->pszLineNumber = strdup("0002");
  section->pszLongDescription = strdup("Drainage and signs");
  for (int i = 0; i < nExtraItems; ++i) {
    CItem* item = contract.m_Items.AddNew(-1);
    // Line numbers rise by ten from "100": the default 12 items end at "210", and the 4000 of the
    // long list at "40090".
    item->pszLineNumber = strdup(std::to_string(100 + i * 10).c_str());
    item->pszItemNumber = strdup("603-1234");
    item->pszUnit = strdup("EACH");
    item->pszShortDescription = strdup(i % 2 == 0 ? "Pipe culvert, 18 inch" : "Sign panel, type B");
    // Items without a code get an empty string and not a null pointer. With 12 items, i = 0 and i
    // = 7 carry "01A".
    item->pszAltCode = strdup(i % 7 == 0 ? "01A" : "");
    item->fQuantity = 12 + i;
    item->fUnitPrice = 45.5;
    item->fUnitPrice2 = NoValue();
    // The remainder picks i = 4, 13, 22 and so on, so the default 12 items hold a single lump-sum
    // item, line "140".
    if (i % 9 == 4) SetFlag(&item->m_wFlags, kItemLumpSum, 1);
  }
  // Recalculating comes last so that the derived figures take in the items added above.
  RecalcContract(contract);
}

}  // namespace

class GridPanesTest : public QObject, protected FreshUserFixture {
  Q_OBJECT

 private:
  // Starts the application on a file written from the filled contract, so the tests work on what
  // the reader made of that file and not on the local contract, which ends with this call. A
  // failure gives null, because QVERIFY returns without a value and cannot stand in a function
  // with a result; callers therefore check the pointer first.
  std::unique_ptr<EditorApp> Open(int nExtraItems = 12) {
    CContract contract;
    FillGridContract(contract, nExtraItems);
    const std::string path = m_user->Folder() / "C-100.con";
    if (WriteCon(contract, path.c_str()) != kConOk) return nullptr;
    // The application keeps a pointer to the fixture's services. Tests hold the application in a
    // local variable, so it is gone before cleanup() removes the user folders.
    auto app = std::make_unique<EditorApp>(std::vector<std::string>{path}, &m_ui);
    app->Frame().resize(1000, 700);
    app->Frame().show();
    if (!QTest::qWaitForWindowExposed(&app->Frame())) return nullptr;
    QApplication::setActiveWindow(&app->Frame());  // the fields take the focus only in the active window
    return app;
  }
  // The live contract of the open document, not a copy: a change made through it is seen by panes
  // created afterwards. It needs a document that holds a contract.
  static CContract& Contract(EditorApp& app) { return *app.Session().Document().Contract(); }
  // Shows the items of one subcontractor row. In the splitter returned, widget 0 is the grid and
  // widget 1 the editor for the item chosen in it.
  static QSplitter* ShowSubItems(EditorApp& app, int nRow) {
    app.Frame().Panes()->ReplacePane(PaneClass::SubItemGrid, nRow, kNodeSubItems);
    return app.Frame().Panes()->ItemSplitter();
  }
  // Item views take mouse events on their viewport, and visualRect() is in viewport coordinates,
  // so the two fit together. The cell must be laid out and scrolled into view, which is why tests
  // wait for the grid to be visible first.
  static void Click(GridWidget& grid, int nRow, int nCol) {
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(nRow, nCol)).center());
  }
  // Asks the model and not the screen, so it also works for rows that are scrolled away, but says
  // nothing about painting.
  static QString CellText(GridWidget& grid, int nRow, int nCol) {
    return grid.model()->data(grid.model()->index(nRow, nCol)).toString();
  }

 private slots:
  // Qt Test runs init() before and cleanup() after every test function, so no test sees the files
  // or answers of another.
  void init() { StartFresh(); }
  void cleanup() { EndFresh(); }

  void tickingUseAndTypingAnOverCommittingQuantity() {
    auto app = Open();
    QVERIFY(app);
    // This row starts without items, so the tick has to create the sub-item that FindSubItem()
    // then returns.
    QSplitter* splitter = ShowSubItems(*app, kGuardRailRow);
    QVERIFY(splitter);
    auto* gridPane = dynamic_cast<CDV_SubItemGrid*>(splitter->widget(0));
    auto* editorPane = dynamic_cast<CDV_SubItem*>(splitter->widget(1));
    QVERIFY(gridPane && editorPane);
    GridWidget& grid = *gridPane->Grid();
    QTRY_VERIFY(grid.isVisible());
    QCOMPARE(CellText(grid, 1, 2), QString("0010"));
    QCOMPARE(grid.model()->data(grid.model()->index(1, kSubColUse), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

    Click(grid, 1, kSubColUse);
    const CSubcontract* row = Contract(*app).GetWinMeta()->m_Rows.GetAt(kGuardRailRow);
    const CSubItem* subItem = row->FindSubItem("0010");
    QVERIFY(subItem != nullptr);
    QCOMPARE(subItem->m_fQuan, 98.0);  // what "Top Sub" leaves of 100
    QCOMPARE(grid.model()->data(grid.model()->index(1, kSubColUse), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QVERIFY(app->Session().Document().IsModified());
    auto* quantity = static_cast<QLineEdit*>(FindControl(*editorPane, kIdQuantity));
    auto* mark = static_cast<QLabel*>(FindControl(*editorPane, kIdOverMark));
    // 98 is exactly what is left, 2 of the 100 being taken by the other subcontractor, so the
    // total is met but not exceeded and the mark stays hidden.
    QCOMPARE(quantity->text(), QString("98.000"));
    QVERIFY(!quantity->isReadOnly());
    QVERIFY(!mark->isVisible());

    quantity->setFocus();
    QTRY_VERIFY(quantity->hasFocus());
    // With the old text selected, the typed digits replace "98.000" instead of being added to it.
    quantity->selectAll();
    QTest::keyClicks(quantity, "150");
    FindControl(*editorPane, kIdNotes)->setFocus();  // leaving the field stores it
    QTRY_COMPARE(subItem->m_fQuan, 150.0);
    // 150 here and 2 at the other subcontractor make 152 against a contract quantity of 100. The
    // quantity is stored all the same; the excess is merely marked, in the editor and in the
    // grid's error column.
    QVERIFY(mark->isVisible());
    QCOMPARE(mark->text(), QString(kQuantityOverMark));
    QCOMPARE(CellText(grid, 1, 4), QString("150.000"));
    QCOMPARE(CellText(grid, 1, kSubColError), QString("X"));

    splitter->setSizes({250, 300});  // the grid's height is kept for the next start
    // The setting holds the height of the upper pane, so 250 is expected and not 300.
    QTRY_COMPARE(app->Settings().nHSplitterPos, 250);
  }

  void theFocusedQuantityIsCommittedBeforeSaving() {
    auto app = Open();
    QVERIFY(app);
    QSplitter* splitter = ShowSubItems(*app, kTopRow);
    auto* gridPane = dynamic_cast<CDV_SubItemGrid*>(splitter->widget(0));
    auto* editorPane = dynamic_cast<CDV_SubItem*>(splitter->widget(1));
    GridWidget& grid = *gridPane->Grid();
    QTRY_VERIFY(grid.isVisible());
    // Choosing the row brings its item into the editor pane, whose quantity then reads the 2 of
    // the sample.
    Click(grid, 1, 3);
    auto* quantity = static_cast<QLineEdit*>(FindControl(*editorPane, kIdQuantity));
    QCOMPARE(quantity->text(), QString("2.000"));
    quantity->setFocus();
    QTRY_VERIFY(quantity->hasFocus());
    quantity->selectAll();
    QTest::keyClicks(quantity, "7");
    // The focus is still in the field, so nothing has told it to store the 7. The session has to
    // fetch the pending text itself; a save that skipped this call would write the old 2.
    QVERIFY(app->Session().CommitPendingEdit());
    QCOMPARE(Contract(*app).GetWinMeta()->m_Rows.GetAt(kTopRow)->FindSubItem("0010")->m_fQuan, 7.0);
  }

  void itemGridKeysHeadingDragAndTotal() {
    auto app = Open();
    QVERIFY(app);
    app->Frame().Panes()->ReplacePane(PaneClass::ItemScheduleGrid, 0, kNodeContractItems);
    auto* pane = dynamic_cast<CDV_ItemScheduleGrid*>(app->Frame().Panes()->CurrentPane());
    QVERIFY(pane);
    GridWidget& grid = *pane->Grid();
    QTRY_VERIFY(grid.isVisible());
    // An item takes two grid rows: item n stands in rows 2n and 2n + 1.
    QCOMPARE(grid.model()->rowCount({}), 2 * Contract(*app).m_Items.GetSize());
    QCOMPARE(app->Frame().TotalText(), "\t\t" + StatusTotalText(Contract(*app)));

    // Row 2 is the first row of the second item. Tab goes on by a whole item, to row 4, and
    // Shift+Tab comes back to row 2, so neither stops on a second row.
    Click(grid, 2, 0);
    QTest::keyClick(&grid, Qt::Key_Tab);
    QCOMPARE(pane->ItemGrid()->GetCurrentRow(), 4);
    // Qt reports Shift+Tab as the key Backtab with the Shift modifier, so the test sends that
    // pair.
    QTest::keyClick(&grid, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(pane->ItemGrid()->GetCurrentRow(), 2);
    QVERIFY(grid.hasFocus());  // Tab stayed in the grid
    const QString before = CellText(grid, 2, kItemColQuantity);
    // A digit typed on the grid must neither open an editor nor change the quantity.
    QTest::keyClick(&grid, Qt::Key_7);
    QCOMPARE(CellText(grid, 2, kItemColQuantity), before);

    // "Extension" dropped on "Quantity"; the second rows stay where they were.
    QHeaderView& header = *grid.horizontalHeader();
    // The middle of a heading in the header's viewport, the coordinates mouse events use. The 5 is
    // a height inside the heading row.
    auto centre = [&](int nSection) { return QPoint(header.sectionViewportPosition(nSection) + header.sectionSize(nSection) / 2, 5); };
    // The drag is a press on section 5 and a release on section 2 without a move between, so the
    // drop has to be worked out from the release position.
    QTest::mousePress(header.viewport(), Qt::LeftButton, {}, centre(5));
    QTest::mouseRelease(header.viewport(), Qt::LeftButton, {}, centre(2));
    // The model's own column 2 has become "Extension": the order changes in the model's data, not
    // in the header's visual order.
    QCOMPARE(grid.model()->headerData(2, Qt::Horizontal).toString(), QString("Extension"));
    // Row 3 is the second row of the second item. Its text is still in column 1, as the new order
    // applies to first rows alone.
    QCOMPARE(CellText(grid, 3, 1), QString("Curb"));
    QCOMPARE(header.sectionPosition(5), header.sectionViewportPosition(5) + header.offset());  // no section moved
  }

  void aLongItemListPaintsQuickly() {
    // At two rows an item, the grid has more than 8000 rows.
    auto app = Open(4000);
    QVERIFY(app);
    app->Frame().Panes()->ReplacePane(PaneClass::ItemScheduleGrid, 0, kNodeContractItems);
    auto* pane = dynamic_cast<CDV_ItemScheduleGrid*>(app->Frame().Panes()->CurrentPane());
    GridWidget& grid = *pane->Grid();
    QTRY_VERIFY(grid.isVisible());
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) {
      QTest::keyClick(&grid, Qt::Key_PageDown);
      // grab() paints at once, so the time measured includes drawing each page and not just moving
      // the current row.
      grid.viewport()->grab();
    }
    QTest::keyClick(&grid, Qt::Key_End);
    grid.viewport()->grab();
    // One generous limit for all 21 key presses and paints together. The steady clock is not
    // disturbed when the system time is set.
    QVERIFY(std::chrono::steady_clock::now() - start < std::chrono::seconds(10));
    QCOMPARE(pane->ItemGrid()->GetCurrentRow(), grid.model()->rowCount({}) - 1);
  }

  void theDebugGridShowsAShortRow() {
    auto app = Open();
    QVERIFY(app);
    // The cell goes before the pane is created, so the grid meets the short row when it first
    // reads it.
    Contract(*app).GetWinMeta()->m_Rows.GetAt(kShortRow)->m_Cells.RemoveAt(5);  // the file gave it every cell
    app->Frame().Panes()->ReplacePane(PaneClass::SubDebugGrid, kShortRow, kNodeDebugView);
    auto* pane = dynamic_cast<CDV_SubDebugGrid*>(app->Frame().Panes()->CurrentPane());
    QVERIFY(pane);
    GridWidget& grid = *pane->Grid();
    // The grid still has six rows. Row 5 has no cell behind it and reads "<NULL>" with an empty
    // column 3, while row 4 is still filled.
    QCOMPARE(grid.model()->rowCount({}), 6);
    QCOMPARE(grid.model()->headerData(2, Qt::Horizontal).toString(), QString("Cell Data"));
    QCOMPARE(CellText(grid, 5, 2), QString("<NULL>"));
    QCOMPARE(CellText(grid, 5, 3), QString(""));
    QCOMPARE(CellText(grid, 4, 3), QString("5"));
  }

  // Pictures of the three grids, on the X server.
  void picturesOfTheGrids() {
    // On other platforms, such as offscreen, the test is skipped and counts neither as passed nor
    // as failed.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("the pictures are taken under Xvfb");
    auto app = Open();
    QVERIFY(app);
    QVERIFY(QDir().mkpath(SCREENSHOT_DIR));
    app->Frame().Panes()->ReplacePane(PaneClass::ItemScheduleGrid, 0, kNodeContractItems);
    auto* items = dynamic_cast<CDV_ItemScheduleGrid*>(app->Frame().Panes()->CurrentPane());
    Click(*items->Grid(), 4, 2);
    // Runs the event loop for a moment so that the layout and selection have settled before the
    // picture.
    QTest::qWait(100);
    QVERIFY(app->Frame().grab().save(QStringLiteral(SCREENSHOT_DIR "/tessaly-item-grid.png")));

    QSplitter* splitter = ShowSubItems(*app, kTopRow);
    auto* gridPane = dynamic_cast<CDV_SubItemGrid*>(splitter->widget(0));
    splitter->setSizes({330, 300});
    QTest::qWait(100);
    Click(*gridPane->Grid(), 1, 3);
    QTest::qWait(100);
    QVERIFY(app->Frame().grab().save(QStringLiteral(SCREENSHOT_DIR "/tessaly-sub-items.png")));

    app->Frame().Panes()->ReplacePane(PaneClass::SubDebugGrid, kShortRow, kNodeDebugView);
    QTest::qWait(100);
    QVERIFY(app->Frame().grab().save(QStringLiteral(SCREENSHOT_DIR "/tessaly-debug-grid.png")));
  }
};

QTEST_MAIN(GridPanesTest)
// The moc output is a generated file of the build tree.
#include <grid_panes_test.moc>
