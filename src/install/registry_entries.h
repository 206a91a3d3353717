// The two records the installation leaves in the registry: the uninstall entry in the system's
// list of installed programs, and the installer's own record of the installation, which the
// next run of the same product reads back as its proposals (keys in setup/record_keys.h).
#pragma once
#include <cstdint>
#include <string>

#include "setup/session.h"

namespace install {

// A program path as a command line wants it: in double quotes, unless it begins with one already.
std::string QuotedPath(const std::string& path);

// The values of an uninstall entry; empty texts are written as empty values.
struct UninstallEntry {
  std::string display_name, publisher, web_link, contact, display_icon, uninstall_string;
  // What Windows' list of programs shows beside the name.
  std::string display_version;   // DisplayVersion: the product's version
  std::string install_location;  // InstallLocation: the program folder
  uint32_t estimated_size_kib = 0;  // EstimatedSize: the installed files' size in KiB
};

// A size in bytes as whole KiB, rounded up (EstimatedSize); negative sizes count as 0.
uint32_t SizeInKib(int64_t bytes);

// Writes the uninstall entry below HKEY_LOCAL_MACHINE, named after `prog_guid` or, when that is
// empty, `key_name_fallback`. The seven values are written in a fixed order, then DisplayVersion,
// InstallLocation, EstimatedSize, NoModify and NoRepair (the last three as DWORD values; the
// product has no modify or repair of its own) and QuietUninstallString (UninstallString with the
// uninstaller's /Q); failures leave the registry as it was and are not
// reported. UninstallString is always stored in double quotes and
// DisplayIcon when it holds a blank, so that a program folder with blanks cannot make Windows
// start a different program.
void WriteUninstallEntry(const std::string& prog_guid, const std::string& key_name_fallback,
                         const UninstallEntry& entry);

// Writes InstallDir, StartMenu and DesktopIcon ("0" or "1") below HKEY_CURRENT_USER in the
// record of `prog_guid`. Without a GUID there is no record to write.
void WriteInstallRecord(const std::string& prog_guid, const std::string& install_dir, const std::string& start_menu,
                        bool desktop_icon);

// Writes the uninstall entry for the installation of `session` when ProgLinkName is not empty
// and NoUninstall is 0: the quiet and the wizard installation alike, so that every installation
// appears in Windows' list of installed programs. `product_bytes` is the size of the
// product's files (EstimatedSize). Windows only.
void WriteProductUninstallEntry(const setup::SetupSession& session, int64_t product_bytes);

}  // namespace install
