// The pictures of the splash screen and the About box, drawn by the program itself: a road running
// into the distance under an evening sky, with the program's name.
#pragma once

#include <QPixmap>

namespace editor {

// The splash screen's picture.
QPixmap SplashPicture();
// The About box's picture; the release text is written over it at (250, 25).
QPixmap AboutPicture();

}  // namespace editor
