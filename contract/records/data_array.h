// Owning, ordered array of heap records of one class.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

template <class T>
class CDataArray {
 public:
  using Slot = std::unique_ptr<T>;

  CDataArray() = default;
  CDataArray(const CDataArray&) = delete;
  CDataArray& operator=(const CDataArray&) = delete;

  int GetSize() const { return static_cast<int>(m_slots.size()); }
  bool IsEmpty() const { return m_slots.empty(); }
  // Room for nCount records in all, so that appending up to there moves nothing.
  void Reserve(int nCount) { m_slots.reserve(static_cast<std::size_t>(nCount > 0 ? nCount : 0)); }

  // How often records were put in place of others, inserted before others or taken out;
  // appending does not count, so an index of the records stays good while this stays the same.
  std::uint64_t GetEditCount() const { return m_nEdits; }

  // -1 is the last element; an index past the end or below -1 gives no record.
  T* GetAt(int nIndex) const {
    if (nIndex == -1) return m_slots.empty() ? nullptr : m_slots.back().get();
    if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= m_slots.size()) return nullptr;
    return m_slots[static_cast<std::size_t>(nIndex)].get();
  }

  // A default-constructed record stored at the index (-1 appends). An index at or past
  // the end grows the array with empty slots between; a record already at the index is
  // deleted. Below -1: no record.
  T* AddNew(int nIndex = -1) {
    if (nIndex < -1) return nullptr;
    auto record = std::make_unique<T>();
    T* result = record.get();
    if (nIndex == -1) {
      m_slots.push_back(std::move(record));
    } else {
      ++m_nEdits;
      const auto index = static_cast<std::size_t>(nIndex);
      if (index >= m_slots.size()) m_slots.resize(index + 1);
      m_slots[index] = std::move(record);
    }
    return result;
  }

  // Inserts at the index, moving later elements up (-1 or the size: append; past the end:
  // empty slots between). Below -1 the record is refused and deleted.
  T* InsertAt(int nIndex, std::unique_ptr<T> record) {
    if (nIndex < -1) return nullptr;
    T* result = record.get();
    const std::size_t index = nIndex == -1 ? m_slots.size() : static_cast<std::size_t>(nIndex);
    if (index < m_slots.size()) ++m_nEdits;
    if (index > m_slots.size()) m_slots.resize(index);
    m_slots.insert(m_slots.begin() + static_cast<std::ptrdiff_t>(index), std::move(record));
    return result;
  }

  // Takes the element out, moving later ones down; the caller owns what comes back
  // (dropping it deletes the record). An index outside the array gives nothing.
  std::unique_ptr<T> RemoveAt(int nIndex) {
    if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= m_slots.size()) return nullptr;
    const auto at = m_slots.begin() + nIndex;
    std::unique_ptr<T> record = std::move(*at);
    m_slots.erase(at);
    ++m_nEdits;
    return record;
  }

  // Index of the record in the array, -1 when it is not held here.
  int IndexOf(const T* record) const {
    if (record == nullptr) return -1;
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
      if (m_slots[i].get() == record) return static_cast<int>(i);
    }
    return -1;
  }

  // Appends a copy of every element of the other array (an empty slot stays empty).
  void Copy(const CDataArray& other) {
    m_slots.reserve(m_slots.size() + other.m_slots.size());
    for (const Slot& source : other.m_slots) {
      Slot copy;
      if (source) {
        copy = std::make_unique<T>();
        copy->Copy(*source);
      }
      m_slots.push_back(std::move(copy));
    }
  }

  void DeleteAll() {
    m_slots.clear();
    ++m_nEdits;
  }

  auto begin() const { return m_slots.begin(); }
  auto end() const { return m_slots.end(); }

 private:
  std::vector<Slot> m_slots;
  std::uint64_t m_nEdits = 0;
};
