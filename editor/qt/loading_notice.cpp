// The loading notice.
#include "editor/qt/loading_notice.h"

#include "editor/core/dialog_template.h"
#include "editor/qt/dialog_builder.h"

#include <QApplication>
#include <QFrame>

namespace editor {
namespace {

// Puts a frameless tool window over its parent and paints it before the constructor returns, so
// the notice can be seen even if the caller then keeps the thread busy. One template supplies both
// the controls and the window's size.
const DialogTemplate& NoticeTemplate() {
  static const DialogTemplate notice{220, {0, 0, 186, 44},
                                     {{kStaticId, ControlKind::Icon, "", {10, 10, 31, 31}},
                                      {kStaticId, ControlKind::Static, "Loading Contract and Reference Data", {42, 10, 180, 20}},
                                      {kStaticId, ControlKind::Static, "Please wait ....", {42, 24, 180, 34}}}};
  return notice;
}

}  // namespace

LoadingNotice::LoadingNotice(QWidget* pParent)
    : QWidget(pParent, Qt::Tool | Qt::FramelessWindowHint) {
  setObjectName("loadingNotice");
  auto* edge = new QFrame(this);
  edge->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  BuildDialogControls(*this, NoticeTemplate());
  const QSize size = DialogSize(*this, NoticeTemplate());
  resize(size);
  edge->setGeometry(rect());
  // The frame fills the whole window, so it must lie beneath the icon and texts.
  edge->lower();
  if (pParent != nullptr) move(pParent->geometry().center() - rect().center());
  show();
  repaint();
  // User input is held back here, so no click or key can start a command from inside the
  // constructor.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace editor
