#include "contract/records/item_array.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "contract/helpers/flag_word.h"
#include "contract/helpers/random15.h"
#include "contract/helpers/string_helpers.h"
#include "contract/helpers/text_compare.h"

namespace {

std::unique_ptr<CItem> NewItem(const char* lineNumber, bool section = false) {
  auto item = std::make_unique<CItem>();
  ReplaceString(&item->pszLineNumber, lineNumber);
  SetFlag(&item->m_wFlags, kItemSection, section ? 1 : 0);
  return item;
}

CItem* Append(CItemArray& items, const char* lineNumber, bool section = false) {
  return items.InsertAt(-1, NewItem(lineNumber, section));
}

// What the index stands in for: the first item in order that is no section row and matches.
CItem* ScanFor(const CItemArray& items, const char* lineNumber) {
  for (const auto& item : items) {
    if (item && !IsFlagSet(item->m_wFlags, kItemSection) && EqualsNoCase(item->pszLineNumber, lineNumber))
      return item.get();
  }
  return nullptr;
}

TEST(ItemArray, FirstItemWinsThroughAddsAndRemoves) {
  CItemArray items;
  EXPECT_EQ(items.FindItem("0010"), nullptr);
  Append(items, "0010", true);  // a section row of the same number is never found
  CItem* a = Append(items, "0010");
  CItem* b = Append(items, "0020");
  CItem* c = Append(items, "0010");
  EXPECT_EQ(items.FindItem("0010"), a);
  EXPECT_EQ(items.FindItem("0020"), b);

  items.RemoveAt(1);  // a
  EXPECT_EQ(items.FindItem("0010"), c);
  CItem* d = items.InsertAt(0, NewItem("0010"));
  EXPECT_EQ(items.FindItem("0010"), d);
  CItem* e = items.AddNew(0);  // replaces d, without a line number
  ReplaceString(&e->pszLineNumber, "0030");
  EXPECT_EQ(items.FindItem("0010"), c);
  EXPECT_EQ(items.FindItem("0030"), e);
  items.DeleteAll();
  EXPECT_EQ(items.FindItem("0010"), nullptr);
}

TEST(ItemArray, LineNumbersChangedInPlace) {
  CItemArray items;
  CItem* a = Append(items, "A10");
  CItem* b = Append(items, "B20");
  CItem* unnamed = items.AddNew(-1);
  EXPECT_EQ(items.FindItem("a10"), a);
  EXPECT_EQ(items.FindItem(""), nullptr);  // a missing line number matches nothing, not even ""

  // Found once, then named: the miss reads the items again.
  ReplaceString(&unnamed->pszLineNumber, "C30");
  EXPECT_EQ(items.FindItem("c30"), unnamed);
  // Renamed away: the hit no longer matches.
  ReplaceString(&a->pszLineNumber, "D40");
  EXPECT_EQ(items.FindItem("A10"), nullptr);
  EXPECT_EQ(items.FindItem("D40"), a);
  // Given the number of a later item, the earlier one wins once the index is told.
  ReplaceString(&a->pszLineNumber, "b20");
  items.Reindex();
  EXPECT_EQ(items.FindItem("B20"), a);
  // A section row that becomes an item.
  SetFlag(&b->m_wFlags, kItemSection, 1);
  SetFlag(&a->m_wFlags, kItemSection, 1);
  items.Reindex();
  EXPECT_EQ(items.FindItem("B20"), nullptr);
  SetFlag(&b->m_wFlags, kItemSection, 0);
  EXPECT_EQ(items.FindItem("B20"), b);
}

// Random edits of a small list of few line numbers, each look-up checked against the scan.
TEST(ItemArray, AgreesWithTheScanUnderRandomEdits) {
  const char* const kNumbers[] = {"10", "20", "30", "x1", "X1"};
  Random15 random(7);
  CItemArray items;
  for (int step = 0; step < 3000; ++step) {
    const int size = items.GetSize();
    const char* number = kNumbers[random.Next() % 5];
    switch (random.Next() % 6) {
      case 0:
      case 1:
        Append(items, number, random.Next() % 4 == 0);
        break;
      case 2:
        items.InsertAt(size > 0 ? random.Next() % size : 0, NewItem(number));
        break;
      case 3:
        items.RemoveAt(size > 0 ? random.Next() % size : 0);
        break;
      case 4:
        if (size > 0) {
          ReplaceString(&items.GetAt(random.Next() % size)->pszLineNumber, number);
          items.Reindex();
        }
        break;
      default:
        if (size > 20) items.DeleteAll();
    }
    for (const char* wanted : kNumbers) ASSERT_EQ(items.FindItem(wanted), ScanFor(items, wanted)) << step;
  }
}

// The index as a hash map from the line numbers the items had when they were read in, each to its
// first item, looked up as CItemArray does: a look-up that misses or finds an item no longer of its
// line number reads all items again.
class MapIndexedItems {
 public:
  explicit MapIndexedItems(const CItemArray& items) : m_items(items) {}
  void Reindex() { m_nIndexed = 0; }
  CItem* FindItem(const char* lineNumber) {
    if (CItem* item = Lookup(lineNumber)) return item;
    Reindex();
    return Lookup(lineNumber);
  }

 private:
  CItem* Lookup(const char* lineNumber) {
    if (m_nIndexed == 0 || m_nEdits != m_items.GetEditCount()) {
      m_index.clear();
      m_nIndexed = 0;
      m_nEdits = m_items.GetEditCount();
    }
    for (; m_nIndexed < m_items.GetSize(); ++m_nIndexed) {
      CItem* item = m_items.GetAt(m_nIndexed);
      if (item != nullptr && item->pszLineNumber != nullptr && !IsFlagSet(item->m_wFlags, kItemSection))
        m_index.emplace(item->pszLineNumber, item);
    }
    const auto found = m_index.find(std::string_view(lineNumber));
    if (found == m_index.end()) return nullptr;
    const CItem* item = found->second;
    return !IsFlagSet(item->m_wFlags, kItemSection) && EqualsNoCase(item->pszLineNumber, lineNumber)
               ? found->second
               : nullptr;
  }

  const CItemArray& m_items;
  std::unordered_map<std::string, CItem*, NoCaseHash, NoCaseEqual> m_index;
  int m_nIndexed = 0;
  std::uint64_t m_nEdits = 0;
};

// Renames and section marks changed in place without Reindex leave the index behind the items;
// what each look-up then finds must still be what the hash map finds, among enough line numbers
// for the index to grow.
TEST(ItemArray, AgreesWithAHashMapIndexWhileBehindTheItems) {
  Random15 random(11);
  CItemArray items;
  MapIndexedItems model(items);
  const auto number = [&random] {
    const int n = random.Next() % 300;
    return (n % 2 == 0 ? "L" : "l") + std::to_string(n / 2);
  };
  for (int step = 0; step < 6000; ++step) {
    const int size = items.GetSize();
    const std::string wanted = number();
    switch (random.Next() % 8) {
      case 0:
      case 1:
      case 2:
        Append(items, wanted.c_str(), random.Next() % 8 == 0);
        break;
      case 3:
        if (size > 0) ReplaceString(&items.GetAt(random.Next() % size)->pszLineNumber, wanted.c_str());
        break;
      case 4:
        if (size > 0) {
          CItem* item = items.GetAt(random.Next() % size);
          SetFlag(&item->m_wFlags, kItemSection, IsFlagSet(item->m_wFlags, kItemSection) ? 0 : 1);
        }
        break;
      case 5:
        if (random.Next() % 10 == 0) {
          items.Reindex();
          model.Reindex();
        }
        break;
      case 6:
        if (random.Next() % 50 == 0) items.RemoveAt(size > 0 ? random.Next() % size : 0);
        break;
      default:
        break;
    }
    ASSERT_EQ(items.FindItem(wanted.c_str()), model.FindItem(wanted.c_str())) << step << ' ' << wanted;
  }
}

}  // namespace
