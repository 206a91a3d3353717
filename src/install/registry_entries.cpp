// The uninstall entry and the installation record; see registry_entries.h.
#include "install/registry_entries.h"

#include <utility>

#include "platform/registry.h"
#include "records/uninstall_data.h"
#include "setup/record_keys.h"

namespace install {

std::string QuotedPath(const std::string& path) {
  if (!path.empty() && path[0] == '"') return path;
  return "\"" + path + "\"";
}

void WriteUninstallEntry(const std::string& prog_guid, const std::string& key_name_fallback,
                         const UninstallEntry& entry) {
  // The key is named after the GUID and uses the link name only when the GUID is empty.
  const std::string key = setup::UninstallEntryKey(prog_guid.empty() ? key_name_fallback : prog_guid);
  // Windows runs UninstallString as a command line: unquoted, C:\Program Files\My App\uninstall.exe
  // would first be tried as C:\Program.exe and C:\Program Files\My.exe.
  const std::string& icon = entry.display_icon;
  // Only these values are checked: a kRegKeyFailed on any of them stops the whole entry.
  // DisplayIcon is quoted only when it holds a blank, so a path without blanks is stored bare.
  const std::pair<const char*, std::string> values[] = {
      {"DisplayName", entry.display_name},
      {"DisplayIcon", icon.find(' ') == std::string::npos ? icon : QuotedPath(icon)},
      {"Publisher", entry.publisher},
      {"URLInfoAbout", entry.web_link},
      {"HelpLink", entry.web_link},
      {"Contact", entry.contact},
      {"UninstallString", QuotedPath(entry.uninstall_string)},
      {"QuietUninstallString", QuotedPath(entry.uninstall_string) + " /Q"},
  };
  for (const auto& v : values) {
    // A key that cannot be created fails the first value the same way; nothing is written then.
    if (platform::RegWriteString(platform::kLocalMachine, key, v.first, v.second) == platform::kRegKeyFailed) return;
  }
  // These five are written only after every value above succeeded, and their results are not
  // looked at.
  platform::RegWriteString(platform::kLocalMachine, key, "DisplayVersion", entry.display_version);
  platform::RegWriteString(platform::kLocalMachine, key, "InstallLocation", entry.install_location);
  platform::RegWriteDword(platform::kLocalMachine, key, "EstimatedSize", entry.estimated_size_kib);
  platform::RegWriteDword(platform::kLocalMachine, key, "NoModify", 1);
  platform::RegWriteDword(platform::kLocalMachine, key, "NoRepair", 1);
}

// Adding 1023 before dividing counts a partial KiB as a whole one: 1 byte gives 1, 1024 gives 1,
// 1025 gives 2.
uint32_t SizeInKib(int64_t bytes) { return bytes <= 0 ? 0 : uint32_t((uint64_t(bytes) + 1023) / 1024); }

void WriteInstallRecord(const std::string& prog_guid, const std::string& install_dir, const std::string& start_menu,
                        bool desktop_icon) {
  // Unlike the uninstall entry, there is no fallback name here, so without a GUID nothing is
  // written.
  if (prog_guid.empty()) return;
  const std::string key = setup::InstallRecordKey(prog_guid);
  platform::RegWriteString(platform::kCurrentUser, key, "InstallDir", install_dir);
  platform::RegWriteString(platform::kCurrentUser, key, "StartMenu", start_menu);
  platform::RegWriteString(platform::kCurrentUser, key, "DesktopIcon", desktop_icon ? "1" : "0");
}

void WriteProductUninstallEntry(const setup::SetupSession& s, int64_t product_bytes) {
  const setup::SetupDescription& d = s.description;
  const setup::InstallPlan& plan = s.plan;
  if (plan.ProgLinkName.empty() || plan.NoUninstall != 0) return;
  UninstallEntry entry;
  // Two blanks separate title and version: title App and version 1.2 give "App  1.2".
  entry.display_name = d.ProgTitle + "  " + d.ProgVersion;
  entry.web_link = d.WebLink;
  // The paths are joined to InstallDir without a separator, so InstallDir is expected to end with
  // one. The uninstaller is taken from the same folder.
  entry.display_icon = plan.InstallDir + d.ProgExe;
  entry.uninstall_string = plan.InstallDir + records::kUninstallerFile;
  entry.display_version = d.ProgVersion;
  entry.install_location = plan.InstallDir;
  entry.estimated_size_kib = SizeInKib(product_bytes);
  WriteUninstallEntry(d.ProgGuid, plan.ProgLinkName, entry);
}

}  // namespace install
