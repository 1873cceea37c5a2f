// The state of one contract file read, shared by the record loop and the record handlers.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "contract/confile/con_tags.h"
#include "contract/records/subcontract.h"

class CContract;
class CWinMeta;

struct ConReadContext {
  explicit ConReadContext(CContract& contract) : contract(contract), payload(kConMaxPayload + 2, 0) {}

  // The payload as a terminated text (it ends at its first NUL byte).
  const char* Text() const { return reinterpret_cast<const char*>(payload.data()); }
  // The payload's first nWidth bytes as a little-endian number; a shorter payload is
  // widened with zero bytes.
  std::uint64_t Unsigned(std::size_t nWidth) const;
  std::uint16_t U16() const { return static_cast<std::uint16_t>(Unsigned(2)); }
  std::uint32_t U32() const { return static_cast<std::uint32_t>(Unsigned(4)); }
  // A 32-bit field: a 2-byte payload widens without sign extension.
  std::int32_t I32() const { return static_cast<std::int32_t>(U32()); }
  double F64() const;

  // The layer that the last selector record named, when it exists.
  CWinMeta* Layer() const;

  // A new sub-item of the row under the current key. It waits, with the others of the row, while
  // only sub-item records follow; StoreSubItems then puts them into the row's map in one pass, as
  // if stored one by one.
  CSubItem* AddSubItem(CSubcontract& row);
  // Before any record of another group, and after the last record.
  void StoreSubItems() {
    pCurrentSubItem = nullptr;
    if (pendingSubItems.empty()) return;
    pSubItemRow->m_SubItems.StoreAll(pendingSubItems);
    pendingSubItems.clear();
  }

  CContract& contract;
  std::uint16_t wTag = 0;
  std::uint16_t wLength = 0;
  std::vector<unsigned char> payload;  // wLength bytes, then at least two zero bytes
  std::uint32_t nDataVersion = 0;
  int nStatus = 0;
  std::uint16_t wCurrentLayer = 0;  // kTagPrimeLayer, kTagSecondLayer, or 0 before either
  std::optional<std::string> currentKey;
  // The sub-item that the last key record created, while only sub-item records follow it;
  // null when the sub-item must be looked up under the current key.
  CSubItem* pCurrentSubItem = nullptr;
  CSubcontract* pSubItemRow = nullptr;
  std::vector<SubItemMap::Entry> pendingSubItems;
  std::optional<std::string> currentSection;
  std::optional<std::string> currentFilter;
  std::optional<std::string> currentList;
};

using ConRecordHandler = void (*)(ConReadContext& ctx);

struct ConRecordHandlerRow {
  std::uint16_t wGroup;
  ConRecordHandler pfnHandle;
};

// One row per record group; records of any other group are skipped.
extern const std::array<ConRecordHandlerRow, 18> ConRecordHandlers;
