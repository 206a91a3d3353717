// The one installation under Wine: what its observer is told, step by step, when the product's
// files are installed and when they fail, and that nothing after failed files runs.
#include "install/installation.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "platform/exit_codes.h"
#include "platform/file.h"
#include "platform/system.h"
#include "support/package_writer.h"

namespace {

// Writes down every call in the order it came.
class Recorder : public install::InstallObserver {
 public:
  // The step is recorded by its numeric value; a successful run expects 0 first and 3 last.
  void StepStarted(install::InstallStep step) override { calls.push_back("step " + std::to_string(int(step))); }
  void FilesStarted(int32_t total_size) override { calls.push_back("files " + std::to_string(total_size)); }
  void FileWritten(const package::PackageEntry& entry) override { calls.push_back("written " + entry.name); }
  void FilesEnded(bool installed) override { calls.push_back(installed ? "installed" : "failed"); }
  std::vector<std::string> calls;
};

class Installation : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = platform::LongTempFolder() + "KorrivantInstallation-" + platform::NewGuidText() + "\\";
    session_.folders.SetupTmpDir = root_ + "tmp\\";
    session_.folders.SetupExePath = root_ + "setup.exe";
    ASSERT_TRUE(platform::CreateOneFolder(root_) && platform::CreateOneFolder(session_.folders.SetupTmpDir));
    // Nothing beyond the files: no entry, links, record, tasks, uninstaller data or script.
    session_.plan.ProposedProgDir = root_ + "Program";
    session_.plan.ProgLinkName = "";
    session_.plan.NoUninstall = 1;
    // TakeProposals is called after the proposals are filled in, so it sees them. The first test
    // expects InstallDir to become root_ + "Program\" with the backslash added.
    install::TakeProposals(session_.plan);
  }
  void TearDown() override {
    // Files are deleted before the folders because RemoveDirectoryA removes only empty folders. Of
    // the folders, the root ("") is removed last.
    for (const char* file : {"tmp\\setup.pck", "Program\\a.txt", "Program\\b.txt"}) DeleteFileA((root_ + file).c_str());
    for (const char* folder : {"tmp", "Program", ""}) RemoveDirectoryA((root_ + folder).c_str());
  }
  // The package goes to setup.pck in SetupTmpDir, the place where RunInstallation is expected to
  // find the product's files.
  void PutPackage(const std::string& bytes) {
    platform::OutputFile out;
    ASSERT_TRUE(out.Create(session_.folders.SetupTmpDir + "setup.pck"));
    ASSERT_TRUE(out.Write(bytes.data(), uint32_t(bytes.size())));
  }

  std::string root_;
  setup::SetupSession session_;
};

TEST_F(Installation, TellsTheObserverEveryStepInOrder) {
  PutPackage(testing_support::RawPackage(
      "", {testing_support::RawFile("a.txt", "aaa"), testing_support::RawFile("b.txt", "bbbbb")}));
  Recorder recorder;
  ASSERT_TRUE(install::RunInstallation(session_, recorder));
  EXPECT_EQ(session_.plan.InstallDir, root_ + "Program\\");
  // "files 8" is the total size of the two files, 3 + 5 bytes. It comes after step 0 and before
  // the written notices.
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"step 0", "files 8", "written a.txt", "written b.txt",
                                                      "installed", "step 3"}));
  EXPECT_EQ(platform::GetPathKind(root_ + "Program\\b.txt"), platform::PathKind::File);
  EXPECT_EQ(session_.outcome.ExitCode, platform::kExitDone);
}

TEST_F(Installation, FailedFilesEndItBeforeAnyOtherStep) {
  std::string damaged = testing_support::RawPackage("", {testing_support::RawFile("a.txt", "aaa")});
  // Cutting two bytes damages the trailer. The run then reports a total of 0, writes nothing and
  // never reaches step 3.
  damaged.resize(damaged.size() - 2);  // the trailer cut short
  PutPackage(damaged);
  Recorder recorder;
  EXPECT_FALSE(install::RunInstallation(session_, recorder));
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"step 0", "files 0", "failed"}));
  EXPECT_EQ(session_.outcome.ExitCode, platform::kExitProductPackageDamaged);
  // a.txt is missing, which shows that no file was written before the damage was found.
  EXPECT_EQ(platform::GetPathKind(root_ + "Program\\a.txt"), platform::PathKind::Missing);
}

}  // namespace
