// Compiled template pieces for tests, released when they go out of scope.
#pragma once

#include "report/templates/template_compiler.h"
#include "report/templates/template_records.h"

class CContract;

struct SeqList {
  SEQ* m_pSeqs = nullptr;
  SeqList() = default;
  SeqList(const SeqList&) = delete;
  SeqList& operator=(const SeqList&) = delete;
  ~SeqList() { TmplFree(m_pSeqs); }
};

struct LineList {
  LINE* m_pLines = nullptr;
  explicit LineList(LINE* pLines) : m_pLines(pLines) {}
  LineList(const LineList&) = delete;
  LineList& operator=(const LineList&) = delete;
  ~LineList() { TmplFree(m_pLines); }
};

// The then-field of the first piece of a compiled line, such as "{CONTRACT_ID,SIZE=4}".
struct CompiledField {
  SeqList m_list;
  FIELD* m_pField = nullptr;
  explicit CompiledField(const char* pszLine, const CContract* pContract = nullptr) {
    TmplCompileLine(pContract, &m_list.m_pSeqs, pszLine, "Sec");
    if (m_list.m_pSeqs != nullptr) m_pField = m_list.m_pSeqs->m_pThen;
  }
};
