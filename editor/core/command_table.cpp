// The command table of the main window.
#include "editor/core/command_table.h"

#include "editor/core/command_ids.h"

namespace editor {

// The table is built on the first call and then shared unchanged, so row pointers from FindCommand
// stay valid while the program runs. Its string views refer to literals; any text added must live
// as long as the table.
const std::vector<CommandRow>& CommandTable() {
  // Rows with Menu::None have no menu entry and are here for their keys. Alternative keys share
  // one row, as Ctrl+O and F2 do for Open.
  static const std::vector<CommandRow> rows = {
      {kCmdFileOpen, Menu::File, "&Open...", {"Ctrl+O", "F2"}, "Open a Contract File", "Open Contract", false},
      {kCmdFileSave, Menu::File, "&Save", {"Ctrl+S", "F3"}, "Save the Contract", "Save", false},
      {kCmdFileSaveAs, Menu::File, "Save &As...", {}, "Save the Contract with a new name", "Save As", true},
      {kCmdFilePrint, Menu::File, "&Print...", {"Ctrl+P", "F5"}, "Print the active document", "Print", false},
      {kCmdFilePrintPreview, Menu::File, "Print Pre&view", {}, "Display full pages", "Print Preview", false},
      {kCmdFilePrintSetup, Menu::File, "P&rint Setup...", {}, "", "", true},
      {kCmdRecentFileFirst, Menu::File, "Recent File", {}, "", "", true},
      {kCmdAppExit, Menu::File, "E&xit", {}, "", "", false},
      {kCmdEditCopy, Menu::Edit, "&Copy", {"Ctrl+C"}, "", "", false},
      {kCmdEditPaste, Menu::Edit, "&Paste", {"Ctrl+V"}, "", "", true},
      {kCmdAddSubcontractor, Menu::Edit, "&Add Subcontractor", {}, "Add a new Subcontractor", "", false},
      {kCmdDeleteSubcontractor, Menu::Edit, "&Delete Subcontractor", {}, "Delete this Subcontractor", "", false},
      {kCmdCheckContract, Menu::Tools, "&Check Contract...", {"F4"}, "Check Contract", "Check Contract", true},
      {kCmdOptions, Menu::Tools, "&Options...", {}, "", "", false},
      {kCmdViewToolbar, Menu::View, "&Toolbar", {}, "", "", false},
      {kCmdViewStatusBar, Menu::View, "&Status Bar", {}, "", "", false},
      {kCmdAppAbout, Menu::Help, "&About Pelquist...", {}, "", "", false},
      {kCmdFileNew, Menu::None, "", {"Ctrl+N"}, "", "", false},
      {kCmdNextPane, Menu::None, "", {"F6"}, "", "", false},
      {kCmdPrevPane, Menu::None, "", {"Shift+F6"}, "", "", false},
  };
  return rows;
}

// Returns the first match, so an id should have one row. Of the recent-file commands only
// kCmdRecentFileFirst has a row; the ids after it give null, as does the tool bar's 0.
const CommandRow* FindCommand(int nId) {
  for (const CommandRow& row : CommandTable()) {
    if (row.nId == nId) return &row;
  }
  return nullptr;
}

const std::vector<int>& ToolBarCommands() {
  // The 0 can mark separators because no command has that number. The commands listed here all
  // have a tip in CommandTable.
  static const std::vector<int> commands = {kCmdFileOpen, kCmdFileSave, 0, kCmdFilePrint, 0,
                                            kCmdCheckContract};
  return commands;
}

const std::vector<std::string_view>& SwallowedKeys() {
  // None of these keys occurs in CommandTable; giving one of them a command means taking it out
  // here.
  static const std::vector<std::string_view> keys = {"Ctrl+G", "Ctrl+J", "F9",     "Ctrl+R",
                                                     "Ctrl+X", "Shift+Del", "Ctrl+Z", "Alt+Backspace"};
  return keys;
}

}  // namespace editor
