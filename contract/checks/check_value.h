// The contract check value: a 32-bit reflected CRC over the fields that identify a contract's
// subcontracting data, so a printed report can be matched to the data it came from. Printed as
// "%8.8lX". It is an integrity mark, not a protection.
#pragma once

#include <cstddef>
#include <cstdint>

#include "contract/records/cell_data.h"
#include "contract/records/contract.h"
#include "contract/records/sub_item.h"
#include "contract/records/win_meta.h"

inline constexpr std::uint32_t kCheckPolynomial = 0x82F63B78u;  // reflected form
inline constexpr std::uint32_t kCheckInitialValue = 0xFFFFFFFFu;

// The running value after one byte, its least significant bit first.
std::uint32_t CrcByte(std::uint32_t crc, std::uint8_t byte);

// The running value after nLength bytes of the data, or with nLength 0 after the characters up
// to the terminating NUL. Null data leaves the value unchanged.
std::uint32_t CrcUpdate(std::uint32_t crc, const void* pData, std::size_t nLength);

// One field in its stored form: numbers as their little-endian bytes whatever the host (two,
// four or the eight of an IEEE double), texts as their characters (null adds nothing).
std::uint32_t CrcField(std::uint32_t crc, std::uint16_t wValue);
std::uint32_t CrcField(std::uint32_t crc, std::uint32_t dwValue);
std::uint32_t CrcField(std::uint32_t crc, double fValue);
std::uint32_t CrcField(std::uint32_t crc, const char* pszText);

// The steps of CalcCheckValue, each taking the running value and returning the new one.
// Header: amendment count and item count by their low 16 bits, the two dates, then the letting
// ID, call order, contract ID and serial number.
std::uint32_t CalcHeaderCheck(std::uint32_t crc, const CContract& contract);
// Each row in order: its cells of the layer's columns (missing cells add nothing), then its
// sub-items in the map's iteration order.
std::uint32_t CalcLayerCheck(std::uint32_t crc, const CWinMeta& layer);
std::uint32_t CalcCellCheck(std::uint32_t crc, const CCellData& cell);
// Quantity, unit price, extension, original quantity, remarks, unit type, unit value; the pay
// amount and the remark identifier, type and sequence are not covered.
std::uint32_t CalcSubItemCheck(std::uint32_t crc, const CSubItem& subItem);

// The header, the prime layer when present, and the second layer when present and flag bit 10
// is set.
std::uint32_t CalcCheckValue(const CContract& contract);
