// Files and folders on POSIX systems, for the builder on Linux.
#include "platform/file.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace platform {

namespace {

// Narrows the held intptr_t back to a descriptor; the invalid value -1 stays -1.
int Descriptor(const UniqueFile& file) { return static_cast<int>(file.get()); }

// A folder listing from opendir, null when there is none.
struct FolderListingTraits {
  using Type = DIR*;
  static constexpr Type Invalid() { return nullptr; }
  static void Close(Type listing) { closedir(listing); }
};

}  // namespace

// True only when close() succeeds; the handle is released by the caller either way.
bool FileHandleTraits::Close(intptr_t handle) { return ::close(static_cast<int>(handle)) == 0; }

PathKind GetPathKind(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return PathKind::Missing;
  return S_ISDIR(st.st_mode) ? PathKind::Folder : PathKind::File;
}

bool InputFile::Open(const std::string& path) {
  // Drops a file already open, so a failed Open leaves the object closed.
  Close();
  // Checked first because open() with O_RDONLY succeeds on a folder on POSIX; this keeps a folder
  // from reading as a file.
  if (GetPathKind(path) != PathKind::File) return false;
  handle_.reset(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  return IsOpen();
}

int64_t InputFile::Size() {
  struct stat st;
  if (!IsOpen() || fstat(Descriptor(handle_), &st) != 0) return -1;
  return st.st_size;
}

bool InputFile::Seek(int64_t offset) {
  // Negative offsets are refused before lseek; success means the new position equals the one asked
  // for.
  return IsOpen() && offset >= 0 && lseek(Descriptor(handle_), offset, SEEK_SET) == offset;
}

bool InputFile::Read(void* buffer, uint32_t count) {
  char* at = static_cast<char*>(buffer);
  while (count > 0) {
    // A return of 0 is the end of the file, so a short file makes Read fail rather than leave part
    // of the buffer unfilled.
    ssize_t got = ::read(Descriptor(handle_), at, count);
    if (got <= 0) return false;
    at += got;
    count -= static_cast<uint32_t>(got);
  }
  return true;
}

bool OutputFile::Create(const std::string& path) {
  Close();
  // O_TRUNC cuts an existing file to length 0, so one call both creates and replaces; the mode is
  // reduced by the process umask.
  handle_.reset(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  return IsOpen();
}

bool OutputFile::Write(const void* data, uint32_t count) {
  const char* at = static_cast<const char*>(data);
  while (count > 0) {
    ssize_t put = ::write(Descriptor(handle_), at, count);
    if (put <= 0) return false;
    at += put;
    count -= static_cast<uint32_t>(put);
  }
  return true;
}

// POSIX keeps no creation time; the last-write time is set, converted from FILETIME.
bool OutputFile::SetTimes(const FileTime&, const FileTime& written) {
  if (!IsOpen()) return false;
  const int64_t kUnixEpochAsFileTime = 116444736000000000LL;
  // Example: a written value one more than the epoch gives since_unix 1, so 0 seconds and 100
  // nanoseconds.
  int64_t since_unix = static_cast<int64_t>(written.Value()) - kUnixEpochAsFileTime;
  struct timespec times[2];
  times[0].tv_sec = 0;
  // UTIME_OMIT leaves the access time as it is; tv_sec is ignored for it.
  times[0].tv_nsec = UTIME_OMIT;
  int64_t seconds = since_unix / 10000000, rest = since_unix % 10000000;
  // Division truncates toward zero, so a time before 1970 is carried into a positive remainder:
  // since_unix -1 gives seconds 0 and rest -1, then seconds -1 and rest 9999999, that is 999999900
  // nanoseconds.
  if (rest < 0) { rest += 10000000; seconds -= 1; }
  times[1].tv_sec = static_cast<time_t>(seconds);
  times[1].tv_nsec = static_cast<long>(rest * 100);
  return futimens(Descriptor(handle_), times) == 0;
}

bool HeldFile::OpenExisting(const std::string& path, bool for_writing) {
  Close();
  if (GetPathKind(path) != PathKind::File) return false;
  if (for_writing) handle_.reset(::open(path.c_str(), O_RDWR | O_CLOEXEC));
  // writable_ records which open succeeded; with `for_writing` false the handle is still closed
  // here, so the file opens for reading only.
  writable_ = IsOpen();
  if (!writable_) handle_.reset(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  return IsOpen();
}

bool HeldFile::CreateNew(const std::string& path) {
  Close();
  // O_EXCL makes the open fail when the path exists, even as a symbolic link.
  handle_.reset(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  writable_ = IsOpen();
  return IsOpen();
}

int64_t HeldFile::Size() {
  struct stat st;
  if (!IsOpen() || fstat(Descriptor(handle_), &st) != 0) return -1;
  return st.st_size;
}

bool HeldFile::ReadFromStart(void* buffer, uint32_t count) {
  char* at = static_cast<char*>(buffer);
  off_t offset = 0;
  while (count > 0) {
    // pread reads at an explicit offset and does not move the descriptor's position, so no seek is
    // needed before it.
    ssize_t got = ::pread(Descriptor(handle_), at, count, offset);
    if (got <= 0) return false;
    at += got;
    offset += got;
    count -= static_cast<uint32_t>(got);
  }
  return true;
}

bool HeldFile::Rewrite(const void* data, uint32_t count) {
  if (!IsOpen() || !writable_) return false;
  const char* at = static_cast<const char*>(data);
  off_t offset = 0;
  for (uint32_t left = count; left > 0;) {
    ssize_t put = ::pwrite(Descriptor(handle_), at, left, offset);
    if (put <= 0) return false;
    at += put;
    offset += put;
    left -= static_cast<uint32_t>(put);
  }
  // Cutting at the end of what was written drops any older, longer tail: a 100-byte file rewritten
  // with 40 bytes ends 40 bytes long.
  return ::ftruncate(Descriptor(handle_), offset) == 0;
}

bool ReadFileInfo(const std::string& path, FileInfo& info) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return false;
  info.is_folder = S_ISDIR(st.st_mode);
  info.size = info.is_folder ? 0 : int64_t(st.st_size);
  const int64_t kUnixEpochAsFileTime = 116444736000000000LL;
  // Seconds become 100-nanosecond units (times 10000000), nanoseconds are divided by 100, and the
  // epoch offset moves the count to the FILETIME origin.
  uint64_t value = uint64_t(int64_t(st.st_mtim.tv_sec) * 10000000 + st.st_mtim.tv_nsec / 100 + kUnixEpochAsFileTime);
  info.written = {uint32_t(value), uint32_t(value >> 32)};
  info.created = info.written;
  return true;
}

bool CreateOneFolder(const std::string& path) {
  // mkdir fails on an existing path; the second test makes that a success only when the path is a
  // folder, not a file.
  return ::mkdir(path.c_str(), 0755) == 0 || GetPathKind(path) == PathKind::Folder;
}

bool DeleteOneFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

std::string LastErrorText() {
  // errno is read once, before the string building below can make other calls.
  const int error = errno;
  return std::string(strerror(error)) + " (" + std::to_string(error) + ")";
}

bool CopyFileReplacing(const std::string& source, const std::string& destination) {
  InputFile in;
  OutputFile out;
  if (!in.Open(source) || GetPathKind(source) != PathKind::File || !out.Create(destination)) return false;
  int64_t left = in.Size();
  char buffer[65536];
  while (left > 0) {
    // Copies in pieces of at most 64 KiB; a size of -1 skips the loop and the left == 0 test below
    // makes the copy fail.
    uint32_t n = left < int64_t(sizeof buffer) ? uint32_t(left) : uint32_t(sizeof buffer);
    if (!in.Read(buffer, n) || !out.Write(buffer, n)) return false;
    left -= n;
  }
  return left == 0 && out.Close();
}

bool RemoveEmptyFolder(const std::string& path) { return ::rmdir(path.c_str()) == 0; }

bool IsLink(const std::string& path) {
  struct stat s;
  return ::lstat(path.c_str(), &s) == 0 && S_ISLNK(s.st_mode);
}

// A link that is already gone counts as removed.
bool RemoveLink(const std::string& path) { return ::unlink(path.c_str()) == 0 || errno == ENOENT; }

bool MoveFileNoReplace(const std::string& from, const std::string& to) {
  // A hard link fails when `to` exists, which rename() would replace.
  return ::link(from.c_str(), to.c_str()) == 0 && ::unlink(from.c_str()) == 0;
}

bool ListFolder(const std::string& folder, void (*visit)(void*, const std::string&, bool), void* context) {
  // An empty folder name lists the current folder.
  const UniqueHandle<FolderListingTraits> dir(opendir(folder.empty() ? "." : folder.c_str()));
  if (!dir) return false;
  while (struct dirent* entry = readdir(dir.get())) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    std::string full = folder;
    if (!full.empty() && full.back() != '/') full += '/';
    // stat follows symbolic links, so a link to a folder counts as a folder and a broken link as
    // not a folder.
    visit(context, name, GetPathKind(full + name) == PathKind::Folder);
  }
  return true;
}

}  // namespace platform
