// The install directory that the contract library's pick-list search starts from.
#pragma once

namespace editor {

// Reads "InstallDir" under the program's key followed by "\Directories" in the settings store (the
// registry or the settings file that the store chooses); when it is empty, writes the drive and
// folder of the program's path there, unless that folder is too long for a settings value.
void RegisterInstallDir();

}  // namespace editor
