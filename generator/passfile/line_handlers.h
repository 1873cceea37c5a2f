// The line handlers of the pass file's line table: each turns one line's fields into values of the
// contract being read. Every handler returns 0, except that END returns 0 (write) or 2 (refuse).
#pragma once

#include "contract/records/contract.h"
#include "generator/passfile/field_values.h"
#include "generator/passfile/pass_file_state.h"
#include "generator/passfile/pass_line.h"

namespace passfile {

using PassLineHandler = int (*)(PassFileReader& reader, CContract& contract, const PassLine& line);

// Separators of the texts that the lines append to.
inline constexpr char kLineEndSeparator[] = "\n";
inline constexpr char kBlankSeparator[] = " ";

// A line that carries nothing the contract keeps.
int NothingLine(PassFileReader& reader, CContract& contract, const PassLine& line);

// One field of the line appended to a contract text with the separator (none: the text is set).
template <char* CContract::*kText, int kField, const char* kSeparator>
int ContractTextLine(PassFileReader&, CContract& contract, const PassLine& line) {
  AppendField(&(contract.*kText), line.Field(kField), kSeparator);
  return 0;
}

// Fields 2 and 3 of the line set two contract texts.
template <char* CContract::*kFirst, char* CContract::*kSecond>
int ContractTextPairLine(PassFileReader&, CContract& contract, const PassLine& line) {
  AppendField(&(contract.*kFirst), line.Field(2), nullptr);
  AppendField(&(contract.*kSecond), line.Field(3), nullptr);
  return 0;
}

// The header lines.
int LettingDateLine(PassFileReader& reader, CContract& contract, const PassLine& line);
int ContractIdLine(PassFileReader& reader, CContract& contract, const PassLine& line);
int HighwayLine(PassFileReader& reader, CContract& contract, const PassLine& line);
int GeneratedLine(PassFileReader& reader, CContract& contract, const PassLine& line);
int CountyLine(PassFileReader& reader, CContract& contract, const PassLine& line);
int SiteLine(PassFileReader& reader, CContract& contract, const PassLine& line);
int SiteDatesLine(PassFileReader& reader, CContract& contract, const PassLine& line);
int SiteTypeDaysLine(PassFileReader& reader, CContract& contract, const PassLine& line);
int NoteLine(PassFileReader& reader, CContract& contract, const PassLine& line);
int NoteTextLine(PassFileReader& reader, CContract& contract, const PassLine& line);

// Sections and items.
int SectionLine(PassFileReader& reader, CContract& contract, const PassLine& line);
int SectionTextLine(PassFileReader& reader, CContract& contract, const PassLine& line);
int ItemLine(PassFileReader& reader, CContract& contract, const PassLine& line);
int ItemQuantityLine(PassFileReader& reader, CContract& contract, const PassLine& line);
int ItemMarksLine(PassFileReader& reader, CContract& contract, const PassLine& line);
int ItemDescriptionLine(PassFileReader& reader, CContract& contract, const PassLine& line);

// Subcontractor rows of the prime layer. Cell 10 holds the row's sub type code.
inline constexpr int kSubTypeCell = 10;
int NewSubLine(PassFileReader& reader, CContract& contract, const PassLine& line);
int SubTypeLine(PassFileReader& reader, CContract& contract, const PassLine& line);
int SubAmountLine(PassFileReader& reader, CContract& contract, const PassLine& line);
int SubDefaultsLine(PassFileReader& reader, CContract& contract, const PassLine& line);

// The last row of the prime layer; ends the run when the contract has none yet.
CSubcontract& LastSubcontract(CContract& contract);
// Cells first to first + count - 1 of the row from fields 2 onwards.
void FillCells(CSubcontract& row, const PassLine& line, int first, int count);

// Cells of the last row from fields 2 onwards.
template <int kFirstCell, int kCellCount>
int SubCellsLine(PassFileReader&, CContract& contract, const PassLine& line) {
  FillCells(LastSubcontract(contract), line, kFirstCell, kCellCount);
  return 0;
}

// Sub-items of the last row.
int SubItemLine(PassFileReader& reader, CContract& contract, const PassLine& line);
int SubItemPriceLine(PassFileReader& reader, CContract& contract, const PassLine& line);
int SubItemUnitLine(PassFileReader& reader, CContract& contract, const PassLine& line);
int SubItemRemarksLine(PassFileReader& reader, CContract& contract, const PassLine& line);

// The end of the contract.
int EndLine(PassFileReader& reader, CContract& contract, const PassLine& line);

}  // namespace passfile
