// The function directory: every compiled function by name, from which the VM runs them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "script/vm/script_func.h"

namespace script::vm {

class FunctionDirectory {
 public:
  // Files a function by name. A name already filed keeps its record, which takes the new code
  // and global-data base (so earlier callers by name reach the new code). Returns the record.
  ScriptFunc* AddFunction(std::string name, CodeRef code, GlobalBlock* globals);

  // The function of that name (exact, byte-wise), or null.
  ScriptFunc* FindFunction(std::string_view name) const;

  // Gives the block to every function that has none yet; a null block means the global data
  // of the first function filed, which is then given the same way (nothing when it has none).
  void SetGlobalsBase(GlobalBlock* block);

  // Frees every function with its name and code.
  void FreeFunctions();

  // The names in directory order.
  std::vector<std::string> Names() const;

  // Changes whenever records are freed, so resolved call targets can tell they are stale.
  std::uint64_t Generation() const { return m_generation; }

 private:
  std::map<std::string, std::unique_ptr<ScriptFunc>, std::less<>> m_byName;
  ScriptFunc* m_root = nullptr;  // the first function filed: the root of the directory tree
  std::uint64_t m_generation = 1;
};

}  // namespace script::vm
