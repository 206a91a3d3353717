// The uninstall entry and the installation record; see registry_entries.h.
#include "install/registry_entries.h"

#include <utility>

#include "platform/registry_win32.h"
#include "setup/session.h"

namespace install {

std::string QuotedPath(const std::string& path) {
  if (!path.empty() && path[0] == '"') return path;
  return "\"" + path + "\"";
}

void WriteUninstallEntry(const setup::SetupSession& session, const std::string& key_name_fallback,
                         const std::string& display_name, const std::string& publisher, const std::string& web_link,
                         const std::string& contact, const std::string& display_icon,
                         const std::string& uninstall_string) {
  std::string key = UninstallEntryKey(session.ProgGuid.empty() ? key_name_fallback : session.ProgGuid);
  // Windows runs UninstallString as a command line: unquoted, C:\Program Files\My App\uninstall.exe
  // would first be tried as C:\Program.exe and C:\Program Files\My.exe.
  std::string icon = display_icon.find(' ') == std::string::npos ? display_icon : QuotedPath(display_icon);
  const std::pair<const char*, std::string> values[] = {
      {"DisplayName", display_name}, {"DisplayIcon", icon},   {"Publisher", publisher},
      {"URLInfoAbout", web_link},    {"HelpLink", web_link},  {"Contact", contact},
      {"UninstallString", QuotedPath(uninstall_string)},
  };
  for (const auto& v : values) {
    // A key that cannot be created fails the first value the same way; nothing is written then.
    if (platform::RegWriteString(platform::kLocalMachine, key, v.first, v.second) == platform::kRegKeyFailed) return;
  }
}

void WriteInstallRecord(const setup::SetupSession& session, const std::string& install_dir,
                        const std::string& start_menu, bool desktop_icon) {
  if (session.ProgGuid.empty()) return;
  std::string key = InstallRecordKey(session.ProgGuid);
  platform::RegWriteString(platform::kCurrentUser, key, "InstallDir", install_dir);
  platform::RegWriteString(platform::kCurrentUser, key, "StartMenu", start_menu);
  platform::RegWriteString(platform::kCurrentUser, key, "DesktopIcon", desktop_icon ? "1" : "0");
}

}  // namespace install
