// A setup.ini file and a real previous installation record under Wine: what ReadInstallSettings
// proposes without a record, with one, and with /P and /S on the command line.
#include <gtest/gtest.h>

#include <windows.h>

#include "install/registry_entries.h"
#include "paths/special_folders.h"
#include "platform/file.h"
#include "platform/registry.h"
#include "platform/system.h"
#include "setup/record_keys.h"
#include "setup/session.h"
#include "setup/setup_description.h"

namespace {

// The description file written in SetUp. Lines end in CRLF, and DefaultDir begins with
// %ProgramFiles%, which the first test expects to become the Program Files special folder followed
// by "Maker\Tool". Desktop = 1 is what gives CreateDesktopIcon 1 when no record exists.
const char kIni[] =
    "[Info]\r\nTitel = Test Tool\r\nVersion = 2.0\r\nGUID = KorrivantTest-{GUID-S}\r\nWeb = https://example.com\r\n"
    "[Settings]\r\nProgExe = tool.exe\r\nDefaultDir = %ProgramFiles%Maker\\Tool\r\n"
    "[StartMenue]\r\nDefaultDir = Maker\\Tool\r\n[Task]\r\nDesktop = 1\r\nStartMenu = 1\r\n";

class InstallSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    session.folders.SetupIniPath = platform::LongTempFolder() + "KorrivantTest-setup.ini";
    platform::OutputFile f;
    ASSERT_TRUE(f.Create(session.folders.SetupIniPath));
    // sizeof kIni - 1 leaves out the array's terminating zero, so the file holds only the text.
    ASSERT_TRUE(f.Write(kIni, sizeof kIni - 1));
    f.Close();
    setup::ReadSetupDescription(session.folders.SetupIniPath, session.description);
    // Every test depends on this GUID: TearDown and the records the tests write derive their key
    // from ProgGuid, so a failed parse would point them at another key.
    ASSERT_EQ(session.description.ProgGuid, "KorrivantTest-{GUID-S}");
  }
  void TearDown() override {
    DeleteFileA(session.folders.SetupIniPath.c_str());
    // Removes the record left under the current user by WriteInstallRecord, so each test starts
    // without a previous installation.
    RegDeleteTreeA(HKEY_CURRENT_USER, setup::InstallRecordKey(session.description.ProgGuid).c_str());
  }
  void Read() {
    setup::ReadInstallSettings(session.description, session.command_line, paths::SystemFolderSources(), session.plan);
  }

  setup::SetupSession session;
};

TEST_F(InstallSettings, WithoutRecordTheDescriptionIsProposed) {
  Read();
  EXPECT_EQ(session.plan.ProposedProgDir, paths::SpecialFolder(paths::FolderProgramFiles) + "Maker\\Tool");
  // ProgDirSource 0 marks the description's DefaultDir as the origin; the record gives 1 and the
  // command-line override 2.
  EXPECT_EQ(session.plan.ProgDirSource, 0);
  EXPECT_EQ(session.plan.ProgDirLeaf, "Tool");
  EXPECT_EQ(session.plan.StartMenuFolder, "Maker\\Tool");
  EXPECT_EQ(session.plan.CreateDesktopIcon, 1);
  EXPECT_EQ(session.plan.ProgLinkName, "Test Tool");
  EXPECT_EQ(session.description.WebLink, "https://example.com");
}

TEST_F(InstallSettings, PreviousRecordWinsOverTheDescription) {
  install::WriteInstallRecord(session.description.ProgGuid, "D:\\Apps\\Tool\\", "Tools\\Viewer\\", false);
  Read();
  EXPECT_EQ(session.plan.ProposedProgDir, "D:\\Apps\\Tool\\");
  EXPECT_EQ(session.plan.ProgDirSource, 1);
  EXPECT_EQ(session.plan.StartMenuFolder, "Tools\\Viewer\\");
  // The record was written with false, so it overrides the description's Desktop = 1.
  EXPECT_EQ(session.plan.CreateDesktopIcon, 0);
  // Only the proposed folder comes from the record; the leaf name "Tool" is still cut from the
  // description's DefaultDir "Maker\Tool".
  EXPECT_EQ(session.plan.ProgDirLeaf, "Tool");  // still from the description's DefaultDir
}

TEST_F(InstallSettings, CommandLineWinsOverTheRecord) {
  install::WriteInstallRecord(session.description.ProgGuid, "D:\\Apps\\Tool\\", "Tools\\Viewer\\", true);
  session.command_line.prog_dir_override = "E:\\Chosen";
  session.command_line.start_menu_override = "Chosen Menu";
  Read();
  // The override is taken as given, without the trailing backslash the record's folder has.
  EXPECT_EQ(session.plan.ProposedProgDir, "E:\\Chosen");
  EXPECT_EQ(session.plan.ProgDirSource, 2);
  EXPECT_EQ(session.plan.StartMenuFolder, "Chosen Menu");
  EXPECT_EQ(session.plan.CreateDesktopIcon, 1);
}

}  // namespace
