/*
 * Tests a contract ID against the "ContID" values held by the option reader, so the command line
 * must be parsed before the first call.
 */
#include "generator/morlend/contid_filter.h"

#include "contract/helpers/wildcard.h"
#include "generator/readers/options.h"

namespace {
constexpr char kContIDOption[] = "ContID";
}  // namespace

bool MatchContIDFilter(const char* contract_id) {
  const int count = ArgCount(kContIDOption);
  if (count == 0) return true;
  for (int i = count - 1; i >= 0; --i) {
    if (MatchWildcardList(contract_id, ArgGetValue(kContIDOption, i), false)) return true;
  }
  return false;
}
