// Faces with stand-ins.
#include "editor/qt/face_font.h"

#include "editor/qt/qt_convert.h"

namespace editor {

// Qt tries the families in order, so the fallbacks count only when the asked face is missing.
QFont FaceFont(std::string_view face) {
  QFont font;
  font.setFamilies({FromProgramText(face), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
  font.setStyleHint(QFont::SansSerif);
  return font;
}

}  // namespace editor
