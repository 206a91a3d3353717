// The installer's small windows (language choice, replace question, logon): a title bar, without
// system menu or close box unless a window asks for them, the dialog colour, a client area of a
// fixed size. Sizes and places are given at 96 DPI and scaled to the screen's DPI, as the fonts
// are, since the installer tells Windows that it scales itself. Windows only.
#pragma once
#include <windows.h>

#include <string>

namespace platform {

constexpr DWORD kCaptionWindowStyle = WS_POPUP | WS_CAPTION;
// A caption window with the system menu and its close box.
constexpr DWORD kClosableWindowStyle = kCaptionWindowStyle | WS_SYSMENU;

// Registers the window class (once is enough; a second registration fails harmlessly).
void RegisterCaptionWindowClass(const char* class_name, WNDPROC procedure);

// The window the installer's message boxes and dialogs belong to: the foreground window when it
// is one of this process's, else none.
HWND OwnForegroundWindow();

// Handles the events of the process with the dialog keys (Tab, Enter, Escape) of `window` until
// `done` is set or the process is asked to end; that request is posted again for the loop around.
void RunWindowUntil(HWND window, const bool& done);

// A length at 96 DPI in the screen's pixels.
int ScaledToScreen(int length);

// The outer size of a caption window whose client area is width x height (at 96 DPI).
SIZE CaptionWindowSize(int client_width, int client_height, DWORD style = kCaptionWindowStyle);

// Creates the window hidden at `at` (top-left corner of the frame), or null.
HWND CreateCaptionWindow(const char* class_name, const std::string& title, SIZE size, POINT at, HWND owner,
                         DWORD style = kCaptionWindowStyle);

// Creates a visible child control whose Win32 identifier is its control number, in `font`; its
// place and size are at 96 DPI.
HWND CreateChildControl(HWND parent, const char* window_class, const char* caption, DWORD style, int x, int y,
                        int width, int height, int id, HGDIOBJ font, DWORD ex_style = 0);

}  // namespace platform
