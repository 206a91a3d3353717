// Special folders and placeholder expansion over a FolderSources record; see placeholders.h.
#include "paths/placeholders.h"

#include "platform/registry.h"
#include "text/text.h"

namespace paths {

namespace {

const char kCurrentVersionKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";

struct Placeholder {
  const char* name;
  FolderCode code;
};

// In the order of replacement.
const Placeholder kPlaceholders[] = {
    {"%ProgramFiles%", FolderProgramFiles}, {"%Windows%", FolderWindows},     {"%System%", FolderSystem},
    {"%CommonFiles%", FolderCommonFiles},   {"%AppData%", FolderAppData},     {"%StartUp%", FolderStartup},
    {"%QuickLaunch%", FolderQuickLaunch},   {"%MyDocuments%", FolderPersonal}, {"%PureBasic%", FolderPureBasic},
    {"%Fonts%", FolderFonts},               {"%Emergency%", FolderEmergence}, {"%Aurora%", FolderAurora},
};

std::string ProgramFilesValue(const FolderSources& sources) {
  return sources.registry_text(platform::kLocalMachine, kCurrentVersionKey, "ProgramFilesDir");
}

// The development tools register their BIN folder; the tool's own folder is three characters up
// (D:\Aurora\BIN gives D:\Aurora\). Without a registration the tool's default folder is taken.
std::string ToolFolder(const FolderSources& sources, const char* key, const char* default_leaf) {
  std::string bin = sources.registry_text(platform::kCurrentUser, key, "BIN");
  if (bin.empty()) return ProgramFilesValue(sources) + default_leaf;
  return bin.size() < 3 ? std::string() : bin.substr(0, bin.size() - 3);
}

std::string RawFolder(const FolderSources& sources, FolderCode code) {
  switch (code) {
    case FolderSystem: return sources.system_folder();
    case FolderWindows: return sources.windows_folder();
    case FolderQuickLaunch: {
      // Without the application data folder there is no Quick Launch folder either; a bare
      // relative remainder would send shortcuts into whatever the current folder is.
      std::string app_data = SpecialFolderFrom(sources, FolderAppData);
      return app_data.empty() ? app_data : app_data + "Microsoft\\Internet Explorer\\Quick Launch\\";
    }
    case FolderProgramFiles: return ProgramFilesValue(sources);
    case FolderPureBasic: return sources.pure_basic_folder();
    case FolderAurora: return ToolFolder(sources, "Software\\IonicWind\\Aurora\\PATHS", "\\Aurora\\");
    case FolderEmergence: return ToolFolder(sources, "Software\\IonicWind\\Emergence BASIC\\PATHS", "\\EBDev\\");
    case FolderCommonFiles: return sources.registry_text(platform::kLocalMachine, kCurrentVersionKey, "CommonFilesDir");
    default: return sources.shell_folder(code);
  }
}

}  // namespace

std::string WithTrailingBackslash(const std::string& path) {
  return !path.empty() && path.back() == '\\' ? path : path + "\\";
}

std::string SpecialFolderFrom(const FolderSources& sources, FolderCode code) {
  std::string folder = RawFolder(sources, code);
  return folder.empty() ? folder : WithTrailingBackslash(folder);
}

std::string ExpandPathPlaceholdersFrom(const FolderSources& sources, const std::string& path,
                                       bool relativeToProgramFiles) {
  if (path.size() >= 3 && path[1] == ':' && path[2] == '\\') return path;
  size_t percents = 0;
  for (char c : path) percents += c == '%';
  if (percents < 2 && relativeToProgramFiles) return SpecialFolderFrom(sources, FolderProgramFiles) + path;
  std::string result = path;
  for (const Placeholder& p : kPlaceholders) {
    // Only folders that are asked for are looked up: some lookups reach into the registry.
    if (result.find(p.name) != std::string::npos)
      result = text::ReplaceAll(result, p.name, SpecialFolderFrom(sources, p.code));
  }
  return result;
}

const char* PathPlaceholderName(size_t index) {
  return index < sizeof kPlaceholders / sizeof kPlaceholders[0] ? kPlaceholders[index].name : nullptr;
}

std::string FolderOfOpenCommand(const std::string& command) {
  std::string s = command;
  size_t arg = s.find("%1");
  if (arg != std::string::npos) s.resize(arg + 1);
  if (!s.empty() && s[0] == '"') s.erase(0, 1);
  size_t end = s.find('|');
  if (end == std::string::npos) end = s.size();
  if (end == 0) return std::string();
  size_t separator = s.find_last_of(text::kPathSeparators, end - 1);
  return separator == std::string::npos ? std::string() : s.substr(0, separator + 1);
}

}  // namespace paths
