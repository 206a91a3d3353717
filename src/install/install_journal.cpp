// The journal of the product's files; see install_journal.h.
#include "install/install_journal.h"

#include "package/extract.h"
#include "platform/file.h"
#include "text/text.h"

namespace install {
namespace {

platform::PathKind KindOf(const std::string& path) { return platform::GetPathKind(package::NativePath(path)); }

// A free name beside `path` for its moved-aside copy.
std::string AsideName(const std::string& path) {
  std::string aside = path + ".krold";
  for (int n = 2; KindOf(aside) != platform::PathKind::Missing; ++n) aside = path + ".krold" + text::FromInt(n);
  return aside;
}

}  // namespace

bool InstallJournal::BeforeCreate(const std::string& path) {
  switch (KindOf(path)) {
    case platform::PathKind::Missing:
      created_files_.push_back(path);
      return true;
    case platform::PathKind::Folder:
      return true;  // the creation fails on its own and nothing is lost
    case platform::PathKind::File:
      break;
  }
  // A file written twice in one run (two entries of one name) was moved aside the first time.
  for (const std::string& created : created_files_)
    if (created == path) return true;
  for (const Replaced& r : replaced_)
    if (r.path == path) return true;
  const std::string aside = AsideName(path);
  if (!platform::MoveFileNoReplace(package::NativePath(path), package::NativePath(aside))) return false;
  replaced_.push_back({path, aside});
  return true;
}

void InstallJournal::FolderCreated(const std::string& folder) { created_folders_.push_back(folder); }

void InstallJournal::Undo() {
  for (const std::string& file : created_files_) platform::DeleteOneFile(package::NativePath(file));
  for (const Replaced& r : replaced_) {
    platform::DeleteOneFile(package::NativePath(r.path));
    platform::MoveFileNoReplace(package::NativePath(r.aside), package::NativePath(r.path));
  }
  for (auto folder = created_folders_.rbegin(); folder != created_folders_.rend(); ++folder)
    platform::RemoveEmptyFolder(package::NativePath(text::WithoutTrailingSeparators(*folder)));
  *this = InstallJournal();
}

void InstallJournal::Commit() {
  for (const Replaced& r : replaced_) platform::DeleteOneFile(package::NativePath(r.aside));
  *this = InstallJournal();
}

}  // namespace install
