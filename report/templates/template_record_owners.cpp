/*
 * Creates and releases the records of a compiled template. Records come from new and their strings
 * from malloc, so releasing pairs delete with free and follows the pointers to whatever a record
 * owns. The creating functions report a failed allocation as a compile error that names the
 * record.
 */
#include "report/templates/template_record_owners.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "report/templates/template_compile_error.h"

namespace tmpl {

namespace {

template <class Record>
Record* NewRecord(const char* pszRecord) {
  Record* pRecord = new (std::nothrow) Record();
  if (pRecord == nullptr) CompileError("Unable to allocate memory for %s", pszRecord);
  return pRecord;
}

}  // namespace

void FreeTemplateField(FIELD* pField) {
  if (pField == nullptr) return;
  std::free(pField->m_pszText);
  FIELD_OPTION* pOption = pField->m_pOptions;
  while (pOption != nullptr) {
    // The link lives inside the option, so it has to be read before the option is deleted.
    FIELD_OPTION* pNext = pOption->m_pNext;
    std::free(pOption->m_pszValue);
    delete pOption;
    pOption = pNext;
  }
  delete pField;
}

// Recursion is bounded by the compiler's nesting limit for conditions.
void FreeTemplateCond(COND* pCond) {
  if (pCond == nullptr) return;
  FreeTemplateField(pCond->m_pField);
  FreeTemplateCond(pCond->m_pLeft);
  FreeTemplateCond(pCond->m_pRight);
  delete pCond;
}

FieldPtr NewTemplateField() { return FieldPtr(NewRecord<FIELD>("FIELD")); }
CondPtr NewTemplateCond() { return CondPtr(NewRecord<COND>("COND")); }
SEQ* NewTemplateSeq() { return NewRecord<SEQ>("SEQ"); }
LINE* NewTemplateLine() { return NewRecord<LINE>("LINE"); }
FIELD_OPTION* NewTemplateFieldOption() { return NewRecord<FIELD_OPTION>("Field Option"); }

char* CopyTemplateText(std::string_view text, const char* pszRecord) {
  char* pszCopy = static_cast<char*>(std::malloc(text.size() + 1));
  if (pszCopy == nullptr) CompileError("Unable to allocate memory for %s", pszRecord);
  // An empty view may have a null data pointer, which memcpy must not be given even for a length
  // of 0; the copy is then just the terminator.
  if (!text.empty()) std::memcpy(pszCopy, text.data(), text.size());
  pszCopy[text.size()] = '\0';
  return pszCopy;
}

}  // namespace tmpl
