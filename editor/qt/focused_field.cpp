// Committing the focused field.
#include "editor/qt/focused_field.h"

#include <QApplication>
#include <QWidget>

namespace editor {

// Climbs from the focused widget through its parents to the nearest field and commits it; when
// there is no focus or no field, nothing is pending and the commit succeeds.
CommittableField* FindCommittableField(QWidget* pWidget) {
  for (QWidget* pAt = pWidget; pAt != nullptr; pAt = pAt->parentWidget()) {
    if (auto* pField = dynamic_cast<CommittableField*>(pAt)) return pField;
  }
  return nullptr;
}

bool FocusedFieldCommitter::CommitPendingEdit() {
  CommittableField* pField = FindCommittableField(QApplication::focusWidget());
  return pField == nullptr || pField->CommitEdit();
}

}  // namespace editor
