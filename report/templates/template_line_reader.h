// Reads one template line into its pieces: literal text and field pieces with their conditions.
#pragma once

#include <cstdint>
#include <vector>

#include "report/templates/cond_token_table.h"
#include "report/templates/template_compiler.h"
#include "report/templates/template_record_owners.h"

class CContract;

namespace tmpl {

class TemplateLineReader {
 public:
  TemplateLineReader(const CContract* pContract, const char* pszLine, const char* pszSection);

  // Appends the line's pieces to an empty list and returns how many were read. Errors end it
  // through CompileError; what was read until then stays in the list, which frees it.
  int Read(SeqList& seqs);

 private:
  void ReadLiteralPiece(SEQ* pSeq);
  void ReadFieldPiece(SEQ* pSeq);
  CondPtr ReadOrCondition(int nDepth);
  CondPtr ReadAndCondition(int nDepth);
  CondPtr ReadRelation(int nDepth);
  CondPtr ReadPrimary(int nDepth);
  FieldPtr ReadField();
  void ReadQuotedToken(const char* pszStops);

  CondTokenId ReadToken();
  void PutBackToken();
  void ExpectToken(CondTokenId nId);
  void SkipBlanks();

  const CContract* m_pContract;
  const char* m_pszSection;
  const char* m_pszCursor;
  std::int32_t m_nLastTokenLength = 0;
  std::vector<char> m_token;  // as long as the line, so that no token is cut
};

}  // namespace tmpl
