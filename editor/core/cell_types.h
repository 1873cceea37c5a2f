// The control types of the screen-layout forms' cells, with their child-window ids and text limits.
#pragma once

namespace editor {

// Column control types (CFieldInfo::iType).
inline constexpr int kCellText = 1;
inline constexpr int kCellNumber = 2;
inline constexpr int kCellMoney = 3;
inline constexpr int kCellDate = 4;
inline constexpr int kCellBool = 5;
inline constexpr int kCellList = 6;
inline constexpr int kCellEdList = 7;
inline constexpr int kCellLabel = 8;

// The control of column i has the id kCellIdBase + i; the edit part of an editable list has its own.
inline constexpr int kCellIdBase = 5000;
inline constexpr int kEditPartId = 1001;

// Characters an edit control takes: a multi-line text cell, and every other edit.
inline constexpr int kMultiLineTextLimit = 256;
inline constexpr int kSingleLineTextLimit = 80;

// A yes/no cell's entries; the entry's position is the cell's list index.
inline constexpr const char* kBoolEntries[] = {"", "Yes", "No"};

// Label justifications (the label column's iFirstColumn); anything else is left.
inline constexpr int kJustifyCentre = 2;
inline constexpr int kJustifyRight = 3;

// Column flag bits the forms use.
inline constexpr int kColumnMatchTyped = 3;  // a typed list entry is matched to the first it begins
inline constexpr int kColumnAbsolute = 4;    // placed absolutely, not along its template line

// Cell flag bit: read-only on the forms (a text filled from a linked list choice).
inline constexpr int kCellReadOnly = 2;

inline bool IsEditType(int nType) { return nType >= kCellText && nType <= kCellDate; }
inline bool IsListType(int nType) { return nType >= kCellBool && nType <= kCellEdList; }
// A list whose entries come from a pick list (not the yes/no list).
inline bool IsPickListType(int nType) { return nType == kCellList || nType == kCellEdList; }
inline bool HasControl(int nType) { return nType >= kCellText && nType <= kCellLabel; }

}  // namespace editor
