// Reading the pass file one contract at a time: its header and version once, then the data lines
// up to each contract's END line, cut into fields and handed to the line table's handlers.
#pragma once

#include "contract/helpers/text_mode_file.h"
#include "generator/passfile/pass_file_state.h"

class CContract;

// Results of ReadContract and ReadContractLines.
inline constexpr int kContractRead = 0;     // a contract was read and is to be written
inline constexpr int kPassFileEnded = 1;    // the file ended before any line of a new contract
inline constexpr int kContractRefused = 2;  // a contract was read and refused
inline constexpr int kContractUnended = 3;  // the file ended inside a contract, which is written

// The pass-file versions (times 100) that are read; the file of any other version has no contracts.
inline constexpr int kPassFileVersions[] = {100, 200, 300};

// Reads the next contract of the open pass file into the contract; on the
// first call of the run the header is read first. Every contract carries the run's version in
// iPassFileVersion. Returns one of the results above.
int ReadContract(PassFileReader& reader, TextModeFile& file, CContract& contract, bool first_call);

// Reads the header: "Contract Pass File" and the version, or a first line of the older export
// format (version 100), which is read again as data. Stores the version in iPassFileVersion; 0 at
// the end of the file, else 1. A file beginning otherwise ends the run.
int ReadPassHeader(TextModeFile& file, CContract& contract);

// Reads lines up to and including the contract's END line, calling each known line type's
// handler; lines of other types are ignored. Returns as ReadContract.
int ReadContractLines(PassFileReader& reader, TextModeFile& file, CContract& contract);

// Reads the first field of a line, line ends and blanks before it skipped, and classifies it: 0 for
// "Contract Pass File", 1 to 24 for the older export's record names, in *type. Returns 0 when the
// field ended at a comma, 2 when it ended its line, 1 at the end of the file before it; -1, with a
// warning and the rest of the line skipped, for any other field.
int ReadRecordType(TextModeFile& file, int* type);
