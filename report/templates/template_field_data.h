// Where a field's value lives in the contract of a report run.
//
// Contract, subcontractor-row, sub-item, item and section fields print one value per run of their
// section (or the next line or piece of a text); county, site, note and check-message fields walk
// their list, one record per use. User fields and the computed values are given at every use.
//
// Item and section fields, and "ITEM_INDEX" and "SECTION_INDEX", follow the current sub-item: the
// contract item it was assigned from and the section row that item stands in, both counted from 1
// in contract order. "ITEM_COUNT" and "SECTION_COUNT" count the contract's items and section rows.
#pragma once

struct FIELD;
struct ReportContext;

// The address of the field's value in the form FIELD::m_pValue describes, or null when it has
// none. Computed values live in module variables that stay valid until the next call.
const void* TmplGetFieldData(ReportContext* pContext, FIELD* pField);

// While one exists, the current sub-item and its item are looked up once per row and sub-item
// index and then reused; the runner holds one for each run of a section, during which the contract
// cannot change. Outside them every use looks them up afresh.
class CurrentRecordsReuse {
 public:
  CurrentRecordsReuse();
  ~CurrentRecordsReuse();
  CurrentRecordsReuse(const CurrentRecordsReuse&) = delete;
  CurrentRecordsReuse& operator=(const CurrentRecordsReuse&) = delete;
};
