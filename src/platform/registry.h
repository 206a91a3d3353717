// Registry string values: the installer's only registry access. Reads give "" on any failure;
// writes report how far they got. Root keys are the predefined handles as 32-bit values.
#pragma once
#include <cstdint>
#include <string>

namespace platform {

constexpr uint32_t kClassesRoot = 0x80000000u;
constexpr uint32_t kCurrentUser = 0x80000001u;
constexpr uint32_t kLocalMachine = 0x80000002u;

// Results of RegWriteString.
constexpr int kRegKeyFailed = 0;    // the key was neither created nor opened
constexpr int kRegValueFailed = 1;  // the key was opened, setting the value failed
constexpr int kRegWritten = 2;

// Reads a value (an empty name reads the key's default value) through a key opened with
// KEY_READ into a 255-byte buffer: a text of up to 254 characters comes back whole; a longer
// one, a missing key or value, or any other failure gives "". The value's type is not checked.
std::string RegReadString(uint32_t root, const std::string& subkey, const std::string& name);

// Creates every missing level of `subkey` and sets the value as REG_SZ with its terminating
// zero stored (length + 1 bytes). Returns kRegKeyFailed, kRegValueFailed or kRegWritten.
int RegWriteString(uint32_t root, const std::string& subkey, const std::string& name, const std::string& text);
// The same for a value name written in the code: its text is made here, not at every call.
int RegWriteString(uint32_t root, const std::string& subkey, const char* name, const std::string& text);

// The same for a REG_DWORD value.
int RegWriteDword(uint32_t root, const std::string& subkey, const std::string& name, uint32_t value);

// Reads the default value of a key opened with full access (KEY_ALL_ACCESS, which is refused
// where only reading would be allowed), at most 522 bytes, as text up to its first zero byte.
// "" when the key does not open or the value cannot be read.
std::string RegReadDefaultWithFullAccess(uint32_t root, const std::string& subkey);

// Removing what an installation wrote (the uninstaller). Each is silent and reports whether the
// registry now lacks the thing: a value or key that is not there counts as removed.
// Deletes one value (an empty name deletes the key's default value).
bool RegDeleteValueNamed(uint32_t root, const std::string& subkey, const std::string& name);
// Deletes the key when it holds neither values nor subkeys; false when it stays.
bool RegDeleteKeyIfEmpty(uint32_t root, const std::string& subkey);
// Deletes every value of the key, then the key when it has no subkeys.
bool RegDeleteKeyValues(uint32_t root, const std::string& subkey);

}  // namespace platform
