// The running-instance check under Wine: the process list entry rule, the search of the real
// process list (this test program is a running process), the processes that never count, and the
// mutex check.
#include <gtest/gtest.h>

#include <windows.h>

#include <cctype>
#include <string>

#include "setup/running_instance.h"
#include "platform/system.h"
#include "setup/session.h"
#include "support/files.h"

namespace {

TEST(RunningInstance, ProcessEntryMatchesByItsFilePartWhateverTheCase) {
  const struct {
    const char* entry;
    const char* upper_name;
    bool matches;
  } cases[] = {
      {"tool.exe", "TOOL.EXE", true},
      {"TOOL.EXE", "TOOL.EXE", true},
      {"C:\\Program Files\\Tool\\tool.exe", "TOOL.EXE", true},
      {"C:/Tools/tool.exe", "TOOL.EXE", true},
      {"\"C:\\Program Files\\Tool\\tool.exe\"", "TOOL.EXE", true},
      {"\"tool.exe\"", "TOOL.EXE", true},
      {"\"tool.exe\" -minimized", "TOOL.EXE", true},
      {"\xE4pfel.exe", "\xC4PFEL.EXE", true},  // the 8-bit upper-casing rule: 0xE4 becomes 0xC4
      {"tool.exe", "BIN\\TOOL.EXE", false},     // a name with a folder part never matches
      {"bin\\tool.exe", "BIN\\TOOL.EXE", false},
      {"tool.exe", "TOOL", false},
      {"tools.exe", "TOOL.EXE", false},
      {"mytool.exe", "TOOL.EXE", false},
      {"tool.exe", "", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(setup::ProcessEntryMatches(c.entry, c.upper_name), c.matches) << c.entry << " / " << c.upper_name;
}

// This test program's own file name, as the process list shows it.
std::string OwnFileName() {
  const std::string path = platform::ModulePath();
  return path.substr(path.find_last_of("\\/") + 1);
}

TEST(RunningInstance, FindsARunningProgramInTheProcessList) {
  const std::string own = OwnFileName();
  ASSERT_FALSE(own.empty());
  std::string upper = own, lower = own;
  for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  for (char& c : lower) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  const struct {
    std::string name;
    bool running;
  } cases[] = {
      {own, true},
      {upper, true},
      {lower, true},
      {"bin\\" + own, false},
      {"no-such-program-korrivant.exe", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(setup::IsProgramRunning(c.name), c.running) << c.name;
}

// The checking program itself and the process it works for never count, whatever their names;
// another process of the same name still does. The other process is hold_program.exe copied
// under this program's name.
TEST(RunningInstance, OwnProcessesNeverCount) {
  const std::string own = OwnFileName();
  const unsigned long self = GetCurrentProcessId();
  setup::SetupDescription d;
  d.ProgExe = own;
  EXPECT_FALSE(setup::IsProgramRunning(own, setup::ThisProcess()));
  EXPECT_FALSE(setup::IsProgramRunning(own, setup::OwnProcesses{0, self}));
  EXPECT_FALSE(setup::ProductIsRunning(d, setup::ThisProcess()));
  EXPECT_TRUE(setup::IsProgramRunning(own, setup::OwnProcesses{self + 4, self + 8}));  // others' ids only

  const std::string folder = support::ProbeFolder() + "own-processes-" + std::to_string(self) + "\\";
  const std::string copy = folder + own, stop = folder + "stop";
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  ASSERT_TRUE(CopyFileA((support::ProbeFolder() + "hold_program.exe").c_str(), copy.c_str(), FALSE));
  std::string line = "\"" + copy + "\" \"" + stop + "\"";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION other = {};
  ASSERT_TRUE(CreateProcessA(copy.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &other));
  for (int waited = 0; waited < 30000 && GetFileAttributesA((stop + ".held").c_str()) == INVALID_FILE_ATTRIBUTES;
       waited += 50)
    Sleep(50);
  EXPECT_TRUE(setup::IsProgramRunning(own, setup::ThisProcess()));
  EXPECT_TRUE(setup::ProductIsRunning(d, setup::ThisProcess()));
  EXPECT_TRUE(setup::ProductIsRunning(d.MutexString, d.ProgExe, setup::OwnProcesses{other.dwProcessId, 0}));
  EXPECT_FALSE(setup::ProductIsRunning(d.MutexString, d.ProgExe, setup::ThisProcess(other.dwProcessId)));
  support::Put(stop, "");
  EXPECT_EQ(WaitForSingleObject(other.hProcess, 30000), WAIT_OBJECT_0);
  CloseHandle(other.hThread);
  CloseHandle(other.hProcess);
  EXPECT_FALSE(setup::IsProgramRunning(own, setup::ThisProcess()));
  for (const std::string& file : {copy, stop, stop + ".held"}) DeleteFileA(file.c_str());
  RemoveDirectoryA(folder.c_str());
}

TEST(RunningInstance, MutexCountsOnlyWhileItsHolderHasIt) {
  const std::string name = "KorrivantRunningInstanceTest-" + std::to_string(GetCurrentProcessId());
  // The check's own handle is closed again: a second check still finds no mutex.
  EXPECT_FALSE(setup::MutexExists(name));
  EXPECT_FALSE(setup::MutexExists(name));
  HANDLE held = CreateMutexA(nullptr, TRUE, name.c_str());
  ASSERT_NE(held, nullptr);
  EXPECT_TRUE(setup::MutexExists(name));
  // The check never takes the mutex from its holder.
  EXPECT_EQ(WaitForSingleObject(held, 0), WAIT_OBJECT_0);
  ReleaseMutex(held);
  ReleaseMutex(held);
  CloseHandle(held);
  EXPECT_FALSE(setup::MutexExists(name));
}

TEST(RunningInstance, MutexNameReplacesTheProcessList) {
  setup::SetupDescription d;
  d.ProgExe = OwnFileName();
  EXPECT_TRUE(setup::ProductIsRunning(d));
  d.MutexString = "KorrivantNoSuchMutex-" + std::to_string(GetCurrentProcessId());
  EXPECT_FALSE(setup::ProductIsRunning(d));
  HANDLE held = CreateMutexA(nullptr, FALSE, d.MutexString.c_str());
  ASSERT_NE(held, nullptr);
  d.ProgExe = "no-such-program-korrivant.exe";
  EXPECT_TRUE(setup::ProductIsRunning(d));
  CloseHandle(held);
}

}  // namespace
