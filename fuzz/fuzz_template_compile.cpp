// Compiles the input as a template section and prints every field it holds with a sample value
// of the field's type. Errors must arrive as TemplateError; a printed field never exceeds its
// buffer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "contract/records/contract.h"
#include "report/evaluator/evaluator.h"
#include "report/templates/field_format.h"
#include "report/templates/field_value.h"
#include "report/templates/report_context.h"
#include "report/templates/template_compiler.h"
#include "report/templates/template_error.h"
#include "report/templates/template_field_table.h"
#include "report/templates/template_records.h"

namespace tmpl {
namespace {

const char* g_pszSampleText = "12-31-99 Main St\nOak Ave, 1,234.50";
const std::uint32_t g_nSampleInteger = 0xAB12;
const double g_dSampleDouble = -1234567.125;
const std::uint16_t g_wSampleFlags = 0x5555;

// Gives the address of the sample, not its value. For the two text types that means the address of
// a char pointer: the field's own m_pszText when set, else the shared sample. The integer and flag
// samples differ in width, 32 against 16 bits, so each type must get its own.
const void* SampleValue(const FIELD& field) {
  switch (field.m_pRow->m_nType) {
    case kValueText:
    case kValueNumberText:
      return field.m_pszText != nullptr ? static_cast<const void*>(&field.m_pszText) : &g_pszSampleText;
    case kValueDate:
    case kValueUnsigned:
    case kValueHex:
      return &g_nSampleInteger;
    case kValueDouble:
      return &g_dSampleDouble;
    case kValueFlag:
      return &g_wSampleFlags;
  }
  // Reached by a type that has no case above; PrintField passes the null on to GetTextPiece.
  return nullptr;
}

void PrintField(FIELD* pField) {
  if (pField == nullptr || pField->m_pRow == nullptr) std::abort();
  char szValue[kFieldTextSize];
  char szPrinted[kFieldTextSize];
  ReportContext context;
  // The same field is printed three times with one context. The first pass sets m_bDone, so the
  // later two run with a field already marked as done and with whatever the context kept.
  for (int nUse = 0; nUse < 3; ++nUse) {
    const void* pValue = GetTextPiece(&context, pField, SampleValue(*pField));
    pField->m_bDone = true;
    // No piece for this use is a valid outcome; the next use is still tried.
    if (pValue == nullptr) continue;
    pField->m_pValue = pValue;
    FormatFieldValue(szValue, sizeof szValue, nullptr, pField);
    ApplyFieldOptions(szPrinted, sizeof szPrinted, szValue, nullptr, pField);
    if (std::strlen(szPrinted) > static_cast<std::size_t>(kFieldTextMax)) std::abort();
  }
}

// Walks the condition tree depth first; the null check ends the recursion, so leaves need no test
// of their own.
void PrintCondition(COND* pCond) {
  if (pCond == nullptr) return;
  if (pCond->m_pField != nullptr) PrintField(pCond->m_pField);
  PrintCondition(pCond->m_pLeft);
  PrintCondition(pCond->m_pRight);
}

}  // namespace
}  // namespace tmpl

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  EvalFreeSymbols();  // variables set by option expressions do not carry over to the next input
  // The first byte picks the error level and is also the first character of the template: 'A'
  // (0x41) gives 2, 'B' (0x42) gives 1.
  g_nTmplErrorLevel = size > 0 && (data[0] & 1) != 0 ? 2 : 1;
  const std::string text(reinterpret_cast<const char*>(data), size);
  CContract contract;
  contract.m_pWinMeta = std::make_unique<CWinMeta>();
  contract.m_pWinMeta->m_Columns.AddNew(-1)->pszName = strdup("Amount");
  tmpl::LineList lines;
  try {
    lines = TmplCompile(&contract, text.c_str(), "Fuzz");
  } catch (const TemplateError& error) {
    // A rejected template is a normal result as long as the error carries text. Exceptions of
    // other types are not caught here and end the run.
    if (error.what()[0] == '\0') std::abort();
    return 0;
  }
  for (tmpl::LINE* pLine = lines.get(); pLine != nullptr; pLine = pLine->m_pNext) {
    for (tmpl::SEQ* pSeq = pLine->m_pSeq; pSeq != nullptr; pSeq = pSeq->m_pNext) {
      // The condition is printed, not evaluated, so both branches are covered for each input. A
      // branch may be null, which PrintField itself treats as fatal.
      tmpl::PrintCondition(pSeq->m_pCond);
      if (pSeq->m_pThen != nullptr) tmpl::PrintField(pSeq->m_pThen);
      if (pSeq->m_pElse != nullptr) tmpl::PrintField(pSeq->m_pElse);
    }
  }
  return 0;
}
