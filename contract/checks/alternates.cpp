/*
 * Works out which alternates of a contract count towards its totals. A caller feeds rows through
 * AddAlternateNode in contract order, runs ResolveAlternates once, then asks IsAlternateChosen
 * about each row; the list carries the result between these steps. Its nodes view the rows' own
 * code texts, so those texts must stay unchanged while the list is in use. The group functions
 * after them work on the contract directly and need no list.
 */
#include "contract/checks/alternates.h"

#include <algorithm>
#include <vector>

#include "contract/helpers/flag_word.h"
#include "contract/records/hashed_name_map.h"
#include "contract/helpers/no_value.h"
#include "contract/checks/item_totals.h"
#include "contract/helpers/text_compare.h"

namespace {

constexpr std::size_t kMaxCountedCodes = 63;

bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return UpperAscii(x) == UpperAscii(y);
         });
}

// A code shorter than two characters is its own group, so "A" and "AB" are in different groups.
std::string_view GroupOf(std::string_view code) { return code.substr(0, 2); }

bool IsSection(const CItem& item) { return IsFlagSet(item.m_wFlags, kItemSection); }

// A section row starts a valid node only when it has a total and some item of it is priced.
bool SectionHasPricedItem(const CContract& contract, int nSection) {
  // The section row itself must exist; AddAlternateNode has already ruled out null.
  if (!HasValue(contract.m_Items.GetAt(nSection)->fExtension)) return false;
  for (int i = nSection + 1; i < contract.m_Items.GetSize(); ++i) {
    const CItem* item = contract.m_Items.GetAt(i);
    if (item == nullptr) continue;
    if (IsSection(*item)) break;
    if (HasValue(item->fExtension)) return true;
  }
  return false;
}

// Tests a row that joins an existing node. The row that starts a node is tested in
// AddAlternateNode, where a section row goes through SectionHasPricedItem instead.
bool Qualifies(const CItem& item) {
  return IsSection(item) ? HasValue(item.fExtension) && item.fExtension > 0 : ItemCountsInTotal(item);
}

// The list type is deduced so that a const list gives a const iterator and a mutable one a node
// that can be changed.
template <class List>
auto FindNode(List& list, std::string_view code) {
  return std::find_if(list.begin(), list.end(),
                      [code](const AlternateNode& node) { return EqualNoCase(node.strAltCode, code); });
}

}  // namespace

void AddAlternateNode(AlternateList& list, const CContract& contract, int nIndex) {
  const CItem* item = contract.m_Items.GetAt(nIndex);
  if (item == nullptr || !(IsFlagSet(item->m_wFlags, kItemAlternate) || IsFlagSet(item->m_wFlags, kItemOption))) {
    return;
  }
  const std::string_view code = NameKeyOf(item->pszAltCode);
  if (const auto node = FindNode(list, code); node != list.end()) {
    if (Qualifies(*item)) {
      node->bValid = true;
      // A lost value never comes back: rows of 100 and 50 make 150, an unpriced third row clears
      // it, and a fourth row of 70 leaves it cleared.
      if (HasValue(node->fValue)) node->fValue += item->fExtension;
    } else {
      SetNoValue(&node->fValue);  // one unpriced row takes the whole code out
    }
    return;
  }
  const bool valid = IsSection(*item) ? SectionHasPricedItem(contract, nIndex) : ItemCountsInTotal(*item);
  list.push_front(AlternateNode{code, valid ? item->fExtension : NoValue(), valid});
}

void ResolveAlternates(AlternateList& list, bool bInvalidOut) {
  if (bInvalidOut) {
    for (AlternateNode& node : list) {
      if (!node.bValid) SetNoValue(&node.fValue);
    }
  }
  // Each pass leaves at most one value in the front node's group. With 300, 200 and 250 in list
  // order, 200 clears 300 and becomes the lowest, then 250 is cleared against it. Clearing a node
  // keeps its code, so the group can still be compared after the front node has lost its value.
  for (auto front = list.begin(); front != list.end(); ++front) {
    if (!HasValue(front->fValue)) continue;
    AlternateNode* lowest = &*front;
    for (auto later = std::next(front); later != list.end(); ++later) {
      if (!HasValue(later->fValue) || !EqualNoCase(GroupOf(later->strAltCode), GroupOf(front->strAltCode))) {
        continue;
      }
      // The strict comparison lets the earlier node win a tie.
      if (later->fValue < lowest->fValue) {
        SetNoValue(&lowest->fValue);
        lowest = &*later;
      } else {
        SetNoValue(&later->fValue);
      }
    }
  }
}

bool IsAlternateChosen(const AlternateList& list, const CItem& item) {
  if (!IsFlagSet(item.m_wFlags, kItemAlternate) || IsFlagSet(item.m_wFlags, kItemAlternateAsPlain)) {
    return ItemCountsInTotal(item);
  }
  // An alternate whose code was never added to the list is not chosen.
  const auto node = FindNode(list, NameKeyOf(item.pszAltCode));
  return node != list.end() && HasValue(node->fValue);
}

char* GetAlternateGroup(char (&szGroup)[3], const CContract& contract, int nIndex) {
  const CItem* item = contract.m_Items.GetAt(nIndex);
  const std::string_view group = GroupOf(NameKeyOf(item != nullptr ? item->pszAltCode : nullptr));
  // The group has at most two characters, so the terminator always fits in the three-character
  // buffer.
  group.copy(szGroup, group.size());
  szGroup[group.size()] = '\0';
  return szGroup;
}

bool SameAlternateGroup(const CContract& contract, int nIndexA, int nIndexB) {
  const CItem* a = contract.m_Items.GetAt(nIndexA);
  const CItem* b = contract.m_Items.GetAt(nIndexB);
  if (a == nullptr || b == nullptr) return false;
  const std::string_view codeA = NameKeyOf(a->pszAltCode);
  const std::string_view codeB = NameKeyOf(b->pszAltCode);
  // Two empty codes do not match here, although ResolveAlternates puts them in one group.
  return !codeA.empty() && !codeB.empty() && EqualNoCase(GroupOf(codeA), GroupOf(codeB));
}

int CountAlternates(const CContract& contract, int nStart) {
  const CItem* start = contract.m_Items.GetAt(nStart);
  if (start == nullptr || nStart < 0) return 0;
  const bool sections = IsSection(*start);
  std::vector<char> letters;
  // The limit applies to codes collected before duplicates are dropped, so repeated letters use it
  // up too.
  for (int i = nStart; i < contract.m_Items.GetSize() && letters.size() < kMaxCountedCodes; ++i) {
    const CItem* item = contract.m_Items.GetAt(i);
    if (item == nullptr) continue;
    if (sections != IsSection(*item)) {
      if (sections) continue;  // items between the sections
      break;                   // the next section ends the rows of a section
    }
    // The start row is compared with itself as well, so it counts when it has a code; without one
    // nothing matches and the result is 0.
    if (!SameAlternateGroup(contract, nStart, i)) continue;
    const std::string_view code = NameKeyOf(item->pszAltCode);
    // A code without a letter counts as the empty letter.
    letters.push_back(code.size() > 2 ? UpperAscii(code[2]) : '\0');
  }
  // Sorting brings equal letters together, since unique drops only neighbouring duplicates: b, A
  // and B become A, B, B and count as 2.
  std::sort(letters.begin(), letters.end());
  return static_cast<int>(std::unique(letters.begin(), letters.end()) - letters.begin());
}
