// The credits roll "Pelquist Credits": the roles and names scroll up over a black-to-blue
// gradient, names in yellow and headings in white, and the roll closes itself after three passes
// or with OK.
#pragma once

#include "editor/core/credits_roll.h"

#include <QBasicTimer>
#include <QDialog>
#include <QFont>

#include <memory>

namespace editor {

inline constexpr char kCreditsCaption[] = "Pelquist Credits";
inline constexpr int kCreditsTickMilliseconds = 55;

class CreditsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CreditsDialog(QWidget* pParent);

  const CreditsRoll& Roll() const { return *m_pRoll; }
  QRect TextRect() const { return m_textRect; }
  // One tick of the timer: the list moves up, and the roll closes after its passes.
  void Tick();

 protected:
  void paintEvent(QPaintEvent* pEvent) override;
  void resizeEvent(QResizeEvent* pEvent) override;
  void timerEvent(QTimerEvent* pEvent) override;

 private:
  // Lays the roll out for the window's size; it starts again from its beginning.
  void Layout();

  QFont m_nameFont;
  QFont m_headingFont;
  QRect m_textRect;
  int m_nLineHeight = 0;
  int m_nCharWidth = 0;
  std::unique_ptr<CreditsRoll> m_pRoll;
  QBasicTimer m_timer;
};

}  // namespace editor
