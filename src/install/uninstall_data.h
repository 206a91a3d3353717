// uninstall.dat in the program folder: what this installation tells the separate uninstaller.
// The builder may supply the file among the product's files; keys written here replace theirs
// and every other key stays as it was. The format is records/uninstall_data.h.
#pragma once

#include "language/language_table.h"

namespace setup {
struct SetupSession;
}

namespace install {

// Writes groups Settings, Language, StartMenu, StartProg and UserTask, in that order, into
// InstallDir + "uninstall.dat" (created when missing), with the texts of `table`.
void WriteUninstallData(const setup::SetupSession& session, const language::LanguageTable& table);

}  // namespace install
