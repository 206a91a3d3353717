// RunTaskList under Wine with a task list of every kind that needs no question: shortcuts in the
// three folders, a web link, a copy, registry values under two roots, settings values in a new
// and an existing file, programs run in order, a library registration and an association; then
// the files, links, registry and the uninstall records in task order.
#include "tasks/task_list.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/temp_folder.h"
#include "paths/special_folders.h"
#include "platform/registry.h"
#include "setup/session.h"
#include "setup/setup_description.h"
#include "support/files.h"
#include "support/shell_link.h"

namespace {

using support::Get;
using support::ProbeFolder;
using support::Put;

// The same subkey is written under both the current user and the local machine, and TearDown
// deletes it from both.
const char kTestKey[] = "Software\\KorrivantTaskTest";
// This is the per-user Explorer record for the ".ktt" extension that the association task writes.
const char kFileExtsKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.ktt";

class TaskList : public ::testing::Test {
 protected:
  // "prog dir" contains a blank, which tests quoting. The two probe programs are the same file
  // under two names, and each one writes its own name into order.txt in the folder it runs in.
  void SetUp() override {
    tmp_ = app::NewSetupTmpDir();
    ASSERT_TRUE(app::CreateTempFolder(tmp_));
    session_.folders.SetupTmpDir = tmp_;
    session_.folders.SetupIniPath = tmp_ + "setup.ini";
    session_.plan.InstallDir = tmp_ + "prog dir\\";
    session_.plan.StartMenuDir = tmp_ + "menu\\";
    // 1031 reappears in new.ini, where %LanguageID% expands to it.
    session_.language.LanguageId = 1031;
    ASSERT_TRUE(paths::EnsureFolderPath(session_.plan.InstallDir + "bin"));
    ASSERT_TRUE(paths::EnsureFolderPath(tmp_ + "reg dir"));
    const std::string probes = ProbeFolder();
    ASSERT_TRUE(
        CopyFileA((probes + "order_probe.exe").c_str(), (session_.plan.InstallDir + "bin\\slow_probe.exe").c_str(), FALSE));
    ASSERT_TRUE(
        CopyFileA((probes + "order_probe.exe").c_str(), (session_.plan.InstallDir + "bin\\fast_probe.exe").c_str(), FALSE));
    ASSERT_TRUE(CopyFileA((probes + "register_probe.dll").c_str(), (tmp_ + "register_probe.dll").c_str(), FALSE));
    Put(tmp_ + "payload.txt", "payload bytes\r\n");
    // "Top0" sits before any group, so the top-level area is there to be written into.
    Put(session_.plan.InstallDir + "existing.ini", "Top0 = a\r\n[Main]\r\nKey = v1\r\n[Other]\r\nX = 1\r\n");
    desktop_ = paths::SpecialFolder(paths::FolderDesktop);
    startup_ = paths::SpecialFolder(paths::FolderStartup);
    system_ = paths::SpecialFolder(paths::FolderSystem);
    ASSERT_FALSE(desktop_.empty());
    ASSERT_FALSE(startup_.empty());
  }
  // Every link, key and class that the tasks can create is removed, so a failing run leaves
  // nothing behind for the next one.
  void TearDown() override {
    for (const char* name : {"KorrivantTaskTest Pad.lnk", "KorrivantTaskTest Web.lnk"})
      DeleteFileA((desktop_ + name).c_str());
    DeleteFileA((startup_ + "KorrivantTaskTest Start.lnk").c_str());
    RegDeleteTreeA(HKEY_CURRENT_USER, kTestKey);
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, kTestKey);
    RegDeleteTreeA(HKEY_CLASSES_ROOT, ".ktt");
    RegDeleteTreeA(HKEY_CLASSES_ROOT, "ktt_auto_file");
    RegDeleteTreeA(HKEY_CLASSES_ROOT, "Applications\\fast_probe.exe");
    RegDeleteTreeA(HKEY_CURRENT_USER, kFileExtsKey);
    std::error_code ignored;
    std::filesystem::remove_all(tmp_, ignored);
  }
  void WriteSetupIni(const std::vector<std::string>& lines) {
    std::string ini = "[Info]\r\nTitel = Task test\r\n[UserTask]\r\n";
    for (const std::string& line : lines) ini += line + "\r\n";
    ini += "[After]\r\nTask1 = 6|2147483649|Software\\KorrivantTaskTest|Wrong|group\r\n";
    Put(session_.folders.SetupIniPath, ini);
    setup::ReadSetupDescription(session_.folders.SetupIniPath, session_.description);
  }

  std::string tmp_, desktop_, startup_, system_;
  setup::SetupSession session_;
};

TEST_F(TaskList, EveryKindRunsInOrderAndLeavesItsRecord) {
  WriteSetupIni({
      "Number = 65556",  // the lowest 16 bits: 20 lines
      "Task1 = 3|Home|http://example.com/|-1|",
      "Task2 = 1|Tools\\Viewer|bin\\fast_probe.exe|-1||/x",
      "Task4 = 0|KorrivantTaskTest Pad|%System%notepad.exe|0|",
      "Task5 = 2|KorrivantTaskTest Web|http://example.com/|-1|",
      "Task6 = 4|KorrivantTaskTest Start|bin\\fast_probe.exe|-1|",
      "Task7 = 5|copied.txt|payload.txt|%ProgDir%data\\",
      "Task8 = 6|2147483649|Software\\KorrivantTaskTest|Path|%ProgDir%data",
      "Task9 = 6|-2147483646|Software\\KorrivantTaskTest|Where|%InstallDir%",
      "Task10 = 7|whatever",
      "Task11 = 8|new.ini|Paths|Lang|%LanguageID% in %ProgDir%",
      "Task12 = 8|existing.ini|Main|Key|v2",
      "Task13 = 8|existing.ini||Top|t",
      "Task14 = 9|%ProgDir%bin\\|slow_probe.exe|0",
      "Task15 = 9|%ProgDir%bin\\|fast_probe.exe|0",
      "Task16 = 9|" + tmp_ + "reg dir\\|register_probe.dll|1",
      "Task17 = 10|bin\\fast_probe.exe|ktt|Task test file|-1||",
      "Task18 = 11|x",
      "Task19 = -1|x",
      "Task20 = 6|2147483649|Software\\KorrivantTaskTest|Last|done",
  });
  // The old record must not survive, even though RunTaskList is handed the session that holds it.
  session_.outcome.UninstallRecordList = {"left over from before"};
  session_.outcome.UninstallRecordList = tasks::RunTaskList(session_, nullptr);

  const std::string& prog = session_.plan.InstallDir;
  // The records come in task order. Task3 does not exist, and the settings, register, kind 7, kind
  // 11 and kind -1 tasks leave no record. Task9's root -2147483646 is recorded as its unsigned
  // 32-bit value: 4294967296 - 2147483646 = 2147483650.
  EXPECT_EQ(session_.outcome.UninstallRecordList, (std::vector<std::string>{
                                              "3|" + tmp_ + "menu\\Home.lnk",
                                              "1|" + tmp_ + "menu\\Tools\\Viewer.lnk",
                                              "0|" + desktop_ + "KorrivantTaskTest Pad.lnk",
                                              "2|" + desktop_ + "KorrivantTaskTest Web.lnk",
                                              "4|" + startup_ + "KorrivantTaskTest Start.lnk",
                                              "5|" + prog + "data\\copied.txt",
                                              "6|2147483649|Software\\KorrivantTaskTest|Path",
                                              "6|2147483650|Software\\KorrivantTaskTest|Where",
                                              "9|" + system_ + "|" + prog + "bin\\slow_probe.exe",
                                              "9|" + system_ + "|" + prog + "bin\\fast_probe.exe",
                                              "10|ktt|fast_probe.exe",
                                              "6|2147483649|Software\\KorrivantTaskTest|Last",
                                          }));

  // Shortcuts: the start-menu folder did not exist for the first web link, the program link made it.
  EXPECT_EQ(GetFileAttributesA((tmp_ + "menu\\Home.lnk").c_str()), INVALID_FILE_ATTRIBUTES);
  support::LinkData link;
  ASSERT_TRUE(support::ReadLink(tmp_ + "menu\\Tools\\Viewer.lnk", link));
  EXPECT_EQ(link.path, prog + "bin\\fast_probe.exe");
  EXPECT_EQ(link.arguments, "/x");
  // A relative target is placed under InstallDir, and its folder, with the trailing backslash,
  // becomes the working folder.
  EXPECT_EQ(link.working_folder, prog + "bin\\");
  // The icon field is empty, so the target is used as the icon.
  EXPECT_EQ(link.icon_file, prog + "bin\\fast_probe.exe");
  ASSERT_TRUE(support::ReadLink(desktop_ + "KorrivantTaskTest Pad.lnk", link));
  // %System% expands to the system folder with its trailing backslash, and that folder is also the
  // working folder.
  EXPECT_EQ(link.path, system_ + "notepad.exe");
  EXPECT_EQ(link.working_folder, system_);
  ASSERT_TRUE(support::ReadLink(desktop_ + "KorrivantTaskTest Web.lnk", link));
  // The web link gets url.dll as its icon, with index 0 in place of -1, and has no working folder.
  EXPECT_EQ(link.icon_file, "C:\\WINDOWS\\system32\\url.dll");
  EXPECT_EQ(link.icon_index, 0);
  EXPECT_EQ(link.working_folder, "");
  ASSERT_TRUE(support::ReadLink(startup_ + "KorrivantTaskTest Start.lnk", link));
  EXPECT_EQ(link.path, prog + "bin\\fast_probe.exe");

  // The source is taken relative to the setup temp folder, and the destination folder "data" is
  // created.
  EXPECT_EQ(Get(prog + "data\\copied.txt"), "payload bytes\r\n");

  // "%ProgDir%data" has no trailing backslash, while %InstallDir% keeps the one in InstallDir.
  EXPECT_EQ(platform::RegReadString(platform::kCurrentUser, kTestKey, "Path"), prog + "data");
  EXPECT_EQ(platform::RegReadString(platform::kLocalMachine, kTestKey, "Where"), prog);
  EXPECT_EQ(platform::RegReadString(platform::kCurrentUser, kTestKey, "Last"), "done");
  EXPECT_EQ(platform::RegReadString(platform::kCurrentUser, kTestKey, "Wrong"), "");  // another group's line

  // The new file gets the group and the " = " layout, and %LanguageID% becomes 1031.
  EXPECT_EQ(Get(prog + "new.ini"), "[Paths]\r\nLang = 1031 in " + prog + "\r\n");
  // An empty group writes after the existing top-level lines and before the first group. Key is
  // replaced in place, and [Other] is left untouched.
  EXPECT_EQ(Get(prog + "existing.ini"), "Top0 = a\r\nTop = t\r\n[Main]\r\nKey = v2\r\n[Other]\r\nX = 1\r\n");

  // Each program ended before the next task began, in its own folder.
  EXPECT_EQ(Get(prog + "bin\\order.txt"), "slow_probe\r\nfast_probe\r\n");
  EXPECT_EQ(Get(tmp_ + "reg dir\\register_probe.dll"), Get(tmp_ + "register_probe.dll"));
  EXPECT_EQ(Get(tmp_ + "reg dir\\order.txt"), "register_probe\r\n");

  // Both the program path and %1 are quoted in the open command.
  const std::string command = "\"" + prog + "bin\\fast_probe.exe\" \"%1\"";
  EXPECT_EQ(platform::RegReadString(platform::kClassesRoot, "Applications\\fast_probe.exe\\shell\\open\\command", ""),
            command);
  EXPECT_EQ(platform::RegReadString(platform::kClassesRoot, ".ktt", ""), "ktt_auto_file");
  EXPECT_EQ(platform::RegReadString(platform::kClassesRoot, "ktt_auto_file", ""), "Task test file");
  HKEY icon_key = nullptr;
  // An icon index of -1 means no DefaultIcon key is written.
  EXPECT_NE(RegOpenKeyExA(HKEY_CLASSES_ROOT, "ktt_auto_file\\DefaultIcon", 0, KEY_READ, &icon_key), ERROR_SUCCESS);
  EXPECT_EQ(platform::RegReadString(platform::kCurrentUser, kFileExtsKey, "Application"), "fast_probe.exe");
}

TEST_F(TaskList, NumberBelowOneRunsNothingAndEmptiesTheRecords) {
  // The low 16 bits of 65536 (0x10000) are 0, and the empty line leaves Number unset. All three
  // cases run no task.
  for (const char* number : {"Number = -3", "Number = 65536", ""}) {
    WriteSetupIni({number, "Task1 = 6|2147483649|Software\\KorrivantTaskTest|Ran|yes"});
    session_.outcome.UninstallRecordList = {"old"};
    session_.outcome.UninstallRecordList = tasks::RunTaskList(session_, nullptr);
    // The old record is replaced by an empty list.
    EXPECT_TRUE(session_.outcome.UninstallRecordList.empty()) << number;
    EXPECT_EQ(platform::RegReadString(platform::kCurrentUser, kTestKey, "Ran"), "") << number;
  }
}

}  // namespace
