// The texts that the main window shows: its title and the contract total of the status bar.
#pragma once

#include "contract/records/contract.h"

#include <string>

namespace editor {

inline constexpr char kAppTitle[] = "Pelquist Tessaly";

// Width of the contract-total pane in pixels: the default, and the range a width is clamped to.
inline constexpr int kDefaultTotalWidth = 120;
inline constexpr int kMinTotalWidth = 66;
inline constexpr int kMaxTotalWidth = 240;
// A width of -1 leaves the pane's width as it is.
inline constexpr int kKeepTotalWidth = -1;

// "Pelquist Tessaly - name.ext" with the file's name and extension, or "Pelquist Tessaly" when no
// contract is open.
std::string FrameTitle(bool bHasContract, const std::string& strPathName);

// The pane width for a requested width: 0 means the default, others are clamped.
int TotalPaneWidth(int nWidth);

// The contract's total as money with thousands commas, in its extension width and decimals,
// followed by one blank.
std::string ContractTotalText(const CContract& contract);

}  // namespace editor
