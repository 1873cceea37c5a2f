// The editor on what the generator wrote from the bundled sample: the generated subcontractor is
// locked as taken over, the misc-data form takes a new text, Save writes it, and the contract file
// read back holds it; the item grid and the sub-item splitter show the sample's items.
#include "contract/confile/con_reader.h"
#include "editor/qt/contract_tree.h"
#include "editor/qt/editor_app.h"
#include "editor/qt/grid_widget.h"
#include "editor/qt/item_schedule_pane.h"
#include "editor/qt/main_frame.h"
#include "editor/qt/pane_host.h"
#include "editor/qt/sub_item_grid_pane.h"
#include "editor/qt/sub_record_form.h"
#include "editor/qt/template_form.h"
#include "editor/qt/tests/fresh_user.h"

#include <QDir>
#include <QLineEdit>
#include <QSplitter>
#include <QtTest>

#include <filesystem>

using namespace editor;

class SampleRoundTripTest : public QObject, protected FreshUserFixture {
  Q_OBJECT

 private:
  std::string m_strPath;

  std::unique_ptr<EditorApp> Open() {
    auto app = std::make_unique<EditorApp>(std::vector<std::string>{m_strPath}, &m_ui);
    app->Frame().resize(1000, 700);
    app->Frame().show();
    app->Frame().activateWindow();
    if (!QTest::qWaitForWindowActive(&app->Frame())) return nullptr;
    return app;
  }
  // The column of the name in the layer; -1 when it has none.
  static int ColumnNamed(const std::unique_ptr<CWinMeta>& pLayer, const char* pszName) {
    if (!pLayer) return -1;
    const CWinMeta& layer = *pLayer;
    for (int i = 0; i < layer.GetColumnCount(); ++i) {
      if (QString(layer.m_Columns.GetAt(i)->pszName) == QLatin1String(pszName)) return i;
    }
    return -1;
  }
  static DataPane* Select(EditorApp& app, int nKind, int nValue) {
    ContractTree& tree = *app.Frame().GetTreeView();
    TreeNode* pNode = TreeNodes::FindNode(tree.Controller().Nodes().Root(), nKind, nValue);
    if (pNode == nullptr) return nullptr;
    tree.setCurrentIndex(tree.Model().IndexOf(pNode));
    return app.Frame().Panes()->CurrentPane();
  }

 private slots:
  void init() {
    StartFresh();
    m_strPath = (m_user->Folder().Path() / "09_1234.CON").string();
    std::filesystem::copy_file(SAMPLE_CONTRACT, m_strPath);
  }
  void cleanup() {
    QCoreApplication::processEvents();
    EndFresh();
  }

  void theGeneratedSubcontractorIsLockedAndTheMiscDataIsSavedAndReadBack() {
    auto app = Open();
    QVERIFY(app);
    DataPane* pane = Select(*app, kNodeSubcontractor, 0);
    QVERIFY(pane != nullptr);
    auto* form = dynamic_cast<CDV_Sub*>(&pane->Widget());
    QVERIFY(form != nullptr);
    // Taken over from Tarnhold in a contract that allows only amount changes there, and using
    // sub-items, so its amount is their sum: nothing on this form is typed.
    for (const int nColumn : {kAmountColumn, ColumnNamed(app->Session().Document().Contract()->m_pWinMeta, "SUBCONTRACT_APPROVAL_DATE")}) {
      auto* cell = qobject_cast<QLineEdit*>(form->CellWidget(nColumn));
      QVERIFY(cell != nullptr);
      QVERIFY(cell->isReadOnly());
    }

    pane = Select(*app, kNodeMiscData, 0);
    QVERIFY(pane != nullptr);
    auto* misc = dynamic_cast<CDV_Misc*>(&pane->Widget());
    QVERIFY(misc != nullptr);
    const int nInspector = ColumnNamed(app->Session().Document().Contract()->m_pWinMeta2, "Inspector");
    auto* inspector = qobject_cast<QLineEdit*>(misc->CellWidget(nInspector));
    QVERIFY(inspector != nullptr);
    inspector->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(inspector, "J. Ortega");
    QTest::keyClick(inspector, Qt::Key_Tab);
    QVERIFY(app->Session().Document().IsModified());
    QVERIFY(app->Session().Save());
    QVERIFY(!app->Session().Document().IsModified());

    std::unique_ptr<CContract> reread;
    QCOMPARE(ReadCon(reread, m_strPath.c_str()), 0);
    QCOMPARE(QString(reread->pszContractID), QString("09-1234"));
    QVERIFY(reread->m_pWinMeta2 != nullptr);
    QCOMPARE(QString(reread->m_pWinMeta2->GetCell(0, nInspector)->m_psz), QString("J. Ortega"));
  }

  void theGridsShowTheSamplesItems() {
    auto app = Open();
    QVERIFY(app);
    const int nItems = app->Session().Document().Contract()->m_Items.GetSize();
    QVERIFY(nItems > 0);
    DataPane* pane = Select(*app, kNodeContractItems, 0);
    QVERIFY(pane != nullptr);
    auto* items = dynamic_cast<CDV_ItemScheduleGrid*>(&pane->Widget());
    QVERIFY(items != nullptr);
    QCOMPARE(items->Grid()->model()->rowCount({}), 2 * nItems);  // an item takes two rows

    QVERIFY(Select(*app, kNodeSubItems, 0) != nullptr);
    QSplitter* splitter = app->Frame().Panes()->ItemSplitter();
    QVERIFY(splitter != nullptr);
    auto* grid = dynamic_cast<CDV_SubItemGrid*>(splitter->widget(0));
    QVERIFY(grid != nullptr);
    QVERIFY(grid->Grid()->model()->rowCount({}) > 0);
  }

  // Pictures of the sample's subcontractor and misc-data forms, on the X server.
  void picturesOfTheSamplesForms() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("the pictures are taken under Xvfb");
    auto app = Open();
    QVERIFY(app);
    QVERIFY(QDir().mkpath(SCREENSHOT_DIR));
    QVERIFY(Select(*app, kNodeSubcontractor, 0) != nullptr);
    QTest::qWait(100);
    QVERIFY(app->Frame().grab().save(QStringLiteral(SCREENSHOT_DIR "/tessaly-sample-sub-form.png")));
    QVERIFY(Select(*app, kNodeMiscData, 0) != nullptr);
    QTest::qWait(100);
    QVERIFY(app->Frame().grab().save(QStringLiteral(SCREENSHOT_DIR "/tessaly-sample-misc-form.png")));
  }
};

QTEST_MAIN(SampleRoundTripTest)
// The moc output is a generated file of the build tree.
#include <sample_round_trip_test.moc>
