// What the layout and template readers share: the fields of a split line and the column flags.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CFieldInfo;
class CWinMeta;
struct ConfigLoader;

namespace genconfig {

// Field i (from 0), or null beyond those present.
inline const char* FieldAt(const std::vector<std::string>& fields, std::size_t i) {
  return i < fields.size() ? fields[i].c_str() : nullptr;
}

// The text, or null for an empty one: an empty field names nothing.
inline const char* TextOrNone(const char* text) {
  return text != nullptr && *text != '\0' ? text : nullptr;
}

inline void SetBit(std::uint16_t& flags, int bit, bool on) {
  const auto mask = static_cast<std::uint16_t>(1u << bit);
  flags = static_cast<std::uint16_t>(on ? flags | mask : flags & ~mask);
}

inline bool HasBit(std::uint16_t flags, int bit) { return (flags >> bit & 1u) != 0; }

// Where the fields that layout lines and template slots share stand in their split line.
struct ListFieldPositions {
  std::size_t required;  // required-when
  std::size_t list;      // list source
  std::size_t first;     // first and last character columns of a list entry
  std::size_t last;
  std::size_t match;     // true: flag bits 2 and 3
};

// Sets the column's required-when, list source, list columns and match bits from the fields.
void SetListFields(ConfigLoader& loader, const CWinMeta& layer, CFieldInfo& column,
                   const std::vector<std::string>& fields, const ListFieldPositions& at);

// The index of the layer's first column of that name (any case), or -1.
int ColumnNamed(const CWinMeta& layer, const char* name);

// The shared line counter, as the configuration messages print it.
long CurrentLine();

}  // namespace genconfig
