// Opaque handles: host objects (files, value lists, the contract, function records) that a script
// holds as a number it can pass back but never load from or store to.
#pragma once

#include <cstdint>
#include <typeindex>
#include <unordered_map>

namespace script::vm {

class HandleTable {
 public:
  // The handle of an object of type T, made on its first use; 0 for null.
  template <typename T>
  std::uint32_t Handle(T* object) {
    return HandleOf(object, std::type_index(typeid(T)));
  }

  // The object of type T behind a handle; null for 0; stops the run for anything else.
  template <typename T>
  T* Object(std::uint32_t handle) const {
    return static_cast<T*>(ObjectOf(handle, std::type_index(typeid(T))));
  }

  // Forgets the handle of an object (a closed file); its number is not given out again.
  void Release(const void* object);

  // Forgets every handle.
  void Clear();

 private:
  struct Entry {
    void* object;
    std::type_index type;
  };
  std::uint32_t HandleOf(void* object, std::type_index type);
  void* ObjectOf(std::uint32_t handle, std::type_index type) const;

  std::unordered_map<std::uint32_t, Entry> m_objects;
  std::unordered_map<const void*, std::uint32_t> m_handles;
  std::uint32_t m_next = 0;
};

}  // namespace script::vm
