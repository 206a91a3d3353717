// The setup description setup.ini: the keys start-up reads into the SetupSession, and
// ReadInstallSettings, which turns the description, the previous installation's record and the
// command line into the proposals of the wizard and the quiet installation.
#pragma once
#include <string>

#include "paths/placeholders.h"

namespace setup {

struct SetupSession;

// Reads the start-up keys of the file at SetupIniPath (groups Settings, Info, Task, UserTask).
// A missing or unreadable file leaves every key at its default.
void ReadStartupKeys(SetupSession& session);

// The last folder name of a DefaultDir, looked for behind its placeholder when the text holds
// exactly two "%": %ProgramFiles%Maker\Tool and %ProgramFiles%Maker\Tool\ both give Tool.
std::string ProgDirLeafOf(const std::string& default_dir);

// Reads the previous installation record of ProgGuid (HKEY_CURRENT_USER) through
// `sources.registry_text` and the installation keys of setup.ini, and sets the proposals:
// program folder (expanded, with ProgDirSource), start-menu folder, desktop icon, link name and
// the Task options. /P and /S beat the previous record, which beats the description.
void ReadInstallSettings(SetupSession& session, const paths::FolderSources& sources);

}  // namespace setup
