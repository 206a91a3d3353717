// The language table (defaults, loading a language file, the headings, the substitutions) and the
// choice of the language file from the setup's language list.
#include "language/language_choice.h"
#include "language/language_table.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace {

using namespace language;

// The file name combines the process id and the test name, so parallel runs and separate tests
// never share a language file. TearDown deletes it.
class LanguageTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = ::testing::TempDir() + "language_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".lng";
  }
  void TearDown() override { unlink(path_.c_str()); }
  // The file is written first and then loaded. "Viewer" and "2.1" are the title and version that
  // the default texts are built from.
  void Load(const std::string& content) {
    std::ofstream(path_, std::ios::binary) << content;
    table_.Load(path_, "Viewer", "2.1");
  }
  std::string path_;
  LanguageTable table_;
};

TEST_F(LanguageTableTest, DefaultsWithoutAFile) {
  // Loading a missing file leaves every text at its default, with the title and version put into
  // the composite texts.
  table_.Load(path_ + ".missing", "Viewer", "2.1");
  struct { TextId id; const char* text; } cases[] = {
      {kInstall_Window, "Install 'Viewer'"},
      {kPage01_Titel, "Welcome to the installation of\n'Viewer'"},
      {kPage01_Msg1, "Korrivant will now install 'Viewer' version 2.1 on your computer."},
      {kPage05_Titel1, "Installation of\n'Viewer'"},
      {kPage05_Install, "Install Program 'Viewer'"},
      {kRQ4_Msg, "Close Program 'Viewer' first!"},
      {kPage01_CopyRight, ""},
      {kButtons_Finish, "Exit"},
      {kUninstaller_Titel, "uninstall Program"},
      {kUninstaller_Msg, "Program files And registry entries will be removed."},
      {kUninstaller_Error, "Uninstalling Program Not possible."},
      {kStartMenu_IUpdater, "InternetUpdater"},
      {kLoginAdmin_Password, "Password:"},
      {kRQ6_Titel, "Error - Copy File"},
      {kRQ6_Msg, "Copying file(s) failed."},
      {kInstall_Msg0, "Required disk space:"},
      {kButtons_No, "No"},
      {kUninstaller_Ready, "Ready"},
  };
  // The id is printed as a number, to name the failing text.
  for (auto& c : cases) EXPECT_EQ(table_.Text(c.id), c.text) << int(c.id);
  EXPECT_FALSE(std::ifstream(path_ + ".missing").good()) << "loading never creates the file";
}

TEST_F(LanguageTableTest, FileOverridesByGroupAndKeyInAnyCase) {
  // Group and key names match in any case. Values lose surrounding spaces ("  (c) ...  " is
  // trimmed). A key line without "=" ("RQ7_Msg") counts as present with an empty value.
  Load("; builder's comment\r\n[Translation]\r\nLanguage=Deutsch\r\n"
       "[install]\r\nMSG1 = Programmdateien kopieren\r\nwindow=Installieren\r\n"
       "[PAGE01]\r\nmsg1=Willkommen\r\nCopyRight=  (c) 2024  \r\n"
       "[Requester]\r\nRQ6_Titel=\r\nRQ7_Msg\r\n"
       "[Buttons]\r\nFinish=Beenden\r\n"
       "[startmenu]\r\niupdater=Aktualisierung\r\n"
       "[Uninstaller]\r\nMsg=Dateien werden entfernt.\r\n");
  struct { TextId id; const char* text; } cases[] = {
      {kInstall_Msg1, "Programmdateien kopieren"},
      {kInstall_Window, "Installieren"},
      // The title is put only into defaults, never into a file's text.
      {kPage01_Msg1, "Willkommen"},
      {kPage01_CopyRight, "(c) 2024"},
      // Present but empty is empty, not the default.
      {kRQ6_Titel, ""},
      {kRQ7_Msg, ""},
      {kButtons_Finish, "Beenden"},
      {kStartMenu_IUpdater, "Aktualisierung"},
      {kUninstaller_Msg, "Dateien werden entfernt."},
      // Keys the file lacks keep their defaults, composites included.
      {kInstall_Msg2, "Create Desktop Icon"},
      {kRQ4_Msg, "Close Program 'Viewer' first!"},
      {kUninstaller_Titel, "uninstall Program"},
      // A key of another group does not stand in: [Install] Msg1 is not [Page01] Msg1.
      {kPage05_Msg, "Click 'Install' to start installation!"},
  };
  for (auto& c : cases) EXPECT_EQ(table_.Text(c.id), c.text) << int(c.id);
}

// Only [Page01] Titel and [Page05] Titel1 turn each "|" into a newline, a trailing one included.
// [Page02] Titel and [Page05] Titel2 keep their bars.
TEST_F(LanguageTableTest, OnlyTheTwoHeadingsBreakAtBars) {
  Load("[Page01]\r\nTitel=Willkommen bei|der Installation|\r\n"
       "[Page02]\r\nTitel=Lizenz|Vertrag\r\n"
       "[Page05]\r\nTitel1=Installation von|'Viewer'\r\nTitel2=Fertig|!\r\n");
  EXPECT_EQ(table_.Text(kPage01_Titel), "Willkommen bei\nder Installation\n");
  EXPECT_EQ(table_.Text(kPage05_Titel1), "Installation von\n'Viewer'");
  EXPECT_EQ(table_.Text(kPage02_Titel), "Lizenz|Vertrag");
  EXPECT_EQ(table_.Text(kPage05_Titel2), "Fertig|!");
}

// Load first restores every default. A text set by the previous file is lost, and the composite
// defaults are rebuilt with the new title ("Editor").
TEST_F(LanguageTableTest, ReloadingStartsFromTheDefaults) {
  Load("[Buttons]\r\nNext=Weiter\r\n");
  EXPECT_EQ(table_.Text(kButtons_Next), "Weiter");
  table_.Load(path_ + ".missing", "Editor", "3");
  EXPECT_EQ(table_.Text(kButtons_Next), "Next");
  EXPECT_EQ(table_.Text(kPage05_Install), "Install Program 'Editor'");
}

TEST_F(LanguageTableTest, SubstitutesAtUse) {
  // The literal is split after \xDF because a hex escape would otherwise take in the following
  // letter "e" too. Every $Titel is replaced, not only the first.
  Load("[Requester]\r\nRQ4_Msg=Bitte $Titel schlie\xDF" "en, dann $Titel neu.\r\nRQ4_Msg2=Dann OK!\r\n"
       "RQ5_Msg=$Extension mit $Extension?\r\n");
  // RunningInstanceMessage replaces $Titel with the given name and joins RQ4_Msg and RQ4_Msg2 with
  // "\n".
  EXPECT_EQ(RunningInstanceMessage(table_, "Viewer"), "Bitte Viewer schlie\xDF" "en, dann Viewer neu.\nDann OK!");
  // $Extension becomes "*." plus the extension at each occurrence.
  EXPECT_EQ(AssociationQuestion(table_, "txt"), "*.txt mit *.txt?");

  LanguageTable defaults;
  EXPECT_EQ(AssociationQuestion(defaults, "doc"), "Associate File Extension '*.doc' with the program?");
  // A table never loaded has defaults built with an empty title. The name passed here does not
  // enter that default text, hence "Close Program '' first!".
  EXPECT_EQ(RunningInstanceMessage(defaults, "Viewer"), "Close Program '' first!\nThen press OK!");
}

// Entries are separated by "|", each as "file#number". With one entry (a single "|" or none), it
// is taken as it is with id 0. Otherwise the low nine bits of the user's id are compared with each
// number: 0x0407 gives 7, which matches german.lng. With no match the file is empty, the id is the
// user's nine bits (0x0411 gives 0x11), and the user is asked. For "a.lng|b.lng#9|" with 0x0400,
// the nine bits are 0, and a.lng's missing number also reads as 0, so a.lng matches.
TEST(LanguageChoice, ListRulesAndMatching) {
  struct Case {
    const char* list;
    unsigned user;
    const char* file;
    int language_id;
    bool ask_user;
  } cases[] = {
      {"english.lng#9|", 0x0407, "english.lng", 0, false},
      {"english.lng#9|german.lng#7|", 0x0407, "german.lng", 7, false},
      {"english.lng#9|german.lng#7|", 0x0409, "english.lng", 9, false},
      {"english.lng#9|german.lng#7|", 0x0411, "", 0x11, true},
      // One "|" only: one entry, taken without matching.
      {"english.lng#9|german.lng#7", 0x0407, "english.lng", 0, false},
      {"german.lng#7", 0x0409, "german.lng", 0, false},
      {"", 0x0409, "", 0, false},
      {"#9|", 0x0409, "", 0, false},
      // The last match wins; text after the last "|" is no entry.
      {"a.lng#7|b.lng#7|", 0x0407, "b.lng", 7, false},
      {"a.lng#7|b.lng#9|c.lng#7", 0x0407, "a.lng", 7, false},
      // Nine bits of the user's id: 0x0213 compares as 19, not 531.
      {"dutch.lng#19|other.lng#531|", 0x0213, "dutch.lng", 19, false},
      // The number is read as a decimal between the first and second "#".
      {"a.lng# +7#x|b.lng#9|", 0x0407, "a.lng", 7, false},
      {"a.lng#07abc|b.lng#9|", 0x0407, "a.lng", 7, false},
      {"a.lng|b.lng#9|", 0x0400, "a.lng", 0, false},
  };
  for (const Case& c : cases) {
    LanguageChoice choice = ChooseLanguage(c.list, c.user);
    EXPECT_EQ(choice.file, c.file) << c.list << " / " << c.user;
    EXPECT_EQ(choice.language_id, c.language_id) << c.list << " / " << c.user;
    EXPECT_EQ(choice.ask_user, c.ask_user) << c.list << " / " << c.user;
  }
}

// Only entries followed by a "|" are named. "rest.lng#3" after the last bar is dropped, a list
// without any bar gives none, and a leading bar gives an empty name.
TEST(LanguageChoice, FileNamesForTheChoiceWindow) {
  EXPECT_EQ(LanguageFileNames("english.lng#9|german.lng#7|rest.lng#3"),
            (std::vector<std::string>{"english.lng", "german.lng"}));
  EXPECT_EQ(LanguageFileNames("x.lng#1"), std::vector<std::string>{});
  EXPECT_EQ(LanguageFileNames("|b#2|"), (std::vector<std::string>{"", "b"}));
}

}  // namespace
