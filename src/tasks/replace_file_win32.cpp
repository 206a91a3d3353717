// InstallFile, the version summary through Version.dll loaded at run time, the creation date
// and the copy with the administrator-logon retry; the question window is replace_window_win32.cpp.
#include <windows.h>

#include <cstring>

#include "tasks/replace_file.h"
#include "language/language_table.h"
#include "platform/buffer.h"
#include "platform/exit_codes.h"
#include "platform/file.h"
#include "platform/handles_win32.h"
#include "platform/log.h"
#include "platform/system.h"
#include "setup/admin_retry.h"
#include "setup/session.h"

namespace tasks {
namespace {

// These signatures must match the ANSI exports that VersionLibrary looks up by name, including the
// WINAPI calling convention, or calls through them break the stack.
typedef DWORD(WINAPI* GetFileVersionInfoSizeFn)(LPCSTR, LPDWORD);
typedef BOOL(WINAPI* GetFileVersionInfoFn)(LPCSTR, DWORD, DWORD, LPVOID);
typedef BOOL(WINAPI* VerQueryValueFn)(LPCVOID, LPCSTR, LPVOID*, PUINT);
typedef DWORD(WINAPI* VerLanguageNameFn)(DWORD, LPSTR, DWORD);

// The version functions, present only when Version.dll and all four could be found.
struct VersionLibrary {
  platform::UniqueModule module;
  GetFileVersionInfoSizeFn info_size = nullptr;
  GetFileVersionInfoFn info = nullptr;
  VerQueryValueFn query = nullptr;
  VerLanguageNameFn language_name = nullptr;

  // The constructor never fails. Any lookup can leave its pointer null, so every caller checks
  // Usable() before calling through one.
  VersionLibrary() {
    module.reset(platform::LoadSystemLibrary("version.dll"));
    if (!module) return;
    info_size = platform::LibraryFunction<GetFileVersionInfoSizeFn>(module.get(), "GetFileVersionInfoSizeA");
    info = platform::LibraryFunction<GetFileVersionInfoFn>(module.get(), "GetFileVersionInfoA");
    query = platform::LibraryFunction<VerQueryValueFn>(module.get(), "VerQueryValueA");
    language_name = platform::LibraryFunction<VerLanguageNameFn>(module.get(), "VerLanguageNameA");
  }
  bool Usable() const { return module && info_size && info && query && language_name; }
};

// A value found by VerQueryValueA, which points into `data`. Only bytes inside the buffer are
// taken, so a resource that claims more than it holds cannot lead the read astray.
bool QueryValue(const VersionLibrary& version, const platform::Buffer& data, const char* path, const uint8_t** value,
                size_t* size) {
  LPVOID found = nullptr;
  UINT length = 0;
  // A failed query and a null result both count as "not present".
  if (!version.query(data.data(), path, &found, &length) || !found) return false;
  const uint8_t* begin = data.data();
  const uint8_t* at = static_cast<const uint8_t*>(found);
  // The size handed back is the room left from the value to the buffer's end, not the length the
  // query reports. For example, with a 100-byte buffer and a value at offset 90, size is 10,
  // whatever length claims.
  if (at < begin || at >= begin + data.size()) return false;
  *value = at;
  *size = static_cast<size_t>(begin + data.size() - at);
  return true;
}

std::string QueryString(const VersionLibrary& version, const platform::Buffer& data, const std::string& path) {
  const uint8_t* value = nullptr;
  size_t room = 0;
  if (!QueryValue(version, data, path.c_str(), &value, &room)) return std::string();
  // The text ends at the first zero within the room, or takes the whole room when there is none.
  // For example, room 12 with a zero at offset 5 gives 5 characters.
  const void* end = memchr(value, 0, room);
  return std::string(reinterpret_cast<const char*>(value), end ? static_cast<const uint8_t*>(end) - value : room);
}

// Always returns false, so callers can return its result directly. Unattended runs record the exit
// code instead of showing a message box.
bool CopyError() {
  if (setup::Session().command_line.unattended)
    setup::RecordExitCode(setup::Session().outcome, platform::kExitFileNotCopied);
  else
    platform::ShowMessage(language::Text(language::kRQ6_Msg), language::Text(language::kRQ6_Titel),
                          MB_OK | MB_ICONERROR);
  return false;
}

// The question's unattended answer, by the two files' version numbers.
bool ReplaceUnattended(const std::string& source, const std::string& destination) {
  // ReadFileVersionNumber yields 0 for a file without usable version data, and that 0 is passed on
  // to the comparison as it is.
  if (!ReplacesUnattended(ReadFileVersionNumber(source), ReadFileVersionNumber(destination))) {
    platform::Log("file kept, the setup's file is not newer: ", destination);
    return false;
  }
  // The copy's own result is not looked at here: true only says that the file was not kept.
  CopyFileWithLogon(source, destination);
  return true;
}

}  // namespace

// Only an existing file leads to a question: unattended runs decide by version numbers, others ask
// in a window. A missing destination, or one that is a folder, is copied over at once. True means
// a copy was started, not that it succeeded.
bool InstallFile(const std::string& source, const std::string& destination, void* owner_window) {
  if (platform::GetPathKind(destination) == platform::PathKind::File) {
    if (setup::Session().command_line.unattended) return ReplaceUnattended(source, destination);
    const bool replaced = AskReplaceFile(source, destination, owner_window);
    if (!replaced) platform::Log("file kept, as answered: ", destination);
    return replaced;
  }
  CopyFileWithLogon(source, destination);
  return true;
}

std::string ReadVersionSummary(const std::string& path) {
  platform::FileInfo file;
  // Missing files, folders and empty files give an empty summary before Version.dll is even
  // loaded.
  if (!platform::ReadFileInfo(path, file) || file.is_folder || file.size <= 0) return std::string();
  VersionLibrary version;
  if (!version.Usable()) return std::string();
  DWORD ignored = 0;
  uint32_t size = UsableVersionSize(version.info_size(path.c_str(), &ignored));
  platform::Buffer data;
  if (size == 0 || !data.Allocate(size) || !version.info(path.c_str(), 0, size, data.data())) return std::string();

  std::string key, language;
  const uint8_t* translation = nullptr;
  size_t room = 0;
  // The query paths are written with doubled backslashes, which the query takes like single ones.
  if (QueryValue(version, data, "\\\\VarFileInfo\\\\Translation", &translation, &room) && room >= 4) {
    uint16_t language_id = static_cast<uint16_t>(translation[0] | translation[1] << 8);
    uint16_t code_page = static_cast<uint16_t>(translation[2] | translation[3] << 8);
    key = TranslationKey(language_id, code_page);
    // The system is told 128, so the 129th byte stays zero even when the name is cut short.
    char name[129] = {0};  // 128 characters for the system, one zero that stays
    version.language_name(language_id, name, 128);
    language = name;
  }
  // When no translation was found the key is empty. Queries the library cannot resolve then come
  // back as empty strings from QueryString.
  const std::string table = "\\\\StringFileInfo\\\\" + key + "\\\\";
  return VersionSummary(QueryString(version, data, table + "FileVersion"),
                        QueryString(version, data, table + "FileDescription"), language);
}

std::string FileDateText(const std::string& path) {
  platform::FileInfo file;
  if (!platform::ReadFileInfo(path, file)) return std::string();
  // The creation time is kept as UTC in two 32-bit halves. It is turned into local time before
  // being split into date fields.
  FILETIME utc = {file.created.low, file.created.high}, local;
  SYSTEMTIME time;
  if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &time)) return std::string();
  return DateText(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute);
}

uint64_t ReadFileVersionNumber(const std::string& path) {
  VersionLibrary version;
  if (!version.Usable()) return 0;
  DWORD ignored = 0;
  const uint32_t size = UsableVersionSize(version.info_size(path.c_str(), &ignored));
  platform::Buffer data;
  if (size == 0 || !data.Allocate(size) || !version.info(path.c_str(), 0, size, data.data())) return 0;
  const uint8_t* value = nullptr;
  size_t room = 0;
  VS_FIXEDFILEINFO fixed;
  // The root path yields VS_FIXEDFILEINFO. The room must hold the whole struct, and memcpy takes
  // it without assuming the buffer is aligned for it.
  if (!QueryValue(version, data, "\\", &value, &room) || room < sizeof fixed) return 0;
  memcpy(&fixed, value, sizeof fixed);
  if (fixed.dwSignature != 0xFEEF04BD) return 0;
  // For example, MS 0x00020001 and LS 0x00030004 give 0x0002000100030004, so comparing the numbers
  // orders by major, minor, build, then revision.
  return uint64_t(fixed.dwFileVersionMS) << 32 | fixed.dwFileVersionLS;
}

bool CopyFileWithLogon(const std::string& source, const std::string& destination) {
  // Checked before the copy, which would make the file exist; it only chooses the log wording.
  const bool existed = platform::GetPathKind(destination) == platform::PathKind::File;
  int attempts = 0;
  // Counts the lambda's calls, which the final line uses to tell an administrator process from a
  // retried copy.
  if (setup::WithAdminRetry([&] {
        ++attempts;
        return platform::CopyFileReplacing(source, destination);
      })) {
    platform::Log(existed ? "file replaced: " : "file written: ", destination);
    return true;
  }
  platform::LogFailure("file not written: ", destination);
  // One attempt means the process had administrator rights: that failure is not reported.
  return attempts == 2 ? CopyError() : false;
}

}  // namespace tasks
