#include "contract/checks/check_value.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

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

namespace {

// A running value together with the number of bytes fed into it: a part of a layer checked on a
// thread of its own, from 0, joins the value before it through that count.
struct CountedCrc {
  std::uint32_t crc = 0;
  std::uint64_t nBytes = 0;
};

using ::CrcField;  // the plain running value's forms, beside the counted ones below

template <class Value>
  requires std::is_arithmetic_v<Value>
CountedCrc CrcField(CountedCrc run, Value value) {
  return {::CrcField(run.crc, value), run.nBytes + sizeof value};
}

CountedCrc CrcField(CountedCrc run, const char* pszText) {
  if (pszText == nullptr) return run;
  const std::size_t nLength = std::strlen(pszText);
  return {CrcUpdate(run.crc, pszText, nLength), run.nBytes + nLength};
}

template <class Run>
Run CellCheck(Run run, const CCellData& cell) {
  run = CrcField(run, cell.m_psz);
  run = CrcField(run, static_cast<std::uint16_t>(cell.m_i));
  return CrcField(run, cell.m_wFlags);
}

template <class Run>
Run SubItemCheck(Run run, const CSubItem& subItem) {
  for (double value : {subItem.m_fQuan, subItem.m_fUP, subItem.m_fExt, subItem.m_fOrigQuan}) {
    run = CrcField(run, value);
  }
  // Texts end at their first NUL, as the stored C texts did.
  for (const std::string* text : {&subItem.m_strRemarks, &subItem.m_strUnitType, &subItem.m_strUnitValue}) {
    run = CrcField(run, text->c_str());
  }
  return run;
}

// Rows [nFirst, nEnd) of the layer.
template <class Run>
Run RowsCheck(Run run, const CWinMeta& layer, int nFirst, int nEnd) {
  const int nColumns = layer.GetColumnCount();
  for (int i = nFirst; i < nEnd; ++i) {
    const CSubcontract* row = layer.m_Rows.GetAt(i);
    if (row == nullptr) continue;
    for (int column = 0; column < nColumns; ++column) {
      if (const CCellData* cell = row->m_Cells.GetAt(column)) run = CellCheck(run, *cell);
    }
    for (const auto& entry : row->m_SubItems) {
      if (entry.value) run = SubItemCheck(run, *entry.value);
    }
  }
  return run;
}

// The product of two polynomials modulo the check polynomial, in its reflected form (bit 31 is x^0).
std::uint32_t MultiplyModP(std::uint32_t a, std::uint32_t b) {
  std::uint32_t product = 0;
  for (std::uint32_t m = 1u << 31; m != 0; m >>= 1) {
    if ((a & m) != 0) product ^= b;
    b = (b & 1u) != 0 ? (b >> 1) ^ kCheckPolynomial : b >> 1;
  }
  return product;
}

// The running value after nBytes zero bytes more: the value times x^(8 nBytes).
std::uint32_t ShiftByZeroBytes(std::uint32_t crc, std::uint64_t nBytes) {
  std::uint32_t power = 1u << 30;  // x^1
  for (int i = 0; i < 3; ++i) power = MultiplyModP(power, power);  // x^8: one byte
  for (; nBytes != 0; nBytes >>= 1) {
    if ((nBytes & 1u) != 0) crc = MultiplyModP(power, crc);
    power = MultiplyModP(power, power);
  }
  return crc;
}

// Below this many rows one thread checks the layer faster than several start. A write checks rows
// that compressing the last write has pushed out of the cache, where a row costs several times what
// a repeated check of it shows.
constexpr int kRowsForThreads = 128;
constexpr unsigned kMaxCheckThreads = 4;

}  // namespace

std::uint32_t CalcCellCheck(std::uint32_t crc, const CCellData& cell) { return CellCheck(crc, cell); }

std::uint32_t CalcSubItemCheck(std::uint32_t crc, const CSubItem& subItem) { return SubItemCheck(crc, subItem); }

std::uint32_t CalcLayerCheck(std::uint32_t crc, const CWinMeta& layer) {
  const int nRows = layer.m_Rows.GetSize();
  // Asked only for a layer that may use them: the count is read from the system at every call.
  if (nRows < kRowsForThreads) return RowsCheck(crc, layer, 0, nRows);
  const unsigned nThreads = std::min(kMaxCheckThreads, std::max(1u, std::thread::hardware_concurrency()));
  if (nThreads < 2) return RowsCheck(crc, layer, 0, nRows);
  // Every contract write checks the whole layer before its first record: the rows are shared out
  // in runs, each checked from 0, and the runs joined in order.
  std::vector<CountedCrc> runs(nThreads);
  std::vector<std::thread> threads;
  const int nPerThread = (nRows + static_cast<int>(nThreads) - 1) / static_cast<int>(nThreads);
  for (unsigned t = 0; t < nThreads; ++t) {
    const int nFirst = std::min(nRows, static_cast<int>(t) * nPerThread);
    const int nEnd = std::min(nRows, nFirst + nPerThread);
    threads.emplace_back([&runs, &layer, t, nFirst, nEnd] { runs[t] = RowsCheck(CountedCrc{}, layer, nFirst, nEnd); });
  }
  for (std::thread& thread : threads) thread.join();
  for (const CountedCrc& run : runs) crc = ShiftByZeroBytes(crc, run.nBytes) ^ run.crc;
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
