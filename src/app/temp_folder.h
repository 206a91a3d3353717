// The run's private temporary folder: its name, its creation and its removal.
#pragma once
#include <string>

namespace app {

// The user's temporary folder (long form) + a new GUID + "\".
std::string NewSetupTmpDir();

// Creates the folder (trailing blanks, slashes and backslashes removed first); true when it
// exists afterwards.
bool CreateTempFolder(const std::string& folder);

// Deletes every file directly inside the folder, then the folder itself. Subfolders are not
// entered, so a subfolder or an undeletable file leaves the folder in place. Silent.
void RemoveFolderShallow(const std::string& folder);

}  // namespace app
