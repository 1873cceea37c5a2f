/*
 * Splits a section's text at newlines and compiles each line into a chain of pieces hung on its
 * own line record. TmplCompile drives the loop and TmplCompileLine runs the reader for one line,
 * absorbing an abandoned compile so that the following lines still get their turn.
 */
#include "report/templates/template_compiler.h"

#include <cstring>
#include <utility>
#include <vector>

#include "contract/helpers/tokens.h"
#include "report/templates/template_compile_error.h"
#include "report/templates/template_line_reader.h"
#include "report/templates/template_record_owners.h"
#include "report/templates/template_records.h"

using namespace tmpl;

int TmplCompileLine(const CContract* pContract, SeqList& seqs, const char* pszLine, const char* pszSection) {
  seqs.reset();
  SeqList read;
  try {
    TemplateLineReader reader(pContract, pszLine, pszSection);
    const int nPieces = reader.Read(read);
    // Handed over only after a complete read; if the reader throws, the partial pieces are freed
    // with the local list and seqs stays empty.
    seqs = std::move(read);
    return nPieces;
  } catch (const CompileAbandoned&) {
    return 0;
  }
}

LineList TmplCompile(const CContract* pContract, const char* pszText, const char* pszSection) {
  LineList lines;
  if (pszText == nullptr || *pszText == '\0') return lines;
  ListTail tail(lines);
  // Room for the longest line and the newline appended to it.
  std::vector<char> line(std::strlen(pszText) + 2, '\0');
  const char* pszCursor = pszText;
  try {
    while (GetToken(&pszCursor, line.data(), line.size() - 1, "", "\n", false, true) != -1) {
      std::strcat(line.data(), "\n");
      LINE* pLine = tail.Append(NewTemplateLine());
      SeqList seqs;
      TmplCompileLine(pContract, seqs, line.data(), pszSection);
      // Ownership passes to the line record, which is already in the list, so an abandoned line
      // remains with null pieces.
      pLine->m_pSeq = seqs.release();
    }
  } catch (const CompileAbandoned&) {
    // Only at error level 0: the lines compiled so far are kept.
  }
  return lines;
}
