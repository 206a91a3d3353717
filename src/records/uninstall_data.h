// uninstall.dat, the uninstaller's data in the program folder: its names, the list of the
// product's files, and the one reader and writer of what the installer records there. The
// builder starts the file (group Settings' product keys and group Files), the installer adds
// its groups, the uninstaller reads it all.
#pragma once
#include <string>
#include <vector>

#include "language/language_table.h"
#include "settings/settings_file.h"

namespace records {

// Files in the program folder.
constexpr const char* kUninstallDataFile = "uninstall.dat";
constexpr const char* kUninstallerFile = "uninstall.exe";
// The internet updater's language file, copied by the installer from the setup data.
constexpr const char* kUpdaterLanguageFolder = "krIUpd\\";
constexpr const char* kUpdaterLanguageFile = "deZEraduvo.lng";

// Groups and the keys the builder writes into group Settings.
namespace dat {
constexpr const char* kSettings = "Settings";
constexpr const char* kLanguage = "Language";
constexpr const char* kStartMenu = "StartMenu";
constexpr const char* kStartProg = "StartProg";
constexpr const char* kUserTask = "UserTask";
constexpr const char* kFiles = "Files";
constexpr const char* kProgName = "ProgName";
constexpr const char* kVersion = "Version";
constexpr const char* kMutexString = "MutexString";
constexpr const char* kNoDelAll = "NoDelAll";
}  // namespace dat

// Group Files: F0001, F0002, ... each naming a file relative to the program folder. Numbers
// may have gaps; a list ends after kFileNumberGap missing numbers in a row.
constexpr int kFileNumberGap = 1000;
std::string FileKey(int number);
struct ListedFile {
  int number;
  std::string name;
};
// The files of group Files in the order of their numbers (`file` is left at that group).
std::vector<ListedFile> ReadFileList(settings::SettingsFile& file);

// What the installer records of its installation (the texts of group Language come from its
// language table).
struct InstallerRecord {
  // [Settings]
  std::string ProgDir, ProgExe, GUID, ProgLink, StartMenu, DesktopIcon;
  int LoginAdmin = 0;
  // [StartMenu]: Program, AddExe, Help, Homepage, IUpdater, Uninstall (paths, "" when missing)
  std::vector<std::string> StartMenuLinks;
  // [StartProg]
  std::string BeforeUninst, BeforeParam, AfterUninst, AfterParam;
};

// Everything uninstall.dat says. Missing texts of group Language read as the language table's
// English defaults.
struct UninstallData : InstallerRecord {
  // [Settings], from the builder
  std::string ProgName, Version, MutexString;
  int NoDelAll = 0;
  // [Language]
  std::string Titel, Msg, VersionText, UninstInfo, DelAll, Error, Mutex, Status, Logon, User, Password, RQ_Titel,
      RQ_Msg, OK, Cancel, Ready, Login;
  // [UserTask]: Task1 ... TaskNumber (records/task_format.h), a missing one as ""
  std::vector<std::string> Records;
  // [Files], in the order of their numbers
  std::vector<std::string> Files;
};

// The keys of group StartMenu, in the order of UninstallData::StartMenuLinks.
extern const char* const kStartMenuLinkKeys[6];

// Reads `path`, for reading only. False when the file is missing or unreadable, or holds no
// [Settings] ProgDir: then there is nothing the uninstaller could safely do.
bool ReadUninstallData(const std::string& path, UninstallData& data);

// Writes what the installer records, into the file open in `file`: group Settings' installer
// keys, then groups Language (the texts of `table`, as the setup showed them), StartMenu,
// StartProg and UserTask (the task records, in the order the tasks ran), in that order. Keys the
// file has replace their values; every other line stays.
void WriteInstallerGroups(settings::SettingsFile& file, const InstallerRecord& record,
                          const std::vector<std::string>& task_records, const language::LanguageTable& table);

}  // namespace records
