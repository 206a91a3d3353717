// The task list of setup.ini (group UserTask, lines Task1 ... TaskN): more shortcuts, file copies,
// registry values, values in settings files, programs and library registrations, associations,
// each leaving a record for the uninstaller in UninstallRecordList.
#pragma once
#include <cstdint>
#include <string>

#include <vector>

#include "install/shortcut.h"
#include "paths/placeholders.h"
#include "setup/session.h"

namespace install {

// Carries out the task lines in their order and returns the record of each task that leaves one,
// for the uninstaller. Reads setup.ini (SetupIniPath) through the process's settings file; uses
// InstallDir, StartMenuDir, SetupTmpDir, LanguageId and the main window (owner of the replace
// question). A task that fails is not reported and never stops the list. Windows only.
std::vector<std::string> RunTaskList(const setup::SetupSession& session);

// The rules below turn one task line into what is to be done; they are portable and the Windows
// code only carries the results out.

enum TaskKindNumber : int8_t {
  kTaskDesktopShortcut = 0,
  kTaskStartMenuShortcut = 1,
  kTaskDesktopWebLink = 2,
  kTaskStartMenuWebLink = 3,
  kTaskStartupShortcut = 4,
  kTaskCopyFile = 5,
  kTaskRegistryValue = 6,
  kTaskSettingsValue = 8,
  kTaskRunProgram = 9,
  kTaskFileAssociation = 10,
};

// The task list's own placeholders, replaced in some fields only: "%InstallDir%", "%ProgDir%",
// "%StartMenuDir%" and "%LanguageID%".
std::vector<std::string> TaskListPlaceholderNames();

// How many lines the list has: the lowest 16 bits of UserTask/Number as a signed number; 0 when
// that is 0 or less.
int TaskLineCount(int number);
// Field `index` (from 1) of a task line; a field that is not there is "".
std::string TaskField(const std::string& line, int index);
// A decimal field's lowest 8 bits as a signed number: kinds, icon indexes, the register flag.
int8_t TaskByteField(const std::string& line, int index);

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
// The target rule: a field with exactly two "%" is expanded (relative paths going below the
// program files folder), any other is taken below the program folder.
std::string ResolveTarget(const TaskContext& context, const std::string& field);

// Kinds 0 to 4.
struct ShortcutTask {
  ShortcutSpec shortcut;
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

}  // namespace install
