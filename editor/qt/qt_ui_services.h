// The UI services on Qt's dialogs.
#pragma once

#include "editor/core/app_settings.h"
#include "editor/core/ui_services.h"

#include <functional>

class QWidget;

namespace editor {

class QtUiServices : public UiServices {
 public:
  // Dialogs are shown over the parent window (none: centred on the screen).
  void SetParent(QWidget* pParent) { m_pParent = pParent; }
  // The settings that the options sheet edits, and what has every view apply its background
  // again when the sheet changed a colour.
  void SetOptionsTarget(AppSettings* pSettings, std::function<void()> updateViews) {
    m_pSettings = pSettings;
    m_updateViews = std::move(updateViews);
  }

  // A modal message box.
  void ShowMessage(const std::string& strText, const std::string& strCaption, MessageIcon icon) override;
  // A modal question box.
  Answer AskQuestion(const std::string& strText, QuestionButtons buttons, const std::string& strCaption,
                     MessageIcon icon) override;
  // The toolkit's file dialogs.
  std::optional<std::string> ChooseOpenFile(const std::string& strTitle, const std::string& strFilter) override;
  std::optional<std::string> ChooseSaveFile(const SaveFileDialog& dialog) override;
  // QApplication::beep.
  void Beep() override;
  // LibraryMemberDialog.
  std::optional<std::string> ChooseLibraryMember(const std::string& strTitle,
                                                 const std::vector<std::string>& members) override;
  // ErrorListDialog.
  void ShowErrorList(const CContract& contract, ErrorEntry* const* ppEntries, int nEntries) override;
  // The options sheet on the settings of SetOptionsTarget, for the parent window's colour depth.
  void ShowOptions() override;
  // The application's override cursor.
  void SetWaitCursor(bool bWait) override;

 private:
  QWidget* m_pParent = nullptr;
  AppSettings* m_pSettings = nullptr;
  std::function<void()> m_updateViews;
};

}  // namespace editor
