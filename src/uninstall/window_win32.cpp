// The uninstaller's window; see window.h.
#include "uninstall/window.h"

#include <windows.h>

#include "platform/caption_window_win32.h"
#include "platform/handles_win32.h"
#include "platform/waiting_messages_win32.h"

namespace uninstall {
namespace {

const char kWindowClass[] = "KorrivantUninstall";
const int kClientWidth = 400, kClientHeight = 178;

// Shared by RunUninstallWindow and UninstallProc through GWLP_USERDATA. removing blocks input
// while the handler runs, removed records a finished removal, and done ends the message loop.
struct WindowState {
  RemoveHandler remove = nullptr;
  void* context = nullptr;
  const records::UninstallData* data = nullptr;
  bool removing = false;
  bool removed = false;
  bool done = false;
};

bool IsChecked(HWND window, int id) {
  return SendMessageA(GetDlgItem(window, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void RunRemoval(HWND window, WindowState& state) {
  // All three inputs are disabled before the handler runs, so no second click can start it again.
  state.removing = true;
  EnableWindow(GetDlgItem(window, kUninstallOk), FALSE);
  EnableWindow(GetDlgItem(window, kUninstallCancel), FALSE);
  EnableWindow(GetDlgItem(window, kUninstallDeleteAll), FALSE);
  // Lets waiting messages be handled before the handler holds this thread.
  platform::DispatchWaitingMessages();
  const std::string status = state.remove(state.context, IsChecked(window, kUninstallDeleteAll));
  state.removing = false;
  // An empty status means the user backed out of a later question: the window closes at once and
  // removed stays false.
  if (status.empty()) {
    state.done = true;
    return;
  }
  // Switches to the finished state: the status shows, Cancel hides and OK turns into Ready, whose
  // next press closes the window.
  state.removed = true;
  SetDlgItemTextA(window, kUninstallStatus, status.c_str());
  ShowWindow(GetDlgItem(window, kUninstallStatus), SW_SHOW);
  ShowWindow(GetDlgItem(window, kUninstallCancel), SW_HIDE);
  SetDlgItemTextA(window, kUninstallOk, state.data->Ready.c_str());
  EnableWindow(GetDlgItem(window, kUninstallOk), TRUE);
  SetFocus(GetDlgItem(window, kUninstallOk));
}

LRESULT CALLBACK UninstallProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // Null until RunUninstallWindow stores the state, so messages sent during creation go straight
  // to DefWindowProcA.
  WindowState* state = reinterpret_cast<WindowState*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  switch (message) {
    case WM_CLOSE:
      // The removal cannot be stopped half-way.
      if (state && !state->removing) state->done = true;
      // Returning 0 keeps DefWindowProcA from destroying the window; the loop ends through done
      // instead.
      return 0;
    case WM_COMMAND:
      if (!state || state->removing || HIWORD(wparam) != BN_CLICKED) break;
      // Before the removal OK starts it; after it, OK (now Ready) closes.
      if (LOWORD(wparam) == kUninstallCancel || (LOWORD(wparam) == kUninstallOk && state->removed)) {
        state->done = true;
      } else if (LOWORD(wparam) == kUninstallOk) {
        RunRemoval(window, *state);
      }
      return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

// Copies the description of the base font and sets it bold. Returns nullptr if either step fails,
// and the product line then keeps the normal font.
HFONT CreateBoldFont(HGDIOBJ base) {
  LOGFONTA font = {};
  if (!GetObjectA(base, sizeof font, &font)) return nullptr;
  font.lfWeight = FW_BOLD;
  return CreateFontIndirectA(&font);
}

bool CreateControls(HWND window, const records::UninstallData& d, bool offer_delete_all, HFONT bold) {
  using platform::CreateChildControl;
  HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
  std::string product = d.ProgName;
  // For example, name "App", VersionText "Version" and Version "2" give "App   Version 2".
  if (!d.Version.empty()) product += "   " + d.VersionText + " " + d.Version;
  HWND controls[] = {
      CreateChildControl(window, "STATIC", d.Msg.c_str(), 0, 24, 22, 352, 30, kUninstallMessage, font),
      CreateChildControl(window, "STATIC", d.UninstInfo.c_str(), 0, 24, 56, 352, 16, kUninstallInfo, font),
      CreateChildControl(window, "STATIC", product.c_str(), SS_NOPREFIX, 24, 76, 352, 18, kUninstallProduct,
                         bold ? static_cast<HGDIOBJ>(bold) : font),
      CreateChildControl(window, "BUTTON", d.DelAll.c_str(), WS_TABSTOP | BS_AUTOCHECKBOX, 24, 104, 352, 20,
                         kUninstallDeleteAll, font),
      CreateChildControl(window, "STATIC", "", SS_NOPREFIX, 12, 148, 210, 18, kUninstallStatus, font),
      CreateChildControl(window, "BUTTON", d.OK.c_str(), WS_TABSTOP | BS_DEFPUSHBUTTON, 228, 144, 76, 24, kUninstallOk,
                         font),
      CreateChildControl(window, "BUTTON", d.Cancel.c_str(), WS_TABSTOP | BS_PUSHBUTTON, 312, 144, 76, 24,
                         kUninstallCancel, font),
      // The frame lies below the texts; clipped by them, it never paints over them.
      CreateChildControl(window, "STATIC", "", WS_CLIPSIBLINGS, 12, 12, 376, 122, kUninstallFrame, font,
                         WS_EX_STATICEDGE),
  };
  // One control that failed to appear makes the whole window fail.
  for (HWND control : controls)
    if (!control) return false;
  ShowWindow(GetDlgItem(window, kUninstallStatus), SW_HIDE);
  // The hidden checkbox can never be checked, so RunRemoval always reads it as unchecked.
  if (!offer_delete_all) ShowWindow(GetDlgItem(window, kUninstallDeleteAll), SW_HIDE);
  return true;
}

}  // namespace

bool RunUninstallWindow(const records::UninstallData& data, bool offer_delete_all, RemoveHandler remove,
                        void* context) {
  platform::RegisterCaptionWindowClass(kWindowClass, UninstallProc);
  const DWORD style = platform::kClosableWindowStyle;
  const SIZE size = platform::CaptionWindowSize(kClientWidth, kClientHeight, style);
  const POINT centred = {(GetSystemMetrics(SM_CXSCREEN) - size.cx) / 2, (GetSystemMetrics(SM_CYSCREEN) - size.cy) / 2};
  // Declared before the window's owner, so the state outlives the window that points at it.
  WindowState state;
  state.remove = remove;
  state.context = context;
  state.data = &data;
  const platform::UniqueFont bold(CreateBoldFont(GetStockObject(DEFAULT_GUI_FONT)));
  const platform::UniqueWindow owned_window(
      platform::CreateCaptionWindow(kWindowClass, " " + data.Titel, size, centred, nullptr, style));
  HWND window = owned_window.get();
  // A window that cannot be created counts as no removal.
  if (!window) return false;
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));
  if (!CreateControls(window, data, offer_delete_all, bold.get())) return false;
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  SetFocus(GetDlgItem(window, kUninstallOk));

  platform::RunWindowUntil(window, state.done);
  // True only when the handler returned a non-empty status.
  return state.removed;
}

}  // namespace uninstall
