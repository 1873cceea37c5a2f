/*
 * Turns the value behind a template field into text, then shapes that text by the field's options.
 * FormatFieldValue picks the conversion by the type in the field's table row and applies an adjust
 * expression to texts, unsigned numbers, doubles and number expressions. ApplyFieldOptions then
 * takes a text through the text options and fits it to the field's width. Adjusting passes the
 * value to the evaluator in the variable "@Val", which is set anew before each such evaluation.
 */
#include "report/templates/field_format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "contract/helpers/dates.h"
#include "contract/helpers/flag_word.h"
#include "contract/helpers/no_value.h"
#include "contract/helpers/number_format.h"
#include "contract/helpers/string_helpers.h"
#include "report/evaluator/evaluator.h"
#include "report/templates/field_option_table.h"
#include "report/templates/field_options.h"
#include "report/templates/integer_format_check.h"
#include "report/templates/template_error.h"
#include "report/templates/template_field_table.h"
#include "report/templates/template_records.h"

namespace tmpl {

namespace {

char* CopyText(char* pszDestination, std::size_t nSize, const char* pszText) {
  std::snprintf(pszDestination, nSize, "%s", pszText != nullptr ? pszText : "");
  return pszDestination;
}

// With an "ADJUST" option: the option's expression of "@Val" = dValue; otherwise dValue.
double Adjusted(const ReportContext* pContext, const FIELD* pField, double dValue) {
  if (FindFieldOption(pField, kOptAdjust) == nullptr) return dValue;
  // Must come before the option is evaluated, since its expression reads the value from this
  // variable.
  EvalSetVariable("@Val", dValue);
  return GetOptionNumber(pContext, pField, kOptAdjust, nullptr);
}

char* PrintNumber(char* pszDestination, std::size_t nSize, const FIELD* pField, double dValue,
                  const char* pszFormat) {
  const NumberPair digits = ParseNumberPair(pszFormat);
  return FormatNumber(pszDestination, nSize, dValue, digits.m_nFirst, digits.m_nSecond,
                      IsFlagSet(pField->m_wFlags, kFieldCommas), IsFlagSet(pField->m_wFlags, kFieldMoney));
}

// Truncated toward zero and taken modulo 2^32, as a 32-bit conversion of the integer does.
std::uint32_t TruncateToUnsigned(double dValue) {
  // Missing values, NaN and infinities become 0; they must not reach the integer cast below.
  if (!HasValue(dValue) || !std::isfinite(dValue)) return 0;
  constexpr double kLimit = 9.2e18;  // within the int64 range
  // Clamped first because casting a double outside the int64 range is undefined. For example, -1.7
  // becomes -1 and then 4294967295, and 4294967297.9 becomes 1.
  const double dTruncated = std::trunc(std::fmax(-kLimit, std::fmin(kLimit, dValue)));
  return static_cast<std::uint32_t>(static_cast<std::int64_t>(dTruncated));
}

char* PrintInteger(char* pszDestination, std::size_t nSize, const FIELD* pField, std::uint32_t nValue,
                   const char* pszFormat, const char* pszFallback) {
  // Tries the field's own format, then the one in its table row, then the fallback. The result of
  // the last check is used without a test, so callers must pass a fallback that CheckIntegerFormat
  // accepts.
  std::optional<IntegerFormat> format = CheckIntegerFormat(*pszFormat != '\0' ? pszFormat : pszFallback);
  if (!format) format = CheckIntegerFormat(pField->m_pRow->m_pszFormat);
  if (!format) format = CheckIntegerFormat(pszFallback);
  // The format holds exactly one integer conversion of the type passed.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  if (format->m_bSigned) {
    std::snprintf(pszDestination, nSize, format->m_strFormat.c_str(), static_cast<int>(nValue));
  } else {
    std::snprintf(pszDestination, nSize, format->m_strFormat.c_str(), static_cast<unsigned>(nValue));
  }
#pragma GCC diagnostic pop
  return pszDestination;
}

char* PrintAdjustedText(char* pszDestination, std::size_t nSize, const ReportContext* pContext,
                        const FIELD* pField, const char* pszText, const char* pszFormat) {
  std::string strNumber = pszText != nullptr ? pszText : "";
  // Takes out thousands separators and dollar signs so the evaluator sees a plain number:
  // "$1,234.50" becomes "1234.50". The string keeps its old size, but c_str() is read only up to
  // the new terminator.
  RemoveChars(strNumber.data(), ",$");
  EvalSetVariable("@Val", EvalExpression(strNumber.c_str()));
  const double dValue = GetOptionNumber(pContext, pField, kOptAdjust, nullptr);
  return PrintNumber(pszDestination, nSize, pField, dValue, *pszFormat != '\0' ? pszFormat : "12.2");
}

constexpr std::size_t kWholeSubstring = 4096;

// The start counts from 1, and anything below 1 means the beginning. The pair 3 and 2 makes "CD"
// of "ABCDEF"; a count of 0 takes up to 4096 characters, and a negative count or a start past the
// end leaves nothing.
void KeepSubstring(std::string& strText, const char* pszValue) {
  const NumberPair pair = ParseNumberPair(pszValue);
  const std::size_t nStart = pair.m_nFirst > 1 ? static_cast<std::size_t>(pair.m_nFirst) - 1 : 0;
  if (nStart >= strText.size() || pair.m_nSecond < 0) {
    strText.clear();
    return;
  }
  const std::size_t nCount = pair.m_nSecond != 0 ? static_cast<std::size_t>(pair.m_nSecond) : kWholeSubstring;
  strText = strText.substr(nStart, nCount);
}

// Two characters replace the first by the second throughout. A single one cuts the text where it
// first occurs: "," makes "Smith" of "Smith, John". When it does not occur, find returns the
// largest size_t, so min keeps the full length.
void ReplaceCharacter(std::string& strText, const char* pszValue) {
  const char cFrom = pszValue[0];
  const char cTo = pszValue[1];
  if (cFrom == cTo) return;
  if (cTo == '\0') {
    strText.resize(std::min(strText.size(), strText.find(cFrom)));
    return;
  }
  std::replace(strText.begin(), strText.end(), cFrom, cTo);
}

void KeepFromOccurrence(std::string& strText, const char* pszValue) {
  const std::size_t nAt = strText.find(pszValue);
  strText = nAt == std::string::npos ? std::string() : strText.substr(nAt);
}

// Runs one of the in-place set helpers over the text.
void EditInPlace(std::string& strText, char* (*pfnEdit)(char*, const char*), const char* pszSet) {
  // The helper shortens the characters in place without the string knowing, so the size is set
  // again from the terminator.
  pfnEdit(strText.data(), pszSet);
  strText.resize(std::strlen(strText.c_str()));
}

void ApplyTextOption(std::string& strText, const FIELD_OPTION& option) {
  const char* pszValue = option.m_pszValue;
  // Guarantees a value of at least one character, which ReplaceCharacter needs to read both of its
  // positions.
  if (pszValue == nullptr || *pszValue == '\0' || strText.empty()) return;
  switch (option.m_nId) {
    case kOptSubstring:
      KeepSubstring(strText, pszValue);
      break;
    case kOptReplace:
      ReplaceCharacter(strText, pszValue);
      break;
    case kOptStrstr:
      KeepFromOccurrence(strText, pszValue);
      break;
    case kOptStrip:
      EditInPlace(strText, TrimLeading, pszValue);
      break;
    case kOptClip:
      EditInPlace(strText, TrimTrailing, pszValue);
      break;
    case kOptRemove:
      EditInPlace(strText, RemoveChars, pszValue);
      break;
    default:
      break;
  }
}

// Cuts from the right, or pads to exactly nWidth. "abcde" in width 10 has 5 spare blanks: centred
// puts 2 before and 3 after, right puts all 5 before, and centred wins if both flags are set.
std::string FitToWidth(std::string strText, std::size_t nWidth, const FIELD* pField) {
  strText.resize(std::min(strText.size(), nWidth));
  const std::size_t nSpare = nWidth - strText.size();
  std::size_t nLead = 0;
  if (IsFlagSet(pField->m_wFlags, kFieldCentred)) {
    nLead = nSpare / 2;
  } else if (IsFlagSet(pField->m_wFlags, kFieldRight)) {
    nLead = nSpare;
  }
  return std::string(nLead, ' ') + strText + std::string(nSpare - nLead, ' ');
}

}  // namespace

char* FormatFieldValue(char* pszDestination, std::size_t nSize, const ReportContext* pContext,
                       const FIELD* pField) {
  if (nSize == 0) return pszDestination;
  pszDestination[0] = '\0';
  if (pField == nullptr || pField->m_pRow == nullptr || pField->m_pValue == nullptr) return pszDestination;
  const TemplateFieldRow& row = *pField->m_pRow;
  const void* pValue = pField->m_pValue;
  const char* pszFormat = GetOptionText(pField, kOptFormat);
  if (pszFormat == nullptr) pszFormat = "";

  // The row's type decides how the untyped value pointer is read, so it must match what m_pValue
  // points at; for texts that is a pointer to the string pointer.
  switch (row.m_nType) {
    case kValueText: {
      const char* pszText = *static_cast<const char* const*>(pValue);
      if (FindFieldOption(pField, kOptAdjust) != nullptr) {
        return PrintAdjustedText(pszDestination, nSize, pContext, pField, pszText, pszFormat);
      }
      return CopyText(pszDestination, nSize, pszText);
    }
    case kValueDate:
      return FormatDate(pszDestination, nSize, *static_cast<const std::uint32_t*>(pValue), TextToInt(pszFormat));
    case kValueUnsigned: {
      const std::uint32_t nValue = *static_cast<const std::uint32_t*>(pValue);
      // Adjusting goes through double and drops the fraction, so 10.5 prints as 10; without the
      // option the integer is printed untouched.
      const std::uint32_t nPrinted =
          FindFieldOption(pField, kOptAdjust) != nullptr ? TruncateToUnsigned(Adjusted(pContext, pField, nValue)) : nValue;
      return PrintInteger(pszDestination, nSize, pField, nPrinted, pszFormat, "%u");
    }
    case kValueDouble:
      return PrintNumber(pszDestination, nSize, pField,
                         Adjusted(pContext, pField, *static_cast<const double*>(pValue)), pszFormat);
    case kValueHex:
      return PrintInteger(pszDestination, nSize, pField, *static_cast<const std::uint32_t*>(pValue),
                          pszFormat, "%lX");
    case kValueFlag:
      return CopyText(pszDestination, nSize,
                      IsFlagSet(*static_cast<const std::uint16_t*>(pValue), row.m_nMode) ? "1" : "");
    case kValueNumberText: {
      const char* pszExpression = *static_cast<const char* const*>(pValue);
      // The expression may use template variables, so they are set before it is evaluated. A null
      // expression counts as 0.
      SetTemplateVariables(pContext);
      const double dValue = pszExpression != nullptr ? EvalExpression(pszExpression) : 0;
      return PrintNumber(pszDestination, nSize, pField, Adjusted(pContext, pField, dValue), pszFormat);
    }
  }
  // No row of the field table has another type.
  throw TemplateRunError("Unknown Print Format!");
}

char* ApplyFieldOptions(char* pszDestination, std::size_t nSize, const char* pszValue,
                        const ReportContext* pContext, const FIELD* pField) {
  std::string strText = pszValue != nullptr ? pszValue : "";
  if (pField != nullptr) {
    // Options run in list order, each on the result of the one before, so cutting and then
    // stripping can differ from the reverse.
    for (const FIELD_OPTION* pOption = pField->m_pOptions; pOption != nullptr; pOption = pOption->m_pNext) {
      ApplyTextOption(strText, *pOption);
    }
    bool bSizeGiven = false;
    const int nWidth = GetOptionInteger(pContext, pField, kOptSize, &bSizeGiven);
    // A substring option without a size keeps the length it produced and is not padded;
    // conditional fields are not fitted either.
    const bool bSubstringOnly = FindFieldOption(pField, kOptSubstring) != nullptr && !bSizeGiven;
    if (nWidth > 0 && !bSubstringOnly && !IsFlagSet(pField->m_wFlags, kFieldConditional)) {
      strText = FitToWidth(std::move(strText), static_cast<std::size_t>(std::min(nWidth, kFieldTextMax)), pField);
    }
  }
  if (nSize > 0) {
    // Copied from a separate string, so pszValue may point into pszDestination; text that is too
    // long loses its end.
    const std::size_t nCopy = std::min(strText.size(), nSize - 1);
    std::memcpy(pszDestination, strText.data(), nCopy);
    pszDestination[nCopy] = '\0';
  }
  return pszDestination;
}

char* BlankText(char* pszDestination, std::size_t nSize, int n) {
  if (nSize == 0) return pszDestination;
  // Clamped before the cast, or a negative n would turn into a huge size. With n = 5 and a buffer
  // of 4, three blanks and the terminator are written.
  const std::size_t nBlanks = std::min<std::size_t>(static_cast<std::size_t>(std::clamp(n, 0, kFieldTextMax)), nSize - 1);
  std::memset(pszDestination, ' ', nBlanks);
  pszDestination[nBlanks] = '\0';
  return pszDestination;
}

}  // namespace tmpl
