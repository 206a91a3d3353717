// Windows services of the start-up: module path, temporary folder, GUIDs, environment,
// message boxes. Windows only.
#pragma once
#include <string>

namespace platform {

// Full path of the running executable (at most 260 characters).
std::string ModulePath();
// FILE in the system folder, by its full path ("C:\Windows\system32\FILE"), or an empty string
// when the system does not name its folder. Programs of the system are started by this path,
// never by their name alone, which Windows would look for in the program's own folder first.
std::string SystemFolderFile(const char* file_name);
// The user's temporary folder with a trailing backslash, in its long form when Kernel32 offers
// GetLongPathNameA (looked up at run time: old systems lack it).
std::string LongTempFolder();
// A newly generated GUID as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hex digits.
std::string NewGuidText();
void SetEnvironment(const std::string& name, const std::string& value);
std::string GetEnvironment(const std::string& name);
// A message box owned by the foreground window when it belongs to this process. Returns the
// button pressed (IDOK, IDCANCEL, ...).
int ShowMessage(const std::string& text, const std::string& title, unsigned style);

// True on Windows of the NT family: bits 16 to 23 of GetVersion are not all zero there (they are
// on Windows 95, 98 and Me).
bool IsNtFamily();

// Asks the user whether to restart Windows now (SetupPromptReboot without a file queue or owner).
void PromptRestart();

}  // namespace platform
