// A setup.ini file and a real previous installation record under Wine: what ReadInstallSettings
// proposes without a record, with one, and with /P and /S on the command line.
#include <gtest/gtest.h>

#include <windows.h>

#include "install/registry_entries.h"
#include "paths/special_folders.h"
#include "platform/file.h"
#include "platform/registry_win32.h"
#include "platform/system.h"
#include "setup/session.h"
#include "setup/setup_description.h"

namespace {

const char kIni[] =
    "[Info]\r\nTitel = Test Tool\r\nVersion = 2.0\r\nGUID = KorrivantTest-{GUID-S}\r\nWeb = https://example.com\r\n"
    "[Settings]\r\nProgExe = tool.exe\r\nDefaultDir = %ProgramFiles%Maker\\Tool\r\n"
    "[StartMenue]\r\nDefaultDir = Maker\\Tool\r\n[Task]\r\nDesktop = 1\r\nStartMenu = 1\r\n";

class InstallSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    session.SetupIniPath = platform::LongTempFolder() + "KorrivantTest-setup.ini";
    platform::OutputFile f;
    ASSERT_TRUE(f.Create(session.SetupIniPath));
    ASSERT_TRUE(f.Write(kIni, sizeof kIni - 1));
    f.Close();
    setup::ReadStartupKeys(session);
    ASSERT_EQ(session.ProgGuid, "KorrivantTest-{GUID-S}");
  }
  void TearDown() override {
    DeleteFileA(session.SetupIniPath.c_str());
    RegDeleteTreeA(HKEY_CURRENT_USER, install::InstallRecordKey(session.ProgGuid).c_str());
  }
  void Read() { setup::ReadInstallSettings(session, paths::SystemFolderSources()); }

  setup::SetupSession session;
};

TEST_F(InstallSettings, WithoutRecordTheDescriptionIsProposed) {
  Read();
  EXPECT_EQ(session.ProposedProgDir, paths::SpecialFolder(paths::FolderProgramFiles) + "Maker\\Tool");
  EXPECT_EQ(session.ProgDirSource, 0);
  EXPECT_EQ(session.ProgDirLeaf, "Tool");
  EXPECT_EQ(session.StartMenuFolder, "Maker\\Tool");
  EXPECT_EQ(session.CreateDesktopIcon, 1);
  EXPECT_EQ(session.ProgLinkName, "Test Tool");
  EXPECT_EQ(session.WebLink, "https://example.com");
}

TEST_F(InstallSettings, PreviousRecordWinsOverTheDescription) {
  install::WriteInstallRecord(session, "D:\\Apps\\Tool\\", "Tools\\Viewer\\", false);
  Read();
  EXPECT_EQ(session.ProposedProgDir, "D:\\Apps\\Tool\\");
  EXPECT_EQ(session.ProgDirSource, 1);
  EXPECT_EQ(session.StartMenuFolder, "Tools\\Viewer\\");
  EXPECT_EQ(session.CreateDesktopIcon, 0);
  EXPECT_EQ(session.ProgDirLeaf, "Tool");  // still from the description's DefaultDir
}

TEST_F(InstallSettings, CommandLineWinsOverTheRecord) {
  install::WriteInstallRecord(session, "D:\\Apps\\Tool\\", "Tools\\Viewer\\", true);
  session.ProgDirOverride = "E:\\Chosen";
  session.StartMenuOverride = "Chosen Menu";
  Read();
  EXPECT_EQ(session.ProposedProgDir, "E:\\Chosen");
  EXPECT_EQ(session.ProgDirSource, 2);
  EXPECT_EQ(session.StartMenuFolder, "Chosen Menu");
  EXPECT_EQ(session.CreateDesktopIcon, 1);
}

}  // namespace
