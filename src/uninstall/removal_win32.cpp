// Removing the product; see removal.h.
#include "uninstall/removal.h"

#include <windows.h>

#include "platform/file.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "platform/system.h"
#include "setup/admin_retry.h"
#include "setup/record_keys.h"
#include "text/text.h"

namespace uninstall {
namespace {

const char kFileExtsKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.";

bool DeleteFileIfThere(const std::string& path) {
  if (platform::GetPathKind(path) != platform::PathKind::File) return true;
  // A read-only file is the product's all the same.
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  return setup::WithAdminRetry([&] { return platform::DeleteOneFile(path); });
}

void DeleteFileReporting(const std::string& path, RemovalReport& report) {
  if (!DeleteFileIfThere(path)) report.left.push_back(path);
}

// Removes the empty folders below `folder` (deepest first) and then `folder` itself when it is
// empty. A folder that is a link goes as a link, and nothing behind it is touched. True when
// `folder` is gone.
bool RemoveEmptyTree(const std::string& folder) {
  if (platform::IsLink(text::WithoutTrailingSeparators(folder)))
    return platform::RemoveLink(text::WithoutTrailingSeparators(folder));
  if (platform::GetPathKind(folder) != platform::PathKind::Folder) return true;
  std::vector<std::string> subfolders;
  platform::ForEachEntry(folder, [&](const std::string& name, bool is_folder) {
    if (is_folder) subfolders.push_back(folder + name + "\\");
  });
  for (const std::string& sub : subfolders) RemoveEmptyTree(sub);
  return platform::RemoveEmptyFolder(text::WithoutTrailingSeparators(folder));
}

// Removes everything below `folder` except `keep`, then the folder when it is empty. A link is
// removed itself, never followed: what it points to lies outside the program folder.
void RemoveWholeTree(const std::string& folder, const std::string& keep, RemovalReport& report) {
  std::vector<std::pair<std::string, bool>> entries;
  platform::ForEachEntry(folder, [&](const std::string& name, bool is_folder) { entries.push_back({name, is_folder}); });
  for (const auto& e : entries) {
    const std::string path = folder + e.first;
    if (platform::IsLink(path)) {
      if (!platform::RemoveLink(path)) report.left.push_back(path);
    } else if (e.second) {
      RemoveWholeTree(path + "\\", keep, report);
    } else if (!SamePath(path, keep)) {
      DeleteFileReporting(path, report);
    }
  }
  platform::RemoveEmptyFolder(text::WithoutTrailingSeparators(folder));
}

// Removes the folder of `path` and its parents while they are empty, down to `stop` (which
// stays), or, when `stop` is "", while they are not among `never`.
void RemoveEmptyParents(const std::string& path, const std::string& stop, const std::vector<std::string>& never) {
  std::string folder = text::FolderPart(path, "\\");
  while (folder.size() > 3) {
    if (!stop.empty() && !IsInsideFolder(folder, stop)) return;
    for (const std::string& n : never)
      if (SamePath(folder, n)) return;
    if (platform::GetPathKind(folder) == platform::PathKind::Folder &&
        !platform::RemoveEmptyFolder(text::WithoutTrailingSeparators(folder)))
      return;
    folder = text::FolderPart(text::WithoutTrailingSeparators(folder), "\\");
  }
}

void PruneKeys(uint32_t root, const std::string& subkey) {
  for (const std::string& key : KeysToPrune(root, subkey))
    if (!platform::RegDeleteKeyIfEmpty(root, key)) return;
}

// Removes the value, then its key when left empty and, with `parents`, the key's parents while
// they are empty.
void RemoveValue(uint32_t root, const std::string& subkey, const std::string& name, RemovalReport& report,
                 bool parents = true) {
  if (!platform::RegDeleteValueNamed(root, subkey, name)) report.left.push_back(subkey + "\\" + name);
  if (parents) PruneKeys(root, subkey);
  else platform::RegDeleteKeyIfEmpty(root, subkey);
}

// Removes a value only when it still says what the installer wrote.
void RemoveValueIf(uint32_t root, const std::string& subkey, const std::string& name, const std::string& expected,
                   RemovalReport& report) {
  if (!text::EqualAsciiNoCase(platform::RegReadString(root, subkey, name), expected)) return;
  RemoveValue(root, subkey, name, report, false);
}

// The file association's entries, as far as they still name this product's program.
void RemoveAssociation(const UndoStep& step, RemovalReport& report) {
  const std::string& ext = step.extension;
  const std::string& app = step.application;
  const std::string type = ext + "_auto_file";
  if (platform::IsNtFamily()) {
    const std::string command = "Applications\\" + app + "\\shell\\open\\command";
    RemoveValue(platform::kClassesRoot, command, "", report, false);
    for (const char* level : {"\\shell\\open", "\\shell", ""})
      platform::RegDeleteKeyIfEmpty(platform::kClassesRoot, "Applications\\" + app + level);
    RemoveValueIf(platform::kClassesRoot, "." + ext, "", type, report);
    RemoveValue(platform::kClassesRoot, type + "\\DefaultIcon", "", report, false);
    RemoveValue(platform::kClassesRoot, type, "", report, false);
    RemoveValueIf(platform::kCurrentUser, kFileExtsKey + ext, "Application", app, report);
  } else {
    const std::string classes = "Software\\Classes\\";
    RemoveValueIf(platform::kLocalMachine, classes + "." + ext, "", app, report);
    RemoveValue(platform::kLocalMachine, classes + app + "\\shell\\open\\command", "", report, false);
    for (const char* level : {"\\shell\\open", "\\shell"})
      platform::RegDeleteKeyIfEmpty(platform::kLocalMachine, classes + app + level);
    RemoveValue(platform::kLocalMachine, classes + app + "\\DefaultIcon", "", report, false);
    RemoveValue(platform::kLocalMachine, classes + app, "", report, false);
  }
}

// The folders that stay however empty they are.
std::vector<std::string> KeptFolders(const UninstallFolders& folders) {
  std::vector<std::string> never = folders.protected_folders;
  for (const std::string* f : {&folders.windows, &folders.system, &folders.desktop, &folders.startup,
                               &folders.programs, &folders.common_programs})
    never.push_back(*f);
  return never;
}

void UndoTask(const UndoStep& step, const UninstallPlan& plan,
              const UninstallFolders& folders, RemovalReport& report) {
  switch (step.kind) {
    case UndoKind::kDeleteFile:
      DeleteFileReporting(step.path, report);
      // The folders made for a copied file outside the program folder go with it when empty
      // (those inside it go with the program folder, start-menu subfolders with the start menu's).
      if (step.copied_file && !IsInsideFolder(step.path, plan.prog_dir))
        RemoveEmptyParents(step.path, "", KeptFolders(folders));
      break;
    case UndoKind::kRegistryValue:
      RemoveValue(step.root, step.subkey, step.name, report);
      break;
    case UndoKind::kUnregister:
      if (platform::GetPathKind(step.path) == platform::PathKind::File)
        platform::StartProgram(step.system_folder + "regsvr32.exe", "/U /S \"" + step.path + "\"",
                               text::FolderPart(step.path, "\\"), platform::WaitMode::kWait);
      break;
    case UndoKind::kAssociation:
      RemoveAssociation(step, report);
      break;
  }
}

}  // namespace

void RemoveProduct(const UninstallPlan& plan, const UninstallFolders& folders, bool delete_all,
                   const std::string& keep, RemovalReport& report) {
  for (const UndoStep& step : plan.tasks) UndoTask(step, plan, folders, report);
  for (const std::string& link : plan.links) DeleteFileReporting(link, report);
  if (!plan.start_menu_dir.empty() && RemoveEmptyTree(plan.start_menu_dir))
    RemoveEmptyParents(text::WithoutTrailingSeparators(plan.start_menu_dir), plan.start_menu_root, {});
  for (const std::string& file : plan.files) {
    if (SamePath(file, keep)) continue;
    // A file behind a link in the program folder is not the product's, whatever its name says.
    if (platform::PassesThroughLink(plan.prog_dir, file)) report.left.push_back(file);
    else DeleteFileReporting(file, report);
  }
  DeleteFileReporting(plan.prog_dir + "uninstall.dat", report);
  const std::string own = plan.prog_dir + "uninstall.exe";
  if (!SamePath(own, keep)) DeleteFileReporting(own, report);
  if (delete_all && plan.delete_all_allowed) RemoveWholeTree(plan.prog_dir, keep, report);
}

void RemoveProgramFolder(const UninstallPlan& plan, const UninstallFolders& folders,
                         bool delete_all, const std::string& keep, RemovalReport& report) {
  if (delete_all && plan.delete_all_allowed) RemoveWholeTree(plan.prog_dir, keep, report);
  if (!RemoveEmptyTree(plan.prog_dir)) return;
  RemoveEmptyParents(text::WithoutTrailingSeparators(plan.prog_dir), "", KeptFolders(folders));
}

void RemoveRegistryRecords(const UninstallPlan& plan, RemovalReport& report) {
  if (!plan.uninstall_entry.empty()) {
    const std::string key = setup::UninstallEntryKey(plan.uninstall_entry);
    std::string command = platform::RegReadString(platform::kLocalMachine, key, "UninstallString");
    if (!command.empty() && command[0] == '"') command = command.substr(1, command.find('"', 1) - 1);
    // An entry of another product that shares the key name stays.
    if (SamePath(command, plan.prog_dir + "uninstall.exe") &&
        !platform::RegDeleteKeyValues(platform::kLocalMachine, key))
      report.left.push_back("HKEY_LOCAL_MACHINE\\" + key);
  }
  if (!plan.install_record.empty()) {
    const std::string key = setup::InstallRecordKey(plan.install_record);
    const std::string dir = platform::RegReadString(platform::kCurrentUser, key, "InstallDir");
    if (dir.empty() || SamePath(dir, plan.prog_dir)) {
      for (const char* name : {"InstallDir", "StartMenu", "DesktopIcon"})
        platform::RegDeleteValueNamed(platform::kCurrentUser, key, name);
      if (platform::RegDeleteKeyIfEmpty(platform::kCurrentUser, key))
        platform::RegDeleteKeyIfEmpty(platform::kCurrentUser, "SOFTWARE\\Korrivant");
    }
  }
}

}  // namespace uninstall
