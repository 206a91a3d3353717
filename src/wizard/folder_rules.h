// The rules of the settings page's two folder fields, free of windows: what a field holds after
// the user leaves it or picks a folder, and the start-menu chooser's folder tree (its order, the
// item of a path, the path of an item). The product's own folder name stays at the end of
// whatever folder the user picks: D:\Tools for a product proposed in ...\MyApp gives D:\Tools\MyApp.
#pragma once
#include <string>
#include <vector>

namespace wizard {

// The program-folder field after it lost the focus: kept when it contains the product's folder
// name (`leaf`, case-sensitive, anywhere), else with a trailing backslash and the name added. A
// field left empty holds the proposed folder again.
std::string ProgramFolderFieldRule(const std::string& field_text, const std::string& leaf,
                                   const std::string& proposed_folder);

// The folder the folder browser starts in: the proposed folder without its trailing backslash
// (a drive's root such as C:\ keeps it).
std::string BrowserStartFolder(const std::string& proposed_folder);

// The program-folder field after the folder browser returned `picked`: kept when it ends with the
// product's folder name (with or without a backslash), else the name added below it.
std::string ProgramFolderFromPick(const std::string& picked, const std::string& leaf);

// The last folder name of the start-menu folder: Maker for Maker, Tool for Maker\Tool\.
std::string StartMenuLeaf(const std::string& start_menu_folder);

// The start-menu field after it lost the focus: the proposed folder when the field is empty, kept
// when it contains the proposed folder (case-sensitive), else the proposed folder below it.
std::string StartMenuFieldRule(const std::string& field_text, const std::string& start_menu_folder);

// The full start-menu path of a folder below a Programs menu, with a trailing backslash.
std::string StartMenuPath(const std::string& programs_menu, const std::string& folder);

// What the start-menu chooser returns: the folder picked relative to a Programs menu, and that
// menu. An empty folder means nothing was picked.
struct StartMenuPick {
  std::string folder;
  std::string programs_menu;
};

// The field text after a pick: the picked folder with the start-menu leaf kept at its end and a
// trailing backslash (Games for Maker gives Games\Maker\). Empty when nothing was picked.
std::string StartMenuFieldFromPick(const StartMenuPick& pick, const std::string& start_menu_folder);

// Orders folders, given relative to a Programs menu (Accessories, Accessories\System Tools), as a
// tree: every folder directly followed by its subfolders, siblings in alphabetical order without
// regard to letter case.
void SortAsFolderTree(std::vector<std::string>& folders);

// One item of the chooser's tree: its text and its nesting level (0 at the top).
struct TreeItem {
  std::string text;
  int level = 0;
};

// The tree's items for folders in tree order: each folder's last name at the level of its depth.
std::vector<TreeItem> TreeItemsOf(const std::vector<std::string>& folders);

// The deepest item on `path` (names separated by "\") that the tree holds, or -1 when not even
// the first name matches. Names are compared exactly.
int FindTreePath(const std::vector<TreeItem>& tree, const std::string& path);

// The path of item `selected` (Accessories\System Tools), or "" when `selected` is no item.
std::string TreeItemPath(const std::vector<TreeItem>& tree, int selected);

}  // namespace wizard
