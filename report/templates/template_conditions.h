// Conditions of template pieces: which branch of {A ? B : C} prints, and what {A == B} prints.
//
// A leaf stands for its field's text (unpadded); an operator compares its operands as numbers when
// either is a computed number ('#') or another operator, and as texts otherwise. "==" and "!="
// between texts match the left text against the right one read as ';'-separated wildcard patterns.
#pragma once

#include <cstddef>
#include <cstdint>

struct ReportContext;

namespace tmpl {

struct COND;

// Holds for a null condition; a text holds when it is not empty, a number when it evaluates to
// something other than 0 (an unrecognised character in it: when it is not empty).
bool TmplEvalCondition(ReportContext* pContext, COND* pCond);

// Puts the node's text in the buffer: a leaf's field text, or "1" / "" for an operator that holds
// or not. True when the text is numeric.
bool TmplEvalCondNode(ReportContext* pContext, COND* pNode, char* pszBuffer, std::size_t nSize);

// nOperator is a CondTokenTable id from 1 ("&&") to 8 ("=="); any other is false. An empty number
// text counts 0, one with an unrecognised character 1, one that fails otherwise NoValue.
bool TmplCompareNumbers(const char* pszLeft, const char* pszRight, std::int32_t nOperator);
bool TmplCompareTexts(const char* pszLeft, const char* pszRight, std::int32_t nOperator);

}  // namespace tmpl
