// The edit in the focused field that has not reached the contract yet. Save, Open, Print and Close
// commit it first through the same path a focus change takes, so the last edit is never lost.
#pragma once

namespace editor {

class PendingEdit {
 public:
  virtual ~PendingEdit() = default;
  // Writes the focused field's text into its record, with the checks a focus change runs; false
  // when the field refuses its text (the command then stops). True when nothing is pending.
  virtual bool CommitPendingEdit() = 0;
};

}  // namespace editor
