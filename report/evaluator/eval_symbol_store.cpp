#include "report/evaluator/eval_symbol_store.h"

#include "report/evaluator/eval_builtins.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

EvalSymbol* g_pRoot = nullptr;

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

int CompareNames(std::string_view name, const char* pszOther) {
  for (char c : name) {
    char a = LowerAscii(c);
    char b = LowerAscii(*pszOther++);
    if (a != b) return static_cast<unsigned char>(a) < static_cast<unsigned char>(b) ? -1 : 1;
  }
  return *pszOther == '\0' ? 0 : -1;
}

EvalSymbol* NewSymbol(std::string_view name) {
  auto* pszName = static_cast<char*>(std::malloc(name.size() + 1));
  auto* pSymbol = new (std::nothrow) EvalSymbol{};
  if (pszName == nullptr || pSymbol == nullptr) {
    std::free(pszName);
    delete pSymbol;
    EvalSetError(kEvalNoMemory, nullptr);
    return nullptr;
  }
  std::memcpy(pszName, name.data(), name.size());
  pszName[name.size()] = '\0';
  pSymbol->m_pszName = pszName;
  if (!name.empty() && name.front() == '@') pSymbol->m_cKind = 'V';
  return pSymbol;
}

void ReleaseSymbol(EvalSymbol* pSymbol) {
  if (pSymbol->m_cKind == 'S') std::free(pSymbol->m_pszMacro);
  std::free(pSymbol->m_pszName);
  delete pSymbol;
}

// Symbols whose kind a definition may give them: a new or undefined one, or one of that kind.
EvalSymbol* SymbolToDefine(const char* pszName, char cKind) {
  if (pszName == nullptr) return nullptr;
  bool bCreated = false;
  EvalSymbol* pSymbol = EvalLookupSymbol(pszName, true, &bCreated);
  if (pSymbol == nullptr) return nullptr;
  if (!bCreated && pSymbol->m_cKind != 0 && pSymbol->m_cKind != cKind) {
    EvalSetError(kEvalKindConflict, nullptr);
    return nullptr;
  }
  return pSymbol;
}

}  // namespace

void EvalEnsureBuiltins() {
  if (g_pRoot != nullptr) return;
  for (const EvalBuiltin& builtin : EvalBuiltinSymbols()) {
    EvalSymbol* pSymbol = EvalLookupSymbol(builtin.pszName, true);
    if (pSymbol == nullptr) return;
    pSymbol->m_cKind = builtin.cKind;
    if (builtin.cKind == 'F')
      pSymbol->m_pfnFunction = builtin.pfnFunction;
    else
      pSymbol->m_dValue = builtin.dValue;
  }
}

EvalSymbol* EvalLookupSymbol(std::string_view name, bool bCreate, bool* pbCreated) {
  if (pbCreated != nullptr) *pbCreated = false;
  EvalSymbol** ppLink = &g_pRoot;
  while (*ppLink != nullptr) {
    int iOrder = CompareNames(name, (*ppLink)->m_pszName);
    if (iOrder == 0) return *ppLink;
    ppLink = iOrder < 0 ? &(*ppLink)->m_pLeft : &(*ppLink)->m_pRight;
  }
  if (!bCreate) return nullptr;
  *ppLink = NewSymbol(name);
  if (pbCreated != nullptr) *pbCreated = *ppLink != nullptr;
  return *ppLink;
}

EvalSymbol* EvalFindSymbol(const char* pszName, bool bCreate) {
  if (pszName == nullptr) return nullptr;
  EvalEnsureBuiltins();
  return EvalLookupSymbol(pszName, bCreate || pszName[0] == '@');
}

bool EvalSetVariable(const char* pszName, double dValue) {
  EvalEnsureBuiltins();
  EvalSymbol* pSymbol = SymbolToDefine(pszName, 'V');
  if (pSymbol == nullptr) return false;
  pSymbol->m_cKind = 'V';
  pSymbol->m_dValue = dValue;
  return true;
}

bool EvalDefineConstant(const char* pszName, double dValue) {
  EvalEnsureBuiltins();
  // A constant, once defined, cannot be defined again.
  EvalSymbol* pSymbol = SymbolToDefine(pszName, 0);
  if (pSymbol == nullptr) return false;
  pSymbol->m_cKind = 'C';
  pSymbol->m_dValue = dValue;
  return true;
}

bool EvalDefineFunction(const char* pszName, EvalFunction pfnFunction) {
  EvalEnsureBuiltins();
  EvalSymbol* pSymbol = SymbolToDefine(pszName, 'F');
  if (pSymbol == nullptr) return false;
  pSymbol->m_cKind = 'F';
  pSymbol->m_pfnFunction = pfnFunction;
  return true;
}

bool EvalDefineMacro(const char* pszName, const char* pszText) {
  EvalEnsureBuiltins();
  EvalSymbol* pSymbol = SymbolToDefine(pszName, 'S');
  if (pSymbol == nullptr) return false;
  char* pszCopy = strdup(pszText != nullptr ? pszText : "");
  if (pszCopy == nullptr) {
    EvalSetError(kEvalNoMemory, nullptr);
    return false;
  }
  if (pSymbol->m_cKind == 'S') std::free(pSymbol->m_pszMacro);
  pSymbol->m_cKind = 'S';
  pSymbol->m_pszMacro = pszCopy;
  return true;
}

void EvalFreeSymbolTree(EvalSymbol* pSymbol) {
  if (pSymbol == g_pRoot) g_pRoot = nullptr;
  // Rotating left children up turns the tree into a list, so a degenerate tree of many
  // symbols is released without deep recursion.
  while (pSymbol != nullptr) {
    if (EvalSymbol* pLeft = pSymbol->m_pLeft) {
      pSymbol->m_pLeft = pLeft->m_pRight;
      pLeft->m_pRight = pSymbol;
      pSymbol = pLeft;
    } else {
      EvalSymbol* pRight = pSymbol->m_pRight;
      ReleaseSymbol(pSymbol);
      pSymbol = pRight;
    }
  }
}

void EvalFreeSymbols() { EvalFreeSymbolTree(g_pRoot); }
