/*
 * Runs a template section: finds its text, evaluates the pieces of its lines in passes, sends the
 * resulting text to the spooler and adds up the line ends. RunTemplateSection uses either the kept
 * compiled lines or, for a long text, lines compiled on the spot; both go on through TmplRunLine,
 * TmplRunSeq and TmplRunSeqText, and an include piece leads back to RunTemplateSection. Nesting
 * depth and pass count live in the shared ReportContext, and scope objects put them back, also
 * when an error unwinds the stack.
 */
#include "report/templates/template_runner.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "contract/helpers/flag_word.h"
#include "contract/helpers/string_helpers.h"
#include "contract/helpers/tokens.h"
#include "contract/records/contract.h"
#include "report/spooler/spooler.h"
#include "report/templates/compiled_section.h"
#include "report/templates/field_format.h"
#include "report/templates/field_option_table.h"
#include "report/templates/field_options.h"
#include "report/templates/field_value.h"
#include "report/templates/report_context.h"
#include "report/templates/template_compiler.h"
#include "report/templates/template_conditions.h"
#include "report/templates/template_counters.h"
#include "report/templates/template_error.h"
#include "report/templates/template_field_table.h"
#include "report/templates/template_field_text.h"
#include "report/templates/template_records.h"

using namespace tmpl;

namespace {

// One more section running inside the others, for its lifetime. The outermost one starts and
// leaves the context's section state empty, so that nothing its fields found outlives it.
class SectionLevel {
 public:
  explicit SectionLevel(ReportContext* pContext) : m_state(pContext->m_sections) {
    if (m_state.m_nDepth == 0) m_state = SectionRunState{};
    ++m_state.m_nDepth;
  }
  ~SectionLevel() {
    // One store on each branch: GCC 12 at -O2 drops a decrement followed by a conditional reset
    // of the whole state on the path that unwinds a TemplateError, leaving the depth raised.
    if (m_state.m_nDepth == 1) {
      m_state = SectionRunState{};
    } else {
      --m_state.m_nDepth;
    }
  }
  SectionLevel(const SectionLevel&) = delete;
  SectionLevel& operator=(const SectionLevel&) = delete;
  // The constructor has already counted this level, so 32 nested sections still run and the 33rd
  // is refused.
  bool TooDeep() const { return m_state.m_nDepth > kMaxIncludeDepth; }

 private:
  SectionRunState& m_state;
};

// Gives the caller's line its pass count back when an included section's line is done.
class PassCountKeeper {
 public:
  explicit PassCountKeeper(ReportContext* pContext) : m_pContext(pContext), m_nSaved(pContext->m_nLineIndex) {}
  ~PassCountKeeper() { m_pContext->m_nLineIndex = m_nSaved; }
  PassCountKeeper(const PassCountKeeper&) = delete;
  PassCountKeeper& operator=(const PassCountKeeper&) = delete;

 private:
  ReportContext* m_pContext;
  std::int32_t m_nSaved;
};

void ClearDone(FIELD* pField) {
  if (pField != nullptr) pField->m_bDone = false;
}

// Overload resolution sends the field to the version above and the two operands back here; the
// null operands of a leaf end the recursion.
void ClearDone(const COND* pCond) {
  if (pCond == nullptr) return;
  ClearDone(pCond->m_pField);
  ClearDone(pCond->m_pLeft);
  ClearDone(pCond->m_pRight);
}

// Compiled lines are kept from run to run, so the "printed already" marks of the previous run are
// cleared over the whole section before its first line runs.
int RunCompiled(ReportContext* pContext, LINE* pLines, const char* pszSection) {
  for (const LINE* pLine = pLines; pLine != nullptr; pLine = pLine->m_pNext) {
    for (SEQ* pSeq = pLine->m_pSeq; pSeq != nullptr; pSeq = pSeq->m_pNext) {
      ClearDone(pSeq->m_pCond);
      ClearDone(pSeq->m_pThen);
      ClearDone(pSeq->m_pElse);
    }
  }
  int nLineEnds = 0;
  for (const LINE* pLine = pLines; pLine != nullptr; pLine = pLine->m_pNext) {
    nLineEnds += TmplRunLine(pContext, pLine->m_pSeq, pszSection);
  }
  return nLineEnds;
}

// A long text is compiled one line at a time, each line released once it has run.
int RunLineByLine(ReportContext* pContext, const char* pszText, const char* pszSection) {
  // Sized for a text that is one single line, plus the newline added below and the terminator.
  // GetToken is told one byte less, which keeps the byte for that newline.
  std::vector<char> line(std::strlen(pszText) + 2, '\0');
  const char* pszCursor = pszText;
  int nLineEnds = 0;
  while (GetToken(&pszCursor, line.data(), line.size() - 1, "", "\n", false, true) != -1) {
    std::strcat(line.data(), "\n");
    // Freshly compiled fields start with their done mark clear, so no clearing as in RunCompiled
    // is needed.
    SeqList seqs;
    TmplCompileLine(pContext->m_pContract, seqs, line.data(), pszSection);
    nLineEnds += TmplRunLine(pContext, seqs.get(), pszSection);
  }
  return nLineEnds;
}

// Whether the chosen field asks for another pass over its line.
bool AsksForMore(ReportContext* pContext, const FIELD* pField) {
  const bool bMore = IsFlagSet(pField->m_wFlags, kFieldMore);
  bool bAgain = bMore && IsFlagSet(pField->m_wFlags, kFieldRepeat);
  const int nMin = GetOptionInteger(pContext, pField, kOptMinLines, nullptr);
  const int nMax = GetOptionInteger(pContext, pField, kOptMaxLines, nullptr);
  // Held in 64 bits so that the + 1 below cannot overflow.
  const std::int64_t nPass = pContext->m_nLineIndex;
  if (nPass < nMin) bAgain = true;
  // With MAXLINES=3 the third pass has nPass 2, and 2 + 1 >= 3 stops the line there. A maximum of
  // 0, also the result of an option left out, sets no limit.
  if (nMax != 0 && nMax != -1 && nPass + 1 >= nMax) bAgain = false;
  // With -1 the last item is left for a later line.
  if (nMax == -1 && bMore && !IsFlagSet(pField->m_wFlags, kFieldTwoMore)) bAgain = false;
  // Without a value there is nothing to print in a further pass, so this overrides even MINLINES.
  if (pField->m_pValue == nullptr) bAgain = false;
  return bAgain;
}

}  // namespace

int RunTemplateSection(ReportContext* pContext, const char* pszSection) {
  if (pContext == nullptr || pszSection == nullptr) return 0;
  CPlate* pPlate = pContext->FindPlate(pszSection);
  if (pPlate == nullptr && pContext->m_pContract != nullptr) pPlate = pContext->m_pContract->FindPlate(pszSection);
  if (pPlate == nullptr) return 0;
  const SectionLevel level(pContext);
  if (level.TooDeep()) {
    TmplError("Sections included more than %d deep in template [%s]", kMaxIncludeDepth, pszSection);
    return 0;  // the error is dropped at level 0: the include prints nothing
  }
  const CounterScope scope(pContext);
  // A section without text runs as an empty one.
  const char* pszText = pPlate->pszText != nullptr ? pPlate->pszText : "";
  if (std::strlen(pszText) >= kLongSectionText) return RunLineByLine(pContext, pszText, pszSection);
  return RunCompiled(pContext, CompiledSectionLines(*pPlate, pContext->m_pContract, pszSection), pszSection);
}

int tmpl::TmplRunLine(ReportContext* pContext, SEQ* pSeqs, const char* pszSection) {
  if (pContext == nullptr) return 0;
  const PassCountKeeper keeper(pContext);
  int nLineEnds = 0;
  std::int32_t nIdlePasses = 0;
  for (std::int32_t nPass = 0;;) {
    pContext->m_nLineIndex = nPass;
    const std::int32_t nProgress = TmplScopeProgress(pContext);
    bool bMore = false;
    for (SEQ* pSeq = pSeqs; pSeq != nullptr; pSeq = pSeq->m_pNext) {
      bool bPieceMore = false;
      nLineEnds += TmplRunSeq(pContext, pSeq, &bPieceMore);
      // The piece has already run when its answer is merged, so a piece that asks for more does
      // not keep later pieces from printing in this pass.
      bMore = bMore || bPieceMore;
    }
    pContext->m_nLineIndex = ++nPass;
    // Idle passes are counted in a row: one pass that moves the scope's progress on sets the tally
    // back to 0, so a long list may take far more than 500 passes.
    nIdlePasses = TmplScopeProgress(pContext) != nProgress ? 0 : nIdlePasses + 1;
    if (nIdlePasses >= kStuckPasses) {
      throw TemplateRunError(std::string("Stuck in an endless loop in template: ") + (pszSection != nullptr ? pszSection : ""));
    }
    if (!bMore) return nLineEnds;
  }
}

int tmpl::TmplRunSeq(ReportContext* pContext, SEQ* pSeq, bool* pbMore) {
  char szText[kFieldTextSize];
  switch (TmplRunSeqText(szText, sizeof szText, pContext, pSeq, pbMore)) {
    // *pbMore is false here: the included section does its own passes inside this call and asks
    // for none on the including line.
    case kSeqInclude:
      return RunTemplateSection(pContext, szText);
    case kSeqText:
      return SpoolPuts(szText);
    case kSeqNothing:
      break;
  }
  return 0;
}

SeqTextResult tmpl::TmplRunSeqText(char* pszBuffer, std::size_t nSize, ReportContext* pContext, SEQ* pSeq,
                                   bool* pbMore) {
  // Set before the early returns, so that a piece that prints nothing does not leave the caller an
  // old answer.
  if (pbMore != nullptr) *pbMore = false;
  if (pSeq == nullptr || nSize == 0) return kSeqNothing;
  const bool bHolds = TmplEvalCondition(pContext, pSeq->m_pCond);
  FIELD* pChosen = bHolds ? pSeq->m_pThen : pSeq->m_pElse;
  // The other branch is evaluated too, for what its expressions set; its position is not kept.
  if (FIELD* pOther = bHolds ? pSeq->m_pElse : pSeq->m_pThen) TmplGetFieldText(pContext, pOther, pszBuffer, nSize);
  // The buffer may still hold the text of the other branch; the result tells the caller to ignore
  // it.
  if (pChosen == nullptr) return kSeqNothing;
  // The name is stored with its brackets, so "[HEADER]" goes back to the caller as "HEADER".
  if (pChosen->m_nId == kFieldIdTemplate) {
    std::snprintf(pszBuffer, nSize, "%s", pChosen->m_pszText != nullptr ? pChosen->m_pszText : "");
    RemoveChars(pszBuffer, "[]");
    return kSeqInclude;
  }
  if (TmplGetFieldText(pContext, pChosen, pszBuffer, nSize) == nullptr) return kSeqNothing;
  // Marked after the text is made, because START and RESET place a field only while the mark is
  // clear.
  pChosen->m_bDone = true;
  // Ids from 1000 up are user fields and store no counter here. For the others the new position is
  // stored, and progress is noted only when TmplSetCounter returns true and there was a value;
  // TmplRunLine relies on that note to recognise a stuck line.
  if (pChosen->m_nId < kPrimeUserFieldBase &&
      TmplSetCounter(pContext, pChosen->m_nId, pChosen->m_nIndex, pChosen->m_pszCursor) &&
      pChosen->m_pValue != nullptr) {
    TmplNoteScopeProgress(pContext);
  }
  if (pbMore != nullptr) *pbMore = AsksForMore(pContext, pChosen);
  return kSeqText;
}
