// The names that templates print: one row per field with where its value lives and how it is
// printed by default.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tmpl {

struct BoundValues;

// How a field's value is printed.
enum TemplateValueType : std::int32_t {
  kValueText = 1,
  kValueDate = 2,      // a 32-bit time value
  kValueUnsigned = 3,
  kValueDouble = 4,
  kValueHex = 5,       // a 32-bit integer printed in hexadecimal
  kValueFlag = 6,      // one bit of a 16-bit flag word
  kValueNumberText = 8,  // an expression, printed as the double it evaluates to
};

// Where the runner finds a field's value.
enum TemplateRecordKind : std::int32_t {
  kRecordLiteral = 1,  // the field's own text
  kRecordContract = 2,
  kRecordNote = 3,
  kRecordCounty = 4,
  kRecordSite = 5,
  kRecordItem = 6,
  kRecordSection = 7,
  kRecordSpecial = 9,  // computed by the runner
  kRecordPrimeUser = 10,
  kRecordSecondUser = 11,
  kRecordCheckMessage = 12,
  kRecordSubcontract = 13,
  kRecordSubItem = 14,
};

// Text modes of text rows.
inline constexpr std::int32_t kTextWhole = 0;
inline constexpr std::int32_t kTextWrapped = 1;  // word-wrapped to the width, a piece per use
inline constexpr std::int32_t kTextLines = 2;    // one line per use
inline constexpr std::int32_t kTextLiteral = 3;  // index reset at every use

// Ids of the rows the compiler and the runner use by themselves.
inline constexpr std::int32_t kFieldIdString = 1;
inline constexpr std::int32_t kFieldIdNumberString = 2;
inline constexpr std::int32_t kFieldIdTemplate = 3;
inline constexpr std::int32_t kFieldIdDrop = 4;
inline constexpr std::int32_t kFieldIdPrimeUser = 78;
inline constexpr std::int32_t kFieldIdSecondUser = 79;

struct TemplateFieldRow {
  std::int32_t m_nId;
  const char* m_pszName;
  TemplateValueType m_nType;
  TemplateRecordKind m_nKind;
  // Address of the value in a record of the row's kind (see FIELD::m_pValue for what it points
  // to); a text kept as a std::string is given through the text of the values. Null for literal,
  // special and user-field rows.
  const void* (*m_pfnMember)(const void* pRecord, BoundValues& values);
  std::int32_t m_nWidth;     // the default "SIZE"; 0 = no width
  const char* m_pszFormat;   // the default "FORMAT"; null = none
  std::int32_t m_nMode;      // text rows: the text mode; flag rows: the bit number
  std::uint16_t m_wFlags;    // default option flags
};

inline constexpr std::size_t kTemplateFieldCount = 85;

// In the order in which names are looked up.
extern const std::array<TemplateFieldRow, kTemplateFieldCount> TemplateFieldTable;

// The row with the id, or null (user field ids have none).
const TemplateFieldRow* FindTemplateFieldRow(std::int32_t nId);

// The name by which a field id is shown in messages: its row's name, or "Unknown".
const char* TemplateFieldDisplayName(std::int32_t nId);

}  // namespace tmpl
