// The About box.
#include "editor/qt/about_dialog.h"

#include "contract/helpers/version_text.h"
#include "editor/qt/credits_dialog.h"
#include "editor/qt/program_pictures.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace editor {
namespace {

// Shows a picture with the release text painted over it and an OK button underneath. The
// constructor sizes the box to the picture and leaves room for it, paintEvent draws picture and
// text, and accept either closes the box or, with Shift held, opens the credits.
constexpr QPoint kReleaseTextAt(250, 25);
constexpr int kReleasePoints = 12;
constexpr int kDialogPoints = 10;
// The program's own version rather than a stored one.
constexpr int kProgramVersion = -1;

}  // namespace

QString ReleaseText() { return QString("Release %1").arg(QString::fromLatin1(GetVersionText(kProgramVersion))); }

AboutDialog::AboutDialog(QWidget* pParent, std::function<void(QWidget*)> showCredits)
    : QDialog(pParent), m_picture(AboutPicture()), m_showCredits(std::move(showCredits)) {
  setObjectName("aboutBox");
  setWindowTitle(kAboutCaption);
  setFont(QFont(QStringList{"Arial", "Liberation Sans"}, kDialogPoints));
  // An empty function selects the real credits dialog, so accept can call the member without
  // testing it.
  if (!m_showCredits) m_showCredits = [](QWidget* pOver) { CreditsDialog(pOver).exec(); };
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &AboutDialog::accept);
  auto* layout = new QVBoxLayout(this);
  // The picture is painted rather than being a widget, so the layout knows nothing of it; without
  // this space the button would lie on top of it.
  layout->addSpacing(m_picture.height());
  layout->addWidget(buttons);
  setFixedWidth(m_picture.width());
}

void AboutDialog::accept() {
  // The modifier is read when the box is accepted, so Shift must be down at that moment.
  if (QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier)) {
    m_showCredits(this);
    // Skips the base class's accept, so the About box is still open when the credits call returns.
    return;
  }
  QDialog::accept();
}

void AboutDialog::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Drawn first, since the release text has a transparent background and must land on top of the
  // picture.
  painter.drawPixmap(0, 0, m_picture);
  painter.setFont(QFont(QStringList{"Arial", "Liberation Sans"}, kReleasePoints, QFont::Bold));
  painter.setPen(Qt::white);
  painter.setBackgroundMode(Qt::TransparentMode);
  // The point is the top of the text, as the box's text output places it.
  painter.drawText(kReleaseTextAt + QPoint(0, painter.fontMetrics().ascent()), ReleaseText());
}

}  // namespace editor
