// Where the installation leaves its two records in the registry: the uninstall entry in the
// system's list of installed programs (below HKEY_LOCAL_MACHINE), and the installer's own record
// of the installation (below HKEY_CURRENT_USER), which the next run reads back as its proposals.
#pragma once
#include <string>

namespace setup {

inline std::string UninstallEntryKey(const std::string& name) {
  return "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + name;
}
inline std::string InstallRecordKey(const std::string& prog_guid) { return "SOFTWARE\\Korrivant\\" + prog_guid; }

}  // namespace setup
