// Registry string values through the ANSI registry calls; see registry.h.
#include "platform/registry.h"

#include <windows.h>

#include "platform/handles_win32.h"
#include "platform/log.h"
#include "text/text.h"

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

namespace {

// The root's name for the log.
std::string RootName(uint32_t root) {
  switch (root) {
    case kClassesRoot: return "HKEY_CLASSES_ROOT";
    case kCurrentUser: return "HKEY_CURRENT_USER";
    case kLocalMachine: return "HKEY_LOCAL_MACHINE";
    default: return "root 0x" + text::Hex(root, 8);
  }
}

// Sets one value of any type, creating the key's missing levels, and logs the outcome.
int RegWriteValue(uint32_t root, const std::string& subkey, const std::string& name, DWORD type, const BYTE* data,
                  DWORD size, const std::string& shown) {
  UniqueRegistryKey opened;
  LONG error = RegCreateKeyA(AsRoot(root), subkey.c_str(), opened.put());
  const bool key_opened = error == ERROR_SUCCESS;
  if (key_opened) error = RegSetValueExA(OpenedKey(AsRoot(root), opened), name.c_str(), 0, type, data, size);
  const std::string value = RootName(root) + "\\" + subkey + " " + (name.empty() ? "(default)" : name);
  if (error == ERROR_SUCCESS) {
    Log("registry value written: ", value, " = " + shown);
    return kRegWritten;
  }
  SetLastError(static_cast<DWORD>(error));
  LogFailure("registry value not written: ", value);
  return key_opened ? kRegValueFailed : kRegKeyFailed;
}

}  // namespace

int RegWriteString(uint32_t root, const std::string& subkey, const std::string& name, const std::string& text) {
  return RegWriteValue(root, subkey, name, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>(text.size() + 1), "\"" + text + "\"");
}

int RegWriteString(uint32_t root, const std::string& subkey, const char* name, const std::string& text) {
  return RegWriteString(root, subkey, std::string(name), text);
}

int RegWriteDword(uint32_t root, const std::string& subkey, const std::string& name, uint32_t value) {
  const DWORD data = value;
  return RegWriteValue(root, subkey, name, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data,
                       text::FromInt(int(value)));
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
