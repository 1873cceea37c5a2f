// The debug node's pane.
#include "editor/qt/debug_pane.h"

#include "editor/core/pane_templates.h"
#include "editor/qt/dialog_builder.h"

#include <QLabel>

namespace editor {
namespace {

constexpr char kDebugNote[] =
    "Debug Node\r\n\r\nUse this section to view and edit the Data Templates.  Use Ctrl-Enter rather than Enter to add a "
    "new line";

}  // namespace

CDV_Debug::CDV_Debug(QWidget* pParent) : CDV(PaneClass::Debug, DebugPaneTemplate(), pParent) {}

void CDV_Debug::OnInitialUpdate(PaneContext& context) {
  CDV::OnInitialUpdate(context);
  if (context.Contract() == nullptr) return;
  // The label breaks lines at line feeds; the carriage returns are the note's own line ends.
  if (auto* label = qobject_cast<QLabel*>(FindControl(*this, kDebugTextId))) {
    label->setText(QString::fromLatin1(kDebugNote).remove(QLatin1Char('\r')));
  }
}

}  // namespace editor
