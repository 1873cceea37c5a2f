// The view background: painting, transparent texts and button colours.
#include "editor/qt/view_background.h"

#include "editor/core/app_settings.h"
#include "editor/qt/qt_convert.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QWidget>

namespace editor {
namespace {

// Keeps a view's background mode, colours and brush together and applies them to the view's direct
// children. The Set...Background methods prepare the brush and then go through Setup, which stores
// the rest and restyles the labels. Paint and ColourButtons read that state and do nothing before
// a successful Setup or in kModeNone. Setup does not colour the buttons, so ColourButtons needs
// its own call.
constexpr int kKeepMode = -1;

// Group boxes take the colour at their top, other buttons at their vertical centre.
int ColourHeightOf(const QWidget& button, int nScrollY) {
  // The geometry is relative to the view, and adding the scroll offset gives the place in the
  // content. With an offset of 100, a button at top 40 and 21 high gives 100 + 50 = 150, a group
  // box there 140.
  const QRect rect = button.geometry();
  return nScrollY + (qobject_cast<const QGroupBox*>(&button) != nullptr ? rect.top() : rect.center().y());
}

}  // namespace

bool DisplayShowsBackgrounds(const QWidget& widget) { return widget.depth() > kMaxPaletteDepth; }

bool ViewBackground::Setup(QWidget* pView, ColorRef background, ColorRef text, int nMode) {
  if (pView != nullptr) m_pView = pView;
  if (background != kNoColour) m_crBackground = background;
  if (text != kNoColour) m_crText = text;
  if (nMode != kKeepMode) m_nMode = nMode;
  // Colours and mode are stored by now, so a later call that brings the view can leave them out.
  if (m_pView == nullptr) return false;
  // Must come before StyleTexts, which reads the mode.
  if (!DisplayShowsBackgrounds(*m_pView)) m_nMode = kModeNone;
  m_bInitialised = true;
  StyleTexts();
  return true;
}

bool ViewBackground::SetGradientBackground(QWidget* pView, ColorRef top, ColorRef bottom, ColorRef text) {
  m_brush.SetGradient(top, bottom);
  return Setup(pView, kNoColour, text, kModeGradient);
}

bool ViewBackground::SetBitmapBackground(QWidget* pView, const QString& fileName, ColorRef background,
                                         ColorRef text) {
  const bool bLoaded = m_brush.SetBitmap(fileName);
  // Runs even when the file was not loaded; the result tells only about the file.
  Setup(pView, background, text, kModeBitmap);
  return bLoaded;
}

bool ViewBackground::SetNoBackground(QWidget* pView) {
  m_brush.SetNone();
  return Setup(pView, kNoColour, kNoColour, kModeNone);
}

bool ViewBackground::Paint(QPainter& painter, const QRect& rect, int nTotalHeight, int nScrollX,
                           int nScrollY) const {
  if (!m_bInitialised || m_nMode == kModeNone) return false;
  return m_brush.Paint(painter, rect, nTotalHeight, nScrollX, nScrollY);
}

ColorRef ViewBackground::Colour(int nIndex) const {
  switch (nIndex) {
    case 0: return m_brush.Painter().TopColour();
    case 1: return m_brush.Painter().BottomColour();
    case 2: return m_crText;
    default: return m_crBackground;
  }
}

void ViewBackground::StyleTexts() const {
  const QList<QLabel*> labels = m_pView->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
  for (QLabel* label : labels) {
    // Starting from the view's palette, not the label's, drops a text colour set by an earlier
    // mode.
    QPalette palette = m_pView->palette();
    if (m_nMode != kModeNone && m_crText != kNoColour) palette.setColor(QPalette::WindowText, ToQColor(m_crText));
    label->setPalette(palette);
    // A filled label would hide the background, so only framed labels fill, and only in kModeNone.
    label->setAutoFillBackground(m_nMode == kModeNone && label->frameShape() != QFrame::NoFrame);
  }
}

void ViewBackground::ColourButtons(int nTotalHeight, int nScrollY) const {
  if (!m_bInitialised || m_nMode == kModeNone) return;
  // Content shorter than the view counts as the view's height: 300 in a view of 500 gives 500.
  const int nHeight = std::max(nTotalHeight, m_pView->height());
  const QList<QWidget*> children = m_pView->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (QWidget* child : children) {
    // QGroupBox does not derive from QAbstractButton, so it needs its own test.
    if (qobject_cast<QAbstractButton*>(child) == nullptr && qobject_cast<QGroupBox*>(child) == nullptr) continue;
    QPalette palette = child->palette();
    // Only the active colour group changes, so a disabled button keeps its own text colour.
    if (m_crText != kNoColour) palette.setColor(QPalette::Active, QPalette::ButtonText, ToQColor(m_crText));
    if (m_crText != kNoColour) palette.setColor(QPalette::Active, QPalette::WindowText, ToQColor(m_crText));
    if (m_nMode == kModeBitmap && m_crBackground != kNoColour) {
      palette.setColor(QPalette::Window, ToQColor(m_crBackground));
    } else if (m_nMode == kModeGradient) {
      palette.setColor(QPalette::Window,
                       ToQColor(m_brush.Painter().ColourAt(nHeight, ColourHeightOf(*child, nScrollY))));
    }
    child->setPalette(palette);
  }
}

}  // namespace editor
