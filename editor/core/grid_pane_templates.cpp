// The grid panes' and the sub-item editor's templates.
#include "editor/core/grid_pane_templates.h"

#include "editor/core/sub_item_editor.h"

namespace editor {
namespace {

// A control at x, y of width w and height h, as the template tables give it.
DialogControl At(int nId, ControlKind kind, const char* pszText, int x, int y, int w, int h) {
  // The tables give width and height while the rectangle holds right and bottom edges: 45, 21,
  // 174, 11 becomes 45, 21, 219, 32.
  return {nId, kind, pszText, {x, y, x + w, y + h}};
}

// The placeholder covers the whole 300 by 150 form, so the grid that takes its place fills the
// pane.
DialogTemplate GridTemplate(int nId) { return {nId, {0, 0, 300, 150}, {At(kGridPlaceholderId, ControlKind::Placeholder, "", 0, 0, 300, 150)}}; }

}  // namespace

const DialogTemplate& ItemScheduleTemplate() {
  // Built at the first call and kept for the program's life, so callers may hold on to the
  // reference.
  static const DialogTemplate form = GridTemplate(132);
  return form;
}

const DialogTemplate& SubItemGridTemplate() {
  // The layout is the same as the item pane's; only the template number differs.
  static const DialogTemplate form = GridTemplate(147);
  return form;
}

const DialogTemplate& SubItemEditorTemplate() {
  using enum ControlKind;
  // Plain labels share kStaticId and cannot be told apart by it; the item number label, the
  // over-committed mark and the total label have numbers of their own so that code can address
  // them singly. A control moved or widened has to stay inside 230 by 130: the mark now ends at
  // 228 across and the notes at 126 down.
  static const DialogTemplate form{
      216,
      {0, 0, 230, 130},
      {
          At(kIdSubcontractItem, CheckBox, "Subcontract this item to this vendor", 15, 3, 140, 10),
          At(kIdPartialItem, CheckBox, "Partial item", 165, 3, 50, 10),
          At(kStaticId, Static, "Vendor:", 3, 21, 40, 11),
          At(kIdVendor, Sunken, "", 45, 21, 174, 11),
          At(kStaticId, Static, "Line #:", 3, 36, 40, 11),
          At(kIdLineNumber, Sunken, "", 45, 36, 35, 11),
          At(kIdItemNumberLabel, Static, "Item #:", 85, 36, 25, 11),
          At(kIdItemNumber, Sunken, "", 112, 36, 72, 11),
          At(kIdAltCode, Sunken, "", 189, 36, 30, 11),
          At(kStaticId, Static, "Description:", 3, 51, 40, 11),
          At(kIdDescription, Sunken, "", 45, 51, 173, 11),
          At(kStaticId, Static, "Quantity:", 3, 65, 40, 11),
          At(kIdQuantity, Edit, "", 45, 65, 72, 12),
          At(kIdUnit, Sunken, "", 123, 65, 25, 12),
          At(kIdOverMark, Static, "<Over Committed>", 153, 65, 75, 12),
          At(kStaticId, Static, "Unit Price:", 3, 81, 40, 11),
          At(kIdUnitPrice, Edit, "", 45, 81, 72, 12),
          At(kIdTotalLabel, Static, "Total:", 120, 81, 20, 12),
          At(kIdExtension, Edit, "", 146, 81, 72, 12),
          At(kStaticId, Static, "A Col:", 1, 98, 40, 11),
          At(kIdACol, Edit, "", 1, 98, 72, 12),
          At(kStaticId, Static, "Notes:", 3, 114, 40, 11),
          At(kIdNotes, MultiLineEdit, "", 45, 114, 173, 12),
      }};
  return form;
}

}  // namespace editor
