// The splash screen shown at start: a borderless, centred, topmost window with the program's
// picture, closed by its timer after three seconds or by a click.
#pragma once

#include <QBasicTimer>
#include <QWidget>

namespace editor {

inline constexpr int kSplashMilliseconds = 3000;

class SplashScreen : public QWidget {
  Q_OBJECT

 public:
  SplashScreen();

  // Stops the timer and closes the window.
  void Finish();
  bool IsTiming() const { return m_timer.isActive(); }

 protected:
  void paintEvent(QPaintEvent* pEvent) override;
  void mousePressEvent(QMouseEvent* pEvent) override;
  void timerEvent(QTimerEvent* pEvent) override;

 private:
  QPixmap m_picture;
  QBasicTimer m_timer;
};

}  // namespace editor
