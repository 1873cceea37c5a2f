// Tables of fields, one per record kind: each field once, with the contract-file record that
// carries it and that record's payload kind. Copying and the contract file walk these tables
// instead of listing the fields again. A table is a tuple of typed descriptors, so a walk is
// unrolled at compile time: no per-field dispatch at run time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace records {

// How the contract file holds a field.
enum class Payload : std::uint8_t {
  kNone,  // not at all: kept in memory and copied only
  kWord,  // two bytes; a 32-bit field keeps its low 16 bits
  kLong,  // four bytes
  kReal,  // an IEEE double
  kText,  // the text's bytes without terminator
  kPair,  // two byte fields in two bytes, the first one low
};

// A field held in one member of the record.
template <class T, class M, Payload kKind>
struct MemberField {
  static constexpr Payload kPayload = kKind;
  std::uint16_t wTag;  // its record in the contract file; 0 when the file does not hold it
  M T::*pMember;

  constexpr M& Of(T& record) const { return record.*pMember; }
  constexpr const M& Of(const T& record) const { return record.*pMember; }
};

// One text of a record's fixed array of texts.
template <class T, std::size_t N>
struct TextSlotField {
  static constexpr Payload kPayload = Payload::kText;
  std::uint16_t wTag;
  std::array<char*, N> T::*pTexts;
  std::size_t nIndex;

  constexpr char*& Of(T& record) const { return (record.*pTexts)[nIndex]; }
  constexpr char* const& Of(const T& record) const { return (record.*pTexts)[nIndex]; }
};

// Two byte fields that travel in one record, such as a number format's width and decimals.
template <class T>
struct BytePairField {
  static constexpr Payload kPayload = Payload::kPair;
  std::uint16_t wTag;
  std::uint8_t T::*pLow;
  std::uint8_t T::*pHigh;
};

// A 16-bit field, or a 32-bit one of which the file keeps the low 16 bits.
template <class T, class M>
constexpr MemberField<T, M, Payload::kWord> Word(std::uint16_t wTag, M T::*pMember) {
  static_assert(std::is_same_v<M, std::uint16_t> || std::is_same_v<M, std::int16_t> ||
                    std::is_same_v<M, std::int32_t>,
                "a word carries a 16-bit field or the low half of a signed 32-bit one");
  return {wTag, pMember};
}

// A 32-bit unsigned field (the dates).
template <class T>
constexpr MemberField<T, std::uint32_t, Payload::kLong> Long(std::uint16_t wTag, std::uint32_t T::*pMember) {
  return {wTag, pMember};
}

template <class T>
constexpr MemberField<T, double, Payload::kReal> Real(std::uint16_t wTag, double T::*pMember) {
  return {wTag, pMember};
}

// A heap text (null when absent) or a string.
template <class T, class M>
constexpr MemberField<T, M, Payload::kText> Text(std::uint16_t wTag, M T::*pMember) {
  static_assert(std::is_same_v<M, char*> || std::is_same_v<M, std::string>, "a text field holds text");
  return {wTag, pMember};
}

// One field per text of the array, under consecutive tags from the first.
template <class T, std::size_t N>
constexpr auto TextSlots(std::uint16_t wFirstTag, std::array<char*, N> T::*pTexts) {
  return [wFirstTag, pTexts]<std::size_t... kIndex>(std::index_sequence<kIndex...>) {
    return std::tuple{TextSlotField<T, N>{static_cast<std::uint16_t>(wFirstTag + kIndex), pTexts, kIndex}...};
  }(std::make_index_sequence<N>{});
}

template <class T>
constexpr BytePairField<T> Pair(std::uint16_t wTag, std::uint8_t T::*pLow, std::uint8_t T::*pHigh) {
  return {wTag, pLow, pHigh};
}

// A field that is copied with its record but never stored in the contract file.
template <class T, class M>
constexpr MemberField<T, M, Payload::kNone> NotInFile(M T::*pMember) {
  return {0, pMember};
}

// Calls fn with each field of the table, in table order.
template <class Table, class Fn>
constexpr void ForEachField(const Table& fields, Fn&& fn) {
  std::apply([&fn](const auto&... field) { (fn(field), ...); }, fields);
}

}  // namespace records
