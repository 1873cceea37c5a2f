// The notice shown while a contract and its reference data are read: a small window without a
// caption, centred over the main window.
#pragma once

#include <QWidget>

namespace editor {

class LoadingNotice : public QWidget {
  Q_OBJECT

 public:
  // Builds the notice over the parent and paints it at once.
  explicit LoadingNotice(QWidget* pParent);
};

}  // namespace editor
