// Dialog templates as tables of controls placed in dialog units, and their conversion to pixels by
// the form font's base units: a horizontal unit is a quarter of the font's average character width,
// a vertical unit an eighth of its height.
#pragma once

#include "editor/core/geometry.h"

#include <string>
#include <vector>

namespace editor {

enum class ControlKind {
  Static,    // a text
  StaticRight,  // a text, right-aligned
  Sunken,    // a text in a sunken field
  Icon,
  Button,
  CheckBox,
  GroupBox,
  Edit,
  MultiLineEdit,  // with a vertical scroll bar
  ComboBox,
  Placeholder,  // an empty frame that a grid or list is attached to
  Guide,        // an invisible layout guide
};

struct DialogControl {
  int nId;
  ControlKind kind;
  std::string text;
  Rect dialogUnits;  // left, top, right, bottom in dialog units
};

struct DialogTemplate {
  int nId;
  Rect dialogUnits;  // the dialog's own size
  std::vector<DialogControl> controls;
  std::string strFontFace = {};  // empty: the form's own font
};

struct DialogBaseUnits {
  int x = 0;  // average character width in pixels
  int y = 0;  // character height in pixels
};

// The id of static texts that nothing refers to.
inline constexpr int kStaticId = -1;

// The base units of a font whose 52 letters "A".."Z", "a".."z" are alphabetWidth pixels wide and
// whose height is fontHeight pixels (the rounded average of the letters).
DialogBaseUnits BaseUnitsOfFont(int nAlphabetWidth, int nFontHeight);

// A rectangle in dialog units converted to pixels (rounded to the nearest pixel).
Rect DialogUnitsToPixels(const Rect& dialogUnits, const DialogBaseUnits& units);

}  // namespace editor
