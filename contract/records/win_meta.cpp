#include "contract/records/win_meta.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "contract/helpers/flag_word.h"
#include "contract/helpers/text_compare.h"
#include "contract/records/field_copy.h"

namespace {

constexpr int kHighestNumber = 199;
constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

// The leading decimal integer of a row number; 0 when there is none, -1 when it is too big.
long long LeadingInteger(const char* pszText) {
  if (pszText == nullptr) return 0;
  std::string_view text(pszText);
  const std::size_t start = text.find_first_not_of(kWhiteSpace);
  if (start == std::string_view::npos) return 0;
  text.remove_prefix(start);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) return -1;
  return end == text.data() ? 0 : value;
}

// The text without white space at either end.
std::string_view Trimmed(const char* pszText) {
  std::string_view text(pszText != nullptr ? pszText : "");
  const std::size_t first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

// The text with its ASCII letters in upper case: two texts that EqualsNoCase finds equal fold alike.
std::string Folded(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = UpperAscii(c);
  return folded;
}

}  // namespace

CWinMeta::~CWinMeta() { records::FreeTexts(*this, records::kLayerFields); }

void CWinMeta::Copy(const CWinMeta& other) {
  if (&other == this) return;
  records::CopyFields(*this, other, records::kLayerFields);
  m_Columns.Copy(other.m_Columns);
  m_Rows.Copy(other.m_Rows);
  m_Filters.Copy(other.m_Filters);
  m_TemplateLines.AppendAll(other.m_TemplateLines);
  m_DefaultValues.AppendAll(other.m_DefaultValues);
}

CSubcontract* CWinMeta::AddSubcontract(int nIndex, int nCells) {
  if (nIndex < -1) return nullptr;
  return m_Rows.InsertAt(nIndex, std::make_unique<CSubcontract>(nCells == -1 ? GetColumnCount() : nCells));
}

void CWinMeta::ResolveParents() {
  // Each row in order takes the row its cell 3 names, unless that row's tree already has this
  // row at its top (which would close a loop). The numbers are looked up in one index and each
  // tree's top is kept by union-find, so a large layer or a deep chain resolves in about linear
  // time where a search per row and a climb per chain were quadratic.
  const int nRows = m_Rows.GetSize();
  std::unordered_map<std::string, int> byNumber;
  for (int i = 0; i < nRows; ++i) {
    CSubcontract* row = m_Rows.GetAt(i);
    if (row == nullptr) continue;
    row->m_pParent = nullptr;
    if (const char* number = row->GetNumber()) byNumber.try_emplace(Folded(number), i);
  }
  std::vector<int> towardsTop(static_cast<std::size_t>(nRows));
  for (int i = 0; i < nRows; ++i) towardsTop[static_cast<std::size_t>(i)] = i;
  const auto topOf = [&towardsTop](int i) {
    while (towardsTop[static_cast<std::size_t>(i)] != i) {
      int& next = towardsTop[static_cast<std::size_t>(i)];
      next = towardsTop[static_cast<std::size_t>(next)];
      i = next;
    }
    return i;
  };
  for (int i = 0; i < nRows; ++i) {
    CSubcontract* row = m_Rows.GetAt(i);
    if (row == nullptr) continue;
    const std::string_view number = Trimmed(row->GetCellText(kParentNumberColumn));
    if (number.empty()) continue;
    const auto found = byNumber.find(Folded(number));
    if (found == byNumber.end()) continue;
    const int top = topOf(found->second);
    if (top == i) continue;
    row->m_pParent = m_Rows.GetAt(found->second);
    towardsTop[static_cast<std::size_t>(i)] = top;
  }
}

std::vector<int> CWinMeta::GetParentIndexes() const {
  std::unordered_map<const CSubcontract*, int> indexOf;
  for (int i = 0; i < m_Rows.GetSize(); ++i) {
    if (const CSubcontract* row = m_Rows.GetAt(i)) indexOf.emplace(row, i);
  }
  std::vector<int> parents(static_cast<std::size_t>(m_Rows.GetSize()), -1);
  for (int i = 0; i < m_Rows.GetSize(); ++i) {
    const CSubcontract* row = m_Rows.GetAt(i);
    if (row == nullptr || row->GetParent() == nullptr) continue;
    const auto found = indexOf.find(row->GetParent());
    if (found != indexOf.end()) parents[static_cast<std::size_t>(i)] = found->second;
  }
  return parents;
}

std::vector<int> CWinMeta::GetRowDepths(const std::vector<int>& parents) {
  // Climbing only until a row whose depth is known, so every row is climbed once.
  const std::size_t nRows = parents.size();
  std::vector<int> depth(nRows, -1);
  std::vector<int> climb;
  for (std::size_t i = 0; i < nRows; ++i) {
    int at = static_cast<int>(i);
    while (at >= 0 && depth[static_cast<std::size_t>(at)] < 0) {
      climb.push_back(at);
      at = parents[static_cast<std::size_t>(at)];
    }
    int known = at >= 0 ? depth[static_cast<std::size_t>(at)] : -1;
    for (auto up = climb.rbegin(); up != climb.rend(); ++up) depth[static_cast<std::size_t>(*up)] = ++known;
    climb.clear();
  }
  return depth;
}

std::vector<int> CWinMeta::GetRowsTopDown(const std::vector<int>& parents) {
  const std::vector<int> depth = GetRowDepths(parents);
  std::vector<int> order(parents.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(), [&depth](int a, int b) {
    return depth[static_cast<std::size_t>(a)] < depth[static_cast<std::size_t>(b)];
  });
  return order;
}

std::vector<char> CWinMeta::GetRowsUsingSubItems() const {
  // Parents are settled before their children, so a deep chain costs one step a row, not a climb.
  const std::vector<int> parents = GetParentIndexes();
  std::vector<char> uses(parents.size(), 0);
  for (const int i : GetRowsTopDown(parents)) {
    const CSubcontract* row = m_Rows.GetAt(i);
    if (row == nullptr || !row->UsesSubItems(false)) continue;
    const int parent = parents[static_cast<std::size_t>(i)];
    uses[static_cast<std::size_t>(i)] =
        parent >= 0 ? uses[static_cast<std::size_t>(parent)]
                    : row->GetParent() == nullptr || row->GetParent()->UsesSubItems(true);
  }
  return uses;
}

bool CWinMeta::RecalcRowComplete(int nRow, bool bSkipTarnhold) {
  CSubcontract* row = m_Rows.GetAt(nRow);
  return row != nullptr && row->RecalcComplete(*this, bSkipTarnhold);
}

bool CWinMeta::RecalcComplete(int nRow, bool bSkipTarnhold) {
  if (nRow != -1) return RecalcRowComplete(nRow, bSkipTarnhold);
  return RecalcRowsBottomUp(bSkipTarnhold, false);
}

bool CWinMeta::RecalcCompleteFromSubItems(bool bSkipTarnhold) { return RecalcRowsBottomUp(bSkipTarnhold, true); }

bool CWinMeta::RecalcRowsBottomUp(bool bSkipTarnhold, bool bFromSubItems) {
  // Deepest rows first, so that every parent takes in its children's final state once. This
  // ends where rolling each row up to the top in turn ends, without walking every chain of
  // ancestors once per row (cubic in the depth of a tree that a file can make deep).
  const std::vector<int> parents = GetParentIndexes();
  const std::vector<int> topDown = GetRowsTopDown(parents);
  std::vector<char> hasChild(parents.size(), 0);
  std::vector<char> hasIncompleteChild(parents.size(), 0);
  for (auto at = topDown.rbegin(); at != topDown.rend(); ++at) {
    const std::size_t i = static_cast<std::size_t>(*at);
    CSubcontract* row = m_Rows.GetAt(*at);
    if (row == nullptr) continue;
    if (bFromSubItems) row->RecalcSubItemsFlag();
    if (hasChild[i] || bFromSubItems)
      SetFlag(&row->m_wFlags, kSubAllChildrenComplete, hasIncompleteChild[i] ? 0 : 1);
    const bool complete = row->RecalcOwnComplete(*this, *at, bSkipTarnhold);
    if (parents[i] >= 0) {
      hasChild[static_cast<std::size_t>(parents[i])] = 1;
      if (!complete) hasIncompleteChild[static_cast<std::size_t>(parents[i])] = 1;
    }
  }
  bool allComplete = true;
  for (const auto& row : m_Rows) {
    if (row && !IsFlagSet(row->m_wFlags, kSubComplete)) allComplete = false;
  }
  return allComplete;
}

bool CWinMeta::IsRowComplete(int nRow) const {
  const CSubcontract* row = m_Rows.GetAt(nRow);
  return row != nullptr && IsFlagSet(row->m_wFlags, kSubComplete);
}

CCellData* CWinMeta::GetCell(int nRow, int nColumn) const {
  const CSubcontract* row = m_Rows.GetAt(nRow);
  return row != nullptr ? row->m_Cells.GetAt(nColumn) : nullptr;
}

int CWinMeta::GetFirstChild(int nRow) const {
  if (nRow == -1) {
    for (int i = 0; i < m_Rows.GetSize(); ++i) {
      const CSubcontract* row = m_Rows.GetAt(i);
      if (row != nullptr && row->GetParent() == nullptr) return i;
    }
    return -1;
  }
  const CSubcontract* parent = m_Rows.GetAt(nRow);
  if (parent == nullptr || nRow < 0) return -1;
  for (int i = 0; i < m_Rows.GetSize(); ++i) {
    const CSubcontract* row = m_Rows.GetAt(i);
    if (row != nullptr && row->GetParent() == parent) return i;
  }
  return GetNextSibling(nRow);
}

int CWinMeta::GetNextSibling(int nRow) const {
  if (nRow < 0) return -1;
  // Climbs towards the top until some ancestor has a later sibling; the parent links form
  // a forest, so the climb ends.
  while (const CSubcontract* current = m_Rows.GetAt(nRow)) {
    const CSubcontract* parent = current->GetParent();
    for (int i = nRow + 1; i < m_Rows.GetSize(); ++i) {
      const CSubcontract* row = m_Rows.GetAt(i);
      if (row != nullptr && row->GetParent() == parent) return i;
    }
    if (parent == nullptr) return -1;
    nRow = m_Rows.IndexOf(parent);
    if (nRow < 0) return -1;
  }
  return -1;
}

std::vector<int> CWinMeta::GetWalkOrder() const {
  // Children listed under their parent in row order; a row whose parent is outside the layer is
  // under no listed row and, as in the step-by-step walk, never reached.
  const std::vector<int> parents = GetParentIndexes();
  const int nRows = m_Rows.GetSize();
  std::vector<std::vector<int>> children(static_cast<std::size_t>(nRows) + 1);
  for (int i = 0; i < nRows; ++i) {
    const CSubcontract* row = m_Rows.GetAt(i);
    if (row == nullptr) continue;
    const int parent = parents[static_cast<std::size_t>(i)];
    if (parent >= 0) {
      children[static_cast<std::size_t>(parent)].push_back(i);
    } else if (row->GetParent() == nullptr) {
      children[static_cast<std::size_t>(nRows)].push_back(i);
    }
  }
  std::vector<int> order;
  std::vector<std::pair<int, std::size_t>> stack{{nRows, 0}};  // a list and how far it is done
  while (!stack.empty()) {
    auto& [list, done] = stack.back();
    const std::vector<int>& under = children[static_cast<std::size_t>(list)];
    if (done == under.size()) {
      stack.pop_back();
      continue;
    }
    const int row = under[done++];
    order.push_back(row);
    stack.emplace_back(row, 0);
  }
  return order;
}

void CWinMeta::AssignNewNumber(CSubcontract* pRow) const {
  if (pRow == nullptr) return;
  std::array<bool, kHighestNumber + 1> used{};
  const auto markUsed = [&used](const CSubcontract& row) {
    const long long number = LeadingInteger(row.GetNumber());
    if (number >= 0 && number <= kHighestNumber) used[static_cast<std::size_t>(number)] = true;
  };
  for (const auto& row : m_Rows) {
    if (row) markUsed(*row);
  }
  markUsed(*pRow);
  for (int number = 1; number <= kHighestNumber; ++number) {
    if (!used[static_cast<std::size_t>(number)]) {
      pRow->SetNumber(number);
      return;
    }
  }
}

bool CWinMeta::IsCellRequired(int nRow, int nColumn) const {
  const CFieldInfo* column = m_Columns.GetAt(nColumn);
  if (column == nullptr) return false;
  if (column->iRequiredIf == kAlwaysRequired) return true;
  if (column->iRequiredIf == kNeverRequired) return false;
  // Only a cell that exists can decide; a rule naming no column of the row never requires.
  if (column->iRequiredIf < 0) return false;
  const CCellData* deciding = GetCell(nRow, column->iRequiredIf);
  return deciding != nullptr && deciding->IsTrue();
}

CSubcontract* CWinMeta::FindSubcontract(const char* pszNumber) const {
  if (pszNumber == nullptr) return nullptr;
  const std::string_view number = Trimmed(pszNumber);
  if (number.empty()) return nullptr;
  for (const auto& row : m_Rows) {
    if (row && EqualsNoCase(row->GetNumber(), number)) return row.get();
  }
  return nullptr;
}
