/*
 * Frees compiled templates. Each line gives its pieces to the SEQ overload, which frees their
 * conditions and fields; the next pointer is read before each delete, and a null list does
 * nothing.
 */
#include "report/templates/template_compiler.h"
#include "report/templates/template_record_owners.h"
#include "report/templates/template_records.h"

using namespace tmpl;

void TmplFree(SEQ* pSeqs) {
  while (pSeqs != nullptr) {
    SEQ* pNext = pSeqs->m_pNext;
    FreeTemplateCond(pSeqs->m_pCond);
    FreeTemplateField(pSeqs->m_pThen);
    FreeTemplateField(pSeqs->m_pElse);
    delete pSeqs;
    pSeqs = pNext;
  }
}

void TmplFree(LINE* pLines) {
  while (pLines != nullptr) {
    LINE* pNext = pLines->m_pNext;
    TmplFree(pLines->m_pSeq);
    delete pLines;
    pLines = pNext;
  }
}
