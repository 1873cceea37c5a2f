/*
 * Checks the index, ownership and ordering rules of the record arrays, the named maps and the text
 * lists. Probe counts its destructions in a global that the Containers fixture resets before each
 * test, so a test can tell a deleted record from one that only changed hands. The list tests need
 * no such count and stand outside the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contract/records/data_array.h"
#include "contract/records/data_map.h"
#include "contract/records/data_object.h"
#include "contract/records/string_array_map.h"
#include "contract/records/string_list.h"

namespace {

int g_destroyed = 0;

struct Probe : CDataObject<Probe> {
  ~Probe() override { ++g_destroyed; }
  void Copy(const Probe& other) override { value = other.value; }
  int value = 0;
};

class Containers : public ::testing::Test {
 protected:
  void SetUp() override { g_destroyed = 0; }
};

TEST_F(Containers, ArrayIndexRules) {
  CDataArray<Probe> array;
  EXPECT_EQ(array.GetAt(-1), nullptr);
  EXPECT_EQ(array.GetAt(0), nullptr);
  for (int i = 0; i < 3; ++i) array.AddNew(-1)->value = i;
  Probe* appended = array.AddNew(-1);
  EXPECT_EQ(array.GetSize(), 4);
  EXPECT_EQ(array.GetAt(3), appended);
  // For reading, -1 means the last element; -2 and the size itself give null.
  EXPECT_EQ(array.GetAt(-1), appended);
  EXPECT_EQ(array.GetAt(4), nullptr);
  EXPECT_EQ(array.GetAt(-2), nullptr);
  // Only -1 asks for an append. Other negative indexes are refused and the size stays 4.
  EXPECT_EQ(array.AddNew(-2), nullptr);
  EXPECT_EQ(array.InsertAt(-5, std::make_unique<Probe>()), nullptr);
  EXPECT_EQ(array.GetSize(), 4);
  // The search goes by address, not by value: the record at 0 also holds the value 0, yet the
  // answer is 3.
  EXPECT_EQ(array.IndexOf(appended), 3);
  Probe stranger;
  EXPECT_EQ(array.IndexOf(&stranger), -1);
}

TEST_F(Containers, AddNewPastTheEndLeavesEmptySlotsAndReplacesInside) {
  CDataArray<Probe> array;
  array.AddNew(-1)->value = 1;
  // Index 3 in an array of one grows it to four, leaving slots 1 and 2 empty.
  Probe* far = array.AddNew(3);
  EXPECT_EQ(array.GetSize(), 4);
  EXPECT_EQ(array.GetAt(1), nullptr);
  EXPECT_EQ(array.GetAt(2), nullptr);
  EXPECT_EQ(array.GetAt(3), far);

  array.AddNew(0);  // the record held at 0 is deleted, not leaked
  EXPECT_EQ(g_destroyed, 1);
  EXPECT_EQ(array.GetAt(0)->value, 0);

  CDataArray<Probe> copy;
  copy.Copy(array);
  // Empty slots are copied as empty slots, so each record keeps its index.
  EXPECT_EQ(copy.GetSize(), 4);
  EXPECT_EQ(copy.GetAt(1), nullptr);
  EXPECT_NE(copy.GetAt(3), nullptr);
}

TEST_F(Containers, InsertAndRemoveShiftElements) {
  CDataArray<Probe> array;
  for (int i = 0; i < 3; ++i) array.AddNew(-1)->value = i;
  auto inserted = std::make_unique<Probe>();
  inserted->value = 9;
  array.InsertAt(1, std::move(inserted));
  std::vector<int> values;
  for (const auto& slot : array) values.push_back(slot->value);
  EXPECT_EQ(values, (std::vector<int>{0, 9, 1, 2}));

  // The record passes to the caller instead of being deleted, which is why the count at the end is
  // still 0.
  auto removed = array.RemoveAt(0);
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(removed->value, 0);
  EXPECT_EQ(array.GetAt(0)->value, 9);
  EXPECT_EQ(array.RemoveAt(3), nullptr);
  // Here -1 is not short for the last element, unlike in GetAt.
  EXPECT_EQ(array.RemoveAt(-1), nullptr);
  EXPECT_EQ(g_destroyed, 0);
}

TEST_F(Containers, CopyAppendsDeepCopiesAndDeleteAllDeletesEveryRecord) {
  CDataArray<Probe> source;
  source.AddNew()->value = 5;
  source.AddNew()->value = 6;
  CDataArray<Probe> target;
  target.AddNew()->value = 1;
  target.Copy(source);
  ASSERT_EQ(target.GetSize(), 3);
  EXPECT_EQ(target.GetAt(0)->value, 1);
  EXPECT_EQ(target.GetAt(1)->value, 5);
  EXPECT_EQ(target.GetAt(2)->value, 6);
  EXPECT_NE(target.GetAt(1), source.GetAt(0));

  target.DeleteAll();
  // The three are the target's own record and its two copies; the source keeps its records.
  EXPECT_EQ(g_destroyed, 3);
  EXPECT_EQ(target.GetSize(), 0);
  EXPECT_EQ(source.GetAt(1)->value, 6);
}

TEST_F(Containers, MapAddNewReplacesAndRemoveReportsAbsence) {
  CDataMap<Probe> map;
  map.AddNew("Plate")->value = 4;
  // The old record with the value 4 is deleted and a fresh one takes the name, so the count stays
  // 1.
  Probe* fresh = map.AddNew("Plate");
  EXPECT_EQ(g_destroyed, 1);
  EXPECT_EQ(map.GetCount(), 1);
  EXPECT_EQ(map.Find("Plate"), fresh);
  EXPECT_EQ(fresh->value, 0);
  EXPECT_EQ(map.Find("plate"), nullptr);

  EXPECT_FALSE(map.Remove("Other"));
  EXPECT_EQ(map.GetCount(), 1);
  EXPECT_TRUE(map.Remove("Plate"));
  EXPECT_EQ(g_destroyed, 2);
  EXPECT_TRUE(map.IsEmpty());
}

TEST_F(Containers, MapCopyReplacesDeepAndFollowsTheSourceOrder) {
  CDataMap<Probe> source;
  // A, R and 0 share bucket 14, so the source iterates 0, R, A.
  source.AddNew("A")->value = 1;
  source.AddNew("R")->value = 2;
  source.AddNew("0")->value = 3;
  CDataMap<Probe> target;
  target.AddNew("R")->value = 99;
  target.Copy(source);
  // The one destroyed is the target's own R with the value 99.
  EXPECT_EQ(g_destroyed, 1);
  EXPECT_EQ(target.GetCount(), 3);
  EXPECT_EQ(target.Find("R")->value, 2);
  EXPECT_NE(target.Find("R"), source.Find("R"));
  // Stored in the order 0, R, A, the copy's bucket reads newest first: A, R, 0.
  std::vector<std::string> keys;
  for (const auto& entry : target) keys.push_back(entry.key);
  // Had R kept its old place when it was replaced, the order would be A, 0, R. A replaced name
  // therefore counts as the newest of its bucket.
  EXPECT_EQ(keys, (std::vector<std::string>{"A", "R", "0"}));
}

TEST(StringList, SortFromOffset) {
  CSAStringArray list;
  for (const char* text : {"00000002b", "00000001c", "00000003a"}) list.Add(text);
  // Offset 8 passes over the digits, leaving the keys b, c and a.
  list.SortFrom(8);
  EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()),
            (std::vector<std::string>{"00000003a", "00000002b", "00000001c"}));
}

TEST(StringList, SortFromPastShortTextsAndByBytes) {
  CSAStringArray list;
  // Keys from offset 2: "b", "" (too short), "\xe9" (above every ASCII byte), "B", "".
  for (const char* text : {"xxb", "x", "yy\xe9", "zzB", "zz"}) list.Add(text);
  // The two empty keys come first in their old order, x before zz; then "B" precedes "b" because
  // its byte is smaller.
  list.SortFrom(2);
  EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()),
            (std::vector<std::string>{"x", "zz", "zzB", "xxb", "yy\xe9"}));
  list.SortFrom(-3);  // whole texts
  EXPECT_STREQ(list.GetAt(0), "x");
  EXPECT_STREQ(list.GetAt(4), "zzB");
}

TEST(StringList, EditingOutsideTheListChangesNothing) {
  CSAStringArray list;
  list.Add(nullptr);
  EXPECT_STREQ(list.GetAt(0), "");
  EXPECT_EQ(list.GetAt(1), nullptr);
  EXPECT_EQ(list.GetAt(-1), nullptr);
  list.SetAt(3, "x");
  list.RemoveAt(-1);
  // Index 7 is past the single text, so this appends; the next call then puts "first" in front of
  // both.
  list.InsertAt(7, "last");
  list.InsertAt(0, "first");
  EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()),
            (std::vector<std::string>{"first", "", "last"}));
  list.AppendAll(list);
  EXPECT_EQ(list.GetSize(), 6);
  EXPECT_STREQ(list.GetAt(5), "last");
}

TEST(StringArrayMap, CopyAppendsListsAndReplacesByName) {
  CStringArrayMap source;
  CSAStringArray* units = source.AddNew("UNITS");
  units->Add("LF");
  units->Add("SY");
  CStringArrayMap target;
  target.AddNew("UNITS")->Add("old");
  target.AddNew("OTHER")->Add("kept");
  // UNITS is replaced, so "old" does not stay ahead of LF. OTHER is unknown to the source and is
  // left as it was.
  target.Copy(source);
  ASSERT_NE(target.Find("UNITS"), nullptr);
  EXPECT_NE(target.Find("UNITS"), units);
  EXPECT_EQ(std::vector<std::string>(target.Find("UNITS")->begin(), target.Find("UNITS")->end()),
            (std::vector<std::string>{"LF", "SY"}));
  EXPECT_STREQ(target.Find("OTHER")->GetAt(0), "kept");
  EXPECT_EQ(target.GetCount(), 2);
}

}  // namespace
