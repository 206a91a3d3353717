// The two records the installation leaves in the registry: the uninstall entry in the system's
// list of installed programs, and the installer's own record of the installation, which the
// next run of the same product reads back as its proposals.
#pragma once
#include <string>

namespace setup {
struct SetupSession;
}

namespace install {

// Where the two records live: the uninstall entry below HKEY_LOCAL_MACHINE, the installation
// record below HKEY_CURRENT_USER.
inline std::string UninstallEntryKey(const std::string& name) {
  return "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + name;
}
inline std::string InstallRecordKey(const std::string& prog_guid) { return "SOFTWARE\\Korrivant\\" + prog_guid; }

// A program path as a command line wants it: in double quotes, unless it begins with one already.
std::string QuotedPath(const std::string& path);

// Writes the uninstall entry below HKEY_LOCAL_MACHINE, named after the session's ProgGuid or,
// when that is empty, `key_name_fallback`. The seven values are written in a fixed order, empty
// texts as empty values; failures leave the registry as it was and are not reported.
// UninstallString is always stored in double quotes and DisplayIcon when it holds a blank, so
// that a program folder with blanks cannot make Windows start a different program.
void WriteUninstallEntry(const setup::SetupSession& session, const std::string& key_name_fallback,
                         const std::string& display_name, const std::string& publisher, const std::string& web_link,
                         const std::string& contact, const std::string& display_icon,
                         const std::string& uninstall_string);

// Writes InstallDir, StartMenu and DesktopIcon ("0" or "1") below HKEY_CURRENT_USER in the
// record of the session's ProgGuid. Without a GUID there is no record to write.
void WriteInstallRecord(const setup::SetupSession& session, const std::string& install_dir,
                        const std::string& start_menu, bool desktop_icon);

}  // namespace install
