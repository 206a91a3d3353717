// The setup description setup.ini: read once at start-up into the session's SetupDescription
// (ReadSetupDescription), and ReadInstallSettings, which turns the description, the previous
// installation's record and the command line into the proposals of the wizard and the quiet
// installation.
#pragma once
#include <string>

#include "paths/placeholders.h"
#include "setup/session.h"

namespace setup {

// Reads every key of setup.ini the installer uses, the task lines included, opening the file for
// reading only. A missing or unreadable file gives every key its default; false then.
bool ReadSetupDescription(const std::string& setup_ini_path, SetupDescription& description);

// The last folder name of a DefaultDir, looked for behind its placeholder when the text holds
// exactly two "%": %ProgramFiles%Maker\Tool and %ProgramFiles%Maker\Tool\ both give Tool.
std::string ProgDirLeafOf(const std::string& default_dir);

// The start-menu folder of a setup that names none: ProgExe up to its first ".".
std::string DefaultStartMenuFolder(const std::string& prog_exe);

// Reads the previous installation record of ProgGuid (HKEY_CURRENT_USER) through
// `sources.registry_text` and sets the proposals from it and the description: program folder
// (expanded, with ProgDirSource), start-menu folder (DefaultStartMenuFolder when none is named),
// desktop icon, link name (an empty ProgLink gives ProgExe's file name up to its first ".") and
// the Task options. /P and /S beat the previous record, which beats the description. The choices
// (InstallDir, StartMenuDir, ...) are left for the wizard or TakeProposals.
void ReadInstallSettings(const SetupDescription& description, const CommandLineOptions& command_line,
                         const paths::FolderSources& sources, InstallPlan& plan);

}  // namespace setup
