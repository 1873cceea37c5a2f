// Little-endian operand reads from code that the check has passed.
#pragma once

#include <cstdint>
#include <cstring>

namespace script::vm {

inline std::int16_t ReadI16(const std::uint8_t* at) {
  std::int16_t value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

inline std::uint32_t ReadU32(const std::uint8_t* at) {
  std::uint32_t value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

// A SWITCH table: its entries start 4 bytes after the opcode's operand start.
inline constexpr int kSwitchHeaderBytes = 4;
inline constexpr int kSwitchEntryBytes = 6;

// The number of entries a SWITCH table holds (a negative count holds none).
inline int SwitchCount(const std::uint8_t* operands) {
  int count = ReadI16(operands);
  return count > 0 ? count : 0;
}

}  // namespace script::vm
