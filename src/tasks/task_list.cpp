// The rules of the task lines: what each kind does with its fields, and the record it leaves.
// Portable; task_list_win32.cpp carries the tasks out.
#include "tasks/task_list.h"

#include "platform/file.h"
#include "text/text.h"

namespace tasks {

using namespace records;

namespace {

// Both marks stand for the same program folder. The install folder ends in a backslash, so a mark
// followed by a name joins without one.
std::string WithProgramFolder(const TaskContext& context, const std::string& s) {
  std::string r = text::ReplaceAll(s, kInstallDirMark, context.install_dir);
  return text::ReplaceAll(r, kProgDirMark, context.install_dir);
}

// context.folders must be set: it is dereferenced here and in every plan function that expands
// placeholders.
std::string Folder(const TaskContext& context, paths::FolderCode code) {
  return paths::SpecialFolderFrom(*context.folders, code);
}

// The folder a shortcut kind writes its link into.
std::string LinkFolder(const TaskContext& context, int kind) {
  // Start-menu links use start_menu_dir, which may be "". Every kind not listed, including desktop
  // shortcuts and desktop web links, goes to the desktop.
  switch (kind) {
    case kTaskStartMenuShortcut:
    case kTaskStartMenuWebLink:
      return context.start_menu_dir;
    case kTaskStartupShortcut:
      return Folder(context, paths::FolderStartup);
    default:
      return Folder(context, paths::FolderDesktop);
  }
}

}  // namespace

// The check is case-sensitive: "App" becomes "App.lnk", and "App.LNK" becomes "App.LNK.lnk".
std::string LinkFileName(const std::string& name) { return text::EndsWith(name, ".lnk") ? name : name + ".lnk"; }

std::string ResolveTarget(const TaskContext& context, const std::string& field) {
  // A plain field is appended to the program folder as written, e.g. "bin\app.exe" becomes
  // install_dir + "bin\app.exe".
  if (IsPlaceholderTarget(field)) return paths::ExpandPathPlaceholdersFrom(*context.folders, field, true);
  return context.install_dir + field;
}

ShortcutTask PlanShortcutTask(const TaskContext& context, const std::string& line) {
  const int kind = TaskByteField(line, 1);
  const std::string link_name = LinkFileName(TaskField(line, 2));
  const std::string icon_field = TaskField(line, 5);
  int icon_index = TaskByteField(line, 4);
  std::string icon_file = "|";  // the target's own icon
  // An icon file is used only when field 5 is set, the index is not -1 and the resolved path
  // exists as a file. Otherwise "|" stays.
  if (icon_index != -1 && !icon_field.empty()) {
    std::string resolved = ResolveTarget(context, icon_field);
    if (platform::GetPathKind(resolved) == platform::PathKind::File) icon_file = resolved;
  }

  const std::string folder = LinkFolder(context, kind);
  ShortcutTask task;
  task.shortcut.link_file = folder + link_name;
  // With an empty folder no link is written, yet the record below is still formed from the bare
  // link name.
  task.write_link = !folder.empty();
  if (kind == kTaskDesktopWebLink || kind == kTaskStartMenuWebLink) {
    // Web links with no usable icon file get the platform's web-link icon at index 0.
    if (icon_file == "|") {
      icon_file = platform::kWebLinkIcon;
      icon_index = 0;
    }
    task.shortcut.target = TaskField(line, 3);  // an address, taken as written
  } else {
    task.shortcut.target = ResolveTarget(context, TaskField(line, 3));
    task.shortcut.working_folder = text::FolderPart(task.shortcut.target, text::kBackslash);
    task.shortcut.arguments = TaskField(line, 6);
    // Only start-menu shortcuts create their link's folder, which covers subfolders given in the
    // link name.
    if (kind == kTaskStartMenuShortcut && task.write_link) task.folder_to_create = text::FolderPart(task.shortcut.link_file, text::kBackslash);
  }
  task.shortcut.icon_file = icon_file;
  task.shortcut.icon_index = icon_index;
  task.record = FormatTaskRecord(kind, folder + link_name);
  return task;
}

CopyTask PlanCopyTask(const TaskContext& context, const std::string& line) {
  const std::string name = TaskField(line, 2), folder = TaskField(line, 4);
  CopyTask task;
  // An empty folder field leaves the name unexpanded, with no placeholders or marks replaced.
  if (folder.empty()) {
    task.destination = name;  // a full path is expected there
  } else {
    task.destination =
        paths::ExpandPathPlaceholdersFrom(*context.folders, WithProgramFolder(context, folder + name), true);
  }
  // The source is always field 3 taken below the setup's temporary folder.
  task.source = context.setup_tmp_dir + TaskField(line, 3);
  task.record = FormatTaskRecord(kTaskCopyFile, task.destination);
  return task;
}

RegistryTask PlanRegistryTask(const TaskContext& context, const std::string& line) {
  RegistryTask task;
  // ReadDecimal gives 0 for a field without digits and stops at the first non-digit.
  task.root = static_cast<uint32_t>(text::ReadDecimal(TaskField(line, 2)));
  task.subkey = TaskField(line, 3);
  task.value_name = TaskField(line, 4);
  task.data = WithProgramFolder(context, TaskField(line, 5));
  // The root is recorded as an unsigned decimal, next to the subkey and value name.
  task.record = FormatTaskRecord(kTaskRegistryValue, text::FromUnsigned(task.root), task.subkey, task.value_name);
  return task;
}

SettingsTask PlanSettingsTask(const TaskContext& context, const std::string& line) {
  SettingsTask task;
  task.file = context.install_dir + TaskField(line, 2);
  task.group = TaskField(line, 3);
  task.key = TaskField(line, 4);
  // Placeholders are expanded first, then the marks are replaced, and the language id is written
  // as a signed decimal.
  std::string value = paths::ExpandPathPlaceholdersFrom(*context.folders, TaskField(line, 5), false);
  value = text::ReplaceAll(value, kStartMenuDirMark, context.start_menu_dir);
  value = text::ReplaceAll(value, kInstallDirMark, context.install_dir);
  value = text::ReplaceAll(value, kProgDirMark, context.install_dir);
  task.value = text::ReplaceAll(value, kLanguageIdMark, text::FromInt(context.language_id));
  return task;
}

ProgramTask PlanProgramTask(const TaskContext& context, const std::string& line) {
  const std::string system_folder = Folder(context, paths::FolderSystem);
  const bool register_library = TaskByteField(line, 4) != 0;
  std::string folder = TaskField(line, 2);
  // The test runs on the raw field, because the expansion and replacement below remove the mark.
  const bool product_file = folder.find(kProgDirMark) != std::string::npos;
  folder = paths::ExpandPathPlaceholdersFrom(*context.folders, folder, false);
  folder = text::ReplaceAll(folder, kProgDirMark, context.install_dir);

  ProgramTask task;
  task.file = folder + TaskField(line, 3);
  if (product_file) {
    // Only product files get a record: the system folder with a trailing backslash, then the file.
    task.record = FormatTaskRecord(kTaskRunProgram, paths::WithTrailingBackslash(system_folder), task.file);
  } else {
    task.copy_from_setup_data = true;
    // Only the file name part is taken from the setup data; the target's folder part is dropped.
    task.copy_source = context.setup_tmp_dir + text::FileNamePart(task.file, text::kBackslash);
  }
  // The file's folder is the working folder, also when regsvr32 is what runs.
  task.working_folder = text::FolderPart(task.file, text::kBackslash);
  if (register_library) {
    task.program = system_folder + "regsvr32.exe";
    // In double quotes: below the program files folder a path holds blanks, and regsvr32 would
    // otherwise get it as several words.
    task.parameters = "/S \"" + task.file + "\"";
  } else {
    task.program = task.file;
  }
  return task;
}

}  // namespace tasks
