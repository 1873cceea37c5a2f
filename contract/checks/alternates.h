// Alternate resolution: of the alternates of one group (characters 1-2 of the alternate code)
// the lowest-priced letter (character 3) is chosen and the others are left out of the totals.
// Codes are compared without regard to case; a null code is the empty code.
#pragma once

#include <forward_list>
#include <string_view>

#include "contract/records/contract.h"
#include "contract/records/item.h"

// One alternate code met during a resolution, with the summed value of its rows (NoValue once
// the code is out).
struct AlternateNode {
  std::string_view strAltCode;  // borrowed from the first row of the code
  double fValue;
  bool bValid;
};

// New codes go to the front, so the list runs in reverse order of first appearance.
using AlternateList = std::forward_list<AlternateNode>;

// Adds row nIndex to the list when it is an alternate or an option (flag bit 3 or 4): its value
// joins the node of its code, or starts a new node at the front. A row that does not qualify
// takes its whole code out. Section rows qualify with a total above 0; items when they count.
void AddAlternateNode(AlternateList& list, const CContract& contract, int nIndex);

// Leaves one value per group, the lowest; among equal lowest ones the node nearest the front.
// With bInvalidOut every node that is not valid is taken out first.
void ResolveAlternates(AlternateList& list, bool bInvalidOut);

// A row that is not an alternate, or is taken as a plain item (bit 13), is chosen when it
// counts; an alternate is chosen when its code kept its value.
bool IsAlternateChosen(const AlternateList& list, const CItem& item);

// The first two characters of the item's alternate code (empty without an item).
char* GetAlternateGroup(char (&szGroup)[3], const CContract& contract, int nIndex);

// Both items have a non-empty alternate code and the first two characters are equal.
bool SameAlternateGroup(const CContract& contract, int nIndexA, int nIndexB);

// The number of distinct letters in row nStart's group: over the section rows from nStart to the
// end when it is a section row, else over the rows from nStart up to the next section row. At
// most the first 63 codes of the group are looked at.
int CountAlternates(const CContract& contract, int nStart);
