// The texts of the contract pane's fields, from the contract header.
#pragma once

#include "editor/core/field_text.h"

#include <string>
#include <vector>

class CContract;

namespace editor {

// The field ids of the contract pane.
inline constexpr int kFieldContractID = 1015;
inline constexpr int kFieldProjectID = 1020;
inline constexpr int kFieldPrimeID = 1042;
inline constexpr int kFieldControllingProject = 1022;
inline constexpr int kFieldPrimeName = 1043;
inline constexpr int kFieldCounty = 1019;
inline constexpr int kFieldLettingDate = 1018;
inline constexpr int kFieldDateGenerated = 1021;
inline constexpr int kFieldCheck = 1032;
inline constexpr int kFieldDescription = 1005;

// What a field shows for more than one project or county.
inline constexpr char kMultipleText[] = "Multiple";

// Runs the quiet contract check and stores the contract's check value, so both are current each
// time the pane is shown.
void RefreshContractCheck(CContract& contract);

// The fields' texts: the identifiers and names as stored, "Multiple" for a project number of more
// than one line and for more than one county, the dates as "%m/%d/%y", the check value as eight
// upper-case hexadecimal digits and the description on one line (line feeds as blanks) of at most
// 35,999 characters.
std::vector<FieldText> ContractFieldTexts(const CContract& contract);

}  // namespace editor
