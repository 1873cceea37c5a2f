#include "report/templates/template_compiler.h"

#include <cstring>
#include <memory>
#include <vector>

#include "contract/helpers/tokens.h"
#include "report/templates/template_compile_error.h"
#include "report/templates/template_line_reader.h"
#include "report/templates/template_record_owners.h"
#include "report/templates/template_records.h"

namespace {

struct LineListDeleter {
  void operator()(LINE* pLines) const { TmplFree(pLines); }
};

}  // namespace

int TmplCompileLine(const CContract* pContract, SEQ** ppSeqs, const char* pszLine,
                    const char* pszSection) {
  if (ppSeqs == nullptr) return 0;
  TmplFree(*ppSeqs);
  *ppSeqs = nullptr;
  SEQ* pRead = nullptr;
  try {
    TemplateLineReader reader(pContract, pszLine, pszSection);
    const int nPieces = reader.Read(&pRead);
    *ppSeqs = pRead;
    return nPieces;
  } catch (const CompileAbandoned&) {
    TmplFree(pRead);
    return 0;
  } catch (...) {
    TmplFree(pRead);
    throw;
  }
}

LINE* TmplCompile(const CContract* pContract, const char* pszText, const char* pszSection) {
  if (pszText == nullptr || *pszText == '\0') return nullptr;
  std::unique_ptr<LINE, LineListDeleter> pLines;
  LINE** ppTail = nullptr;
  // Room for the longest line and the newline appended to it.
  std::vector<char> line(std::strlen(pszText) + 2, '\0');
  const char* pszCursor = pszText;
  try {
    while (GetToken(&pszCursor, line.data(), line.size() - 1, "", "\n", false, true) != -1) {
      std::strcat(line.data(), "\n");
      LINE* pLine = NewTemplateLine();
      if (ppTail == nullptr) {
        pLines.reset(pLine);
      } else {
        *ppTail = pLine;
      }
      ppTail = &pLine->m_pNext;
      TmplCompileLine(pContract, &pLine->m_pSeq, line.data(), pszSection);
    }
  } catch (const CompileAbandoned&) {
    // Only at error level 0: the lines compiled so far are kept.
  }
  return pLines.release();
}
