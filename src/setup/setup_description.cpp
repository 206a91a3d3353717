// Reading setup.ini; see setup_description.h.
#include "setup/setup_description.h"

#include "platform/registry.h"
#include "settings/settings_file.h"
#include "setup/description_keys.h"
#include "setup/record_keys.h"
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
  std::string SetupDescription::*field;
};
const StartupKey kStartupTextKeys[] = {
    {ini::kSettings, ini::kLanguage, &SetupDescription::LanguageList},
    {nullptr, ini::kProgExe, &SetupDescription::ProgExe},
    {ini::kInfo, ini::kVersion, &SetupDescription::ProgVersion},
    {nullptr, ini::kGuid, &SetupDescription::ProgGuid},
    {nullptr, ini::kPrgSize, &SetupDescription::ProgSize},
    {ini::kTask, ini::kMutexString, &SetupDescription::MutexString},
    {ini::kUserTask, ini::kBeforeSetup, &SetupDescription::BeforeSetup},
    {nullptr, ini::kBeforeParam, &SetupDescription::BeforeParam},
    {nullptr, ini::kWhileSetup, &SetupDescription::WhileSetup},
    {nullptr, ini::kWhileParam, &SetupDescription::WhileParam},
    {nullptr, ini::kAfterSetup, &SetupDescription::AfterSetup},
    {nullptr, ini::kAfterParam, &SetupDescription::AfterParam},
    {nullptr, ini::kUninst1Prog, &SetupDescription::Uninst1Prog},
    {nullptr, ini::kUninst1Param, &SetupDescription::Uninst1Param},
    {nullptr, ini::kUninst2Prog, &SetupDescription::Uninst2Prog},
    {nullptr, ini::kUninst2Param, &SetupDescription::Uninst2Param},
};

}  // namespace

void ReadStartupKeys(const std::string& setup_ini_path, SetupDescription& d) {
  settings::SettingsFile& file = settings::ProcessSettingsFile();
  file.Open(setup_ini_path);
  for (const StartupKey& k : kStartupTextKeys) {
    if (k.group) file.SelectGroup(k.group);
    d.*k.field = file.ReadString(k.key, "");
  }
  // The keys with a default of their own or a number.
  file.SelectGroup(ini::kSettings);
  d.SplitPackage = ReadFlag(file, ini::kSplit);
  file.SelectGroup(ini::kInfo);
  d.ProgTitle = file.ReadString(ini::kTitel, kUnknownTitle);
  d.PrgFlag = file.ReadNumber(ini::kPrgFlag, 1);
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

void ReadInstallSettings(const std::string& setup_ini_path, const SetupDescription& description,
                         const CommandLineOptions& command_line, const paths::FolderSources& sources, InstallPlan& p) {
  const std::string record = InstallRecordKey(description.ProgGuid);
  const std::string previous_dir = sources.registry_text(platform::kCurrentUser, record, "InstallDir");
  const std::string previous_start_menu = sources.registry_text(platform::kCurrentUser, record, "StartMenu");
  const std::string previous_desktop_icon = sources.registry_text(platform::kCurrentUser, record, "DesktopIcon");

  settings::SettingsFile& file = settings::ProcessSettingsFile();
  file.Open(setup_ini_path);
  file.SelectGroup(ini::kInfo);
  p.WebLink = file.ReadString(ini::kWeb, "");
  file.SelectGroup(ini::kSettings);
  p.DefaultDir = file.ReadString(ini::kDefaultDir, previous_dir);
  p.ProgDirLeaf = ProgDirLeafOf(p.DefaultDir);
  const std::string* proposed = &p.DefaultDir;
  p.ProgDirSource = 0;
  if (!command_line.prog_dir_override.empty()) {
    proposed = &command_line.prog_dir_override;
    p.ProgDirSource = 2;
  } else if (!previous_dir.empty()) {
    proposed = &previous_dir;
    p.ProgDirSource = 1;
  }
  p.ProposedProgDir = paths::ExpandPathPlaceholdersFrom(sources, *proposed, true);
  p.NoCopyExt = file.ReadString(ini::kNoCopyExt, "");

  file.SelectGroup(ini::kStartMenue);
  const std::string described_start_menu = file.ReadString(ini::kDefaultDir, "");
  p.StartMenuFolder = !command_line.start_menu_override.empty() ? command_line.start_menu_override
                      : !previous_start_menu.empty()              ? previous_start_menu
                                                                  : described_start_menu;
  // Links and the uninstall entry are named after ProgLink; without one, after the product's
  // program, so that no link is ever named ".lnk".
  p.ProgLinkName = file.ReadString(ini::kProgLink, description.ProgTitle);
  if (p.ProgLinkName.empty()) {
    const std::string program = text::FileNamePart(description.ProgExe);
    p.ProgLinkName = program.substr(0, program.find('.'));
  }

  file.SelectGroup(ini::kTask);
  p.CreateDesktopIcon =
      previous_desktop_icon.empty() ? file.ReadNumber(ini::kDesktop, 0) : text::ReadDecimal(previous_desktop_icon);
  p.ProgParameter = file.ReadString(ini::kProgParameter, "");
  p.StartProg = ReadFlag(file, ini::kStartProg);
  p.Reboot = ReadFlag(file, ini::kReboot) != 0;
  p.NoUninstall = ReadFlag(file, ini::kNoUninstall);
  p.CreateStartMenu = ReadFlag(file, ini::kStartMenu);
  p.ScriptFile = file.ReadString(ini::kScriptFile, "");
  file.Close();
}

}  // namespace setup
