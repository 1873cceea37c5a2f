// Which part of a value a use of a field prints: the position in a list, the next line of a text
// or the next word-wrapped piece, and whether more follow.
#pragma once

#include <cstddef>
#include <cstdint>

struct FIELD;
struct ReportContext;

// Prepares the field's index before a value is fetched, nCount being the number of items the
// caller offers (0 for a single value): "START" or "RESET" set it at the field's first use in a
// run of its section, "INDEX" (and literal rows) at every use, and flag bits 11 and 12 tell
// whether one or two more items follow. False when "START" or "INDEX" gave a negative position:
// such a use has no value.
bool SetupFieldIndex(const ReportContext* pContext, FIELD* pField, std::int32_t nCount);

// The address of the value to print for this use of a literal, contract, subcontractor-row or
// sub-item field (pValue is the address of the whole value, as FIELD::m_pValue describes), or
// null when there is nothing more. Word-wrapped texts give their next piece and line texts their
// next line, both in g_szScratch; any other value is given at the first use only.
const void* GetTextPiece(const ReportContext* pContext, FIELD* pField, const void* pValue);

// Copies into the destination the first piece of the text that fits in nWidth characters (0: the
// whole text): up to a newline, or broken after the last blank, tab or newline within the width,
// or cut at the width when there is none. At most nSize - 1 characters are kept. Returns the rest
// of the text after the piece.
const char* WrapTextPiece(char* pszDestination, std::size_t nSize, const char* pszText, int nWidth);
