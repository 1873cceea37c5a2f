/*
 * Turns a layer's row tree into flat arrays indexed by row and caches them in the report context.
 * IndexOfLayer returns the cached index while the layer's address and row count match; otherwise
 * BuildIndex makes a new one.
 */
#include "report/templates/layer_index.h"

#include <cstddef>

#include "contract/checks/subcontract_totals.h"
#include "contract/records/win_meta.h"
#include "report/templates/report_context.h"

namespace tmpl {

namespace {

LayerIndex BuildIndex(const CWinMeta& layer) {
  LayerIndex index;
  index.m_pLayer = &layer;
  index.m_nRows = layer.m_Rows.GetSize();
  const std::size_t nRows = static_cast<std::size_t>(index.m_nRows);
  index.m_next.assign(nRows, -1);
  const std::vector<int> walk = layer.GetWalkOrder();
  if (!walk.empty()) index.m_nFirst = walk.front();
  // A walk of 0, 2, 1 gives m_next[0] = 2 and m_next[2] = 1, while row 1 keeps -1 as the end.
  for (std::size_t i = 0; i + 1 < walk.size(); ++i) index.m_next[static_cast<std::size_t>(walk[i])] = walk[i + 1];
  index.m_usesSubItems = layer.GetRowsUsingSubItems();
  index.m_childCount.assign(nRows, 0);
  index.m_childAmount.assign(nRows, 0);
  // Children in row order, so the amounts add up in the order a scan of the layer took them.
  const std::vector<int> parents = layer.GetParentIndexes();
  for (std::size_t i = 0; i < nRows; ++i) {
    const int parent = parents[i];
    if (parent < 0) continue;
    ++index.m_childCount[static_cast<std::size_t>(parent)];
    index.m_childAmount[static_cast<std::size_t>(parent)] += TypedAmount(*layer.m_Rows.GetAt(static_cast<int>(i)));
  }
  return index;
}

}  // namespace

const LayerIndex& IndexOfLayer(ReportContext* pContext, const CWinMeta& layer) {
  LayerIndex& index = pContext->m_layerIndex;
  // Rows changed in place go unnoticed, and a rebuild overwrites what an earlier returned
  // reference shows.
  if (index.m_pLayer != &layer || index.m_nRows != layer.m_Rows.GetSize()) index = BuildIndex(layer);
  return index;
}

}  // namespace tmpl
