// The parts of the replace question that need no window, under Wine: version summaries of files
// with full, partial and no version data, the creation date in local time, and the copies of
// InstallFile and CopyFileWithLogon when no question is asked.
#include "tasks/replace_file.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/temp_folder.h"
#include "setup/admin_retry.h"
#include "setup/session.h"
#include "support/files.h"

namespace {

using support::Get;
using support::ProbeFolder;
using support::Put;

class ReplaceQuestion : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = app::NewSetupTmpDir();
    ASSERT_TRUE(app::CreateTempFolder(dir_));
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  std::string dir_;
};

TEST_F(ReplaceQuestion, SummariesOfFilesWithAndWithoutVersionData) {
  Put(dir_ + "empty.dll", "");
  const std::string probes = ProbeFolder();
  const struct {
    std::string path, summary;
  } cases[] = {
      {probes + "register_probe.dll", "1.2.3.4|Registration probe|English"},
      {probes + "version_probe_nodesc.dll", "2.0 beta||English"},
      // Without a translation table there is no key to look the strings up by.
      {probes + "version_probe_notrans.dll", "||"},
      {probes + "order_probe.exe", ""},
      {dir_ + "empty.dll", ""},
      {dir_ + "missing.dll", ""},
      {dir_, ""},
  };
  // The system words the language name: Wine says "English" where Windows adds the country.
  for (const auto& c : cases) {
    std::string summary = tasks::ReadVersionSummary(c.path);
    EXPECT_EQ(summary.substr(0, c.summary.size()), c.summary) << c.path;
    if (c.summary.empty() || c.summary == "||") EXPECT_EQ(summary, c.summary) << c.path;
  }
}

TEST_F(ReplaceQuestion, DateTextIsTheCreationTimeInLocalTime) {
  const std::string path = dir_ + "dated.txt";
  Put(path, "x");
  SYSTEMTIME local = {2008, 1, 5, 11, 18, 21, 30, 0};
  FILETIME local_time, utc;
  ASSERT_TRUE(SystemTimeToFileTime(&local, &local_time));
  ASSERT_TRUE(LocalFileTimeToFileTime(&local_time, &utc));
  HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // Wine keeps no creation time of its own on Linux file systems, so both times are set alike.
  ASSERT_TRUE(SetFileTime(file, &utc, nullptr, &utc));
  CloseHandle(file);
  EXPECT_EQ(tasks::FileDateText(path), "2008-01-11  18:21");
  EXPECT_EQ(tasks::FileDateText(dir_ + "missing.txt"), "");
}

TEST_F(ReplaceQuestion, WithoutAnExistingFileTheCopyHappensWithoutAQuestion) {
  Put(dir_ + "source.txt", "new bytes");
  EXPECT_TRUE(tasks::InstallFile(dir_ + "source.txt", dir_ + "target.txt", nullptr));
  EXPECT_EQ(Get(dir_ + "target.txt"), "new bytes");
  // A missing source is a copy that was attempted.
  EXPECT_TRUE(tasks::InstallFile(dir_ + "missing.txt", dir_ + "other.txt", nullptr));
  EXPECT_FALSE(std::filesystem::exists(dir_ + "other.txt"));
}

TEST_F(ReplaceQuestion, AFolderOfTheNameIsNoExistingFileAndTheCopyFailsSilentlyForAdministrators) {
  if (!setup::HasAdminRights()) GTEST_SKIP() << "the logon window would be shown";
  Put(dir_ + "source.txt", "new bytes");
  ASSERT_TRUE(CreateDirectoryA((dir_ + "target").c_str(), nullptr));
  EXPECT_TRUE(tasks::InstallFile(dir_ + "source.txt", dir_ + "target", nullptr));
  EXPECT_TRUE(std::filesystem::is_directory(dir_ + "target"));
  EXPECT_FALSE(tasks::CopyFileWithLogon(dir_ + "source.txt", dir_ + "target"));
  Put(dir_ + "old.txt", "old bytes that are longer");
  EXPECT_TRUE(tasks::CopyFileWithLogon(dir_ + "source.txt", dir_ + "old.txt"));
  EXPECT_EQ(Get(dir_ + "old.txt"), "new bytes");
}

}  // namespace
