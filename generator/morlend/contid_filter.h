// The "ContID" option: which contracts of the pass file get a contract file.
#pragma once

// True when no "ContID" value was given, or when the contract ID matches one of the values (tried
// from the last given to the first), each a ';'-separated list of wildcard patterns compared
// without regard to case. Example: with "96*" and "A1;B2", "961" and "b2" match, "A12" does not.
bool MatchContIDFilter(const char* contract_id);
