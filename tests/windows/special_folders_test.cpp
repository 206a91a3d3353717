// Special folders under Wine: every code the installer uses resolves to an existing folder, the
// development-tool folders come from their registrations, and folder paths are created.
#include <gtest/gtest.h>

#include <windows.h>

#include "paths/special_folders.h"
#include "platform/file.h"
#include "platform/registry.h"
#include "platform/system.h"

namespace {

void DeleteTree(uint32_t root, const char* key) {
  // The platform roots are 32-bit numbers; widening through uintptr_t turns one into the
  // predefined HKEY of the same value, for example 2147483649 (0x80000001) for HKEY_CURRENT_USER.
  RegDeleteTreeA(reinterpret_cast<HKEY>(static_cast<uintptr_t>(root)), key);
}

TEST(SpecialFolders, InstallerCodesResolveToExistingFolders) {
  const paths::FolderCode codes[] = {
      paths::FolderDesktop, paths::FolderPrograms, paths::FolderPersonal,       paths::FolderStartup,
      paths::FolderFonts,   paths::FolderAppData,  paths::FolderCommonPrograms, paths::FolderSystem,
      paths::FolderWindows, paths::FolderProgramFiles, paths::FolderCommonFiles,
  };
  // Each code must give a non-empty path that ends in a backslash and names a folder that exists.
  for (paths::FolderCode code : codes) {
    std::string folder = paths::SpecialFolder(code);
    ASSERT_FALSE(folder.empty()) << code;
    EXPECT_EQ(folder.back(), '\\') << code;
    EXPECT_EQ(platform::GetPathKind(folder), platform::PathKind::Folder) << code << " " << folder;
  }
  // Quick Launch is only AppData plus a fixed tail, and it is not checked for existence.
  EXPECT_EQ(paths::SpecialFolder(paths::FolderQuickLaunch),
            paths::SpecialFolder(paths::FolderAppData) + "Microsoft\\Internet Explorer\\Quick Launch\\");
  // An unknown code gives an empty string, not a failure.
  EXPECT_EQ(paths::SpecialFolder(-1), "");
}

TEST(SpecialFolders, ProgramFilesIsTheFolderOfThisProcesssKind) {
  // A 32-bit program on 64-bit Windows reads the 32-bit view: "C:\Program Files (x86)".
  std::string expected = platform::GetEnvironment("ProgramFiles");
  ASSERT_FALSE(expected.empty());
  // The environment value has no trailing backslash, while SpecialFolder adds one.
  EXPECT_EQ(paths::SpecialFolder(paths::FolderProgramFiles), expected + "\\");
  // When a path has no placeholder and the flag is true, it is put under Program Files:
  // "Maker\\Tool" becomes expected + "\\Maker\\Tool".
  EXPECT_EQ(paths::ExpandPathPlaceholders("Maker\\Tool", true), expected + "\\Maker\\Tool");
}

TEST(SpecialFolders, ToolFoldersComeFromTheirRegistrations) {
  const char* aurora = "Software\\IonicWind\\Aurora\\PATHS";
  platform::RegWriteString(platform::kCurrentUser, aurora, "BIN", "D:\\Aurora\\BIN");
  // The registered BIN value is "D:\\Aurora\\BIN", and its parent "D:\\Aurora\\" is the folder
  // that comes back.
  EXPECT_EQ(paths::SpecialFolder(paths::FolderAurora), "D:\\Aurora\\");
  // %Aurora% expands with its trailing backslash, so "include" joins it directly.
  EXPECT_EQ(paths::ExpandPathPlaceholders("%Aurora%include", true), "D:\\Aurora\\include");
  DeleteTree(platform::kCurrentUser, "Software\\IonicWind");
  // With no registration, the folder falls back to Aurora under Program Files.
  EXPECT_EQ(paths::SpecialFolder(paths::FolderAurora), platform::GetEnvironment("ProgramFiles") + "\\Aurora\\");
}

TEST(SpecialFolders, PureBasicFolderComesFromItsOpenCommand) {
  ASSERT_TRUE(platform::IsNtFamily());
  const char* user_class = "Software\\Classes\\PureBasic.exe\\shell\\open\\command";
  const struct {
    std::string command;
    std::string folder;
  } cases[] = {
      {"\"C:\\PB Dir\\PureBasic.exe\" \"%1\"", "C:\\PB Dir\\"},
      {"C:\\" + std::string(509, 'a') + "\\p.exe %1", "C:\\" + std::string(509, 'a') + "\\"},  // 521 characters
      {"C:\\" + std::string(510, 'a') + "\\p.exe %1", ""},  // 522 characters and the zero do not fit
  };
  // The first case shows that quotes keep the blank in "PB Dir" inside the path. The length cases
  // count 3 + 509 + 9 = 521 characters, and one more character gives 522.
  for (const auto& c : cases) {
    platform::RegWriteString(platform::kCurrentUser, user_class, "", c.command);
    EXPECT_EQ(paths::PureBasicFolder(), c.folder) << c.command.size();
    // SpecialFolder agrees with PureBasicFolder in every case, including an empty result.
    EXPECT_EQ(paths::SpecialFolder(paths::FolderPureBasic), c.folder);
  }
  // The application registration of the classes root is asked first.
  platform::RegWriteString(platform::kClassesRoot, "Applications\\PureBasic.exe\\shell\\open\\command", "",
                           "E:\\PB\\PureBasic.exe \"%1\"");
  // The per-user class from the last loop case is still registered and would give "", yet the
  // classes-root entry decides the result.
  EXPECT_EQ(paths::PureBasicFolder(), "E:\\PB\\");
  DeleteTree(platform::kClassesRoot, "Applications\\PureBasic.exe");
  DeleteTree(platform::kCurrentUser, "Software\\Classes\\PureBasic.exe");
  // Once both registrations are deleted, nothing is found.
  EXPECT_EQ(paths::PureBasicFolder(), "");
}

TEST(SpecialFolders, EnsureFolderPathCreatesEveryLevel) {
  std::string base = platform::LongTempFolder() + "KorrivantTest-EnsureFolderPath\\";
  const struct {
    const char* path;
    const char* created;
  } cases[] = {{"a\\b\\c", "a\\b\\c"}, {"d\\e\\", "d\\e"}, {"a\\b\\c\\", "a\\b\\c"}};
  for (const auto& c : cases) {
    // The third case repeats a path that already exists, and it must still return true.
    EXPECT_TRUE(paths::EnsureFolderPath(base + c.path)) << c.path;
    EXPECT_EQ(platform::GetPathKind(base + c.created), platform::PathKind::Folder) << c.path;
  }
  // RemoveDirectoryA removes only empty folders, so the deepest level goes first. The "" level is
  // base itself.
  for (const char* level : {"a\\b\\c", "a\\b", "a", "d\\e", "d", ""}) RemoveDirectoryA((base + level).c_str());
  // If base is gone, every level was removed and no extra folder was left behind.
  EXPECT_EQ(platform::GetPathKind(base), platform::PathKind::Missing);
}

}  // namespace
