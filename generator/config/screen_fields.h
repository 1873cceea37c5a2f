// What the layout and template readers share: the fields of a split line and the column flags.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// The shared line counter, as the configuration messages print it.
long CurrentLine();

}  // namespace genconfig
