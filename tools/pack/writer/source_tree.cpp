// Walking a folder tree into package entries. Names are checked here, where the publisher can
// still fix them, against the same rule the installer uses to refuse an entry.
#include "writer/source_tree.h"

#include <algorithm>

#include "package/extract.h"
#include "text/text.h"

namespace pack {
namespace {

// Deep enough for any real product; a symbolic link that loops ends here.
constexpr int kMaxDepth = 64;

// References to the caller's output and error, shared by every level of the recursion.
struct Walk {
  std::vector<SourceEntry>& entries;
  std::string& error;
};

// `prefix` is the package name of `path` (empty at the top, otherwise ending in "\"). The walk
// stops at the first error.
bool CollectFolder(Walk& walk, const std::string& path, const std::string& prefix, int depth) {
  if (depth > kMaxDepth) {
    walk.error = path + ": folders nest more than " + std::to_string(kMaxDepth) + " levels deep (a link loop?)";
    return false;
  }
  std::vector<std::string> names;
  // The callback's folder flag is ignored; ReadFileInfo below decides whether an entry is a
  // folder.
  if (!platform::ListFolder(path, [](void* context, const std::string& name, bool) {
        static_cast<std::vector<std::string>*>(context)->push_back(name);
      }, &names)) {
    walk.error = path + ": cannot read the folder";
    return false;
  }
  // Listing order varies by platform; sorting makes the walk and any first error deterministic.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    std::string full = path;
    // A separator is added only when `path` does not already end in one.
    if (full.back() != '/' && full.back() != '\\') full += platform::kPathSeparator;
    full += name;
    SourceEntry e;
    e.path = full;
    platform::FileInfo info;
    if (!platform::ReadFileInfo(full, info)) {
      walk.error = full + ": cannot read its size and times (a broken link?)";
      return false;
    }
    if (name.find('\\') != std::string::npos) {
      walk.error = full + ": the name holds a \"\\\", which Windows reads as a folder level";
      return false;
    }
    e.is_folder = info.is_folder;
    e.size = info.size;
    e.created = info.created;
    e.written = info.written;
    // For example, folder "docs" becomes "docs\", and "a.txt" inside it becomes "docs\a.txt".
    e.name = prefix + name + (info.is_folder ? "\\" : "");
    if (!package::IsSafeEntryName(e.name)) {
      walk.error = full + ": the name cannot be installed on Windows (a \":\", a dot or blank at the end of a part, "
                          "or a device name such as CON, NUL, AUX, COM1 or LPT1, alone or before an extension)";
      return false;
    }
    walk.entries.push_back(e);
    // A folder's entry is pushed before its contents, and its package name becomes the prefix of
    // everything below it.
    if (info.is_folder && !CollectFolder(walk, full, e.name, depth + 1)) return false;
  }
  return true;
}

}  // namespace

bool CollectTree(const std::string& folder, std::vector<SourceEntry>& entries, std::string& error) {
  // On failure, `entries` keeps whatever was collected before the error.
  entries.clear();
  if (platform::GetPathKind(folder) != platform::PathKind::Folder) {
    error = folder + ": not a folder";
    return false;
  }
  Walk walk{entries, error};
  return CollectFolder(walk, folder, "", 0) && SortEntries(entries, error);
}

bool SortEntries(std::vector<SourceEntry>& entries, std::string& error) {
  std::sort(entries.begin(), entries.end(),
            [](const SourceEntry& a, const SourceEntry& b) { return a.name < b.name; });
  // Windows does not tell names apart by case: one file would silently replace the other.
  std::vector<std::pair<std::string, size_t>> folded;
  // Each name is paired with its index and upper-cased, so after sorting, names equal but for case
  // lie next to each other, such as "Readme.txt" and "README.TXT".
  for (size_t i = 0; i < entries.size(); ++i) folded.push_back({text::Upper(entries[i].name), i});
  std::sort(folded.begin(), folded.end());
  for (size_t i = 1; i < folded.size(); ++i) {
    if (folded[i].first != folded[i - 1].first) continue;
    const SourceEntry& a = entries[folded[i - 1].second];
    const SourceEntry& b = entries[folded[i].second];
    // Names that are exactly equal get a message about a second entry; names that differ only in
    // case name both paths.
    error = a.name == b.name ? b.path + ": a second entry named " + b.name
                             : a.path + " and " + b.path + ": the names differ only in case, and Windows would "
                               "keep only one of them";
    return false;
  }
  return true;
}

}  // namespace pack
