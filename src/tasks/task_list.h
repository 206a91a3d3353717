// The task list of setup.ini (group UserTask, lines Task1 ... TaskN): more shortcuts, file copies,
// registry values, values in settings files, programs and library registrations, associations,
// each leaving a record for the uninstaller in UninstallRecordList.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/shortcut.h"
#include "paths/placeholders.h"
#include "records/task_format.h"
#include "setup/session.h"

namespace tasks {

// Carries out the task lines of the description in their order and returns the record of each
// task that leaves one, for the uninstaller. Uses InstallDir, StartMenuDir, SetupTmpDir and
// LanguageId; `owner_window` (an HWND, or null) is disabled while a question is open. A task
// that fails is not reported and never stops the list. Windows only.
std::vector<std::string> RunTaskList(const setup::SetupSession& session, void* owner_window);

// The rules below turn one task line (records/task_format.h) into what is to be done; they are
// portable and the Windows code only carries the results out.

// Everything a task line is resolved against.
struct TaskContext {
  const paths::FolderSources* folders = nullptr;
  std::string install_dir;     // InstallDir, with a trailing backslash
  std::string start_menu_dir;  // StartMenuDir, "" when no start-menu folder was set
  std::string setup_tmp_dir;   // SetupTmpDir, with a trailing backslash
  int language_id = 0;
  void* owner_window = nullptr;  // the window a question disables while it is open (HWND)
};

// A shortcut's file name: `name`, with ".lnk" appended unless it already ends exactly so.
std::string LinkFileName(const std::string& name);
// A target field by the target rule (records::IsPlaceholderTarget): a placeholder path expanded,
// any other below the program folder.
std::string ResolveTarget(const TaskContext& context, const std::string& field);

// Kinds 0 to 4.
struct ShortcutTask {
  platform::ShortcutSpec shortcut;
  // Created first (kind 1, so that link names with subfolders work); "" for none.
  std::string folder_to_create;
  // False when the link's folder is unknown (no start-menu folder, no desktop): a link file name
  // without a folder would land in whatever the current folder is, so none is written.
  bool write_link = true;
  std::string record;
};
ShortcutTask PlanShortcutTask(const TaskContext& context, const std::string& line);

// Kind 5: the record is added before the copy, whatever the copy does.
struct CopyTask {
  std::string source;       // in the setup data
  std::string destination;  // its folder is created first
  std::string record;
};
CopyTask PlanCopyTask(const TaskContext& context, const std::string& line);

// Kind 6.
struct RegistryTask {
  uint32_t root = 0;
  std::string subkey, value_name, data;
  std::string record;  // the data is not recorded
};
RegistryTask PlanRegistryTask(const TaskContext& context, const std::string& line);

// Kind 8: no record.
struct SettingsTask {
  std::string file;   // below the program folder
  std::string group;  // "" for the lines above the first group
  std::string key, value;
};
SettingsTask PlanSettingsTask(const TaskContext& context, const std::string& line);

// Kind 9.
struct ProgramTask {
  std::string file;
  // Set when the file is not one of the product's files: it is first brought from the setup data.
  bool copy_from_setup_data = false;
  std::string copy_source;
  // What is run and waited for: regsvr32 with "/S" and the library, or the file itself.
  std::string program, parameters, working_folder;
  std::string record;  // only for files below the program folder
};
ProgramTask PlanProgramTask(const TaskContext& context, const std::string& line);

}  // namespace tasks
