// Extraction of an opened package below a target folder: the keep list, entry names and their
// folder parts, which names are safe to write, folder creation and the sequential read of the
// data area. Portable: the installer and the builder's `extract` command share these rules.
#pragma once
#include <cstdint>
#include <string>

#include "package/package.h"
#include "platform/file.h"

namespace package {

// --- Names and rules -------------------------------------------------------------------------
// Paths inside the extraction are in the installer's form: folder levels end with "\". Only at
// the file system are they turned into this platform's form (NativePath), so that on POSIX every
// "\" becomes a real folder level. A "/" inside an entry name is passed through unchanged on both
// platforms; folder creation treats only "\" as the end of a level.

// Number of items of a keep list: the number of "|", or 1 for a non-empty list without one.
int KeepListCount(const std::string& keep_list);
// True when `extension` equals one of the keep list's items, byte for byte (case counts).
// The empty item of |ini| matches names without an extension.
bool IsKeptExtension(const std::string& keep_list, const std::string& extension);

// The text after the last "." of the last part of the name (after its last "\" or "/"); empty
// when that part has no ".".
std::string EntryExtension(const std::string& name);

// False for a name that could place something outside the target folder, name the folder
// itself, or that Windows would not hold as written: empty; leading "\" or "/" (root, UNC path,
// device path); a ":" anywhere (drive letter, alternate data stream); a part between separators
// ("\" or "/") that ends in a dot or blank (".", "..", ". .", "trail.": relative levels or other
// names once Windows drops trailing dots and blanks); a part that is a device name, in any case,
// alone or before a dot: CON, PRN, AUX, NUL, CONIN$, CONOUT$, COM and LPT with 0 to 9 or a
// superscript 1, 2 or 3 ("nul.txt", "docs\aux.txt", "com1.tar.gz"). The builder refuses to pack
// such a name and the installer counts it as damage.
bool IsSafeEntryName(const std::string& name);

// The target folder with a final "\" (on POSIX every "/" of it becomes "\" first, so that its
// own levels are created like the installer's).
std::string TargetFolder(const std::string& target);
// The path as this platform's file calls want it: unchanged on Windows; on POSIX every "\"
// becomes "/".
std::string NativePath(const std::string& path);

struct ExtractHooks;

// Creates every missing folder level of `path` that is followed by a "\" (each level with its
// trailing blanks, "/" and "\" stripped); nothing when the path already names a folder.
// C:\A\B\ creates C:\A\ and C:\A\B\; C:\A\B creates only C:\A\. Failures are ignored. Each
// level it created is passed to the hooks' folder_created.
void CreateFolderPath(const std::string& path, const ExtractHooks* hooks = nullptr);

// --- Extraction ------------------------------------------------------------------------------

// Optional hooks of an extraction; every member may be left empty.
struct ExtractHooks {
  void* context = nullptr;
  // An entry whose name is not safe (IsSafeEntryName) was not written. Its stored bytes were
  // consumed and extraction goes on with the next entry.
  void (*unsafe_name)(void* context, const PackageEntry& entry) = nullptr;
  // A file could not be created. Return true to have the creation tried once more: the
  // installer offers the administrator logon here when it lacks administrator rights.
  bool (*retry_create)(void* context, const std::string& path) = nullptr;
  // A file is about to be created at `path`, replacing a file that is there. Return false to
  // leave it unwritten: the installer moves an existing file aside here, so that a failed
  // installation can put it back, and refuses when it cannot.
  bool (*before_create)(void* context, const std::string& path) = nullptr;
  // A folder level was created (its path ends with "\").
  void (*folder_created)(void* context, const std::string& folder) = nullptr;
  // Called after each file entry of non-zero size that was written or tried to be written.
  void (*progress)(void* context, const PackageEntry& entry) = nullptr;
};

// What an extraction met beyond its boolean result.
struct ExtractReport {
  // A file entry's size or stored size was negative, its stored bytes ran past the data area,
  // or they could not be read. Nothing after that point is in step, so reading stopped there:
  // that entry and every entry behind it were left out.
  bool damaged = false;
  size_t damaged_entry = 0;  // index of the entry where reading stopped
  int kept_files = 0;        // not written: extension in the keep list and the file existed
  int unsafe_names = 0;      // not written: IsSafeEntryName was false
  int unwritten_files = 0;   // could not be created (after the retry), or a write failed
  int bad_blocks = 0;        // a "JC" block that did not decode to its size; written all the same
};

// True when the report shows a package that is not whole: stored bytes out of step, a block that
// did not decode, or an entry name that is not safe (IsSafeEntryName: a damaged or hostile
// package; such an entry is never written).
inline bool IsDamaged(const ExtractReport& report) {
  return report.damaged || report.bad_blocks > 0 || report.unsafe_names > 0;
}

// Writes every entry of `package` (opened by OpenPackage) below `target`, in directory order,
// reading the data area once, front to back, from the package's data offset. Folder entries
// create their levels that end in "\"; file entries create their folder part, then the file,
// with the entry's creation and last-write times. A file entry whose extension is in
// `keep_list` and whose file already exists is not written. Entries of size 0 read nothing.
// Stored bytes of entries that are not written (kept, unsafe name, file not creatable) are still
// consumed, so the next entry is read correctly.
//
// Returns false when at least one file was kept, true otherwise; true without writing anything
// when the package file cannot be opened. Damage and everything else it met go to `report`.
// Memory: a raw entry is copied in chunks of at most kCopyChunk bytes; a block entry needs its
// stored size plus its size + kBlockSlack bytes. An allocation that fails leaves the file unwritten.
// After each file entry of non-zero size that it wrote or tried to write it calls the progress
// hook with that entry.
bool ExtractAll(Package& package, const std::string& target, const std::string& keep_list,
                const ExtractHooks& hooks = ExtractHooks(), ExtractReport* report = nullptr);

// One extraction under way: the package file at the next unread byte of the data area.
struct Extraction {
  Package* package = nullptr;
  platform::InputFile file;
  int64_t position = 0;  // next unread byte of the data area
  int64_t data_end = 0;  // first byte past the data area
  ExtractHooks hooks;
  ExtractReport report;
};

// Handles the current file entry (package->current). `target` ends with "\". With `write`
// false the stored bytes are consumed and false is returned; otherwise the file is created
// (replacing one that exists) and written, and true is returned also when it could not be.
bool ExtractEntry(Extraction& run, const std::string& target, bool write);

}  // namespace package
