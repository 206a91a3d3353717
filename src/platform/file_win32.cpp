// Files and folders on Windows, through the ANSI Win32 calls.
#include "platform/file.h"

#include <windows.h>

#include "platform/handles_win32.h"
#include "text/text.h"

namespace platform {

// A failed CreateFileA gives INVALID_HANDLE_VALUE, which is -1, the invalid value of UniqueFile.
static_assert(sizeof(HANDLE) == sizeof(intptr_t), "a file handle is held as an intptr_t");
// Converts between the stored intptr_t and HANDLE; INVALID_HANDLE_VALUE maps to -1 and back.
static HANDLE AsHandle(const UniqueFile& file) { return reinterpret_cast<HANDLE>(file.get()); }
static intptr_t FromHandle(HANDLE handle) { return reinterpret_cast<intptr_t>(handle); }

bool FileHandleTraits::Close(intptr_t handle) {
  // CloseHandle may set the last error; the guard restores the one of the call before.
  LastErrorKept kept;
  return CloseHandle(reinterpret_cast<HANDLE>(handle)) != 0;
}

PathKind GetPathKind(const std::string& path) {
  FileInfo info;
  // A path whose attributes cannot be read counts as missing, whatever the reason.
  if (!ReadFileInfo(path, info)) return PathKind::Missing;
  return info.is_folder ? PathKind::Folder : PathKind::File;
}

bool InputFile::Open(const std::string& path) {
  Close();
  // Others may read and write the file while it is open; FILE_FLAG_SEQUENTIAL_SCAN is a hint for
  // reading from start to end.
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  handle_.reset(FromHandle(h));
  return IsOpen();
}

int64_t InputFile::Size() {
  LARGE_INTEGER size;
  if (!IsOpen() || !GetFileSizeEx(AsHandle(handle_), &size)) return -1;
  return size.QuadPart;
}

bool InputFile::Seek(int64_t offset) {
  LARGE_INTEGER to;
  to.QuadPart = offset;
  // Negative offsets are refused before the call; SetFilePointerEx itself accepts a position past
  // the end, where the next Read fails.
  return IsOpen() && offset >= 0 && SetFilePointerEx(AsHandle(handle_), to, nullptr, FILE_BEGIN);
}

bool InputFile::Read(void* buffer, uint32_t count) {
  char* at = static_cast<char*>(buffer);
  while (count > 0) {
    DWORD got = 0;
    // ReadFile reports the end of the file as success with 0 bytes, so got == 0 makes a short file
    // fail.
    if (!IsOpen() || !ReadFile(AsHandle(handle_), at, count, &got, nullptr) || got == 0) return false;
    at += got;
    count -= got;
  }
  return true;
}

bool OutputFile::Create(const std::string& path) {
  Close();
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
  // CREATE_ALWAYS with FILE_ATTRIBUTE_NORMAL is refused for an existing hidden or system file;
  // TRUNCATE_EXISTING opens that file and cuts it to length 0, keeping its attributes.
  if (h == INVALID_HANDLE_VALUE)
    h = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL,
                    nullptr);
  handle_.reset(FromHandle(h));
  return IsOpen();
}

bool OutputFile::Write(const void* data, uint32_t count) {
  const char* at = static_cast<const char*>(data);
  while (count > 0) {
    DWORD put = 0;
    if (!IsOpen() || !WriteFile(AsHandle(handle_), at, count, &put, nullptr) || put == 0) return false;
    at += put;
    count -= put;
  }
  return true;
}

bool OutputFile::SetTimes(const FileTime& created, const FileTime& written) {
  FILETIME c = {created.low, created.high}, w = {written.low, written.high};
  // The null access time leaves the last-access time unchanged.
  return IsOpen() && SetFileTime(AsHandle(handle_), &c, nullptr, &w);
}

bool HeldFile::OpenExisting(const std::string& path, bool for_writing) {
  Close();
  // Opened for writing, others may read but not write; the read-only open below shares writing
  // too, since this object will not rewrite the file then.
  HANDLE h = for_writing ? CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)
                         : INVALID_HANDLE_VALUE;
  // writable_ tells Rewrite whether the handle may write; when writing was not asked for, h is
  // still invalid and the read-only open runs.
  writable_ = h != INVALID_HANDLE_VALUE;
  if (!writable_)
    h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                    FILE_ATTRIBUTE_NORMAL, nullptr);
  handle_.reset(FromHandle(h));
  return IsOpen();
}

bool HeldFile::CreateNew(const std::string& path) {
  Close();
  // CREATE_NEW fails when the path exists.
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  handle_.reset(FromHandle(h));
  writable_ = IsOpen();
  return IsOpen();
}

int64_t HeldFile::Size() {
  LARGE_INTEGER size;
  if (!IsOpen() || !GetFileSizeEx(AsHandle(handle_), &size)) return -1;
  return size.QuadPart;
}

// ReadFile and WriteFile move the file position, so both ReadFromStart and Rewrite go back to 0
// first; without it a Rewrite after a read would write after the content.
static bool SeekToStart(HANDLE file) {
  LARGE_INTEGER zero;
  zero.QuadPart = 0;
  return SetFilePointerEx(file, zero, nullptr, FILE_BEGIN) != 0;
}

bool HeldFile::ReadFromStart(void* buffer, uint32_t count) {
  if (!IsOpen() || !SeekToStart(AsHandle(handle_))) return false;
  char* at = static_cast<char*>(buffer);
  while (count > 0) {
    DWORD got = 0;
    if (!ReadFile(AsHandle(handle_), at, count, &got, nullptr) || got == 0) return false;
    at += got;
    count -= got;
  }
  return true;
}

bool HeldFile::Rewrite(const void* data, uint32_t count) {
  if (!IsOpen() || !writable_ || !SeekToStart(AsHandle(handle_))) return false;
  const char* at = static_cast<const char*>(data);
  while (count > 0) {
    DWORD put = 0;
    if (!WriteFile(AsHandle(handle_), at, count, &put, nullptr) || put == 0) return false;
    at += put;
    count -= put;
  }
  // SetEndOfFile cuts the file at the current position, which is `count` after the writes,
  // dropping any older tail.
  return SetEndOfFile(AsHandle(handle_)) != 0;
}

bool ReadFileInfo(const std::string& path, FileInfo& info) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return false;
  info.is_folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  // The two 32-bit halves make one size: high 1 and low 0 give 4294967296 bytes. Folders report 0.
  info.size = info.is_folder ? 0 : int64_t((uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
  info.created = {data.ftCreationTime.dwLowDateTime, data.ftCreationTime.dwHighDateTime};
  info.written = {data.ftLastWriteTime.dwLowDateTime, data.ftLastWriteTime.dwHighDateTime};
  return true;
}

bool CreateOneFolder(const std::string& path) {
  // CreateDirectoryA fails on an existing path; that counts as success only when the path is a
  // folder.
  return CreateDirectoryA(path.c_str(), nullptr) || GetPathKind(path) == PathKind::Folder;
}

bool DeleteOneFile(const std::string& path) { return DeleteFileA(path.c_str()) != 0; }

std::string LastErrorText() {
  const DWORD error = GetLastError();
  char words[256] = {0};
  // Language 0 lets the system choose the language; an error without a system text gives n 0 and
  // only the number in brackets.
  DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, words,
                           sizeof words, nullptr);
  while (n > 0 && (words[n - 1] == '\r' || words[n - 1] == '\n' || words[n - 1] == ' ')) --n;
  // FormatMessageA may change the last error, so the saved value is set back before returning.
  SetLastError(error);
  return std::string(words, n) + " (" + text::FromInt(int(error)) + ")";
}

bool CopyFileReplacing(const std::string& source, const std::string& destination) {
  // FALSE lets the copy replace an existing destination.
  return CopyFileA(source.c_str(), destination.c_str(), FALSE) != 0;
}

bool RemoveEmptyFolder(const std::string& path) { return RemoveDirectoryA(path.c_str()) != 0; }

bool IsLink(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  // Any reparse point counts as a link; a path that cannot be read is not one.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

bool RemoveLink(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  // A path already gone counts as removed.
  if (attributes == INVALID_FILE_ATTRIBUTES) return true;
  return ((attributes & FILE_ATTRIBUTE_DIRECTORY) ? RemoveDirectoryA(path.c_str()) : DeleteFileA(path.c_str())) != 0;
}

bool MoveFileNoReplace(const std::string& from, const std::string& to) {
  // MoveFileA fails when `to` exists, which gives the no-replace rule.
  return MoveFileA(from.c_str(), to.c_str()) != 0;
}

bool ListFolder(const std::string& folder, void (*visit)(void*, const std::string&, bool), void* context) {
  std::string pattern = folder;
  // Adds a separator only when missing, then the wildcard: "C:\Temp" becomes "C:\Temp\*".
  if (pattern.empty() || (pattern.back() != '\\' && pattern.back() != '/')) pattern += '\\';
  pattern += '*';
  WIN32_FIND_DATAA found;
  const UniqueFindHandle search(FindFirstFileA(pattern.c_str(), &found));
  // FindFirstFileA fails on a folder that is missing or cannot be listed.
  if (!search) return false;
  do {
    std::string name = found.cFileName;
    // In a do-while loop, continue jumps to the condition, so FindNextFileA still runs after "."
    // and "..".
    if (name == "." || name == "..") continue;
    // The folder flag comes from the search data itself, so no entry is examined a second time.
    visit(context, name, (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
  } while (FindNextFileA(search.get(), &found));
  return true;
}

}  // namespace platform
