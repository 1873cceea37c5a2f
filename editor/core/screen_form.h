// The logic of a screen-layout form, apart from its widgets: which control each column gets, what
// the controls show of the row at the node index, and how a change leaving a control (or a list
// choice) is checked, stored in the row's cell, passed on to the cells that share its pick list,
// and followed by the row's completeness, the quiet contract check and the tree's repaint.
// A control whose value is what the form last showed writes nothing.
#pragma once

#include "editor/core/cell_control.h"
#include "editor/core/form_host.h"
#include "editor/core/form_layout.h"
#include "editor/core/list_entries.h"
#include "editor/core/ui_services.h"

#include <functional>
#include <string>
#include <vector>

class CCellData;
class CContract;
class CFieldInfo;
class CSubcontract;
class CWinMeta;

namespace editor {

// What every form of a document shares.
struct FormContext {
  CContract* pContract = nullptr;  // the document's; none: the form lays out nothing
  UiServices* pUi = nullptr;
  FormHost* pHost = nullptr;
  int nNameColumn = 0;  // the column whose change repaints the tree
  bool bWarnRef = true;  // a pick list that cannot be loaded is reported
  bool bDebug = false;   // tool tips name the column and its id
};

// What a change leaving a control did.
enum class CellChange { Unchanged, Stored, Refused };

class ScreenForm {
 public:
  ScreenForm(const FormContext& context, int nNodeIndex, int nNodeKind);
  virtual ~ScreenForm() = default;
  ScreenForm(const ScreenForm&) = delete;
  ScreenForm& operator=(const ScreenForm&) = delete;

  // The layer the form shows: the prime layer; null without one.
  virtual CWinMeta* GetLayout() const;
  // Row nRow of the layer (below 0: the node index); null without a layer or out of range.
  CSubcontract* GetRecord(int nRow = -1) const;
  CContract* Contract() const { return m_context.pContract; }
  int NodeIndex() const { return m_nNodeIndex; }
  int NodeKind() const { return m_nNodeKind; }

  // Places the layer's columns and makes room for their controls; empty without a layer.
  FormLayout LayOut(const FormMetrics& metrics, const MeasureText& measure);
  // The column's control, made for its placement: it is filled and shows the cell.
  void AttachControl(int nColumn, CellControl* pControl);
  // Forgets every control (their widgets are going).
  void DetachControls();
  CellControl* Control(int nColumn) const;
  // The entries the column's control lists (a text cell: the values a linked choice gives it).
  const std::vector<ListEntry>& Entries(int nColumn) const;

  // Puts the cell's value into its control; a cell that the row lacks shows empty.
  virtual void ShowCell(int nColumn);
  // Fills the control's entries from its pick list (or the yes/no entries).
  virtual void FillList(int nColumn);
  // ShowCell for every column; the column count, 0 without a layer.
  int RefreshAllCells();
  // Checks and stores the control's value into the cell, with the cells linked to it.
  virtual CellChange OnCellChanged(int nColumn);
  // The totals behind the form; true when the tree's icons must be repainted.
  virtual bool Recalculate() { return false; }

  // The control of the column is losing the focus (or a command commits it): false when its
  // value is refused and it keeps the focus; the message follows once the focus has moved.
  bool OnCellKillFocus(int nColumn);
  // A list's choice changed.
  void OnCellSelChange(int nColumn);
  // Where Tab or Enter moves from the column; -1 for nowhere.
  int NextTabColumn(int nCurrent) const;
  // The column's tool tip: its help text, in debug mode with its name and id.
  std::string ToolTipText(int nColumn) const;

 protected:
  // A check before the change is taken, with the refusal's own message; true: go on.
  virtual bool AcceptLeaving(int /*nColumn*/) { return true; }

  const CFieldInfo* Column(int nColumn) const;
  CCellData* Cell(int nColumn) const;
  // True when the control's value is what the form last showed in it.
  bool IsAsShown(int nColumn) const;
  // Remembers what the control shows now as shown.
  void MarkShown(int nColumn);
  // The pick list's entry (whole, uncut) at the index; null when there is none.
  const char* PickEntry(int nColumn, int nPickIndex) const;
  // The selected entry's pick-list index, -1 for none.
  int SelectedPickIndex(int nColumn) const;
  // Selects the entry with the pick-list index (none listed: no selection).
  void SelectPickIndex(int nColumn, int nPickIndex);
  // Keeps the column's entries that pass the test, in the control too.
  void KeepEntries(int nColumn, const std::function<bool(const ListEntry&)>& keep);
  void SetNodeIndex(int nNodeIndex) { m_nNodeIndex = nNodeIndex; }
  void MarkModified() const;
  FormHost& Host() const { return *m_context.pHost; }
  void PostMessage(const std::string& strText, const std::string& strCaption, MessageIcon icon) const;

 private:
  struct FormCell {
    CellControl* pControl = nullptr;
    std::vector<ListEntry> entries;
    std::string strShownText;  // what the control showed after ShowCell or the last store
    int nShownRow = -1;
  };

  CellChange ChangeEdit(int nColumn);
  CellChange ChangeBool(int nColumn);
  CellChange ChangeList(int nColumn);
  // A list with flag bit 3 and no choice: the first entry beginning with the typed text.
  void SelectByTypedText(int nColumn);
  // The choice passed on to every column with the same list source, this one included.
  void ApplyLinkedChoice(int nColumn, int nPickIndex);
  // After a change: the row's completeness, the totals and the quiet check; true when the row's
  // completeness or the totals' all-complete state changed.
  bool RecalcAfterChange();
  bool IsExempt() const;

  FormContext m_context;
  int m_nNodeIndex;
  int m_nNodeKind;
  std::vector<FormCell> m_cells;
};

// The miscellaneous-data form: the second layer's one row.
class MiscForm : public ScreenForm {
 public:
  using ScreenForm::ScreenForm;
  CWinMeta* GetLayout() const override;
};

}  // namespace editor
