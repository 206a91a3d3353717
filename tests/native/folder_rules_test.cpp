// The settings page's folder rules and the start-menu chooser's tree, as tables of cases.
#include "wizard/folder_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace wizard;

TEST(FolderRules, ProgramFolderFieldLeft) {
  struct Case {
    const char* field;
    const char* leaf;
    const char* expected;
  } cases[] = {
      {"D:\\Apps", "MyApp", "D:\\Apps\\MyApp"},
      {"D:\\Apps\\", "MyApp", "D:\\Apps\\MyApp"},
      {"D:\\MyApp Files", "MyApp", "D:\\MyApp Files"},  // contains the name: left as typed
      {"D:\\MyApp", "MyApp", "D:\\MyApp"},               // not even a backslash added
      {"d:\\myapp", "MyApp", "d:\\myapp\\MyApp"},        // the name is found with its case only
      {"D:\\Apps", "", "D:\\Apps\\"},                    // no name: just the backslash
      {"", "MyApp", "C:\\Program Files\\MyApp"},         // emptied: the proposed folder again
      {"   ", "MyApp", "C:\\Program Files\\MyApp"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProgramFolderFieldRule(c.field, c.leaf, "C:\\Program Files\\MyApp"), c.expected) << c.field;
  }
}

TEST(FolderRules, ProgramFolderBrowser) {
  EXPECT_EQ(BrowserStartFolder("C:\\Program Files\\MyApp\\"), "C:\\Program Files\\MyApp");
  EXPECT_EQ(BrowserStartFolder("C:\\"), "C:\\");
  EXPECT_EQ(BrowserStartFolder("C:\\Apps"), "C:\\Apps");
  struct Case {
    const char* picked;
    const char* expected;
  } cases[] = {
      {"D:\\MyApp\\", "D:\\MyApp\\"},
      {"D:\\MyApp", "D:\\MyApp\\"},
      {"D:\\", "D:\\MyApp"},
      {"D:\\Tools", "D:\\Tools\\MyApp"},
      {"D:\\myapp", "D:\\myapp\\MyApp"},
      {"D:\\NotMyApp", "D:\\NotMyApp\\"},  // ends with the name: kept
  };
  for (const Case& c : cases) EXPECT_EQ(ProgramFolderFromPick(c.picked, "MyApp"), c.expected) << c.picked;
}

TEST(FolderRules, StartMenuLeafAndField) {
  EXPECT_EQ(StartMenuLeaf("Maker"), "Maker");
  EXPECT_EQ(StartMenuLeaf("Maker\\Tool"), "Tool");
  EXPECT_EQ(StartMenuLeaf("Maker\\Tool\\"), "Tool");
  struct Case {
    const char* field;
    const char* expected;
  } cases[] = {
      {"", "Maker"},
      {"Tools", "Tools\\Maker"},
      {"Tools\\", "Tools\\Maker"},
      {"Tools\\Maker", "Tools\\Maker"},
      {"Maker Suite", "Maker Suite"},  // contains the folder: kept
      {"maker", "maker\\Maker"},
  };
  for (const Case& c : cases) EXPECT_EQ(StartMenuFieldRule(c.field, "Maker"), c.expected) << c.field;
}

TEST(FolderRules, StartMenuPick) {
  const std::string menu = "C:\\Users\\me\\Start Menu\\Programs\\";
  struct Case {
    const char* folder;
    const char* start_menu_folder;
    const char* field;
  } cases[] = {
      {"Games", "Maker", "Games\\Maker\\"},
      {"Games\\", "Maker", "Games\\Maker\\"},
      {"Maker", "Maker", "Maker\\"},
      {"Games\\Maker", "Maker", "Games\\Maker\\"},
      {"Games", "Maker\\Tool", "Games\\Tool\\"},  // the leaf of a nested folder
      {"", "Maker", ""},                           // nothing picked
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StartMenuFieldFromPick({c.folder, menu}, c.start_menu_folder), c.field) << c.folder;
  }
  EXPECT_EQ(StartMenuPath(menu, "Games\\Maker"), menu + "Games\\Maker\\");
  EXPECT_EQ(StartMenuPath("C:\\Menu", "Games\\Maker\\"), "C:\\Menu\\Games\\Maker\\");
}

TEST(FolderTree, OrderLevelsAndPaths) {
  std::vector<std::string> folders = {"games 2", "Accessories\\System Tools", "Games\\Chess", "Games", "accessories\\a",
                                      "Accessories", "Zip", "Games\\Chess\\Rules", "Games 2\\x"};
  SortAsFolderTree(folders);
  const std::vector<std::string> ordered = {"Accessories", "accessories\\a", "Accessories\\System Tools", "Games",
                                            "Games\\Chess", "Games\\Chess\\Rules", "games 2", "Games 2\\x", "Zip"};
  EXPECT_EQ(folders, ordered);

  const std::vector<TreeItem> tree = TreeItemsOf(folders);
  ASSERT_EQ(tree.size(), folders.size());
  EXPECT_EQ(tree[2].text, "System Tools");
  EXPECT_EQ(tree[2].level, 1);
  EXPECT_EQ(tree[5].text, "Rules");
  EXPECT_EQ(tree[5].level, 2);
  EXPECT_EQ(tree[6].level, 0);

  // Every item's path leads back to it.
  for (int i = 0; i < static_cast<int>(tree.size()); ++i) {
    const std::string path = TreeItemPath(tree, i);
    EXPECT_EQ(FindTreePath(tree, path), i) << path;
  }
  EXPECT_EQ(TreeItemPath(tree, 5), "Games\\Chess\\Rules");
  EXPECT_EQ(TreeItemPath(tree, -1), "");
  EXPECT_EQ(TreeItemPath(tree, static_cast<int>(tree.size())), "");

  struct Case {
    const char* path;
    int expected;
  } cases[] = {
      {"Games\\Chess\\", 4},          // a trailing backslash does no harm
      {"Games\\Go", 3},               // the deepest folder on the path that exists
      {"Games\\Chess\\Rules\\More", 5},
      {"games", -1},                  // names compared with their case
      {"Nothing", -1},
      {"", -1},
      {"Chess", -1},                  // a subfolder is no top-level folder
      {"games 2\\x", 7},
  };
  for (const Case& c : cases) EXPECT_EQ(FindTreePath(tree, c.path), c.expected) << c.path;
  EXPECT_EQ(FindTreePath({}, "Games"), -1);
}

}  // namespace
