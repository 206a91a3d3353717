// uninstall.dat in the program folder: everything the separate uninstaller needs to know about
// this installation. The builder may supply the file among the product's files; keys written
// here replace theirs and every other key stays as it was.
#pragma once

#include "language/language_table.h"
#include "settings/settings_file.h"

namespace setup {
struct SetupSession;
}

namespace install {

// Writes groups Settings, Language, StartMenu, StartProg and UserTask, in that order, into
// InstallDir + "uninstall.dat" (created when missing).
void WriteUninstallData(const setup::SetupSession& session, settings::SettingsFile& file,
                        const language::LanguageTable& table);

}  // namespace install
