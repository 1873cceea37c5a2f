/*
 * Finds items by line number through an index that is filled only when a look-up needs it.
 * FindItem brings the index up to date, checks the hit against the item itself, and rebuilds once
 * before it reports a miss.
 */
#include "contract/records/item_array.h"

#include "contract/helpers/flag_word.h"
#include "contract/helpers/text_compare.h"

namespace {

bool IsItemOf(const CItem* item, const char* pszLineNumber) {
  return item != nullptr && !IsFlagSet(item->m_wFlags, kItemSection) && EqualsNoCase(item->pszLineNumber, pszLineNumber);
}

}  // namespace

void CItemArray::CatchUp() const {
  if (m_nIndexed == 0 || m_nIndexedEdits != GetEditCount()) {
    m_Index.Clear();
    m_nIndexed = 0;
    m_nIndexedEdits = GetEditCount();
  }
  const auto size = static_cast<std::size_t>(GetSize());
  if (m_nIndexed < size) m_Index.Reserve(size);
  for (; m_nIndexed < size; ++m_nIndexed) {
    CItem* item = GetAt(static_cast<int>(m_nIndexed));
    // Rows passed over here still count as read, so one given a line number later is found only
    // after a rebuild.
    if (item == nullptr || item->pszLineNumber == nullptr || IsFlagSet(item->m_wFlags, kItemSection)) continue;
    m_Index.StoreFirst(item->pszLineNumber, item);
  }
}

CItem* CItemArray::Lookup(const char* pszLineNumber) const {
  CatchUp();
  CItem* found = m_Index.Find(pszLineNumber);
  // The index keeps its own copy of the key, so only this test notices an item renamed in place.
  return IsItemOf(found, pszLineNumber) ? found : nullptr;
}

CItem* CItemArray::FindItem(const char* pszLineNumber) const {
  if (pszLineNumber == nullptr) return nullptr;
  if (CItem* item = Lookup(pszLineNumber)) return item;
  // A miss, or a hit changed since it was read: the items themselves decide.
  Reindex();
  return Lookup(pszLineNumber);
}
