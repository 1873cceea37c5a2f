// The summary pane's texts and geometry.
#include "editor/core/summary_pane.h"

#include "contract/checks/subcontract_totals.h"
#include "contract/helpers/dates.h"
#include "contract/helpers/no_value.h"
#include "contract/helpers/number_format.h"
#include "contract/helpers/string_helpers.h"
#include "contract/records/contract.h"
#include "contract/records/win_meta.h"
#include "editor/core/pane_metrics.h"

#include <algorithm>

namespace editor {
namespace {

// The default date form "%m-%d-%y".
constexpr int kDateCodeDefault = 0;
// The amount: fifteen integer digits and cents.
constexpr int kAmountWidth = 15;
constexpr int kAmountDecimals = 2;

// Both the building and the placing of the block measure from this margin; if the two used
// different values, the box's left and right margins would no longer match.
int FrameWidths2() { return 2 * kSizingFrameWidth; }

}  // namespace

std::vector<TotalsControl> BuildTotalsBlock(int nCharWidth, int nLineHeight, int nLabelTextWidth) {
  const int f2 = FrameWidths2();
  std::vector<TotalsControl> block;
  // The group box's right edge is set when the block is placed.
  constexpr int kGroupRight = 100;
  block.push_back({kTotalsGroup, TotalsStyle::GroupBox, "", {f2, 0, kGroupRight, nLineHeight}});
  // Multiplying before dividing keeps the fraction as long as possible: a line height of 13 gives
  // 22, where 13 / 4 * 7 would give 21.
  const int nStep = nLineHeight * 7 / 4;
  int nLeft = f2;
  int nTop = nStep;
  // nLeft and nTop are captured by reference: a call places its control at the current position
  // and then moves nLeft past it, so the order of the calls is the order on screen.
  auto add = [&](int nId, TotalsStyle style, int nChars, const char* pszText, int nMinWidth = 0) {
    const int nControlWidth = std::max(nChars * nCharWidth, nMinWidth);
    block.push_back({nId, style, pszText, {nLeft, nTop, nLeft + nControlWidth, nTop + nLineHeight * 3 / 2}});
    nLeft += nCharWidth / 2 + nControlWidth;
  };
  add(kTotalsLabel, TotalsStyle::RightAligned, 21, kTotalsLabelText, nLabelTextWidth);
  add(kTotalsPercentage, TotalsStyle::SunkenRightAligned, 9, "");
  add(kTotalsOr, TotalsStyle::Centred, 4, "or");
  add(kTotalsAmount, TotalsStyle::SunkenRightAligned, 16, "");
  nTop += 4 * nStep;
  // The calls above left nLeft to the right of the amount, so the note needs its own start.
  nLeft = f2 + 15 * nCharWidth;
  add(kTotalsNote, TotalsStyle::Centred, 30, "");
  return block;
}

// The moves are worked out from where the controls are now, so a second call with the same
// arguments changes nothing. Without a top the block keeps its height position, and without a
// group box it is left untouched.
void PositionTotalsBlock(std::vector<TotalsControl>& block, std::optional<int> top, int nWidth, int nMinWidth) {
  const int f2 = FrameWidths2();
  const int nW = std::max(nWidth, nMinWidth + f2);
  const auto find = [&](int nId) {
    return std::find_if(block.begin(), block.end(), [nId](const TotalsControl& control) { return control.nId == nId; });
  };
  const auto group = find(kTotalsGroup);
  const auto percentage = find(kTotalsPercentage);
  if (group == block.end()) return;
  // This must be taken before the group's rectangle is overwritten, because the statics move down
  // by the same distance.
  const int dy = top ? *top - group->rect.top : 0;
  group->rect = {group->rect.left, group->rect.top + dy, nW - f2, group->rect.bottom + dy};
  // Fixed before the loop, which moves the percentage itself. With a width of 500 and the
  // percentage ending at 300, the statics move 50 to the left.
  const int dx = percentage != block.end() ? nW / 2 - percentage->rect.right : 0;
  for (TotalsControl& control : block) {
    // The group box already has its final rectangle; shifting it here would move it twice.
    if (control.nId == kTotalsGroup) continue;
    control.rect = {control.rect.left + dx, control.rect.top + dy, control.rect.right + dx, control.rect.bottom + dy};
  }
}

TotalsTexts UpdateTotals(CContract& contract) {
  TotalsTexts texts;
  CWinMeta* pLayer = contract.GetWinMeta();
  if (pLayer == nullptr) return texts;
  // The totals read below are the results of this call, so it has to come first. It works on the
  // caller's contract, which is why the parameter is not const.
  CalcSubcontractTotals(&contract);
  const double fAmount = pLayer->fSubcontractedTotal;
  const double fTotal = contract.fContractTotal;
  // A missing value or a zero total gives 0 instead of a meaningless quotient; 250 of 1000 gives
  // 25.
  const double fPercentage = HasValue(fAmount) && HasValue(fTotal) && fTotal != 0 ? fAmount / fTotal * 100 : 0;
  char text[64];
  // Made into a string at once, because the amount is formatted into the same buffer next.
  texts.percentage = std::string(FormatNumber(text, fPercentage, pLayer->bySubWidth, pLayer->bySubDecimals, false, false)) + "% ";
  texts.amount = std::string(FormatNumber(text, fAmount, kAmountWidth, kAmountDecimals, true, true)) + " ";
  return texts;
}

std::vector<FieldText> SummaryFieldTexts(const CContract& contract) {
  char date[kDateTextSize];
  const CWinMeta* pLayer = contract.GetWinMeta();
  return {{kSummaryContractID, TextOrEmpty(contract.pszContractID)},
          {kSummaryCallOrder, TextOrEmpty(contract.pszCallOrder)},
          {kSummaryLettingDate, FormatDate(date, contract.dLetingDate, kDateCodeDefault)},
          {kSummaryCount, IntToText(pLayer != nullptr ? pLayer->m_Rows.GetSize() : 0)}};
}

std::vector<ControlShift> SummaryRelayShifts(const std::array<Growth, 4>& labelGrowth) {
  const int gL = std::max(labelGrowth[0].nWidth, labelGrowth[1].nWidth);
  const int gR = std::max(labelGrowth[2].nWidth, labelGrowth[3].nWidth);
  // Starting at 0 keeps the rows from shrinking when the labels get lower; the width growths have
  // no such floor and can be negative.
  int gH = 0;
  for (const Growth& growth : labelGrowth) gH = std::max(gH, growth.nHeight);
  // Both rows grow by gH, so the second moves down once and the marker below them twice. With gL
  // 10, gR 6 and gH 5 the contract ID moves 16 to the right and the marker 10 down.
  return {{kSummaryLettingLabel, 0, 0, gL, gH},
          {kSummaryCallOrderLabel, 0, gH, gL, gH},
          {kSummaryLettingDate, gL, 0, 0, gH},
          {kSummaryCallOrder, gL, gH, 0, gH},
          {kSummaryContractLabel, gL, 0, gR, gH},
          {kSummaryCountLabel, gL, gH, gR, gH},
          {kSummaryContractID, gL + gR, 0, 0, gH},
          {kSummaryCount, gL + gR, gH, 0, gH},
          {kSummaryTotalsMarker, 0, 2 * gH, 0, 0}};
}

}  // namespace editor
