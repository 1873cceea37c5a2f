// What a screen-layout form's logic asks of the window around it: the tree beside it, the messages
// shown once the focus has moved, and its own repainting.
#pragma once

#include "editor/core/ui_services.h"

#include <string>

namespace editor {

class FormHost {
 public:
  virtual ~FormHost() = default;
  // Repaints the contract tree at once (its labels and completeness icons).
  virtual void RedrawTree() = 0;
  // Shows the message box when the current focus change has finished.
  virtual void PostMessage(const std::string& strText, const std::string& strCaption, MessageIcon icon) = 0;
  // Repaints the form itself (totals shown on it changed).
  virtual void RepaintForm() = 0;
  // The subcontractor form's banner text.
  virtual void SetBanner(const std::string& strText) = 0;
  // Sets the row's "uses sub-items" flag and shows or hides its item node; then the same for
  // every row below it by its own flag.
  virtual void SetUsesSubItems(int nRow, bool bUse) = 0;
};

}  // namespace editor
