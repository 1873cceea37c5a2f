// A text cursor passed by a script: the address of its text pointer, read before a cursor
// function runs and moved after it by as many bytes as the function moved the native pointer.
#pragma once

#include <cstdint>
#include <cstring>

#include "script/vm/host_adapter.h"
#include "script/vm/vm_access.h"

namespace script::host {

class ScriptCursor {
 public:
  ScriptCursor(vm::Vm& vm, const vm::ScriptBytes& pointer) : m_pointer(pointer) {
    if (pointer.data == nullptr || pointer.size < sizeof m_address) return;
    std::memcpy(&m_address, pointer.data, sizeof m_address);
    if (m_address != 0) m_text = vm::TextAt(vm, m_address).data();
    m_start = m_text;
  }
  ScriptCursor(const ScriptCursor&) = delete;
  ScriptCursor& operator=(const ScriptCursor&) = delete;
  ~ScriptCursor() {
    if (m_start == nullptr || m_text == m_start) return;
    std::uint32_t moved = m_address + static_cast<std::uint32_t>(m_text - m_start);
    std::memcpy(m_pointer.data, &moved, sizeof moved);
  }

  // The native cursor for the helper functions; null when the script passed none.
  const char** get() { return m_pointer.data == nullptr ? nullptr : &m_text; }

 private:
  vm::ScriptBytes m_pointer;
  std::uint32_t m_address = 0;
  const char* m_text = nullptr;
  const char* m_start = nullptr;
};

}  // namespace script::host
