// The options sheet "Tessaly Options" with its one page "Misc.": the printing, deletion, tooltip,
// window-position and splash options and the background and grid colours. The page edits a working
// copy; OK and Apply write it into the application's settings and, when a colour or the background
// type changed, have every view apply its background again.
#pragma once

#include "editor/core/app_settings.h"
#include "editor/core/options_copy.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;

namespace editor {

inline constexpr char kOptionsCaption[] = "Tessaly Options";
inline constexpr char kMiscPageCaption[] = "Misc.";

// Control ids of the page.
inline constexpr int kPrintSaveId = 1064;
inline constexpr int kPrintCheckId = 1065;
inline constexpr int kDeleteWarnId = 1066;
inline constexpr int kShowTipsId = 1067;
inline constexpr int kSavePosId = 1068;
inline constexpr int kCustomColoursId = 1069;
inline constexpr int kShowSplashId = 1070;
inline constexpr int kTopSwatchId = 1122;
inline constexpr int kBottomSwatchId = 1123;
inline constexpr int kTopButtonId = 1124;
inline constexpr int kBottomButtonId = 1125;
inline constexpr int kGradientPreviewId = 1126;
inline constexpr int kGridBkgSwatchId = 1127;
inline constexpr int kGridBkgButtonId = 1128;
inline constexpr int kGridHiliteSwatchId = 1129;
inline constexpr int kGridHiliteButtonId = 1130;
inline constexpr int kHicolorNoteId = 1035;

// The colour dialog starting at the colour and offering the sixteen custom colours; the chosen
// colour, none when cancelled.
using ColourChooser = std::function<std::optional<ColorRef>(ColorRef current, QWidget* pParent)>;
std::optional<ColorRef> ChooseColour(ColorRef current, QWidget* pParent);

class OptionsMiscPage : public QWidget {
  Q_OBJECT

 public:
  // On a display of that colour depth; at 8 bits per pixel or fewer custom colours can't be chosen.
  OptionsMiscPage(const AppSettings& settings, int nBitsPerPixel, ColourChooser chooseColour, QWidget* pParent);

  // The working copy with the check boxes as they stand.
  OptionsCopy Options() const;

 signals:
  // A check box was clicked or a colour chosen.
  void Changed();

 private:
  QCheckBox* AddCheckBox(int nId, const char* pszText, bool bChecked);
  // The swatch and its "..." button that choose the colour.
  QPushButton* AddColourChoice(QGridLayout& grid, int nRow, const char* pszLabel, int nSwatchId, int nButtonId,
                               ColorRef OptionsCopy::*pColour);

  OptionsCopy m_options;
  ColourChooser m_chooseColour;
  QCheckBox* m_pCustomColours = nullptr;
  QWidget* m_pPreview = nullptr;
  QList<QCheckBox*> m_checkBoxes;
};

class OptionsSheet : public QDialog {
  Q_OBJECT

 public:
  // The settings live for the whole run; updateViews has every view apply its background again.
  OptionsSheet(AppSettings& settings, int nBitsPerPixel, std::function<void()> updateViews, QWidget* pParent,
               ColourChooser chooseColour = ChooseColour);

  OptionsMiscPage* MiscPage() const { return m_pPage; }
  QPushButton* ApplyButton() const { return m_pApply; }

 public slots:
  void accept() override;

 private:
  // Writes the page into the settings; the views repaint when a colour or the background changed.
  void Apply();

  AppSettings& m_settings;
  std::function<void()> m_updateViews;
  OptionsMiscPage* m_pPage;
  QPushButton* m_pApply;
};

}  // namespace editor
