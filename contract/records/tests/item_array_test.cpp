#include "contract/records/item_array.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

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

}  // namespace
