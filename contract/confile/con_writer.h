// Writing a contract to a contract file (".CON", or a bid file ".zvt"): a gzip stream of
// the magic and the tagged records.
#pragma once

class CContract;

// Writes the contract to the path, replacing the file there only when the whole file was
// written; on failure an existing file is left as it was. Stores the contract's check value
// and data version first. Returns 0 or a status code of con_status.h; a text too long for
// one record refuses the whole contract with "Cannot write file" before anything is written.
int WriteCon(CContract& contract, const char* pszPath);
