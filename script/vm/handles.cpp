// The handle numbers and their objects.
#include "script/vm/handles.h"

#include "contract/helpers/fatal_error.h"
#include "script/vm/vm_limits.h"

namespace script::vm {

// Gives host objects numbers and turns the numbers back into pointers. One map leads from a number
// to the object and its type, the other from an object's address to its latest number. Numbers
// count up from kHandleBase and 0 stands for null.
std::uint32_t HandleTable::HandleOf(void* object, std::type_index type) {
  if (object == nullptr) return 0;
  auto known = m_handles.find(object);
  if (known != m_handles.end() && m_objects.at(known->second).type == type) return known->second;
  // Stops while the sum still fits 32 bits: the last handle given is 0xFFFFFFFE, so none wraps
  // round to 0.
  if (m_next == 0xFFFFFFFF - kHandleBase) FatalError("Too many handles");
  std::uint32_t handle = kHandleBase + m_next++;
  m_objects.emplace(handle, Entry{object, type});
  m_handles[object] = handle;
  return handle;
}

void* HandleTable::ObjectOf(std::uint32_t handle, std::type_index type) const {
  if (handle == 0) return nullptr;
  auto found = m_objects.find(handle);
  // The type must match because Object casts the returned pointer unchecked.
  if (found == m_objects.end() || found->second.type != type) {
    FatalError("Bad handle %8.8X", handle);
  }
  return found->second.object;
}

void HandleTable::Release(const void* object) {
  auto known = m_handles.find(object);
  if (known == m_handles.end()) return;
  m_objects.erase(known->second);
  m_handles.erase(known);
}

void HandleTable::Clear() {
  m_objects.clear();
  m_handles.clear();
  m_next = 0;
}

}  // namespace script::vm
