// The options sheet: confirmed, applied and cancelled, and its rules for displays of 8 bits per pixel.
#include "editor/qt/dialog_builder.h"
#include "editor/qt/options_sheet.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace editor;

namespace {

// Colour depths handed to the sheet, so that the tests do not depend on the display they run on.
constexpr int kTrueColour = 24;
constexpr int kPalette = 8;

// The sheet over settings with a gradient background, its colour dialog answering from a queue.
struct SheetUnderTest {
  // The settings are filled before the sheet is made, as it starts from their values. The
  // callbacks hold this object's address, so it must stay where it was built.
  explicit SheetUnderTest(int nDepth) {
    settings.nBackgroundType = kBackgroundGradient;
    // Red is in the low byte: 0x800000 is a blue of 128 and 0x000080 a red of 128.
    settings.crTopColor = 0x800000;
    settings.crBottomColor = 0x000080;
    sheet = std::make_unique<OptionsSheet>(
        settings, nDepth, [this] { ++nRepaints; }, nullptr,
        [this](ColorRef current, QWidget*) -> std::optional<ColorRef> {
          // Notes the colour the sheet offers as the current one, then gives the next queued
          // answer. An empty queue acts as a cancelled colour dialog.
          offered.push_back(current);
          if (answers.isEmpty()) return std::nullopt;
          return answers.takeFirst();
        });
    sheet->show();
  }
  // The page's control of that id, in whichever group it stands.
  QWidget* Control(int nId) const {
    // findChildren() goes down through all levels, so the group boxes need not be known. The
    // result is null when no control has the id, and Click() relies on finding one.
    for (QWidget* widget : sheet->MiscPage()->findChildren<QWidget*>()) {
      if (ControlIdOf(*widget) == nId) return widget;
    }
    return nullptr;
  }
  void Click(int nId) const { QTest::mouseClick(Control(nId), Qt::LeftButton); }
  QPushButton* Button(QDialogButtonBox::StandardButton which) const {
    return sheet->findChild<QDialogButtonBox*>()->button(which);
  }

  // Declared before the sheet and so destroyed after it, since the sheet writes to these settings
  // when confirmed.
  AppSettings settings;
  std::unique_ptr<OptionsSheet> sheet;
  QList<ColorRef> answers;
  std::vector<ColorRef> offered;
  int nRepaints = 0;
};

}  // namespace

class OptionsSheetTest : public QObject {
  Q_OBJECT

 private slots:
  void aCheckBoxAloneUpdatesTheSettingsWithoutARepaint() {
    SheetUnderTest test(kTrueColour);
    QCOMPARE(test.sheet->windowTitle(), QString("Tessaly Options"));
    QVERIFY(QTest::qWaitForWindowExposed(test.sheet.get()));
    QVERIFY(!test.sheet->ApplyButton()->isEnabled());
    QVERIFY(qobject_cast<QCheckBox*>(test.Control(kPrintSaveId))->isChecked());
    test.Click(kPrintSaveId);
    QVERIFY(test.sheet->ApplyButton()->isEnabled());
    QVERIFY(test.settings.bPrintSave);  // the working copy only, until OK
    test.Button(QDialogButtonBox::Ok)->click();
    // OK carries the working copy over. Printing options change nothing that is drawn, so the
    // repaint callback must not run.
    QVERIFY(!test.settings.bPrintSave);
    QCOMPARE(test.settings.nBackgroundType, int(kBackgroundGradient));
    QCOMPARE(test.nRepaints, 0);
  }

  void aChosenColourIsAppliedOnceAndRepaintsTheViews() {
    SheetUnderTest test(kTrueColour);
    QVERIFY(QTest::qWaitForWindowExposed(test.sheet.get()));
    // A single answer, for the single click on the top colour's button.
    test.answers = {0x123456};
    test.Click(kTopButtonId);
    QCOMPARE(test.offered, std::vector<ColorRef>{0x800000});
    // The choice is still in the working copy; the settings change with Apply.
    QCOMPARE(test.settings.crTopColor, ColorRef(0x800000));
    QDir().mkpath(SCREENSHOT_DIR);
    test.sheet->grab().save(SCREENSHOT_DIR "/tessaly-options.png");
    test.sheet->ApplyButton()->click();
    QCOMPARE(test.settings.crTopColor, ColorRef(0x123456));
    QCOMPARE(test.nRepaints, 1);
    QVERIFY(!test.sheet->ApplyButton()->isEnabled());
    // Apply has used up the changes, so OK has nothing left to carry over and must not repaint a
    // second time.
    test.Button(QDialogButtonBox::Ok)->click();
    QCOMPARE(test.nRepaints, 1);
  }

  void cancellingAfterChoosingColoursKeepsTheSettings() {
    SheetUnderTest test(kTrueColour);
    QVERIFY(QTest::qWaitForWindowExposed(test.sheet.get()));
    // The answers are taken in click order: 0x111111 for the bottom colour and 0x222222 for the
    // grid background. The third click switches the custom colours and opens no colour dialog.
    test.answers = {0x111111, 0x222222};
    test.Click(kBottomButtonId);
    test.Click(kGridBkgButtonId);
    test.Click(kCustomColoursId);
    test.Button(QDialogButtonBox::Cancel)->click();
    // The settings hold their starting values, although three changes were made in the sheet.
    QCOMPARE(test.settings.crBottomColor, ColorRef(0x000080));
    QCOMPARE(test.settings.crGridBkgColor, ColorRef(0));
    QCOMPARE(test.settings.nBackgroundType, int(kBackgroundGradient));
    QCOMPARE(test.nRepaints, 0);
  }

  void atEightBitsPerPixelCustomColoursCannotBeSwitchedOn() {
    SheetUnderTest test(kPalette);
    QVERIFY(QTest::qWaitForWindowExposed(test.sheet.get()));
    auto* custom = qobject_cast<QCheckBox*>(test.Control(kCustomColoursId));
    // The settings ask for a gradient, yet the box starts unticked and is hidden, with the note in
    // view instead.
    QVERIFY(!custom->isChecked() && !custom->isEnabled() && !custom->isVisible());
    QVERIFY(test.Control(kHicolorNoteId)->isVisible());
    QVERIFY(!test.Control(kTopButtonId)->isEnabled());
    QVERIFY(!test.Control(kBottomButtonId)->isEnabled());
    // The grid's colours do not depend on the custom background, so their buttons stay usable.
    QVERIFY(test.Control(kGridBkgButtonId)->isEnabled());
    QVERIFY(test.Control(kGridHiliteButtonId)->isEnabled());
    test.Button(QDialogButtonBox::Ok)->click();
    // Confirming without a click still turns the gradient into the system background, and that
    // change calls for one repaint.
    QCOMPARE(test.settings.nBackgroundType, int(kBackgroundSystem));
    QCOMPARE(test.nRepaints, 1);

    // The same settings at 24 bits, to show that the depth alone makes the difference.
    SheetUnderTest trueColour(kTrueColour);
    QVERIFY(!trueColour.Control(kHicolorNoteId)->isVisible());
    QVERIFY(trueColour.Control(kCustomColoursId)->isVisible());
  }
};

QTEST_MAIN(OptionsSheetTest)
// The moc output is a generated file of the build tree.
#include <options_sheet_test.moc>
