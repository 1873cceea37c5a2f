/*
 * Keeps the compiled lines of a template section with its plate and hands them out again as long
 * as text and contract are the same. The plate holds the form as an untyped pointer with its own
 * free function, and that function also serves to recognise the form.
 */
#include "report/templates/compiled_section.h"

#include <memory>
#include <string>

#include "contract/records/plate.h"
#include "report/templates/template_compiler.h"
#include "report/templates/template_records.h"

namespace tmpl {

namespace {

struct CompiledSection {
  LineList m_lines;
  std::string m_strSource;  // the text it was compiled from
  const CContract* m_pContract = nullptr;
};

void FreeCompiledSection(void* pCompiled) { delete static_cast<CompiledSection*>(pCompiled); }

// The form the section holds when it is one of ours.
const CompiledSection* HeldForm(const CPlate& plate) {
  // Only a matching free function proves that the untyped pointer is a CompiledSection, so the
  // cast below depends on this test.
  if (plate.GetCompiled() == nullptr || plate.pCompiled.get_deleter().pfnFree != FreeCompiledSection) return nullptr;
  return static_cast<const CompiledSection*>(plate.GetCompiled());
}

}  // namespace

LINE* CompiledSectionLines(CPlate& plate, const CContract* pContract, const char* pszSection) {
  const char* pszText = plate.pszText != nullptr ? plate.pszText : "";
  const CompiledSection* pHeld = HeldForm(plate);
  if (pHeld != nullptr && pHeld->m_pContract == pContract && pHeld->m_strSource == pszText) return pHeld->m_lines.get();
  auto pFresh = std::make_unique<CompiledSection>();
  pFresh->m_strSource = pszText;
  pFresh->m_pContract = pContract;
  // If compiling throws, pFresh is freed and the plate keeps what it held.
  pFresh->m_lines = TmplCompile(pContract, pszText, pszSection);
  LINE* pLines = pFresh->m_lines.get();
  plate.SetCompiled(pFresh.release(), FreeCompiledSection);
  return pLines;
}

}  // namespace tmpl
