/*
 * Parses a template line by recursive descent, with one cursor that all methods move forward. Read
 * splits the line at each '{': text before it becomes a literal piece, and a braced part goes
 * through ReadFieldPiece and the condition methods, from "or" down to single fields. A method that
 * reads one token too many puts it back for its caller. Unfinished parts are held by owning
 * pointers and handed over by release(), so an error thrown midway frees them.
 */
#include "report/templates/template_line_reader.h"

#include <cstring>
#include <string>

#include "contract/helpers/flag_word.h"
#include "contract/helpers/string_helpers.h"
#include "contract/helpers/tokens.h"
#include "report/templates/field_name_resolution.h"
#include "report/templates/field_option_parser.h"
#include "report/templates/template_compile_error.h"
#include "report/templates/template_field_table.h"
#include "report/templates/template_literal.h"

namespace tmpl {

namespace {

constexpr const char* kBlanks = " \t";
// A bare word ends at a blank, but a section name may contain blanks, so the stops for includes
// leave them out and ReadField trims the end of the name.
constexpr const char* kLiteralStops = " \t,?:})";
constexpr const char* kIncludeStops = ",?:})";

// Bounds the recursion of nested and chained conditions, here and wherever conditions are walked.
constexpr int kMaxConditionDepth = 256;

void SetRow(FIELD* pField, std::int32_t nId) {
  pField->m_nId = nId;
  pField->m_pRow = FindTemplateFieldRow(nId);
}

FieldPtr MakeLiteralField(const std::string& strText) {
  FieldPtr pField = NewTemplateField();
  SetRow(pField.get(), kFieldIdString);
  pField->m_pszText = CopyTemplateText(strText, "FIELD");
  pField->m_wFlags = pField->m_pRow->m_wFlags;
  return pField;
}

// The node is made before the operands are released, so they still have an owner if that
// allocation throws.
CondPtr MakeNode(CondTokenId nOperator, CondPtr pLeft, CondPtr pRight) {
  CondPtr pNode = NewTemplateCond();
  pNode->m_nOperator = nOperator;
  pNode->m_pLeft = pLeft.release();
  pNode->m_pRight = pRight.release();
  return pNode;
}

// Relies on the relations standing together in CondTokenId, from kTokGreater to kTokEqual.
bool IsRelation(CondTokenId nId) { return nId >= kTokGreater && nId <= kTokEqual; }

}  // namespace

// m_token is sized from m_pszCursor, so the cursor must stay declared before it.
TemplateLineReader::TemplateLineReader(const CContract* pContract, const char* pszLine,
                                       const char* pszSection)
    : m_pContract(pContract),
      m_pszSection(pszSection != nullptr ? pszSection : ""),
      m_pszCursor(pszLine != nullptr ? pszLine : ""),
      m_token(std::strlen(m_pszCursor) + 1, '\0') {}

int TemplateLineReader::Read(SeqList& seqs) {
  ListTail tail(seqs);
  int nPieces = 0;
  while (*m_pszCursor != '\0') {
    // The piece joins the list before it is filled, so the list owns it if reading fails.
    SEQ* pSeq = tail.Append(NewTemplateSeq());
    if (*m_pszCursor == '{') {
      ReadFieldPiece(pSeq);
    } else {
      ReadLiteralPiece(pSeq);
    }
    ++nPieces;
  }
  const SEQ* pLast = tail.Last();
  if (pLast != nullptr && pLast->m_pCond == nullptr && pLast->m_pThen != nullptr &&
      pLast->m_pThen->m_nId == kFieldIdString) {
    CutLineContinuation(pLast->m_pThen->m_pszText);
  }
  return nPieces;
}

void TemplateLineReader::ReadLiteralPiece(SEQ* pSeq) {
  pSeq->m_pThen = MakeLiteralField(ReadTemplateLiteral(&m_pszCursor)).release();
}

// Takes three forms: {A ? B : C}, where the ": C" may be left out, {A} for a plain field, and a
// condition such as {A = B} without '?', which prints TRUE or FALSE.
void TemplateLineReader::ReadFieldPiece(SEQ* pSeq) {
  ExpectToken(kTokOpenBrace);
  CondPtr pCond = ReadOrCondition(0);
  FieldPtr pThen;
  FieldPtr pElse;
  if (ReadToken() == kTokQuestion) {
    pThen = ReadField();
    if (ReadToken() == kTokColon) {
      pElse = ReadField();
    } else {
      PutBackToken();
    }
  } else {
    PutBackToken();
    if (pCond->m_nOperator == kTokNone) {
      pThen.reset(pCond->m_pField);
      // The field now belongs to pThen; without this, freeing the leaf would free it too.
      pCond->m_pField = nullptr;
      pCond.reset();
    } else {
      pThen = MakeLiteralField("TRUE");
      pElse = MakeLiteralField("FALSE");
    }
  }
  ExpectToken(kTokCloseBrace);
  pSeq->m_pCond = pCond.release();
  pSeq->m_pThen = pThen.release();
  pSeq->m_pElse = pElse.release();
}

// "or" binds loosest and groups to the right: A or B or C becomes A or (B or C). A chain link
// costs one level of depth and a parenthesis two, so 127 nested parentheses pass and the 128th
// exceeds the limit of 256.
CondPtr TemplateLineReader::ReadOrCondition(int nDepth) {
  if (nDepth > kMaxConditionDepth) {
    CompileError("Condition nested too deeply in template [%s]", m_pszSection);
  }
  CondPtr pLeft = ReadAndCondition(nDepth + 1);
  if (ReadToken() != kTokOr) {
    PutBackToken();
    return pLeft;
  }
  return MakeNode(kTokOr, std::move(pLeft), ReadOrCondition(nDepth + 1));
}

// Binds tighter than "or", so A or B and C becomes A or (B and C).
CondPtr TemplateLineReader::ReadAndCondition(int nDepth) {
  if (nDepth > kMaxConditionDepth) {
    CompileError("Condition nested too deeply in template [%s]", m_pszSection);
  }
  CondPtr pLeft = ReadRelation(nDepth);
  if (ReadToken() != kTokAnd) {
    PutBackToken();
    return pLeft;
  }
  return MakeNode(kTokAnd, std::move(pLeft), ReadAndCondition(nDepth + 1));
}

// Takes one relation at most: in {A = B = C} the second '=' stays unread and then fails the check
// for the closing brace.
CondPtr TemplateLineReader::ReadRelation(int nDepth) {
  CondPtr pLeft = ReadPrimary(nDepth);
  const CondTokenId nOperator = ReadToken();
  if (!IsRelation(nOperator)) {
    PutBackToken();
    return pLeft;
  }
  return MakeNode(nOperator, std::move(pLeft), ReadPrimary(nDepth));
}

CondPtr TemplateLineReader::ReadPrimary(int nDepth) {
  if (ReadToken() == kTokOpenParen) {
    CondPtr pInner = ReadOrCondition(nDepth + 1);
    ExpectToken(kTokCloseParen);
    return pInner;
  }
  PutBackToken();
  CondPtr pLeaf = NewTemplateCond();
  pLeaf->m_pField = ReadField().release();
  return pLeaf;
}

FieldPtr TemplateLineReader::ReadField() {
  SkipBlanks();
  FieldPtr pField = NewTemplateField();
  switch (*m_pszCursor) {
    case '"':
      ReadQuotedToken(kLiteralStops);
      SetRow(pField.get(), kFieldIdString);
      pField->m_pszText = CopyTemplateText(m_token.data(), "FIELD");
      break;
    case '#':
      ++m_pszCursor;
      ReadQuotedToken(kLiteralStops);
      SetRow(pField.get(), kFieldIdNumberString);
      pField->m_pszText = CopyTemplateText(m_token.data(), "FIELD");
      break;
    case '[':
      ReadQuotedToken(kIncludeStops);
      TrimTrailing(m_token.data(), kBlanks);
      SetRow(pField.get(), kFieldIdTemplate);
      pField->m_pszText = CopyTemplateText(m_token.data(), "FIELD");
      break;
    default: {
      GetIdentifier(&m_pszCursor, m_token.data(), m_token.size(), false, false);
      const ResolvedField resolved = ResolveFieldName(m_pContract, m_token.data(), m_pszSection);
      // The id and the row are kept separately because a user field's id has no row of its own to
      // look up.
      pField->m_nId = resolved.m_nId;
      pField->m_pRow = resolved.m_pRow;
      break;
    }
  }
  // Must come before the options, which change these defaults.
  pField->m_wFlags = pField->m_pRow->m_wFlags;
  const char* pszFieldName = TemplateFieldDisplayName(pField->m_nId);
  // The ',' must follow the field directly: after a blank it is no option.
  while (*m_pszCursor == ',') {
    ++m_pszCursor;
    ReadFieldOption(&m_pszCursor, pField.get(), pszFieldName, m_pszSection, m_token.data(),
                    m_token.size());
  }
  const TemplateValueType nType = pField->m_pRow->m_nType;
  // Done after the options, so that numbers go to the right only if neither left nor centred was
  // asked for.
  if ((nType == kValueDouble || nType == kValueNumberText) &&
      !IsFlagSet(pField->m_wFlags, kFieldLeft) && !IsFlagSet(pField->m_wFlags, kFieldCentred)) {
    SetFlag(&pField->m_wFlags, kFieldRight, 1);
  }
  return pField;
}

void TemplateLineReader::ReadQuotedToken(const char* pszStops) {
  GetToken(&m_pszCursor, m_token.data(), m_token.size(), kBlanks, pszStops, true, false);
}

CondTokenId TemplateLineReader::ReadToken() {
  SkipBlanks();
  const CondToken& token = MatchCondToken(m_pszCursor);
  m_pszCursor += token.m_nLength;
  m_nLastTokenLength = token.m_nLength;
  return token.m_nId;
}

// Goes back over the last token only; the blanks before it stay skipped, and a second call in a
// row moves nothing.
void TemplateLineReader::PutBackToken() {
  m_pszCursor -= m_nLastTokenLength;
  m_nLastTokenLength = 0;
}

void TemplateLineReader::ExpectToken(CondTokenId nId) {
  if (ReadToken() != nId) {
    CompileError("Found end of line where %s was expected in template [%s]", CondTokenText(nId),
                 m_pszSection);
  }
}

void TemplateLineReader::SkipBlanks() {
  while (*m_pszCursor == ' ' || *m_pszCursor == '\t') ++m_pszCursor;
}

}  // namespace tmpl
