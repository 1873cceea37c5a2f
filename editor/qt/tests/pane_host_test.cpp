// The right-hand cell: pane replacement, the parked subcontractor form, the sub-item splitter,
// and a picture of every pane kind for a reviewer.
#include "editor/qt/pane_host.h"

#include "editor/qt/contract_tree.h"
#include "editor/qt/form_pane.h"
#include "editor/qt/scroll_pane.h"

#include <QDir>
#include <QtTest>

using namespace editor;

class PaneHostTest : public QObject {
  Q_OBJECT

 private:
  AppSettings Settings() const {
    AppSettings settings;
    settings.nHSplitterPos = 120;
    // Red is in the low byte: 0xF1 is 241, 0xEC is 236 and 0xE7 is 231. The picture test compares
    // a pixel with these values.
    settings.crTopColor = 0xE7ECF1;  // 241,236,231
    settings.crBottomColor = 0x7EAEC0;  // 192,174,126
    return settings;
  }

 private slots:
  void switchingBetweenSubcontractorsReusesOneForm() {
    const AppSettings settings = Settings();
    PaneHost host(settings);
    host.ReplacePane(PaneClass::Sub, 3, kNodeSubcontractor);
    DataPane* pFirst = host.CurrentPane();
    // A QPointer turns null when its widget is deleted, so the end of the test can tell a
    // destroyed form from a hidden one.
    QPointer<QWidget> first = &pFirst->Widget();
    QCOMPARE(pFirst->m_nNodeIndex, 3);
    QCOMPARE(pFirst->m_nNodeKind, kNodeSubcontractor);
    // The pane class is the same, so the form stays and merely gets the new node index.
    host.ReplacePane(PaneClass::Sub, 5, kNodeSubcontractor);
    QCOMPARE(host.CurrentPane(), pFirst);
    QCOMPARE(pFirst->m_nNodeIndex, 5);

    // Another pane class takes the cell. The subcontractor form is hidden and parked instead of
    // deleted, and the next subcontractor takes it out again, leaving the parking place empty.
    host.ReplacePane(PaneClass::Contract, 0, kNodeContract);
    QCOMPARE(host.ParkedPane(), pFirst);
    QVERIFY(first->isHidden());
    host.ReplacePane(PaneClass::Sub, 7, kNodeSubcontractor);
    QCOMPARE(host.CurrentPane(), pFirst);
    QVERIFY(host.ParkedPane() == nullptr);
    QCOMPARE(pFirst->m_nNodeIndex, 7);

    // The blank pane sends the form to its parking place once more, as DestroyParkedPane() deletes
    // what is parked and not what is shown.
    host.ReplacePane(PaneClass::Blank, 0, 0);
    host.DestroyParkedPane();
    QVERIFY(first.isNull());
  }

  void subcontractorItemsShowTheGridAboveTheEditor() {
    const AppSettings settings = Settings();
    PaneHost host(settings);
    host.resize(600, 500);
    host.show();
    host.ReplacePane(PaneClass::SubItemGrid, 4, kNodeSubItems);
    QPointer<QSplitter> splitter = host.ItemSplitter();
    QVERIFY(splitter);
    auto* grid = qobject_cast<DataPane*>(splitter->widget(0));
    auto* editor = qobject_cast<DataPane*>(splitter->widget(1));
    QCOMPARE(grid->Class(), PaneClass::SubItemGrid);
    QCOMPARE(grid->m_nNodeKind, kNodeSubItems);
    QCOMPARE(editor->Class(), PaneClass::SubItem);
    QCOMPARE(editor->m_nNodeKind, kNodeSubItemEditor);
    QCOMPARE(editor->m_nNodeIndex, 4);
    // With two panes in the cell, the editor below counts as the current one.
    QCOMPARE(host.CurrentPane(), editor);
    // The grid gets its height from the settings, 120 here, once the splitter has been laid out.
    QTRY_COMPARE(grid->Widget().height(), settings.nHSplitterPos);

    // Taken before the replacement, because the plain pane pointers must not be used after it.
    QPointer<QWidget> gridAlive = &grid->Widget();
    QPointer<QWidget> editorAlive = &editor->Widget();
    host.ReplacePane(PaneClass::Misc, 0, kNodeMiscData);
    // The splitter may go later than the call that replaces it, so the wait lets the event loop
    // run. Its two panes go with it.
    QTRY_VERIFY(splitter.isNull());
    QVERIFY(gridAlive.isNull() && editorAlive.isNull());
    QCOMPARE(host.CurrentPane()->Class(), PaneClass::Misc);
  }

  void theBasesFollowTheirBackgroundRulesAndTheOwnerDrawnOneMeasuresItsFont() {
    AppSettings settings = Settings();
    settings.nBackgroundType = kBackgroundBitmap;
    settings.strBackgroundBitmap = "missing.bmp";
    // The context refers to the settings and does not copy them: the change of background type
    // further down reaches panes through this same context.
    PaneContext context{settings, nullptr, nullptr, nullptr, {}};
    // The casts rest on the blank pane being a CDV and the subcontractor pane a CDV2. Created
    // without a parent, both belong to these pointers.
    std::unique_ptr<CDV> form(static_cast<CDV*>(CreateDataPane(PaneClass::Blank, nullptr)));
    std::unique_ptr<CDV2> drawn(static_cast<CDV2*>(CreateDataPane(PaneClass::Sub, nullptr)));
    // Until the first update has measured the font, pitch and width are 1 and not 0.
    QCOMPARE(drawn->m_nRowPitch, 1);
    QCOMPARE(drawn->m_nCharWidth, 1);
    form->OnInitialUpdate(context);
    drawn->OnInitialUpdate(context);
    // Over a bitmap a form's buttons stand on the top colour at once, an owner-drawn pane's only
    // once the options change.
    QCOMPARE(form->Background().Colour(3), settings.crTopColor);
    QCOMPARE(drawn->Background().Colour(3), kNoColour);
    drawn->OnUpdate(kHintBackgroundChanged);
    QCOMPARE(drawn->Background().Colour(3), settings.crTopColor);

    const QFontMetrics metrics(*drawn->m_fontForm);
    QCOMPARE(drawn->m_fontForm->pixelSize(), 10);
    QCOMPARE(drawn->m_fontForm->weight(), QFont::Medium);
    QCOMPARE(drawn->m_nLineHeight, metrics.height());
    // One part widest character to two parts average, in whole numbers: a widest of 20 and an
    // average of 5 give (20 + 10) / 3 = 10.
    QCOMPARE(drawn->m_nCharWidth, (metrics.maxWidth() + 2 * metrics.averageCharWidth()) / 3);
    QCOMPARE(drawn->m_nBorderX, 2);
    QCOMPARE(drawn->m_nGap, 2);
    // A row is the text, four borders of 2 and a gap of 2: a font 12 pixels high gives 12 + 8 + 2
    // = 22.
    QCOMPARE(drawn->m_nRowPitch, metrics.height() + 4 * 2 + 2);

    // Back to the system colours: a form keeps them at its first showing, both clear on the hint.
    settings.nBackgroundType = kBackgroundSystem;
    std::unique_ptr<CDV> plain(static_cast<CDV*>(CreateDataPane(PaneClass::Blank, nullptr)));
    // The gradient is set by hand before the first showing, so there is something that the first
    // update could wrongly clear.
    plain->SetGradientBackground(0x0000FF, 0x00FF00, kNoColour);
    plain->OnInitialUpdate(context);
    QCOMPARE(plain->Background().Mode(), int(kModeGradient));
    plain->OnUpdate(kHintBackgroundChanged);
    QCOMPARE(plain->Background().Mode(), int(kModeNone));
    drawn->OnUpdate(kHintBackgroundChanged);
    QCOMPARE(drawn->Background().Mode(), int(kModeNone));
  }

  void aPictureOfEveryPaneKind() {
    const AppSettings settings = Settings();
    PaneHost host(settings);
    host.resize(640, 480);
    host.show();
    QVERIFY(QDir().mkpath(SCREENSHOT_DIR));
    // Runs over the node kinds by number, with the debug view as the last. A kind numbered above
    // it would get no picture.
    for (int nKind = 0; nKind <= kNodeDebugView; ++nKind) {
      if (nKind == kNodeSubItemEditor) continue;  // shown only inside the sub-item splitter
      const PaneClass paneClass = PaneClassForKind(nKind);
      host.ReplacePane(paneClass, 0, nKind);
      // For subcontractor items the splitter fills the cell, and the current pane is just its
      // lower part, so the height has to be taken from the splitter.
      const QWidget* shown = host.ItemSplitter() != nullptr ? static_cast<QWidget*>(host.ItemSplitter()) : &host.CurrentPane()->Widget();
      QTRY_COMPARE(shown->height(), host.height());
      // The name is passed with its length, so it need not end in a null character.
      const QString name = QString::fromLatin1(PaneClassName(paneClass).data(), PaneClassName(paneClass).size());
      const QImage picture = host.grab().toImage();
      QVERIFY(picture.save(QStringLiteral(SCREENSHOT_DIR "/pane-%1-%2.png").arg(nKind).arg(name)));
      const bool bGridFillsPane = paneClass == PaneClass::ItemScheduleGrid || paneClass == PaneClass::SubItemGrid ||
                                  paneClass == PaneClass::SubDebugGrid;
      // Grids cover the background and the blank pane is left out, so neither is checked for the
      // gradient.
      if (paneClass != PaneClass::Blank && !bGridFillsPane) {
        // The top row shows the gradient's first bands, both of the top colour here.
        QCOMPARE(picture.pixelColor(picture.width() - 2, 0), QColor(241, 236, 231));
      }
    }
  }
};

QTEST_MAIN(PaneHostTest)
// The moc output is a generated file of the build tree.
#include <pane_host_test.moc>
