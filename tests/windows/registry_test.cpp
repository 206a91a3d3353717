// Registry string values under Wine: round trips in the three roots, the 254/255 boundary,
// default and empty values, the write results, and the two records the installation leaves.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "install/registry_entries.h"
#include "platform/registry.h"
#include "setup/record_keys.h"
#include "setup/session.h"

namespace {

// Pairs a root value with a key path. The classes-root key is a top-level name rather than a path
// under Software.
struct Root {
  uint32_t root;
  const char* key;  // a key of the test's own, removed afterwards
};
const Root kRoots[] = {
    {platform::kCurrentUser, "Software\\KorrivantTest\\Values"},
    {platform::kLocalMachine, "Software\\KorrivantTest\\Values"},
    {platform::kClassesRoot, "KorrivantTest.Values"},
};

// Casts the uint32_t root to an HKEY, so the raw Win32 calls open the same roots that the platform
// functions are given.
HKEY AsKey(uint32_t root) { return reinterpret_cast<HKEY>(static_cast<uintptr_t>(root)); }

// RegDeleteTreeA removes the key with all its subkeys and values. Its result is ignored, so a key
// that was never created is no error.
void DeleteTree(uint32_t root, const std::string& key) { RegDeleteTreeA(AsKey(root), key.c_str()); }

// Type and stored size of a value, read past our own reader; false when it does not exist.
bool StoredValue(uint32_t root, const std::string& key, const char* name, DWORD& type, DWORD& size) {
  HKEY k;
  if (RegOpenKeyExA(AsKey(root), key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return false;
  size = 0;
  // With a null data pointer and size 0, the call returns only the type and the stored size in
  // bytes.
  LONG r = RegQueryValueExA(k, name, nullptr, &type, nullptr, &size);
  RegCloseKey(k);
  return r == ERROR_SUCCESS;
}

class Registry : public ::testing::Test {
 protected:
  // Deleting the whole KorrivantTest tree also removes the deep a\b\c key. Uninstall entries and
  // install records are removed inside their own tests.
  void TearDown() override {
    DeleteTree(platform::kCurrentUser, "Software\\KorrivantTest");
    DeleteTree(platform::kLocalMachine, "Software\\KorrivantTest");
    DeleteTree(platform::kClassesRoot, "KorrivantTest.Values");
  }
};

TEST_F(Registry, ValuesRoundTripInEveryRoot) {
  for (const Root& r : kRoots) {
    const struct {
      const char* name;
      std::string text;
    } values[] = {
        {"Plain", "C:\\Program Files\\Tool\\"},
        {"", "default value"},  // the key's unnamed value
        {"Empty", ""},
        {"Longest", std::string(254, 'x')},
        {"Accents", "\xE9t\xE9"},
    };
    for (const auto& v : values) {
      ASSERT_EQ(platform::RegWriteString(r.root, r.key, v.name, v.text), platform::kRegWritten) << r.key << v.name;
      EXPECT_EQ(platform::RegReadString(r.root, r.key, v.name), v.text) << r.key << v.name;
      DWORD type = 0, size = 0;
      ASSERT_TRUE(StoredValue(r.root, r.key, v.name, type, size));
      EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
      // For example, 254 x characters are stored as 255 bytes and the empty value as 1.
      EXPECT_EQ(size, v.text.size() + 1) << "the terminating zero is stored";
    }
  }
}

TEST_F(Registry, ReadingGivesEmptyTextOnEveryFailure) {
  const char* key = "Software\\KorrivantTest\\Values";
  // The write results are not checked here; only the reads are. These reads are expected to give
  // empty text even though the values were written.
  platform::RegWriteString(platform::kCurrentUser, key, "TooLong", std::string(255, 'y'));
  platform::RegWriteString(platform::kCurrentUser, key, "MuchTooLong", std::string(4000, 'z'));
  EXPECT_EQ(platform::RegReadString(platform::kCurrentUser, key, "TooLong"), "");
  EXPECT_EQ(platform::RegReadString(platform::kCurrentUser, key, "MuchTooLong"), "");
  EXPECT_EQ(platform::RegReadString(platform::kCurrentUser, key, "Missing"), "");
  EXPECT_EQ(platform::RegReadString(platform::kCurrentUser, "Software\\KorrivantTest\\Missing", "x"), "");
  // An unaccepted root value also gives empty text rather than an error.
  EXPECT_EQ(platform::RegReadString(0x80000077u, key, "TooLong"), "");
}

TEST_F(Registry, WritingCreatesEveryLevelAndReportsHowFarItGot) {
  const char* deep = "Software\\KorrivantTest\\a\\b\\c";
  EXPECT_EQ(platform::RegWriteString(platform::kCurrentUser, deep, "v", "1"), platform::kRegWritten);
  EXPECT_EQ(platform::RegReadString(platform::kCurrentUser, deep, "v"), "1");
  // With this root value, the write fails at the key stage, which is reported apart from the value
  // refusal below.
  EXPECT_EQ(platform::RegWriteString(0x80000077u, deep, "v", "1"), platform::kRegKeyFailed);
  // Value names are limited to 16383 characters: the key opens, the value is refused.
  EXPECT_EQ(platform::RegWriteString(platform::kCurrentUser, deep, std::string(20000, 'n'), "1"),
            platform::kRegValueFailed);
}

TEST_F(Registry, UninstallEntryHoldsSevenValuesWithQuotedCommand) {
  setup::SetupSession session;
  session.description.ProgGuid = "KorrivantTest-{GUID-7}";
  const std::string key = setup::UninstallEntryKey(session.description.ProgGuid);
  // The braced fields are used in order. The second call shows the second as Publisher and the
  // third as HelpLink, and the last two give DisplayIcon and UninstallString.
  install::WriteUninstallEntry(session.description.ProgGuid, "Fallback", {"Tool  1.0", "", "", "", "C:\\Program Files\\My Tool\\tool.exe",
                               "C:\\Program Files\\My Tool\\uninstall.exe"});
  const struct {
    const char* name;
    const char* value;
  } expected[] = {
      {"DisplayName", "Tool  1.0"},
      {"DisplayIcon", "\"C:\\Program Files\\My Tool\\tool.exe\""},
      {"Publisher", ""},
      {"URLInfoAbout", ""},  // an empty web link is still written
      {"HelpLink", ""},
      {"Contact", ""},
      {"UninstallString", "\"C:\\Program Files\\My Tool\\uninstall.exe\""},
  };
  for (const auto& e : expected) {
    DWORD type = 0, size = 0;
    // Existence is checked apart from the read, because RegReadString also gives "" for a missing
    // value. This proves that the empty values are really written.
    EXPECT_TRUE(StoredValue(platform::kLocalMachine, key, e.name, type, size)) << e.name;
    EXPECT_EQ(platform::RegReadString(platform::kLocalMachine, key, e.name), e.value) << e.name;
  }
  DeleteTree(platform::kLocalMachine, key);

  // Without a GUID the fallback names the entry; a path without blanks keeps its icon unquoted.
  session.description.ProgGuid = "";
  install::WriteUninstallEntry(session.description.ProgGuid, "KorrivantTest Tool", {"T", "P", "https://example.com", "C",
                               "C:\\Tools\\tool.exe", "C:\\Tools\\uninstall.exe"});
  const std::string fallback = setup::UninstallEntryKey("KorrivantTest Tool");
  // Only the icon path is left unquoted when it has no blanks; the uninstall command is quoted in
  // both calls.
  EXPECT_EQ(platform::RegReadString(platform::kLocalMachine, fallback, "DisplayIcon"), "C:\\Tools\\tool.exe");
  EXPECT_EQ(platform::RegReadString(platform::kLocalMachine, fallback, "UninstallString"), "\"C:\\Tools\\uninstall.exe\"");
  EXPECT_EQ(platform::RegReadString(platform::kLocalMachine, fallback, "HelpLink"), "https://example.com");
  EXPECT_EQ(platform::RegReadString(platform::kLocalMachine, fallback, "Publisher"), "P");
  DeleteTree(platform::kLocalMachine, fallback);
}

TEST_F(Registry, UninstallEntryOfThe32BitInstallerLandsInThe32BitView) {
  BOOL wow64 = FALSE;
  // Runs only as a 32-bit process under WOW64, the only case where registry redirection applies.
  if (!IsWow64Process(GetCurrentProcess(), &wow64) || !wow64) GTEST_SKIP() << "not a 32-bit process on 64-bit Windows";
  setup::SetupSession session;
  session.description.ProgGuid = "KorrivantTest-{GUID-64}";
  install::WriteUninstallEntry(session.description.ProgGuid, "", {"Tool", "", "", "", "C:\\t.exe", "C:\\uninstall.exe"});
  const std::string key = setup::UninstallEntryKey(session.description.ProgGuid);
  HKEY k;
  // KEY_WOW64_64KEY opens the 64-bit view, where the entry must be absent. In that view the 32-bit
  // entry is found under WOW6432Node.
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &k), ERROR_FILE_NOT_FOUND);
  std::string redirected = "Software\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + session.description.ProgGuid;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, redirected.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &k), ERROR_SUCCESS);
  RegCloseKey(k);
  DeleteTree(platform::kLocalMachine, key);
}

TEST_F(Registry, InstallRecordIsWrittenOnlyWithAGuid) {
  setup::SetupSession session;
  session.description.ProgGuid = "KorrivantTest-{GUID-R}";
  const std::string key = setup::InstallRecordKey(session.description.ProgGuid);
  install::WriteInstallRecord(session.description.ProgGuid, "D:\\Apps\\Tool\\", "Tools\\Viewer\\", true);
  EXPECT_EQ(platform::RegReadString(platform::kCurrentUser, key, "InstallDir"), "D:\\Apps\\Tool\\");
  EXPECT_EQ(platform::RegReadString(platform::kCurrentUser, key, "StartMenu"), "Tools\\Viewer\\");
  EXPECT_EQ(platform::RegReadString(platform::kCurrentUser, key, "DesktopIcon"), "1");
  // Rewriting the record with false turns DesktopIcon into the text "0".
  install::WriteInstallRecord(session.description.ProgGuid, "D:\\Apps\\Tool\\", "", false);
  EXPECT_EQ(platform::RegReadString(platform::kCurrentUser, key, "DesktopIcon"), "0");
  DeleteTree(platform::kCurrentUser, key);

  session.description.ProgGuid = "";
  install::WriteInstallRecord(session.description.ProgGuid, "D:\\Nowhere\\", "X", true);
  // With an empty GUID, nothing may be found under the key InstallRecordKey gives for "".
  EXPECT_EQ(platform::RegReadString(platform::kCurrentUser, setup::InstallRecordKey(""), "InstallDir"), "");
}

}  // namespace
