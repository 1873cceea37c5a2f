// The data pane base and the panes that stand in for those still to come.
#include "editor/qt/data_pane.h"

#include "editor/qt/qt_convert.h"

namespace editor {
namespace {

// Id of the stand-in pane's caption, which names the pane still to come.
constexpr int kCaptionId = 1000;

// A caption across the top, stretching with the pane (guide 4001 under it).
DialogTemplate StandInTemplate(PaneClass paneClass) {
  DialogTemplate form{0, {0, 0, 300, 200}, {}};
  if (paneClass == PaneClass::Blank) return form;
  form.controls.push_back({kCaptionId, ControlKind::Static, std::string(PaneClassName(paneClass)), {7, 7, 293, 19}});
  form.controls.push_back({kDefaultGuideIds[1], ControlKind::Guide, "", {280, 7, 290, 19}});
  return form;
}

}  // namespace

DataPane::DataPane(PaneClass paneClass, const DialogTemplate& dialogTemplate, QWidget* pParent)
    : DynaFormView(dialogTemplate, pParent), m_class(paneClass) {
  setObjectName(FromProgramText(PaneClassName(paneClass)));
}

void DataPane::OnInitialUpdate(const AppSettings& settings) {
  ApplyBackground(settings);
  InitLayout(true);
}

void DataPane::ApplyBackground(const AppSettings& settings) {
  switch (settings.nBackgroundType) {
    case kBackgroundGradient:
      SetGradientBackground(settings.crTopColor, settings.crBottomColor, kNoColour);
      break;
    case kBackgroundBitmap:
      SetBitmapBackground(QString::fromStdString(settings.strBackgroundBitmap), kNoColour, kNoColour);
      break;
    default:
      SetNoBackground();
      break;
  }
}

DataPane* CreateDataPane(PaneClass paneClass, QWidget* pParent) {
  return new DataPane(paneClass, StandInTemplate(paneClass), pParent);
}

}  // namespace editor
