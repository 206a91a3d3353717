// The installation log (/L:file): one line per step with the local time, appended to the file and
// written at once. Until a log is opened every call returns at once, so that the steps log
// without asking and a run without /L pays next to nothing.
#pragma once
#include <string>
#include <string_view>

namespace platform {

// Writes one finished line of the log. The program's entry sets it when it opened the log.
using LogWriter = void (*)(const std::string& line);
void SetLogWriter(LogWriter writer);

// Opens `path` for appending, creating the file when it is missing, and makes it the log. False
// when it cannot be opened or is no plain file of its own (a link, a folder, a device): the run
// then has no log. Windows only (log_win32.cpp).
bool OpenLog(const std::string& path);

bool LogIsOpen();
// Logs `what` + `subject` + `detail` as one line (the writer puts the time in front), at once, so
// that a run that is killed half-way still leaves what it did.
// Its texts are views, so that a call with fewer parts or with a literal makes no string of its
// own when no log is open.
void Log(const char* what, std::string_view subject = {}, std::string_view detail = {});
// Logs `what` + `subject` + ": " + the system's words for the last failure (LastErrorText).
void LogFailure(const char* what, std::string_view subject);

// The time stamp of a log line: "yyyy-mm-dd hh:mm:ss".
std::string LogTimeStamp(int year, int month, int day, int hour, int minute, int second);

}  // namespace platform
