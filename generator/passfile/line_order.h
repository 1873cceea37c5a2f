// The order check of the lines that add to the last section or item row.
#pragma once

class CContract;
class CItem;

// The last row of the contract's items when it is a section row exactly when the flag asks for
// one; otherwise ends the run naming the line type and the line.
CItem& CheckLineOrder(CContract& contract, int line_type, bool section_row);
