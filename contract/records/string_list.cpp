/*
 * Holds the bounds rules and the ordering of a list of texts kept in one vector. Edits that take
 * an index check it first, so a bad one never reaches the vector.
 */
#include "contract/records/string_list.h"

#include "contract/helpers/string_helpers.h"

#include <algorithm>
#include <string_view>

const char* CSAStringArray::GetAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetSize()) return nullptr;
  // Points into the stored string, so a later edit of the list can leave it dangling.
  return m_texts[static_cast<std::size_t>(nIndex)].c_str();
}

int CSAStringArray::Add(const char* pszText) {
  m_texts.push_back(TextOrEmpty(pszText));
  return GetSize() - 1;
}

void CSAStringArray::SetAt(int nIndex, const char* pszText) {
  if (nIndex < 0 || nIndex >= GetSize()) return;
  m_texts[static_cast<std::size_t>(nIndex)] = TextOrEmpty(pszText);
}

void CSAStringArray::InsertAt(int nIndex, const char* pszText) {
  if (nIndex < 0 || nIndex > GetSize()) nIndex = GetSize();
  m_texts.insert(m_texts.begin() + nIndex, TextOrEmpty(pszText));
}

void CSAStringArray::RemoveAt(int nIndex) {
  if (nIndex < 0 || nIndex >= GetSize()) return;
  m_texts.erase(m_texts.begin() + nIndex);
}

void CSAStringArray::AppendAll(const CSAStringArray& other) {
  // A vector must not insert its own range, since growing can move the source; two texts become
  // four by way of a copy.
  if (&other == this) {
    const std::vector<std::string> copy = m_texts;
    m_texts.insert(m_texts.end(), copy.begin(), copy.end());
    return;
  }
  m_texts.insert(m_texts.end(), other.m_texts.begin(), other.m_texts.end());
}

void CSAStringArray::SortFrom(int nOffset) {
  const std::size_t offset = nOffset > 0 ? static_cast<std::size_t>(nOffset) : 0;
  const auto key = [offset](const std::string& text) {
    // With offset 2, "xxb" has the key "b" and "x" an empty one.
    return offset < text.size() ? std::string_view(text).substr(offset) : std::string_view();
  };
  std::stable_sort(m_texts.begin(), m_texts.end(),
                   [&key](const std::string& a, const std::string& b) { return key(a) < key(b); });
}
