// Fonts named by the faces of the templates and grids ("MS Sans Serif"): where the system lacks
// the face, a narrow sans serif of like metrics stands in, so texts fit the places made for them.
#pragma once

#include <QFont>

#include <string_view>

namespace editor {

// The application's font in the face (or its stand-in), at the application's size.
QFont FaceFont(std::string_view face);

}  // namespace editor
