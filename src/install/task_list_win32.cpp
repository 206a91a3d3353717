// RunTaskList on Windows: reads the task lines of setup.ini and carries each kind out with the
// shortcut, copy, registry, settings-file and program helpers.
#include "install/file_association.h"
#include "install/replace_file.h"
#include "install/task_list.h"
#include "paths/special_folders.h"
#include "platform/process.h"
#include "platform/registry_win32.h"
#include "settings/settings_file.h"
#include "setup/session.h"
#include "text/text.h"

namespace install {
namespace {

// The group that the line count and every task line are read from.
const char kTaskGroup[] = "UserTask";

void OpenTaskGroup(settings::SettingsFile& ini, const std::string& path) {
  ini.Open(path);
  ini.SelectGroup(kTaskGroup);
}

void RunShortcutTask(setup::SetupSession& session, const TaskContext& context, const std::string& line) {
  const ShortcutTask task = PlanShortcutTask(context, line);
  // The folder is created even when no link is written, and the record is added in both cases.
  if (!task.folder_to_create.empty()) paths::EnsureFolderPath(task.folder_to_create);
  if (task.write_link) CreateShortcut(task.shortcut);
  session.UninstallRecordList.push_back(task.record);
}

void RunCopyTask(setup::SetupSession& session, const TaskContext& context, const std::string& line) {
  const CopyTask task = PlanCopyTask(context, line);
  session.UninstallRecordList.push_back(task.record);
  // The record is already in the list, so it stays there whatever creating the folder or
  // installing the file does.
  paths::EnsureFolderPath(FolderPart(task.destination));
  InstallFile(session, task.source, task.destination);
}

void RunRegistryTask(setup::SetupSession& session, const TaskContext& context, const std::string& line) {
  const RegistryTask task = PlanRegistryTask(context, line);
  // The result of the registry write is not checked, and the record is added after it either way.
  platform::RegWriteString(task.root, task.subkey, task.value_name, task.data);
  session.UninstallRecordList.push_back(task.record);
}

// The process has one settings file, so setup.ini is closed for the time of the write and then
// opened again at the task group, from where the next line is read.
void RunSettingsTask(setup::SetupSession& session, const TaskContext& context, const std::string& line,
                     settings::SettingsFile& ini) {
  const SettingsTask task = PlanSettingsTask(context, line);
  ini.Close();
  ini.Open(task.file);
  if (!task.group.empty()) ini.SelectGroup(task.group);
  ini.WriteString(task.key, task.value);
  ini.Close();
  OpenTaskGroup(ini, session.SetupIniPath);
}

void RunProgramTask(setup::SetupSession& session, const TaskContext& context, const std::string& line) {
  const ProgramTask task = PlanProgramTask(context, line);
  // A file brought from the setup data adds no record here; only a file the product already has is
  // recorded. In both cases the program is then started and waited for.
  if (task.copy_from_setup_data) {
    InstallFile(session, task.copy_source, task.file);
  } else {
    session.UninstallRecordList.push_back(task.record);
  }
  platform::StartProgram(task.program, task.parameters, task.working_folder, platform::WaitMode::kWait);
}

void RunTask(setup::SetupSession& session, const TaskContext& context, const std::string& line,
             settings::SettingsFile& ini) {
  // The kind is the first field's lowest 8 bits, so 266 gives 10, a file association.
  switch (TaskByteField(line, 1)) {
    case kTaskDesktopShortcut:
    case kTaskStartMenuShortcut:
    case kTaskDesktopWebLink:
    case kTaskStartMenuWebLink:
    case kTaskStartupShortcut:
      return RunShortcutTask(session, context, line);
    case kTaskCopyFile:
      return RunCopyTask(session, context, line);
    case kTaskRegistryValue:
      return RunRegistryTask(session, context, line);
    case kTaskSettingsValue:
      return RunSettingsTask(session, context, line, ini);
    case kTaskRunProgram:
      return RunProgramTask(session, context, line);
    case kTaskFileAssociation:
      return RunAssociationTask(session, context, line);
    default:
      return;  // 7 and every other kind do nothing
  }
}

}  // namespace

void RunTaskList(setup::SetupSession& session) {
  // Cleared first, so a second run does not keep the records of an earlier one.
  session.UninstallRecordList.clear();
  TaskContext context;
  // The context is filled once from the session and shared by every line.
  context.folders = &paths::SystemFolderSources();
  context.install_dir = session.InstallDir;
  context.start_menu_dir = session.StartMenuDir;
  context.setup_tmp_dir = session.SetupTmpDir;
  context.language_id = session.LanguageId;

  settings::SettingsFile& ini = settings::ProcessSettingsFile();
  OpenTaskGroup(ini, session.SetupIniPath);
  // Number is read once before the loop. Lines Task1 to TaskN are then read in order, and empty or
  // missing lines are skipped without a record.
  const int count = TaskLineCount(ini.ReadNumber("Number", 0));
  for (int i = 1; i <= count; ++i) {
    const std::string line = ini.ReadString("Task" + text::FromInt(i), "");
    // A settings task closes the settings file and reopens it at UserTask, so the next ReadString
    // in this loop still reads the task group.
    if (!line.empty()) RunTask(session, context, line, ini);
  }
  ini.Close();
}

}  // namespace install
