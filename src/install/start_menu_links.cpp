// The start-menu link rules; see start_menu_links.h.
#include "install/start_menu_links.h"

#include "text/text.h"

namespace install {
namespace {

// Only spaces are trimmed: "  Help " gives "Help". A caption of spaces only gives "", which
// LinkFile turns into ".lnk".
std::string TrimBlanks(const std::string& s) {
  size_t begin = s.find_first_not_of(' ');
  if (begin == std::string::npos) return std::string();
  return s.substr(begin, s.find_last_not_of(' ') - begin + 1);
}

std::string LinkFile(const std::string& caption) { return TrimBlanks(caption) + ".lnk"; }

platform::ShortcutSpec Link(const std::string& target, const std::string& link_file, const std::string& working_folder) {
  platform::ShortcutSpec shortcut;
  shortcut.target = target;
  shortcut.link_file = link_file;
  shortcut.working_folder = working_folder;
  return shortcut;
}

}  // namespace

std::string BaseNameUpToFirstDot(const std::string& path) {
  const std::string name = text::FileNamePart(path);
  // For a name without a dot, find returns npos and substr keeps the whole name, so tools\conv
  // gives conv.
  return name.substr(0, name.find('.'));
}

StartMenuLinkNames LinkNames(const std::string& prog_link_name, const std::string& start_menu_exe,
                             const language::LanguageTable& table) {
  StartMenuLinkNames names;
  // The program link keeps ProgLinkName untrimmed, while the captions below go through LinkFile.
  names.Program = prog_link_name + ".lnk";
  names.AddExe = BaseNameUpToFirstDot(start_menu_exe) + ".lnk";
  names.Help = LinkFile(table.Text(language::kInstall_Help));
  names.Homepage = LinkFile(table.Text(language::kInstall_Homepage));
  names.IUpdater = LinkFile(table.Text(language::kStartMenu_IUpdater));
  names.Uninstall = LinkFile(table.Text(language::kInstall_Uninstall));
  return names;
}

std::vector<platform::ShortcutSpec> StartMenuLinks(const setup::SetupDescription& description,
                                                   const setup::InstallPlan& plan, const language::LanguageTable& table) {
  const std::string& prog_exe = description.ProgExe;
  const setup::StartMenuKeys& keys = description.StartMenu;
  const StartMenuLinkNames names = LinkNames(plan.ProgLinkName, keys.Exe, table);
  const std::string& menu = plan.StartMenuDir;
  const std::string& program_folder = plan.InstallDir;
  std::vector<platform::ShortcutSpec> links;
  // Links are added in a fixed order: program, extra program, help, homepage, updater,
  // uninstaller. Each is added only when its key is set. Folders and names are joined without a
  // separator, so InstallDir and StartMenuDir are expected to end with one.
  if (!prog_exe.empty()) {
    links.push_back(Link(program_folder + prog_exe, menu + names.Program, program_folder));
    links.back().arguments = description.ProgParameter;
  }
  if (!keys.Exe.empty()) {
    // The extra program starts in its own subfolder: its working folder is InstallDir joined with
    // the folder part of Exe, such as the tools part of tools\conv.exe.
    links.push_back(Link(program_folder + keys.Exe, menu + names.AddExe, program_folder + text::FolderPart(keys.Exe)));
  }
  if (!keys.Help.empty()) links.push_back(Link(program_folder + keys.Help, menu + names.Help, program_folder));
  if (!keys.URL.empty()) {
    // A web link has the URL as its target and no working folder, and takes its icon from
    // kWebLinkIcon.
    links.push_back(Link(keys.URL, menu + names.Homepage, ""));
    links.back().icon_file = platform::kWebLinkIcon;
  }
  if (keys.IUpdater) links.push_back(Link(program_folder + "deZEraduvo.exe", menu + names.IUpdater, program_folder));
  if (keys.Unistall) links.push_back(Link(program_folder + "Uninstall.exe", menu + names.Uninstall, program_folder));
  return links;
}

}  // namespace install
