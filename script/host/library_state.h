// The library's module state: what lasts between host calls.
#pragma once

#include <array>
#include <cstdint>

#include "contract/helpers/random15.h"

namespace script::host {

// The RC4 cipher's permutation and indices, kept between calls.
struct Rc4State {
  std::array<std::uint8_t, 256> permutation{};
  std::uint8_t i = 0;
  std::uint8_t j = 0;
};

struct LibraryState {
  Random15 random;
  Rc4State rc4;
};

// The one library state of the engine.
LibraryState& ModuleLibraryState();

}  // namespace script::host
