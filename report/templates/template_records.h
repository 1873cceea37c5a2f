// The compiled form of a template section: a list of lines, each a list of pieces. Every record
// is a zero-initialised heap block owned by the list or record that points to it; TmplFree
// releases them (template_compiler.h).
#pragma once

#include <cstdint>

namespace tmpl {

struct TemplateFieldRow;

// The owner's deleter of a record: releases it, with all it owns, through its release function.
template <class Record, void (*pfnFree)(Record*)>
struct RecordDeleter {
  void operator()(Record* pRecord) const { pfnFree(pRecord); }
};

// Option flag bits of a FIELD.
inline constexpr int kFieldRight = 1;
inline constexpr int kFieldLeft = 2;
inline constexpr int kFieldCentred = 3;
inline constexpr int kFieldCommas = 4;
inline constexpr int kFieldMoney = 5;
inline constexpr int kFieldRepeat = 6;
inline constexpr int kFieldReset = 9;
// Set while the field is printed.
inline constexpr int kFieldMore = 11;         // more items follow
inline constexpr int kFieldTwoMore = 12;      // at least two more items follow
inline constexpr int kFieldConditional = 14;  // a condition operand: its text is not padded

// Base field ids of user fields: 1000 + column index in the prime layer, 2000 + column index in
// the second layer.
inline constexpr std::int32_t kPrimeUserFieldBase = 1000;
inline constexpr std::int32_t kSecondUserFieldBase = 2000;

struct FIELD_OPTION {
  std::int32_t m_nId = 0;          // a row of FieldOptionTable
  char* m_pszValue = nullptr;      // malloc'd; null when written without a value
  FIELD_OPTION* m_pNext = nullptr;
};

struct FIELD {
  // The literal of a literal piece or quoted literal, the expression of a '#' field, or the
  // bracketed name of an included section (malloc'd); null for a named field.
  char* m_pszText = nullptr;
  std::int32_t m_nId = 0;  // id of the table row, or a user field id
  std::uint16_t m_wFlags = 0;
  const TemplateFieldRow* m_pRow = nullptr;  // user fields: the "##SUB##" or "##DAT##" row
  FIELD_OPTION* m_pOptions = nullptr;        // the option written last comes first
  // Run-time state, zero after compiling.
  std::int32_t m_nIndex = 0;
  const char* m_pszCursor = nullptr;  // where the next text piece starts
  bool m_bDone = false;               // printed already in this run of its section
  // Address of the value being printed: for the text and number-text types a const char* const*
  // (the text pointer may be null), for dates, unsigned and hexadecimal integers a
  // const std::uint32_t*, for doubles a const double*, for flags the const std::uint16_t* flag word.
  const void* m_pValue = nullptr;
};

// A condition: a leaf holds a field; a node an operator (CondTokenTable ids 1 to 8) over two
// operands.
struct COND {
  FIELD* m_pField = nullptr;
  COND* m_pLeft = nullptr;
  COND* m_pRight = nullptr;
  std::int32_t m_nOperator = 0;
};

// One piece of a line: without a condition its then-field is printed.
struct SEQ {
  COND* m_pCond = nullptr;
  FIELD* m_pThen = nullptr;
  FIELD* m_pElse = nullptr;
  SEQ* m_pNext = nullptr;
};

struct LINE {
  SEQ* m_pSeq = nullptr;
  LINE* m_pNext = nullptr;
};

}  // namespace tmpl
