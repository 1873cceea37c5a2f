// The contract's item list: items and section rows in contract order, with an index of the items
// by line number.
#pragma once

#include <cstddef>
#include <cstdint>

#include "contract/records/data_array.h"
#include "contract/records/item.h"
#include "contract/records/line_number_index.h"

class CItemArray : public CDataArray<CItem> {
 public:
  // The first item (not a section row) whose line number equals the text in any letter case; null
  // when none does. Items appended since the last look-up are read into the index first; after
  // records were replaced, inserted or taken out it is made again.
  CItem* FindItem(const char* pszLineNumber) const;

  // Makes the index again at the next look-up: for line numbers or section marks changed in place.
  // Without it a change is still noticed when the item found no longer matches or when nothing
  // matches, but not when it gives an item the line number of a later one.
  void Reindex() const { m_nIndexed = 0; }

 private:
  void CatchUp() const;
  CItem* Lookup(const char* pszLineNumber) const;

  // Each line number's first item.
  mutable CLineNumberIndex m_Index;
  mutable std::size_t m_nIndexed = 0;  // slots read into the index
  mutable std::uint64_t m_nIndexedEdits = 0;
};
