// Guarded command steps.
#include "editor/core/guarded_step.h"

#include "contract/helpers/fatal_error.h"
#include "report/templates/template_error.h"

namespace editor {

// Turns the two caught error types into a message and a false result; other exceptions pass to the
// caller, and nothing the step changed is undone here.
bool RunGuarded(UiServices& ui, const std::function<bool()>& step) {
  try {
    return step();
  } catch (const FatalErrorException& error) {
    ui.ShowMessage(std::string(kFatalErrorPrefix) + error.Message(), "", MessageIcon::Error);
  } catch (const TemplateError& error) {
    ui.ShowMessage(error.what(), "", MessageIcon::Exclamation);
  }
  return false;
}

}  // namespace editor
