// The product's start-menu folder and its up to six links: which links a setup asks for (group
// StartMenue of the setup description), their names and their shortcut data. The rules are
// portable; the Windows side (CreateStartMenuLinks) creates the folder and writes the shortcuts.
#pragma once
#include <string>
#include <vector>

#include "platform/shortcut.h"
#include "language/language_table.h"
#include "setup/session.h"

namespace install {

// The link file names (with ".lnk") inside the start-menu folder. Captions from the language
// table are trimmed of leading and trailing blanks; the program link keeps ProgLinkName as it is.
struct StartMenuLinkNames {
  std::string Program, AddExe, Help, Homepage, IUpdater, Uninstall;
};
StartMenuLinkNames LinkNames(const std::string& prog_link_name, const std::string& start_menu_exe,
                             const language::LanguageTable& table);

// The file name of a path without its folder, up to its first ".": tools\conv.old.exe gives conv.
std::string BaseNameUpToFirstDot(const std::string& path);

// The shortcuts of the start-menu folder that the plan and the keys ask for, in creation order.
std::vector<platform::ShortcutSpec> StartMenuLinks(const setup::SetupDescription& description,
                                                   const setup::InstallPlan& plan, const language::LanguageTable& table);

// Creates StartMenuDir with every missing level and writes the links. Returns the key Exe,
// which the uninstaller data keeps as StartMenuExe. Windows only.
std::string CreateStartMenuLinks(const setup::SetupDescription& description, const setup::InstallPlan& plan);

}  // namespace install
