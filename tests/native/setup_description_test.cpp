// setup.ini into the SetupSession: start-up keys with their defaults and flag widths, and the
// proposals of ReadInstallSettings from the description, the previous record and /P and /S.
#include "setup/setup_description.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "platform/registry.h"
#include "setup/session.h"
#include "support/fake_folder_sources.h"

namespace {

// The previous-installation record for the product GUID {GUID-1}, read under the current user;
// ReadInstallSettings looks up its InstallDir, StartMenu and DesktopIcon values.
const char kRecord[] = "SOFTWARE\\Korrivant\\{GUID-1}";

// Each test gets a fresh fake machine and its own empty setup.ini, whose path lives in the
// session, so WriteIni, ReadSetupDescription and ReadPlan all work on the same file.
class SetupDescription : public ::testing::Test {
 protected:
  void SetUp() override {
    // fake::machine is global and shared by every test, so it is reset before anything is added.
    // The ProgramFilesDir value is what %ProgramFiles% proposals expand to.
    fake::machine = fake::Machine();
    fake::machine.registry[{platform::kLocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion",
                            "ProgramFilesDir"}] = "C:\\Program Files";
    // mkstemp rewrites the six X characters in place, so the buffer must be writable. The file is
    // created empty and closed at once; only its name is kept.
    char name[] = "/tmp/setup_ini_XXXXXX";
    int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    session.folders.SetupIniPath = name;
  }
  // A test that already removed the file, as in the no-file case, only makes this remove fail.
  void TearDown() override { std::remove(session.folders.SetupIniPath.c_str()); }

  // Binary mode keeps the "\r\n" line ends exactly as written on any host. The temporary stream
  // truncates earlier content and is closed when the statement ends, before the reader opens the
  // file.
  void WriteIni(const std::string& content) { std::ofstream(session.folders.SetupIniPath, std::ios::binary) << content; }
  static void SetRecord(const char* name, const std::string& value) {
    fake::machine.registry[{platform::kCurrentUser, kRecord, name}] = value;
  }

  // The order matters: ReadInstallSettings builds its proposals from the description that
  // ReadSetupDescription has just filled, together with the command line, the fake folder sources
  // and the registry.
  void ReadPlan() {
    setup::ReadSetupDescription(session.folders.SetupIniPath, session.description);
    setup::ReadInstallSettings(session.description, session.command_line, fake::kSources, session.plan);
  }

  setup::SetupSession session;
};

// With exactly two "%" the placeholder is dropped and a trailing backslash does not count. So
// "%ProgramFiles%Maker\Tool\" becomes "Maker\Tool\" and gives "Tool". With one or three "%" the
// whole text is split at its last backslash, so "%Windows%C:\x%y" gives "x%y".
TEST(ProgDirLeaf, IsTheLastFolderNameBehindThePlaceholder) {
  const struct {
    const char* default_dir;
    const char* leaf;
  } cases[] = {
      {"%ProgramFiles%Maker\\Tool", "Tool"},
      {"%ProgramFiles%Maker\\Tool\\", "Tool"},
      {"Tool", "Tool"},
      {"%ProgramFiles%Tool", "Tool"},
      {"C:\\Apps\\Tool", "Tool"},
      {"50%Maker\\Tool", "Tool"},  // one "%": the whole text goes through the backslash rule
      {"%A%b%Maker\\Tool", "Tool"},
      {"%Windows%C:\\x%y", "x%y"},  // three "%": the whole text
      {"%ProgramFiles%", ""},
      {"%ProgramFiles%\\", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(setup::ProgDirLeafOf(c.default_dir), c.leaf) << c.default_dir;
}

TEST_F(SetupDescription, StartupKeysAreReadIntoTheSession) {
  // Keys are read under their own sections. Blanks around "ToolMutex" are trimmed. Split = 257 is
  // 0x101, whose low 8 bits give 1.
  WriteIni(
      "[Settings]\r\nLanguage = english.lng#9|\r\nProgExe = tool.exe\r\nSplit = 257\r\n"
      "[Info]\r\nTitel = My Tool\r\nVersion = 1.2\r\nGUID = {GUID-1}\r\nPrgSize = 3 MB\r\nPrgFlag = 256\r\n"
      "[Task]\r\nMutexString =   ToolMutex  \r\n"
      "[UserTask]\r\nBeforeSetup = b.exe\r\nBeforeParam = -b\r\nWhileSetup = w.exe\r\nWhileParam = -w\r\n"
      "AfterSetup = a.exe\r\nAfterParam = -a\r\nUninst1Prog = u1.exe\r\nUninst1Param = -1\r\n"
      "Uninst2Prog = u2.exe\r\nUninst2Param = -2\r\n");
  setup::ReadSetupDescription(session.folders.SetupIniPath, session.description);
  EXPECT_EQ(session.description.LanguageList, "english.lng#9|");
  EXPECT_EQ(session.description.ProgExe, "tool.exe");
  EXPECT_EQ(session.description.SplitPackage, 1);  // a flag keeps its low 8 bits
  EXPECT_EQ(session.description.ProgTitle, "My Tool");
  EXPECT_EQ(session.description.ProgVersion, "1.2");
  EXPECT_EQ(session.description.ProgGuid, "{GUID-1}");
  EXPECT_EQ(session.description.ProgSize, "3 MB");
  EXPECT_EQ(session.description.PrgFlag, 256);  // PrgFlag keeps its full value
  EXPECT_EQ(session.description.MutexString, "ToolMutex");
  // The ten UserTask values are gathered in the same order as the expected texts, so one loop
  // checks them pairwise and the index in the message names the failing key.
  const std::string user_tasks[] = {session.description.BeforeSetup, session.description.BeforeParam, session.description.WhileSetup,
                                    session.description.WhileParam,  session.description.AfterSetup,  session.description.AfterParam,
                                    session.description.Uninst1Prog, session.description.Uninst1Param, session.description.Uninst2Prog,
                                    session.description.Uninst2Param};
  const char* expected[] = {"b.exe", "-b", "w.exe", "-w", "a.exe", "-a", "u1.exe", "-1", "u2.exe", "-2"};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(user_tasks[i], expected[i]) << i;
}

TEST_F(SetupDescription, EveryGroupTheInstallationUsesIsReadAtOnce) {
  // The title key is spelled "Titel" and the section "StartMenue". IUpdater = 257 keeps its low 8
  // bits, 1. Number = 65539 is 0x10003, so Task1 to Task3 are read, and Task4 lies beyond that
  // count.
  WriteIni(
      "[Info]\r\nTitel = Tool\r\nDate = 2026-12-01\r\nAuthor = Maker\r\nEMail = a@b.c\r\n"
      "[StartMenue]\r\nHelp = help.chm\r\nURL = https://example.com\r\nExe = bin\\conv.exe\r\nIUpdater = 257\r\n"
      "Unistall = 1\r\n[Task]\r\nStartMenu = 1\r\nScriptFile = s.vbs\r\n"
      "[UserTask]\r\nNumber = 65539\r\nTask1 = 6|a\r\nTask3 = 0|c\r\nTask4 = 0|beyond Number\r\n");
  setup::ReadSetupDescription(session.folders.SetupIniPath, session.description);
  const setup::SetupDescription& d = session.description;
  EXPECT_EQ(d.Date, "2026-12-01");
  EXPECT_EQ(d.Author, "Maker");
  EXPECT_EQ(d.EMail, "a@b.c");
  EXPECT_EQ(d.StartMenu.ProgLink, "Tool");  // missing: the title
  EXPECT_EQ(d.StartMenu.Help, "help.chm");
  EXPECT_EQ(d.StartMenu.URL, "https://example.com");
  EXPECT_EQ(d.StartMenu.Exe, "bin\\conv.exe");
  EXPECT_EQ(d.StartMenu.IUpdater, 1);
  EXPECT_EQ(d.StartMenu.Unistall, 1);
  EXPECT_EQ(d.CreateStartMenu, 1);
  EXPECT_EQ(d.ScriptFile, "s.vbs");
  // [Settings] has no DefaultDir key here.
  EXPECT_FALSE(d.HasDefaultDir);
  // Number's lowest 16 bits: three lines, the missing one empty.
  EXPECT_EQ(d.TaskLines, (std::vector<std::string>{"6|a", "", "0|c"}));
}

TEST_F(SetupDescription, MissingKeysGiveDefaultsAndEmptyKeysGiveEmptyValues) {
  // Missing file or key gives the defaults "--- unkown ---" and 1. A key that is present but empty
  // gives "" and 0. Section and key names match in any case, and the non-numeric "x" reads as 0.
  const struct {
    const char* ini;
    const char* title;
    int prg_flag;
  } cases[] = {
      {nullptr, "--- unkown ---", 1},  // no file at all
      {"[Settings]\r\nProgExe = x.exe\r\n", "--- unkown ---", 1},
      {"[Info]\r\nTitel =\r\nPrgFlag =\r\n", "", 0},
      {"[info]\r\ntitel = T\r\nprgflag = x\r\n", "T", 0},
  };
  for (const auto& c : cases) {
    // A null ini removes the file so that the reader sees none; the next case's WriteIni creates
    // it again.
    if (c.ini) WriteIni(c.ini); else std::remove(session.folders.SetupIniPath.c_str());
    // Stale values are put in before each read to prove the reader overwrites each field rather
    // than keeping what the session held.
    session.description.PrgFlag = -5;
    session.description.ProgTitle = "stale";
    setup::ReadSetupDescription(session.folders.SetupIniPath, session.description);
    EXPECT_EQ(session.description.ProgTitle, c.title) << (c.ini ? c.ini : "no file");
    EXPECT_EQ(session.description.PrgFlag, c.prg_flag) << (c.ini ? c.ini : "no file");
    // No case has Split or GUID, so both are reset to 0 and "" each time.
    EXPECT_EQ(session.description.SplitPackage, 0);
    EXPECT_EQ(session.description.ProgGuid, "");
  }
}

TEST_F(SetupDescription, ProposalsFollowCommandLineThenPreviousRecordThenDescription) {
  // In these cases ProgDirSource is 0 for the description's DefaultDir, 1 for the previous record
  // and 2 for the /P override. A relative override is put under the program files folder. The
  // start menu follows the override, then the record, then the description.
  const struct {
    const char* prog_dir_override;
    const char* start_menu_override;
    bool record;
    const char* proposed;
    int source;
    const char* start_menu;
    int desktop;
  } cases[] = {
      {"", "", false, "C:\\Program Files\\Maker\\Tool", 0, "Maker Tools", 256},
      {"", "", true, "D:\\Old\\Tool\\", 1, "Old Menu\\", 0},
      {"E:\\New", "", true, "E:\\New", 2, "Old Menu\\", 0},
      {"Relative", "Menu From Line", false, "C:\\Program Files\\Relative", 2, "Menu From Line", 256},
      {"", "Menu From Line", true, "D:\\Old\\Tool\\", 1, "Menu From Line", 0},
  };
  // DefaultDir expands as "C:\Program Files" plus a backslash plus "Maker\Tool". Desktop = 256
  // keeps its full value, and a recorded DesktopIcon "0" takes its place.
  WriteIni(
      "[Info]\r\nWeb = https://example.com/tool\r\nGUID = {GUID-1}\r\n"
      "[Settings]\r\nDefaultDir = %ProgramFiles%Maker\\Tool\r\nNoCopyExt = ini|cfg|\r\n"
      "[StartMenue]\r\nDefaultDir = Maker Tools\r\n[Task]\r\nDesktop = 256\r\n");
  for (const auto& c : cases) {
    // The three record values are erased before each case so that one case's record cannot leak
    // into the next; only cases with record set write them again.
    fake::machine.registry.erase({platform::kCurrentUser, kRecord, "InstallDir"});
    fake::machine.registry.erase({platform::kCurrentUser, kRecord, "StartMenu"});
    fake::machine.registry.erase({platform::kCurrentUser, kRecord, "DesktopIcon"});
    if (c.record) {
      SetRecord("InstallDir", "D:\\Old\\Tool\\");
      SetRecord("StartMenu", "Old Menu\\");
      SetRecord("DesktopIcon", "0");
    }
    session.command_line.prog_dir_override = c.prog_dir_override;
    session.command_line.start_menu_override = c.start_menu_override;
    ReadPlan();
    EXPECT_EQ(session.plan.ProposedProgDir, c.proposed) << c.prog_dir_override << c.record;
    EXPECT_EQ(session.plan.ProgDirSource, c.source) << c.prog_dir_override << c.record;
    EXPECT_EQ(session.plan.StartMenuFolder, c.start_menu) << c.start_menu_override << c.record;
    EXPECT_EQ(session.plan.CreateDesktopIcon, c.desktop) << c.record;
    // The leaf comes from the description's DefaultDir, not from the proposal: with "E:\New"
    // proposed it is still "Tool".
    EXPECT_EQ(session.plan.ProgDirLeaf, "Tool");
    EXPECT_EQ(session.description.WebLink, "https://example.com/tool");
    EXPECT_EQ(session.description.NoCopyExt, "ini|cfg|");
  }
}

TEST_F(SetupDescription, DefaultDirFallsBackToThePreviousFolder) {
  // With no DefaultDir in the description, the plan's DefaultDir takes the recorded InstallDir.
  WriteIni("[Info]\r\nGUID = {GUID-1}\r\n[Settings]\r\nProgExe = t.exe\r\n");
  SetRecord("InstallDir", "D:\\Old\\%Windows%Tool\\");
  ReadPlan();
  EXPECT_EQ(session.plan.DefaultDir, "D:\\Old\\%Windows%Tool\\");
  EXPECT_EQ(session.plan.ProposedProgDir, "D:\\Old\\%Windows%Tool\\");  // a drive letter: nothing expanded
  EXPECT_EQ(session.plan.ProgDirSource, 1);
  EXPECT_EQ(session.plan.ProgDirLeaf, "Tool");

  // An empty GUID reads the record key itself.
  WriteIni("[Settings]\r\nProgExe = t.exe\r\n");
  // The key is the prefix with nothing after its last backslash, where the empty GUID would go.
  fake::machine.registry[{platform::kCurrentUser, "SOFTWARE\\Korrivant\\", "InstallDir"}] = "F:\\Bare\\";
  ReadPlan();
  EXPECT_EQ(session.plan.ProposedProgDir, "F:\\Bare\\");
}

TEST_F(SetupDescription, TaskKeysKeepTheirWidths) {
  // StartProg, NoUninstall and StartMenu keep their low 8 bits: 511 gives 255 and 257 gives 1.
  // Reboot is true only when those bits are non-zero, so 256 is false. Desktop keeps its full int,
  // such as 65536 and -1. Empty or non-numeric text reads as 0.
  const struct {
    const char* task;
    uint8_t start_prog;
    bool reboot;
    uint8_t no_uninstall;
    uint8_t start_menu;
    int desktop;
  } cases[] = {
      {"", 0, false, 0, 0, 0},
      {"StartProg = 1\r\nReboot = 256\r\nNoUninstall = 257\r\nStartMenu = 2\r\nDesktop = -1\r\n", 1, false, 1, 2, -1},
      {"StartProg = 511\r\nReboot = 1\r\nNoUninstall =\r\nStartMenu = x\r\nDesktop = 65536\r\n", 255, true, 0, 0,
       65536},
  };
  for (const auto& c : cases) {
    // Each case rewrites the whole file with the same prefix, so the parameter, script and title
    // checks hold in every case.
    WriteIni(std::string("[Info]\r\nTitel = Tool\r\n[Task]\r\nProgParameter = -x\r\nScriptFile = s.vbs\r\n") + c.task);
    ReadPlan();
    EXPECT_EQ(session.plan.StartProg, c.start_prog) << c.task;
    EXPECT_EQ(session.plan.Reboot, c.reboot) << c.task;
    EXPECT_EQ(session.plan.NoUninstall, c.no_uninstall) << c.task;
    EXPECT_EQ(session.plan.CreateStartMenu, c.start_menu) << c.task;
    EXPECT_EQ(session.plan.CreateDesktopIcon, c.desktop) << c.task;
    EXPECT_EQ(session.description.ProgParameter, "-x");
    EXPECT_EQ(session.description.ScriptFile, "s.vbs");
    EXPECT_EQ(session.plan.ProgLinkName, "Tool");  // the title when StartMenue has no ProgLink
  }
  // An empty ProgLink falls back to the file name of the product's program up to its first ".".
  WriteIni("[StartMenue]\r\nProgLink =\r\n");
  ReadPlan();
  // With no ProgExe the fallback has nothing to take.
  EXPECT_EQ(session.plan.ProgLinkName, "");
  WriteIni("[Settings]\r\nProgExe = bin\\tool.main.exe\r\n[StartMenue]\r\nProgLink =\r\n");
  ReadPlan();
  // "bin\tool.main.exe" gives the file name "tool.main.exe", which is cut before its first ".".
  EXPECT_EQ(session.plan.ProgLinkName, "tool");
}

}  // namespace
