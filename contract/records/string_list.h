// An ordered list of texts, as the named lists and pick lists of a contract hold them.
#pragma once

#include <string>
#include <vector>

class CSAStringArray {
 public:
  int GetSize() const { return static_cast<int>(m_texts.size()); }
  bool IsEmpty() const { return m_texts.empty(); }

  // The text at the index, null outside the list.
  const char* GetAt(int nIndex) const;

  // A null text is stored as an empty one. Add returns the new text's index.
  int Add(const char* pszText);
  // Outside the list nothing changes.
  void SetAt(int nIndex, const char* pszText);
  // 0 to the size; anything else appends.
  void InsertAt(int nIndex, const char* pszText);
  // Outside the list nothing changes.
  void RemoveAt(int nIndex);
  void RemoveAll() { m_texts.clear(); }

  // Appends a copy of every text of the other list, in order.
  void AppendAll(const CSAStringArray& other);

  // Sorts by the part of each text from the 0-based offset (a shorter text sorts as empty),
  // comparing bytes; texts with equal keys keep their order. A negative offset sorts whole texts.
  void SortFrom(int nOffset);

  auto begin() const { return m_texts.begin(); }
  auto end() const { return m_texts.end(); }

 private:
  std::vector<std::string> m_texts;
};
