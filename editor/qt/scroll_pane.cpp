// The owner-drawn pane base.
#include "editor/qt/scroll_pane.h"

#include "editor/core/pane_metrics.h"
#include "editor/qt/apply_background.h"
#include "editor/qt/contract_tree.h"
#include "editor/qt/qt_convert.h"

#include <QFontMetrics>

namespace editor {
namespace {

// Prepares the colours, font and measurements that owner-drawn forms are laid out with.
// OnInitialUpdate stores the context first, then applies the background, reads the system colours
// and measures the form font. OnUpdate relies on that stored context to apply the background
// again, and EraseColour on the face colour read there.
constexpr char kFormFontFace[] = "MS Sans Serif";
constexpr int kFormFontHeight = 10;
constexpr int kFormFontWeight = 500;
// Until a form knows its size.
constexpr int kInitialScrollSize = 100;

}  // namespace

CDV2::CDV2(PaneClass paneClass, QWidget* pParent) : ColoredScrollView(pParent), DataPane(paneClass, *this) {
  setObjectName(QString::fromLatin1(PaneClassName(paneClass).data(), PaneClassName(paneClass).size()));
}

// A font that already exists is kept, whatever size and weight are asked for, so a repeated call
// changes nothing. A nSizeAdd of 2 gives a font 12 pixels high.
void CDV2::CreateFormFont(std::optional<QFont>& font, int nSizeAdd, int nWeight) {
  if (font) return;
  QFont created(kFormFontFace);
  created.setStyleHint(QFont::SansSerif);
  created.setPixelSize(kFormFontHeight + nSizeAdd);
  created.setWeight(static_cast<QFont::Weight>(nWeight));
  font = created;
}

void CDV2::OnInitialUpdate(PaneContext& context) {
  SetContext(context);
  ApplyBackgroundRequest(*this, PaneBackground(context.settings, PaneBase::OwnerDrawn, BackgroundMoment::InitialUpdate));
  m_crFace = ToColorRef(palette().color(QPalette::Button));
  m_crText = ToColorRef(palette().color(QPalette::ButtonText));
  CreateFormFont(m_fontForm, 0, kFormFontWeight);
  // The font is dereferenced here, so an override of CreateFormFont must leave it set.
  const QFontMetrics metrics(*m_fontForm);
  const FormMetrics form = MeasureFormMetrics(metrics.height(), metrics.maxWidth(), metrics.averageCharWidth());
  m_nBorderX = form.nBorderX;
  m_nBorderY = form.nBorderY;
  m_nLineHeight = form.nLineHeight;
  m_nCharWidth = form.nCharWidth;
  m_nRowPitch = form.nRowPitch;
  m_nGap = form.nGap;
  SetContentSize(QSize(kInitialScrollSize, kInitialScrollSize));
}

void CDV2::OnUpdate(int nHint) {
  // Before the initial update there is no context and so no settings to apply; the content is
  // repainted for every hint all the same.
  if (nHint == kHintBackgroundChanged && Context() != nullptr) {
    ApplyBackgroundRequest(*this, PaneBackground(Context()->settings, PaneBase::OwnerDrawn, BackgroundMoment::OptionsChanged));
  }
  Content()->update();
}

// Until the initial update has read the button face, the base class's colour is used.
QColor CDV2::EraseColour() const {
  return m_crFace == kNoColour ? ColoredScrollView::EraseColour() : ToQColor(m_crFace);
}

}  // namespace editor
