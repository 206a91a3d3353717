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

bool RegDeleteValueNamed(uint32_t root, const std::string& subkey, const std::string& name) {
  UniqueRegistryKey opened;
  LONG open = RegOpenKeyExA(AsRoot(root), subkey.c_str(), 0, KEY_SET_VALUE, opened.put());
  if (open == ERROR_FILE_NOT_FOUND) return true;
  if (open != ERROR_SUCCESS) return false;
  LONG deleted = RegDeleteValueA(OpenedKey(AsRoot(root), opened), name.c_str());
  return deleted == ERROR_SUCCESS || deleted == ERROR_FILE_NOT_FOUND;
}

bool RegDeleteKeyIfEmpty(uint32_t root, const std::string& subkey) {
  if (subkey.empty()) return false;
  {
    UniqueRegistryKey opened;
    LONG open = RegOpenKeyExA(AsRoot(root), subkey.c_str(), 0, KEY_READ, opened.put());
    if (open == ERROR_FILE_NOT_FOUND) return true;
    if (open != ERROR_SUCCESS) return false;
    DWORD subkeys = 0, values = 0;
    if (RegQueryInfoKeyA(opened.get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr,
                         nullptr, nullptr, nullptr) != ERROR_SUCCESS || subkeys != 0 || values != 0)
      return false;
  }
  return RegDeleteKeyA(AsRoot(root), subkey.c_str()) == ERROR_SUCCESS;
}

bool RegDeleteKeyValues(uint32_t root, const std::string& subkey) {
  if (subkey.empty()) return false;
  {
    UniqueRegistryKey opened;
    LONG open = RegOpenKeyExA(AsRoot(root), subkey.c_str(), 0, KEY_READ | KEY_SET_VALUE, opened.put());
    if (open == ERROR_FILE_NOT_FOUND) return true;
    if (open != ERROR_SUCCESS) return false;
    // Always the first value: each deletion moves the next one to the front.
    for (int guard = 0; guard < 10000; ++guard) {
      char name[16384];
      DWORD length = sizeof name;
      if (RegEnumValueA(opened.get(), 0, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
      if (RegDeleteValueA(opened.get(), name) != ERROR_SUCCESS) return false;
    }
  }
  return RegDeleteKeyIfEmpty(root, subkey);
}

}  // namespace platform
