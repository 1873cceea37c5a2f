// Entry checks of the forms' number, money and date cells.
#include "editor/core/entry_validation.h"

#include "contract/helpers/dates.h"
#include "contract/helpers/number_format.h"
#include "contract/helpers/string_helpers.h"
#include "contract/records/contract.h"
#include "editor/core/cell_types.h"
#include "report/evaluator/evaluator.h"

#include <cstdio>
#include <ctime>

namespace editor {
namespace {

constexpr char kBlanks[] = " \t";
// Columns a number needs beyond its integer digits: the point and two decimals.
constexpr int kDecimalsAndPoint = 3;
constexpr int kDecimals = 2;
// Holds any number FormatNumber writes: at most 13 digits with commas, or the exponent form.
constexpr std::size_t kNumberTextSize = 64;
// Dates are stored at noon.
constexpr char kNoon[] = "12:00PM";
constexpr int kDateCode = 4;

EntryCheck Refused(std::string_view text, const char* pszMessage, const char* pszCaption) {
  return {false, std::string(text), pszMessage, pszCaption};
}

EntryCheck ValidateNumber(std::string_view typed, bool bMoney, int nWidth, const CContract* pContract) {
  std::string text = TrimmedCopy(std::string(typed).c_str(), kBlanks);
  RemoveChars(text.data(), ",$");
  text.resize(std::char_traits<char>::length(text.c_str()));
  if (text.empty()) return {true, std::string(typed), "", ""};
  const bool bPercent = text.back() == '%';
  if (bPercent) text.pop_back();
  double value = EvalExpression(text.c_str());
  if (!HasValue(value)) return Refused(typed, kNumberErrorText, kNumberErrorCaption);
  if (bPercent && pContract != nullptr) value = pContract->fContractTotal * value / 100;
  char szNumber[kNumberTextSize];
  FormatNumber(szNumber, value, nWidth - kDecimalsAndPoint, kDecimals, true, bMoney);
  // Asterisks stand for a number that does not fit; storing them would lose it.
  if (std::string_view(szNumber).find('*') != std::string_view::npos) {
    return Refused(typed, kNumberTooWideText, kNumberErrorCaption);
  }
  return {true, szNumber, "", ""};
}

// Today's local date as month/day/year, which the date reader takes.
std::string TodayText() {
  const std::tm now = LocalTimeClamped(static_cast<std::uint32_t>(std::time(nullptr)));
  char szToday[kDateTextSize];
  std::snprintf(szToday, sizeof szToday, "%d/%d/%d", now.tm_mon + 1, now.tm_mday, now.tm_year + 1900);
  return szToday;
}

EntryCheck ValidateDate(std::string_view typed) {
  std::string text = TrimmedCopy(std::string(typed).c_str(), kBlanks);
  if (text.empty()) return {true, "", "", ""};
  if (text[0] == 'T' || text[0] == 't') text = TodayText();
  const std::uint32_t date = ParseDateTime(text.c_str(), kNoon, true);
  if (date == 0 || date == kBadDate || date == kBadTime) return Refused(typed, kDateErrorText, kDateErrorCaption);
  char szDate[kDateTextSize];
  return {true, FormatDate(szDate, date, kDateCode), "", ""};
}

}  // namespace

EntryCheck ValidateEntry(std::string_view text, int nType, int nWidth, const CContract* pContract) {
  text = text.substr(0, kMaxEntryLength);
  switch (nType) {
    case kCellNumber:
    case kCellMoney: return ValidateNumber(text, nType == kCellMoney, nWidth, pContract);
    case kCellDate: return ValidateDate(text);
    default: return {true, std::string(text), "", ""};
  }
}

}  // namespace editor
