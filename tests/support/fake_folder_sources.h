// A machine made up for the tests: registry values and folders that FolderSources hands to the
// placeholder and setup-description code, filled by each test.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "paths/placeholders.h"

namespace fake {

struct Machine {
  std::map<std::tuple<uint32_t, std::string, std::string>, std::string> registry;
  std::map<paths::FolderCode, std::string> shell;
  std::string system = "C:\\Windows\\system32";
  std::string windows = "C:\\Windows";
  std::string pure_basic;
};

inline Machine machine;

inline std::string Registry(uint32_t root, const std::string& key, const std::string& name) {
  auto it = machine.registry.find({root, key, name});
  return it == machine.registry.end() ? std::string() : it->second;
}
inline std::string SystemFolder() { return machine.system; }
inline std::string WindowsFolder() { return machine.windows; }
inline std::string ShellFolder(paths::FolderCode code) {
  auto it = machine.shell.find(code);
  return it == machine.shell.end() ? std::string() : it->second;
}
inline std::string PureBasicFolder() { return machine.pure_basic; }

inline const paths::FolderSources kSources = {Registry, SystemFolder, WindowsFolder, ShellFolder, PureBasicFolder};

}  // namespace fake
