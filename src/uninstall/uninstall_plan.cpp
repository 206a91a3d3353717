// Checking uninstall.dat and planning the removal; see uninstall_plan.h.
#include "uninstall/uninstall_plan.h"

#include "records/task_format.h"
#include "platform/registry.h"
#include "setup/record_keys.h"
#include "text/text.h"

namespace uninstall {
namespace {

using namespace records;

bool IsDotsAndBlanks(const std::string& level) {
  if (level.empty()) return false;
  for (char c : level)
    if (c != '.' && c != ' ') return false;
  return true;
}

// A link's name ends in ".lnk"; it may be nothing else (AddExe without a second program, the
// desktop link without ProgLink).
bool EndsWithLnk(const std::string& path) { return text::EndsWith(text::Upper(path), ".LNK"); }

// A name below a folder: relative, one or more plain levels, not a folder.
bool IsPlainRelativeName(const std::string& name) {
  // A leading backslash would make the name start at the drive's root, and a trailing one would
  // make it a folder. A colon anywhere would bring in a drive, so "\x.exe", "Tools\" and "C:x.exe"
  // all fail before the level check.
  if (name.empty() || name[0] == '\\' || name.back() == '\\') return false;
  if (name.find(':') != std::string::npos) return false;
  return HasOnlyPlainLevels(name);
}

// A link file directly in `folder` (kinds 0, 2, 4, the desktop icon).
bool IsLinkIn(const std::string& path, const std::string& folder) {
  return !folder.empty() && IsInsideFolder(path, folder) && HasOnlyPlainLevels(path) &&
         text::FolderPart(path, "\\").size() == folder.size() && EndsWithLnk(path);
}

// A link file at any depth below `folder` (kinds 1, 3, group StartMenu).
bool IsLinkBelow(const std::string& path, const std::string& folder) {
  return !folder.empty() && IsInsideFolder(path, folder) && HasOnlyPlainLevels(path) && EndsWithLnk(path);
}

// Programs the installer ran have one of these four extensions, compared in upper case. Any other
// file that a run record names is treated as a library to unregister.
bool IsProgramFile(const std::string& path) {
  const std::string upper = text::Upper(path);
  return text::EndsWith(upper, ".EXE") || text::EndsWith(upper, ".COM") || text::EndsWith(upper, ".BAT") ||
         text::EndsWith(upper, ".CMD");
}

// Renders a setting as its uninstall.dat line for error texts: Line("Settings", "ProgDir",
// "C:\A\") gives "[Settings] ProgDir = C:\A\".
std::string Line(const std::string& group, const std::string& key, const std::string& value) {
  return "[" + group + "] " + key + " = " + value;
}

// Always returns false, so callers can write "return Refuse(...)". The error then reads "<line>:
// <reason>".
bool Refuse(std::string& error, const std::string& line, const std::string& why) {
  error = line + ": " + why;
  return false;
}

// One task record of the installation as an undo step; false when it cannot be one of the installer's.
// `skip` is set for records the installer made without making anything (a start-menu link
// while no start-menu folder was set).
bool PlanRecord(const std::string& text, const UninstallData& data, const UninstallFolders& folders,
                const std::string& prog_dir, UndoStep& step, bool& skip, std::string& why) {
  // Cleared first, so neither a refusal nor a normal step carries the value of an earlier record.
  skip = false;
  TaskRecord record;
  if (!ParseTaskRecord(text, record)) {
    why = "not a task record";
    return false;
  }
  const TaskKind* kind = FindTaskKind(record.kind);
  // An unknown kind and a known kind that leaves no record are refused alike.
  if (!kind || !kind->leaves_record) {
    why = "a kind of task that leaves no record";
    return false;
  }
  switch (record.kind) {
    case kTaskDesktopShortcut:
    case kTaskDesktopWebLink:
    case kTaskStartupShortcut: {
      const bool startup = record.kind == kTaskStartupShortcut;
      // Both desktop kinds, the web link included, must sit directly in the desktop folder. Only
      // the startup kind is checked against the startup folder.
      if (!IsLinkIn(record.first, startup ? folders.startup : folders.desktop)) {
        why = "not a link the installation made in the " + std::string(startup ? "startup folder" : "desktop");
        return false;
      }
      step.kind = UndoKind::kDeleteFile;
      step.path = record.first;
      return true;
    }
    case kTaskStartMenuShortcut:
    case kTaskStartMenuWebLink:
      // Without a start-menu folder the installer writes no link: the record names a bare name.
      if (data.StartMenu.empty() && !IsFullPath(record.first)) {
        skip = true;
        return true;
      }
      if (!IsLinkBelow(record.first, data.StartMenu)) {
        why = "not a link the installation made in its start-menu folder";
        return false;
      }
      step.kind = UndoKind::kDeleteFile;
      step.path = record.first;
      return true;
    case kTaskCopyFile: {
      const std::string& file = record.first;
      // A trailing backslash would name a folder, which a copy record never stands for.
      if (!IsFullPath(file) || !HasOnlyPlainLevels(file) || file.back() == '\\') {
        why = "not the full path of a file";
        return false;
      }
      // A file below the Windows folder is refused, not skipped, so the whole plan fails.
      if (IsInsideFolder(file, folders.windows) || SamePath(file, folders.windows)) {
        why = "a file in the Windows folder: the uninstaller does not remove it";
        return false;
      }
      step.kind = UndoKind::kDeleteFile;
      step.path = file;
      step.copied_file = true;
      return true;
    }
    case kTaskRegistryValue: {
      // The root is stored in decimal in the first field. Only the four roots listed below pass.
      const uint32_t root = static_cast<uint32_t>(text::ReadDecimal(record.first));
      const std::string& subkey = record.second;
      if (root != platform::kClassesRoot && root != platform::kCurrentUser && root != platform::kLocalMachine &&
          root != 0x80000003u) {
        why = "not a registry root the installer writes to";
        return false;
      }
      // Refuses an empty subkey, a leading or trailing backslash and an empty level such as
      // "A\\B", so every level handed on to KeysToPrune has a name.
      if (subkey.empty() || subkey[0] == '\\' || subkey.back() == '\\' || subkey.find("\\\\") != std::string::npos) {
        why = "not a registry key";
        return false;
      }
      step.kind = UndoKind::kRegistryValue;
      step.root = root;
      step.subkey = subkey;
      step.name = record.third;
      return true;
    }
    case kTaskRunProgram: {
      const std::string& file = record.second;
      // The first field must equal the system folder, ignoring case, because the step runs from
      // there.
      if (!SamePath(record.first, folders.system)) {
        why = "not the system folder";
        return false;
      }
      if (!IsInsideFolder(file, prog_dir) || !HasOnlyPlainLevels(file) || file.back() == '\\') {
        why = "not a file in the program folder";
        return false;
      }
      // The step is filled even for a program; the caller drops it when skip is set. So
      // "C:\App\run.exe" is skipped, while "C:\App\lib.dll" becomes an unregister step.
      step.kind = UndoKind::kUnregister;
      step.system_folder = folders.system;
      step.path = file;
      // Programs were run, not registered: nothing to undo for them.
      if (IsProgramFile(file)) skip = true;
      return true;
    }
    // Every kind that leaves a record and is not handled above ends here and is read as a file
    // association.
    default: {  // kTaskFileAssociation
      const std::string &extension = record.first, &application = record.second;
      // The extension is stored without its dot: "txt" passes, while ".txt", "a..b" and "t/x"
      // fail.
      const bool plain_extension = !extension.empty() && extension.find_first_of("\\/:*?\"<>|") == std::string::npos &&
                                   extension[0] != '.' && extension.find("..") == std::string::npos;
      const bool plain_application = !application.empty() &&
                                     application.find_first_of("\\/:*?\"<>|") == std::string::npos &&
                                     !IsDotsAndBlanks(application);
      if (!plain_extension || !plain_application) {
        why = "not a file association the installer makes";
        return false;
      }
      step.kind = UndoKind::kAssociation;
      step.extension = extension;
      step.application = application;
      return true;
    }
  }
}

}  // namespace

// Needs a drive letter, a colon and a backslash. "C:\" passes; "C:", "C:x" and "1:\" fail. The
// letter is checked in either case.
bool IsFullPath(const std::string& path) {
  if (path.size() < 3 || path[1] != ':' || path[2] != '\\') return false;
  const char drive = text::UpperChar(path[0]);
  return drive >= 'A' && drive <= 'Z';
}

bool HasOnlyPlainLevels(const std::string& path) {
  // The drive prefix is skipped, so its colon passes the character check below.
  size_t start = IsFullPath(path) ? 3 : 0;
  for (size_t i = start; i < path.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(path[i]);
    if (c < 32 || c == '/' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|')
      return false;
  }
  // Splits at backslashes. A trailing backslash ends the loop without an empty final level, so
  // "C:\A\" passes, while "C:\A\\B" and "\A" fail on an empty level. An empty path passes because
  // no level is checked.
  while (start < path.size()) {
    size_t end = path.find('\\', start);
    if (end == std::string::npos) end = path.size();
    const std::string level = path.substr(start, end - start);
    if (level.empty() || text::EndsInDotOrBlank(level) || text::IsDeviceName(level)) return false;
    start = end + 1;
  }
  return true;
}

bool IsInsideFolder(const std::string& path, const std::string& folder) {
  // The folder's trailing backslash keeps "C:\Program\" out of "C:\Prog\": the prefix compared is
  // "C:\Progr", not "C:\Prog\". A path no longer than the folder cannot be inside it.
  if (folder.empty() || folder.back() != '\\' || path.size() <= folder.size()) return false;
  return text::Upper(path.substr(0, folder.size())) == text::Upper(folder);
}

// Only case is ignored, so "C:\A" and "C:\A\" differ.
bool SamePath(const std::string& a, const std::string& b) { return text::Upper(a) == text::Upper(b); }

std::vector<std::string> KeysToPrune(uint32_t root, const std::string& subkey) {
  std::vector<std::string> keys;
  // Below the classes root a first-level key is a class or an extension: it may go. Elsewhere
  // the first level is the hive's own structure.
  const size_t lowest_level = root == platform::kClassesRoot ? 1 : 2;
  // Example, below the current-user root with "Software\A\B": three levels, pushed; "Software\A",
  // two, pushed; "Software", one, below lowest_level, stop. The result holds the two keys, deepest
  // first.
  std::string key = subkey;
  while (!key.empty()) {
    size_t levels = 1;
    for (char c : key) levels += c == '\\';
    if (levels < lowest_level) break;
    keys.push_back(key);
    const size_t last = key.rfind('\\');
    // A one-level key has no parent, so the loop ends here after pushing it.
    if (last == std::string::npos) break;
    key.erase(last);
  }
  return keys;
}

bool PlanUninstall(const UninstallData& d, const UninstallFolders& f, UninstallPlan& plan, std::string& error) {
  // Reset first, so nothing from an earlier call survives in the plan.
  plan = UninstallPlan();
  // The program folder is the uninstaller's own: a file copied elsewhere removes nothing.
  const std::string& prog_dir = d.ProgDir;
  const std::string prog_dir_line = Line("Settings", "ProgDir", prog_dir);
  // The size check refuses a bare drive root such as "C:\".
  if (!IsFullPath(prog_dir) || prog_dir.back() != '\\' || !HasOnlyPlainLevels(prog_dir) || prog_dir.size() <= 3)
    return Refuse(error, prog_dir_line, "not the full path of a program folder");
  if (!SamePath(prog_dir, f.own_folder))
    return Refuse(error, prog_dir_line, "not the folder of this uninstaller (" + f.own_folder + ")");
  // Also refused when the Windows folder lies inside the program folder, e.g. ProgDir "C:\X\" with
  // Windows at "C:\X\WIN\".
  if (SamePath(prog_dir, f.windows) || IsInsideFolder(prog_dir, f.windows) || IsInsideFolder(f.windows, prog_dir))
    return Refuse(error, prog_dir_line, "the Windows folder is no program folder");
  plan.prog_dir = prog_dir;
  plan.delete_all_allowed = true;
  // Delete-all is withdrawn when the program folder is a protected folder or holds one. Empty
  // entries are ignored.
  for (const std::string& p : f.protected_folders) {
    if (!p.empty() && (SamePath(prog_dir, p) || IsInsideFolder(p, prog_dir))) plan.delete_all_allowed = false;
  }
  plan.offer_delete_all = plan.delete_all_allowed && d.NoDelAll == 0;

  // The programs around the removal are the product's own.
  const struct { const char* key; const std::string& name; std::string& program; } programs[] = {
      {"BeforeUninst", d.BeforeUninst, plan.before_program}, {"AfterUninst", d.AfterUninst, plan.after_program}};
  for (const auto& p : programs) {
    if (p.name.empty()) continue;
    // Only a plain relative name is taken, then joined to prog_dir, so each program lies below the
    // program folder.
    if (!IsPlainRelativeName(p.name))
      return Refuse(error, Line("StartProg", p.key, p.name), "not a program in the program folder");
    p.program = prog_dir + p.name;
  }
  plan.before_parameters = d.BeforeParam;
  plan.after_parameters = d.AfterParam;

  // The start-menu folder lies inside one of the two programs menus.
  if (!d.StartMenu.empty()) {
    const std::string line = Line("Settings", "StartMenu", d.StartMenu);
    // The level check does not demand a full path here. IsInsideFolder below ties the folder to a
    // full menu path, trying the user's menu first.
    if (!HasOnlyPlainLevels(d.StartMenu) || d.StartMenu.back() != '\\') return Refuse(error, line, "not a folder");
    if (IsInsideFolder(d.StartMenu, f.programs)) plan.start_menu_root = f.programs;
    else if (IsInsideFolder(d.StartMenu, f.common_programs)) plan.start_menu_root = f.common_programs;
    else return Refuse(error, line, "not a folder in a programs menu of the start menu");
    plan.start_menu_dir = d.StartMenu;
  }

  // Walked from last to first, so tasks undoes the records in reverse order. An empty record is a
  // gap; an error names it Task<n>, counting from 1.
  for (size_t i = d.Records.size(); i-- > 0;) {
    const std::string& record = d.Records[i];
    if (record.empty()) continue;
    UndoStep step;
    bool skip = false;
    std::string why;
    if (!PlanRecord(record, d, f, prog_dir, step, skip, why))
      return Refuse(error, Line("UserTask", "Task" + text::FromInt(static_cast<int>(i + 1)), record), why);
    if (!skip) plan.tasks.push_back(step);
  }

  for (size_t i = 0; i < d.StartMenuLinks.size(); ++i) {
    const std::string& link = d.StartMenuLinks[i];
    // Start-menu links are ignored entirely when no start-menu folder is set.
    if (link.empty() || d.StartMenu.empty()) continue;
    if (!IsLinkBelow(link, d.StartMenu))
      return Refuse(error, Line(dat::kStartMenu, kStartMenuLinkKeys[i % 6], link), "not a link in the start-menu folder");
    plan.links.push_back(link);
  }
  if (!d.DesktopIcon.empty()) {
    if (!IsLinkIn(d.DesktopIcon, f.desktop))
      return Refuse(error, Line("Settings", "DesktopIcon", d.DesktopIcon), "not a link on the desktop");
    plan.links.push_back(d.DesktopIcon);
  }

  for (size_t i = 0; i < d.Files.size(); ++i) {
    const std::string& name = d.Files[i];
    // Each entry must be a plain relative name. A refusal names its key by the entry's position,
    // counting from 1.
    if (!IsPlainRelativeName(name))
      return Refuse(error, Line(dat::kFiles, FileKey(static_cast<int>(i + 1)), name),
                    "not a file name in the program folder");
    // The uninstaller and its data go last, by the uninstaller itself.
    if (SamePath(name, kUninstallerFile) || SamePath(name, kUninstallDataFile)) continue;
    plan.files.push_back(prog_dir + name);
  }

  // The internet updater's language file, which the installer copies itself.
  plan.files.push_back(prog_dir + kUpdaterLanguageFolder + kUpdaterLanguageFile);

  // GUID wins over ProgLink. An empty entry passes both checks, since IsDotsAndBlanks is false for
  // "", and leaves uninstall_entry "" for none.
  const std::string entry = d.GUID.empty() ? d.ProgLink : d.GUID;
  if (entry.find('\\') != std::string::npos || IsDotsAndBlanks(entry))
    return Refuse(error, Line("Settings", d.GUID.empty() ? "ProgLink" : "GUID", entry), "not a registry key name");
  plan.uninstall_entry = entry;
  // Holds the GUID alone, so it stays "" when the entry came from ProgLink.
  plan.install_record = d.GUID;
  return true;
}

}  // namespace uninstall
