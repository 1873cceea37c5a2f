// The menu, accelerator and tool-bar table of the main window, one row per command.
#pragma once

#include <string_view>
#include <vector>

namespace editor {

enum class Menu { None, File, Edit, Tools, View, Help };

struct CommandRow {
  int nId;
  Menu menu;
  std::string_view text;        // menu entry ("&" marks the mnemonic)
  std::vector<std::string_view> keys;  // accelerators, in the toolkit's portable key text
  std::string_view prompt;      // status-bar prompt
  std::string_view tip;         // tool tip
  bool bSeparatorAfter;         // a menu separator follows the entry
};

// Every command of the menus and the accelerator table, in menu order within each menu.
const std::vector<CommandRow>& CommandTable();

// The row of a command; null when it has none.
const CommandRow* FindCommand(int nId);

// The tool bar's commands from left to right; 0 stands for a separator.
const std::vector<int>& ToolBarCommands();

// Keys that the accelerator table binds to commands nothing handles: they do nothing.
const std::vector<std::string_view>& SwallowedKeys();

}  // namespace editor
