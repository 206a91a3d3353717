// Reading setup.ini; see setup_description.h.
#include "setup/setup_description.h"

#include "platform/registry.h"
#include "records/task_format.h"
#include "settings/settings_file.h"
#include "setup/description_keys.h"
#include "setup/record_keys.h"
#include "text/text.h"

namespace setup {

namespace {

// Default for the title key; ReadStartMenuKeys also uses the title as the ProgLink default, so a
// setup with neither key gets links named with this text.
const char kUnknownTitle[] = "--- unkown ---";

// The text keys with an empty default, in file order. An entry without a field selects the
// group named by its key.
struct TextKey {
  const char* key;
  std::string SetupDescription::*field;
};
// Order matters: ReadSetupDescription walks this table in sequence, so each key is read from the
// group chosen by the nearest null entry above it, e.g. kGuid from kInfo and kMutexString from
// kTask.
const TextKey kTextKeys[] = {
    {ini::kInfo, nullptr},
    {ini::kVersion, &SetupDescription::ProgVersion},
    {ini::kGuid, &SetupDescription::ProgGuid},
    {ini::kPrgSize, &SetupDescription::ProgSize},
    {ini::kWeb, &SetupDescription::WebLink},
    {ini::kDate, &SetupDescription::Date},
    {ini::kAuthor, &SetupDescription::Author},
    {ini::kEMail, &SetupDescription::EMail},
    {ini::kSettings, nullptr},
    {ini::kLanguage, &SetupDescription::LanguageList},
    {ini::kProgExe, &SetupDescription::ProgExe},
    {ini::kNoCopyExt, &SetupDescription::NoCopyExt},
    {ini::kTask, nullptr},
    {ini::kMutexString, &SetupDescription::MutexString},
    {ini::kProgParameter, &SetupDescription::ProgParameter},
    {ini::kScriptFile, &SetupDescription::ScriptFile},
    {ini::kUserTask, nullptr},
    {ini::kBeforeSetup, &SetupDescription::BeforeSetup},
    {ini::kBeforeParam, &SetupDescription::BeforeParam},
    {ini::kWhileSetup, &SetupDescription::WhileSetup},
    {ini::kWhileParam, &SetupDescription::WhileParam},
    {ini::kAfterSetup, &SetupDescription::AfterSetup},
    {ini::kAfterParam, &SetupDescription::AfterParam},
    {ini::kUninst1Prog, &SetupDescription::Uninst1Prog},
    {ini::kUninst1Param, &SetupDescription::Uninst1Param},
    {ini::kUninst2Prog, &SetupDescription::Uninst2Prog},
    {ini::kUninst2Param, &SetupDescription::Uninst2Param},
};

// Flags keep only the low 8 bits of their number: 256 reads as off.
uint8_t ReadFlag(settings::SettingsFile& file, const char* key) {
  // The int from ReadNumber is truncated to its low byte, so 257 gives 1 and -1 gives 255.
  return static_cast<uint8_t>(file.ReadNumber(key, 0));
}

// Leaves the start-menu group selected, so a caller reading further keys must select its own group
// first.
void ReadStartMenuKeys(settings::SettingsFile& file, const std::string& prog_title, StartMenuKeys& k) {
  file.SelectGroup(ini::kStartMenue);
  k.DefaultDir = file.ReadString(ini::kDefaultDir, "");
  k.ProgLink = file.ReadString(ini::kProgLink, prog_title);
  k.Help = file.ReadString(ini::kHelp, "");
  k.URL = file.ReadString(ini::kUrl, "");
  k.Exe = file.ReadString(ini::kExe, "");
  k.IUpdater = ReadFlag(file, ini::kIUpdater);
  k.Unistall = ReadFlag(file, ini::kUnistall);
}

void ReadTaskLines(settings::SettingsFile& file, std::vector<std::string>& lines) {
  file.SelectGroup(ini::kUserTask);
  // Keys are numbered from 1, so a count of 3 reads the prefix with "1", "2" and "3"; a missing
  // key gives "".
  const int count = records::TaskLineCount(file.ReadNumber(ini::kNumber, 0));
  // Cleared first so a second read replaces the lines instead of appending to them.
  lines.clear();
  for (int i = 1; i <= count; ++i) lines.push_back(file.ReadString(ini::kTaskLinePrefix + text::FromInt(i), ""));
}

}  // namespace

// Every key is read even when Open fails, so each field still gets its default; the open result is
// returned only at the end.
bool ReadSetupDescription(const std::string& setup_ini_path, SetupDescription& d) {
  settings::SettingsFile file;
  const bool read = file.Open(setup_ini_path, settings::Access::kRead);
  for (const TextKey& k : kTextKeys) {
    // A null field switches the group for the keys that follow; otherwise the pointer-to-member
    // stores the text in that field of `d`.
    if (k.field) d.*k.field = file.ReadString(k.key, "");
    else file.SelectGroup(k.key);
  }
  // The flags, and the keys with a default of their own or a full number.
  file.SelectGroup(ini::kTask);
  d.StartProg = ReadFlag(file, ini::kStartProg);
  d.Reboot = ReadFlag(file, ini::kReboot);
  d.NoUninstall = ReadFlag(file, ini::kNoUninstall);
  d.CreateStartMenu = ReadFlag(file, ini::kStartMenu);
  d.Desktop = file.ReadNumber(ini::kDesktop, 0);
  file.SelectGroup(ini::kInfo);
  d.ProgTitle = file.ReadString(ini::kTitel, kUnknownTitle);
  // Unlike the other numbers, PrgFlag defaults to 1 when the key is absent.
  d.PrgFlag = file.ReadNumber(ini::kPrgFlag, 1);
  file.SelectGroup(ini::kSettings);
  d.SplitPackage = ReadFlag(file, ini::kSplit);
  // The sentinel default tells an absent key from a present but empty one: absent gives the
  // sentinel, so HasDefaultDir is false and the text is cleared; an empty value keeps
  // HasDefaultDir true with "".
  const char kMissing[] = "\x01";
  d.DefaultDir = file.ReadString(ini::kDefaultDir, kMissing);
  d.HasDefaultDir = d.DefaultDir != kMissing;
  if (!d.HasDefaultDir) d.DefaultDir.clear();
  // Must come after ProgTitle is read, because the title is the ProgLink default.
  ReadStartMenuKeys(file, d.ProgTitle, d.StartMenu);
  ReadTaskLines(file, d.TaskLines);
  return read;
}

// Without exactly two "%" the whole text is searched: "C:\Apps\Tool" has 2 backslashes and no
// trailing one, so field 3, "Tool", is returned; three "%" also use the whole text.
std::string ProgDirLeafOf(const std::string& default_dir) {
  size_t first = default_dir.find('%');
  // With no first "%", second stays npos and two_percents is false.
  size_t second = first == std::string::npos ? first : default_dir.find('%', first + 1);
  bool two_percents = second != std::string::npos && default_dir.find('%', second + 1) == std::string::npos;
  std::string tail = two_percents ? default_dir.substr(second + 1) : default_dir;
  int backslashes = 0;
  for (char c : tail) backslashes += c == '\\';
  // Also covers an empty tail, so tail.back() below is never called on an empty string.
  if (backslashes == 0) return tail;
  return text::Field(tail, '\\', tail.back() == '\\' ? backslashes : backslashes + 1);
}

// With no "." find gives npos and substr keeps the whole text: "Tool.exe" gives "Tool", "Tool"
// stays "Tool".
std::string DefaultStartMenuFolder(const std::string& prog_exe) { return prog_exe.substr(0, prog_exe.find('.')); }

void ReadInstallSettings(const SetupDescription& d, const CommandLineOptions& command_line,
                         const paths::FolderSources& sources, InstallPlan& p) {
  // All three previous values come from the same record key through sources.registry_text; an
  // absent value reads as "".
  const std::string record = InstallRecordKey(d.ProgGuid);
  const std::string previous_dir = sources.registry_text(platform::kCurrentUser, record, "InstallDir");
  const std::string previous_start_menu = sources.registry_text(platform::kCurrentUser, record, "StartMenu");
  const std::string previous_desktop_icon = sources.registry_text(platform::kCurrentUser, record, "DesktopIcon");

  // A description without DefaultDir falls back to the previous install folder, and the leaf below
  // is taken from that.
  p.DefaultDir = d.HasDefaultDir ? d.DefaultDir : previous_dir;
  p.ProgDirLeaf = ProgDirLeafOf(p.DefaultDir);
  const std::string* proposed = &p.DefaultDir;
  // 0 means the description's folder, 1 the previous record, 2 the command line.
  p.ProgDirSource = 0;
  if (!command_line.prog_dir_override.empty()) {
    proposed = &command_line.prog_dir_override;
    p.ProgDirSource = 2;
  } else if (!previous_dir.empty()) {
    proposed = &previous_dir;
    p.ProgDirSource = 1;
  }
  p.ProposedProgDir = paths::ExpandPathPlaceholdersFrom(sources, *proposed, true);

  p.StartMenuFolder = !command_line.start_menu_override.empty() ? command_line.start_menu_override
                      : !previous_start_menu.empty()              ? previous_start_menu
                                                                  : d.StartMenu.DefaultDir;
  // Applies whenever all three sources are empty.
  if (p.StartMenuFolder.empty()) p.StartMenuFolder = DefaultStartMenuFolder(d.ProgExe);
  // Links and the uninstall entry are named after ProgLink; without one, after the product's
  // program, so that no link is ever named ".lnk".
  p.ProgLinkName = d.StartMenu.ProgLink;
  // E.g. ProgExe "bin\Tool.exe" gives FileNamePart "Tool.exe" and the link name "Tool".
  if (p.ProgLinkName.empty()) {
    const std::string program = text::FileNamePart(d.ProgExe);
    p.ProgLinkName = program.substr(0, program.find('.'));
  }

  // A recorded DesktopIcon value beats the description's Desktop number, as a decimal read of its
  // text.
  p.CreateDesktopIcon = previous_desktop_icon.empty() ? d.Desktop : text::ReadDecimal(previous_desktop_icon);
  p.StartProg = d.StartProg;
  p.Reboot = d.Reboot != 0;
  p.NoUninstall = d.NoUninstall;
  p.CreateStartMenu = d.CreateStartMenu;
}

}  // namespace setup
