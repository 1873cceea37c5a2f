// Owning maps of heap records keyed by exact, case-sensitive names, in the hashed order
// of CHashedNameMap.
#pragma once

#include <memory>
#include <utility>

#include "contract/records/hashed_name_map.h"

template <class T>
class CNamedRecordMap {
 public:
  using Map = CHashedNameMap<std::unique_ptr<T>>;

  CNamedRecordMap() = default;
  CNamedRecordMap(const CNamedRecordMap&) = delete;
  CNamedRecordMap& operator=(const CNamedRecordMap&) = delete;

  T* Find(const char* pszName) const {
    const auto* slot = m_map.Find(NameKeyOf(pszName));
    return slot != nullptr ? slot->get() : nullptr;
  }

  // A new default-constructed record under the name, replacing (and deleting) an old one.
  T* AddNew(const char* pszName) { return Store(pszName, std::make_unique<T>()); }

  T* Store(const char* pszName, std::unique_ptr<T> record) {
    return m_map.Store(NameKeyOf(pszName), std::move(record)).get();
  }

  // Takes the record out under its name; the caller owns it.
  std::unique_ptr<T> Take(const char* pszName) {
    auto slot = m_map.Take(NameKeyOf(pszName));
    return slot ? std::move(*slot) : nullptr;
  }

  // Removes and deletes the record; false when the name is absent.
  bool Remove(const char* pszName) { return m_map.Erase(NameKeyOf(pszName)); }

  void DeleteAll() { m_map.Clear(); }

  int GetCount() const { return static_cast<int>(m_map.Size()); }
  bool IsEmpty() const { return m_map.Empty(); }

  // Entries {key, value}, in the map's order.
  auto begin() const { return m_map.begin(); }
  auto end() const { return m_map.end(); }

 protected:
  // Stores a copy of every record of the other map under its name, in the other map's order.
  template <class CopyInto>
  void CopyFrom(const CNamedRecordMap& other, CopyInto copyInto) {
    if (&other == this) return;
    for (const auto& entry : other.m_map) {
      auto record = std::make_unique<T>();
      copyInto(*record, *entry.value);
      m_map.Store(entry.key, std::move(record));
    }
  }

 private:
  Map m_map;
};

template <class T>
class CDataMap : public CNamedRecordMap<T> {
 public:
  void Copy(const CDataMap& other) {
    this->CopyFrom(other, [](T& target, const T& source) { target.Copy(source); });
  }
};
