// The options of a compiled field as texts and numbers, and the '@' variables that option
// expressions see. The bottom of a field's printing: finding its value (field_value.h) and printing
// it (field_format.h) both read their options here.
#pragma once

#include <cstdint>

struct ReportContext;

namespace tmpl {

struct FIELD;
struct FIELD_OPTION;

// The field's first (last written) option with the id, or null.
const FIELD_OPTION* FindFieldOption(const FIELD* pField, std::int32_t nOption);

// The option's value text ("T" for one written without a value). Without the option: the row's
// default format for "FORMAT", "T" or "F" by the field's flag bit for a flag option, else null.
const char* GetOptionText(const FIELD* pField, std::int32_t nOption);

// The option's value evaluated as an expression, after the '@' variables are set: the row's
// default width for "SIZE" without a text, 0 for any other option without one and for an empty
// text; NoValue when the expression fails. *pbGiven (when asked) tells whether there was a text.
double GetOptionNumber(const ReportContext* pContext, const FIELD* pField, std::int32_t nOption,
                       bool* pbGiven);

// GetOptionNumber truncated toward zero and kept in the int range; NoValue counts 0.
int GetOptionInteger(const ReportContext* pContext, const FIELD* pField, std::int32_t nOption,
                     bool* pbGiven);

struct NumberPair {
  int m_nFirst;
  int m_nSecond;
};

// Two numbers from a text "a.b" or "a:b", each read like atoi (a missing part gives 0); 2 and 2
// for a null or empty text. For numbers: integer digits and decimals; for "SUBSTRING": start and
// count.
NumberPair ParseNumberPair(const char* pszText);

// Sets "@Page", "@Line", "@HeaderSize", "@FooterSize", "@PageWidth", "@PageHeight", "@SubIndex",
// "@SubItemIndex" and "@LineIndex" from the context and its spooler (0 for what is missing).
void SetTemplateVariables(const ReportContext* pContext);

}  // namespace tmpl
