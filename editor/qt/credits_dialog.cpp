// The credits roll.
#include "editor/qt/credits_dialog.h"

#include "editor/core/pane_metrics.h"
#include "editor/qt/qt_convert.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QPainter>
#include <QTimerEvent>
#include <QVBoxLayout>

namespace editor {
namespace {

// Scrolls the credit lines over a gradient until the roll reports its end or OK is pressed. Layout
// measures the heading font, derives the line height and text area from it and builds a new
// CreditsRoll, which painting and ticking both need. The timer then drives Tick, which advances
// that roll and asks for a repaint, and paintEvent asks the roll which lines are visible and at
// what offset.
constexpr int kNamePixels = 14;
constexpr int kNameWeight = 600;
constexpr int kHeadingPixels = 18;
constexpr int kHeadingWeight = 900;
// The text area's side margins, in character widths.
constexpr int kSideMarginChars = 12;
constexpr QSize kCreditsSize(520, 380);
constexpr int kDialogPoints = 10;

QFont RollFont(int nPixels, int nWeight) {
  QFont font(QStringList{"MS Sans Serif", "Liberation Sans"});
  font.setPixelSize(nPixels);
  font.setWeight(static_cast<QFont::Weight>(nWeight));
  return font;
}

// The window's own background and the text's: the roll's gradient over the whole height.
void PaintGradient(QPainter& painter, const QRect& area) {
  for (const CreditBand& band : CreditBands(area.height())) {
    painter.fillRect(QRect(area.left(), area.top() + band.nTop, area.width(), band.nHeight), ToQColor(band.colour));
  }
}

}  // namespace

CreditsDialog::CreditsDialog(QWidget* pParent)
    : QDialog(pParent),
      m_nameFont(RollFont(kNamePixels, kNameWeight)),
      m_headingFont(RollFont(kHeadingPixels, kHeadingWeight)) {
  setObjectName("creditsRoll");
  setWindowTitle(kCreditsCaption);
  setFont(QFont(QStringList{"Arial", "Liberation Sans"}, kDialogPoints));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addStretch();
  layout->addWidget(buttons, 0, Qt::AlignRight | Qt::AlignBottom);
  resize(kCreditsSize);
  // Qt holds back the resize event of a widget that is not shown yet, so without this call m_pRoll
  // would still be null for Roll() or an early tick.
  Layout();
  m_timer.start(kCreditsTickMilliseconds, this);
}

void CreditsDialog::Layout() {
  const QFontMetrics metrics(m_headingFont);
  m_nLineHeight = metrics.height() + 1;
  m_nCharWidth = LayoutCharWidth(metrics.maxWidth(), metrics.averageCharWidth());
  const int nSide = kSideMarginChars * m_nCharWidth;
  // With a character width of 10 and a line height of 20, the 520 by 380 window leaves a text area
  // of 280 by 340, starting at (120, 20).
  m_textRect = rect().adjusted(nSide, m_nLineHeight, -nSide, -m_nLineHeight);
  m_pRoll = std::make_unique<CreditsRoll>(static_cast<int>(CreditLines().size()), m_nLineHeight, m_textRect.height());
}

void CreditsDialog::Tick() {
  if (m_pRoll->Tick()) {
    // The timer stops before the dialog closes, so no later tick can accept it a second time.
    m_timer.stop();
    accept();
    return;
  }
  update(m_textRect);
}

void CreditsDialog::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintGradient(painter, rect());
  // The clip comes after the gradient, which covers the whole window, and keeps lines that are
  // partly scrolled out from showing in the margins.
  painter.setClipRect(m_textRect);
  const std::vector<CreditLine>& lines = CreditLines();
  for (const int nLine : m_pRoll->VisibleLines()) {
    const CreditLine& line = lines[static_cast<std::size_t>(nLine)];
    // A null text is a blank line: it draws nothing but still takes up its height in the roll.
    if (line.pszText == nullptr) continue;
    const bool bHeading = line.nStyle == kCreditHeading;
    painter.setFont(bHeading ? m_headingFont : m_nameFont);
    painter.setPen(bHeading ? Qt::white : Qt::yellow);
    const QRect lineRect(m_textRect.left(), m_textRect.top() + m_pRoll->LineTop(nLine), m_textRect.width(),
                         m_nLineHeight);
    painter.drawText(lineRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                     FromProgramText(line.pszText));
  }
}

void CreditsDialog::resizeEvent(QResizeEvent* pEvent) {
  QDialog::resizeEvent(pEvent);
  Layout();
}

void CreditsDialog::timerEvent(QTimerEvent* pEvent) {
  if (pEvent->timerId() == m_timer.timerId()) Tick();
}

}  // namespace editor
