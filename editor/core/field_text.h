// The text a pane shows in one of its fields.
#pragma once

#include <string>

namespace editor {

struct FieldText {
  int nId;           // the field's control id
  std::string text;  // record bytes
};

}  // namespace editor
