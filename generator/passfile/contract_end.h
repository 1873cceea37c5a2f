// The end of a contract in the pass file: finishing what its lines built, and deciding whether its
// contract file is written.
#pragma once

class CContract;
struct PassFileReader;

// The finishing steps of the END line: the prime layer's parent links, the last item's
// descriptions, the header values the generator sets (flags, generator version, amendment count,
// check value) and the completeness of sub-items and rows, deepest rows first.
void FinishContract(PassFileReader& reader, CContract& contract);

// 2 (refused, with a warning for each reason) when the contract has no contract ID, no item or no
// section row; otherwise 0, with a warning for a missing short or long description. The name is
// the contract file's, which the messages name with the line.
int ValidateContract(const CContract& contract, const char* name);

// A contract whose END line never came: finished as END finishes it, with a warning, and its
// texts made fit to be written; its checks are skipped. 3 (write it), or 2 with an error when it
// has no contract ID to name its file.
int FinishUnendedContract(PassFileReader& reader, CContract& contract);
