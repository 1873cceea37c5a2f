// Texts in script output areas, bounded by the area's region.
#pragma once

#include <string>
#include <string_view>

#include "script/vm/host_adapter.h"

namespace script::host {

// The area's bytes as characters; null for a null area.
inline char* Chars(const vm::ScriptBytes& area) { return reinterpret_cast<char*>(area.data); }

// The size a helper may fill: the size the script gave, at most the area; 0 for a null area.
std::size_t Room(const vm::ScriptBytes& area, int size);

// Writes the text and its NUL into the area; a text that does not fit stops the run naming the
// function.
void PutText(const vm::ScriptBytes& area, std::string_view text, const char* function);

// The NUL-terminated text that the area holds; an area without a NUL stops the run.
std::string TextIn(const vm::ScriptBytes& area, const char* function);

// The NUL-terminated text of the area, to be changed in place; null for a null area. An area
// without a NUL stops the run.
char* WritableText(const vm::ScriptBytes& area, const char* function);

// Writes the text into the area when one is given, else into a new heap block; the result's
// script address.
std::uint32_t PutTextOrHeap(vm::Vm& vm, const vm::ScriptBytes& area, std::string_view text,
                            const char* function);

}  // namespace script::host
