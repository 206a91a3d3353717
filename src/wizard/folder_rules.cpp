// The folder fields' rules and the chooser's tree; see folder_rules.h.
#include "wizard/folder_rules.h"

#include <algorithm>
#include <utility>

#include "paths/placeholders.h"
#include "text/text.h"

namespace wizard {
namespace {

using paths::WithTrailingBackslash;

// An empty part never counts as contained, so an empty product folder name or start-menu folder
// always takes the "not contained" branch of the rules below.
bool Contains(const std::string& s, const std::string& part) {
  return !part.empty() && s.find(part) != std::string::npos;
}

// Depth of a relative path: Accessories\System Tools gives 1, and TreeItemsOf uses it as the tree
// level.
int BackslashCount(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\\')); }

// Folder paths in tree order: name by name, a folder before its subfolders, names compared
// without regard to case (and exactly when they differ only in case, so the order is total).
bool ComesFirstInTree(const std::string& a, const std::string& b) {
  const std::string::size_type common = std::min(a.size(), b.size());
  for (std::string::size_type i = 0; i < common; ++i) {
    if (a[i] == b[i]) continue;
    // The end of a name sorts before any character, so Games\Chess comes before Games 2.
    if (a[i] == '\\') return true;
    if (b[i] == '\\') return false;
    const char lower_a = text::LowerChar(a[i]), lower_b = text::LowerChar(b[i]);
    if (lower_a != lower_b) return static_cast<unsigned char>(lower_a) < static_cast<unsigned char>(lower_b);
  }
  // One path is a prefix of the other, so the shorter comes first: Games before Games\Chess.
  if (a.size() != b.size()) return a.size() < b.size();
  // Same length and equal apart from case, such as GAMES and Games: plain byte order decides,
  // putting upper case first.
  return a < b;
}

}  // namespace

std::string ProgramFolderFieldRule(const std::string& field_text, const std::string& leaf,
                                   const std::string& proposed_folder) {
  // An empty field or one holding only spaces falls back to the proposed folder; the start-menu
  // rule below treats only an empty field this way.
  if (field_text.find_first_not_of(' ') == std::string::npos) return proposed_folder;
  const std::string folder = WithTrailingBackslash(field_text);
  // D:\Tools with leaf MyApp gives D:\Tools\MyApp; a field already containing MyApp is returned as
  // typed, without a backslash added.
  return Contains(folder, leaf) ? field_text : folder + leaf;
}

std::string BrowserStartFolder(const std::string& proposed_folder) {
  if (proposed_folder.size() > 3 && proposed_folder.back() == '\\') {
    return proposed_folder.substr(0, proposed_folder.size() - 1);
  }
  return proposed_folder;
}

std::string ProgramFolderFromPick(const std::string& picked, const std::string& leaf) {
  const std::string folder = WithTrailingBackslash(picked);
  if (!leaf.empty() && (text::EndsWith(folder, leaf) || text::EndsWith(folder, leaf + "\\"))) return folder;
  return folder + leaf;
}

std::string StartMenuLeaf(const std::string& start_menu_folder) {
  return text::Field(start_menu_folder, '\\', BackslashCount(WithTrailingBackslash(start_menu_folder)));
}

std::string StartMenuFieldRule(const std::string& field_text, const std::string& start_menu_folder) {
  if (field_text.empty()) return start_menu_folder;
  if (Contains(field_text, start_menu_folder)) return field_text;
  return WithTrailingBackslash(field_text) + start_menu_folder;
}

std::string StartMenuPath(const std::string& programs_menu, const std::string& folder) {
  return WithTrailingBackslash(programs_menu) + WithTrailingBackslash(folder);
}

std::string StartMenuFieldFromPick(const StartMenuPick& pick, const std::string& start_menu_folder) {
  std::string folder = pick.folder;
  if (folder.empty()) return folder;
  const std::string leaf = StartMenuLeaf(start_menu_folder);
  // The match is a suffix test on the text, so Games\Maker is kept and Games gains \Maker.
  if (!text::EndsWith(folder, leaf)) folder = WithTrailingBackslash(folder) + leaf;
  return WithTrailingBackslash(folder);
}

// An insertion sort: a start menu holds tens of folders, rarely hundreds, and the installer
// carries no general sort for them.
void SortAsFolderTree(std::vector<std::string>& folders) {
  for (size_t i = 1; i < folders.size(); ++i) {
    std::string folder = std::move(folders[i]);
    size_t at = i;
    // Shifts only while the folder sorts strictly first, so equal paths keep their order;
    // ComesFirstInTree's total order makes the result a tree listing.
    for (; at > 0 && ComesFirstInTree(folder, folders[at - 1]); --at) folders[at] = std::move(folders[at - 1]);
    folders[at] = std::move(folder);
  }
}

std::vector<TreeItem> TreeItemsOf(const std::vector<std::string>& folders) {
  std::vector<TreeItem> tree;
  tree.reserve(folders.size());
  // The folders are taken without a trailing backslash, so the last name is the item text and the
  // backslash count is its depth.
  for (const std::string& folder : folders) tree.push_back({text::FileNamePart(folder, text::kBackslash), BackslashCount(folder)});
  return tree;
}

// Works from tree order: items deeper than the current level belong to a non-matching sibling and
// are skipped; a shallower item means the matched parent's subtree ended. For Accessories(0),
// System Tools(1), Games(0) and Games\Chess, item 2 matches and Chess is never found, so 2 is
// returned.
int FindTreePath(const std::vector<TreeItem>& tree, const std::string& path) {
  const int parts = BackslashCount(path) + 1;
  int field = 1, level = 0, found = -1;
  for (int i = 0; i < static_cast<int>(tree.size()); ++i) {
    if (tree[i].level > level) continue;
    if (tree[i].level < level) break;
    if (tree[i].text == text::Field(path, '\\', field)) {
      found = i;
      ++field;
      ++level;
    }
    if (field > parts) break;
  }
  return found;
}

std::string TreeItemPath(const std::vector<TreeItem>& tree, int selected) {
  if (selected < 0 || selected >= static_cast<int>(tree.size())) return "";
  std::string path = tree[selected].text;
  int level = tree[selected].level;
  // Walking back, the first item with a lower level is the parent; System Tools at 1 preceded by
  // Accessories at 0 gives Accessories\System Tools.
  for (int n = selected - 1; n >= 0 && level > 0; --n) {
    if (tree[n].level < level) {
      path = tree[n].text + "\\" + path;
      level = tree[n].level;
    }
  }
  return path;
}

}  // namespace wizard
