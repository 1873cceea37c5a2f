// Which field a name written in a template stands for.
#pragma once

#include <cstdint>

#include "report/templates/template_field_table.h"

class CContract;

namespace tmpl {

struct ResolvedField {
  std::int32_t m_nId;
  const TemplateFieldRow* m_pRow;
};

// In this order: the first table row of that name; the first column of that name in the prime
// subcontracting layer (id 1000 + index), then in the second layer (2000 + index); the only row
// whose name begins with it; an abbreviation such as "IT_QUAN" (the parts before and after the
// first '_', each up to 15 characters, begin the row name's parts); names compared without regard
// to case. More than one row beginning with the name is an error. A name that is none of these is
// an error at error level 2 and above, and otherwise a "STRING" field that prints nothing.
ResolvedField ResolveFieldName(const CContract* pContract, const char* pszName,
                               const char* pszSection);

}  // namespace tmpl
