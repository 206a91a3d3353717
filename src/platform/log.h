// The installation log (/L:file): one line per step with the local time, appended to the file and
// written at once. Until a log is opened every call returns at once, so that the steps log
// without asking and a run without /L pays next to nothing.
#pragma once
#include <string>

namespace platform {

// Writes one finished line of the log. The program's entry sets it when it opened the log.
using LogWriter = void (*)(const std::string& line);
void SetLogWriter(LogWriter writer);

// Opens `path` for appending, creating the file when it is missing, and makes it the log. False
// when it cannot be opened: the run then has no log. Windows only (log_win32.cpp).
bool OpenLog(const std::string& path);

bool LogIsOpen();
// Logs `what` + `subject` + `detail` as one line (the writer puts the time in front), at once, so
// that a run that is killed half-way still leaves what it did.
void Log(const char* what, const std::string& subject = std::string(), const std::string& detail = std::string());
// Logs `what` + `subject` + ": " + the system's words for the last failure (LastErrorText).
void LogFailure(const char* what, const std::string& subject);

// The time stamp of a log line: "yyyy-mm-dd hh:mm:ss".
std::string LogTimeStamp(int year, int month, int day, int hour, int minute, int second);

}  // namespace platform
