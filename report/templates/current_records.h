// The records a report run is at: the current row of the subcontracting layer it walks, that row's
// current sub-item and the contract item the sub-item stands for.
#pragma once

#include <cstdint>

class CItem;
class CSubcontract;
struct CSubItem;
class CWinMeta;
struct ReportContext;

namespace tmpl {

// Row number nRow of the layer, or null.
const CSubcontract* RowAt(const CWinMeta* pLayer, std::int32_t nRow);

// The row at the context's row index of the layer the report walks; none outside the standard
// report's body.
const CSubcontract* CurrentRow(const ReportContext* pContext);

// The current row's sub-item at the context's sub-item index, the row's sub-items taken in the
// contract order of their items (not the order the row stores them in); null when there is none.
// While a section runs the contract cannot change, so the sub-item and its item are looked up once
// per row and sub-item index and kept in the context; outside a section every call looks afresh.
const CSubItem* CurrentSubItem(ReportContext* pContext);

// The contract item the current sub-item was assigned from, or null.
const CItem* CurrentItem(ReportContext* pContext);

// Whether the contract row is an item rather than a section row.
bool IsItemRow(const CItem* pItem);

}  // namespace tmpl
