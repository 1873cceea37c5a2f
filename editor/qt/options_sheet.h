// The options sheet "Tessaly Options". Its pages come with the options dialogs; until then it is
// an empty sheet with OK and Cancel.
#pragma once

class QWidget;

namespace editor {

inline constexpr char kOptionsCaption[] = "Tessaly Options";

// Shows the sheet modally over the parent.
void ShowOptionsSheet(QWidget* pParent);

}  // namespace editor
