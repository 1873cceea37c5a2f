// What a report run needs to know about the tree of a subcontracting layer's rows: the walk order,
// which rows use sub-items with their ancestors, and each row's children. Found in one pass when a
// run first asks, and kept for the run (a layer does not change while it is printed), so that a
// large layer costs a step a row where searching the layer for each row's children cost a scan.
#pragma once

#include <cstdint>
#include <vector>

class CWinMeta;
struct ReportContext;

namespace tmpl {

struct LayerIndex {
  const CWinMeta* m_pLayer = nullptr;  // the layer this describes; null before the first use
  std::int32_t m_nRows = -1;
  std::int32_t m_nFirst = -1;                // first row of the depth-first walk, or -1
  std::vector<std::int32_t> m_next;          // by row: the row after it in the walk, or -1
  std::vector<char> m_usesSubItems;          // by row: it and all its ancestors use sub-items
  std::vector<std::uint32_t> m_childCount;   // by row: rows whose parent it is
  std::vector<double> m_childAmount;         // by row: the sum of those rows' typed amounts
};

// The index of the layer, made afresh when the context's index describes another layer or another
// number of rows.
const LayerIndex& IndexOfLayer(ReportContext* pContext, const CWinMeta& layer);

}  // namespace tmpl
