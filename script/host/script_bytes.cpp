// Bounded texts in script areas.
#include "script/host/script_bytes.h"

#include <algorithm>
#include <cstring>

#include "contract/helpers/fatal_error.h"
#include "script/host/script_heap.h"

namespace script::host {

// For an area of 80 bytes, a size of 100 gives 80, 20 gives 20 and -1 gives 0. The sign is tested
// before the cast, since a negative int would turn into a huge size_t and select the whole area.
std::size_t Room(const vm::ScriptBytes& area, int size) {
  if (area.data == nullptr || size <= 0) return 0;
  return std::min<std::size_t>(area.size, static_cast<std::size_t>(size));
}

void PutText(const vm::ScriptBytes& area, std::string_view text, const char* function) {
  if (area.data == nullptr) FatalError("%s: null destination", function);
  // Equality is refused too, because the NUL needs a byte: an area of 8 bytes holds at most 7
  // characters.
  if (text.size() >= area.size) {
    FatalError("%s: %zu characters overrun the destination of %zu bytes", function, text.size(),
               area.size);
  }
  std::memcpy(area.data, text.data(), text.size());
  area.data[text.size()] = '\0';
}

// The result is a separate string, so a caller such as Strcat can extend it and write it back over
// the same area.
std::string TextIn(const vm::ScriptBytes& area, const char* function) {
  if (area.data == nullptr) FatalError("%s: null text", function);
  // The search is bounded by the area, where strlen would run on past a missing NUL.
  const void* end = std::memchr(area.data, '\0', area.size);
  if (end == nullptr) FatalError("%s: text without an end in its area", function);
  return std::string(reinterpret_cast<const char*>(area.data),
                     static_cast<const std::uint8_t*>(end) - area.data);
}

char* WritableText(const vm::ScriptBytes& area, const char* function) {
  if (area.data == nullptr) return nullptr;
  if (std::memchr(area.data, '\0', area.size) == nullptr) {
    FatalError("%s: text without an end in its area", function);
  }
  return reinterpret_cast<char*>(area.data);
}

std::uint32_t PutTextOrHeap(vm::Vm& vm, const vm::ScriptBytes& area, std::string_view text,
                            const char* function) {
  // A null area must be handled before PutText, which would stop the run on it.
  if (area.data == nullptr) return HeapText(vm, text);
  PutText(area, text, function);
  return area.address;
}

}  // namespace script::host
