// The walk of the standard report's body over the rows of the prime subcontracting layer and each
// row's sub-items: a state per section, advanced one section at a time.
#pragma once

#include <cstdint>

struct ReportContext;

namespace tmpl {

enum ReportState : std::int32_t {
  kReportWalkEnded = -1,
  kReportStart = 0,
  kReportSubListStart = 1,
  kReportSubStart = 2,  // the current row
  kReportSubItemListHeader = 3,
  kReportSubItem = 4,  // the current sub-item
  kReportSubItemListFooter = 5,
  kReportSubEnd = 6,
  kReportSubListEnd = 7,
  kReportSubNoItems = 8,  // the row does not use sub-items
};

// The section the state prints, or null for the start and the end of the walk.
const char* ReportSectionName(std::int32_t nState);

// Moves the context's state, current row and sub-item index to the next section due: rows in
// depth-first order, parents before children; a row that uses sub-items (and whose ancestors do)
// gets the sub-item sections, any other row "Report Sub No Items". False, with the state at the
// end, once the walk is over or when there is no contract or layer.
bool AdvanceReportState(ReportContext* pContext);

}  // namespace tmpl
