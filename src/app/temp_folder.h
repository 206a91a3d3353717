// The run's private temporary folder: its name, its creation and its removal.
#pragma once
#include <cstdint>
#include <string>

namespace app {

// The user's temporary folder (long form) + TempFolderName + "\".
std::string NewSetupTmpDir();

// The name of the run's own folder: the GUID's text, or, when no GUID could be made, a name made
// of the process id and the tick count. Never empty: the closing removal empties the folder, and
// it must never be the user's temporary folder itself.
std::string TempFolderName(const std::string& guid_text, uint32_t process_id, uint32_t tick_count);

// Creates the folder (trailing blanks, slashes and backslashes removed first); true when it
// exists afterwards.
bool CreateTempFolder(const std::string& folder);

// Deletes every file directly inside the folder, then the folder itself. Subfolders are not
// entered, so a subfolder or an undeletable file leaves the folder in place. Silent.
void RemoveFolderShallow(const std::string& folder);

}  // namespace app
