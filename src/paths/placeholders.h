// Special folders by folder code and the expansion of path placeholders (%ProgramFiles% and
// eleven more). The rules are portable; the folders themselves come from a FolderSources record
// that the Windows code fills with its system calls (special_folders.h) and tests fill by hand.
#pragma once
#include <cstdint>
#include <cstddef>
#include <string>

namespace paths {

// Codes of 0 and more are the shell's folder identifiers (CSIDL); the negative ones are ours.
using FolderCode = int32_t;
constexpr FolderCode FolderSystem = -2;
constexpr FolderCode FolderWindows = -3;
constexpr FolderCode FolderQuickLaunch = -5;
constexpr FolderCode FolderProgramFiles = -6;
constexpr FolderCode FolderPureBasic = -7;
constexpr FolderCode FolderAurora = -9;
constexpr FolderCode FolderEmergence = -10;
// The shell's identifier of the common files folder, which we read from the registry instead.
constexpr FolderCode FolderCommonFiles = 43;
// Shell folders the installer asks for.
constexpr FolderCode FolderDesktop = 0;
constexpr FolderCode FolderPrograms = 2;
constexpr FolderCode FolderPersonal = 5;
constexpr FolderCode FolderStartup = 7;
constexpr FolderCode FolderFonts = 20;
constexpr FolderCode FolderCommonPrograms = 23;
constexpr FolderCode FolderAppData = 26;

// Where folders come from. Every function gives "" when it finds nothing.
struct FolderSources {
  // A registry string value, read by the rules of RegReadString.
  std::string (*registry_text)(uint32_t root, const std::string& subkey, const std::string& name);
  std::string (*system_folder)();
  std::string (*windows_folder)();
  // A shell folder by its identifier.
  std::string (*shell_folder)(FolderCode code);
  // The folder of the registered PureBasic program (PureBasicFolder).
  std::string (*pure_basic_folder)();
};

// `path` followed by "\" unless its last character already is one; "" gives "\".
std::string WithTrailingBackslash(const std::string& path);

// The folder of a code with a trailing backslash, or "" when it cannot be found.
std::string SpecialFolderFrom(const FolderSources& sources, FolderCode code);

// Expands the twelve placeholders in their fixed order (case-sensitive, every occurrence). A path
// whose second and third characters are ":\" is absolute and returned unchanged. A path with
// fewer than two "%" is put below the program files folder when `relativeToProgramFiles` is set.
std::string ExpandPathPlaceholdersFrom(const FolderSources& sources, const std::string& path,
                                       bool relativeToProgramFiles);

// The twelve placeholders by index from 0 in their order of replacement ("%ProgramFiles%" first);
// nullptr past the last.
const char* PathPlaceholderName(size_t index);

// The folder part of a registered "open" command: cut after the first "%1"'s "%", skip one
// leading double quote, then keep everything up to the last "\" or "/" before the first "|".
// "" when there is no such separator.
std::string FolderOfOpenCommand(const std::string& command);

}  // namespace paths
