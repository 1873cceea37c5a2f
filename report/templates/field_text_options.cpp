/*
 * Edits a formatted value by the field's text options, fits it to the field's width and copies it
 * into the caller's buffer. ApplyFieldOptions works on a string of its own: it walks the option
 * list once, handing each entry to ApplyTextOption, and pads or cuts only after the last edit.
 * Lengths are limited twice, by the maximum field width and by the buffer size.
 */
#include "report/templates/field_text_options.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "contract/helpers/flag_word.h"
#include "contract/helpers/string_helpers.h"
#include "report/templates/field_option_table.h"
#include "report/templates/field_options.h"
#include "report/templates/field_value_format.h"
#include "report/templates/template_records.h"

namespace {

// Count used when "SUBSTRING" has no count or a count of 0: "3" keeps the text from its third
// character on, up to this many characters.
constexpr std::size_t kWholeSubstring = 4096;

// "2.3" on "ABCDEF" starts at index 1 and keeps "BCD". A start of 1 or less means the first
// character.
void KeepSubstring(std::string& strText, const char* pszValue) {
  const NumberPair pair = ParseNumberPair(pszValue);
  const std::size_t nStart = pair.m_nFirst > 1 ? static_cast<std::size_t>(pair.m_nFirst) - 1 : 0;
  // Must come before substr, which throws when the start lies beyond the end; a negative count
  // also empties the text.
  if (nStart >= strText.size() || pair.m_nSecond < 0) {
    strText.clear();
    return;
  }
  const std::size_t nCount = pair.m_nSecond != 0 ? static_cast<std::size_t>(pair.m_nSecond) : kWholeSubstring;
  strText = strText.substr(nStart, nCount);
}

void ReplaceCharacter(std::string& strText, const char* pszValue) {
  const char cFrom = pszValue[0];
  const char cTo = pszValue[1];
  if (cFrom == cTo) return;
  // With a single character in the value there is no replacement, so the text ends before that
  // character's first occurrence; without one, min keeps the full length.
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
  pfnEdit(strText.data(), pszSet);
  // The helper edits the characters as a C string and can't change the string's own size, so the
  // size is brought back in line with the terminator.
  strText.resize(std::strlen(strText.c_str()));
}

void ApplyTextOption(std::string& strText, const FIELD_OPTION& option) {
  const char* pszValue = option.m_pszValue;
  // The helpers rely on this check: ReplaceCharacter reads pszValue[1], which exists only if the
  // value isn't empty.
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

std::string FitToWidth(std::string strText, std::size_t nWidth, const FIELD* pField) {
  // Cutting first keeps the subtraction below from wrapping around. "ABC" at width 10 leaves 7
  // spare blanks: centred puts 3 before and 4 after, right puts all 7 before.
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

char* ApplyFieldOptions(char* pszDestination, std::size_t nSize, const char* pszValue,
                        const ReportContext* pContext, const FIELD* pField) {
  std::string strText = pszValue != nullptr ? pszValue : "";
  if (pField != nullptr) {
    // The parser adds options at the front, so the last written runs first: with
    // "SUBSTRING=1.3,STRIP=0" the zeros go before the substring is taken.
    for (const FIELD_OPTION* pOption = pField->m_pOptions; pOption != nullptr; pOption = pOption->m_pNext) {
      ApplyTextOption(strText, *pOption);
    }
    bool bSizeGiven = false;
    const int nWidth = GetOptionInteger(pContext, pField, kOptSize, &bSizeGiven);
    const bool bSubstringOnly = FindFieldOption(pField, kOptSubstring) != nullptr && !bSizeGiven;
    if (nWidth > 0 && !bSubstringOnly && !IsFlagSet(pField->m_wFlags, kFieldConditional)) {
      strText = FitToWidth(std::move(strText), static_cast<std::size_t>(std::min(nWidth, kFieldTextMax)), pField);
    }
  }
  if (nSize > 0) {
    const std::size_t nCopy = std::min(strText.size(), nSize - 1);
    std::memcpy(pszDestination, strText.data(), nCopy);
    pszDestination[nCopy] = '\0';
  }
  return pszDestination;
}

char* BlankText(char* pszDestination, std::size_t nSize, int n) {
  // Returning here keeps nSize - 1 below from wrapping around.
  if (nSize == 0) return pszDestination;
  const std::size_t nBlanks = std::min<std::size_t>(static_cast<std::size_t>(std::clamp(n, 0, kFieldTextMax)), nSize - 1);
  std::memset(pszDestination, ' ', nBlanks);
  pszDestination[nBlanks] = '\0';
  return pszDestination;
}
