// Turns a dialog template's control table into child widgets placed in pixels by the form font's
// dialog base units. Each widget carries its control id in the property "controlId".
#pragma once

#include "editor/core/dialog_template.h"

#include <QWidget>

namespace editor {

inline constexpr char kControlIdProperty[] = "controlId";

// The dialog base units of the widget's font.
DialogBaseUnits BaseUnitsOf(const QWidget& widget);

// Creates the template's controls as children of the parent, in the template's font when it names
// one (the parent takes it); guides are created hidden.
void BuildDialogControls(QWidget& parent, const DialogTemplate& dialogTemplate);

// The control id of a child widget; kStaticId when it carries none.
int ControlIdOf(const QWidget& widget);

// The child with the control id; null when there is none.
QWidget* FindControl(const QWidget& parent, int nId);

// The template's own size in pixels.
QSize DialogSize(const QWidget& widget, const DialogTemplate& dialogTemplate);

}  // namespace editor
