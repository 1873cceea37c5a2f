// The cell record.
#include "editor/core/grid_cell.h"

#include "contract/helpers/number_text.h"

namespace editor {

// Turns a cell's text back into a check-box state, which SetBool stored as text, and records a
// join by columns alone.
bool CUGCell::GetBool() const {
  if (!m_strText.empty() && (m_strText[0] == 'T' || m_strText[0] == 't')) return true;
  return ReadLeadingNumber(m_strText.c_str()) != 0;
}

void CUGCell::SetJoinInfo(bool bOrigin, int nColumns, int /*nRows*/) {
  m_bJoinOrigin = bOrigin;
  m_nJoinColumns = nColumns;
}

}  // namespace editor
