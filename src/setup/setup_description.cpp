// Reading setup.ini into the SetupSession; see setup_description.h.
#include "setup/setup_description.h"

#include "install/registry_entries.h"
#include "platform/registry_win32.h"
#include "settings/settings_file.h"
#include "setup/session.h"
#include "text/text.h"

namespace setup {

namespace {

const char kUnknownTitle[] = "--- unkown ---";

// Flags keep only the low 8 bits of their number: 256 reads as off.
uint8_t ReadFlag(settings::SettingsFile& file, const char* key) {
  return static_cast<uint8_t>(file.ReadNumber(key, 0));
}

// The text keys start-up reads, in their order; a group name selects a new group.
struct StartupKey {
  const char* group;
  const char* key;
  std::string SetupSession::*field;
};
const StartupKey kStartupTextKeys[] = {
    {"Settings", "Language", &SetupSession::LanguageList},
    {nullptr, "ProgExe", &SetupSession::ProgExe},
    {"Info", "Version", &SetupSession::ProgVersion},
    {nullptr, "GUID", &SetupSession::ProgGuid},
    {nullptr, "PrgSize", &SetupSession::ProgSize},
    {"Task", "MutexString", &SetupSession::MutexString},
    {"UserTask", "BeforeSetup", &SetupSession::BeforeSetup},
    {nullptr, "BeforeParam", &SetupSession::BeforeParam},
    {nullptr, "WhileSetup", &SetupSession::WhileSetup},
    {nullptr, "WhileParam", &SetupSession::WhileParam},
    {nullptr, "AfterSetup", &SetupSession::AfterSetup},
    {nullptr, "AfterParam", &SetupSession::AfterParam},
    {nullptr, "Uninst1Prog", &SetupSession::Uninst1Prog},
    {nullptr, "Uninst1Param", &SetupSession::Uninst1Param},
    {nullptr, "Uninst2Prog", &SetupSession::Uninst2Prog},
    {nullptr, "Uninst2Param", &SetupSession::Uninst2Param},
};

}  // namespace

void ReadStartupKeys(SetupSession& s) {
  settings::SettingsFile& file = settings::ProcessSettingsFile();
  file.Open(s.SetupIniPath);
  for (const StartupKey& k : kStartupTextKeys) {
    if (k.group) file.SelectGroup(k.group);
    s.*k.field = file.ReadString(k.key, "");
  }
  // The keys with a default of their own or a number.
  file.SelectGroup("Settings");
  s.SplitPackage = ReadFlag(file, "Split");
  file.SelectGroup("Info");
  s.ProgTitle = file.ReadString("Titel", kUnknownTitle);
  s.PrgFlag = file.ReadNumber("PrgFlag", 1);
  file.Close();
}

std::string ProgDirLeafOf(const std::string& default_dir) {
  size_t first = default_dir.find('%');
  size_t second = first == std::string::npos ? first : default_dir.find('%', first + 1);
  bool two_percents = second != std::string::npos && default_dir.find('%', second + 1) == std::string::npos;
  std::string tail = two_percents ? default_dir.substr(second + 1) : default_dir;
  int backslashes = 0;
  for (char c : tail) backslashes += c == '\\';
  if (backslashes == 0) return tail;
  return text::Field(tail, '\\', tail.back() == '\\' ? backslashes : backslashes + 1);
}

void ReadInstallSettings(SetupSession& s, const paths::FolderSources& sources) {
  std::string record = install::InstallRecordKey(s.ProgGuid);
  s.PrevInstallDir = sources.registry_text(platform::kCurrentUser, record, "InstallDir");
  s.PrevStartMenu = sources.registry_text(platform::kCurrentUser, record, "StartMenu");
  s.PrevDesktopIcon = sources.registry_text(platform::kCurrentUser, record, "DesktopIcon");

  settings::SettingsFile& file = settings::ProcessSettingsFile();
  file.Open(s.SetupIniPath);
  file.SelectGroup("Info");
  s.WebLink = file.ReadString("Web", "");
  file.SelectGroup("Settings");
  s.DefaultDir = file.ReadString("DefaultDir", s.PrevInstallDir);
  s.ProgDirLeaf = ProgDirLeafOf(s.DefaultDir);
  const std::string* proposed = &s.DefaultDir;
  s.ProgDirSource = 0;
  if (!s.ProgDirOverride.empty()) {
    proposed = &s.ProgDirOverride;
    s.ProgDirSource = 2;
  } else if (!s.PrevInstallDir.empty()) {
    proposed = &s.PrevInstallDir;
    s.ProgDirSource = 1;
  }
  s.ProposedProgDir = paths::ExpandPathPlaceholdersFrom(sources, *proposed, true);
  s.NoCopyExt = file.ReadString("NoCopyExt", "");

  file.SelectGroup("StartMenue");
  std::string described_start_menu = file.ReadString("DefaultDir", "");
  s.StartMenuFolder = !s.StartMenuOverride.empty() ? s.StartMenuOverride
                      : !s.PrevStartMenu.empty()   ? s.PrevStartMenu
                                                   : described_start_menu;
  s.ProgLinkName = file.ReadString("ProgLink", s.ProgTitle);

  file.SelectGroup("Task");
  s.CreateDesktopIcon = s.PrevDesktopIcon.empty() ? file.ReadNumber("Desktop", 0) : text::ReadDecimal(s.PrevDesktopIcon);
  s.ProgParameter = file.ReadString("ProgParameter", "");
  s.StartProg = ReadFlag(file, "StartProg");
  s.Reboot = ReadFlag(file, "Reboot") != 0;
  s.NoUninstall = ReadFlag(file, "NoUninstall");
  s.CreateStartMenu = ReadFlag(file, "StartMenu");
  s.ScriptFile = file.ReadString("ScriptFile", "");
  file.Close();
}

}  // namespace setup
