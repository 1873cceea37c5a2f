// What the editor asks of the user through the toolkit: message boxes, questions, file dialogs and
// the beep,
// and the editor's own dialogs. The Qt shell shows real dialogs; tests script the answers (ScriptedUiServices).
#pragma once

#include "contract/checks/error_list.h"

#include <optional>
#include <string>
#include <vector>

class CContract;

namespace editor {

enum class MessageIcon { None, Information, Exclamation, Error, Question };
enum class Answer { Yes, No, Cancel };
enum class QuestionButtons { YesNo, YesNoCancel };

// A save dialog: its title (empty: the toolkit's), filters such as
// "Contract Files (*.con);;All Files (*)", the file name offered, and the extension (without the dot)
// given to a name typed without one (empty: none).
struct SaveFileDialog {
  std::string strTitle;
  std::string strFilter;
  std::string strName;
  std::string strDefaultExtension;
};

class UiServices {
 public:
  virtual ~UiServices() = default;
  // A message box with an OK button; an empty caption shows the program's title.
  virtual void ShowMessage(const std::string& strText, const std::string& strCaption, MessageIcon icon) = 0;
  // A question box; Cancel also when the box is closed. An empty caption shows the program's title.
  virtual Answer AskQuestion(const std::string& strText, QuestionButtons buttons, const std::string& strCaption,
                             MessageIcon icon) = 0;
  // The file to open (in a dialog of that title, under filters as for saving) or to save to; none
  // when cancelled.
  virtual std::optional<std::string> ChooseOpenFile(const std::string& strTitle, const std::string& strFilter) = 0;
  virtual std::optional<std::string> ChooseSaveFile(const SaveFileDialog& dialog) = 0;
  virtual void Beep() = 0;
  // The member dialog of a library archive, titled and listing the names; the chosen name, empty
  // when OK was pressed with none chosen, none when cancelled.
  virtual std::optional<std::string> ChooseLibraryMember(const std::string& strTitle,
                                                         const std::vector<std::string>& members) = 0;
  // The modal error list of the contract's messages, which can print them.
  virtual void ShowErrorList(const CContract& contract, ErrorEntry* const* ppEntries, int nEntries) = 0;
  // The modal options sheet.
  virtual void ShowOptions() = 0;
  // The wait cursor over the application, shown while an open runs.
  virtual void SetWaitCursor(bool bWait) = 0;
};

}  // namespace editor
