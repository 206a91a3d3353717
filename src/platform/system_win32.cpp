// Start-up services on Windows; see system.h.
#include "platform/system.h"

#include <windows.h>
#include <objbase.h>
#include <setupapi.h>

#include "platform/caption_window_win32.h"
#include "platform/handles_win32.h"

namespace platform {

std::string ModulePath() {
  char path[MAX_PATH + 1] = {0};
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  // GetModuleFileNameA reports MAX_PATH when it truncates, and the clamp keeps the length within
  // the buffer either way.
  return std::string(path, n > MAX_PATH ? MAX_PATH : n);
}

std::string SystemFolderFile(const char* file_name) {
  char path[MAX_PATH + 1] = {0};
  UINT n = GetSystemDirectoryA(path, MAX_PATH);
  // A result above MAX_PATH is the size the path would need, so both a failure and a path too long
  // give "".
  if (n == 0 || n > MAX_PATH) return std::string();
  std::string file(path, n);
  // A backslash is added unless the folder already ends in one, as a drive root does.
  if (file[n - 1] != '\\') file += '\\';
  return file + file_name;
}

// Returns null when the system folder is unnamed or the library does not load.
HMODULE LoadSystemLibrary(const char* file_name) {
  const std::string path = SystemFolderFile(file_name);
  // With a full path and LOAD_WITH_ALTERED_SEARCH_PATH, Windows also looks for the libraries this
  // one imports in its own folder, the system folder, rather than in the program's folder.
  return path.empty() ? nullptr : LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

std::string LongTempFolder() {
  char path[MAX_PATH + 1] = {0};
  DWORD n = GetTempPathA(MAX_PATH, path);
  if (n == 0 || n > MAX_PATH) return std::string();
  typedef DWORD(WINAPI * GetLongPathNameAFn)(LPCSTR, LPSTR, DWORD);
  HMODULE kernel = GetModuleHandleA("Kernel32.DLL");
  GetLongPathNameAFn get_long = kernel ? LibraryFunction<GetLongPathNameAFn>(kernel, "GetLongPathNameA") : nullptr;
  if (get_long) {
    char long_path[MAX_PATH + 1] = {0};
    DWORD m = get_long(path, long_path, MAX_PATH);
    // Otherwise it falls back to the path as GetTempPathA gave it.
    if (m > 0 && m <= MAX_PATH) return std::string(long_path, m);
  }
  return std::string(path, n);
}

std::string NewGuidText() {
  GUID guid;
  WCHAR wide[40] = {0};
  // StringFromGUID2 writes the 38-character braced form plus its terminator into the 40 wide
  // characters, and returns 0 when it fails.
  if (FAILED(CoCreateGuid(&guid)) || StringFromGUID2(guid, wide, 40) == 0) return std::string();
  std::string text;
  // The text holds only hex digits, braces and dashes, so narrowing each wide character keeps it
  // unchanged.
  for (int i = 0; wide[i]; ++i) text += static_cast<char>(wide[i]);
  return text;
}

void SetEnvironment(const std::string& name, const std::string& value) {
  SetEnvironmentVariableA(name.c_str(), value.c_str());
}

std::string GetEnvironment(const std::string& name) {
  char value[32768];
  DWORD n = GetEnvironmentVariableA(name.c_str(), value, sizeof value);
  // A result at least the buffer size is the size needed for a value that did not fit; that, a
  // missing variable and an empty one all give "".
  return n > 0 && n < sizeof value ? std::string(value, n) : std::string();
}

int ShowMessage(const std::string& text, const std::string& title, unsigned style) {
  HWND owner = OwnForegroundWindow();
  // Without an owner, MB_TASKMODAL disables the top-level windows of the calling thread instead.
  return MessageBoxA(owner, text.c_str(), title.c_str(), style | (owner ? MB_APPLMODAL : MB_TASKMODAL));
}

bool IsNtFamily() { return (GetVersion() & 0x00FF0000u) != 0; }

// ScanOnly is FALSE, so accepting the prompt goes on to restart the system.
void PromptRestart() { SetupPromptReboot(nullptr, nullptr, FALSE); }

}  // namespace platform
