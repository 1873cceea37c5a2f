// The nineteen contract header texts that contract file records 521 to 539 carry, in record order.
#pragma once

#include <iterator>

#include "contract/con_tags.h"
#include "contract/contract.h"

// Pointers to members let one loop handle these texts for any contract, as
// contract.*kConHeaderTexts[i]. The index is the record's tag less 521, so pszContractID at index
// 2 belongs to 523.
inline constexpr char* CContract::*kConHeaderTexts[] = {
    &CContract::pszLettingID,       &CContract::pszCallOrder,          &CContract::pszContractID,
    &CContract::pszAltContractIDs,  &CContract::pszLocation,           &CContract::pszShortDescription,
    &CContract::pszLongDescription, &CContract::pszContractType,       &CContract::pszContractType2,
    &CContract::pszHighwayNumber,   &CContract::pszControllingProject, &CContract::pszControllingRoute,
    &CContract::pszFundType,        &CContract::pszProjectNumber,      &CContract::pszRoadName,
    &CContract::pszRoute,           &CContract::pszSerialNum,          &CContract::pszExtra,
    &CContract::pszAgency,
};
// Only the number of entries is checked; two swapped entries would still compile and exchange
// their records.
static_assert(std::size(kConHeaderTexts) == kTagLastHeaderText - kTagFirstHeaderText + 1);
