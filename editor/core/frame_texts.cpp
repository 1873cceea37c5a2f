// Title and status-bar texts of the main window.
#include "editor/core/frame_texts.h"

#include "contract/helpers/number_format.h"
#include "contract/helpers/path_parts.h"

#include <algorithm>

namespace editor {
namespace {

// Room for any formatted total: digits, commas, money signs and decimals.
constexpr std::size_t kTotalTextSize = 128;

}  // namespace

std::string FrameTitle(bool bHasContract, const std::string& strPathName) {
  std::string title = kAppTitle;
  if (!bHasContract) return title;
  return title + " - " + GetPathParts(strPathName.c_str(), kPathName | kPathExtension);
}

int TotalPaneWidth(int nWidth) {
  if (nWidth == 0) return kDefaultTotalWidth;
  return std::clamp(nWidth, kMinTotalWidth, kMaxTotalWidth);
}

std::string ContractTotalText(const CContract& contract) {
  char szTotal[kTotalTextSize];
  FormatNumber(szTotal, contract.fContractTotal, contract.byExtensionWidth, contract.byExtensionDecimals,
               true, true);
  return std::string(szTotal) + " ";
}

}  // namespace editor
