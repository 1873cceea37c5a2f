// The About box "About Pelquist Tessaly": the program's picture with its release text and an OK
// button; OK with Shift held shows the credits roll and keeps the box open.
#pragma once

#include <QDialog>
#include <QPixmap>

#include <functional>

namespace editor {

inline constexpr char kAboutCaption[] = "About Pelquist Tessaly";

// "Release " and the program's version text.
QString ReleaseText();

class AboutDialog : public QDialog {
  Q_OBJECT

 public:
  // showCredits shows the credits roll over the box (by default modally).
  explicit AboutDialog(QWidget* pParent, std::function<void(QWidget*)> showCredits = {});

 public slots:
  // With Shift held, the credits; otherwise the box closes.
  void accept() override;

 protected:
  void paintEvent(QPaintEvent* pEvent) override;

 private:
  QPixmap m_picture;
  std::function<void(QWidget*)> m_showCredits;
};

}  // namespace editor
