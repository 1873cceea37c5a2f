// The nineteen contract header texts that contract file records 521 to 539 carry, in record order.
#pragma once

#include <iterator>

#include "contract/confile/con_tags.h"
#include "contract/records/contract.h"

inline constexpr auto& kConHeaderTexts = kContractHeaderTexts;
static_assert(std::size(kConHeaderTexts) == kTagLastHeaderText - kTagFirstHeaderText + 1);
