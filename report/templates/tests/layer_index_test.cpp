/*
 * Checks the child counts and child amounts that IndexOfLayer gives for a layer against a plain
 * recount over its rows. FillTree makes a large repeatable tree, AdvanceReportState walks it
 * through a ReportContext, and the visited rows are compared with WalkOrder. The second test asks
 * one context about a layer that grows and then about another layer, since an index made earlier
 * must not be handed out for either.
 */
#include "report/templates/layer_index.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "contract/checks/subcontract_totals.h"
#include "contract/helpers/flag_word.h"
#include "contract/records/contract.h"
#include "report/templates/report_context.h"
#include "report/templates/report_walk.h"
#include "testsupport/layer_fixture.h"

namespace tmpl {
namespace {

// A layer of 300 rows whose parents are rows before or after them, some rows without sub-items
// (so their descendants get none either), and typed amounts on every row.
void FillTree(CWinMeta& layer) {
  AddColumns(layer, 20);
  std::uint32_t seed = 7;
  // The seed is fixed, so each run builds the same tree. The draws share one sequence, so adding
  // or moving a call changes the rows that follow.
  const auto next = [&seed](std::uint32_t range) {
    seed = seed * 214013u + 2531011u;
    return (seed >> 16 & 0x7FFF) % range;
  };
  constexpr int kRows = 300;
  char number[16];
  char parent[16];
  for (int i = 1; i <= kRows; ++i) {
    std::snprintf(number, sizeof number, "%.8d", i);
    std::snprintf(parent, sizeof parent, "%.8d", static_cast<int>(next(kRows)) + 1);
    CSubcontract* row = AddRow(layer, number, next(4) == 0 ? "" : parent);
    row->SetCellText(("$1," + std::to_string(i) + ".25").c_str(), kAmountColumn);
    if (next(5) == 0) SetFlag(&row->m_wFlags, kSubUsesSubItems, 0);
  }
  // Must follow the loop, since a row may name a parent with a higher number. A draw can even name
  // the row itself, yet the walk is expected to visit as many rows as the layer holds.
  layer.ResolveParents();
}

TEST(LayerIndex, WalkAndChildFiguresAgreeWithTheLayer) {
  CContract contract;
  contract.m_pWinMeta = std::make_unique<CWinMeta>();
  CWinMeta& layer = *contract.m_pWinMeta;
  FillTree(layer);
  ReportContext context;
  context.m_pContract = &contract;
  context.m_pWinMeta = &layer;

  std::vector<int> walked;
  while (AdvanceReportState(&context)) {
    if (context.m_nState == kReportSubStart) walked.push_back(context.m_nSubIndex);
    const CSubcontract* row = layer.m_Rows.GetAt(context.m_nSubIndex);
    if (context.m_nState == kReportSubItemListHeader) {
      ASSERT_TRUE(row->UsesSubItems(true));
    }
    if (context.m_nState == kReportSubNoItems) {
      ASSERT_FALSE(row->UsesSubItems(true));
    }
  }
  EXPECT_EQ(walked, WalkOrder(layer));
  EXPECT_EQ(walked.size(), static_cast<std::size_t>(layer.m_Rows.GetSize()));

  const LayerIndex& index = IndexOfLayer(&context, layer);
  for (int i = 0; i < layer.m_Rows.GetSize(); ++i) {
    std::uint32_t children = 0;
    double amount = 0;
    for (const auto& row : layer.m_Rows) {
      if (row->GetParent() != layer.m_Rows.GetAt(i)) continue;
      ++children;
      amount += TypedAmount(*row);
    }
    ASSERT_EQ(index.m_childCount[static_cast<std::size_t>(i)], children) << "row " << i;
    // Amounts end in .25, which binary floating point holds exactly, so their sums are equal in
    // whatever order they are added and need no tolerance.
    ASSERT_EQ(index.m_childAmount[static_cast<std::size_t>(i)], amount) << "row " << i;
  }
}

TEST(LayerIndex, IsMadeAgainForAnotherLayerOrRowCount) {
  CWinMeta first;
  AddColumns(first, 5);
  AddRow(first, "1");
  AddRow(first, "2", "1");
  first.ResolveParents();
  ReportContext context;
  EXPECT_EQ(IndexOfLayer(&context, first).m_childCount, (std::vector<std::uint32_t>{1, 0}));

  // The layer object stays the same while its row count changes, so its address alone cannot show
  // that the index is out of date.
  AddRow(first, "3", "1");
  first.ResolveParents();
  EXPECT_EQ(IndexOfLayer(&context, first).m_childCount, (std::vector<std::uint32_t>{2, 0, 0}));

  CWinMeta second;
  AddColumns(second, 5);
  AddRow(second, "9");
  EXPECT_EQ(IndexOfLayer(&context, second).m_nFirst, 0);
  EXPECT_EQ(IndexOfLayer(&context, second).m_childCount, (std::vector<std::uint32_t>{0}));
}

}  // namespace
}  // namespace tmpl
