// Special folders and placeholder expansion over hand-filled folder sources.
#include "paths/placeholders.h"

#include <gtest/gtest.h>

#include "platform/registry.h"
#include "support/fake_folder_sources.h"

namespace {

using paths::FolderCode;

using fake::machine;
// Checks special-folder lookup and placeholder expansion against fake folder sources whose machine
// state each test fills by hand. Folders::SetUp resets the shared fake::machine and fills in
// registry values for program files and common files, six shell folders keyed by number, and one
// tool folder. Tests change entries in place before each call, and the functions read them through
// kFake at call time. SpecialFolderFrom maps a FolderCode to a folder ending in a backslash, or to
// an empty string, and ExpandPathPlaceholdersFrom substitutes those folders. The last tests cover
// the helpers for trailing backslashes and for the folder of an open command.
const paths::FolderSources& kFake = fake::kSources;

const char kCurrentVersion[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
const char kAuroraKey[] = "Software\\IonicWind\\Aurora\\PATHS";
const char kEmergenceKey[] = "Software\\IonicWind\\Emergence BASIC\\PATHS";

class Folders : public ::testing::Test {
 protected:
  void SetUp() override {
    // machine is shared by every test, so starting from a fresh Machine drops anything an earlier
    // test set.
    machine = fake::Machine();
    machine.registry[{platform::kLocalMachine, kCurrentVersion, "ProgramFilesDir"}] = "C:\\Program Files";
    machine.registry[{platform::kLocalMachine, kCurrentVersion, "CommonFilesDir"}] = "C:\\Program Files\\Common Files";
    // Shell folders are looked up by number. Only the entry keyed 20 already ends in a backslash,
    // and it still gets just one.
    machine.shell = {{0, "C:\\Users\\u\\Desktop"},  {5, "C:\\Users\\u\\Documents"},
                     {7, "C:\\Users\\u\\Startup"},  {20, "C:\\Windows\\Fonts\\"},
                     {26, "C:\\Users\\u\\AppData"}, {43, "C:\\Shell Common Files"}};
    machine.pure_basic = "D:\\PureBasic\\";
  }
  static void SetBin(const char* key, const std::string& value) {
    // Both tool keys keep their folder in the value BIN under the current user's hive.
    machine.registry[{platform::kCurrentUser, key, "BIN"}] = value;
  }
};

// System and Windows are not set in SetUp, so they come from the fake Machine itself. Common files
// must come from the registry even though the shell holds a different path under 43.
TEST_F(Folders, EveryCodeResolvesFromItsSourceWithTrailingBackslash) {
  const struct {
    FolderCode code;
    const char* folder;
  } cases[] = {
      {paths::FolderSystem, "C:\\Windows\\system32\\"},
      {paths::FolderWindows, "C:\\Windows\\"},
      {paths::FolderQuickLaunch, "C:\\Users\\u\\AppData\\Microsoft\\Internet Explorer\\Quick Launch\\"},
      {paths::FolderProgramFiles, "C:\\Program Files\\"},
      {paths::FolderPureBasic, "D:\\PureBasic\\"},
      {paths::FolderAurora, "C:\\Program Files\\Aurora\\"},  // nothing registered: the default folder
      {paths::FolderEmergence, "C:\\Program Files\\EBDev\\"},
      {paths::FolderCommonFiles, "C:\\Program Files\\Common Files\\"},  // the registry, not the shell
      {paths::FolderDesktop, "C:\\Users\\u\\Desktop\\"},
      {paths::FolderFonts, "C:\\Windows\\Fonts\\"},
      {paths::FolderPrograms, ""},  // the shell has none
      {-1, ""},
  };
  // An unknown code such as -1 gives an empty string, the same as a folder the shell lacks.
  for (const auto& c : cases) EXPECT_EQ(paths::SpecialFolderFrom(kFake, c.code), c.folder) << c.code;
}

TEST_F(Folders, ToolFoldersDropThreeCharactersOfTheirBinFolder) {
  const struct {
    const char* bin;
    const char* folder;
  } cases[] = {
      {"D:\\Aurora\\BIN", "D:\\Aurora\\"},
      {"C:\\Aurora\\bin\\", "C:\\Aurora\\b\\"},  // exactly three characters, then the backslash
      {"BIN", ""},
      {"ab", ""},
  };
  for (const auto& c : cases) {
    SetBin(kAuroraKey, c.bin);
    SetBin(kEmergenceKey, c.bin);
    EXPECT_EQ(paths::SpecialFolderFrom(kFake, paths::FolderAurora), c.folder) << c.bin;
    EXPECT_EQ(paths::SpecialFolderFrom(kFake, paths::FolderEmergence), c.folder) << c.bin;
  }
}

TEST_F(Folders, MissingSourcesGiveEmptyFoldersExceptTheToolDefaults) {
  // Without SetUp's values and with the system folder cleared, each folder looked up here is
  // empty.
  machine = fake::Machine();
  machine.system.clear();
  EXPECT_EQ(paths::SpecialFolderFrom(kFake, paths::FolderSystem), "");
  EXPECT_EQ(paths::SpecialFolderFrom(kFake, paths::FolderProgramFiles), "");
  EXPECT_EQ(paths::SpecialFolderFrom(kFake, paths::FolderQuickLaunch), "");
  EXPECT_EQ(paths::SpecialFolderFrom(kFake, paths::FolderPureBasic), "");
  // The tools' default folders are used even without a program files folder.
  EXPECT_EQ(paths::SpecialFolderFrom(kFake, paths::FolderAurora), "\\Aurora\\");
  EXPECT_EQ(paths::SpecialFolderFrom(kFake, paths::FolderEmergence), "\\EBDev\\");
}

// In these cases a drive letter with colon and backslash keeps the path as it stands, unexpanded.
// With relative set, only a path holding fewer than two percent signs gets the program files
// folder in front, so 50% is prefixed but %programfiles%Tools is not; matching is case-sensitive.
TEST_F(Folders, ExpandsPlaceholdersByTheRules) {
  const struct {
    const char* path;
    bool relative;
    const char* expanded;
  } cases[] = {
      {"C:\\Data\\App", true, "C:\\Data\\App"},
      {"d:\\%Windows%x", true, "d:\\%Windows%x"},  // a drive letter makes it absolute as it stands
      {"Tools\\Viewer", true, "C:\\Program Files\\Tools\\Viewer"},
      {"Tools\\Viewer", false, "Tools\\Viewer"},
      {"", true, "C:\\Program Files\\"},
      {"50%", true, "C:\\Program Files\\50%"},
      {"50%", false, "50%"},
      {"\\\\server\\share\\x", true, "C:\\Program Files\\\\\\server\\share\\x"},  // UNC is not a drive
      {"C:x", true, "C:\\Program Files\\C:x"},
      {"%ProgramFiles%Tools\\Viewer", true, "C:\\Program Files\\Tools\\Viewer"},
      {"%ProgramFiles%Tools\\Viewer", false, "C:\\Program Files\\Tools\\Viewer"},
      {"%programfiles%Tools", true, "%programfiles%Tools"},  // two "%", but no placeholder matches
      {"%InstallDir%bin", true, "%InstallDir%bin"},          // the task list's own placeholder
      {"%Windows%a;%Windows%b", false, "C:\\Windows\\a;C:\\Windows\\b"},
      {"%System%%Fonts%x", true, "C:\\Windows\\system32\\C:\\Windows\\Fonts\\x"},
      {"%Windows%%Emergency%", true, "C:\\Windows\\C:\\Program Files\\EBDev\\"},
      {"%QuickLaunch%a.lnk", true, "C:\\Users\\u\\AppData\\Microsoft\\Internet Explorer\\Quick Launch\\a.lnk"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(paths::ExpandPathPlaceholdersFrom(kFake, c.path, c.relative), c.expanded) << c.path;
}

TEST_F(Folders, EachPlaceholderNamesItsFolder) {
  const struct {
    const char* placeholder;
    const char* folder;
  } cases[] = {
      {"%ProgramFiles%", "C:\\Program Files\\"},
      {"%Windows%", "C:\\Windows\\"},
      {"%System%", "C:\\Windows\\system32\\"},
      {"%CommonFiles%", "C:\\Program Files\\Common Files\\"},
      {"%AppData%", "C:\\Users\\u\\AppData\\"},
      {"%StartUp%", "C:\\Users\\u\\Startup\\"},
      {"%QuickLaunch%", "C:\\Users\\u\\AppData\\Microsoft\\Internet Explorer\\Quick Launch\\"},
      {"%MyDocuments%", "C:\\Users\\u\\Documents\\"},
      {"%PureBasic%", "D:\\PureBasic\\"},
      {"%Fonts%", "C:\\Windows\\Fonts\\"},
      {"%Emergency%", "E:\\EB\\"},
      {"%Aurora%", "A:\\Au\\"},
  };
  // Each tool folder is its BIN value with three characters dropped, so E:\EB\BIN gives E:\EB\;
  // %Emergency% reads the folder under kEmergenceKey.
  SetBin(kEmergenceKey, "E:\\EB\\BIN");
  SetBin(kAuroraKey, "A:\\Au\\BIN");
  // The x after each placeholder shows that the folder's trailing backslash is kept and nothing
  // else is added.
  for (const auto& c : cases)
    EXPECT_EQ(paths::ExpandPathPlaceholdersFrom(kFake, std::string(c.placeholder) + "x", true), std::string(c.folder) + "x");
}

TEST_F(Folders, PlaceholdersAreReplacedInTheirOrderAndMissingFoldersVanish) {
  // A folder whose name holds a later placeholder gets it expanded too, an earlier one not.
  machine.registry[{platform::kLocalMachine, kCurrentVersion, "ProgramFilesDir"}] = "P:\\%Windows%";
  SetBin(kAuroraKey, "A:\\%System%BIN");
  // %ProgramFiles% is replaced first, then the %Windows% inside its folder is expanded as a later
  // placeholder. The added backslash plus the Windows folder's own give the doubled backslash
  // before x.
  EXPECT_EQ(paths::ExpandPathPlaceholdersFrom(kFake, "%ProgramFiles%x", true), "P:\\C:\\Windows\\\\x");
  // %System% comes before %Aurora% in the replacement order, so the %System% inside the tool
  // folder stays as text once BIN is cut and a backslash added.
  EXPECT_EQ(paths::ExpandPathPlaceholdersFrom(kFake, "%Aurora%x", true), "A:\\%System%\\x");
  machine.shell.erase(20);
  // With the shell entry keyed 20 gone, %Fonts% expands to nothing and only the tail remains, with
  // no program files folder in front.
  EXPECT_EQ(paths::ExpandPathPlaceholdersFrom(kFake, "%Fonts%a.ttf", true), "a.ttf");
}

TEST(WithTrailingBackslash, AddsOneUnlessPresent) {
  // An empty string becomes a single backslash, and a trailing forward slash does not count as
  // one.
  EXPECT_EQ(paths::WithTrailingBackslash(""), "\\");
  EXPECT_EQ(paths::WithTrailingBackslash("C:\\A\\"), "C:\\A\\");
  EXPECT_EQ(paths::WithTrailingBackslash("C:\\A"), "C:\\A\\");
  EXPECT_EQ(paths::WithTrailingBackslash("C:/A/"), "C:/A/\\");
}

// After at most one leading quote is skipped, the text is cut before the first %1 and before the
// first |, then kept up to its last backslash or slash. With no separator in that part the result
// is empty.
TEST(FolderOfOpenCommand, KeepsTheProgramsFolder) {
  const struct {
    const char* command;
    const char* folder;
  } cases[] = {
      {"\"C:\\Program Files\\PureBasic\\PureBasic.exe\" \"%1\"", "C:\\Program Files\\PureBasic\\"},
      {"C:\\PB\\PureBasic.exe %1", "C:\\PB\\"},
      {"C:/PB/PureBasic.exe", "C:/PB/"},
      {"C:\\x\\%1\\y\\z", "C:\\x\\"},  // cut behind the "%" of the first "%1"
      {"C:\\A|B\\c.exe", "C:\\"},      // only what comes before the first "|"
      {"\"\"C:\\x\\p.exe", "\"C:\\x\\"},  // only one leading quote is skipped
      {"PureBasic.exe \"%1\"", ""},
      {"|C:\\x\\", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(paths::FolderOfOpenCommand(c.command), c.folder) << c.command;
}

}  // namespace
