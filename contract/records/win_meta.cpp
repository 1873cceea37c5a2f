#include "contract/records/win_meta.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>
#include <unordered_set>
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
  for (const auto& row : m_Rows) {
    if (row) row->ResolveParent(*this);
  }
}

bool CWinMeta::RecalcRowComplete(int nRow, bool bSkipTarnhold) {
  CSubcontract* row = m_Rows.GetAt(nRow);
  return row != nullptr && row->RecalcComplete(*this, bSkipTarnhold);
}

bool CWinMeta::RecalcComplete(int nRow, bool bSkipTarnhold) {
  if (nRow != -1) return RecalcRowComplete(nRow, bSkipTarnhold);
  // Deepest rows first, so that every parent takes in its children's final state once. This
  // ends where rolling each row up to the top in turn ends, without walking every chain of
  // ancestors once per row (cubic in the depth of a tree that a file can make deep).
  std::vector<std::pair<int, CSubcontract*>> byDepth;
  std::unordered_set<const CSubcontract*> parents;
  for (const auto& row : m_Rows) {
    if (!row) continue;
    int depth = 0;
    for (const CSubcontract* up = row->GetParent(); up != nullptr; up = up->GetParent()) ++depth;
    byDepth.emplace_back(depth, row.get());
    if (row->GetParent() != nullptr) parents.insert(row->GetParent());
  }
  std::stable_sort(byDepth.begin(), byDepth.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [depth, row] : byDepth) {
    if (parents.contains(row)) row->RecalcChildrenFlag(*this);
    row->RecalcOwnComplete(*this, bSkipTarnhold);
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
  std::string_view number(pszNumber);
  const std::size_t first = number.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return nullptr;
  number = number.substr(first, number.find_last_not_of(kWhiteSpace) - first + 1);
  for (const auto& row : m_Rows) {
    if (row && EqualsNoCase(row->GetNumber(), number)) return row.get();
  }
  return nullptr;
}
