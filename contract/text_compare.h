// Comparison of texts without regard to letter case (ASCII letters only).
#pragma once

#include <string_view>

// True when the text equals the other text, ASCII letters compared without regard to case;
// a null text equals nothing.
bool EqualsNoCase(const char* text, std::string_view other);
