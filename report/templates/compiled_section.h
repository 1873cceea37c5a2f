// The compiled form that a template section keeps between runs.
#pragma once

class CContract;
class CPlate;

namespace tmpl {

struct LINE;

// The section's compiled lines, compiled now when it holds none, or when what it holds was built
// from another text or for another contract (whose columns name the user fields); so a section
// whose text was changed never prints its old form. Compile errors are raised as for TmplCompile.
// The form stays with the section until it is freed or replaced.
LINE* CompiledSectionLines(CPlate& plate, const CContract* pContract, const char* pszSection);

}  // namespace tmpl
