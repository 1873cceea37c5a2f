// Widgets from dialog templates.
#include "editor/qt/dialog_builder.h"

#include "editor/qt/qt_convert.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace editor {
namespace {

// Turns a template's list of controls into child widgets. BuildDialogControls settles the parent's
// font, measures base units from it, and then lets CreateControl make a widget for each entry
// before placing it in pixels. The control id travels with the widget as a dynamic property, which
// ControlIdOf and FindControl read back, so other code can reach a control by number instead of
// keeping pointers.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// The icon of an icon control, in pixels.
constexpr int kIconSize = 32;

// Texts are never read as rich text: a record text such as "<b>" shows as typed.
QLabel* CreateLabel(const QString& text, QWidget& parent) {
  auto* label = new QLabel(text, &parent);
  label->setTextFormat(Qt::PlainText);
  return label;
}

QWidget* CreateControl(QWidget& parent, const DialogControl& control) {
  const QString text = FromProgramText(control.text);
  switch (control.kind) {
    case ControlKind::Static: {
      QLabel* label = CreateLabel(text, parent);
      label->setWordWrap(true);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      return label;
    }
    case ControlKind::StaticRight: {
      QLabel* label = CreateLabel(text, parent);
      label->setAlignment(Qt::AlignRight | Qt::AlignTop);
      return label;
    }
    case ControlKind::Sunken: {
      QLabel* label = CreateLabel(text, parent);
      label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      return label;
    }
    case ControlKind::Icon: {
      auto* label = new QLabel(&parent);
      label->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(kIconSize));
      return label;
    }
    case ControlKind::Button: return new QPushButton(text, &parent);
    case ControlKind::CheckBox: return new QCheckBox(text, &parent);
    case ControlKind::GroupBox: return new QGroupBox(text, &parent);
    case ControlKind::Edit: return new QLineEdit(text, &parent);
    case ControlKind::MultiLineEdit: {
      auto* edit = new QPlainTextEdit(text, &parent);
      edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
      return edit;
    }
    case ControlKind::ComboBox: return new QComboBox(&parent);
    case ControlKind::Placeholder: {
      auto* frame = new QFrame(&parent);
      frame->setFrameStyle(QFrame::Box | QFrame::Plain);
      return frame;
    }
    case ControlKind::Guide: {
      auto* guide = new QWidget(&parent);
      // Hiding it explicitly keeps the guide invisible when the parent is shown, while its
      // geometry and id stay available to the layout.
      guide->hide();
      return guide;
    }
  }
  return nullptr;
}

}  // namespace

DialogBaseUnits BaseUnitsOf(const QWidget& widget) {
  const QFontMetrics metrics(widget.font());
  // The first argument is the summed width of all 52 letters, not an average.
  return BaseUnitsOfFont(metrics.horizontalAdvance(QLatin1String(kAlphabet)), metrics.height());
}

void BuildDialogControls(QWidget& parent, const DialogTemplate& dialogTemplate) {
  if (!dialogTemplate.strFontFace.empty()) {
    QFont font = parent.font();
    // Only the family changes; the point or pixel size stays the one the parent already had.
    font.setFamilies({FromProgramText(dialogTemplate.strFontFace)});
    parent.setFont(font);
  }
  // Measured after the font change, because every control's pixel rectangle is scaled by these
  // units.
  const DialogBaseUnits units = BaseUnitsOf(parent);
  for (const DialogControl& control : dialogTemplate.controls) {
    QWidget* widget = CreateControl(parent, control);
    widget->setProperty(kControlIdProperty, control.nId);
    widget->setGeometry(ToQRect(DialogUnitsToPixels(control.dialogUnits, units)));
  }
}

int ControlIdOf(const QWidget& widget) {
  const QVariant id = widget.property(kControlIdProperty);
  // An unset property would convert to 0, so validity is tested first to tell a missing id from a
  // real one.
  return id.isValid() ? id.toInt() : kStaticId;
}

QWidget* FindControl(const QWidget& parent, int nId) {
  // Direct children only, so a nested pane that uses the same ids is not searched. When several
  // children share an id, as those without one share kStaticId, the first in child order is
  // returned.
  const QList<QWidget*> children = parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (QWidget* child : children) {
    if (ControlIdOf(*child) == nId) return child;
  }
  return nullptr;
}

QSize DialogSize(const QWidget& widget, const DialogTemplate& dialogTemplate) {
  // Uses the widget's current font, so a font named by the template counts only once
  // BuildDialogControls has applied it.
  return ToQRect(DialogUnitsToPixels(dialogTemplate.dialogUnits, BaseUnitsOf(widget))).size();
}

}  // namespace editor
