// What the form's logic asks of the control of one cell: an edit, a list or a label. Texts are
// record bytes (Windows-1252); list rows are positions in the entries the form last gave it.
#pragma once

#include <string>
#include <vector>

namespace editor {

class CellControl {
 public:
  virtual ~CellControl() = default;
  // An edit's text; a list's selected entry, or what its edit part holds.
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& strText) = 0;
  virtual bool IsReadOnly() const = 0;
  virtual void SetReadOnly(bool bReadOnly) = 0;
  virtual void SetEnabled(bool bEnabled) = 0;
  // Lists: replaces the entries (no row is selected after), and the selected row, -1 for none.
  virtual void SetEntries(const std::vector<std::string>& texts) = 0;
  virtual int CurrentRow() const = 0;
  virtual void SetCurrentRow(int nRow) = 0;
  // Takes the keyboard focus; an edit selects its whole text.
  virtual void Focus() = 0;
};

}  // namespace editor
