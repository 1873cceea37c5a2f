// The splash screen.
#include "editor/qt/splash_screen.h"

#include "editor/qt/program_pictures.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace editor {

// Shows the program's picture in a window of the picture's size, centred on the primary screen.
// The constructor starts the timer, and either its tick or a left click leads to Finish, which
// ends both the timer and the window.
SplashScreen::SplashScreen()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_picture(SplashPicture()) {
  setObjectName("splash");
  // Closing only hides the window; the object stays with its creator, who can still call IsTiming.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setFixedSize(m_picture.size());
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // Needs the fixed size set above, since rect() gives the offset from the window's corner to its
  // centre.
  move(screen.center() - rect().center());
  m_timer.start(kSplashMilliseconds, this);
}

void SplashScreen::Finish() {
  // The timer would otherwise tick again every three seconds.
  m_timer.stop();
  close();
}

void SplashScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, m_picture);
}

void SplashScreen::mousePressEvent(QMouseEvent* pEvent) {
  if (pEvent->button() == Qt::LeftButton) Finish();
}

void SplashScreen::timerEvent(QTimerEvent* pEvent) {
  if (pEvent->timerId() == m_timer.timerId()) Finish();
}

}  // namespace editor
