// Copying and freeing a record's fields through its table of fields.
#pragma once

#include <type_traits>
#include <utility>

#include "contract/helpers/string_helpers.h"
#include "contract/records/record_fields.h"

namespace records {

// True for a field of T that is a heap text owned by the record.
template <class T, class Field>
constexpr bool IsHeapText() {
  if constexpr (Field::kPayload == Payload::kPair) {
    return false;
  } else {
    using Value = decltype(std::declval<const Field&>().Of(std::declval<T&>()));
    return std::is_same_v<std::remove_cvref_t<Value>, char*>;
  }
}

// Every field of the table from the other record: numbers and strings assigned, heap texts
// replaced by new copies, so that no text is shared.
template <class T, class Table>
void CopyFields(T& record, const T& other, const Table& fields) {
  ForEachField(fields, [&record, &other](const auto& field) {
    using Field = std::remove_cvref_t<decltype(field)>;
    if constexpr (Field::kPayload == Payload::kPair) {
      record.*field.pLow = other.*field.pLow;
      record.*field.pHigh = other.*field.pHigh;
    } else if constexpr (IsHeapText<T, Field>()) {
      ReplaceString(&field.Of(record), field.Of(other));
    } else {
      field.Of(record) = field.Of(other);
    }
  });
}

// Frees the record's heap texts of the table.
template <class T, class Table>
void FreeTexts(T& record, const Table& fields) {
  ForEachField(fields, [&record](const auto& field) {
    if constexpr (IsHeapText<T, std::remove_cvref_t<decltype(field)>>()) SafeFree(field.Of(record));
  });
}

}  // namespace records
