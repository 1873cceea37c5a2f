// A map from exact (case-sensitive) text keys whose iteration order is that of the
// original framework's hashed map with 17 buckets: buckets 0 to 16 in turn and, within
// a bucket, the most recently stored entry first. Contract files and the contract check
// value follow this order, so it is part of the data format.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

inline constexpr std::size_t kNameMapBuckets = 17;
// Entries a bucket has room for when it takes its first: a map of a few dozen entries, such as a
// row's sub-items, then grows most buckets once instead of at their second and third entry.
inline constexpr std::size_t kFirstBucketRoom = 4;

// h = h * 33 + c over the key's characters taken as signed 8-bit values, from 0, modulo 2^32.
constexpr std::uint32_t HashNameKey(std::string_view key) {
  std::uint32_t h = 0;
  for (char c : key) h = h * 33u + static_cast<std::uint32_t>(static_cast<std::int8_t>(c));
  return h;
}

constexpr std::size_t NameKeyBucket(std::string_view key) { return HashNameKey(key) % kNameMapBuckets; }

// Null texts name the same entry as empty ones, as the framework's string keys did.
constexpr std::string_view NameKeyOf(const char* pszName) {
  return pszName != nullptr ? std::string_view(pszName) : std::string_view();
}

// An iteration position; the empty position follows the last entry.
struct HashedNamePosition {
  std::size_t bucket = kNameMapBuckets;
  std::size_t slot = 0;  // index in the bucket, whose newest entry is the last
  bool IsEmpty() const { return bucket >= kNameMapBuckets; }
};

template <class V>
class CHashedNameMap {
 public:
  struct Entry {
    std::string key;
    V value;
  };

  V* Find(std::string_view key) { return FindIn(*this, key); }
  const V* Find(std::string_view key) const { return FindIn(*this, key); }

  // An entry already stored under the key is destroyed first; the new one becomes the newest.
  V& Store(std::string_view key, V value) {
    std::string ownKey(key);  // the key may be the text of the entry about to be destroyed
    Erase(ownKey);
    auto& bucket = m_buckets[NameKeyBucket(ownKey)];
    if (bucket.capacity() == 0) bucket.reserve(kFirstBucketRoom);
    bucket.push_back(Entry{std::move(ownKey), std::move(value)});
    ++m_count;
    return bucket.back().value;
  }

  // Stores the entries in their order, as Store would one by one, with each bucket grown once;
  // the entries are left moved from.
  void StoreAll(std::vector<Entry>& entries) {
    std::array<std::size_t, kNameMapBuckets> added{};
    for (const Entry& entry : entries) ++added[NameKeyBucket(entry.key)];
    for (std::size_t bucket = 0; bucket < kNameMapBuckets; ++bucket) {
      if (added[bucket] != 0) m_buckets[bucket].reserve(m_buckets[bucket].size() + added[bucket]);
    }
    for (Entry& entry : entries) {
      Erase(entry.key);
      m_buckets[NameKeyBucket(entry.key)].push_back(std::move(entry));
      ++m_count;
    }
  }

  // Takes the entry out and hands its value back; nothing when the key is absent.
  std::optional<V> Take(std::string_view key) {
    auto& bucket = m_buckets[NameKeyBucket(key)];
    for (std::size_t i = 0; i < bucket.size(); ++i) {
      if (bucket[i].key == key) {
        std::optional<V> value(std::move(bucket[i].value));
        // Later (newer) entries move down one place, keeping their order.
        std::move(bucket.begin() + static_cast<std::ptrdiff_t>(i) + 1, bucket.end(),
                  bucket.begin() + static_cast<std::ptrdiff_t>(i));
        bucket.pop_back();
        --m_count;
        return value;
      }
    }
    return std::nullopt;
  }

  bool Erase(std::string_view key) { return Take(key).has_value(); }

  void Clear() {
    for (auto& bucket : m_buckets) bucket.clear();
    m_count = 0;
  }

  std::size_t Size() const { return m_count; }
  bool Empty() const { return m_count == 0; }

  HashedNamePosition First() const { return NewestFrom(0); }

  // The entry at the position, which then moves on (to the empty position after the last).
  Entry* Next(HashedNamePosition& pos) { return NextIn(*this, pos); }
  const Entry* Next(HashedNamePosition& pos) const { return NextIn(*this, pos); }

  template <bool kConst>
  class Iterator {
   public:
    using MapRef = std::conditional_t<kConst, const CHashedNameMap&, CHashedNameMap&>;
    using EntryRef = std::conditional_t<kConst, const Entry&, Entry&>;
    Iterator(MapRef map, HashedNamePosition pos) : m_map(&map), m_pos(pos) {}
    EntryRef operator*() const { return m_map->At(m_pos); }
    auto* operator->() const { return &m_map->At(m_pos); }
    Iterator& operator++() {
      m_map->Next(m_pos);
      return *this;
    }
    bool operator==(const Iterator& other) const {
      return m_pos.bucket == other.m_pos.bucket && m_pos.slot == other.m_pos.slot;
    }

   private:
    std::conditional_t<kConst, const CHashedNameMap*, CHashedNameMap*> m_map;
    HashedNamePosition m_pos;
  };

  Iterator<false> begin() { return {*this, First()}; }
  Iterator<false> end() { return {*this, HashedNamePosition{}}; }
  Iterator<true> begin() const { return {*this, First()}; }
  Iterator<true> end() const { return {*this, HashedNamePosition{}}; }

 private:
  using Bucket = std::vector<Entry>;  // oldest first, so the newest is at the back

  template <class Self>
  static auto FindIn(Self& self, std::string_view key) -> decltype(&self.m_buckets[0][0].value) {
    for (auto& entry : self.m_buckets[NameKeyBucket(key)]) {
      if (entry.key == key) return &entry.value;
    }
    return nullptr;
  }

  template <class Self>
  static auto NextIn(Self& self, HashedNamePosition& pos) -> decltype(&self.m_buckets[0][0]) {
    if (pos.IsEmpty()) return nullptr;
    auto* entry = &self.At(pos);
    if (pos.slot > 0) {
      --pos.slot;
    } else {
      pos = self.NewestFrom(pos.bucket + 1);
    }
    return entry;
  }

  // The newest entry of the first non-empty bucket from the given one on.
  HashedNamePosition NewestFrom(std::size_t bucket) const {
    for (; bucket < kNameMapBuckets; ++bucket) {
      if (!m_buckets[bucket].empty()) return HashedNamePosition{bucket, m_buckets[bucket].size() - 1};
    }
    return HashedNamePosition{};
  }

  Entry& At(const HashedNamePosition& pos) { return m_buckets[pos.bucket][pos.slot]; }
  const Entry& At(const HashedNamePosition& pos) const { return m_buckets[pos.bucket][pos.slot]; }

  std::array<Bucket, kNameMapBuckets> m_buckets;
  std::size_t m_count = 0;
};
