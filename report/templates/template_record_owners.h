// Creating and releasing compiled template records. While a piece is being compiled its records
// are held by these owners, so that an error half-way through leaks nothing.
#pragma once

#include <memory>
#include <string_view>

#include "report/templates/template_records.h"

namespace tmpl {

// Each releases the record with everything it owns; null is allowed.
void FreeTemplateField(FIELD* pField);
void FreeTemplateCond(COND* pCond);

using FieldPtr = std::unique_ptr<FIELD, RecordDeleter<FIELD, FreeTemplateField>>;
using CondPtr = std::unique_ptr<COND, RecordDeleter<COND, FreeTemplateCond>>;

// Appends records to an empty list owned by its head, so that what was appended is released with
// the head whatever happens next.
template <class Record, class Deleter>
class ListTail {
 public:
  explicit ListTail(std::unique_ptr<Record, Deleter>& head) : m_head(head) {}
  // Takes the record into the list and returns it.
  Record* Append(Record* pRecord) {
    if (m_pLast == nullptr) {
      m_head.reset(pRecord);
    } else {
      m_pLast->m_pNext = pRecord;
    }
    m_pLast = pRecord;
    return pRecord;
  }
  Record* Last() const { return m_pLast; }

 private:
  std::unique_ptr<Record, Deleter>& m_head;
  Record* m_pLast = nullptr;
};

// New zeroed records; running out of memory is a compile error naming the record.
FieldPtr NewTemplateField();
CondPtr NewTemplateCond();
SEQ* NewTemplateSeq();
LINE* NewTemplateLine();
FIELD_OPTION* NewTemplateFieldOption();

// A malloc'd copy of the text, for a record of the named kind ("FIELD", "Field Option").
char* CopyTemplateText(std::string_view text, const char* pszRecord);

}  // namespace tmpl
