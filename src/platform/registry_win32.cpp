// Registry string values through the ANSI registry calls; see registry.h.
#include "platform/registry.h"

#include <windows.h>

#include "platform/handles_win32.h"

namespace platform {

namespace {

HKEY AsRoot(uint32_t root) { return reinterpret_cast<HKEY>(static_cast<uintptr_t>(root)); }

// Returns the key just opened or created below `root`. An empty subkey hands back the root
// itself, a predefined handle that is not ours to close: the owner lets go of it then.
HKEY OpenedKey(HKEY root, UniqueRegistryKey& opened) {
  return opened.get() == root ? opened.release() : opened.get();
}

// Queries a value into `buffer`; returns the number of bytes the value filled, or -1.
long QueryInto(HKEY key, const std::string& name, char* buffer, DWORD capacity) {
  DWORD size = capacity;
  if (RegQueryValueExA(key, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS)
    return -1;
  return size <= capacity ? static_cast<long>(size) : -1;
}

}  // namespace

std::string RegReadString(uint32_t root, const std::string& subkey, const std::string& name) {
  UniqueRegistryKey opened;
  if (RegOpenKeyExA(AsRoot(root), subkey.c_str(), 0, KEY_READ, opened.put()) != ERROR_SUCCESS) return std::string();
  char buffer[255];
  long size = QueryInto(OpenedKey(AsRoot(root), opened), name, buffer, sizeof buffer);
  // The stored length counts the terminating zero; a value stored without any bytes is empty.
  if (size < 1) return std::string();
  return std::string(buffer, static_cast<size_t>(size - 1));
}

int RegWriteString(uint32_t root, const std::string& subkey, const std::string& name, const std::string& text) {
  UniqueRegistryKey opened;
  if (RegCreateKeyA(AsRoot(root), subkey.c_str(), opened.put()) != ERROR_SUCCESS) return kRegKeyFailed;
  LONG set = RegSetValueExA(OpenedKey(AsRoot(root), opened), name.c_str(), 0, REG_SZ,
                            reinterpret_cast<const BYTE*>(text.c_str()), static_cast<DWORD>(text.size() + 1));
  return set == ERROR_SUCCESS ? kRegWritten : kRegValueFailed;
}

std::string RegReadDefaultWithFullAccess(uint32_t root, const std::string& subkey) {
  UniqueRegistryKey opened;
  if (RegOpenKeyExA(AsRoot(root), subkey.c_str(), 0, KEY_ALL_ACCESS, opened.put()) != ERROR_SUCCESS)
    return std::string();
  char buffer[522];
  long size = QueryInto(OpenedKey(AsRoot(root), opened), std::string(), buffer, sizeof buffer);
  if (size < 0) return std::string();
  std::string value(buffer, static_cast<size_t>(size));
  return value.substr(0, value.find('\0'));
}

}  // namespace platform
