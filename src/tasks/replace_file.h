// Copying a file from the setup data over one that may exist: the replace question with both
// files' version, language and description, the version summary read from Version.dll at run
// time, and the copy with the administrator-logon retry.
#pragma once
#include <cstdint>
#include <string>

namespace tasks {

// Control numbers of the replace question, used as the controls' Win32 identifiers.
enum ReplaceControl : int {
  kReplaceFrameOld = 44,
  kReplaceOldVersionLabel = 45,
  kReplaceOldLanguageLabel = 46,
  kReplaceOldDescriptionLabel = 47,
  kReplaceOldVersion = 48,
  kReplaceOldLanguage = 49,
  kReplaceOldDescription = 50,
  kReplaceMessage = 51,
  kReplaceFrameNew = 52,
  kReplaceNewVersionLabel = 53,
  kReplaceNewLanguageLabel = 54,
  kReplaceNewDescriptionLabel = 55,
  kReplaceNewVersion = 56,
  kReplaceNewLanguage = 57,
  kReplaceNewDescription = 58,
  kReplaceYes = 59,
  kReplaceNo = 60,
};

// Copies `source` (in the setup data) to `destination`. When a file is there already (a folder of
// that name does not count) the user is asked first; an unattended run (/N) asks nobody and
// replaces it only when ReplacesUnattended says so. True when the file was copied or a copy was
// attempted, false when the user kept the existing file. The question disables `owner_window`
// (an HWND, or null) while it is open.
bool InstallFile(const std::string& source, const std::string& destination, void* owner_window);

// Shows the replace question for the two files and copies after Yes. True after Yes (also when
// the copy failed), false after No or when the window could not be opened.
bool AskReplaceFile(const std::string& source, const std::string& destination, void* owner_window);

// A file's version summary: FileVersion "|" FileDescription "|" the name of the first language of
// its translation table. "" when the file is missing or empty, has no version data, or Version.dll
// is not available. A "|" inside a value is not escaped.
std::string ReadVersionSummary(const std::string& path);

// Copies, replacing the destination. When that fails and the process lacks administrator rights,
// the administrator logon is offered and the copy tried once more; a second failure shows the copy
// error (unattended: sets the run's exit code to kExitFileNotCopied). True when the file was copied.
bool CopyFileWithLogon(const std::string& source, const std::string& destination);

// The fixed version number of a file's version data (file version, most significant word first),
// 0 when the file has none or Version.dll is not available.
uint64_t ReadFileVersionNumber(const std::string& path);

// The creation time of a file in local time as "yyyy-mm-dd  hh:ii", "" when it cannot be read.
std::string FileDateText(const std::string& path);

// Portable rules.

// The unattended answer to the replace question: replace only when both files carry a version
// number and the setup's file is newer; without version data newer cannot be told, so the file
// that is there stays.
bool ReplacesUnattended(uint64_t setup_file_version, uint64_t existing_version);

// The version data size as reported by the system, or 0 when it counts as no version data: the
// size is held in 16 bits, so 32768 bytes and more are not taken.
uint32_t UsableVersionSize(uint32_t reported);
// The key of the string table: language and code page as four upper-case hex digits each.
std::string TranslationKey(uint16_t language, uint16_t code_page);
std::string VersionSummary(const std::string& version, const std::string& description, const std::string& language);
// "yyyy-mm-dd  hh:ii" (two blanks).
std::string DateText(int year, int month, int day, int hour, int minute);
// " " + window text + "  '" + the source's file name + "'".
std::string ReplaceWindowTitle(const std::string& window_text, const std::string& source_path);

// The three value rows (version, language, description) of one file in the window: the summary's
// fields, the date in place of a missing version and `not_available` for the others.
struct ReplaceRows {
  std::string version, language, description;
};
ReplaceRows ReplaceRowsOf(const std::string& summary, const std::string& date_text, const std::string& not_available);

}  // namespace tasks
