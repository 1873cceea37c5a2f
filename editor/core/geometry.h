// Rectangles in pixels, edges exclusive on the right and at the bottom as the window system keeps them.
#pragma once

#include <algorithm>

namespace editor {

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  // True when both are non-empty and share an area.
  bool Intersects(const Rect& other) const {
    return !IsEmpty() && !other.IsEmpty() && std::max(left, other.left) < std::min(right, other.right) &&
           std::max(top, other.top) < std::min(bottom, other.bottom);
  }
  bool operator==(const Rect&) const = default;
};

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

}  // namespace editor
