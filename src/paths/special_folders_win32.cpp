// Special folders through the registry, the system folder calls and the shell; see
// special_folders.h.
#include "paths/special_folders.h"

#include <windows.h>
#include <imagehlp.h>
#include <shlobj.h>

#include "platform/handles_win32.h"
#include "platform/registry.h"
#include "platform/system.h"

namespace paths {

namespace {

// The call returns the path's length on success, 0 on failure, or the size it would need when
// MAX_PATH is too small; only 1 to MAX_PATH gives a folder, anything else gives "".
std::string SystemFolder() {
  char path[MAX_PATH + 1] = {0};
  UINT n = GetSystemDirectoryA(path, MAX_PATH);
  return n > 0 && n <= MAX_PATH ? std::string(path, n) : std::string();
}

std::string WindowsFolder() {
  char path[MAX_PATH + 1] = {0};
  UINT n = GetWindowsDirectoryA(path, MAX_PATH);
  return n > 0 && n <= MAX_PATH ? std::string(path, n) : std::string();
}

// An identifier the shell rejects, or a folder with no file-system path such as a virtual one,
// gives "".
std::string ShellFolder(FolderCode code) {
  platform::UniqueItemIdList items;
  if (FAILED(SHGetSpecialFolderLocation(nullptr, code, items.put())) || !items) return std::string();
  char path[MAX_PATH + 1] = {0};
  BOOL found = SHGetPathFromIDListA(items.get(), path);
  return found ? std::string(path) : std::string();
}

const char kPureBasicCommand[] = "Software\\Classes\\PureBasic.exe\\shell\\open\\command";

// E.g. a default value of "\"C:\\PB\\PureBasic.exe\" \"%1\"" is cut to "\"C:\\PB\\PureBasic.exe\"
// \"%", loses its first quote, and its last backslash leaves "C:\\PB\\".
std::string PureBasicTry(uint32_t root, const char* subkey) {
  return FolderOfOpenCommand(platform::RegReadDefaultWithFullAccess(root, subkey));
}

// The one record that SpecialFolder, ExpandPathPlaceholders and SystemFolderSources share; the
// registry reader fills registry_text.
const FolderSources kSystemFolderSources = {
    platform::RegReadString, SystemFolder, WindowsFolder, ShellFolder, PureBasicFolder,
};

}  // namespace

const FolderSources& SystemFolderSources() { return kSystemFolderSources; }

std::string SpecialFolder(FolderCode code) { return SpecialFolderFrom(kSystemFolderSources, code); }

std::string ExpandPathPlaceholders(const std::string& path, bool relativeToProgramFiles) {
  return ExpandPathPlaceholdersFrom(kSystemFolderSources, path, relativeToProgramFiles);
}

bool EnsureFolderPath(const std::string& path) {
  // The call creates the levels in front of the last backslash, so the folder itself needs one.
  return MakeSureDirectoryPathExists(WithTrailingBackslash(path).c_str()) != FALSE;
}

// An empty answer from a key, whether the key is missing or its command holds no separator, moves
// the lookup on to the next key.
std::string PureBasicFolder() {
  if (!platform::IsNtFamily()) return PureBasicTry(platform::kLocalMachine, kPureBasicCommand);
  std::string folder = PureBasicTry(platform::kClassesRoot, "Applications\\PureBasic.exe\\shell\\open\\command");
  return folder.empty() ? PureBasicTry(platform::kCurrentUser, kPureBasicCommand) : folder;
}

}  // namespace paths
