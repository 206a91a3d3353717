// The uninstaller's reading of uninstall.dat and its checks: what an installation made becomes
// steps, last record first; whatever it could not have made refuses the whole removal.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "uninstall/uninstall_plan.h"
#include "platform/registry.h"

namespace {

// Folders the planner checks every record path against. own_folder matches Data()'s ProgDir, so
// the unchanged data passes. protected_folders are folders that may hold the product but are never
// offered for deletion as a whole.
uninstall::UninstallFolders Folders() {
  uninstall::UninstallFolders f;
  f.own_folder = "C:\\Program Files\\Vendor\\Viewer\\";
  f.desktop = "C:\\users\\ann\\Desktop\\";
  f.startup = "C:\\users\\ann\\Start Menu\\Programs\\StartUp\\";
  f.programs = "C:\\users\\ann\\Start Menu\\Programs\\";
  f.common_programs = "C:\\ProgramData\\Start Menu\\Programs\\";
  f.windows = "C:\\windows\\";
  f.system = "C:\\windows\\system32\\";
  f.protected_folders = {"C:\\Program Files\\", "C:\\users\\ann\\Documents\\"};
  return f;
}

// Valid uninstall data that every test starts from, and that each refusal case changes in one
// field. There are three files, seven records and six StartMenuLinks slots, three of them empty;
// the error names in the refusal test depend on these counts.
records::UninstallData Data() {
  records::UninstallData d;
  d.ProgDir = "C:\\Program Files\\Vendor\\Viewer\\";
  d.GUID = "{1}";
  d.ProgLink = "Viewer";
  d.StartMenu = "C:\\users\\ann\\Start Menu\\Programs\\Vendor\\Viewer\\";
  d.DesktopIcon = "C:\\users\\ann\\Desktop\\Viewer.lnk";
  d.StartMenuLinks = {d.StartMenu + "Viewer.lnk", d.StartMenu + ".lnk", d.StartMenu + "Help.lnk", "", "", ""};
  d.Files = {"viewer.exe", "docs\\help.html", "uninstall.exe"};
  // Each record is a kind number followed by '|'-separated fields. The planner turns them into
  // tasks last record first, so the kind-10 record becomes the first task and the kind-0 record
  // the last.
  d.Records = {
      "0|C:\\users\\ann\\Desktop\\Extra.lnk",
      "1|C:\\users\\ann\\Start Menu\\Programs\\Vendor\\Viewer\\Tools\\Tool.lnk",
      "5|C:\\Data\\Vendor\\copied.txt",
      "6|2147483649|Software\\Vendor\\Viewer|Path",
      "9|C:\\windows\\system32\\|C:\\Program Files\\Vendor\\Viewer\\lib.dll",
      "9|C:\\windows\\system32\\|C:\\Program Files\\Vendor\\Viewer\\tool.exe",
      "10|kvw|viewer.exe",
  };
  return d;
}

TEST(UninstallPlan, StepsInReverseOrder) {
  uninstall::UninstallPlan plan;
  std::string error;
  ASSERT_TRUE(uninstall::PlanUninstall(Data(), Folders(), plan, error)) << error;
  ASSERT_EQ(plan.tasks.size(), 6u);  // the program of kind 9 leaves nothing to undo
  // Reverse order traced: kind 10 is tasks[0], the lib.dll kind-9 record is tasks[1], kind 6 is
  // tasks[2], kind 5 is tasks[3], kind 1 is tasks[4] and kind 0 is tasks[5]. The tool.exe record
  // adds no task, so seven records give six tasks.
  EXPECT_EQ(plan.tasks[0].kind, uninstall::UndoKind::kAssociation);
  EXPECT_EQ(plan.tasks[0].extension, "kvw");
  EXPECT_EQ(plan.tasks[1].kind, uninstall::UndoKind::kUnregister);
  EXPECT_EQ(plan.tasks[2].kind, uninstall::UndoKind::kRegistryValue);
  EXPECT_EQ(plan.tasks[2].root, platform::kCurrentUser);
  EXPECT_EQ(plan.tasks[3].path, "C:\\Data\\Vendor\\copied.txt");
  EXPECT_TRUE(plan.tasks[3].copied_file);
  EXPECT_EQ(plan.tasks[5].path, "C:\\users\\ann\\Desktop\\Extra.lnk");
  // Four links: the three non-empty StartMenuLinks entries plus DesktopIcon. The empty slots add
  // nothing.
  EXPECT_EQ(plan.links.size(), 4u);
  // The uninstaller itself goes last; the updater's language file is always looked for.
  EXPECT_EQ(plan.files, (std::vector<std::string>{"C:\\Program Files\\Vendor\\Viewer\\viewer.exe",
                                                  "C:\\Program Files\\Vendor\\Viewer\\docs\\help.html",
                                                  "C:\\Program Files\\Vendor\\Viewer\\krIUpd\\deZEraduvo.lng"}));
  // The uninstall entry is the GUID exactly as stored.
  EXPECT_EQ(plan.uninstall_entry, "{1}");
  // This is Folders().programs, the menu folder that StartMenu lies under, not d.StartMenu itself.
  EXPECT_EQ(plan.start_menu_root, "C:\\users\\ann\\Start Menu\\Programs\\");
  // Deleting everything is offered here because NoDelAll is left untouched; the next test sets it.
  EXPECT_TRUE(plan.offer_delete_all);
}

// The program folder is compared without regard to letter case, so the lower-cased ProgDir still
// matches own_folder. NoDelAll = 1 still lets deletion of everything happen but stops it being
// offered.
TEST(UninstallPlan, ProgramFolderCasesAndDeleteAll) {
  records::UninstallData d = Data();
  d.ProgDir = "c:\\program files\\VENDOR\\viewer\\";
  d.NoDelAll = 1;
  uninstall::UninstallPlan plan;
  std::string error;
  ASSERT_TRUE(uninstall::PlanUninstall(d, Folders(), plan, error)) << error;
  EXPECT_TRUE(plan.delete_all_allowed);
  EXPECT_FALSE(plan.offer_delete_all);
  // A product installed straight into a folder of the system is never emptied whole.
  uninstall::UninstallFolders f = Folders();
  f.own_folder = d.ProgDir = "C:\\users\\ann\\Documents\\";
  // Cleared so that only the folder decides the result. The kind-9 records name files under the
  // old program folder, and the refusal test shows that such files must lie inside it.
  d.Files.clear();
  d.Records.clear();
  // The same plan and error objects are reused across calls, so this relies on PlanUninstall
  // setting delete_all_allowed afresh each time.
  ASSERT_TRUE(uninstall::PlanUninstall(d, f, plan, error)) << error;
  EXPECT_FALSE(plan.delete_all_allowed);
  // Both protected folders are covered: one under the user's folder, and the top-level program
  // folder itself.
  f.own_folder = d.ProgDir = "C:\\Program Files\\";
  ASSERT_TRUE(uninstall::PlanUninstall(d, f, plan, error)) << error;
  EXPECT_FALSE(plan.delete_all_allowed);
}

// Each hostile line refuses the whole removal and is named in the error.
TEST(UninstallPlan, RefusesWhatTheInstallationCouldNotHaveMade) {
  // named is a substring the error must contain. It is a field name; or "Task8", since one record
  // is pushed after the seven in Data() and is counted from one; or "F0004", the file added after
  // the three existing ones.
  struct Case {
    const char* what;
    void (*change)(records::UninstallData&);
    const char* named;
  } cases[] = {
      {"another folder", [](records::UninstallData& d) { d.ProgDir = "C:\\Program Files\\Other\\"; }, "ProgDir"},
      {"a relative folder", [](records::UninstallData& d) { d.ProgDir = "Viewer\\"; }, "ProgDir"},
      {"the Windows folder", [](records::UninstallData& d) { d.Records.push_back("5|C:\\windows\\win.ini"); }, "Task8"},
      {"the system folder", [](records::UninstallData& d) { d.Records.push_back("5|c:\\WINDOWS\\system32\\x.dll"); },
       "Task8"},
      {"dot-dot in a copy",
       [](records::UninstallData& d) { d.Records.push_back("5|C:\\Program Files\\Vendor\\Viewer\\..\\..\\x"); }, "Task8"},
      {"dots and blanks", [](records::UninstallData& d) { d.Records.push_back("5|C:\\Data\\. .\\x"); }, "Task8"},
      // Windows drops a level's trailing dots and blanks: these name the Windows folder's files.
      {"a trailing dot", [](records::UninstallData& d) { d.Records.push_back("5|C:\\windows.\\win.ini"); }, "Task8"},
      {"a trailing blank", [](records::UninstallData& d) { d.Records.push_back("5|C:\\windows \\win.ini"); }, "Task8"},
      {"a file name with a trailing dot", [](records::UninstallData& d) { d.Files.push_back("bin.\\x.dll"); }, "F0004"},
      // A device in place of a file.
      {"a device as a file", [](records::UninstallData& d) { d.Files.push_back("logs\\Com1.log"); }, "F0004"},
      {"a device as a copy", [](records::UninstallData& d) { d.Records.push_back("5|C:\\Data\\nul"); }, "Task8"},
      {"a relative copy", [](records::UninstallData& d) { d.Records.push_back("5|x.txt"); }, "Task8"},
      {"a desktop link elsewhere", [](records::UninstallData& d) { d.Records.push_back("0|C:\\windows\\x.lnk"); },
       "Task8"},
      {"a desktop file that is no link",
       [](records::UninstallData& d) { d.Records.push_back("2|C:\\users\\ann\\Desktop\\report.doc"); }, "Task8"},
      {"a desktop link in a subfolder",
       [](records::UninstallData& d) { d.Records.push_back("0|C:\\users\\ann\\Desktop\\sub\\x.lnk"); }, "Task8"},
      {"a menu link elsewhere",
       [](records::UninstallData& d) { d.Records.push_back("1|C:\\users\\ann\\Start Menu\\Programs\\Other.lnk"); },
       "Task8"},
      {"a library outside", [](records::UninstallData& d) { d.Records.push_back("9|C:\\windows\\system32\\|C:\\x.dll"); },
       "Task8"},
      {"another system folder",
       [](records::UninstallData& d) { d.Records.push_back("9|C:\\temp\\|C:\\Program Files\\Vendor\\Viewer\\a.dll"); },
       "Task8"},
      {"a kind without records", [](records::UninstallData& d) { d.Records.push_back("8|x.ini"); }, "Task8"},
      {"no kind", [](records::UninstallData& d) { d.Records.push_back("abc"); }, "Task8"},
      {"an odd root", [](records::UninstallData& d) { d.Records.push_back("6|5|Software\\x|v"); }, "Task8"},
      {"an empty key", [](records::UninstallData& d) { d.Records.push_back("6|2147483649||v"); }, "Task8"},
      {"an extension with a path", [](records::UninstallData& d) { d.Records.push_back("10|..\\x|a.exe"); }, "Task8"},
      {"a file name going up", [](records::UninstallData& d) { d.Files.push_back("..\\..\\boot.ini"); }, "F0004"},
      {"a full file name", [](records::UninstallData& d) { d.Files.push_back("C:\\boot.ini"); }, "F0004"},
      {"a rooted file name", [](records::UninstallData& d) { d.Files.push_back("\\boot.ini"); }, "F0004"},
      {"a start menu outside the menus", [](records::UninstallData& d) { d.StartMenu = "C:\\windows\\"; }, "StartMenu"},
      {"a start-menu link elsewhere", [](records::UninstallData& d) { d.StartMenuLinks[0] = "C:\\x.lnk"; }, "Program"},
      {"a desktop icon elsewhere", [](records::UninstallData& d) { d.DesktopIcon = "C:\\x.lnk"; }, "DesktopIcon"},
      {"a key name with a level", [](records::UninstallData& d) { d.GUID = "..\\..\\Run"; }, "GUID"},
      {"a program outside", [](records::UninstallData& d) { d.BeforeUninst = "..\\x.exe"; }, "BeforeUninst"},
  };
  // Each case starts from a fresh Data(), so changes never add up. A case passes only if planning
  // fails and the error names the offending entry.
  for (const Case& c : cases) {
    records::UninstallData d = Data();
    c.change(d);
    uninstall::UninstallPlan plan;
    std::string error;
    EXPECT_FALSE(uninstall::PlanUninstall(d, Folders(), plan, error)) << c.what;
    EXPECT_NE(error.find(c.named), std::string::npos) << c.what << ": " << error;
  }
}

// With StartMenu empty, menu records of kinds 1 and 3 are skipped rather than refused, even though
// their paths are relative. The menu links drop out as well, leaving only DesktopIcon.
TEST(UninstallPlan, StartMenuRecordsWithoutFolderAreSkipped) {
  records::UninstallData d = Data();
  d.StartMenu.clear();
  d.Records = {"1|Tools\\Tool.lnk", "3|Web.lnk"};
  uninstall::UninstallPlan plan;
  std::string error;
  ASSERT_TRUE(uninstall::PlanUninstall(d, Folders(), plan, error)) << error;
  EXPECT_TRUE(plan.tasks.empty());
  EXPECT_EQ(plan.links, (std::vector<std::string>{d.DesktopIcon}));
}

// KeysToPrune lists the key and then its parents, deepest first, stopping before a top-level key.
// "Software\Vendor\Tool" gives two keys and never "Software", and "Software" alone gives none.
// Under kClassesRoot, a single-level key is pruned itself.
TEST(UninstallPlan, KeysToPrune) {
  using V = std::vector<std::string>;
  EXPECT_EQ(uninstall::KeysToPrune(platform::kCurrentUser, "Software\\Vendor\\Tool"), (V{"Software\\Vendor\\Tool", "Software\\Vendor"}));
  EXPECT_EQ(uninstall::KeysToPrune(platform::kLocalMachine, "Software"), V{});
  EXPECT_EQ(uninstall::KeysToPrune(platform::kClassesRoot, "My.Class"), V{"My.Class"});
}

// Checks the parsing of the INI-style file: CRLF line ends, blanks around '=', and sections. F0001
// and F0003 without F0002 still give two Files in order. Number = 2 with only Task2 gives two
// Records, the first one empty. Absent language entries keep their defaults, such as "Cancel".
TEST(UninstallPlan, ReadsTheFile) {
  const std::string path = ::testing::TempDir() + "uninstall_plan_test.dat";
  std::ofstream(path, std::ios::binary)
      << "[Settings]\r\nProgName = Viewer\r\nNoDelAll = 1\r\nProgDir = C:\\A\\\r\n[Files]\r\nF0001 = a.exe\r\n"
         "F0003 = c.txt\r\n[UserTask]\r\nNumber = 2\r\nTask2 = 5|C:\\A\\x\r\n[Language]\r\nOK = Gut\r\n";
  records::UninstallData d;
  ASSERT_TRUE(records::ReadUninstallData(path, d));
  EXPECT_EQ(d.ProgName, "Viewer");
  EXPECT_EQ(d.NoDelAll, 1);
  EXPECT_EQ(d.Files, (std::vector<std::string>{"a.exe", "c.txt"}));
  EXPECT_EQ(d.Records, (std::vector<std::string>{"", "5|C:\\A\\x"}));
  EXPECT_EQ(d.OK, "Gut");
  EXPECT_EQ(d.Cancel, "Cancel");
  // Missing texts are the setup's English defaults, naming the product where those do.
  EXPECT_EQ(d.Mutex, "Close Program 'Viewer' first!|Then press OK!");
  EXPECT_EQ(d.Titel, "uninstall Program");
  // Overwrites the file with one that has no [Settings] section; reading it must then fail.
  std::ofstream(path, std::ios::binary) << "[Files]\r\nF0001 = a.exe\r\n";
  EXPECT_FALSE(records::ReadUninstallData(path, d));
  // A missing file also makes reading fail.
  std::remove(path.c_str());
  EXPECT_FALSE(records::ReadUninstallData(path, d));
}

}  // namespace
