// The log's portable part: the writer the program's entry set, or none, and the lines' form.
#include "platform/log.h"

#include "platform/file.h"

namespace platform {
namespace {

// Stays null until SetLogWriter installs a writer, and every Log call returns at once while it is
// null.
LogWriter g_writer = nullptr;

// Writes the last `width` decimal digits of `value` from right to left, padding with zeros and
// adding no terminator: 7 with width 2 gives "07", and 2024 with width 2 keeps only "24".
void PutDigits(char* at, int value, int width) {
  for (int i = width - 1; i >= 0; --i, value /= 10) at[i] = char('0' + value % 10);
}

}  // namespace

void SetLogWriter(LogWriter writer) { g_writer = writer; }

bool LogIsOpen() { return g_writer != nullptr; }

void Log(const char* what, std::string_view subject, std::string_view detail) {
  if (!g_writer) return;
  std::string line(what);
  line += subject;
  line += detail;
  g_writer(line);
}

void LogFailure(const char* what, std::string_view subject) {
  // Checking the writer first means the ": " + LastErrorText() text is only built when a log is
  // open.
  if (g_writer) Log(what, subject, ": " + LastErrorText());
}

std::string LogTimeStamp(int year, int month, int day, int hour, int minute, int second) {
  // The template fixes the separators and each PutDigits overwrites only digit places, so 2024, 3,
  // 5, 9, 7, 1 gives "2024-03-05 09:07:01".
  char stamp[] = "0000-00-00 00:00:00";
  PutDigits(stamp, year, 4);
  PutDigits(stamp + 5, month, 2);
  PutDigits(stamp + 8, day, 2);
  PutDigits(stamp + 11, hour, 2);
  PutDigits(stamp + 14, minute, 2);
  PutDigits(stamp + 17, second, 2);
  return stamp;
}

}  // namespace platform
