// The folder choosers; see folder_choosers_win32.h.
#include "wizard/folder_choosers_win32.h"

#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <vector>

#include "language/language_table.h"
#include "paths/special_folders.h"
#include "platform/caption_window_win32.h"
#include "platform/file.h"
#include "platform/handles_win32.h"
#include "platform/system.h"
#include "text/text.h"
#include "wizard/folder_rules.h"

namespace wizard {
namespace {

using language::Text;

// Reads at most MAX_PATH * 2 - 1 characters; longer text is cut.
std::string TextOf(HWND control) {
  char text[MAX_PATH * 2] = {0};
  GetWindowTextA(control, text, sizeof text);
  return text;
}

void SetTextOf(HWND control, const std::string& text) { SetWindowTextA(control, text.c_str()); }

// The folder browser opens in the proposed program folder.
int CALLBACK BrowserStarted(HWND browser, UINT message, LPARAM, LPARAM start_folder) {
  // start_folder is the string pointer that ChooseProgramFolder puts in lParam. TRUE tells the
  // browser it is a path, not an item list.
  if (message == BFFM_INITIALIZED) SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, start_folder);
  return 0;
}

// --- The start-menu chooser -------------------------------------------------------------------

const char kChooserClass[] = "KorrivantStartMenuChooser";
const int kChooserWidth = 250, kChooserHeight = 350;

// Which Programs menus the chooser lists.
enum MenuMode { kNoMenu = 0, kCurrentUser = 1, kAllUsers = 2, kBothMenus = 3 };

// Adds every folder below `folder` to `folders`, relative to `root`, each once. Paths longer than
// the system's limit cannot be listed, which also ends a loop of folder links.
void CollectSubfolders(std::string folder, std::vector<std::string>& folders, const std::string& root) {
  // With a trailing backslash, folder + name forms the child's path.
  folder = paths::WithTrailingBackslash(folder);
  platform::ForEachEntry(folder, [&](const std::string& name, bool is_folder) {
    if (!is_folder) return;
    // The recursion runs before the push, so children come before their parent. The sort in
    // ListProgramsFolders restores tree order.
    CollectSubfolders(folder + name, folders, root);
    // Removing the root leaves a name relative to its menu, so the same subfolder in both menus
    // compares equal and is kept once.
    const std::string relative = text::ReplaceAll(folder + name, root, "");
    for (const std::string& known : folders) {
      if (known == relative) return;
    }
    folders.push_back(relative);
  });
}

// mode is a bit mask: each bit adds one menu, and kBothMenus merges both. A menu whose path is
// empty is skipped.
std::vector<std::string> ListProgramsFolders(int mode) {
  std::vector<std::string> folders;
  if (mode & kCurrentUser) {
    const std::string menu = paths::SpecialFolder(paths::FolderPrograms);
    if (!menu.empty()) CollectSubfolders(menu, folders, menu);
  }
  if (mode & kAllUsers) {
    const std::string menu = paths::SpecialFolder(paths::FolderCommonPrograms);
    if (!menu.empty()) CollectSubfolders(menu, folders, menu);
  }
  SortAsFolderTree(folders);
  return folders;
}

// items and handles are parallel, and each tree item's lParam holds its index into both.
struct Chooser {
  HWND window = nullptr;
  std::vector<TreeItem> items;     // the tree's items in their order
  std::vector<HTREEITEM> handles;  // the same items in the tree control
  bool done = false;
  StartMenuPick pick;

  HWND Control(int id) const { return GetDlgItem(window, id); }
  bool AllUsers() const { return SendMessageA(Control(kAllUsersMenu), BM_GETCHECK, 0, 0) == BST_CHECKED; }
};

// Fills the tree with the folders of the Programs menus of `mode`, every folder unfolded.
void FillTree(Chooser& c, int mode) {
  HWND tree = c.Control(kFolderTree);
  SendMessageA(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  c.items = TreeItemsOf(ListProgramsFolders(mode));
  c.handles.clear();
  std::vector<HTREEITEM> last_at_level;
  for (size_t i = 0; i < c.items.size(); ++i) {
    // The level is clamped to the known depth, so an item more than one level deeper than the one
    // before hangs under the deepest known item.
    const size_t level = std::min<size_t>(c.items[i].level, last_at_level.size());
    TVINSERTSTRUCTA insert = {};
    insert.hParent = level == 0 ? TVI_ROOT : last_at_level[level - 1];
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    insert.item.pszText = const_cast<char*>(c.items[i].text.c_str());
    insert.item.lParam = static_cast<LPARAM>(i);
    HTREEITEM item = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    // Trace with levels 0, 1, 1, 0: the first goes under the root; the second under the first; the
    // third also under the first, replacing the second; the fourth at the root, leaving one entry.
    last_at_level.resize(level);
    last_at_level.push_back(item);
    c.handles.push_back(item);
  }
  // Without expand buttons every folder is shown open.
  for (HTREEITEM item : c.handles) SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
  // Clears the selection, so nothing counts as picked until the user or the preselection selects
  // an item.
  SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, 0);
}

int SelectedIndex(const Chooser& c) {
  HWND tree = c.Control(kFolderTree);
  TVITEMA item = {};
  item.mask = TVIF_PARAM;
  item.hItem = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
  // -1 when no item is selected or the item cannot be read.
  if (!item.hItem || !SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return -1;
  return static_cast<int>(item.lParam);
}

void Apply(Chooser& c) {
  const std::string folder = TreeItemPath(c.items, SelectedIndex(c));
  // done is set before the check, so an empty pick shows the error and still closes the chooser
  // with nothing picked.
  c.done = true;
  if (folder.empty()) {
    platform::ShowMessage(Text(language::kRQ1_Msg), " " + Text(language::kRQ1_Titel), MB_OK | MB_ICONERROR);
    return;
  }
  c.pick.folder = folder;
  // The menu is taken from the all-users radio button as it stands at Apply.
  c.pick.programs_menu = paths::SpecialFolder(c.AllUsers() ? paths::FolderCommonPrograms : paths::FolderPrograms);
}

LRESULT CALLBACK ChooserProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  Chooser* c = reinterpret_cast<Chooser*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (c && message == WM_CLOSE) {
    c->done = true;
    return 0;
  }
  if (c && message == WM_COMMAND && HIWORD(wparam) == BN_CLICKED) {
    switch (LOWORD(wparam)) {
      case kCurrentUserMenu:
      case kAllUsersMenu: {
        const bool current = SendMessageA(c->Control(kCurrentUserMenu), BM_GETCHECK, 0, 0) == BST_CHECKED;
        // The two auto radio buttons exclude each other, so the tree is refilled with the one menu
        // whose button is checked.
        FillTree(*c, (current ? kCurrentUser : kNoMenu) | (c->AllUsers() ? kAllUsers : kNoMenu));
        return 0;
      }
      case kApply:
      case IDOK:  // Enter
        Apply(*c);
        return 0;
      case IDCANCEL:  // Escape
        c->done = true;
        return 0;
    }
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

bool CreateChooserControls(HWND window) {
  HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
  using platform::CreateChildControl;
  // The && chain stops at the first control that fails.
  return CreateChildControl(window, "BUTTON", Text(language::kButtons_Apply).c_str(),
                            WS_TABSTOP | BS_DEFPUSHBUTTON, 85, 319, 80, 22, kApply, font) &&
         CreateChildControl(window, WC_TREEVIEWA, "",
                            WS_TABSTOP | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS, 10, 10, 230, 280,
                            kFolderTree, font, WS_EX_CLIENTEDGE) &&
         CreateChildControl(window, "BUTTON", Text(language::kRQ3_User).c_str(),
                            WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 10, 295, 115, 15, kCurrentUserMenu, font) &&
         CreateChildControl(window, "BUTTON", Text(language::kRQ3_AllUsers).c_str(), BS_AUTORADIOBUTTON, 125, 295,
                            115, 15, kAllUsersMenu, font);
}

// The chooser window over the main window, with its own event loop until Apply or a close
// request; the main window takes no input meanwhile. Returns the folder picked, if any.
StartMenuPick RunStartMenuChooser(HWND main_window, const std::string& field_text) {
  platform::RegisterCaptionWindowClass(kChooserClass, ChooserProc);
  const DWORD style = platform::kClosableWindowStyle;
  const SIZE size = platform::CaptionWindowSize(kChooserWidth, kChooserHeight, style);
  // The chooser is centred over the main window, or over the screen when there is none.
  RECT over = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (main_window) GetWindowRect(main_window, &over);
  const POINT at = {(over.left + over.right - size.cx) / 2, (over.top + over.bottom - size.cy) / 2};
  Chooser c;
  const platform::UniqueWindow window(platform::CreateCaptionWindow(
      kChooserClass, " " + Text(language::kRQ3_Titel), size, at, main_window, style));
  c.window = window.get();
  // Both early returns come before the main window is disabled, so it stays usable, and the pick
  // is empty.
  if (!c.window) return c.pick;
  SetWindowLongPtrA(c.window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&c));
  if (!CreateChooserControls(c.window)) return c.pick;
  EnableWindow(main_window, FALSE);
  SendMessageA(c.Control(kCurrentUserMenu), BM_SETCHECK, BST_CHECKED, 0);
  FillTree(c, kCurrentUser);
  ShowWindow(c.window, SW_SHOW);
  SetForegroundWindow(c.window);
  HWND tree = c.Control(kFolderTree);
  SetFocus(tree);
  // Selects the item matching the field's current text; with no match, nullptr clears the
  // selection.
  const int preselected = FindTreePath(c.items, field_text);
  SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET,
               reinterpret_cast<LPARAM>(preselected >= 0 ? c.handles[preselected] : nullptr));

  platform::RunWindowUntil(c.window, c.done);
  // The main window takes input again before the chooser goes, so that it becomes active.
  EnableWindow(main_window, TRUE);
  return c.pick;
}

}  // namespace

// The field is written only when the rule changed its text.
void ProgramFolderFieldLeft(const MainWindow& main, const setup::InstallPlan& plan) {
  HWND field = main.Control(kProgDirField);
  const std::string before = TextOf(field);
  const std::string after = ProgramFolderFieldRule(before, plan.ProgDirLeaf, plan.ProposedProgDir);
  if (after != before) SetTextOf(field, after);
}

void ChooseProgramFolder(const MainWindow& main, const setup::InstallPlan& plan) {
  const std::string start = BrowserStartFolder(plan.ProposedProgDir);
  const std::string instruction = Text(language::kRQ2_Titel);
  BROWSEINFOA browse = {};
  browse.hwndOwner = platform::OwnForegroundWindow();
  browse.lpszTitle = instruction.c_str();
  browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  browse.lpfn = BrowserStarted;
  browse.lParam = reinterpret_cast<LPARAM>(start.c_str());
  // The browser of the new style needs COM on this thread, in a single-threaded apartment.
  const HRESULT com = CoInitialize(nullptr);
  char path[MAX_PATH] = {0};
  bool chosen = false;
  {
    // The inner scope ends the item list's owner before CoUninitialize runs.
    const platform::UniqueItemIdList item(SHBrowseForFolderA(&browse));
    // An empty path counts as no choice.
    chosen = item.valid() && SHGetPathFromIDListA(item.get(), path) && path[0];
  }
  if (SUCCEEDED(com)) CoUninitialize();
  if (chosen) SetTextOf(main.Control(kProgDirField), ProgramFolderFromPick(path, plan.ProgDirLeaf));
}

void StartMenuFieldLeft(const MainWindow& main, const StartMenuChoice& choice, setup::InstallPlan& plan) {
  HWND field = main.Control(kMenuDirField);
  const std::string before = TextOf(field);
  const std::string after = StartMenuFieldRule(before, plan.StartMenuFolder);
  if (after != before) SetTextOf(field, after);
  // StartMenuDir is rebuilt from the field on every leave, using the menu chosen last.
  plan.StartMenuDir = StartMenuPath(choice.programs_menu, after);
}

void ChooseStartMenuFolder(MainWindow& main, StartMenuChoice& choice, setup::InstallPlan& plan) {
  const StartMenuPick pick = RunStartMenuChooser(main.window.get(), TextOf(main.Control(kMenuDirField)));
  const std::string field_text = StartMenuFieldFromPick(pick, plan.StartMenuFolder);
  // Empty field text means nothing was picked, so the field, the choice and the plan stay
  // untouched.
  if (field_text.empty()) return;
  SetTextOf(main.Control(kMenuDirField), field_text);
  choice.programs_menu = pick.programs_menu;
  plan.StartMenuDir = StartMenuPath(pick.programs_menu, field_text);
}

}  // namespace wizard
