// The member dialog of a library archive: a sorted list of member names; OK (or a double-click)
// takes the selected one.
#pragma once

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QListWidget;

namespace editor {

// The list's control id.
inline constexpr int kMemberListId = 1045;

class LibraryMemberDialog : public QDialog {
  Q_OBJECT

 public:
  LibraryMemberDialog(const std::string& strTitle, const std::vector<std::string>& members, QWidget* pParent);

  // The selected name (empty when none is selected).
  std::string SelectedMember() const;
  QListWidget* MemberList() const { return m_pList; }

 private:
  QListWidget* m_pList;
};

// Runs the dialog modally: the chosen name, empty for OK with none selected, none when cancelled.
std::optional<std::string> ChooseMember(const std::string& strTitle, const std::vector<std::string>& members,
                                        QWidget* pParent);

}  // namespace editor
