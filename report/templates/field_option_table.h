// The options that may follow a field name: ",NAME" or ",NAME=value".
#pragma once

#include <array>
#include <cstdint>

namespace tmpl {

enum FieldOptionId : std::int32_t {
  kOptSize = 10,       // width of the printed field
  kOptFormat = 11,     // format of the value, by value type
  kOptJustify = 12,    // 'C' centred, 'L' left, 'R' right
  kOptIndex = 13,      // fixed 1-based position in a list, a text's lines or its pieces
  kOptStart = 14,      // 1-based position at the field's first use in a run of its section
  kOptMaxLines = 15,   // limit of passes over the line
  kOptMinLines = 16,   // least number of passes over the line
  kOptCommas = 17,
  kOptMoney = 18,
  kOptRepeat = 19,     // repeat the line while the field has more to print
  kOptReset = 20,      // start again from the first position at the first use in a run
  kOptSubstring = 21,  // start.count
  kOptReplace = 22,    // two characters: every first becomes the second
  kOptStrstr = 23,     // keep the text from the first occurrence of the value
  kOptStrip = 24,      // remove leading characters of the value's set
  kOptClip = 25,       // remove trailing characters of the value's set
  kOptRemove = 26,     // remove every character of the value's set
  kOptAdjust = 27,     // expression of "@Val" that replaces a numeric value
};

enum FieldOptionKind : std::int32_t {
  kOptionText = 1,
  kOptionInteger = 3,  // an expression, truncated to an integer where it is used
  kOptionFlag = 6,     // sets or clears a bit of the field's option flags
  kOptionJustify = 12,
};

struct FieldOptionRow {
  FieldOptionId m_nId;
  const char* m_pszName;
  FieldOptionKind m_nKind;
  int m_nBit;  // flag options: the bit of FIELD::m_wFlags; -1 for the others
};

inline constexpr std::size_t kFieldOptionCount = 18;

// No name is the beginning of another, so a name written in full is never ambiguous.
extern const std::array<FieldOptionRow, kFieldOptionCount> FieldOptionTable;

// The row with the id, or null.
const FieldOptionRow* FindFieldOptionRow(std::int32_t nId);

// The first row whose name begins with the text (ASCII case folded), and how many rows do.
const FieldOptionRow* MatchFieldOption(const char* pszName, int* pnMatches);

}  // namespace tmpl
