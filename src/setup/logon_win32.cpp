// The administrator logon: the logon window with its own event loop, the logon and impersonation
// of the account typed in, and its end; see logon.h.
#include "setup/logon.h"

#include <windows.h>

#include "language/language_table.h"
#include "platform/account.h"
#include "platform/caption_window_win32.h"
#include "platform/exit_codes.h"
#include "platform/handles_win32.h"
#include "platform/log.h"
#include "platform/system.h"
#include "setup/session.h"

namespace setup {
namespace {

const char kWindowClass[] = "KorrivantLogon";
const int kClientWidth = 260, kClientHeight = 135;
// Room for the longest user name and password the field takes, and the closing zero.
const int kFieldLimit = 255;

struct LogonWindowState {
  AdminLogonState* logon = nullptr;
  bool done = false;
};

// The thread impersonates the new account already; the token of an earlier logon is closed.
void KeepLogon(AdminLogonState& logon, void* token) {
  const platform::UniqueKernelHandle previous(static_cast<HANDLE>(logon.LogonToken));
  logon.LogonToken = token;
  logon.AdminLogon = true;
}

// Reads both fields and logs on; the password's copy is wiped before anything else happens. A
// failed logon shows its message and empties both fields.
void TryLogon(HWND window, LogonWindowState& state) {
  char user[kFieldLimit + 1] = {0};
  char password[kFieldLimit + 1] = {0};
  GetDlgItemTextA(window, kLogonUserField, user, sizeof user);
  GetDlgItemTextA(window, kLogonPasswordField, password, sizeof password);
  void* token = LogonAsUser(user, ".", password);
  SecureZeroMemory(password, sizeof password);
  // The user name only: the password never reaches the log.
  platform::Log(token ? "administrator logon succeeded: " : "administrator logon failed: ", user);
  if (token) {
    KeepLogon(*state.logon, token);
    state.done = true;
    return;
  }
  platform::ShowMessage(language::Text(language::kRQ7_Msg), language::Text(language::kRQ7_Titel),
                        MB_OK | MB_ICONERROR);
  SetDlgItemTextA(window, kLogonUserField, "");
  SetDlgItemTextA(window, kLogonPasswordField, "");
  SetFocus(GetDlgItem(window, kLogonUserField));
}

LRESULT CALLBACK LogonProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  LogonWindowState* state = reinterpret_cast<LogonWindowState*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  switch (message) {
    case WM_CLOSE:
      if (state) state->done = true;
      return 0;
    case WM_COMMAND:
      if (state && LOWORD(wparam) == kLogonButton && HIWORD(wparam) == BN_CLICKED) TryLogon(window, *state);
      return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

// The logon button's font: "System", 10 points, bold.
HFONT CreateButtonFont() {
  HDC screen = GetDC(nullptr);
  const int height = -MulDiv(10, screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96, 72);
  if (screen) ReleaseDC(nullptr, screen);
  return CreateFontA(height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "System");
}

// The controls in their order of creation; false when one is missing.
bool CreateControls(HWND window, HFONT button_font) {
  using language::Text;
  HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
  HWND user_label = platform::CreateChildControl(window, "STATIC", Text(language::kLoginAdmin_User).c_str(),
                                                 SS_RIGHT, 20, 27, 90, 15, kLogonUserLabel, font);
  HWND user = platform::CreateChildControl(window, "EDIT", "", WS_TABSTOP | ES_AUTOHSCROLL, 115, 25, 120, 20,
                                           kLogonUserField, font, WS_EX_CLIENTEDGE);
  HWND password_label = platform::CreateChildControl(window, "STATIC", Text(language::kLoginAdmin_Password).c_str(),
                                                     SS_RIGHT, 20, 62, 90, 15, kLogonPasswordLabel, font);
  HWND password = platform::CreateChildControl(window, "EDIT", "", WS_TABSTOP | ES_AUTOHSCROLL | ES_PASSWORD, 115,
                                               60, 120, 20, kLogonPasswordField, font, WS_EX_CLIENTEDGE);
  HWND button = platform::CreateChildControl(window, "BUTTON", Text(language::kButtons_Login).c_str(),
                                             WS_TABSTOP | BS_PUSHBUTTON, 90, 104, 80, 22, kLogonButton,
                                             button_font ? static_cast<HGDIOBJ>(button_font) : font);
  // The frame lies below the fields; clipped by them, it never paints over them.
  HWND frame = platform::CreateChildControl(window, "STATIC", "", WS_CLIPSIBLINGS, 10, 10, 240, 85, kLogonFrame,
                                            font, WS_EX_STATICEDGE);
  if (!user_label || !user || !password_label || !password || !button || !frame) return false;
  SendMessageA(user, EM_LIMITTEXT, kFieldLimit, 0);
  SendMessageA(password, EM_LIMITTEXT, kFieldLimit, 0);
  return true;
}

}  // namespace

void* LogonAsUser(const std::string& user, const std::string& domain, const char* password) {
  platform::UniqueKernelHandle token(
      static_cast<HANDLE>(platform::LogonInteractive(user, domain.empty() ? "." : domain, password)));
  if (!token.valid() || !ImpersonateLoggedOnUser(token.get())) return nullptr;
  return token.release();
}

void EndAdminLogon(AdminLogonState& logon) {
  if (!logon.LogonToken) return;
  RevertToSelf();
  platform::UniqueKernelHandle closed(static_cast<HANDLE>(logon.LogonToken));
  logon.LogonToken = nullptr;
}

void AdminLogonDialog(AdminLogonState& logon) {
  platform::RegisterCaptionWindowClass(kWindowClass, LogonProc);
  const DWORD style = platform::kClosableWindowStyle;
  const SIZE size = platform::CaptionWindowSize(kClientWidth, kClientHeight, style);
  const POINT centred = {(GetSystemMetrics(SM_CXSCREEN) - size.cx) / 2, (GetSystemMetrics(SM_CYSCREEN) - size.cy) / 2};
  // The state and the font outlive the window's last messages: their owners come first.
  LogonWindowState state;
  state.logon = &logon;
  const platform::UniqueFont button_font(CreateButtonFont());
  const platform::UniqueWindow owned_window(platform::CreateCaptionWindow(
      kWindowClass, " " + language::Text(language::kLoginAdmin_Window), size, centred, nullptr, style));
  HWND window = owned_window.get();
  if (!window) return;
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));
  if (!CreateControls(window, button_font.get())) return;
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  SetFocus(GetDlgItem(window, kLogonUserField));

  platform::RunWindowUntil(window, state.done);
}

void RefuseAdminLogon(InstallOutcome& outcome) {
  platform::Log("administrator rights needed: no logon offered in an unattended run");
  RecordExitCode(outcome, platform::kExitAdminRightsNeeded);
}

}  // namespace setup
