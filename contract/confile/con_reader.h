// Reading a contract file (".CON", a bid file ".zvt") into a new contract. Files that are
// not compressed read as well.
#pragma once

#include <memory>

class CContract;

// On 0 the out parameter holds the new contract, with parents, completeness and totals
// rebuilt and the modified flag clear; on any other status (con_status.h) it is empty.
int ReadCon(std::unique_ptr<CContract>& pContract, const char* pszPath);
