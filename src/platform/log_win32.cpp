// The log file on Windows: opened once for appending and written line by line without a buffer
// of our own, so that every line is with the system as soon as it is logged.
#include <windows.h>

#include "platform/handles_win32.h"
#include "platform/log.h"

namespace platform {
namespace {

HANDLE g_log_file = nullptr;  // set by OpenLog before the first line is written

void WriteLogLine(const std::string& text) {
  const DWORD error = GetLastError();  // a failure logged here is still the caller's to read
  SYSTEMTIME now;
  GetLocalTime(&now);
  const std::string line =
      LogTimeStamp(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond) + "  " + text + "\r\n";
  DWORD written = 0;
  WriteFile(g_log_file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  SetLastError(error);
}

// True when the file opened under `path` bears the name `path` gives it. A file system that
// resolves a link itself, whatever the flag asks, hands over a file of another name; the names
// come from GetFinalPathNameByHandleA (Vista on) and GetLongPathNameA, looked up at run time.
// Without them, or when the system cannot name the file, the attributes alone decide.
bool OpenedUnderItsName(HANDLE file, const std::string& path) {
  typedef DWORD(WINAPI * FinalPathFn)(HANDLE, LPSTR, DWORD, DWORD);
  typedef DWORD(WINAPI * LongPathFn)(LPCSTR, LPSTR, DWORD);
  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  const auto final_path = LibraryFunction<FinalPathFn>(kernel, "GetFinalPathNameByHandleA");
  const auto long_path = LibraryFunction<LongPathFn>(kernel, "GetLongPathNameA");
  char opened[MAX_PATH + 1] = {0}, named[MAX_PATH + 1] = {0};
  if (!final_path || !long_path) return true;
  const DWORD n = final_path(file, opened, MAX_PATH, FILE_NAME_NORMALIZED);
  const DWORD m = long_path(path.c_str(), named, MAX_PATH);
  if (n == 0 || n > MAX_PATH || m == 0 || m > MAX_PATH) return true;
  auto last_part = [](char* name) {
    char* part = name;
    for (char* c = name; *c; ++c)
      if (*c == '\\' || *c == '/') part = c + 1;
    return part;
  };
  return lstrcmpiA(last_part(opened), last_part(named)) == 0;
}

// The log is a plain file of its own: not a device, pipe or console (GetFileType), not a folder,
// not a link (a reparse point: opened as itself, see OpenLog), not a second name of another file
// (a hard link), and the file the name names.
bool IsPlainFile(HANDLE file, const std::string& path) {
  BY_HANDLE_FILE_INFORMATION info;
  return GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &info) &&
         !(info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) &&
         info.nNumberOfLinks <= 1 && OpenedUnderItsName(file, path);
}

}  // namespace

bool OpenLog(const std::string& path) {
  // FILE_APPEND_DATA alone: every write goes to the end, also when another run appends too; others
  // may read and append while it is open. A setup program often runs with administrator rights
  // and the log's folder may be open to others, who could leave a link under the log's name to a
  // file of the system: with FILE_FLAG_OPEN_REPARSE_POINT Windows opens a symbolic link, a
  // junction or a mount point as itself instead of what it points at, and a run whose log is
  // anything but a plain file goes on without a log.
  HANDLE file = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  if (!IsPlainFile(file, path)) {
    CloseHandle(file);
    return false;
  }
  g_log_file = file;  // open until the process ends, which closes it
  SetLogWriter(WriteLogLine);
  return true;
}

}  // namespace platform
