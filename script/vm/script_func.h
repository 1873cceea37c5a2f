// The records of compiled code: a function's bytecode, the global data block its addresses
// refer to, and the function record itself.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "script/vm/translated_code.h"

namespace script::vm {

struct ScriptFunc;

// One unit's global data: zero-filled bytes, also mapped as a region so that a global's address
// can be handed to another unit or to the host.
struct GlobalBlock {
  std::vector<std::uint8_t> bytes;
  std::uint32_t address = 0;  // the region's script address
};

// A function's bytecode. A call that runs it holds a reference, so code replaced while it runs
// (a bin file loaded again) stays alive until the last running call returns.
struct Code {
  std::vector<std::uint8_t> bytes;
  int references = 0;
  // Filled by the check before the first run.
  bool checked = false;
  std::uint32_t runEnd = 0;  // where decoding must stop: the end, or a truncated instruction
  TranslatedCode translated;             // what the run loop executes
  std::vector<ScriptFunc*> callTargets;  // by instruction index of a CALLN, once resolved
  std::uint64_t callGeneration = 0;      // the directory generation callTargets belong to
};

// Counts one holder of a Code and frees it with the last one.
class CodeRef {
 public:
  CodeRef() = default;
  explicit CodeRef(Code* code) : m_code(code) { Retain(); }
  CodeRef(const CodeRef& other) : m_code(other.m_code) { Retain(); }
  CodeRef(CodeRef&& other) noexcept : m_code(std::exchange(other.m_code, nullptr)) {}
  CodeRef& operator=(CodeRef other) noexcept {
    std::swap(m_code, other.m_code);
    return *this;
  }
  ~CodeRef() {
    if (m_code != nullptr && --m_code->references == 0) delete m_code;
  }
  Code* get() const { return m_code; }
  Code* operator->() const { return m_code; }

  // A new Code holding a copy of the bytes.
  static CodeRef Make(std::span<const std::uint8_t> bytes) {
    auto* code = new Code;
    code->bytes.assign(bytes.begin(), bytes.end());
    return CodeRef(code);
  }

 private:
  void Retain() {
    if (m_code != nullptr) ++m_code->references;
  }
  Code* m_code = nullptr;
};

// One function of the directory.
struct ScriptFunc {
  std::string name;
  CodeRef code;
  GlobalBlock* globals = nullptr;  // none until SetGlobalsBase gives one
};

}  // namespace script::vm
