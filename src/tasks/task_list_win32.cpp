// RunTaskList on Windows: carries each task line of the description out with the shortcut,
// copy, registry, settings-file and program helpers.
#include "tasks/file_association.h"
#include "tasks/replace_file.h"
#include "tasks/task_list.h"
#include "paths/special_folders.h"
#include "platform/log.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "settings/settings_file.h"
#include "setup/session.h"
#include "text/text.h"

namespace tasks {

using namespace records;

namespace {

using Records = std::vector<std::string>;

void RunShortcutTask(const TaskContext& context, const std::string& line, Records& records) {
  const ShortcutTask task = PlanShortcutTask(context, line);
  // The folder is created before the link so that a link name with subfolders has somewhere to go.
  if (!task.folder_to_create.empty()) paths::EnsureFolderPath(task.folder_to_create);
  if (task.write_link) platform::CreateShortcut(task.shortcut);
  records.push_back(task.record);
}

void RunCopyTask(const TaskContext& context, const std::string& line, Records& records) {
  const CopyTask task = PlanCopyTask(context, line);
  // The record is added before the copy, so the uninstaller lists the destination even when the
  // copy fails or the file is kept.
  records.push_back(task.record);
  // The destination's folder is created first. InstallFile may then ask a question with the owner
  // window disabled, and its result is ignored.
  paths::EnsureFolderPath(text::FolderPart(task.destination, text::kBackslash));
  InstallFile(task.source, task.destination, context.owner_window);
}

void RunRegistryTask(const TaskContext& context, const std::string& line, Records& records) {
  const RegistryTask task = PlanRegistryTask(context, line);
  // The write's result is not checked, and the record is added either way.
  platform::RegWriteString(task.root, task.subkey, task.value_name, task.data);
  records.push_back(task.record);
}

void RunSettingsTask(const TaskContext& context, const std::string& line) {
  const SettingsTask task = PlanSettingsTask(context, line);
  settings::SettingsFile file;
  // Open, the optional group, the write and Close run in this order. With no group, the value goes
  // among the lines above the first group.
  file.Open(task.file);
  if (!task.group.empty()) file.SelectGroup(task.group);
  file.WriteString(task.key, task.value);
  file.Close();
  platform::Log("settings value written: ", task.file, " [" + task.group + "] " + task.key + " = " + task.value);
}

void RunProgramTask(const TaskContext& context, const std::string& line, Records& records) {
  const ProgramTask task = PlanProgramTask(context, line);
  // Files from the setup data are copied, or asked about, without a record. Files below the
  // program folder get a record instead.
  if (task.copy_from_setup_data) {
    InstallFile(task.copy_source, task.file, context.owner_window);
  } else {
    records.push_back(task.record);
  }
  // The program runs and is waited for even when the copy before it failed or was declined.
  platform::StartProgram(task.program, task.parameters, task.working_folder, platform::WaitMode::kWait);
}

void RunTask(const TaskContext& context, const std::string& line, Records& records) {
  // Field 1 holds the kind that chooses the helper.
  switch (TaskByteField(line, 1)) {
    case kTaskDesktopShortcut:
    case kTaskStartMenuShortcut:
    case kTaskDesktopWebLink:
    case kTaskStartMenuWebLink:
    case kTaskStartupShortcut:
      return RunShortcutTask(context, line, records);
    case kTaskCopyFile:
      return RunCopyTask(context, line, records);
    case kTaskRegistryValue:
      return RunRegistryTask(context, line, records);
    case kTaskSettingsValue:
      return RunSettingsTask(context, line);
    case kTaskRunProgram:
      return RunProgramTask(context, line, records);
    case kTaskFileAssociation:
      return RunAssociationTask(context, line, records);
    default:
      return;  // 7 and every other kind do nothing
  }
}

}  // namespace

std::vector<std::string> RunTaskList(const setup::SetupSession& session, void* owner_window) {
  TaskContext context;
  // Every plan function resolves folders through this pointer, so it must be set before any task
  // runs.
  context.folders = &paths::SystemFolderSources();
  context.install_dir = session.plan.InstallDir;
  context.start_menu_dir = session.plan.StartMenuDir;
  context.setup_tmp_dir = session.folders.SetupTmpDir;
  context.language_id = session.language.LanguageId;
  context.owner_window = owner_window;

  Records records;
  const std::vector<std::string>& lines = session.description.TaskLines;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Empty lines are skipped, but the logged number still counts them, so it is the line's
    // position from 1.
    if (lines[i].empty()) continue;
    platform::Log("task ", text::FromInt(static_cast<int>(i + 1)), ": " + lines[i]);
    RunTask(context, lines[i], records);
  }
  return records;
}

}  // namespace tasks
