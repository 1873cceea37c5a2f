// The check of a number, money or date typed into a form's cell: what is accepted is written back
// in the cell's own form, what is refused comes with the message that says why.
#pragma once

#include <string>
#include <string_view>

class CContract;

namespace editor {

inline constexpr char kNumberErrorText[] = "Not a valid number";
inline constexpr char kNumberErrorCaption[] = "Number Format Error";
inline constexpr char kNumberTooWideText[] = "The number is too large for this field";
inline constexpr char kDateErrorText[] =
    "Date must be in one of the following formats:\n01/31/99, Jan31, 31Jan99, 013199, 01-31-99, today";
inline constexpr char kDateErrorCaption[] = "Date Format Error";

// A control's text is read up to this many characters.
inline constexpr std::size_t kMaxEntryLength = 4095;

struct EntryCheck {
  bool bAccepted = true;
  std::string strText;  // accepted: the text the control and the cell get; refused: as typed
  std::string strMessage;
  std::string strCaption;
};

// Numbers and money: blanks, tabs, ',' and '$' go; any expression is evaluated, a trailing '%'
// takes that percentage of the contract total (when there is a contract); the value is written
// with two decimals and thousands commas (money with '$') and is refused when it has more integer
// digits than the column's width less 3 (a width of 3 or less sets no limit). An empty entry is
// accepted as it is. Dates: any text beginning with 'T' is today; what ParseDateTime reads at noon
// is written "01/31/99"; empty stays empty. Every other type is accepted unchanged.
EntryCheck ValidateEntry(std::string_view text, int nType, int nWidth, const CContract* pContract);

}  // namespace editor
