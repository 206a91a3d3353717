// The start-menu link rules and the uninstaller's data file.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "install/start_menu_links.h"
#include "install/uninstall_data.h"
#include "setup/session.h"

namespace {

// The folders end in a backslash, and the link name has a space at each end. The expected link
// file below keeps both spaces, so the name is used untrimmed.
setup::SetupSession Installed() {
  setup::SetupSession s;
  s.plan.InstallDir = "C:\\Apps\\Viewer\\";
  s.plan.StartMenuDir = "C:\\Menu\\Viewer\\";
  s.description.ProgExe = "viewer.exe";
  s.plan.ProgLinkName = " My Viewer ";
  s.description.ProgParameter = "/x";
  return s;
}

TEST(StartMenuLinks, NamesTargetsAndFolders) {
  language::LanguageTable table;  // default captions
  setup::StartMenuKeys keys;
  keys.Exe = "tools\\conv.old.exe";
  keys.Help = "help.chm";
  keys.URL = "https://example.org/";
  // IUpdater and Unistall set to 1 switch on the updater link and the uninstall link. Together
  // with ProgExe, Exe, Help and URL this gives the six links checked below.
  keys.IUpdater = 1;
  keys.Unistall = 1;
  setup::SetupSession s = Installed();
  s.description.StartMenu = keys;
  std::vector<platform::ShortcutSpec> links = install::StartMenuLinks(s.description, s.plan, table);
  ASSERT_EQ(links.size(), 6u);
  // The links come in this fixed order. The extra exe's link takes the file name only up to its
  // first dot ("conv.old.exe" gives "conv"), and its working folder is the folder of its own
  // target. The homepage link's target is the URL itself, with no working folder.
  struct { const char* link; const char* target; const char* folder; } expected[] = {
      {"C:\\Menu\\Viewer\\ My Viewer .lnk", "C:\\Apps\\Viewer\\viewer.exe", "C:\\Apps\\Viewer\\"},
      {"C:\\Menu\\Viewer\\conv.lnk", "C:\\Apps\\Viewer\\tools\\conv.old.exe", "C:\\Apps\\Viewer\\tools\\"},
      {"C:\\Menu\\Viewer\\Help.lnk", "C:\\Apps\\Viewer\\help.chm", "C:\\Apps\\Viewer\\"},
      {"C:\\Menu\\Viewer\\Homepage.lnk", "https://example.org/", ""},
      {"C:\\Menu\\Viewer\\InternetUpdater.lnk", "C:\\Apps\\Viewer\\deZEraduvo.exe", "C:\\Apps\\Viewer\\"},
      {"C:\\Menu\\Viewer\\Uninstall.lnk", "C:\\Apps\\Viewer\\Uninstall.exe", "C:\\Apps\\Viewer\\"},
  };
  for (size_t i = 0; i < links.size(); ++i) {
    EXPECT_EQ(links[i].link_file, expected[i].link) << i;
    EXPECT_EQ(links[i].target, expected[i].target) << i;
    EXPECT_EQ(links[i].working_folder, expected[i].folder) << i;
    // Only the program's own link carries ProgParameter; every other link has no arguments.
    EXPECT_EQ(links[i].arguments, i == 0 ? "/x" : "") << i;
    // Only the homepage link names an icon file. Every other link has "|" as its icon file.
    EXPECT_EQ(links[i].icon_file, i == 3 ? "C:\\WINDOWS\\system32\\url.dll" : "|") << i;
  }

  // With no program exe and default start-menu keys, not a single link is produced.
  s.description.ProgExe = "";
  s.description.StartMenu = setup::StartMenuKeys();
  EXPECT_TRUE(install::StartMenuLinks(s.description, s.plan, table).empty());
}

// Each test works in its own folder named after the test, so no two tests share an uninstall.dat.
class UninstallData : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = ::testing::TempDir() + "korrivant_uninst_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
    // Removes a file left by an earlier run, so every test starts without uninstall.dat. On a
    // first run the folder does not exist yet, and the removal simply fails.
    std::remove((dir_ + "uninstall.dat").c_str());
    // Success is only recorded here. Each test asserts it first, so a failed mkdir stops that test
    // instead of SetUp.
    mkdir_ok_ = system(("mkdir -p '" + dir_ + "'").c_str()) == 0;
  }
  std::string Read() {
    std::ifstream in(dir_ + "uninstall.dat", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string dir_;
  bool mkdir_ok_ = false;
};

TEST_F(UninstallData, WritesEveryGroupInOrderIntoANewFile) {
  ASSERT_TRUE(mkdir_ok_);
  language::LanguageTable table;
  setup::SetupSession s = Installed();
  // WriteUninstallData puts uninstall.dat into InstallDir, so pointing InstallDir at the test
  // folder decides where the file lands.
  s.plan.InstallDir = dir_;  // the file goes here; on POSIX the folder uses "/"
  s.plan.ProgLinkName = "viewer";
  s.description.ProgGuid = "{G}";
  s.outcome.DesktopLinkPath = "C:\\Desk\\viewer.lnk";
  s.description.Uninst2Prog = "after.exe";
  s.outcome.UninstallRecordList = {"0|C:\\a.lnk", "7|HKCU|Software\\X|V"};
  install::WriteUninstallData(s, table);
  const std::string menu = "C:\\Menu\\Viewer\\";
  // A new file gets the groups in this order: Settings, Language, StartMenu, StartProg, UserTask,
  // with CRLF line ends. AddExe is written even with no extra exe, as the menu folder plus ".lnk".
  // Mutex joins the RQ4 message and "Then press OK!" with "|". UserTask's Number is the record
  // count, and the records follow as Task1, Task2 in list order.
  EXPECT_EQ(Read(),
            "[Settings]\r\nProgDir = " + dir_ + "\r\nProgExe = viewer.exe\r\nGUID = {G}\r\nProgLink = viewer\r\n"
            "StartMenu = " + menu + "\r\nDesktopIcon = C:\\Desk\\viewer.lnk\r\nLoginAdmin = 0\r\n"
            "[Language]\r\nTitel = uninstall Program\r\n"
            "Msg = Program files And registry entries will be removed.\r\nVersion = Version\r\n"
            "UninstInfo = Remove the following Program from your computer:\r\n"
            "DelAll = Delete all(!) files in the directory (including user files).\r\n"
            "Error = Uninstalling Program Not possible.\r\n"
            "Mutex = " + table.Text(language::kRQ4_Msg) + "|Then press OK!\r\n"
            "Status = Uninstalling completed.\r\nLogon = Login as administrator\r\nUser = Username:\r\n"
            "Password = Password:\r\nRQ_Titel = Error - Login\r\nRQ_Msg = Login failed.\r\nOK = OK\r\n"
            "Cancel = Cancel\r\nReady = Ready\r\nLogin = Login\r\n"
            "[StartMenu]\r\nProgram = " + menu + "viewer.lnk\r\nAddExe = " + menu + ".lnk\r\nHelp = " + menu +
            "Help.lnk\r\nHomepage = " + menu + "Homepage.lnk\r\nIUpdater = " + menu + "InternetUpdater.lnk\r\n"
            "Uninstall = " + menu + "Uninstall.lnk\r\n"
            "[StartProg]\r\nBeforeUninst = \r\nBeforeParam = \r\nAfterUninst = after.exe\r\nAfterParam = \r\n"
            "[UserTask]\r\nNumber = 2\r\nTask1 = 0|C:\\a.lnk\r\nTask2 = 7|HKCU|Software\\X|V\r\n");
}

TEST_F(UninstallData, RecordsAnAdministratorLogonOfTheRun) {
  ASSERT_TRUE(mkdir_ok_);
  language::LanguageTable table;
  setup::SetupSession s = Installed();
  s.plan.InstallDir = dir_;
  s.logon.AdminLogon = true;
  install::WriteUninstallData(s, table);
  // The file's content is printed on failure, to show what was written in place of the flag.
  EXPECT_NE(Read().find("\r\nLoginAdmin = 1\r\n"), std::string::npos) << Read();
}

// The file already holds keys of its own: ProgName, a [Files] group and three older tasks.
TEST_F(UninstallData, KeepsTheBuildersKeysAndOlderTasksAboveTheNewNumber) {
  ASSERT_TRUE(mkdir_ok_);
  std::ofstream(dir_ + "uninstall.dat", std::ios::binary)
      << "[Settings]\r\nProgName = Viewer\r\nProgDir = old\r\n[Files]\r\nF0001 = viewer.exe\r\n"
         "[UserTask]\r\nNumber = 3\r\nTask1 = a\r\nTask2 = b\r\nTask3 = c\r\n";
  language::LanguageTable table;
  setup::SetupSession s = Installed();
  s.plan.InstallDir = dir_;
  s.outcome.UninstallRecordList = {"new"};
  install::WriteUninstallData(s, table);
  std::string content = Read();
  // Position 0 proves [Settings] still opens the file. ProgName stays first, ProgDir is replaced
  // in place with the new folder, and ProgExe follows it.
  EXPECT_EQ(content.find("[Settings]\r\nProgName = Viewer\r\nProgDir = " + dir_ + "\r\nProgExe = viewer.exe"), 0u);
  // [Files] stays untouched. Number drops to the one new record and Task1 is overwritten, but
  // Task2 and Task3, above the new Number, remain. New groups such as [Language] come after the
  // existing ones.
  EXPECT_NE(content.find("[Files]\r\nF0001 = viewer.exe\r\n[UserTask]\r\nNumber = 1\r\nTask1 = new\r\n"
                         "Task2 = b\r\nTask3 = c\r\n[Language]"), std::string::npos) << content;
}

}  // namespace
