// The contract loop: one contract of the pass file after the other, each copied from the template
// contract, read, filtered, recomputed, stamped and written to its contract file, with the script
// hooks around each step.
#pragma once

struct MorlendRun;
class CContract;

// Runs the loop over the pass file and gives the number of contracts read (also those refused,
// filtered out or skipped); the number written goes to *written. Per contract: "PreReadProp", the
// read, "PostReadProp", the "ContID" filter, the second layer's flag, the totals, the file name,
// the timestamp entry, "SkipCont" (non-zero skips the contract), "PreWriteProp", the write and
// "PostWriteProp". "PreReadProp" runs once more than there are contracts. Each contract is the
// engine's current contract from its first hook until just before it is deleted.
int ProcessContracts(MorlendRun& run, const char* pass_file_name, const CContract& template_contract,
                     int* written);
