// The sample contract of the editor's tests: the rich contract with nesting allowed and a third
// tier of subcontractors.
#pragma once

#include "contract/checks/contract_totals.h"
#include "contract/helpers/flag_word.h"
#include "testsupport/rich_contract.h"

// Rows 3 to 5: a grandchild of "Top Sub", a second child of it and one more top-level row.
inline void FillNestedSampleContract(CContract& contract) {
  FillRichContract(contract);
  SetFlag(&contract.m_wFlags, kContractAllowNestedSubs, 1);
  CWinMeta& layer = *contract.m_pWinMeta;
  AddRichRow(layer, "00000004", "00000002", "Grandchild Paving");
  AddRichRow(layer, "00000005", "00000001", "Second Tier Striping");
  AddRichRow(layer, "00000006", "", "Guard Rail Co");
  layer.ResolveParents();
  layer.RecalcComplete(-1, false);
  RecalcContract(contract);
}
