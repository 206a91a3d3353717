// The language choice window: a caption without system menu, a drop-down list and OK, with its
// own event loop.
#include "language/selection_window.h"

#include <windows.h>

#include "platform/caption_window_win32.h"
#include "platform/handles_win32.h"

namespace language {
namespace {

// Registered through platform::RegisterCaptionWindowClass with ChoiceProc as its window procedure.
const char kWindowClass[] = "KorrivantLanguageChoice";
const char kWindowTitle[] = " Korrivant";
// Client area in pixels, sized to the controls below: the list spans x 5 to 135 and the button x
// 40 to 100.
const int kClientWidth = 140, kClientHeight = 55;

// Shared between ChoiceProc and the event loop through the window's GWLP_USERDATA slot. result
// stays -1 unless OK is clicked while an item is selected.
struct ChoiceState {
  bool done = false;
  int result = -1;
};

LRESULT CALLBACK ChoiceProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // Null for messages that arrive during creation, before LanguageSelectionWindow stores the
  // pointer, so each handler checks it.
  ChoiceState* state = reinterpret_cast<ChoiceState*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  switch (message) {
    case WM_CLOSE:
      // The window is not destroyed here. The loop ends instead, and owned_window destroys the
      // window when the function returns.
      if (state) state->done = true;
      return 0;
    case WM_COMMAND:
      if (state && LOWORD(wparam) == kLanguageOkControl && HIWORD(wparam) == BN_CLICKED) {
        LRESULT selected = SendDlgItemMessageA(window, kLanguageListControl, CB_GETCURSEL, 0, 0);
        // Since the first item is preselected, this happens only for an empty list, and the window
        // then stays open.
        if (selected != CB_ERR) {
          state->result = static_cast<int>(selected);
          state->done = true;
        }
      }
      return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

HWND CreateChild(HWND parent, const char* window_class, const char* caption, DWORD style, int x, int y, int width,
                 int height, int id) {
  // Every child gets WS_TABSTOP and the stock GUI font.
  return platform::CreateChildControl(parent, window_class, caption, WS_TABSTOP | style, x, y, width, height, id,
                                      GetStockObject(DEFAULT_GUI_FONT));
}

}  // namespace

int LanguageSelectionWindow(const std::vector<std::string>& file_names) {
  platform::RegisterCaptionWindowClass(kWindowClass, ChoiceProc);
  const SIZE size = platform::CaptionWindowSize(kClientWidth, kClientHeight);
  const POINT centred = {(GetSystemMetrics(SM_CXSCREEN) - size.cx) / 2, (GetSystemMetrics(SM_CYSCREEN) - size.cy) / 2};
  ChoiceState state;  // before the window's owner, so that it outlives the window's last messages
  const platform::UniqueWindow owned_window(
      platform::CreateCaptionWindow(kWindowClass, kWindowTitle, size, centred, nullptr));
  HWND window = owned_window.get();
  if (!window) return -1;
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));
  // For a drop-down list, the height of 200 is the height of the opened list, not of the closed
  // box.
  HWND list = CreateChild(window, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL, 5, 5, 130, 200, kLanguageListControl);
  HWND ok = CreateChild(window, "BUTTON", "OK", BS_PUSHBUTTON, 40, 32, 60, 18, kLanguageOkControl);
  // Returning here lets owned_window destroy the partly built window.
  if (!list || !ok) return -1;
  for (const std::string& name : file_names) {
    // A blank plus the name up to its first ".", so "german.lng" shows as " german"; a name
    // without "." is shown whole. Without CBS_SORT, items keep their order, so the returned index
    // is an index into file_names.
    std::string item = " " + name.substr(0, name.find('.'));
    SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  }
  SendMessageA(list, CB_SETCURSEL, 0, 0);
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);

  // The loop watches state.done, which ChoiceProc sets on OK or on a close request.
  platform::RunWindowUntil(window, state.done);
  return state.result;
}

}  // namespace language
