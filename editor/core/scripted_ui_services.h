// UI services for tests: answers and file names are queued beforehand, and everything shown is
// recorded. An unscripted question is answered Cancel and an unscripted file dialog is cancelled.
#pragma once

#include "editor/core/ui_services.h"

#include <deque>
#include <string>
#include <vector>

namespace editor {

class ScriptedUiServices : public UiServices {
 public:
  struct Shown {
    std::string text;
    std::string caption;
    MessageIcon icon;
  };

  void QueueAnswer(Answer answer) { m_answers.push_back(answer); }
  void QueueFile(std::optional<std::string> file) { m_files.push_back(std::move(file)); }
  void QueueMember(std::optional<std::string> member) { m_members.push_back(std::move(member)); }

  // Records the message.
  void ShowMessage(const std::string& strText, const std::string& strCaption, MessageIcon icon) override;
  // Records the question and gives the next queued answer.
  Answer AskQuestion(const std::string& strText, QuestionButtons buttons, const std::string& strCaption,
                     MessageIcon icon) override;
  // Give the next queued file name.
  std::optional<std::string> ChooseOpenFile(const std::string& strTitle, const std::string& strFilter) override;
  // Records the save dialog too.
  std::optional<std::string> ChooseSaveFile(const SaveFileDialog& dialog) override;
  // Counts the beep.
  void Beep() override { ++m_nBeeps; }
  // Records the offered names and gives the next queued member (none when none is queued).
  std::optional<std::string> ChooseLibraryMember(const std::string& strTitle,
                                                 const std::vector<std::string>& members) override;
  // Records the texts of the entries.
  void ShowErrorList(const CContract& contract, ErrorEntry* const* ppEntries, int nEntries) override;
  void ShowOptions() override { ++m_nOptionsShown; }
  void SetWaitCursor(bool bWait) override { m_bWaitCursor = bWait; }

  const std::vector<Shown>& Messages() const { return m_messages; }
  const std::vector<std::string>& Questions() const { return m_questions; }
  // Every question box with its caption and icon.
  const std::vector<Shown>& QuestionBoxes() const { return m_questionBoxes; }
  int Beeps() const { return m_nBeeps; }
  // The titles and names of the member dialogs shown.
  const std::vector<std::pair<std::string, std::vector<std::string>>>& MemberDialogs() const { return m_memberDialogs; }
  // The texts of each error list shown.
  const std::vector<std::vector<std::string>>& ErrorLists() const { return m_errorLists; }
  int OptionsShown() const { return m_nOptionsShown; }
  const std::vector<SaveFileDialog>& SaveDialogs() const { return m_saveDialogs; }
  bool WaitCursor() const { return m_bWaitCursor; }

 private:
  std::optional<std::string> NextFile();

  std::deque<Answer> m_answers;
  std::deque<std::optional<std::string>> m_files;
  std::deque<std::optional<std::string>> m_members;
  std::vector<std::pair<std::string, std::vector<std::string>>> m_memberDialogs;
  std::vector<std::vector<std::string>> m_errorLists;
  std::vector<SaveFileDialog> m_saveDialogs;
  int m_nOptionsShown = 0;
  bool m_bWaitCursor = false;
  std::vector<Shown> m_messages;
  std::vector<std::string> m_questions;
  std::vector<Shown> m_questionBoxes;
  int m_nBeeps = 0;
};

}  // namespace editor
