// The start-menu link rules; see start_menu_links.h.
#include "install/start_menu_links.h"

#include "setup/session.h"
#include "text/text.h"

namespace install {
namespace {

std::string TrimBlanks(const std::string& s) {
  size_t begin = s.find_first_not_of(' ');
  if (begin == std::string::npos) return std::string();
  return s.substr(begin, s.find_last_not_of(' ') - begin + 1);
}

std::string LinkFile(const std::string& caption) { return TrimBlanks(caption) + ".lnk"; }

ShortcutSpec Link(const std::string& target, const std::string& link_file, const std::string& working_folder) {
  ShortcutSpec shortcut;
  shortcut.target = target;
  shortcut.link_file = link_file;
  shortcut.working_folder = working_folder;
  return shortcut;
}

}  // namespace

StartMenuKeys ReadStartMenuKeys(settings::SettingsFile& file, const std::string& setup_ini_path) {
  StartMenuKeys keys;
  file.Open(setup_ini_path);
  file.SelectGroup("StartMenue");
  keys.Help = file.ReadString("Help", "");
  keys.URL = file.ReadString("URL", "");
  keys.Exe = file.ReadString("Exe", "");
  keys.IUpdater = static_cast<uint8_t>(file.ReadNumber("IUpdater", 0));
  keys.Unistall = static_cast<uint8_t>(file.ReadNumber("Unistall", 0));
  file.Close();
  return keys;
}

std::string BaseNameUpToFirstDot(const std::string& path) {
  size_t slash = path.find_last_of("\\/");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return name.substr(0, name.find('.'));
}

StartMenuLinkNames LinkNames(const std::string& prog_link_name, const std::string& start_menu_exe,
                             const language::LanguageTable& table) {
  StartMenuLinkNames names;
  names.Program = prog_link_name + ".lnk";
  names.AddExe = BaseNameUpToFirstDot(start_menu_exe) + ".lnk";
  names.Help = LinkFile(table.Text(language::kInstall_Help));
  names.Homepage = LinkFile(table.Text(language::kInstall_Homepage));
  names.IUpdater = LinkFile(table.Text(language::kStartMenu_IUpdater));
  names.Uninstall = LinkFile(table.Text(language::kInstall_Uninstall));
  return names;
}

std::vector<ShortcutSpec> StartMenuLinks(const setup::SetupSession& s, const StartMenuKeys& keys,
                                         const language::LanguageTable& table) {
  const StartMenuLinkNames names = LinkNames(s.ProgLinkName, keys.Exe, table);
  const std::string& menu = s.StartMenuDir;
  std::vector<ShortcutSpec> links;
  if (!s.ProgExe.empty()) {
    links.push_back(Link(s.InstallDir + s.ProgExe, menu + names.Program, s.InstallDir));
    links.back().arguments = s.ProgParameter;
  }
  if (!keys.Exe.empty()) {
    size_t slash = keys.Exe.find_last_of("\\/");
    std::string exe_folder = slash == std::string::npos ? std::string() : keys.Exe.substr(0, slash + 1);
    links.push_back(Link(s.InstallDir + keys.Exe, menu + names.AddExe, s.InstallDir + exe_folder));
  }
  if (!keys.Help.empty()) links.push_back(Link(s.InstallDir + keys.Help, menu + names.Help, s.InstallDir));
  if (!keys.URL.empty()) {
    links.push_back(Link(keys.URL, menu + names.Homepage, ""));
    links.back().icon_file = "C:\\WINDOWS\\system32\\url.dll";  // fixed, whatever the Windows folder is
  }
  if (keys.IUpdater) links.push_back(Link(s.InstallDir + "deZEraduvo.exe", menu + names.IUpdater, s.InstallDir));
  if (keys.Unistall) links.push_back(Link(s.InstallDir + "Uninstall.exe", menu + names.Uninstall, s.InstallDir));
  return links;
}

}  // namespace install
