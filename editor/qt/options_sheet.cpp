// The options sheet.
#include "editor/qt/options_sheet.h"

#include "editor/qt/background_brush.h"
#include "editor/qt/dialog_builder.h"
#include "editor/qt/qt_convert.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace editor {
namespace {

// Lets the user edit a working copy of the options and writes it to the settings on OK or Apply.
// The page holds the copy: colour buttons write into it at once, while check boxes keep their
// state until Options() collects it. Swatches and the preview read the copy as they paint, so a
// repaint is enough to show a new colour. A change by the user emits Changed, which enables Apply.
// OptionsSheet::Apply then hands the collected options to ApplyOptions and refreshes the views if
// that returns true.
constexpr int kSwatchWidth = 40;
constexpr int kSwatchHeight = 18;
constexpr int kPreviewHeight = 48;

// A rectangle filled with a colour of the working copy.
class ColourSwatch : public QWidget {
 public:
  // Takes a function instead of a colour, so each paint fetches the present value and the swatch
  // never holds a stale one.
  ColourSwatch(std::function<ColorRef()> colour, QWidget* pParent) : QWidget(pParent), m_colour(std::move(colour)) {
    setFixedSize(kSwatchWidth, kSwatchHeight);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setBrush(ToQColor(m_colour()));
    // The outline is drawn one pixel past the rectangle's width and height, so a 40 by 18 swatch
    // draws 39 by 17 to keep its right and bottom edges inside.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }

 private:
  std::function<ColorRef()> m_colour;
};

// The window background's vertical gradient from the top to the bottom colour.
class GradientPreview : public QWidget {
 public:
  // Keeps a reference, not a copy. The page passes its own m_options, so an edited colour shows at
  // the next paint; the options must live as long as the preview can paint.
  GradientPreview(const OptionsCopy& options, QWidget* pParent) : QWidget(pParent), m_options(options) {
    setMinimumHeight(kPreviewHeight);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    BackgroundBrush brush;
    brush.SetGradient(m_options.crTop, m_options.crBottom);
    QPainter painter(this);
    brush.Paint(painter, rect(), height(), 0, 0);
  }

 private:
  const OptionsCopy& m_options;
};

}  // namespace

// Qt keeps the dialog's custom colours for the whole application, so the program's own list is
// copied in before the dialog runs and read back afterwards.
std::optional<ColorRef> ChooseColour(ColorRef current, QWidget* pParent) {
  auto& custom = CustomColours();
  for (int i = 0; i < kCustomColourCount; ++i) QColorDialog::setCustomColor(i, ToQColor(custom[i]));
  QColorDialog dialog(ToQColor(current), pParent);
  const bool bChosen = dialog.exec() == QDialog::Accepted;
  // Read back before the result is checked, so custom colours the user defined are kept even when
  // the dialog is cancelled.
  for (int i = 0; i < kCustomColourCount; ++i) custom[i] = ToColorRef(QColorDialog::customColor(i));
  if (!bChosen) return std::nullopt;
  return ToColorRef(dialog.selectedColor());
}

// The controls start from the copy made for this colour depth. Changing them leaves the settings
// alone until the sheet applies the result of Options().
OptionsMiscPage::OptionsMiscPage(const AppSettings& settings, int nBitsPerPixel, ColourChooser chooseColour,
                                 QWidget* pParent)
    : QWidget(pParent),
      m_options(CopyOptionsForDepth(settings, nBitsPerPixel)),
      m_chooseColour(std::move(chooseColour)) {
  auto* printGroup = new QGroupBox("Print Options", this);
  auto* printLayout = new QVBoxLayout(printGroup);
  printLayout->addWidget(AddCheckBox(kPrintSaveId, "Save Before Printing", m_options.bPrintSave));
  printLayout->addWidget(AddCheckBox(kPrintCheckId, "Check Before Printing", m_options.bPrintCheck));

  auto* miscGroup = new QGroupBox("Miscellaneous", this);
  auto* miscLayout = new QVBoxLayout(miscGroup);
  miscLayout->addWidget(AddCheckBox(kDeleteWarnId, "Delete Warnings", m_options.bDeleteWarn));
  miscLayout->addWidget(AddCheckBox(kShowTipsId, "Show Subcontract Tooltips", m_options.bShowTips));
  miscLayout->addWidget(AddCheckBox(kSavePosId, "Save Window Position on Exit", m_options.bSavePos));
  miscLayout->addWidget(AddCheckBox(kShowSplashId, "Show Splash Screen at Startup", m_options.bShowSplash));

  auto* colourGroup = new QGroupBox("Window Background Colors", this);
  auto* colourLayout = new QGridLayout(colourGroup);
  m_pCustomColours = AddCheckBox(kCustomColoursId, "Enable Custom Colors", m_options.bCustomColours);
  colourLayout->addWidget(m_pCustomColours, 0, 0, 1, 3);
  auto* hicolorNote = new QLabel("(Requires Hicolor Display)", colourGroup);
  hicolorNote->setProperty(kControlIdProperty, kHicolorNoteId);
  colourLayout->addWidget(hicolorNote, 1, 0, 1, 3);
  QPushButton* top = AddColourChoice(*colourLayout, 2, "Window Top:", kTopSwatchId, kTopButtonId, &OptionsCopy::crTop);
  QPushButton* bottom =
      AddColourChoice(*colourLayout, 3, "Window Bottom:", kBottomSwatchId, kBottomButtonId, &OptionsCopy::crBottom);
  AddColourChoice(*colourLayout, 4, "Grid Background:", kGridBkgSwatchId, kGridBkgButtonId, &OptionsCopy::crGridBkg);
  AddColourChoice(*colourLayout, 5, "Grid Hilight:", kGridHiliteSwatchId, kGridHiliteButtonId,
                  &OptionsCopy::crGridHilite);
  // Made after the colour buttons, whose click handlers use m_pPreview. That works because they
  // cannot run until the constructor is done.
  m_pPreview = new GradientPreview(m_options, colourGroup);
  m_pPreview->setProperty(kControlIdProperty, kGradientPreviewId);
  colourLayout->addWidget(m_pPreview, 6, 0, 1, 3);

  const bool bAllowed = CustomColoursAllowed(nBitsPerPixel);
  hicolorNote->setVisible(!bAllowed);
  // Where the depth rules out custom colours, the check box is cleared as well as hidden, so
  // Options() reports them as off. The top and bottom buttons are disabled, while the two grid
  // colours can still be changed.
  if (!bAllowed) {
    m_pCustomColours->setChecked(false);
    m_pCustomColours->setEnabled(false);
    m_pCustomColours->setVisible(false);
    top->setEnabled(false);
    bottom->setEnabled(false);
  }

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(printGroup);
  layout->addWidget(miscGroup);
  layout->addWidget(colourGroup);
}

QCheckBox* OptionsMiscPage::AddCheckBox(int nId, const char* pszText, bool bChecked) {
  // The page is the parent just for now; adding the box to a group's layout moves it to that
  // group. m_checkBoxes is how Options() finds it later.
  auto* box = new QCheckBox(pszText, this);
  box->setProperty(kControlIdProperty, nId);
  box->setChecked(bChecked);
  // clicked is emitted for the user's clicks but not for setChecked, so setting a box from code
  // does not enable Apply.
  connect(box, &QCheckBox::clicked, this, &OptionsMiscPage::Changed);
  m_checkBoxes << box;
  return box;
}

// Adds one row of label, swatch and button. The pointer to member says which colour of the copy
// the row shows and edits, so one handler serves all four colours.
QPushButton* OptionsMiscPage::AddColourChoice(QGridLayout& grid, int nRow, const char* pszLabel, int nSwatchId,
                                              int nButtonId, ColorRef OptionsCopy::*pColour) {
  QWidget* pGroup = grid.parentWidget();
  grid.addWidget(new QLabel(pszLabel, pGroup), nRow, 0);
  auto* swatch = new ColourSwatch([this, pColour] { return m_options.*pColour; }, pGroup);
  swatch->setProperty(kControlIdProperty, nSwatchId);
  grid.addWidget(swatch, nRow, 1);
  auto* button = new QPushButton("...", pGroup);
  button->setProperty(kControlIdProperty, nButtonId);
  // Push buttons in a dialog are auto-default, so without this Enter could open the colour chooser
  // when a colour button has the focus, instead of pressing OK.
  button->setAutoDefault(false);
  grid.addWidget(button, nRow, 2);
  connect(button, &QPushButton::clicked, this, [this, swatch, pColour] {
    const std::optional<ColorRef> chosen = m_chooseColour(m_options.*pColour, this);
    // A cancelled choice changes nothing and leaves Apply as it was.
    if (!chosen) return;
    m_options.*pColour = *chosen;
    // The preview is repainted for grid colours too, although it draws just the top and bottom
    // ones.
    swatch->update();
    m_pPreview->update();
    emit Changed();
  });
  return button;
}

// The colours in m_options are already up to date, but its flags are still those from the start,
// so they are overwritten here from the check boxes. The member itself is not changed.
OptionsCopy OptionsMiscPage::Options() const {
  OptionsCopy options = m_options;
  const auto checked = [this](int nId) {
    for (const QCheckBox* box : m_checkBoxes) {
      if (ControlIdOf(*box) == nId) return box->isChecked();
    }
    // An id without a box counts as unchecked, so a flag whose box is not on the page would be
    // returned as false.
    return false;
  };
  options.bPrintSave = checked(kPrintSaveId);
  options.bPrintCheck = checked(kPrintCheckId);
  options.bDeleteWarn = checked(kDeleteWarnId);
  options.bShowTips = checked(kShowTipsId);
  options.bSavePos = checked(kSavePosId);
  options.bShowSplash = checked(kShowSplashId);
  options.bCustomColours = checked(kCustomColoursId);
  return options;
}

OptionsSheet::OptionsSheet(AppSettings& settings, int nBitsPerPixel, std::function<void()> updateViews,
                           QWidget* pParent, ColourChooser chooseColour)
    : QDialog(pParent),
      m_settings(settings),
      m_updateViews(std::move(updateViews)),
      m_pPage(new OptionsMiscPage(settings, nBitsPerPixel, std::move(chooseColour), this)) {
  setObjectName("optionsSheet");
  setWindowTitle(kOptionsCaption);
  auto* pages = new QTabWidget(this);
  // The tab widget takes over the page as its child; m_pPage stays valid for Apply.
  pages->addTab(m_pPage, kMiscPageCaption);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
  m_pApply = buttons->button(QDialogButtonBox::Apply);
  // Stays disabled until the page reports a change, and is disabled again after each Apply.
  m_pApply->setEnabled(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &OptionsSheet::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_pApply, &QPushButton::clicked, this, &OptionsSheet::Apply);
  connect(m_pPage, &OptionsMiscPage::Changed, this, [this] { m_pApply->setEnabled(true); });
}

void OptionsSheet::Apply() {
  // The options are applied even when no callback was given. The views are refreshed when
  // ApplyOptions returns true and there is a callback to run.
  if (ApplyOptions(m_pPage->Options(), m_settings) && m_updateViews) m_updateViews();
  m_pApply->setEnabled(false);
}

// OK applies whatever the page holds, even if Apply is disabled or was just pressed, and then
// closes the dialog. Cancel goes straight to reject, so it drops edits made since the last Apply
// but does not undo that one.
void OptionsSheet::accept() {
  Apply();
  QDialog::accept();
}

}  // namespace editor
