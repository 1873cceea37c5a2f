// Value list nodes: lookup, storing and releasing.
#include "generator/readers/value_list.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "contract/helpers/string_helpers.h"
#include "contract/helpers/text_compare.h"
#include "generator/readers/blanks.h"

namespace {

// Scans from the head, so the cost grows with the list; an empty list gives null at once.
KvNode* FindNode(KvNode* list, const char* name) {
  for (KvNode* node = list; node != nullptr; node = node->pNext) {
    if (EqualsNoCase(name, node->pszName)) return node;
  }
  return nullptr;
}

}  // namespace

char* KvGet(KvNode* list, char* name, char* buffer, std::size_t size) {
  const KvNode* node = name != nullptr ? FindNode(list, readers::TrimBothEnds(name)) : nullptr;
  if (node == nullptr) {
    CopyColumns(buffer, size, "", 1, 0);
    return nullptr;
  }
  // A node found without a value leaves the buffer untouched and gives null, whereas a missing
  // name empties the buffer.
  if (buffer != nullptr && node->pszValue != nullptr)
    return CopyColumns(buffer, size, node->pszValue, 1, 0);
  return node->pszValue;
}

char* KvGetValue(KvNode* list, const char* name) {
  if (name == nullptr) return nullptr;
  // Trimming writes into its text, so it works on a copy and the caller's const name stays
  // unchanged.
  std::string key = name;
  const KvNode* node = FindNode(list, readers::TrimBothEnds(key.data()));
  return node != nullptr ? node->pszValue : nullptr;
}

bool KvIsTrue(KvNode* list, const char* name) {
  const char* value = KvGetValue(list, name);
  if (value == nullptr || *value == '\0' || EqualsNoCase(value, "null")) return false;
  // Only the first character decides: "007" and "Never" are false, while "1" and even "off" are
  // true.
  return std::strchr("0FfNn", *value) == nullptr;
}

char* KvSetEx(KvNode** list, char* name, char* value, bool trim, bool copy) {
  if (list == nullptr || name == nullptr) return nullptr;
  if (trim) {
    readers::TrimBothEnds(name);
    if (value != nullptr) readers::TrimBothEnds(value);
  }
  // The copy is made before the old value is freed below, so value may point into the text this
  // node already holds.
  char* stored = copy && value != nullptr ? strdup(value) : value;
  KvNode* node = FindNode(*list, name);
  if (node != nullptr) {
    // A caller may store the very text the node already holds.
    if (node->pszValue != stored) std::free(node->pszValue);
  } else {
    // The name is always copied, whatever copy says. Walking the links rather than the nodes lets
    // an empty list take its first node the same way.
    node = new KvNode{strdup(name), nullptr, 0, nullptr};
    KvNode** end = list;
    while (*end != nullptr) end = &(*end)->pNext;
    *end = node;
  }
  node->pszValue = stored;
  // Refreshed on each store to match the text: "12abc" gives 12, "abc" gives 0.
  node->lNumber = stored != nullptr ? std::atol(stored) : 0;
  return stored;
}

char* KvSet(KvNode** list, char* name, char* value) {
  return KvSetEx(list, name, value, true, true);
}

KvNode* KvFree(KvNode* list) {
  while (list != nullptr) {
    // The link must be read before the node holding it is deleted.
    KvNode* next = list->pNext;
    std::free(list->pszName);
    std::free(list->pszValue);
    delete list;
    list = next;
  }
  return nullptr;
}
