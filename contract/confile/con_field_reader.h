// Setting a record's field from the current contract-file record, through the record kind's
// table of fields.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

#include "contract/confile/con_read_context.h"
#include "contract/confile/con_tags.h"
#include "contract/helpers/string_helpers.h"
#include "contract/records/record_fields.h"

namespace confile {

inline void SetValue(const ConReadContext& ctx, std::uint16_t& wValue) { wValue = ctx.U16(); }
// The list index of a cell is read back signed.
inline void SetValue(const ConReadContext& ctx, std::int16_t& nValue) { nValue = static_cast<std::int16_t>(ctx.U16()); }
inline void SetValue(const ConReadContext& ctx, std::int32_t& nValue) { nValue = ctx.I32(); }
inline void SetValue(const ConReadContext& ctx, std::uint32_t& dwValue) { dwValue = ctx.U32(); }
inline void SetValue(const ConReadContext& ctx, double& fValue) { fValue = ctx.F64(); }
inline void SetValue(const ConReadContext& ctx, char*& pszText) { ReplaceString(&pszText, ctx.Text()); }
inline void SetValue(const ConReadContext& ctx, std::string& text) { text = ctx.Text(); }

// The field from the current record's payload.
template <class T, class Field>
void SetFromPayload(const ConReadContext& ctx, T& record, const Field& field) {
  if constexpr (Field::kPayload == records::Payload::kPair) {
    const std::uint16_t wPair = ctx.U16();
    record.*field.pLow = static_cast<std::uint8_t>(wPair & 0xFF);
    record.*field.pHigh = static_cast<std::uint8_t>(wPair >> 8);
  } else {
    SetValue(ctx, field.Of(record));
  }
}

// The tags of a table's fields, 0 for the fields that the file does not hold.
template <const auto& kFields>
inline constexpr auto kTagsOf = std::apply([](const auto&... field) { return std::array{field.wTag...}; }, kFields);

// True when the table has a stored field of the tag.
template <const auto& kFields>
constexpr bool HasTag(std::uint16_t wTag) {
  for (std::uint16_t wFieldTag : kTagsOf<kFields>) {
    if (wFieldTag != 0 && wFieldTag == wTag) return true;
  }
  return false;
}

// The group of a table's stored fields; 0 unless their tags are distinct and of one group, as
// a handler needs them: it takes every record of its group and sets the field of the tag.
template <const auto& kFields>
constexpr std::uint16_t GroupOf() {
  const auto& tags = kTagsOf<kFields>;
  std::uint16_t wGroup = 0;
  for (std::size_t i = 0; i < tags.size(); ++i) {
    if (tags[i] == 0) continue;
    if (wGroup == 0) wGroup = ConGroupOf(tags[i]);
    for (std::size_t j = 0; j < i; ++j) {
      if (tags[j] == tags[i]) return 0;
    }
    if (ConGroupOf(tags[i]) != wGroup) return 0;
  }
  return wGroup;
}

// Sets the record's field that the current record carries; false when the table has no field
// of its tag. The tags are constants here, so the compiler can dispatch as on a switch.
template <const auto& kFields, class T>
bool SetField(const ConReadContext& ctx, T& record) {
  static_assert(GroupOf<kFields>() != 0, "a table's stored fields have distinct tags of one group");
  constexpr const auto& kTags = kTagsOf<kFields>;
  return [&]<std::size_t... kIndex>(std::index_sequence<kIndex...>) {
    return ((kTags[kIndex] != 0 && ctx.wTag == kTags[kIndex] &&
             (SetFromPayload(ctx, record, std::get<kIndex>(kFields)), true)) ||
            ...);
  }(std::make_index_sequence<kTags.size()>{});
}

}  // namespace confile
