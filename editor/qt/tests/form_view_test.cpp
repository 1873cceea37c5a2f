// The form view's layout and background, and the tree's background behind its items.
#include "editor/qt/colored_tree_view.h"
#include "editor/qt/dialog_builder.h"
#include "editor/qt/dyna_form_view.h"
#include "editor/qt/qt_convert.h"

#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QtTest>

using namespace editor;

namespace {

constexpr ColorRef kTop = 0xE7ECF1;     // 241,236,231
constexpr ColorRef kBottom = 0x7EAEC0;  // 192,174,126

// An edit stretching right under guide 4001, a button moving right under guide 4000.
DialogTemplate Form() {
  return {1, {0, 0, 200, 100},
          {{10, ControlKind::Edit, "", {7, 7, 100, 21}},
           {kDefaultGuideIds[1], ControlKind::Guide, "", {90, 7, 95, 21}},
           {11, ControlKind::Button, "OK", {140, 30, 190, 44}},
           {kDefaultGuideIds[0], ControlKind::Guide, "", {180, 30, 185, 44}},
           {12, ControlKind::Static, "Label", {7, 30, 60, 40}}}};
}

}  // namespace

class FormViewTest : public QObject {
  Q_OBJECT

 private slots:
  void controlsArePlacedInDialogUnitsAndFollowTheGuides() {
    DynaFormView view(Form());
    const DialogBaseUnits units = BaseUnitsOf(view);
    QWidget* edit = FindControl(view, 10);
    QWidget* button = FindControl(view, 11);
    QVERIFY(qobject_cast<QLineEdit*>(edit) != nullptr);
    QCOMPARE(edit->geometry(), ToQRect(DialogUnitsToPixels({7, 7, 100, 21}, units)));
    QVERIFY(FindControl(view, kDefaultGuideIds[0])->isHidden());
    view.resize(view.sizeHint());
    view.show();
    view.InitLayout(true);
    const QRect editBefore = edit->geometry();
    const QRect buttonBefore = button->geometry();
    const QRect labelBefore = FindControl(view, 12)->geometry();
    const QSize wider = view.sizeHint() + QSize(100, 50);
    view.resize(wider);
    const QRect editWide = edit->geometry();
    const QRect buttonWide = button->geometry();
    QVERIFY(editWide.width() > editBefore.width());
    QCOMPARE(buttonWide.size(), buttonBefore.size());
    // Each further pixel of width stretches the edit and moves the button by one.
    view.resize(wider + QSize(50, 0));
    QCOMPARE(edit->geometry(), editWide.adjusted(0, 0, 50, 0));
    QCOMPARE(button->geometry(), buttonWide.translated(50, 0));
    QCOMPARE(FindControl(view, 12)->geometry(), labelBefore);
    // Narrower than the template: nothing shrinks below or moves left of its place.
    view.resize(50, 50);
    QCOMPARE(edit->geometry(), editBefore);
    QCOMPARE(button->geometry(), buttonBefore);
  }

  void aDisabledLayoutLeavesEveryControlInPlace() {
    DynaFormView view(Form());
    view.resize(view.sizeHint());
    view.show();
    view.InitLayout(false);
    const QRect editBefore = FindControl(view, 10)->geometry();
    view.resize(view.sizeHint().width() + 100, view.sizeHint().height());
    QCOMPARE(FindControl(view, 10)->geometry(), editBefore);
  }

  void theGradientRunsFromTheTopColourToTheBottomColour() {
    DynaFormView view(Form());
    view.resize(300, 256);
    view.SetGradientBackground(kTop, kBottom, 0x0000FF);
    const QImage picture = view.grab().toImage();
    QCOMPARE(picture.pixelColor(299, 0), QColor(241, 236, 231));
    // Row 255 lies in band 127 (band 128, the bottom colour itself, starts at row 256):
    // 241 - 49 * 127 / 128, 236 - 62 * 127 / 128, 231 - 105 * 127 / 128, toward zero.
    QCOMPARE(picture.pixelColor(299, 255), QColor(193, 175, 127));
    auto* label = qobject_cast<QLabel*>(FindControl(view, 12));
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QVERIFY(!label->autoFillBackground());
    // Taller: the whole gradient is painted again over the new height.
    view.resize(300, 512);
    const QImage taller = view.grab().toImage();
    QCOMPARE(taller.pixelColor(299, 511), QColor(193, 175, 127));
    QCOMPARE(taller.pixelColor(299, 256), picture.pixelColor(299, 128));
  }

  void theTreeShowsTheBackgroundOnlyWhereItDrewTheWindowColour() {
    ColoredTreeView tree;
    tree.setHeaderHidden(true);
    QStandardItemModel model;
    model.appendRow(new QStandardItem("C-100"));
    tree.setModel(&model);
    tree.setCurrentIndex(model.index(0, 0));
    tree.resize(200, 256);
    tree.show();
    QVERIFY(tree.SetGradientBackground(kTop, kBottom, kNoColour));
    const QImage picture = tree.viewport()->grab().toImage();
    const QRect row = tree.visualRect(model.index(0, 0));
    // Below the rows: the gradient, as painted for the viewport's height.
    const int y = tree.viewport()->height() - 1;
    QCOMPARE(picture.pixelColor(100, y).red() < 241, true);
    QVERIFY(picture.pixelColor(100, y) != QColor(Qt::white));
    // The selected row keeps the highlight that the tree drew.
    const QColor highlight = tree.palette().color(QPalette::Highlight);
    bool bHighlightKept = false;
    for (int x = row.left(); x < row.right(); ++x) bHighlightKept |= picture.pixelColor(x, row.center().y()) == highlight;
    QVERIFY(bHighlightKept);
    tree.SetNoBackground();
    const QImage plain = tree.viewport()->grab().toImage();
    QCOMPARE(plain.pixelColor(100, y), QColor(Qt::white));
  }
};

QTEST_MAIN(FormViewTest)
// The moc output is a generated file of the build tree.
#include <form_view_test.moc>
