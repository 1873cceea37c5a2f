/*
 * Evaluates a condition tree by reducing each node to a short text and a flag saying whether that
 * text is numeric. TmplEvalCondNode recurses to the leaves, fetches their field texts and combines
 * them upwards with the number or text comparison that the flags select. TmplEvalCondition then
 * turns the root's text into a yes or no.
 */
#include "report/templates/template_conditions.h"

#include "contract/helpers/flag_word.h"
#include "contract/helpers/text_compare.h"
#include "contract/helpers/wildcard.h"
#include "report/evaluator/evaluator.h"
#include "report/templates/cond_token_table.h"
#include "report/templates/template_field_table.h"
#include "report/templates/template_field_text.h"
#include "report/templates/template_records.h"

namespace tmpl {

namespace {

constexpr std::size_t kOperandSize = 256;

bool IsEmpty(const char* pszText) { return pszText == nullptr || *pszText == '\0'; }

// An operand of a numeric comparison; the evaluator gives NoValue when it fails.
double NumberOf(const char* pszText) {
  if (IsEmpty(pszText)) return 0;
  const double dValue = EvalExpression(pszText);
  // The error belongs to the evaluation just made, so it has to be read before another expression
  // is evaluated.
  return EvalGetError(nullptr, nullptr) == kEvalUnrecognized ? 1 : dValue;
}

// The relations 3 to 8 from a three-way comparison.
bool Relation(std::int32_t nOperator, int nOrder) {
  switch (nOperator) {
    case kTokGreater: return nOrder > 0;
    case kTokLess: return nOrder < 0;
    case kTokGreaterEqual: return nOrder >= 0;
    case kTokLessEqual: return nOrder <= 0;
    case kTokNotEqual: return nOrder != 0;
    case kTokEqual: return nOrder == 0;
    default: return false;
  }
}

}  // namespace

bool TmplCompareNumbers(const char* pszLeft, const char* pszRight, std::int32_t nOperator) {
  const double dLeft = NumberOf(pszLeft);
  const double dRight = NumberOf(pszRight);
  if (nOperator == kTokAnd) return dLeft != 0 && dRight != 0;
  if (nOperator == kTokOr) return dLeft != 0 || dRight != 0;
  // The difference of the two tests gives -1, 0 or 1: for 2 against 5 it is 0 - 1 = -1, so "<" and
  // "<=" hold.
  return Relation(nOperator, (dLeft > dRight) - (dLeft < dRight));
}

bool TmplCompareTexts(const char* pszLeft, const char* pszRight, std::int32_t nOperator) {
  switch (nOperator) {
    case kTokAnd: return !IsEmpty(pszLeft) && !IsEmpty(pszRight);
    case kTokOr: return !IsEmpty(pszLeft) || !IsEmpty(pszRight);
    // A null left text is matched as an empty one.
    case kTokEqual: return MatchWildcardList(pszLeft != nullptr ? pszLeft : "", pszRight, false);
    case kTokNotEqual: return !MatchWildcardList(pszLeft != nullptr ? pszLeft : "", pszRight, false);
    default: return Relation(nOperator, CompareNoCase(pszLeft, pszRight));
  }
}

// Each operator level keeps two operand buffers of 256 bytes on the stack, so deep nesting costs
// stack space. The buffer is emptied first, which makes a missing node or field read as an empty,
// non-numeric text.
bool TmplEvalCondNode(ReportContext* pContext, COND* pNode, char* pszBuffer, std::size_t nSize) {
  if (nSize == 0) return false;
  pszBuffer[0] = '\0';
  if (pNode == nullptr) return false;
  if (pNode->m_nOperator == kTokNone) {
    FIELD* pField = pNode->m_pField;
    if (pField == nullptr) return false;
    // Set before the text is fetched, and it stays set on the field afterwards.
    SetFlag(&pField->m_wFlags, kFieldConditional, 1);
    TmplGetFieldText(pContext, pField, pszBuffer, nSize);
    return pField->m_nId == kFieldIdNumberString;
  }
  char szLeft[kOperandSize];
  char szRight[kOperandSize];
  const bool bLeftNumeric = TmplEvalCondNode(pContext, pNode->m_pLeft, szLeft, sizeof szLeft);
  const bool bRightNumeric = TmplEvalCondNode(pContext, pNode->m_pRight, szRight, sizeof szRight);
  // One numeric side is enough: 10 > 9 holds as numbers, while as texts "10" sorts before "9". A
  // nested operator counts as numeric too, so its "1" or "" enters the outer comparison as 1 or 0.
  const bool bHolds = bLeftNumeric || bRightNumeric ? TmplCompareNumbers(szLeft, szRight, pNode->m_nOperator)
                                                    : TmplCompareTexts(szLeft, szRight, pNode->m_nOperator);
  if (bHolds && nSize > 1) {
    pszBuffer[0] = '1';
    pszBuffer[1] = '\0';
  }
  return true;
}

bool TmplEvalCondition(ReportContext* pContext, COND* pCond) {
  if (pCond == nullptr) return true;
  char szText[kOperandSize];
  // A non-numeric root is a plain field, which holds by having any text; the evaluator is not
  // consulted.
  if (!TmplEvalCondNode(pContext, pCond, szText, sizeof szText)) return !IsEmpty(szText);
  const double dValue = EvalExpression(szText);
  const int nError = EvalGetError(nullptr, nullptr);
  if (nError == kEvalNoError) return dValue != 0;
  // Any other evaluation error makes the condition false.
  return nError == kEvalUnrecognized && !IsEmpty(szText);
}

}  // namespace tmpl
