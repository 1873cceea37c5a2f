// The editor's command numbers: the framework's standard ones and the editor's own.
#pragma once

namespace editor {

inline constexpr int kCmdFileNew = 57600;
inline constexpr int kCmdFileOpen = 57601;
inline constexpr int kCmdFileSave = 57603;
inline constexpr int kCmdFileSaveAs = 57604;
inline constexpr int kCmdFilePrintSetup = 57606;
inline constexpr int kCmdFilePrint = 57607;
inline constexpr int kCmdFilePrintPreview = 57609;
inline constexpr int kCmdRecentFileFirst = 57616;
inline constexpr int kCmdEditCopy = 57634;
inline constexpr int kCmdEditCut = 57635;
inline constexpr int kCmdEditPaste = 57637;
inline constexpr int kCmdEditUndo = 57643;
inline constexpr int kCmdAppAbout = 57664;
inline constexpr int kCmdAppExit = 57665;
inline constexpr int kCmdNextPane = 57680;
inline constexpr int kCmdPrevPane = 57681;
inline constexpr int kCmdViewToolbar = 59392;
inline constexpr int kCmdViewStatusBar = 59393;
inline constexpr int kCmdCheckContract = 32774;
inline constexpr int kCmdOptions = 32782;
inline constexpr int kCmdAddSubcontractor = 32800;
inline constexpr int kCmdDeleteSubcontractor = 32803;

// The recent-file list holds this many entries, one command each from kCmdRecentFileFirst.
inline constexpr int kRecentFileCount = 9;

}  // namespace editor
