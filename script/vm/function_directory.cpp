// Filing, finding and freeing compiled functions.
#include "script/vm/function_directory.h"

namespace script::vm {

// Keeps one record per function name and hands out raw pointers to these records, which stay valid
// until FreeFunctions. Filing a known name changes its record in place, so pointers resolved
// earlier lead to the new code. The first record filed becomes the root, whose globals serve as
// the default block.
ScriptFunc* FunctionDirectory::AddFunction(std::string name, CodeRef code, GlobalBlock* globals) {
  auto found = m_byName.find(name);
  if (found != m_byName.end()) {
    found->second->code = std::move(code);
    found->second->globals = globals;
    return found->second.get();
  }
  auto record = std::make_unique<ScriptFunc>();
  record->name = name;
  record->code = std::move(code);
  record->globals = globals;
  ScriptFunc* filed = record.get();
  m_byName.emplace(std::move(name), std::move(record));
  if (m_root == nullptr) m_root = filed;
  return filed;
}

ScriptFunc* FunctionDirectory::FindFunction(std::string_view name) const {
  auto found = m_byName.find(name);
  return found == m_byName.end() ? nullptr : found->second.get();
}

void FunctionDirectory::SetGlobalsBase(GlobalBlock* block) {
  if (block == nullptr) {
    if (m_root == nullptr || m_root->globals == nullptr) return;
    block = m_root->globals;
  }
  // Records that already have a block keep it, so units loaded earlier are unaffected.
  for (auto& [name, record] : m_byName) {
    if (record->globals == nullptr) record->globals = block;
  }
}

void FunctionDirectory::FreeFunctions() {
  m_byName.clear();
  m_root = nullptr;
  // Code still held by a CodeRef can outlive its record, and its cached call targets would dangle
  // without this change.
  ++m_generation;
}

std::vector<std::string> FunctionDirectory::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : m_byName) names.push_back(entry.first);
  return names;
}

}  // namespace script::vm
