// The scripted UI services of the tests.
#include "editor/core/scripted_ui_services.h"

#include "editor/core/record_text.h"

namespace editor {

// Messages are only appended, in the order shown, so a test can check both their number and their
// sequence.
void ScriptedUiServices::ShowMessage(const std::string& strText, const std::string& strCaption,
                                     MessageIcon icon) {
  m_messages.push_back({strText, strCaption, icon});
}

// The question is recorded before the queue is looked at, so an unscripted one still shows up in
// both lists. Answers are taken in the order they were queued and are not matched against the
// buttons offered.
Answer ScriptedUiServices::AskQuestion(const std::string& strText, QuestionButtons /*buttons*/,
                                       const std::string& strCaption, MessageIcon icon) {
  m_questions.push_back(strText);
  m_questionBoxes.push_back({strText, strCaption, icon});
  if (m_answers.empty()) return Answer::Cancel;
  const Answer answer = m_answers.front();
  m_answers.pop_front();
  return answer;
}

std::optional<std::string> ScriptedUiServices::ChooseOpenFile(const std::string& /*strTitle*/,
                                                              const std::string& /*strFilter*/) {
  return NextFile();
}

// The dialog's settings are recorded even when no file is queued and the call comes back as
// cancelled.
std::optional<std::string> ScriptedUiServices::ChooseSaveFile(const SaveFileDialog& dialog) {
  m_saveDialogs.push_back(dialog);
  return NextFile();
}

std::optional<std::string> ScriptedUiServices::ChooseLibraryMember(const std::string& strTitle,
                                                                   const std::vector<std::string>& members) {
  m_memberDialogs.emplace_back(strTitle, members);
  if (m_members.empty()) return std::nullopt;
  // The value is moved out before pop_front destroys its element. A queued nullopt is used up like
  // a name, which scripts a cancelled dialog between two answered ones.
  std::optional<std::string> member = std::move(m_members.front());
  m_members.pop_front();
  return member;
}

void ScriptedUiServices::ShowErrorList(const CContract& /*contract*/, ErrorEntry* const* ppEntries, int nEntries) {
  std::vector<std::string> texts;
  // The texts are copied, so the record does not depend on the caller's entries after the call.
  for (int i = 0; i < nEntries; ++i) texts.emplace_back(TextOrEmpty(ppEntries[i]->pszText));
  m_errorLists.push_back(std::move(texts));
}

// Open and save dialogs draw on this one queue, so a test must queue its files in the order the
// dialogs appear, whatever their kind.
std::optional<std::string> ScriptedUiServices::NextFile() {
  if (m_files.empty()) return std::nullopt;
  std::optional<std::string> file = std::move(m_files.front());
  m_files.pop_front();
  return file;
}

}  // namespace editor
