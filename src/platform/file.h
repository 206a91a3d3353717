// Files and folders, the few operations the portable modules need, with one implementation for
// Windows (file_win32.cpp) and one for POSIX systems (file_posix.cpp, used by the builder).
// Paths are 8-bit text: the ANSI code page on Windows, bytes on POSIX.
#pragma once
#include <cstdint>
#include <string>

#include "platform/unique_handle.h"

namespace platform {

// The separator between folder levels of this platform's paths.
#ifdef _WIN32
constexpr char kPathSeparator = '\\';
#else
constexpr char kPathSeparator = '/';
#endif

enum class PathKind { Missing, File, Folder };
PathKind GetPathKind(const std::string& path);

// An open file: a Windows HANDLE or a POSIX descriptor, -1 when there is none. Close is defined
// beside the file calls of each platform and reports whether the close succeeded.
struct FileHandleTraits {
  using Type = intptr_t;
  static constexpr Type Invalid() { return -1; }
  static bool Close(Type handle);
};
using UniqueFile = UniqueHandle<FileHandleTraits>;

// A file opened for reading that others may read and write at the same time.
class InputFile {
 public:
  InputFile() = default;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  bool Open(const std::string& path);
  bool IsOpen() const { return handle_.valid(); }
  void Close() { handle_.reset(); }
  // Size in bytes, or -1 when it cannot be determined.
  int64_t Size();
  bool Seek(int64_t offset);
  // Reads exactly `count` bytes at the current position; false on a short read or an error.
  bool Read(void* buffer, uint32_t count);
  bool ReadAt(int64_t offset, void* buffer, uint32_t count) { return Seek(offset) && Read(buffer, count); }

 private:
  UniqueFile handle_;
};

// Windows FILETIME value: 100-nanosecond intervals since 1601-01-01 UTC.
struct FileTime {
  uint32_t low = 0;
  uint32_t high = 0;
  uint64_t Value() const { return (uint64_t(high) << 32) | low; }
};

// A file created for writing, replacing one that exists.
class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Creates the file, replacing an existing one; when that fails, opens the existing file and
  // cuts it to length 0.
  bool Create(const std::string& path);
  bool IsOpen() const { return handle_.valid(); }
  bool Write(const void* data, uint32_t count);
  // Sets creation and last-write times; the last-access time is left as the system sets it.
  bool SetTimes(const FileTime& created, const FileTime& written);
  // False when the system reports that closing failed (the last writes may be lost then).
  bool Close() { return !handle_ || FileHandleTraits::Close(handle_.release()); }

 private:
  UniqueFile handle_;
};

// A file held open to be read whole and later rewritten in place. While it is open others may
// read it but not write it (on Windows; POSIX has no share modes). When writing is refused the file
// is opened for reading only, and Rewrite fails.
class HeldFile {
 public:
  HeldFile() = default;
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

  // Opens an existing file for reading and writing, or for reading only when writing is refused
  // or not wanted (`for_writing` false).
  bool OpenExisting(const std::string& path, bool for_writing = true);
  // Creates a file that does not exist yet, for reading and writing; fails when one exists.
  bool CreateNew(const std::string& path);
  bool IsOpen() const { return handle_.valid(); }
  bool CanWrite() const { return writable_; }
  // Size in bytes, or -1 when it cannot be determined.
  int64_t Size();
  // Reads exactly `count` bytes from the start of the file; false on a short read or an error.
  bool ReadFromStart(void* buffer, uint32_t count);
  // Replaces the whole content: writes `count` bytes from the start and cuts the file there.
  bool Rewrite(const void* data, uint32_t count);
  void Close() {
    handle_.reset();
    writable_ = false;
  }

 private:
  UniqueFile handle_;
  bool writable_ = false;
};

// Kind, size and times of a file or folder, following symbolic links; false when the path
// cannot be examined. POSIX keeps no creation time: it is the last-write time there.
struct FileInfo {
  bool is_folder = false;
  int64_t size = 0;
  FileTime created;
  FileTime written;
};
bool ReadFileInfo(const std::string& path, FileInfo& info);

// Creates one folder level; true when it exists afterwards.
bool CreateOneFolder(const std::string& path);
bool DeleteOneFile(const std::string& path);
// The system's words for the last failure of a file or system call of this thread, with its
// number, for the log: "Access denied. (5)". Leaves the last error as it was.
std::string LastErrorText();
// Copies a file, replacing the destination when it exists; true when the copy is complete.
bool CopyFileReplacing(const std::string& source, const std::string& destination);
bool RemoveEmptyFolder(const std::string& path);
// True when `path` is a link to elsewhere: on Windows a reparse point (a junction, a symbolic
// link), on POSIX a symbolic link. A removal deletes such a link itself and never follows it.
bool IsLink(const std::string& path);
// Removes the link `path` itself, never what it points to. On Windows RemoveDirectory removes a
// folder's junction or symbolic link and leaves the target's content alone; DeleteFile removes a
// file's symbolic link. True when it is gone.
bool RemoveLink(const std::string& path);
// True when a level of `path` below `folder` (which ends with a separator), its last level
// excepted, is a link: what lies behind it is outside the folder, whatever the text says.
inline bool PassesThroughLink(const std::string& folder, const std::string& path) {
  for (size_t at = path.find(kPathSeparator, folder.size()); at != std::string::npos;
       at = path.find(kPathSeparator, at + 1))
    if (IsLink(path.substr(0, at))) return true;
  return false;
}
// Gives a file a new path on the same volume without copying it; fails when `to` exists.
bool MoveFileNoReplace(const std::string& from, const std::string& to);
// Calls `visit` with the name of every entry directly inside `folder` (no "." and "..").
template <typename Visit> void ForEachEntry(const std::string& folder, Visit visit);
bool ListFolder(const std::string& folder, void (*visit)(void* context, const std::string& name, bool is_folder),
                void* context);

template <typename Visit> void ForEachEntry(const std::string& folder, Visit visit) {
  ListFolder(folder, [](void* context, const std::string& name, bool is_folder) {
    (*static_cast<Visit*>(context))(name, is_folder);
  }, &visit);
}


}  // namespace platform
