// The names, reader and writer of uninstall.dat; see uninstall_data.h.
#include "records/uninstall_data.h"

#include "text/text.h"

namespace records {
namespace {

// The installer's keys of group Settings.
constexpr const char* kProgDir = "ProgDir";
constexpr const char* kProgExe = "ProgExe";
constexpr const char* kGuid = "GUID";
constexpr const char* kProgLink = "ProgLink";
constexpr const char* kStartMenuDir = "StartMenu";
constexpr const char* kDesktopIcon = "DesktopIcon";
constexpr const char* kLoginAdmin = "LoginAdmin";
// Group StartProg and group UserTask.
constexpr const char* kBeforeUninst = "BeforeUninst";
constexpr const char* kBeforeParam = "BeforeParam";
constexpr const char* kAfterUninst = "AfterUninst";
constexpr const char* kAfterParam = "AfterParam";
constexpr const char* kNumber = "Number";
constexpr const char* kTaskPrefix = "Task";

// The texts of group Language in their order, each the language table's text `id`.
struct LanguageKey {
  const char* key;
  language::TextId id;
};
// The order matters: kFields in ReadUninstallData pairs its members with these entries by index,
// and the static_assert there checks only that the counts agree, not the order.
const LanguageKey kLanguageKeys[] = {
    {"Titel", language::kUninstaller_Titel},        {"Msg", language::kUninstaller_Msg},
    {"Version", language::kUninstaller_Version},    {"UninstInfo", language::kUninstaller_UninstInfo},
    {"DelAll", language::kUninstaller_DelAll},      {"Error", language::kUninstaller_Error},
    {"Mutex", language::kRQ4_Msg},                  {"Status", language::kUninstaller_Status},
    {"Logon", language::kLoginAdmin_Window},        {"User", language::kLoginAdmin_User},
    {"Password", language::kLoginAdmin_Password},   {"RQ_Titel", language::kRQ7_Titel},
    {"RQ_Msg", language::kRQ7_Msg},                 {"OK", language::kUninstaller_OK},
    {"Cancel", language::kUninstaller_Cancel},      {"Ready", language::kUninstaller_Ready},
    {"Login", language::kButtons_Login},
};

// The text of a key as `text_of` gives the language table's texts. Mutex holds both texts of
// the running-program warning, the second after a "|".
template <typename TextOf> std::string LanguageValue(const LanguageKey& k, TextOf text_of) {
  // For Mutex the value is the first warning text, a "|", then the second, so one key carries
  // both.
  return k.id == language::kRQ4_Msg ? text_of(k.id) + "|" + text_of(language::kRQ4_Msg2) : text_of(k.id);
}

}  // namespace

const char* const kStartMenuLinkKeys[6] = {"Program", "AddExe", "Help", "Homepage", "IUpdater", "Uninstall"};

// Number 7 gives "F0007", the form of group Files' keys.
std::string FileKey(int number) { return "F" + text::ZeroPadded(number, 4); }

std::vector<ListedFile> ReadFileList(settings::SettingsFile& file) {
  std::vector<ListedFile> files;
  // Without group Files the list is empty and the file is left with Files as its pending group.
  if (!file.SelectGroup(dat::kFiles)) return files;
  // `missing` counts empty or absent keys in a row and resets at each found one: after F0001,
  // F1001 is still read, but F1002 is not when F0002 to F1001 are all empty.
  for (int i = 1, missing = 0; missing < kFileNumberGap; ++i) {
    std::string name = file.ReadString(FileKey(i), "");
    if (name.empty()) {
      ++missing;
      continue;
    }
    missing = 0;
    files.push_back({i, std::move(name)});
  }
  return files;
}

bool ReadUninstallData(const std::string& path, UninstallData& d) {
  settings::SettingsFile file;
  if (!file.Open(path, settings::Access::kRead)) return false;
  // Reading goes on even without [Settings], so `d` is filled with whatever the file holds; this
  // flag only decides the result.
  const bool has_settings = file.SelectGroup(dat::kSettings);
  d.ProgName = file.ReadString(dat::kProgName, "");
  d.Version = file.ReadString(dat::kVersion, "");
  d.MutexString = file.ReadString(dat::kMutexString, "");
  // Only the low 8 bits are kept: a NoDelAll of 257 reads as 1.
  d.NoDelAll = file.ReadNumber(dat::kNoDelAll, 0) & 0xFF;
  d.ProgDir = file.ReadString(kProgDir, "");
  d.ProgExe = file.ReadString(kProgExe, "");
  d.GUID = file.ReadString(kGuid, "");
  d.ProgLink = file.ReadString(kProgLink, "");
  d.StartMenu = file.ReadString(kStartMenuDir, "");
  d.DesktopIcon = file.ReadString(kDesktopIcon, "");
  d.LoginAdmin = file.ReadNumber(kLoginAdmin, 0);

  // The result is not needed: a missing group makes every read below give its default.
  file.SelectGroup(dat::kLanguage);
  // The defaults name the product as the setup's texts do.
  const auto default_text = [&d](language::TextId id) {
    // The lambda reads d.ProgName when called, so ProgName has to be read above before the loop
    // runs.
    return language::LanguageFileTextOf(id, d.ProgName, "").default_text;
  };
  // The fields of the texts, in the order of kLanguageKeys.
  static std::string UninstallData::* const kFields[] = {
      &UninstallData::Titel,  &UninstallData::Msg,    &UninstallData::VersionText, &UninstallData::UninstInfo,
      &UninstallData::DelAll, &UninstallData::Error,  &UninstallData::Mutex,       &UninstallData::Status,
      &UninstallData::Logon,  &UninstallData::User,   &UninstallData::Password,    &UninstallData::RQ_Titel,
      &UninstallData::RQ_Msg, &UninstallData::OK,     &UninstallData::Cancel,      &UninstallData::Ready,
      &UninstallData::Login};
  static_assert(sizeof kFields / sizeof kFields[0] == sizeof kLanguageKeys / sizeof kLanguageKeys[0], "a field a text");
  for (size_t i = 0; i < sizeof kFields / sizeof kFields[0]; ++i)
    d.*kFields[i] = file.ReadString(kLanguageKeys[i].key, LanguageValue(kLanguageKeys[i], default_text));

  file.SelectGroup(dat::kStartMenu);
  // Cleared first so a reused UninstallData does not keep old entries; there are always six, ""
  // for a missing key.
  d.StartMenuLinks.clear();
  for (const char* key : kStartMenuLinkKeys) d.StartMenuLinks.push_back(file.ReadString(key, ""));

  file.SelectGroup(dat::kStartProg);
  d.BeforeUninst = file.ReadString(kBeforeUninst, "");
  d.BeforeParam = file.ReadString(kBeforeParam, "");
  d.AfterUninst = file.ReadString(kAfterUninst, "");
  d.AfterParam = file.ReadString(kAfterParam, "");

  file.SelectGroup(dat::kUserTask);
  const int number = file.ReadNumber(kNumber, 0);
  d.Records.clear();
  // Numbers of zero or less give no records and the count stops at 65535; a missing TaskN still
  // takes its place as "", so index i-1 is always Task i.
  for (int i = 1; i <= number && i <= 65535; ++i) d.Records.push_back(file.ReadString(kTaskPrefix + text::FromInt(i), ""));

  d.Files.clear();
  // ReadFileList selects group Files itself; the numbers are dropped and only the names are kept,
  // in number order.
  for (ListedFile& f : ReadFileList(file)) d.Files.push_back(std::move(f.name));
  // The fields are filled even when this returns false.
  return has_settings && !d.ProgDir.empty();
}

void WriteInstallerGroups(settings::SettingsFile& file, const InstallerRecord& d,
                          const std::vector<std::string>& task_records, const language::LanguageTable& table) {
  // Each SelectGroup of a group the file lacks makes the group's first write append its header at
  // the file's end, so new groups follow in the order written here.
  file.SelectGroup(dat::kSettings);
  file.WriteString(kProgDir, d.ProgDir);
  file.WriteString(kProgExe, d.ProgExe);
  file.WriteString(kGuid, d.GUID);
  file.WriteString(kProgLink, d.ProgLink);
  file.WriteString(kStartMenuDir, d.StartMenu);
  file.WriteString(kDesktopIcon, d.DesktopIcon);
  file.WriteNumber(kLoginAdmin, d.LoginAdmin);

  file.SelectGroup(dat::kLanguage);
  const auto text_of = [&table](language::TextId id) { return table.Text(id); };
  for (const LanguageKey& k : kLanguageKeys) file.WriteString(k.key, LanguageValue(k, text_of));

  file.SelectGroup(dat::kStartMenu);
  // At most six are written; with fewer links the remaining StartMenu keys keep whatever the file
  // already had.
  for (size_t i = 0; i < 6 && i < d.StartMenuLinks.size(); ++i) file.WriteString(kStartMenuLinkKeys[i], d.StartMenuLinks[i]);

  file.SelectGroup(dat::kStartProg);
  file.WriteString(kBeforeUninst, d.BeforeUninst);
  file.WriteString(kBeforeParam, d.BeforeParam);
  file.WriteString(kAfterUninst, d.AfterUninst);
  file.WriteString(kAfterParam, d.AfterParam);

  file.SelectGroup(dat::kUserTask);
  // Task keys above the new count stay in the file, but the reader never reads them because it
  // stops at Number.
  file.WriteNumber(kNumber, static_cast<int>(task_records.size()));
  for (size_t i = 0; i < task_records.size(); ++i)
    file.WriteString(kTaskPrefix + text::FromInt(static_cast<int>(i + 1)), task_records[i]);
}

}  // namespace records
