// What the editor asks of the user through the toolkit: message boxes, questions, file dialogs and
// the beep. The Qt shell shows real dialogs; tests script the answers (ScriptedUiServices).
#pragma once

#include <optional>
#include <string>

namespace editor {

enum class MessageIcon { None, Information, Exclamation, Error };
enum class Answer { Yes, No, Cancel };
enum class QuestionButtons { YesNo, YesNoCancel };

class UiServices {
 public:
  virtual ~UiServices() = default;
  // A message box with an OK button; an empty caption shows the program's title.
  virtual void ShowMessage(const std::string& strText, const std::string& strCaption, MessageIcon icon) = 0;
  // A question box; Cancel also when the box is closed.
  virtual Answer AskQuestion(const std::string& strText, QuestionButtons buttons) = 0;
  // The file to open or to save to under a filter such as "Contract Files (*.con)"; none when cancelled.
  virtual std::optional<std::string> ChooseOpenFile(const std::string& strFilter) = 0;
  virtual std::optional<std::string> ChooseSaveFile(const std::string& strFilter, const std::string& strName) = 0;
  virtual void Beep() = 0;
};

}  // namespace editor
