// Caption windows; see caption_window_win32.h.
#include "platform/caption_window_win32.h"

namespace platform {

// The background takes the system-colour form, the colour index plus one. A failed registration is
// not reported, so a second call with the same name is harmless.
void RegisterCaptionWindowClass(const char* class_name, WNDPROC procedure) {
  WNDCLASSA window_class = {};
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = GetModuleHandleA(nullptr);
  window_class.hCursor = LoadCursor(nullptr, IDC_ARROW);
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = class_name;
  RegisterClassA(&window_class);
}

// Without a foreground window the process id stays 0, which never equals this process's id, so
// null comes back.
HWND OwnForegroundWindow() {
  HWND window = GetForegroundWindow();
  DWORD process = 0;
  if (window) GetWindowThreadProcessId(window, &process);
  return process == GetCurrentProcessId() ? window : nullptr;
}

// GetMessageA gives 0 for a quit request and -1 on error. Only the quit is posted again, with its
// exit code, so the loop around this one ends too. Messages that IsDialogMessageA handles skip
// translation and dispatch.
void RunWindowUntil(HWND window, const bool& done) {
  MSG message;
  while (!done) {
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got <= 0) {
      if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    if (IsDialogMessageA(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

// The DPI is read once and kept for the process; without a screen DC it is taken as 96. MulDiv
// rounds: 100 at 144 DPI gives 150, at 120 DPI gives 125.
int ScaledToScreen(int length) {
  static int dpi = 0;
  if (dpi == 0) {
    HDC screen = GetDC(nullptr);
    dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ReleaseDC(nullptr, screen);
  }
  return MulDiv(length, dpi, 96);
}

// The scaled client rectangle is grown by the frame and caption of `style`, with no menu and no
// extended style.
SIZE CaptionWindowSize(int client_width, int client_height, DWORD style) {
  RECT frame = {0, 0, ScaledToScreen(client_width), ScaledToScreen(client_height)};
  AdjustWindowRectEx(&frame, style, FALSE, 0);
  return {frame.right - frame.left, frame.bottom - frame.top};
}

// `style` lacks WS_VISIBLE, so the window stays hidden until it is shown.
HWND CreateCaptionWindow(const char* class_name, const std::string& title, SIZE size, POINT at, HWND owner,
                         DWORD style) {
  return CreateWindowExA(0, class_name, title.c_str(), style, at.x, at.y, size.cx, size.cy, owner,
                         nullptr, GetModuleHandleA(nullptr), nullptr);
}

// The control number travels in the menu parameter, which is how child windows get their
// identifier. The font is set without a redraw because the control has just been created.
HWND CreateChildControl(HWND parent, const char* window_class, const char* caption, DWORD style, int x, int y,
                        int width, int height, int id, HGDIOBJ font, DWORD ex_style) {
  HWND child = CreateWindowExA(ex_style, window_class, caption, WS_CHILD | WS_VISIBLE | style, ScaledToScreen(x),
                               ScaledToScreen(y), ScaledToScreen(width), ScaledToScreen(height), parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
  if (child) SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return child;
}

}  // namespace platform
