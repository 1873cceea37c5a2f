// The splash screen, the About box and the credits roll.
#include "contract/helpers/version_text.h"
#include "editor/qt/about_dialog.h"
#include "editor/qt/credits_dialog.h"
#include "editor/qt/splash_screen.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QtTest>

using namespace editor;

// Shows each small dialog, works it with mouse clicks or direct calls of Tick, and checks its
// visibility, its geometry and the effects of the click. The tests share no state, since each
// builds its dialog as a local object. Each also saves a picture into SCREENSHOT_DIR, but a
// picture that cannot be saved does not fail the test.
class SmallDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void theSplashIsABorderlessTopmostPictureClosedByAClick() {
    SplashScreen splash;
    QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(splash.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    QVERIFY(splash.IsTiming());
    QDir().mkpath(SCREENSHOT_DIR);
    splash.grab().save(SCREENSHOT_DIR "/tessaly-splash.png");
    QTest::mouseClick(&splash, Qt::LeftButton);
    QVERIFY(!splash.isVisible());
    QVERIFY(!splash.IsTiming());
  }

  void theAboutBoxShowsTheReleaseAndOkWithShiftShowsTheCredits() {
    QCOMPARE(ReleaseText(), QString("Release ") + QString::fromLatin1(GetVersionText(-1)));
    int nCredits = 0;
    // The lambda refers to the dialog that is still being constructed; this works because it runs
    // only on a click, after construction.
    AboutDialog about(nullptr, [&](QWidget* pOver) {
      ++nCredits;
      QCOMPARE(pOver, static_cast<QWidget*>(&about));
    });
    QCOMPARE(about.windowTitle(), QString("About Pelquist Tessaly"));
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QDir().mkpath(SCREENSHOT_DIR);
    about.grab().save(SCREENSHOT_DIR "/tessaly-about.png");
    QPushButton* ok = about.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    // With Shift the box opens the credits and stays; the plain click below closes it and leaves
    // the count at 1.
    QTest::mouseClick(ok, Qt::LeftButton, Qt::ShiftModifier);
    QCOMPARE(nCredits, 1);
    QVERIFY(about.isVisible());
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(nCredits, 1);
    QVERIFY(!about.isVisible());
  }

  void theCreditsRollUpAndCloseThemselvesAfterTheirPasses() {
    CreditsDialog credits(nullptr);
    QCOMPARE(credits.windowTitle(), QString("Pelquist Credits"));
    credits.show();
    QVERIFY(QTest::qWaitForWindowExposed(&credits));
    QPushButton* ok = credits.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    // The button's own position is relative to the button box, so it is mapped to the dialog
    // before the corner check.
    const QRect okRect(ok->mapTo(&credits, QPoint(0, 0)), ok->size());
    QVERIFY(okRect.right() > credits.width() * 3 / 4 && okRect.bottom() > credits.height() * 3 / 4);
    const CreditsRoll& roll = credits.Roll();
    // The text area lies one line height inside the top and bottom: the list and the area make a cycle.
    const int nLineHeight = credits.TextRect().top();
    // For example, 20 lines of 18 pixels and an area of 300 give 21 * 18 + 300 = 678, with a step
    // of 18 / 6 = 3.
    QCOMPARE(roll.CycleLength(), (int(CreditLines().size()) + 1) * nLineHeight + credits.TextRect().height());
    QCOMPARE(roll.Step(), nLineHeight / 6);
    const int nStep = roll.Step();
    const int nCycle = roll.CycleLength();
    // Stops about three quarters through the first cycle for the picture: with 678 and 3 that is
    // 169 ticks.
    for (int i = 0; i < 3 * nCycle / nStep / 4; ++i) credits.Tick();
    QDir().mkpath(SCREENSHOT_DIR);
    credits.grab().save(SCREENSHOT_DIR "/tessaly-credits.png");
    int nTicks = 3 * nCycle / nStep / 4;
    // Starts from the ticks already made. A step of at least one pixel finishes three cycles
    // within 3 * nCycle ticks, so the limit only ends a roll that never closes.
    while (credits.isVisible() && nTicks < 4 * nCycle) {
      credits.Tick();
      ++nTicks;
    }
    QVERIFY(!credits.isVisible());
    // Three cycles, give or take the first tick and the step that passes the end of a cycle.
    QVERIFY(nTicks >= 3 * nCycle / nStep - 2 && nTicks <= 3 * nCycle / nStep + 2);
  }
};

QTEST_MAIN(SmallDialogsTest)
// The moc output is a generated file of the build tree.
#include <small_dialogs_test.moc>
