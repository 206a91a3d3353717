// The run's temporary folder under Wine: its name, creation and shallow removal.
#include <gtest/gtest.h>

#include <windows.h>

#include <cctype>

#include "app/temp_folder.h"
#include "platform/file.h"
#include "platform/system.h"

namespace {

TEST(TempFolder, NameIsTempFolderPlusBracedUpperCaseGuid) {
  std::string temp = platform::LongTempFolder();
  ASSERT_FALSE(temp.empty());
  EXPECT_EQ(temp.back(), '\\');
  std::string dir = app::NewSetupTmpDir();
  // 38 characters for the braced GUID (2 braces, 32 hex digits and 4 dashes), plus 1 for the
  // trailing backslash.
  ASSERT_EQ(dir.size(), temp.size() + 39);
  EXPECT_EQ(dir.substr(0, temp.size()), temp);
  std::string guid = dir.substr(temp.size(), 38);
  EXPECT_EQ(dir.back(), '\\');
  EXPECT_EQ(guid.front(), '{');
  EXPECT_EQ(guid.back(), '}');
  // The dashes of the 8-4-4-4-12 grouping fall after the brace: 1 + 8 = 9, then 14, 19 and 24.
  for (size_t i = 1; i < 37; ++i) {
    if (i == 9 || i == 14 || i == 19 || i == 24)
      EXPECT_EQ(guid[i], '-') << guid;
    else
      EXPECT_TRUE(isxdigit(static_cast<unsigned char>(guid[i])) && !islower(static_cast<unsigned char>(guid[i])))
          << guid;
  }
  // A second call gives a new GUID, so two runs get different folders.
  EXPECT_NE(app::NewSetupTmpDir(), dir);
}

TEST(TempFolder, WithoutAGuidTheFolderStillHasANameOfItsOwn) {
  // A non-empty GUID is used as it stands. An empty one gives both numbers as eight upper-case hex
  // digits, so 0x1F becomes "0000001F".
  EXPECT_EQ(app::TempFolderName("{GUID}", 0x1F, 0x2A), "{GUID}");
  EXPECT_EQ(app::TempFolderName("", 0x1F, 0xABCDEF01u), "KrSetup-0000001F-ABCDEF01");
}

TEST(TempFolder, RemovalDeletesFilesDirectlyInsideOnly) {
  std::string dir = app::NewSetupTmpDir();
  ASSERT_TRUE(app::CreateTempFolder(dir + " /"));  // trailing blanks and slashes are removed
  platform::OutputFile f;
  ASSERT_TRUE(f.Create(dir + "a.txt"));
  f.Close();
  app::RemoveFolderShallow(dir);
  // The file directly inside goes, and the folder with it.
  EXPECT_EQ(platform::GetPathKind(dir), platform::PathKind::Missing);

  ASSERT_TRUE(app::CreateTempFolder(dir));
  ASSERT_TRUE(platform::CreateOneFolder(dir + "sub"));
  ASSERT_TRUE(f.Create(dir + "b.txt"));
  f.Close();
  app::RemoveFolderShallow(dir);
  EXPECT_EQ(platform::GetPathKind(dir + "b.txt"), platform::PathKind::Missing);
  EXPECT_EQ(platform::GetPathKind(dir + "sub"), platform::PathKind::Folder);  // a subfolder keeps it
  // The folder was kept because of the subfolder, so both are removed by hand, subfolder first.
  RemoveDirectoryA((dir + "sub").c_str());
  RemoveDirectoryA(dir.c_str());
}

}  // namespace
