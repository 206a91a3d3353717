// Setup scripts run through the system's Script Control under Wine and see the four constants
// with exactly the installation's values.
#include <gtest/gtest.h>

#include <windows.h>

#include "app/temp_folder.h"
#include "install/script_engine.h"
#include "platform/file.h"
#include "support/files.h"

namespace {

class ScriptEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = app::NewSetupTmpDir();
    ASSERT_TRUE(app::CreateTempFolder(dir_));
    install::CreateScriptEngine();
  }
  void TearDown() override {
    install::ReleaseScriptEngine();
    app::RemoveFolderShallow(dir_);
  }
  void WriteFile(const std::string& name, const std::string& content) { support::Put(dir_ + name, content); }
  std::string ReadFile(const std::string& name) { return support::Get(dir_ + name); }
  install::ScriptConstants Constants() { return {dir_, "C:\\Setup \"Tmp\"\\", "C:\\Menu\\", "{1234-AB}"}; }
  std::string dir_;
};

// Each script writes the four constants, separated by "|", to out.txt in the program folder.
TEST_F(ScriptEngine, BothLanguagesSeeExactConstants) {
  struct { const char* file; const char* script; } cases[] = {
      {"Setup.VBS",  // the extension counts in any letter case
       "Set fs = CreateObject(\"Scripting.FileSystemObject\")\n"
       "Set f = fs.CreateTextFile(krProgDir & \"out.txt\", True)\n"
       "f.Write krProgDir & \"|\" & krSetupDir & \"|\" & krStartMenuDir & \"|\" & krGUID\n"
       "f.Close\n"},
      {"setup.js",
       "var fs = new ActiveXObject(\"Scripting.FileSystemObject\");\r\n"
       "var f = fs.CreateTextFile(krProgDir + \"out.txt\", true);\r\n"
       "f.Write(krProgDir + \"|\" + krSetupDir + \"|\" + krStartMenuDir + \"|\" + krGUID);\r\n"
       "f.Close();\r\n"},
  };
  for (const auto& c : cases) {
    DeleteFileA((dir_ + "out.txt").c_str());
    WriteFile(c.file, c.script);
    ASSERT_TRUE(install::RunSetupScript(dir_ + c.file, Constants())) << c.file;
    EXPECT_EQ(ReadFile("out.txt"), dir_ + "|C:\\Setup \"Tmp\"\\|C:\\Menu\\|{1234-AB}") << c.file;
  }
}

TEST_F(ScriptEngine, OtherFilesAreNotRun) {
  WriteFile("setup.txt", "anything");
  EXPECT_FALSE(install::RunSetupScript(dir_ + "setup.txt", Constants()));
  EXPECT_FALSE(install::RunSetupScript(dir_ + "missing.vbs", Constants()));
}

}  // namespace
