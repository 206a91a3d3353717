// Reading setup.ini; see setup_description.h.
#include "setup/setup_description.h"

#include "platform/registry.h"
#include "settings/settings_file.h"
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
    {"Settings", "Language", &SetupDescription::LanguageList},
    {nullptr, "ProgExe", &SetupDescription::ProgExe},
    {"Info", "Version", &SetupDescription::ProgVersion},
    {nullptr, "GUID", &SetupDescription::ProgGuid},
    {nullptr, "PrgSize", &SetupDescription::ProgSize},
    {"Task", "MutexString", &SetupDescription::MutexString},
    {"UserTask", "BeforeSetup", &SetupDescription::BeforeSetup},
    {nullptr, "BeforeParam", &SetupDescription::BeforeParam},
    {nullptr, "WhileSetup", &SetupDescription::WhileSetup},
    {nullptr, "WhileParam", &SetupDescription::WhileParam},
    {nullptr, "AfterSetup", &SetupDescription::AfterSetup},
    {nullptr, "AfterParam", &SetupDescription::AfterParam},
    {nullptr, "Uninst1Prog", &SetupDescription::Uninst1Prog},
    {nullptr, "Uninst1Param", &SetupDescription::Uninst1Param},
    {nullptr, "Uninst2Prog", &SetupDescription::Uninst2Prog},
    {nullptr, "Uninst2Param", &SetupDescription::Uninst2Param},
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
  file.SelectGroup("Settings");
  d.SplitPackage = ReadFlag(file, "Split");
  file.SelectGroup("Info");
  d.ProgTitle = file.ReadString("Titel", kUnknownTitle);
  d.PrgFlag = file.ReadNumber("PrgFlag", 1);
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
  file.SelectGroup("Info");
  p.WebLink = file.ReadString("Web", "");
  file.SelectGroup("Settings");
  p.DefaultDir = file.ReadString("DefaultDir", previous_dir);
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
  p.NoCopyExt = file.ReadString("NoCopyExt", "");

  file.SelectGroup("StartMenue");
  const std::string described_start_menu = file.ReadString("DefaultDir", "");
  p.StartMenuFolder = !command_line.start_menu_override.empty() ? command_line.start_menu_override
                      : !previous_start_menu.empty()              ? previous_start_menu
                                                                  : described_start_menu;
  // Links and the uninstall entry are named after ProgLink; without one, after the product's
  // program, so that no link is ever named ".lnk".
  p.ProgLinkName = file.ReadString("ProgLink", description.ProgTitle);
  if (p.ProgLinkName.empty()) {
    const std::string program = text::FileNamePart(description.ProgExe);
    p.ProgLinkName = program.substr(0, program.find('.'));
  }

  file.SelectGroup("Task");
  p.CreateDesktopIcon =
      previous_desktop_icon.empty() ? file.ReadNumber("Desktop", 0) : text::ReadDecimal(previous_desktop_icon);
  p.ProgParameter = file.ReadString("ProgParameter", "");
  p.StartProg = ReadFlag(file, "StartProg");
  p.Reboot = ReadFlag(file, "Reboot") != 0;
  p.NoUninstall = ReadFlag(file, "NoUninstall");
  p.CreateStartMenu = ReadFlag(file, "StartMenu");
  p.ScriptFile = file.ReadString("ScriptFile", "");
  file.Close();
}

}  // namespace setup
