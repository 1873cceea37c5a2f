// A compiled template field for tests, released when it goes out of scope.
#pragma once

#include "report/templates/template_compiler.h"
#include "report/templates/template_records.h"

class CContract;

namespace tmpl {

// The then-field of the first piece of a compiled line, such as "{CONTRACT_ID,SIZE=4}".
struct CompiledField {
  SeqList m_list;
  FIELD* m_pField = nullptr;
  explicit CompiledField(const char* pszLine, const CContract* pContract = nullptr) {
    TmplCompileLine(pContract, m_list, pszLine, "Sec");
    if (m_list != nullptr) m_pField = m_list->m_pThen;
  }
};

}  // namespace tmpl
