// Runs a step of a command so that an unrecoverable library error or a template error is shown
// to the user and the editor goes on with its document as it was.
#pragma once

#include "editor/core/ui_services.h"

#include <functional>

namespace editor {

// The step's result; false when it raised a fatal or template error, which is then shown.
bool RunGuarded(UiServices& ui, const std::function<bool()>& step);

}  // namespace editor
