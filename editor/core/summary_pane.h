// The subcontractor summary pane apart from its widgets: the header field texts, the re-laying of
// its fields for the layer's font, and the totals block ("Subcontractors total entered:", the
// percentage of the contract total, "or", the amount) with its placement.
#pragma once

#include "editor/core/field_text.h"
#include "editor/core/geometry.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class CContract;

namespace editor {

// The header fields and labels of the summary pane.
inline constexpr int kSummaryLettingLabel = 1108;
inline constexpr int kSummaryCallOrderLabel = 1109;
inline constexpr int kSummaryContractLabel = 1110;
inline constexpr int kSummaryCountLabel = 1111;
inline constexpr int kSummaryLettingDate = 1018;
inline constexpr int kSummaryCallOrder = 1016;
inline constexpr int kSummaryContractID = 1015;
inline constexpr int kSummaryCount = 1038;
// The hidden marker under which the totals block begins.
inline constexpr int kSummaryTotalsMarker = 1101;

// The totals block's controls.
inline constexpr int kTotalsGroup = 1092;
inline constexpr int kTotalsLabel = 1094;
inline constexpr int kTotalsPercentage = 1104;
inline constexpr int kTotalsOr = 1095;
inline constexpr int kTotalsAmount = 1096;
inline constexpr int kTotalsNote = 1118;
inline constexpr char kTotalsLabelText[] = "Subcontractors total entered:";
// The block is never laid out narrower than this many characters (plus two frame widths).
inline constexpr int kTotalsMinWidthChars = 55;

enum class TotalsStyle { GroupBox, RightAligned, SunkenRightAligned, Centred };

struct TotalsControl {
  int nId;
  TotalsStyle style;
  std::string text;
  Rect rect;
};

// The block in the pane font's character width and line height, at the pane's top left: a group box
// without caption, one row of the four statics a row step (7/4 line heights) below it, each 3/2
// line heights high and half a character apart, and the note four row steps further down. The
// label is 21 characters wide, or as wide as its text when that is wider (a fixed-pitch layer font
// measures its characters at their average width, which cuts the text off).
std::vector<TotalsControl> BuildTotalsBlock(int nCharWidth, int nLineHeight, int nLabelTextWidth = 0);

// Places the block for the width (at least the minimum width plus two frame widths): the group box
// moves to the top when one is given and reaches two frame widths from the right, and the statics
// follow it down and move sideways so that the percentage ends at the middle.
void PositionTotalsBlock(std::vector<TotalsControl>& block, std::optional<int> top, int nWidth, int nMinWidth);

// The percentage and amount texts after recomputing the subcontract totals: the subcontracted total
// as a percentage of the contract total (0 without both or with a contract total of 0) in the
// layer's width and decimals followed by "% ", and as money with commas followed by " ".
struct TotalsTexts {
  std::string percentage;
  std::string amount;
};
TotalsTexts UpdateTotals(CContract& contract);

// The contract ID, the call order, the letting date as "%m-%d-%y" and the number of subcontractors.
std::vector<FieldText> SummaryFieldTexts(const CContract& contract);

// How much wider and higher a label's text is in the pane font than in its own.
struct Growth {
  int nWidth = 0;
  int nHeight = 0;
};
// A control moved (dx, dy) and grown (dw, dh).
struct ControlShift {
  int nId;
  int dx;
  int dy;
  int dw;
  int dh;
};
// The moves that make the header fields fit the pane font, from the growths of the labels 1108,
// 1109, 1110 and 1111 in that order: the left labels grow by the larger of their width growths,
// the right column moves right by it and its labels grow by theirs, the fields of the right
// column move by both; the second row moves down by the largest height growth, the marker by twice
// that.
std::vector<ControlShift> SummaryRelayShifts(const std::array<Growth, 4>& labelGrowth);

}  // namespace editor
