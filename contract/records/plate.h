// A named report template section (its name is its key in the contract's map).
#pragma once

#include <cstdint>
#include <memory>

#include "contract/records/data_object.h"
#include "contract/records/record_fields.h"

// The compiled form of a section belongs to the template runner, which knows how to free
// it; the section only keeps it alive and releases it through the runner's function.
struct CompiledFormDeleter {
  void (*pfnFree)(void*) = nullptr;
  void operator()(void* pCompiled) const {
    if (pfnFree != nullptr) pfnFree(pCompiled);
  }
};
using CompiledForm = std::unique_ptr<void, CompiledFormDeleter>;

class CPlate : public CDataObject<CPlate> {
 public:
  CPlate() = default;
  ~CPlate() override;
  // The text only: a copy compiles afresh and keeps its own flags.
  void Copy(const CPlate& other) override;

  void* GetCompiled() const { return pCompiled.get(); }
  // Replaces (and frees) a compiled form already held.
  void SetCompiled(void* pNew, void (*pfnFree)(void*)) { pCompiled = CompiledForm(pNew, CompiledFormDeleter{pfnFree}); }
  void FreeCompiled() { pCompiled.reset(); }
  // Replaces the text by a copy (null clears it); a compiled form of the old text is dropped.
  void SetText(const char* pszNewText);

  std::uint16_t m_wFlags = 0;  // bit 0: not counted in the contract file's section count
  char* pszText = nullptr;
  CompiledForm pCompiled;
};

namespace records {
// The section's name is its key; the flags and the compiled form are not fields.
inline constexpr auto kPlateFields = std::tuple{Text(2818, &CPlate::pszText)};
}  // namespace records
