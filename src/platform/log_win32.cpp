// The log file on Windows: opened once for appending and written line by line without a buffer
// of our own, so that every line is with the system as soon as it is logged.
#include <windows.h>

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

}  // namespace

bool OpenLog(const std::string& path) {
  // FILE_APPEND_DATA alone: every write goes to the end, also when another run appends too.
  HANDLE file = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  g_log_file = file;  // open until the process ends, which closes it
  SetLogWriter(WriteLogLine);
  return true;
}

}  // namespace platform
