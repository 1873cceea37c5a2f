// One item's share of the totals: its extension from quantity and unit price, and whether it
// counts in a total.
#pragma once

#include "contract/records/contract.h"
#include "contract/records/item.h"

// The extension has a value and the row is a section row, not a fixed-price item, or a
// fixed-price item whose price was entered.
bool ItemCountsInTotal(const CItem& item);

// Section rows are left alone. Quantity and unit price both known: the extension is their
// product; else a known quantity and a non-zero extension give the unit price, rounded with the
// extension's decimals; else the extension becomes NoValue. A result that is not finite (a
// quantity of 0, an overflow) is NoValue. Returns 0.
int CalcItemExtension(const CContract& contract, CItem& item);

// The value rounded to the decimals when it has a value and an item is given; else unchanged.
double RoundQuantity(const CContract* pContract, const CItem* pItem, double value, int nDecimals);
double RoundUnitPrice(const CContract* pContract, const CItem* pItem, double value, int nDecimals);
