// The seam through which Save, Open, Print and Close commit the focused field's edit: a form's
// controls implement CommittableField with the path their focus change takes, and the committer
// finds the one that holds the keyboard focus.
#pragma once

#include "editor/core/pending_edit.h"

class QWidget;

namespace editor {

// A field whose edit is written into its record when it loses the focus.
class CommittableField {
 public:
  virtual ~CommittableField() = default;
  // Runs the field's focus-change path (validation and guards included) now; false when the
  // field refuses its text and keeps the focus.
  virtual bool CommitEdit() = 0;
};

// The field of the widget or of the nearest parent that is one; null when none is.
CommittableField* FindCommittableField(QWidget* pWidget);

// Commits the field that holds the application's keyboard focus.
class FocusedFieldCommitter : public PendingEdit {
 public:
  bool CommitPendingEdit() override;
};

}  // namespace editor
