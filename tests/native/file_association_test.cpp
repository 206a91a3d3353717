// Associations: the fields of a kind-10 line, the icon field, the open command and the
// registry entries of both Windows families in their order.
#include "tasks/file_association.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/registry.h"
#include "support/fake_folder_sources.h"
#include "text/text.h"

namespace {

using fake::machine;

// Each test gets a fresh scratch folder and a reset fake machine whose registry names the program
// files folder, so %ProgramFiles% in an icon field expands there.
class Associations : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/korrivant-assoc-XXXXXX";
    scratch_ = mkdtemp(pattern);
    machine = fake::Machine();
    // POSIX paths do not split at "\": the program files folder is the name prefix "<scratch>/pf\".
    machine.registry[{platform::kLocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir"}] =
        scratch_ + "/pf";
    // POSIX paths do not split at "\\", so these are single files named "pf\\Common\\icons.dll"
    // and "app\\view.ico" inside the scratch folder. The icon checks look for these files.
    std::ofstream(scratch_ + "/pf\\Common\\icons.dll") << "icons";
    std::ofstream(scratch_ + "/app\\view.ico") << "icon";
    context_.folders = &fake::kSources;
    // The install folder ends in "\\", so relative fields are appended to it directly.
    context_.install_dir = scratch_ + "/app\\";
  }
  void TearDown() override { std::filesystem::remove_all(scratch_); }
  std::string scratch_;
  tasks::TaskContext context_;
};

TEST_F(Associations, FieldsGiveProgramIconQuestionAndRecord) {
  // After the kind come the fields program, extension, description, icon index, icon file and ask
  // flag.
  tasks::AssociationTask task =
      tasks::PlanAssociationTask(context_, "10|bin\\viewer.exe|txt|Text file|3|view.ico|1");
  EXPECT_EQ(task.program_path, context_.install_dir + "bin\\viewer.exe");
  EXPECT_EQ(task.extension, "txt");
  EXPECT_EQ(task.description, "Text file");
  EXPECT_EQ(task.icon_specification, context_.install_dir + "view.ico,3");
  EXPECT_TRUE(task.ask);
  // The record keeps the extension and only the program's file name.
  EXPECT_EQ(task.record, "10|txt|viewer.exe");
  EXPECT_EQ(tasks::OpenCommand(task.program_path), "\"" + task.program_path + "\" \"%1\"");
  // Two quotes around the path, a blank, and the four characters "\"%1\"" make 7 more than the
  // path's length.
  EXPECT_EQ(tasks::OpenCommand(task.program_path).size(), task.program_path.size() + 7);
}

TEST_F(Associations, IconSpecificationNeedsAnIndexAndAnExistingFile) {
  // Only the lowest byte of the index counts, as a signed number: 255 becomes -1, which is
  // refused, and 257 becomes 1, while -2 stands. An empty index means 0. The icon file must exist,
  // so a missing file or the bare program folder gives an empty specification.
  const struct {
    const char* fields;
    std::string icon;
  } cases[] = {
      {"3|%ProgramFiles%Common\\icons.dll", scratch_ + "/pf\\Common\\icons.dll,3"},
      {"0|view.ico", context_.install_dir + "view.ico,0"},
      {"-2|view.ico", context_.install_dir + "view.ico,-2"},
      {"-1|view.ico", ""},
      {"255|view.ico", ""},  // the lowest byte: -1
      {"257|view.ico", context_.install_dir + "view.ico,1"},
      {"3|missing.ico", ""},
      {"3|", ""},  // the program folder itself is no file
      {"|view.ico", context_.install_dir + "view.ico,0"},
  };
  for (const auto& c : cases) {
    std::string line = std::string("10|v.exe|txt||") + c.fields;
    EXPECT_EQ(tasks::PlanAssociationTask(context_, line).icon_specification, c.icon) << line;
  }
}

TEST_F(Associations, OnlyExactlyOneAsks) {
  // Only a field of exactly "1" asks. A leading zero, a trailing blank, other values or a missing
  // field do not.
  const struct {
    const char* flag;
    bool ask;
  } cases[] = {{"|1", true}, {"|yes", false}, {"", false}, {"|01", false}, {"|1 ", false}, {"|2", false}};
  for (const auto& c : cases)
    EXPECT_EQ(tasks::PlanAssociationTask(context_, std::string("10|v.exe|txt||-1|") + c.flag).ask, c.ask) << c.flag;
}

TEST(AssociationNames, ApplicationNameIsTheFileNameOfTheProgramPath) {
  // Either separator ends the folder part.
  EXPECT_EQ(text::FileNamePart("C:\\P\\bin\\viewer.exe"), "viewer.exe");
  EXPECT_EQ(text::FileNamePart("C:\\P/bin/viewer.exe"), "viewer.exe");
  EXPECT_EQ(text::FileNamePart("viewer.exe"), "viewer.exe");
}

std::vector<std::string> Texts(const std::vector<tasks::RegistryEntry>& entries) {
  std::vector<std::string> texts;
  // Prints each entry as its root number, key, value name in brackets and data, so whole lists
  // compare in order.
  for (const auto& e : entries) texts.push_back(std::to_string(e.root) + " " + e.key + " [" + e.name + "] " + e.data);
  return texts;
}

TEST(AssociationEntries, NtFamilyUsesTheApplicationsKeyAndThePerUserChoice) {
  const std::string command = "\"C:\\P\\viewer.exe\" \"%1\"";
  // The first four entries share one root and the per-user choice uses the next. The type is named
  // as the extension plus "_auto_file", and the order is command, extension, type, icon, choice.
  EXPECT_EQ(Texts(tasks::AssociationEntries("txt", "Text file", "C:\\P\\viewer.exe", "C:\\P\\v.ico,2", true)),
            (std::vector<std::string>{
                "2147483648 Applications\\viewer.exe\\shell\\open\\command [] " + command,
                "2147483648 .txt [] txt_auto_file",
                "2147483648 txt_auto_file [] Text file",
                "2147483648 txt_auto_file\\DefaultIcon [] C:\\P\\v.ico,2",
                "2147483649 Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.txt [Application] "
                "viewer.exe",
            }));
  // An empty description names the type after the program; without an icon there is no DefaultIcon.
  EXPECT_EQ(Texts(tasks::AssociationEntries("txt", "", "C:\\P\\viewer.exe", "", true)),
            (std::vector<std::string>{
                "2147483648 Applications\\viewer.exe\\shell\\open\\command [] " + command,
                "2147483648 .txt [] txt_auto_file",
                "2147483648 txt_auto_file [] viewer.exe",
                "2147483649 Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.txt [Application] "
                "viewer.exe",
            }));
}

TEST(AssociationEntries, OlderFamilyWritesTheMachineClasses) {
  const std::string command = "\"C:\\P\\viewer.exe\" \"%1\"";
  // Everything goes under Software\\Classes of a single root. The program's file name serves as
  // the type name, and the icon comes before the open command.
  EXPECT_EQ(Texts(tasks::AssociationEntries("txt", "Text file", "C:\\P\\viewer.exe", "C:\\P\\v.ico,2", false)),
            (std::vector<std::string>{
                "2147483650 Software\\Classes\\.txt [] viewer.exe",
                "2147483650 Software\\Classes\\viewer.exe [] Text file",
                "2147483650 Software\\Classes\\viewer.exe\\DefaultIcon [] C:\\P\\v.ico,2",
                "2147483650 Software\\Classes\\viewer.exe\\shell\\open\\command [] " + command,
            }));
  // The same defaults apply: no description gives the program's name, and no icon drops the
  // DefaultIcon entry.
  EXPECT_EQ(Texts(tasks::AssociationEntries("txt", "", "C:\\P\\viewer.exe", "", false)),
            (std::vector<std::string>{
                "2147483650 Software\\Classes\\.txt [] viewer.exe",
                "2147483650 Software\\Classes\\viewer.exe [] viewer.exe",
                "2147483650 Software\\Classes\\viewer.exe\\shell\\open\\command [] " + command,
            }));
}

}  // namespace
