// The END line and the contract checks that decide whether the contract file is written.
#include "generator/passfile/contract_end.h"

#include <cstdio>

#include "contract/helpers/fatal_error.h"
#include "contract/helpers/flag_word.h"
#include "contract/helpers/no_value.h"
#include "contract/helpers/string_helpers.h"
#include "contract/helpers/version_text.h"
#include "contract/records/contract.h"
#include "contract/records/remaining_quantities.h"
#include "generator/passfile/item_descriptions.h"
#include "generator/passfile/line_handlers.h"
#include "generator/passfile/line_table.h"
#include "generator/passfile/pass_file_reader.h"
#include "generator/passfile/record_text_limits.h"
#include "generator/readers/con_file_name.h"
#include "generator/readers/run_state.h"

namespace {

constexpr char kNoContractId[] = "Contract file %s not created: has no Contract ID (line %lu)";

// The name of the contract's file, as the messages about it give it.
struct ContractFileName {
  explicit ContractFileName(const CContract& contract) { MakeConFileName(text, contract.pszContractID); }
  char text[kRunFileNameSize];
};

// A sub-item is complete when its numbers are all there and its item is not over-assigned below
// the row's parent.
void RecalcSubItemFlags(const CContract& contract, const CRemainingQuantities& remaining,
                        const CSubcontract& row) {
  for (const auto& entry : row.m_SubItems) {
    CSubItem& sub_item = *entry.value;
    const CItem* item = contract.FindItem(entry.key.c_str());
    const bool complete = HasValue(sub_item.m_fQuan) && HasValue(sub_item.m_fUP) &&
                          HasValue(sub_item.m_fExt) && remaining.Of(item, row.GetParent()) >= 0;
    SetFlag(&sub_item.m_wFlags, kSubItemComplete, complete ? 1 : 0);
  }
}

// Completeness of every sub-item, then of every row from the deepest rows up. A sub-item's
// completeness decides nothing that counts against an item and a row's nothing about a sub-item,
// so the rows are settled in one pass once all sub-items are.
void RecalcCompleteness(CContract& contract) {
  if (!contract.m_pWinMeta) return;
  CWinMeta& layer = *contract.m_pWinMeta;
  const CRemainingQuantities remaining(contract);
  for (const auto& row : layer.m_Rows) {
    if (row) RecalcSubItemFlags(contract, remaining, *row);
  }
  layer.RecalcCompleteFromSubItems(IsFlagSet(contract.m_wFlags, kContractOnlyAmountChanges));
}

}  // namespace

void FinishContract(PassFileReader& reader, CContract& contract) {
  if (contract.m_pWinMeta) contract.m_pWinMeta->ResolveParents();
  AddDescriptionPart(reader, nullptr, nullptr, kLineEnd);
  SetFlag(&contract.m_wFlags, kContractInformational, 0);
  SetFlag(&contract.m_wFlags, kContractModified, 0);
  SetFlag(&contract.m_wFlags, kContractBidErrors, 0);
  contract.iGeneratorVersion = GetProgramVersionNumber();
  contract.iAmendCount = 0;
  contract.dwCheckValue = 0;
  RecalcCompleteness(contract);
}

int ValidateContract(const CContract& contract, const char* name) {
  int items = 0;
  int sections = 0;
  for (const auto& row : contract.m_Items) {
    if (!row) continue;
    ++(IsFlagSet(row->m_wFlags, kItemSection) ? sections : items);
  }
  const unsigned long line = PassLineNumber();
  bool refused = false;
  auto refuse = [&](bool condition, const char* format) {
    if (!condition) return;
    ReportWarning(format, name, line);
    refused = true;
  };
  refuse(IsBlank(contract.pszContractID), kNoContractId);
  refuse(items == 0, "Contract file %s not created: has no Items (line %lu)");
  refuse(sections == 0, "Contract file %s not created: has no Sections (line %lu)");
  if (refused) return kContractRefused;
  if (IsBlank(contract.pszShortDescription))
    ReportWarning("Contract %s has no Short Description (line %lu)", name, line);
  if (IsBlank(contract.pszLongDescription))
    ReportWarning("Contract %s has no Long Description (line %lu)", name, line);
  return kContractRead;
}

int FinishUnendedContract(PassFileReader& reader, CContract& contract) {
  FinishContract(reader, contract);
  const ContractFileName name(contract);
  ReportWarning("Contract %s has no END line (line %lu)", name.text, PassLineNumber());
  if (IsBlank(contract.pszContractID)) {
    // Not a warning: without an ID there is no file to write the contract to.
    std::printf("%s", kFatalErrorPrefix);
    std::printf(kNoContractId, name.text, PassLineNumber());
    std::printf("\n");
    return kContractRefused;
  }
  CutLongDescription(contract);
  CutOverlongTexts(contract, name.text);
  return kContractUnended;
}

namespace passfile {

int EndLine(PassFileReader& reader, CContract& contract, const PassLine& line) {
  FinishContract(reader, contract);
  const ContractFileName name(contract);
  if (!IsTrueText(line.Field(2))) {
    ReportWarning("Contract file %s not created: Error from Passfile: %s", name.text, line.Field(3));
    return kContractRefused;
  }
  CutLongDescription(contract);
  const int result = ValidateContract(contract, name.text);
  if (result == kContractRead) CutOverlongTexts(contract, name.text);
  return result;
}

}  // namespace passfile
