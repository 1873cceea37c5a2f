/*
 * Checks a map from exact text keys to values whose iteration order is part of its contract:
 * buckets in rising order and, inside a bucket, the newest entry first. The first test pins the
 * hash, since a different bucket for a key would silently reorder the walks. The order tests store
 * a few keys picked to share bucket 14 and compare key sequences, so replacing, batch storing and
 * position walking have to agree on one order.
 */
#include "contract/records/hashed_name_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Keys(const CHashedNameMap<int>& map) {
  std::vector<std::string> keys;
  for (const auto& entry : map) keys.push_back(entry.key);
  return keys;
}

TEST(HashedNameMap, BucketOfKey) {
  // Worked out from h = h * 33 + signed char, modulo 2^32, bucket h % 17.
  const struct {
    const char* key;
    std::size_t bucket;
  } cases[] = {
      {"", 0},
      {"A", 14},       // 65
      {"R", 14},       // 82
      {"1", 15},       // 49
      {"0010", 16},    // 1778913
      {"0030", 14},    // 1778979
      {"\x80\x80", 1},  // signed: -128 * 33 - 128 wraps to 2^32 - 4352; unsigned bytes would give 0
      {"LINE-0001", 8},  // overflows 32 bits on the way; 64-bit arithmetic would give 7
  };
  for (const auto& c : cases) EXPECT_EQ(NameKeyBucket(c.key), c.bucket) << c.key;
}

TEST(HashedNameMap, IteratesBucketsInOrderNewestFirstWithinABucket) {
  CHashedNameMap<int> map;
  // Buckets: A 14, B 15, R 14, 0010 16, 0 14, "" 0.
  for (const char* key : {"A", "B", "R", "0010", "0", ""}) map.Store(key, 1);
  EXPECT_EQ(Keys(map), (std::vector<std::string>{"", "0", "R", "A", "B", "0010"}));
  EXPECT_EQ(map.Size(), 6u);
}

TEST(HashedNameMap, ReplacingAKeyMakesItTheNewestOfItsBucket) {
  CHashedNameMap<int> map;
  for (const char* key : {"A", "R", "0"}) map.Store(key, 1);
  // Bucket 14 now reads 0, R, A; storing A again has to move it to the front, not update it where
  // it stands.
  map.Store("A", 2);
  EXPECT_EQ(Keys(map), (std::vector<std::string>{"A", "0", "R"}));
  EXPECT_EQ(*map.Find("A"), 2);
  EXPECT_EQ(map.Size(), 3u);
}

TEST(HashedNameMap, StoringAllAtOnceKeepsTheOrderOfStoringOneByOne) {
  // Buckets: A, R and 0 share 14, B is 15. The batch replaces A and, twice, its own 0.
  CHashedNameMap<int> map;
  for (const char* key : {"A", "R"}) map.Store(key, 1);
  std::vector<CHashedNameMap<int>::Entry> batch;
  for (const auto& [key, value] : std::vector<std::pair<const char*, int>>{{"0", 2}, {"A", 5}, {"B", 3}, {"0", 9}}) {
    batch.push_back({key, value});
  }
  // Bucket 14 starts as R A and becomes 0 R A, then A 0 R, then 0 A R as the second 0 replaces the
  // first; B lands in the next bucket.
  map.StoreAll(batch);
  EXPECT_EQ(Keys(map), (std::vector<std::string>{"0", "A", "R", "B"}));
  EXPECT_EQ(*map.Find("A"), 5);
  EXPECT_EQ(*map.Find("0"), 9);
  EXPECT_EQ(map.Size(), 4u);
}

TEST(HashedNameMap, StoringUnderTheTextOfTheReplacedKey) {
  CHashedNameMap<int> map;
  map.Store("a key long enough to live on the heap", 1);
  // The reference points into the entry that the next Store replaces, so Store must be done with
  // the key text before it destroys that entry.
  const std::string& key = map.begin()->key;
  map.Store(key, 2);
  EXPECT_EQ(Keys(map), (std::vector<std::string>{"a key long enough to live on the heap"}));
  EXPECT_EQ(*map.Find("a key long enough to live on the heap"), 2);
}

TEST(HashedNameMap, FindTakeAndEraseAreExactAndCaseSensitive) {
  CHashedNameMap<int> map;
  map.Store("Key", 7);
  EXPECT_EQ(map.Find("key"), nullptr);
  EXPECT_EQ(map.Find("Key "), nullptr);
  EXPECT_FALSE(map.Erase("KEY"));
  auto taken = map.Take("Key");
  ASSERT_TRUE(taken.has_value());
  EXPECT_EQ(*taken, 7);
  EXPECT_TRUE(map.Empty());
  EXPECT_FALSE(map.Take("Key").has_value());
}

TEST(HashedNameMap, PositionsWalkTheSameOrderAndEndEmpty) {
  CHashedNameMap<int> map;
  HashedNamePosition pos = map.First();
  EXPECT_TRUE(pos.IsEmpty());
  EXPECT_EQ(map.Next(pos), nullptr);

  map.Store("A", 1);
  map.Store("B", 2);
  map.Store("R", 3);
  pos = map.First();
  // Next returns the entry at pos and moves pos on, leaving it empty after the last one.
  std::vector<std::string> keys;
  while (!pos.IsEmpty()) keys.push_back(map.Next(pos)->key);
  EXPECT_EQ(keys, (std::vector<std::string>{"R", "A", "B"}));
}

}  // namespace
