#include "contract/checks/check_value.h"

#include <array>
#include <bit>
#include <cstring>
#include <string>

#include "contract/helpers/flag_word.h"

namespace {

// One byte bit by bit, least significant bit first.
constexpr std::uint32_t CrcByteBitwise(std::uint32_t crc, std::uint8_t byte) {
  for (int bit = 0; bit < 8; ++bit) {
    const bool differs = ((crc ^ (static_cast<std::uint32_t>(byte) >> bit)) & 1u) != 0;
    crc >>= 1;
    if (differs) crc ^= kCheckPolynomial;
  }
  return crc;
}

// The same step a byte at a time: every contract write feeds megabytes through it.
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) table[i] = CrcByteBitwise(i, 0);
  return table;
}();

template <class Unsigned>
std::uint32_t CrcLittleEndianByTable(std::uint32_t crc, Unsigned value) {
  for (std::size_t i = 0; i < sizeof(Unsigned); ++i) {
    crc = CrcByte(crc, static_cast<std::uint8_t>(value >> (8 * i)));
  }
  return crc;
}

#if defined(__x86_64__)
// The polynomial is CRC-32C, which SSE4.2's crc32 instruction computes in the same reflected form
// with no inversions, several bytes a step; processors without it use the table.
const bool kHasCrcInstruction = __builtin_cpu_supports("sse4.2");

__attribute__((target("sse4.2"))) std::uint32_t CrcBytesByInstruction(std::uint32_t crc,
                                                                       const unsigned char* bytes,
                                                                       std::size_t nLength) {
  std::uint64_t wide = crc;
  for (; nLength >= 8; bytes += 8, nLength -= 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes, 8);
    wide = __builtin_ia32_crc32di(wide, word);
  }
  crc = static_cast<std::uint32_t>(wide);
  for (; nLength > 0; ++bytes, --nLength) crc = __builtin_ia32_crc32qi(crc, *bytes);
  return crc;
}

__attribute__((target("sse4.2"))) std::uint32_t CrcValueByInstruction(std::uint32_t crc, std::uint16_t value) {
  return __builtin_ia32_crc32hi(crc, value);
}
__attribute__((target("sse4.2"))) std::uint32_t CrcValueByInstruction(std::uint32_t crc, std::uint32_t value) {
  return __builtin_ia32_crc32si(crc, value);
}
__attribute__((target("sse4.2"))) std::uint32_t CrcValueByInstruction(std::uint32_t crc, std::uint64_t value) {
  return static_cast<std::uint32_t>(__builtin_ia32_crc32di(crc, value));
}
#endif

// The value's bytes, least significant first, whatever the host's byte order (the instruction
// reads them so on x86).
template <class Unsigned>
std::uint32_t CrcLittleEndian(std::uint32_t crc, Unsigned value) {
#if defined(__x86_64__)
  if (kHasCrcInstruction) return CrcValueByInstruction(crc, value);
#endif
  return CrcLittleEndianByTable(crc, value);
}

}  // namespace

std::uint32_t CrcByte(std::uint32_t crc, std::uint8_t byte) { return (crc >> 8) ^ kCrcTable[(crc ^ byte) & 0xFFu]; }

std::uint32_t CrcUpdate(std::uint32_t crc, const void* pData, std::size_t nLength) {
  if (pData == nullptr) return crc;
  const auto* bytes = static_cast<const unsigned char*>(pData);
  if (nLength == 0) nLength = std::strlen(static_cast<const char*>(pData));
#if defined(__x86_64__)
  if (kHasCrcInstruction) return CrcBytesByInstruction(crc, bytes, nLength);
#endif
  for (std::size_t i = 0; i < nLength; ++i) crc = CrcByte(crc, bytes[i]);
  return crc;
}

std::uint32_t CrcField(std::uint32_t crc, std::uint16_t wValue) { return CrcLittleEndian(crc, wValue); }

std::uint32_t CrcField(std::uint32_t crc, std::uint32_t dwValue) { return CrcLittleEndian(crc, dwValue); }

std::uint32_t CrcField(std::uint32_t crc, double fValue) {
  return CrcLittleEndian(crc, std::bit_cast<std::uint64_t>(fValue));
}

std::uint32_t CrcField(std::uint32_t crc, const char* pszText) { return CrcUpdate(crc, pszText, 0); }

std::uint32_t CalcHeaderCheck(std::uint32_t crc, const CContract& contract) {
  crc = CrcField(crc, static_cast<std::uint16_t>(contract.iAmendCount));
  crc = CrcField(crc, contract.dLetingDate);
  crc = CrcField(crc, contract.dDateGenerated);
  crc = CrcField(crc, static_cast<std::uint16_t>(contract.m_Items.GetSize()));
  for (const char* text : {contract.pszLettingID, contract.pszCallOrder, contract.pszContractID,
                           contract.pszSerialNum}) {
    crc = CrcField(crc, text);
  }
  return crc;
}

std::uint32_t CalcCellCheck(std::uint32_t crc, const CCellData& cell) {
  crc = CrcField(crc, cell.m_psz);
  crc = CrcField(crc, static_cast<std::uint16_t>(cell.m_i));
  return CrcField(crc, cell.m_wFlags);
}

std::uint32_t CalcSubItemCheck(std::uint32_t crc, const CSubItem& subItem) {
  for (double value : {subItem.m_fQuan, subItem.m_fUP, subItem.m_fExt, subItem.m_fOrigQuan}) {
    crc = CrcField(crc, value);
  }
  // Texts end at their first NUL, as the stored C texts did.
  for (const std::string* text : {&subItem.m_strRemarks, &subItem.m_strUnitType, &subItem.m_strUnitValue}) {
    crc = CrcField(crc, text->c_str());
  }
  return crc;
}

std::uint32_t CalcLayerCheck(std::uint32_t crc, const CWinMeta& layer) {
  const int nColumns = layer.GetColumnCount();
  for (const auto& row : layer.m_Rows) {
    if (!row) continue;
    for (int column = 0; column < nColumns; ++column) {
      if (const CCellData* cell = row->m_Cells.GetAt(column)) crc = CalcCellCheck(crc, *cell);
    }
    for (const auto& entry : row->m_SubItems) {
      if (entry.value) crc = CalcSubItemCheck(crc, *entry.value);
    }
  }
  return crc;
}

std::uint32_t CalcCheckValue(const CContract& contract) {
  std::uint32_t crc = CalcHeaderCheck(kCheckInitialValue, contract);
  if (const CWinMeta* layer = contract.GetWinMeta()) crc = CalcLayerCheck(crc, *layer);
  if (IsFlagSet(contract.m_wFlags, kContractSecondLayer) && contract.m_pWinMeta2) {
    crc = CalcLayerCheck(crc, *contract.m_pWinMeta2);
  }
  return crc;
}
