// The task-line rules: counts, byte fields, link names, the target rule, each kind's resolved paths
// and placeholders, and the uninstall records, over a made-up machine.
#include "tasks/task_list.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/registry.h"
#include "support/fake_folder_sources.h"

namespace {

using fake::machine;
using tasks::TaskContext;

// The context folders end in a backslash, so expected paths are built by plain concatenation.
const char kInstallDir[] = "C:\\Program Files\\Viewer\\";
const char kStartMenuDir[] = "C:\\Menu\\Viewer\\";
const char kTmpDir[] = "C:\\Temp\\{G}\\";

// Each test starts from a fresh fake machine with a program files folder and two shell folders.
// Shell id 0 is the desktop folder used by kinds 0 and 2, and id 7 is the folder used by kind 4.
class TaskLines : public ::testing::Test {
 protected:
  void SetUp() override {
    machine = fake::Machine();
    machine.registry[{platform::kLocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir"}] =
        "C:\\Program Files";
    machine.shell = {{0, "C:\\Desk"}, {7, "C:\\Start Up"}};
    // The context keeps a pointer to the fake folder sources, which supply folders such as
    // "C:\Windows\system32\" for %System%.
    context_.folders = &fake::kSources;
    context_.install_dir = kInstallDir;
    context_.start_menu_dir = kStartMenuDir;
    context_.setup_tmp_dir = kTmpDir;
    // This is the number that %LanguageID% expands to in settings values.
    context_.language_id = 1031;
  }
  TaskContext context_;
};

// A real file for the icon rules, which take an icon only when it exists. POSIX paths do not treat
// "\" as a separator, so `install_dir` + name is a plain file name in a scratch folder.
class ScratchFolder {
 public:
  ScratchFolder() {
    char pattern[] = "/tmp/korrivant-tasks-XXXXXX";
    // mkdtemp rewrites the pattern in place. The "/" added next lets names be joined by
    // concatenation, as the Windows-style install folder is.
    path_ = mkdtemp(pattern);
    path_ += "/";
  }
  ~ScratchFolder() { std::filesystem::remove_all(path_); }
  const std::string& path() const { return path_; }
  // Only the file's existence matters to the icon rule, not its content.
  void Put(const std::string& name) const { std::ofstream(path_ + name) << "icon"; }

 private:
  std::string path_;
};

// The low 16 bits are read as a signed number and negatives count as 0. 65539 and -65533 both give
// 3, while 32768 reads as -32768 and gives 0.
TEST(TaskNumbers, LineCountKeepsTheLowSixteenBitsAsASignedNumber) {
  const struct {
    int number, count;
  } cases[] = {{0, 0}, {3, 3}, {65539, 3}, {-1, 0}, {-65533, 3}, {32767, 32767}, {32768, 0}, {65536, 0}};
  for (const auto& c : cases) EXPECT_EQ(records::TaskLineCount(c.number), c.count) << c.number;
}

// Fields are numbered from 1 and split at "|". Each is read as a decimal, with leading blanks and
// a sign allowed, stopping at the first other character, then wrapped to signed 8 bits: 255 gives
// -1, 256 gives 0, 128 gives -128. A field past the end reads as 0.
TEST(TaskNumbers, ByteFieldsWrapToSignedEightBitsAndMissingFieldsAreEmpty) {
  const struct {
    const char* line;
    int index, value;
  } cases[] = {{"256|x", 1, 0},    {"|x", 1, 0},     {"-1", 1, -1},           {"255", 1, -1},
               {" \t10|x", 1, 10}, {"+5x", 1, 5},    {"7|1|2|-128", 4, -128}, {"7|1|2|128", 4, -128},
               {"5", 4, 0},        {"9|a|b|1", 4, 1}};
  for (const auto& c : cases) EXPECT_EQ(records::TaskByteField(c.line, c.index), c.value) << c.line;
  // An empty field between two "|" counts as a field, so "d" is field 4.
  EXPECT_EQ(records::TaskField("1|a||d", 3), "");
  EXPECT_EQ(records::TaskField("1|a||d", 4), "d");
  EXPECT_EQ(records::TaskField("1|a", 6), "");
}

// ".lnk" is added unless the name already ends in lower-case ".lnk", so ".LNK" and a bare "lnk"
// both get it, and an empty name gives just ".lnk".
TEST(TaskNumbers, LinkNamesEndInLnkCaseSensitively) {
  const struct {
    const char* name;
    const char* file;
  } cases[] = {{"Readme", "Readme.lnk"},
               {"Readme.lnk", "Readme.lnk"},
               {"Readme.LNK", "Readme.LNK.lnk"},
               {"", ".lnk"},
               {"Tools\\Viewer", "Tools\\Viewer.lnk"},
               {"lnk", "lnk.lnk"}};
  for (const auto& c : cases) EXPECT_EQ(tasks::LinkFileName(c.name), c.file);
}

// A field with exactly two "%" is expanded and never joined to the install folder. Otherwise a
// relative field is appended to install_dir, and a drive letter keeps the text as written.
TEST_F(TaskLines, TargetRuleExpandsFieldsWithExactlyTwoPercentSigns) {
  const struct {
    const char* field;
    std::string target;
  } cases[] = {
      {"%System%notepad.exe", "C:\\Windows\\system32\\notepad.exe"},
      {"notepad.exe", std::string(kInstallDir) + "notepad.exe"},
      {"", kInstallDir},
      {"50%.exe", std::string(kInstallDir) + "50%.exe"},
      {"%a%b%c", std::string(kInstallDir) + "%a%b%c"},
      {"%programfiles%x", "%programfiles%x"},  // two "%" but no placeholder: unchanged
      {"sub%1%", "sub%1%"},                    // two "%": expanded, never made relative
      {"D:\\%System%x", "D:\\%System%x"},      // a drive letter makes it absolute
  };
  for (const auto& c : cases) EXPECT_EQ(tasks::ResolveTarget(context_, c.field), c.target) << c.field;
}

TEST_F(TaskLines, StartMenuShortcutCreatesItsSubfolderAndTakesTheProgramsIcon) {
  // The fields are kind, name, target, icon index, icon file and arguments. Kind 1 goes to the
  // start menu folder, and the name's "Tools\" part becomes a folder to create. The record is the
  // kind, "|" and the link file.
  tasks::ShortcutTask task = tasks::PlanShortcutTask(context_, "1|Tools\\Viewer|viewer.exe|-1||/x");
  EXPECT_EQ(task.folder_to_create, std::string(kStartMenuDir) + "Tools\\");
  EXPECT_EQ(task.shortcut.link_file, std::string(kStartMenuDir) + "Tools\\Viewer.lnk");
  EXPECT_EQ(task.shortcut.target, std::string(kInstallDir) + "viewer.exe");
  EXPECT_EQ(task.shortcut.working_folder, kInstallDir);
  EXPECT_EQ(task.shortcut.arguments, "/x");
  EXPECT_EQ(task.shortcut.icon_file, "|");
  EXPECT_EQ(task.shortcut.icon_index, -1);
  EXPECT_EQ(task.shortcut.show_command, 1);
  EXPECT_TRUE(task.write_link);
  EXPECT_EQ(task.record, std::string("1|") + kStartMenuDir + "Tools\\Viewer.lnk");
}

TEST_F(TaskLines, ShortcutKindsPickTheirFolderTargetAndRecord) {
  // Kinds 0 and 2 go to the desktop, 3 to the start menu and 4 to shell folder 7. Kind 256 wraps
  // to 0, and an empty kind reads as 0. The working folder is the target's folder part. Web links,
  // kinds 2 and 3, keep their target as written, "%20" included, and get no working folder.
  const struct {
    const char* line;
    std::string link, target, working, record;
  } cases[] = {
      {"0|Pad|%System%notepad.exe", "C:\\Desk\\Pad.lnk", "C:\\Windows\\system32\\notepad.exe",
       "C:\\Windows\\system32\\", "0|C:\\Desk\\Pad.lnk"},
      {"4|Pad.lnk|bin\\pad.exe", "C:\\Start Up\\Pad.lnk", std::string(kInstallDir) + "bin\\pad.exe",
       std::string(kInstallDir) + "bin\\", "4|C:\\Start Up\\Pad.lnk"},
      {"|Pad", "C:\\Desk\\Pad.lnk", kInstallDir, kInstallDir, "0|C:\\Desk\\Pad.lnk"},  // empty kind: 0
      {"256|Pad|p", "C:\\Desk\\Pad.lnk", std::string(kInstallDir) + "p", kInstallDir, "0|C:\\Desk\\Pad.lnk"},
      {"2|Home|http://example.com/a%20b", "C:\\Desk\\Home.lnk", "http://example.com/a%20b", "", "2|C:\\Desk\\Home.lnk"},
      {"3|Home|www.example.com", std::string(kStartMenuDir) + "Home.lnk", "www.example.com", "",
       std::string("3|") + kStartMenuDir + "Home.lnk"},
  };
  for (const auto& c : cases) {
    tasks::ShortcutTask task = tasks::PlanShortcutTask(context_, c.line);
    EXPECT_EQ(task.shortcut.link_file, c.link) << c.line;
    EXPECT_EQ(task.shortcut.target, c.target) << c.line;
    EXPECT_EQ(task.shortcut.working_folder, c.working) << c.line;
    EXPECT_EQ(task.folder_to_create, "") << c.line;
    EXPECT_EQ(task.record, c.record) << c.line;
  }
}

// An icon file counts only when install_dir plus its name exists and the 8-bit index is not
// negative; otherwise the icon file is "|" and the index is kept. Web links with no usable icon
// take url.dll at index 0 instead.
TEST_F(TaskLines, IconIsTakenOnlyWhenItExistsAndWebLinksFallBackToUrlDll) {
  ScratchFolder scratch;
  scratch.Put("app.ico");
  context_.install_dir = scratch.path();
  const std::string url_dll = "C:\\WINDOWS\\system32\\url.dll";
  const struct {
    const char* line;
    std::string icon_file;
    int icon_index;
  } cases[] = {
      {"0|A|a.exe|2|app.ico", scratch.path() + "app.ico", 2},
      {"0|A|a.exe|2|missing.ico", "|", 2},
      {"0|A|a.exe|-1|app.ico", "|", -1},
      {"0|A|a.exe|255|app.ico", "|", -1},  // 255 is -1 in eight bits
      {"0|A|a.exe|3|", "|", 3},
      {"2|Web|http://x|3|app.ico", scratch.path() + "app.ico", 3},
      {"2|Web|http://x|3|", url_dll, 0},
      {"3|Web|http://x|-1|app.ico", url_dll, 0},
      {"2|Web|http://x|4|missing.ico", url_dll, 0},
  };
  for (const auto& c : cases) {
    tasks::ShortcutTask task = tasks::PlanShortcutTask(context_, c.line);
    EXPECT_EQ(task.shortcut.icon_file, c.icon_file) << c.line;
    EXPECT_EQ(task.shortcut.icon_index, c.icon_index) << c.line;
  }
}

TEST_F(TaskLines, WithoutAStartMenuFolderNoLinkIsWrittenButTheRecordStays) {
  // An empty start menu folder stops kinds 1 and 3 from writing a link or creating a folder.
  context_.start_menu_dir = "";
  for (const char* line : {"1|Tools\\Viewer|viewer.exe", "3|Home|http://x"}) {
    tasks::ShortcutTask task = tasks::PlanShortcutTask(context_, line);
    EXPECT_FALSE(task.write_link) << line;
    EXPECT_EQ(task.folder_to_create, "") << line;
    // substr(2) skips the kind and its "|"; the record still names the link file with no folder in
    // front.
    EXPECT_EQ(task.record.substr(2), tasks::LinkFileName(records::TaskField(line, 2))) << line;
  }
  // With shell folder 0 gone, kind 0 has no desktop to write into either.
  machine.shell.erase(0);  // no desktop either
  EXPECT_FALSE(tasks::PlanShortcutTask(context_, "0|Pad|p.exe").write_link);
}

TEST_F(TaskLines, CopyDestinationsAndRecords) {
  // The destination is the resolved folder from field 4 plus the name from field 1. A plain
  // relative folder goes below the program files folder, not the install folder. %ProgDir% and
  // %InstallDir% both expand to install_dir. The source is always the setup temp folder plus field
  // 2.
  const struct {
    const char* line;
    std::string destination;
  } cases[] = {
      {"5|data.bin|src.bin|sub\\", "C:\\Program Files\\sub\\data.bin"},
      {"5|data.bin|src.bin|%ProgDir%sub\\", std::string(kInstallDir) + "sub\\data.bin"},
      {"5|data.bin|src.bin|%InstallDir%", std::string(kInstallDir) + "data.bin"},
      {"5|data.bin|src.bin|%Windows%", "C:\\Windows\\data.bin"},
      {"5|D:\\x\\%ProgDir%data.bin|src.bin|", "D:\\x\\%ProgDir%data.bin"},  // as written
      {"5|data.bin|src.bin|E:\\Out\\", "E:\\Out\\data.bin"},
  };
  for (const auto& c : cases) {
    tasks::CopyTask task = tasks::PlanCopyTask(context_, c.line);
    EXPECT_EQ(task.destination, c.destination) << c.line;
    EXPECT_EQ(task.source, std::string(kTmpDir) + "src.bin") << c.line;
    EXPECT_EQ(task.record, "5|" + c.destination) << c.line;
  }
}

TEST_F(TaskLines, RegistryRootsWrapAndTheDataIsNotRecorded) {
  // The root field is read as a 32-bit unsigned value: -2147483647 wraps to 2147483649, and
  // 6442450944 keeps its low 32 bits, 2147483648. The record writes kind, root, subkey and value
  // name, but never the data. The data expands %ProgDir% and %InstallDir% but leaves
  // %StartMenuDir% as written.
  const struct {
    const char* line;
    uint32_t root;
    std::string data, record;
  } cases[] = {
      {"6|2147483650|Software\\Vendor\\Tool|Path|%ProgDir%data", platform::kLocalMachine,
       std::string(kInstallDir) + "data", "6|2147483650|Software\\Vendor\\Tool|Path"},
      {"6|-2147483647|K||%InstallDir%%ProgDir%", platform::kCurrentUser, std::string(kInstallDir) + kInstallDir,
       "6|2147483649|K|"},
      {"6|2147483649|K|V|%StartMenuDir%", platform::kCurrentUser, "%StartMenuDir%", "6|2147483649|K|V"},
      {"6|6442450944|K|V|x", platform::kClassesRoot, "x", "6|2147483648|K|V"},
  };
  for (const auto& c : cases) {
    tasks::RegistryTask task = tasks::PlanRegistryTask(context_, c.line);
    EXPECT_EQ(task.root, c.root) << c.line;
    EXPECT_EQ(task.data, c.data) << c.line;
    EXPECT_EQ(task.record, c.record) << c.line;
  }
  // Field 2 is the subkey and field 3 the value name.
  tasks::RegistryTask task = tasks::PlanRegistryTask(context_, "6|2147483650|Software\\Vendor\\Tool|Path|v");
  EXPECT_EQ(task.subkey, "Software\\Vendor\\Tool");
  EXPECT_EQ(task.value_name, "Path");
}

TEST_F(TaskLines, SettingsValuesExpandFoldersThenTheTaskPlaceholders) {
  // The file field is resolved against install_dir. Folder placeholders such as %Windows% are
  // expanded first in the value, then the task placeholders %StartMenuDir%, %InstallDir%,
  // %ProgDir% and %LanguageID%.
  tasks::SettingsTask task = tasks::PlanSettingsTask(
      context_, "8|conf\\app.ini|Paths|Where|%Windows%|%StartMenuDir%|%InstallDir%|%ProgDir%|%LanguageID%");
  EXPECT_EQ(task.file, std::string(kInstallDir) + "conf\\app.ini");
  EXPECT_EQ(task.group, "Paths");
  EXPECT_EQ(task.key, "Where");
  // Only field 5 is the value; the rest of the line belongs to no field.
  EXPECT_EQ(task.value, "C:\\Windows\\");

  const struct {
    const char* value;
    std::string expanded;
  } cases[] = {
      {"%StartMenuDir%x", std::string(kStartMenuDir) + "x"},
      {"%InstallDir%a;%ProgDir%b", std::string(kInstallDir) + "a;" + kInstallDir + "b"},
      {"lang=%LanguageID%", "lang=1031"},
      {"%ProgramFiles%x %LanguageID%", "C:\\Program Files\\x 1031"},
      {"relative", "relative"},  // the flag is clear: nothing goes below the program files
  };
  for (const auto& c : cases)
    EXPECT_EQ(tasks::PlanSettingsTask(context_, std::string("8|f||k|") + c.value).value, c.expanded) << c.value;
  // In the file field %ProgDir% is not expanded; it is only joined to install_dir.
  EXPECT_EQ(tasks::PlanSettingsTask(context_, "8|%ProgDir%f|g|k|v").file, std::string(kInstallDir) + "%ProgDir%f");
}

TEST_F(TaskLines, ProgramsBelowTheProgramFolderAreRecordedOthersComeFromTheSetupData) {
  // The program is the folder from field 1 plus the file from field 2, and field 3 is a byte flag.
  // With flag 0 and a folder under %ProgDir%, the file is run in place and recorded.
  tasks::ProgramTask run = tasks::PlanProgramTask(context_, "9|%ProgDir%bin\\|tool.exe|0");
  EXPECT_EQ(run.file, std::string(kInstallDir) + "bin\\tool.exe");
  EXPECT_FALSE(run.copy_from_setup_data);
  EXPECT_EQ(run.record, "9|C:\\Windows\\system32\\|" + run.file);
  EXPECT_EQ(run.program, run.file);
  EXPECT_EQ(run.parameters, "");
  EXPECT_EQ(run.working_folder, std::string(kInstallDir) + "bin\\");

  // A non-zero flag registers the file through regsvr32 with "/S" and the quoted path. Outside the
  // program folder the file is copied from the setup temp folder and gets no record.
  tasks::ProgramTask registration = tasks::PlanProgramTask(context_, "9|%System%|lib.dll|1");
  EXPECT_EQ(registration.file, "C:\\Windows\\system32\\lib.dll");
  EXPECT_TRUE(registration.copy_from_setup_data);
  EXPECT_EQ(registration.copy_source, std::string(kTmpDir) + "lib.dll");
  EXPECT_EQ(registration.record, "");
  EXPECT_EQ(registration.program, "C:\\Windows\\system32\\regsvr32.exe");
  EXPECT_EQ(registration.parameters, "/S \"C:\\Windows\\system32\\lib.dll\"");
  EXPECT_EQ(registration.working_folder, "C:\\Windows\\system32\\");

  // A register flag of 256 is 0; a path with blanks stays one word for regsvr32.
  EXPECT_EQ(tasks::PlanProgramTask(context_, "9|%ProgDir%|a.dll|256").parameters, "");
  tasks::ProgramTask spaced = tasks::PlanProgramTask(context_, "9|%ProgDir%x\\|a b.dll|-1");
  EXPECT_EQ(spaced.parameters, "/S \"" + std::string(kInstallDir) + "x\\a b.dll\"");
  // A relative folder stays relative: the flag of the expansion is clear here.
  EXPECT_EQ(tasks::PlanProgramTask(context_, "9|tools\\|t.exe|0").file, "tools\\t.exe");
}

}  // namespace
