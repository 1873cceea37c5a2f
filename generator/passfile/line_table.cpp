// The table of the 60 pass-file line types.
#include "generator/passfile/line_table.h"

#include <string_view>
#include <unordered_map>

#include "contract/helpers/text_compare.h"

using namespace passfile;

namespace {

template <char* CContract::*kText, int kField = 2>
constexpr PassLineHandler kSetText = ContractTextLine<kText, kField, nullptr>;
template <char* CContract::*kText, int kField = 2>
constexpr PassLineHandler kAppendLine = ContractTextLine<kText, kField, kLineEndSeparator>;

}  // namespace

const PassFileLineType PassFileLineTable[kPassFileLineTypeCount] = {
    {1, "ZVT Pass File", 3, NothingLine},
    {2, "LETTING01", 3, LettingDateLine},
    {8, "LETTING07", 3, ContractTextPairLine<&CContract::pszLettingID, &CContract::pszCallOrder>},
    {14, "CONTRACT01", 4, ContractIdLine},
    {15, "CONTRACT02", 7, HighwayLine},
    {16, "CONTRACT03", 6, GeneratedLine},
    {17, "CONTRACT04", 3,
     ContractTextPairLine<&CContract::pszControllingProject, &CContract::pszControllingRoute>},
    {18, "CONTRACT05", 3, NothingLine},
    {20, "CONTRACT07", 3, kSetText<&CContract::pszContractType>},
    {21, "CONTRACT08", 3, kSetText<&CContract::pszContractType2>},
    {25, "CONTRACT12", 3, kSetText<&CContract::pszFundType>},
    {37, "CONTRACT24", 3, CountyLine},
    {38, "CONTRACT25", 2, kAppendLine<&CContract::pszLocation>},
    {39, "CONTRACT26", 2, ContractTextLine<&CContract::pszShortDescription, 2, kBlankSeparator>},
    {40, "CONTRACT27", 2, kAppendLine<&CContract::pszLongDescription>},
    {42, "CONTSITE01", 2, SiteLine},
    {43, "CONTSITE02", 5, SiteDatesLine},
    {44, "CONTSITE03", 3, SiteTypeDaysLine},
    {46, "PROJECT01", 2, kAppendLine<&CContract::pszProjectNumber>},
    {47, "PROJECT02", 2, kAppendLine<&CContract::pszRoadName>},
    {48, "PROJECT03", 4, kAppendLine<&CContract::pszRoute, 4>},
    {51, "ADDEND01", 4, NoteLine},
    {52, "ADDEND02", 2, NoteTextLine},
    {53, "SECTION01", 3, SectionLine},
    {54, "SECTION02", 2, SectionTextLine},
    {55, "SECTION03", 2, SectionTextLine},
    {41, "PRIME01", 3, ContractTextPairLine<&CContract::pszPrimeID, &CContract::pszPrimeName>},
    {56, "ITEM01", 7, ItemLine},
    {57, "ITEM02", 7, ItemQuantityLine},
    {58, "ITEM03", 6, ItemMarksLine},
    {59, "ITEM04", 2, ItemDescriptionLine},
    {60, "ITEM05", 2, ItemDescriptionLine},
    {61, "ITEM06", 2, ItemDescriptionLine},
    {62, "ITEM07", 2, ItemDescriptionLine},
    {63, "ITEM08", 2, ItemDescriptionLine},
    {64, "ITEM09", 2, ItemDescriptionLine},
    {65, "ITEM10", 2, ItemDescriptionLine},
    {66, "ITEM11", 6, NothingLine},
    {67, "SUB01", 4, NewSubLine},
    {68, "SUB02", 4, SubCellsLine<3, 3>},
    {69, "SUB03", 5, SubCellsLine<6, 4>},
    {70, "SUB04", 3, SubTypeLine},
    {71, "SUB05", 3, SubCellsLine<12, 2>},
    {72, "SUB06", 3, SubCellsLine<14, 2>},
    {73, "SUB07", 5, SubAmountLine},
    {74, "SUB08", 4, SubCellsLine<20, 3>},
    {75, "SUB09", 3, SubCellsLine<23, 2>},
    {76, "SUB10", 16, SubCellsLine<25, 15>},
    {77, "SUB11", 2, SubCellsLine<40, 1>},
    {78, "SUB12", 6, SubCellsLine<41, 5>},
    {79, "SUB13", 6, SubCellsLine<46, 5>},
    {80, "SUB14", 2, SubCellsLine<51, 1>},
    {81, "SUB15", 4, SubCellsLine<52, 3>},
    {82, "SUB16", 2, SubCellsLine<55, 1>},
    {84, "SUB17", 3, SubDefaultsLine},
    {85, "SUBITEM01", 2, SubItemLine},
    {86, "SUBITEM02", 3, SubItemPriceLine},
    {87, "SUBITEM03", 3, SubItemUnitLine},
    {88, "SUBITEM04", 5, SubItemRemarksLine},
    {kLineEnd, "END", 3, EndLine},
};

const PassFileLineType* FindLineType(const char* name) {
  // Every line of the pass file is looked up: by hash, not row by row (the names are unique).
  static const auto* const kRowsByName = [] {
    auto* rows = new std::unordered_map<std::string_view, const PassFileLineType*, NoCaseHash, NoCaseEqual>;
    for (const PassFileLineType& row : PassFileLineTable) rows->emplace(row.pszName, &row);
    return rows;
  }();
  if (name == nullptr) return nullptr;
  const auto found = kRowsByName->find(std::string_view(name));
  return found != kRowsByName->end() ? found->second : nullptr;
}

const char* GetLineTypeName(int type) {
  for (const PassFileLineType& row : PassFileLineTable) {
    if (row.iType == type) return row.pszName;
  }
  return "UNKNOWN";
}
