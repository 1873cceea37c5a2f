/*
 * Works out one item's extension or unit price from the other known values and decides whether the
 * row belongs in a total. Numbers pass through a finite check before they are stored, so an
 * infinite or undefined result turns into NoValue, which ItemCountsInTotal then rejects.
 */
#include "contract/checks/item_totals.h"

#include <cmath>

#include "contract/helpers/flag_word.h"
#include "contract/helpers/no_value.h"
#include "contract/helpers/number_format.h"

namespace {

double FiniteOrNoValue(double value) { return std::isfinite(value) ? value : NoValue(); }

double RoundItemValue(const CItem* pItem, double value, int nDecimals) {
  return HasValue(value) && pItem != nullptr ? RoundToDecimals(value, nDecimals) : value;
}

}  // namespace

bool ItemCountsInTotal(const CItem& item) {
  return HasValue(item.fExtension) &&
         (IsFlagSet(item.m_wFlags, kItemSection) || !IsFlagSet(item.m_wFlags, kItemFixedPrice) ||
          IsFlagSet(item.m_wFlags, kItemPriceEntered));
}

int CalcItemExtension(const CContract& contract, CItem& item) {
  if (IsFlagSet(item.m_wFlags, kItemSection)) return 0;
  const int decimals = contract.byExtensionDecimals;
  if (HasValue(item.fQuantity) && HasValue(item.fUnitPrice)) {
    item.fExtension = FiniteOrNoValue(RoundToDecimals(item.fQuantity * item.fUnitPrice, decimals));
  } else if (HasValue(item.fExtension) && item.fExtension != 0 && HasValue(item.fQuantity)) {
    // Extension 100, quantity 3 and 2 decimals give a unit price of 33.33; the extension itself is
    // left at 100 by this call.
    item.fUnitPrice = FiniteOrNoValue(RoundToDecimals(item.fExtension / item.fQuantity, decimals));
  } else {
    // Also reached with a known unit price but no quantity: an extension left from earlier is
    // dropped.
    SetNoValue(&item.fExtension);
  }
  return 0;
}

double RoundQuantity(const CContract*, const CItem* pItem, double value, int nDecimals) {
  return RoundItemValue(pItem, value, nDecimals);
}

double RoundUnitPrice(const CContract*, const CItem* pItem, double value, int nDecimals) {
  return RoundItemValue(pItem, value, nDecimals);
}
