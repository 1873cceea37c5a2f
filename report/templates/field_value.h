// The value that one use of a field prints: where it lives in the contract of a report run, and
// which part of it this use takes (a position in a list, the next line of a text, the next
// word-wrapped piece) with whether more follow. The first step of printing a field; the value is
// then formatted (field_format.h).
//
// Contract, subcontractor-row, sub-item, item and section fields print one value per run of their
// section (or the next line or piece of a text); county, site, note and check-message fields walk
// their list, one record per use. User fields and the computed values are given at every use.
//
// Item and section fields, and "ITEM_INDEX" and "SECTION_INDEX", follow the current sub-item: the
// contract item it was assigned from and the section row that item stands in, both counted from 1
// in contract order. "ITEM_COUNT" and "SECTION_COUNT" count the contract's items and section rows.
#pragma once

#include <cstddef>
#include <cstdint>

struct ReportContext;

namespace tmpl {

struct FIELD;

// The address of the field's value in the form FIELD::m_pValue describes, or null when it has
// none. Computed values are held in the context's bound values until the next of their kind.
const void* TmplGetFieldData(ReportContext* pContext, FIELD* pField);

// Prepares the field's index before a value is fetched, nCount being the number of items the
// caller offers (0 for a single value): "START" or "RESET" set it at the field's first use in a
// run of its section, "INDEX" (and literal rows) at every use, and flag bits 11 and 12 tell
// whether one or two more items follow. False when "START" or "INDEX" gave a negative position:
// such a use has no value.
bool SetupFieldIndex(const ReportContext* pContext, FIELD* pField, std::int32_t nCount);

// The address of the value to print for this use of a literal, contract, subcontractor-row or
// sub-item field (pValue is the address of the whole value, as FIELD::m_pValue describes), or
// null when there is nothing more (always without a context). Word-wrapped texts give their next
// piece and line texts their next line, both in g_szScratch and held as the context's piece; any
// other value is given at the first use only.
const void* GetTextPiece(ReportContext* pContext, FIELD* pField, const void* pValue);

// Copies into the destination the first piece of the text that fits in nWidth characters (0: the
// whole text): up to a newline, or broken after the last blank, tab or newline within the width,
// or cut at the width when there is none. At most nSize - 1 characters are kept. Returns the rest
// of the text after the piece.
const char* WrapTextPiece(char* pszDestination, std::size_t nSize, const char* pszText, int nWidth);

}  // namespace tmpl
