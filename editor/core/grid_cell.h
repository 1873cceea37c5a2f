// One cell of a grid as a data source fills it for painting: text, check-box state, colours, font,
// alignment, border and the join that lets it span further columns.
#pragma once

#include "contract/helpers/color_text.h"

#include <string>
#include <string_view>

namespace editor {

// Alignment bits.
inline constexpr int kAlignLeft = 1;
inline constexpr int kAlignRight = 2;
inline constexpr int kAlignCentre = 4;
// Border bits.
inline constexpr int kBorderThinBottom = 8;
// Cell types and the check-box style.
inline constexpr int kCellTypeText = 0;
inline constexpr int kCellTypeCheckBox = 2;
inline constexpr int kCheckBoxStyle = 0x1100;
// A colour or font the cell leaves to the grid.
inline constexpr ColorRef kUnsetColour = 0xFFFFFFFF;
inline constexpr int kUnsetFont = -1;

class CUGCell {
 public:
  void SetText(std::string_view text) { m_strText = text; }
  const std::string& GetText() const { return m_strText; }
  void SetLabelText(std::string_view text) { m_strLabel = text; }
  const std::string& GetLabelText() const { return m_strLabel; }
  // A check box's state, kept as the text "1" or "0".
  void SetBool(bool bValue) { m_strText = bValue ? "1" : "0"; }
  // True for a text starting with 'T' or 't' or a non-zero number.
  bool GetBool() const;

  void SetTextColor(ColorRef colour) { m_crText = colour; }
  void SetBackColor(ColorRef colour) { m_crBack = colour; }
  void SetHTextColor(ColorRef colour) { m_crHText = colour; }
  void SetHBackColor(ColorRef colour) { m_crHBack = colour; }
  ColorRef GetTextColor() const { return m_crText; }
  ColorRef GetBackColor() const { return m_crBack; }
  ColorRef GetHTextColor() const { return m_crHText; }
  ColorRef GetHBackColor() const { return m_crHBack; }

  void SetAlignment(int nAlignment) { m_nAlignment = nAlignment; }
  int GetAlignment() const { return m_nAlignment; }
  void SetBorder(int nBorder) { m_nBorder = nBorder; }
  int GetBorder() const { return m_nBorder; }
  // A font index of the grid (AddFont).
  void SetFont(int nFont) { m_nFont = nFont; }
  int GetFont() const { return m_nFont; }
  void SetReadOnly(bool bReadOnly) { m_bReadOnly = bReadOnly; }
  bool IsReadOnly() const { return m_bReadOnly; }
  void SetCellType(int nType) { m_nCellType = nType; }
  int GetCellType() const { return m_nCellType; }
  void SetCellTypeEx(int nTypeEx) { m_nCellTypeEx = nTypeEx; }
  int GetCellTypeEx() const { return m_nCellTypeEx; }

  // An origin spans nColumns further columns to its right; a joined cell names its origin by a
  // negative column offset. Rows are not joined.
  void SetJoinInfo(bool bOrigin, int nColumns, int nRows);
  bool IsJoinOrigin() const { return m_bJoinOrigin; }
  int GetJoinColumns() const { return m_nJoinColumns; }
  bool IsJoined() const { return m_bJoinOrigin ? m_nJoinColumns > 0 : m_nJoinColumns < 0; }

  // Everything of the other cell: the templates are copied into a cell this way.
  void CopyInfoFrom(const CUGCell& other) { *this = other; }

 private:
  std::string m_strText;
  std::string m_strLabel;
  ColorRef m_crText = kUnsetColour;
  ColorRef m_crBack = kUnsetColour;
  ColorRef m_crHText = kUnsetColour;
  ColorRef m_crHBack = kUnsetColour;
  int m_nAlignment = kAlignLeft;
  int m_nBorder = 0;
  int m_nFont = kUnsetFont;
  bool m_bReadOnly = false;
  int m_nCellType = kCellTypeText;
  int m_nCellTypeEx = 0;
  bool m_bJoinOrigin = false;
  int m_nJoinColumns = 0;
};

// What a grid shows: it asks for each cell as it paints it (row -1 is the top heading) and hands
// a toggled check box back.
class CUGDataSource {
 public:
  virtual ~CUGDataSource() = default;
  virtual int GetNumRows() = 0;
  virtual int GetNumCols() = 0;
  // Fills the cell; a cell the source does not know is left untouched.
  virtual void GetCell(int nCol, int nRow, CUGCell* pCell) = 0;
  // A check box was toggled: the cell carries the new state. Non-zero accepts.
  virtual int SetCell(int /*nCol*/, int /*nRow*/, CUGCell* /*pCell*/) { return 0; }
};

}  // namespace editor
