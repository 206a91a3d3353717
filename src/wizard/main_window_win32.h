// The wizard window (window 1): every page's controls built once at their places, its fonts, the
// ColourList and its colour hook, the two document viewers and the two pictures. Windows only.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "platform/handles_win32.h"
#include "wizard/controls.h"

namespace wizard {

constexpr int kControlCount = 38;  // control numbers 1 to 37
constexpr int kFontCount = 6;      // F1 to F6

// One entry of the ColourList: the colours a control asks its parent for.
struct ColourEntry {
  int control = 0;
  COLORREF text = 0;
  LONG background = 0;           // > 0 this colour, opaque; 0 the button face; < 0 see-through
  platform::UniqueBrush brush;   // a solid brush of the background colour when it is > 0
};

// The window and everything it shows. The members go in reverse order: the window first, then
// the pictures, brushes, fonts and the rich-edit library its viewers come from.
struct MainWindow {
  platform::UniqueModule rich_edit;
  platform::UniqueFont fonts[kFontCount];
  std::vector<ColourEntry> colours;
  platform::UniqueIcon header_icon;   // picture 1
  platform::UniqueBitmap splash;      // picture 2
  int dpi = 96;
  HWND controls[kControlCount] = {};  // by control number
  HWND separator = nullptr;           // the etched line; it has no number
  platform::UniqueWindow window;

  HWND Control(int id) const { return id > 0 && id < kControlCount ? controls[id] : nullptr; }
  // A length at 96 DPI in this window's pixels.
  int Scaled(int length) const { return MulDiv(length, dpi, 96); }
};

// Builds the window with every control (panels hand their messages to `procedure` too), hides the
// controls of the later pages and shows the window. False when the window cannot be made.
bool CreateMainWindow(MainWindow& main, const std::string& window_title, WNDPROC procedure);

// Adds the ColourList entry of `control`, replacing an earlier one.
void SetControlColours(MainWindow& main, int control, COLORREF text, LONG background);

// The colour hook: the answer to WM_CTLCOLOREDIT, WM_CTLCOLORLISTBOX and WM_CTLCOLORSTATIC for
// a control in the ColourList, or null when the message is not answered here.
HBRUSH MainWindowCallback(const MainWindow& main, UINT message, HDC dc, HWND control);

// Replaces the viewer's content with the file: rich text when the extension, upper-cased, is
// "RTF", plain text otherwise. A file that cannot be opened leaves the viewer as it was.
void LoadDocument(const MainWindow& main, int viewer, const std::string& path);

// The header icon from `path` (picture 1) and the splash picture (picture 2): each replaces what
// the window shows only when the file loads.
void LoadHeaderIcon(MainWindow& main, const std::string& path);
void LoadSplashPicture(MainWindow& main, const std::string& path);

// The etched line between the pages and the buttons.
void CreateSeparatorLine(MainWindow& main);

// Lays the window out again for a display of `dpi` pixels per inch (the window moved to a monitor
// of another scale): new fonts, every control at its place and size scaled, the window at `frame`.
void ApplyDpi(MainWindow& main, int dpi, const RECT& frame);

// The main window's window class and the class of its panels (white or with the dialog colour).
void RegisterWizardClasses(WNDPROC procedure);

}  // namespace wizard
