// The setup description setup.ini: the keys start-up reads, and ReadInstallSettings, which turns
// the description, the previous installation's record and the command line into the proposals of
// the wizard and the quiet installation.
#pragma once
#include <string>

#include "paths/placeholders.h"
#include "setup/session.h"

namespace setup {

// Reads the start-up keys of setup.ini (groups Settings, Info, Task, UserTask) into every field
// of `description`. A missing or unreadable file gives every key its default.
void ReadStartupKeys(const std::string& setup_ini_path, SetupDescription& description);

// The last folder name of a DefaultDir, looked for behind its placeholder when the text holds
// exactly two "%": %ProgramFiles%Maker\Tool and %ProgramFiles%Maker\Tool\ both give Tool.
std::string ProgDirLeafOf(const std::string& default_dir);

// Reads the previous installation record of ProgGuid (HKEY_CURRENT_USER) through
// `sources.registry_text` and the installation keys of setup.ini, and sets the proposals:
// program folder (expanded, with ProgDirSource), start-menu folder, desktop icon, link name (an
// empty ProgLink gives ProgExe's file name up to its first ".") and the Task options. /P and /S beat the previous record, which beats the description. The folders
// to install into (InstallDir, StartMenuDir) are left for the installation to decide.
void ReadInstallSettings(const std::string& setup_ini_path, const SetupDescription& description,
                         const CommandLineOptions& command_line, const paths::FolderSources& sources, InstallPlan& plan);

}  // namespace setup
