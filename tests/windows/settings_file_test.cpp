// The settings file's hold on its file under Windows: others may read it while it is open but not
// write it, and a file that refuses writing is still read, its changes dropped at Close.
#include "settings/settings_file.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

std::string TempPath(const char* name) {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  return std::string(folder) + "korrivant_settings_" + std::to_string(GetCurrentProcessId()) + "_" + name;
}

void Put(const std::string& path, const std::string& bytes) {
  // Share mode 0 with CREATE_ALWAYS replaces any earlier file. The ASSERT_NE can only leave Put,
  // because Put returns void; the test that called it keeps running.
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD put = 0;
  WriteFile(h, bytes.data(), DWORD(bytes.size()), &put, nullptr);
  CloseHandle(h);
}

// Get reads at most 4096 bytes in a single call, which is enough for these small files. It returns
// "<unreadable>" when the open fails, so a failed open shows up as a mismatch in the EXPECT_EQ.
std::string Get(const std::string& path) {
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                         nullptr);
  if (h == INVALID_HANDLE_VALUE) return "<unreadable>";
  char buffer[4096];
  DWORD got = 0;
  ReadFile(h, buffer, sizeof buffer, &got, nullptr);
  CloseHandle(h);
  return std::string(buffer, got);
}

bool CanOpen(const std::string& path, DWORD access) {
  HANDLE h = CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);
  return true;
}

// Open holds the file so that other handles may read it but not write it; Close writes the change
// and lets go of the file.
TEST(SettingsFileWin32, OthersMayReadButNotWriteWhileOpen) {
  std::string path = TempPath("held.ini");
  Put(path, "[G]\r\nA=1\r\n");
  settings::SettingsFile file;
  ASSERT_TRUE(file.Open(path));
  // CanOpen itself shares both reading and writing, so these results come from the share mode that
  // Open set.
  EXPECT_TRUE(CanOpen(path, GENERIC_READ));
  EXPECT_FALSE(CanOpen(path, GENERIC_WRITE));
  file.SelectGroup("G");
  file.WriteString("A", "2");
  file.Close();
  // Close rewrites the line in the class's own layout: "A=1" goes in and "A = 2" comes out.
  EXPECT_EQ(Get(path), "[G]\r\nA = 2\r\n");
  // Once Close has run, nothing blocks writing any more.
  EXPECT_TRUE(CanOpen(path, GENERIC_WRITE));
  DeleteFileA(path.c_str());
}

TEST(SettingsFileWin32, FileThatRefusesWritingIsReadAndLeftUnchanged) {
  std::string path = TempPath("shared.ini");
  Put(path, "[G]\r\nA=1\r\n");
  // Another reader that lets nobody write holds the file.
  HANDLE reader = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  settings::SettingsFile file;
  EXPECT_TRUE(file.Open(path));
  file.SelectGroup("G");
  EXPECT_EQ(file.ReadString("A", "d"), "1");
  file.WriteString("A", "2");
  file.Close();
  CloseHandle(reader);
  EXPECT_EQ(Get(path), "[G]\r\nA=1\r\n");
  DeleteFileA(path.c_str());
}

}  // namespace
