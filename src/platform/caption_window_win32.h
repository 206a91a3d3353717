// The installer's small windows (language choice, replace question, logon): a title bar, without
// system menu or close box unless a window asks for them, the dialog colour, a client area of a
// fixed size. Windows only.
#pragma once
#include <windows.h>

#include <string>

namespace platform {

constexpr DWORD kCaptionWindowStyle = WS_POPUP | WS_CAPTION;
// A caption window with the system menu and its close box.
constexpr DWORD kClosableWindowStyle = kCaptionWindowStyle | WS_SYSMENU;

// Registers the window class (once is enough; a second registration fails harmlessly).
void RegisterCaptionWindowClass(const char* class_name, WNDPROC procedure);

// The outer size of a caption window whose client area is width x height.
SIZE CaptionWindowSize(int client_width, int client_height, DWORD style = kCaptionWindowStyle);

// Creates the window hidden at `at` (top-left corner of the frame), or null.
HWND CreateCaptionWindow(const char* class_name, const std::string& title, SIZE size, POINT at, HWND owner,
                         DWORD style = kCaptionWindowStyle);

// Creates a visible child control whose Win32 identifier is its control number, in `font`.
HWND CreateChildControl(HWND parent, const char* window_class, const char* caption, DWORD style, int x, int y,
                        int width, int height, int id, HGDIOBJ font, DWORD ex_style = 0);

}  // namespace platform
