// Comparison of texts without regard to letter case (ASCII letters only).
#pragma once

#include <cstddef>
#include <string_view>

#include "contract/helpers/ascii.h"

// True when the text equals the other text, ASCII letters compared without regard to case;
// a null text equals nothing.
bool EqualsNoCase(const char* text, std::string_view other);

// The same value for texts that EqualsNoCase finds equal (FNV-1a over the upper-case forms).
std::size_t HashNoCase(std::string_view text);

// Hash and equality for unordered containers keyed by texts without regard to case; both take
// any text view, so a lookup needs no copy of its key.
struct NoCaseHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return HashNoCase(text); }
};
struct NoCaseEqual {
  using is_transparent = void;
  bool operator()(std::string_view text, std::string_view other) const;
};

// True when the text begins with the prefix, ASCII letters compared without regard to case (every
// text begins with the empty prefix); a null text begins with nothing.
bool StartsWithNoCase(const char* text, std::string_view prefix);

// Orders two texts as the C library's stricmp does in the C locale: ASCII letters are compared as
// their lower-case forms, bytes as unsigned values. Below 0, 0 or above 0; a null text counts as
// empty.
int CompareNoCase(const char* text, const char* other);
