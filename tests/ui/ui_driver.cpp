// A small UI driver for tests under Wine: finds the installer's windows by title and works their
// controls by control number, reads texts and takes screenshots. One command per run:
//   ui_driver windows                           prints the title of every visible top-level window
//   ui_driver wait TITLE [TIMEOUT_MS]          exit 0 when a visible top-level window has TITLE
//   ui_driver gone TITLE [TIMEOUT_MS]          exit 0 when no such window is left
//   ui_driver click TITLE ID                    sends button ID's click to its parent
//   ui_driver press TITLE ID                    presses button ID as the mouse would (BM_CLICK):
//                                               option buttons and check boxes change, a
//                                               disabled button does nothing; returns when the
//                                               press was handled or after two seconds
//   ui_driver state TITLE ID                    prints "visible enabled checked" as 0 or 1
//   ui_driver select TITLE ID INDEX             selects item INDEX of list, drop-down or tree ID
//   ui_driver selection TITLE ID                prints the selected item of tree ID (empty: none)
//   ui_driver focus TITLE ID                    clicks into control ID as the mouse would, which
//                                               takes the keyboard focus from the control holding it
//   ui_driver text TITLE ID                     prints the text of control ID
//   ui_driver items TITLE ID                    prints the items of drop-down or list ID, one per line;
//                                               of a tree, in their order, two blanks a level
//   ui_driver check TITLE ID 0|1                sets check box ID
//   ui_driver type TITLE ID TEXT                sets the text of field ID
//   ui_driver style TITLE ID                    prints the window style of control ID (decimal)
//   ui_driver close TITLE                       sends a close request
//   ui_driver statics TITLE                     prints every static text of the window (message boxes)
//   ui_driver shot TITLE FILE.bmp               saves the window's picture
//   ui_driver enabled TITLE                     prints 1 when the window takes input, else 0
//   ui_driver geometry TITLE [ID]               prints x y width height of the window and the
//                                               width and height of its client area; with ID
//                                               the control's x y width height in its parent
// Controls are found at any depth (inside panels too) by their control number.
// Exit status 0 on success, 1 when the window or control is missing, 2 on a usage error, 3 when
// a control to press is hidden or disabled.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Search {
  const std::string* title;
  HWND found;
};

BOOL CALLBACK MatchTitle(HWND window, LPARAM context) {
  Search* s = reinterpret_cast<Search*>(context);
  char text[512] = {0};
  GetWindowTextA(window, text, sizeof text);
  if (IsWindowVisible(window) && *s->title == text) {
    s->found = window;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK PrintVisibleTitle(HWND window, LPARAM) {
  char text[512] = {0};
  GetWindowTextA(window, text, sizeof text);
  if (IsWindowVisible(window)) printf("%s\n", text);
  return TRUE;
}

HWND FindVisibleWindow(const std::string& title) {
  Search search = {&title, nullptr};
  EnumWindows(MatchTitle, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND WaitWindow(const std::string& title, int timeout_ms) {
  for (int waited = 0;; waited += 100) {
    if (HWND window = FindVisibleWindow(title)) return window;
    if (waited >= timeout_ms) return nullptr;
    Sleep(100);
  }
}

std::string ControlText(HWND control) {
  char text[4096] = {0};
  SendMessageA(control, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  return text;
}

bool SaveBitmap(HWND window, const char* path) {
  RECT rect;
  GetWindowRect(window, &rect);
  int width = rect.right - rect.left, height = rect.bottom - rect.top;
  SetForegroundWindow(window);
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  Sleep(300);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
  SelectObject(memory, old);
  BITMAPINFOHEADER header = {};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  int stride = (width * 3 + 3) & ~3;
  std::string pixels(static_cast<size_t>(stride) * height, '\0');
  GetDIBits(memory, bitmap, 0, height, &pixels[0], reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  BITMAPFILEHEADER file = {};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof header;
  file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
  FILE* out = fopen(path, "wb");
  if (!out) return false;
  fwrite(&file, sizeof file, 1, out);
  fwrite(&header, sizeof header, 1, out);
  fwrite(pixels.data(), 1, pixels.size(), out);
  return fclose(out) == 0;
}

struct ControlSearch {
  int id;
  HWND found;
};

BOOL CALLBACK MatchId(HWND child, LPARAM context) {
  ControlSearch* s = reinterpret_cast<ControlSearch*>(context);
  if (GetDlgCtrlID(child) != s->id) return TRUE;
  s->found = child;
  return FALSE;
}

// The control with this number among all the window's descendants.
HWND FindControl(HWND window, int id) {
  ControlSearch search = {id, nullptr};
  EnumChildWindows(window, MatchId, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

BOOL CALLBACK PrintStatic(HWND child, LPARAM) {
  char window_class[64] = {0};
  GetClassNameA(child, window_class, sizeof window_class);
  if (lstrcmpiA(window_class, "Static") == 0) {
    std::string text = ControlText(child);
    if (!text.empty()) printf("%s\n", text.c_str());
  }
  return TRUE;
}

int Usage() {
  fputs("usage: ui_driver windows | ui_driver wait|gone|click|press|state|select|text|items|check|type|style|close|statics|shot|enabled|geometry TITLE ...\n",
        stderr);
  return 2;
}

bool IsClass(HWND control, const char* name) {
  char window_class[64] = {0};
  GetClassNameA(control, window_class, sizeof window_class);
  return lstrcmpiA(window_class, name) == 0;
}

// A tree's items live in the installer's process: their texts are read through a buffer there.
class RemoteTree {
 public:
  explicit RemoteTree(HWND tree) : tree_(tree) {
    DWORD process_id = 0;
    GetWindowThreadProcessId(tree, &process_id);
    process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, process_id);
    if (process_) buffer_ = VirtualAllocEx(process_, nullptr, kSize, MEM_COMMIT, PAGE_READWRITE);
  }
  ~RemoteTree() {
    if (buffer_) VirtualFreeEx(process_, buffer_, 0, MEM_RELEASE);
    if (process_) CloseHandle(process_);
  }
  bool ok() const { return buffer_ != nullptr; }

  std::string Text(HTREEITEM item) const {
    char* remote = static_cast<char*>(buffer_);
    TVITEMA request = {};
    request.mask = TVIF_TEXT;
    request.hItem = item;
    request.pszText = remote + sizeof request;
    request.cchTextMax = kSize - sizeof request;
    char text[kSize] = {0};
    if (!WriteProcessMemory(process_, remote, &request, sizeof request, nullptr) ||
        !SendMessageA(tree_, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(remote)) ||
        !ReadProcessMemory(process_, remote + sizeof request, text, kSize - sizeof request, nullptr))
      return "?";
    return text;
  }

  HTREEITEM Next(HTREEITEM item, UINT relation) const {
    return reinterpret_cast<HTREEITEM>(SendMessageA(tree_, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
  }

  // Every item in the order the tree shows them (unfolded), with its level.
  template <typename Visit> void ForEach(Visit visit) const { Walk(Next(nullptr, TVGN_ROOT), 0, visit); }

 private:
  static const int kSize = 1024;
  template <typename Visit> void Walk(HTREEITEM item, int level, Visit& visit) const {
    for (; item; item = Next(item, TVGN_NEXT)) {
      visit(item, level);
      Walk(Next(item, TVGN_CHILD), level + 1, visit);
    }
  }
  HWND tree_;
  HANDLE process_ = nullptr;
  void* buffer_ = nullptr;
};

int TreeCommand(const std::string& command, HWND tree, int index) {
  RemoteTree remote(tree);
  if (!remote.ok()) return 1;
  if (command == "items") {
    remote.ForEach([&](HTREEITEM item, int level) { printf("[%s%s]\n", std::string(2 * level, ' ').c_str(), remote.Text(item).c_str()); });
    return 0;
  }
  if (command == "selection") {
    HTREEITEM selected = remote.Next(nullptr, TVGN_CARET);
    printf("%s\n", selected ? remote.Text(selected).c_str() : "");
    return 0;
  }
  // select: the INDEX-th item in the shown order.
  HTREEITEM chosen = nullptr;
  int at = 0;
  remote.ForEach([&](HTREEITEM item, int) { if (at++ == index) chosen = item; });
  if (!chosen) return 1;
  SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(chosen));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "windows") return EnumWindows(PrintVisibleTitle, 0) ? 0 : 1;
  if (argc < 3) return Usage();
  std::string command = argv[1], title = argv[2];
  if (command == "wait") return WaitWindow(title, argc > 3 ? atoi(argv[3]) : 20000) ? 0 : 1;
  if (command == "gone") {
    int timeout = argc > 3 ? atoi(argv[3]) : 20000;
    for (int waited = 0; FindVisibleWindow(title); waited += 100) {
      if (waited >= timeout) return 1;
      Sleep(100);
    }
    return 0;
  }
  HWND window = WaitWindow(title, 20000);
  if (!window) {
    fprintf(stderr, "ui_driver: no window titled '%s'\n", title.c_str());
    return 1;
  }
  if (command == "close") return PostMessageA(window, WM_CLOSE, 0, 0) ? 0 : 1;
  if (command == "shot" && argc == 4) return SaveBitmap(window, argv[3]) ? 0 : 1;
  if (command == "enabled") {
    printf("%d\n", IsWindowEnabled(window) ? 1 : 0);
    return 0;
  }
  if (command == "geometry" && argc == 3) {
    RECT frame, client;
    GetWindowRect(window, &frame);
    GetClientRect(window, &client);
    printf("%ld %ld %ld %ld %ld %ld\n", frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
           client.right, client.bottom);
    return 0;
  }
  if (command == "statics") {
    EnumChildWindows(window, PrintStatic, 0);
    return 0;
  }
  if (argc < 4) return Usage();
  HWND control = FindControl(window, atoi(argv[3]));
  if (!control) {
    fprintf(stderr, "ui_driver: no control %s in '%s'\n", argv[3], title.c_str());
    return 1;
  }
  int id = atoi(argv[3]);
  if (command == "click") {
    PostMessageA(GetParent(control), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
    return 0;
  }
  if (command == "press") {
    // A mouse cannot press what is hidden or disabled.
    if (!IsWindowVisible(control) || !IsWindowEnabled(control)) return 3;
    // A button whose work goes on (Install) holds the sender: wait two seconds at most.
    DWORD_PTR result = 0;
    SendMessageTimeoutA(control, BM_CLICK, 0, 0, SMTO_NORMAL, 2000, &result);
    return 0;
  }
  if (command == "state") {
    printf("%d %d %d\n", IsWindowVisible(control) ? 1 : 0, IsWindowEnabled(control) ? 1 : 0,
           SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0);
    return 0;
  }
  if (command == "geometry") {
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    return 0;
  }
  if (command == "text") {
    printf("%s\n", ControlText(control).c_str());
    return 0;
  }
  if (IsClass(control, WC_TREEVIEWA) && (command == "items" || command == "selection" || command == "select")) {
    return TreeCommand(command, control, argc > 4 ? atoi(argv[4]) : -1);
  }
  if (command == "focus") {
    SendMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageA(control, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    return 0;
  }
  if (command == "items") {
    const bool list = IsClass(control, "ListBox");
    LRESULT count = SendMessageA(control, list ? LB_GETCOUNT : CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      // The wide form: Wine marshals it between processes without a code-page round trip.
      wchar_t wide[512] = {0};
      SendMessageW(control, list ? LB_GETTEXT : CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(wide));
      char item[1024] = {0};
      WideCharToMultiByte(CP_ACP, 0, wide, -1, item, sizeof item, nullptr, nullptr);
      printf("[%s]\n", item);
    }
    return 0;
  }
  if (command == "select" && argc == 5) {
    const bool combo = IsClass(control, "ComboBox");
    SendMessageA(control, combo ? CB_SETCURSEL : LB_SETCURSEL, atoi(argv[4]), 0);
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, combo ? CBN_SELCHANGE : LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(control));
    return 0;
  }
  if (command == "check" && argc == 5) {
    SendMessageA(control, BM_SETCHECK, atoi(argv[4]) ? BST_CHECKED : BST_UNCHECKED, 0);
    return 0;
  }
  if (command == "type" && argc == 5) return SendMessageA(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(argv[4])) ? 0 : 1;
  if (command == "style") {
    printf("%lu\n", static_cast<unsigned long>(GetWindowLongA(control, GWL_STYLE)));
    return 0;
  }
  return Usage();
}
