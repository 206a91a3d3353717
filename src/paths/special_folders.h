// The folder operations on Windows: special folders and placeholders resolved through the
// system's own calls, folder-path creation and the PureBasic lookup.
#pragma once
#include <string>

#include "paths/placeholders.h"

namespace paths {

// The FolderSources of this system: registry, system calls and the shell.
const FolderSources& SystemFolderSources();

// SpecialFolderFrom and ExpandPathPlaceholdersFrom over SystemFolderSources().
std::string SpecialFolder(FolderCode code);
std::string ExpandPathPlaceholders(const std::string& path, bool relativeToProgramFiles);

// Creates the folder with every missing level; true when it exists afterwards.
bool EnsureFolderPath(const std::string& path);

// The folder of the PureBasic program from its registered "open" command, or "". On the NT family
// the per-machine and per-user class registrations are tried, on older systems the machine's.
std::string PureBasicFolder();

}  // namespace paths
