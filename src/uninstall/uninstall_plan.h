// What the uninstaller makes of uninstall.dat (records/uninstall_data.h): every record, link,
// file and registry entry turned into a step of the removal, each checked against what the
// installation could have made. Portable: the Windows uninstaller carries the steps out.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "records/uninstall_data.h"

namespace uninstall {

using records::UninstallData;

// The folders of this machine a removal is checked against, each with a trailing backslash.
struct UninstallFolders {
  std::string own_folder;       // the folder of the uninstall.exe that was started
  std::string desktop;          // the user's desktop (shell folder 0)
  std::string startup;          // the user's startup folder (7)
  std::string programs;         // the user's programs menu (2)
  std::string common_programs;  // the programs menu of all users (23)
  std::string windows;          // the Windows folder
  std::string system;           // the system folder
  // Folders the delete-everything option must never empty: the program folder may be none of
  // these nor hold one of them (program files, common files, application data, documents, ...).
  std::vector<std::string> protected_folders;
};

enum class UndoKind : uint8_t {
  kDeleteFile,     // a link or a copied file: path
  kRegistryValue,  // root, subkey, name; then the key and its parents while they are empty
  kUnregister,     // regsvr32 /U /S path, from the system folder
  kAssociation,    // extension, application name (a file association)
};

struct UndoStep {
  UndoKind kind = UndoKind::kDeleteFile;
  std::string path;
  uint32_t root = 0;
  std::string subkey, name;
  std::string extension, application;
  std::string system_folder;
  bool copied_file = false;  // kind 5: its empty folders outside the program folder go too
};

// What the uninstaller does, in its order.
struct UninstallPlan {
  std::string prog_dir;                // with a trailing backslash
  std::string before_program, before_parameters;  // "" when none; the program below prog_dir
  std::string after_program, after_parameters;
  std::vector<UndoStep> tasks;         // the records, last first
  std::vector<std::string> links;      // start-menu links and the desktop link
  std::string start_menu_dir;          // removed when left empty; "" for none
  std::string start_menu_root;         // the programs menu it lies in (never removed)
  std::vector<std::string> files;      // the product's files, below prog_dir
  std::string uninstall_entry;         // the key name below ...\Uninstall\, "" for none
  std::string install_record;          // the GUID of the installation record, "" for none
  bool delete_all_allowed = false;     // the program folder may be emptied whole
  bool offer_delete_all = false;       // ... and uninstall.dat does not say NoDelAll
};

// Turns the data into a plan. False, with `error` naming the line of uninstall.dat, when something
// names a place the installation could not have made: a path with "." or ".." parts or a relative
// one where a full path belongs, a link outside its folder or without ".lnk", a copied file in the
// Windows folder, a library outside the program folder, a record of a kind without records, a
// ProgDir that is not the uninstaller's own folder. Nothing may be removed then.
bool PlanUninstall(const UninstallData& data, const UninstallFolders& folders, UninstallPlan& plan,
                   std::string& error);

// Path rules the plan uses (exposed for the tests).
// A full path: a drive letter, ":" and "\".
bool IsFullPath(const std::string& path);
// No level of the path is "." or ".." or only dots and blanks (which Windows reads as ".." or
// "."), none ends in a dot or a blank (Windows drops them: C:\windows.\win.ini is
// C:\windows\win.ini) or names a device (nul.txt), no level but a folder's final one is empty,
// and no character is below 32, "/", "*", "?", "\"", "<", ">" or "|"; ":" only as the drive's.
bool HasOnlyPlainLevels(const std::string& path);
// `path` lies inside `folder` (which ends with "\"), compared without regard to case, and is not
// the folder itself.
bool IsInsideFolder(const std::string& path, const std::string& folder);
// The same path, ignoring case.
bool SamePath(const std::string& a, const std::string& b);

// The key and its parents that may be removed when empty after the value `subkey` was removed
// from: every level from the full key up, but never a key of the first level below HKEY_CURRENT_USER,
// HKEY_LOCAL_MACHINE or HKEY_USERS (Software, SYSTEM, ...).
std::vector<std::string> KeysToPrune(uint32_t root, const std::string& subkey);

}  // namespace uninstall
