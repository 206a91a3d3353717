// The wizard window's construction: the control table, fonts, panels, viewers, pictures, the
// ColourList and its colour hook; see main_window_win32.h.
#include "wizard/main_window_win32.h"

#include <commctrl.h>
#include <richedit.h>

#include "language/language_table.h"
#include "platform/file.h"
#include "text/text.h"

namespace wizard {
namespace {

using language::TextId;

const char kWindowClass[] = "KorrivantWizard";
const char kPanelClass[] = "KorrivantPanel";
const char kWhitePanelClass[] = "KorrivantWhitePanel";
const int kClientWidth = 480, kClientHeight = 335;
const COLORREF kWhite = RGB(255, 255, 255);
const DWORD kWindowStyle = WS_POPUP | WS_CAPTION;

enum class Kind : uint8_t {
  kWhitePanel, kSunkenPanel, kText, kCentredText, kPicture, kIcon, kViewer, kFirstOption, kOption, kField,
  kButton, kCheckBox, kList, kProgressBar, kLink,
};

// F1..F6: face, points, bold.
struct FontSpec {
  const char* face;
  int points;
  bool bold;
};
// Entry f is font number f + 1 in ControlSpec::font and is held in main.fonts[f].
const FontSpec kFonts[kFontCount] = {
    {"Arial", 8, false}, {"Arial", 8, true}, {"Arial", 9, false}, {"Arial", 9, true}, {"Arial", 12, true},
    {"MS Sans Serif", 8, true},
};
const int kDefaultFont = 0;  // the system's default GUI font

// Caption gives a control with this id an empty caption.
const TextId kNoText = TextId(0);

// Narrow fields keep the table small: control numbers and fonts fit a byte, places and sizes
// (before scaling) 16 bits.
struct ControlSpec {
  // Also the control's child-window id and its index in main.controls.
  uint8_t id;
  // Looked up with main.Control when the control is made, so a parent must come before its
  // children in kControls.
  uint8_t parent;  // 0: the window itself
  Kind kind;
  TextId text;
  uint8_t font;  // 1..6 for F1..F6, or kDefaultFont
  // Unscaled units; main.Scaled converts them for the window's DPI at creation and in
  // PlaceControls.
  int16_t x, y, width, height;
};

// In creation order; a control inside a panel is placed relative to the panel.
const ControlSpec kControls[] = {
    {kWelcomePanel, 0, Kind::kWhitePanel, kNoText, 0, 130, 0, 350, 300},
    {kWelcomeTitle, kWelcomePanel, Kind::kCentredText, language::kPage01_Titel, 5, 10, 10, 330, 60},
    {kWelcomeText, kWelcomePanel, Kind::kText, kNoText, 3, 10, 80, 330, 120},
    {kWelcomeCopyright, kWelcomePanel, Kind::kText, language::kPage01_CopyRight, 3, 10, 245, 330, 45},
    {kSplashPicture, 0, Kind::kPicture, kNoText, 0, 0, 0, 130, 300},
    {kHeaderPanel, 0, Kind::kWhitePanel, kNoText, 0, 0, 0, 480, 48},
    {kHeaderTitle, kHeaderPanel, Kind::kText, language::kPage02_Titel, 2, 10, 10, 415, 15},
    {kHeaderSubtitle, kHeaderPanel, Kind::kText, language::kPage02_Msg, 1, 20, 25, 405, 15},
    {kHeaderIcon, kHeaderPanel, Kind::kIcon, kNoText, 0, 440, 9, 32, 32},
    {kLicencePanel, 0, Kind::kSunkenPanel, kNoText, 0, 0, 50, 480, 250},
    {kLicenceViewer, kLicencePanel, Kind::kViewer, kNoText, 0, 10, 10, 455, 190},
    {kAcceptYes, kLicencePanel, Kind::kFirstOption, language::kPage02_AcceptYes, 3, 10, 208, 455, 15},
    {kAcceptNo, kLicencePanel, Kind::kOption, language::kPage02_AcceptNo, 3, 10, 227, 455, 15},
    {kSettingsPanel, 0, Kind::kSunkenPanel, kNoText, 0, 0, 50, 480, 250},
    {kProgDirLabel, kSettingsPanel, Kind::kText, language::kPage03_ProgDir, 4, 10, 30, 375, 15},
    {kProgDirField, kSettingsPanel, Kind::kField, kNoText, 0, 10, 55, 300, 20},
    {kProgDirChange, kSettingsPanel, Kind::kButton, language::kButtons_Change, 0, 315, 55, 65, 20},
    {kMenuDirLabel, kSettingsPanel, Kind::kText, language::kPage03_MenuDir, 4, 10, 115, 375, 15},
    {kMenuDirField, kSettingsPanel, Kind::kField, kNoText, 0, 10, 140, 175, 20},
    {kMenuDirChange, kSettingsPanel, Kind::kButton, language::kButtons_Change, 0, 190, 140, 65, 20},
    {kNoStartMenu, kSettingsPanel, Kind::kCheckBox, language::kPage03_NoStartMenu, 1, 10, 165, 370, 15},
    {kDesktopIcon, kSettingsPanel, Kind::kCheckBox, language::kPage03_DesktopIcon, 3, 10, 225, 370, 15},
    {kInformationPanel, 0, Kind::kSunkenPanel, kNoText, 0, 0, 50, 480, 250},
    {kInformationViewer, kInformationPanel, Kind::kViewer, kNoText, 0, 10, 10, 455, 225},
    {kLastPanel, 0, Kind::kWhitePanel, kNoText, 0, 130, 0, 350, 300},
    {kLastTitle, kLastPanel, Kind::kCentredText, language::kPage05_Titel1, 5, 10, 15, 330, 50},
    {kLastHint, kLastPanel, Kind::kCentredText, language::kPage05_Msg, 3, 10, 260, 330, 40},
    {kStatusLine, kLastPanel, Kind::kText, language::kPage05_Install, 4, 10, 75, 330, 15},
    {kRunProgram, kLastPanel, Kind::kCheckBox, language::kPage05_RunProg, 3, 10, 245, 330, 15},
    {kProgressList, kLastPanel, Kind::kList, kNoText, 0, 10, 100, 330, 130},
    {kProgressBar, kLastPanel, Kind::kProgressBar, kNoText, 0, 10, 245, 330, 20},
    {kWebLink, 0, Kind::kLink, kNoText, 2, 10, 310, 240, 15},
    {kBack, 0, Kind::kButton, language::kButtons_Back, 0, 250, 307, 65, 22},
    {kNext, 0, Kind::kButton, language::kButtons_Next, 0, 320, 307, 65, 22},
    {kInstall, 0, Kind::kButton, language::kButtons_Install, 6, 325, 307, 80, 22},
    {kCancel, 0, Kind::kButton, language::kButtons_Cancel, 0, 415, 307, 60, 22},
    {kFinish, 0, Kind::kButton, language::kButtons_Finish, 0, 415, 307, 60, 22},
};

// Hidden until their page comes.
const int kHiddenAtStart[] = {kHeaderPanel, kInformationPanel, kLicencePanel, kSettingsPanel, kLastPanel,
                              kRunProgram, kBack, kInstall, kProgressBar, kFinish};

// The texts and the icon on the white panels and the run-program box sit on white; the link on the
// dialog colour.
const int kOnWhite[] = {kWelcomeTitle, kWelcomeText, kWelcomeCopyright, kHeaderTitle, kHeaderSubtitle, kHeaderIcon,
                        kLastTitle, kLastHint, kStatusLine, kRunProgram};

// The welcome text joins three messages with blank lines between them, and Back and Next get arrow
// marks; every other control uses its table text.
std::string Caption(const ControlSpec& c) {
  using language::Text;
  switch (c.id) {
    case kWelcomeText:
      return Text(language::kPage01_Msg1) + "\n\n" + Text(language::kPage01_Msg2) + "\n\n" +
             Text(language::kPage01_Msg3);
    case kBack: return "< " + Text(language::kButtons_Back);
    case kNext: return Text(language::kButtons_Next) + " >";
    default: return c.text == kNoText ? std::string() : Text(c.text);
  }
}

struct ClassAndStyle {
  const char* window_class;
  DWORD style;
  DWORD ex_style;
};

// The viewer class comes from LoadRichEdit. WS_GROUP on the first option starts the group, so the
// two auto radio buttons that follow exclude each other.
ClassAndStyle ClassOf(Kind kind, const char* viewer_class) {
  switch (kind) {
    case Kind::kWhitePanel: return {kWhitePanelClass, 0, WS_EX_CONTROLPARENT};
    case Kind::kSunkenPanel: return {kPanelClass, 0, WS_EX_CONTROLPARENT | WS_EX_STATICEDGE};
    case Kind::kText: return {"STATIC", SS_LEFT, 0};
    case Kind::kCentredText: return {"STATIC", SS_CENTER, 0};
    case Kind::kPicture: return {"STATIC", SS_BITMAP, 0};
    case Kind::kIcon: return {"STATIC", SS_ICON | SS_REALSIZEIMAGE, 0};
    case Kind::kViewer:
      return {viewer_class, ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP,
              WS_EX_CLIENTEDGE};
    case Kind::kFirstOption: return {"BUTTON", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0};
    case Kind::kOption: return {"BUTTON", BS_AUTORADIOBUTTON, 0};
    case Kind::kField: return {"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
    case Kind::kButton: return {"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0};
    case Kind::kCheckBox: return {"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, 0};
    case Kind::kList:
      return {"LISTBOX", LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP | WS_GROUP, WS_EX_CLIENTEDGE};
    case Kind::kProgressBar: return {PROGRESS_CLASSA, 0, 0};
    case Kind::kLink: return {"STATIC", SS_LEFT | SS_NOTIFY | SS_NOPREFIX, 0};
  }
  // Reached only for a value outside the enum: a plain static control.
  return {"STATIC", 0, 0};
}

HFONT MakeFont(const FontSpec& f, int dpi) {
  // A negative height asks for that character height in pixels: 9 points at 96 dpi gives MulDiv(9,
  // 96, 72) = 12, so -12.
  return CreateFontA(-MulDiv(f.points, dpi, 72), 0, 0, 0, f.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                     DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, f.face);
}

// The screen's pixels per inch; with the process aware of the display's scale this is the real one.
int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // A zero from GetDeviceCaps falls back to 96.
  return dpi > 0 ? dpi : 96;
}

// The rich-edit library: the newer control, or the older one on systems without it.
const char* LoadRichEdit(platform::UniqueModule& module) {
  module.reset(platform::LoadSystemLibrary("riched20.dll"));
  if (module) return RICHEDIT_CLASSA;
  module.reset(platform::LoadSystemLibrary("riched32.dll"));
  // When neither library loads, the module stays empty and this class name does not exist, so
  // creating each viewer fails and CreateMainWindow skips it.
  return "RICHEDIT";
}

// The built-in header icon, drawn at `size` pixels: a dark box under a lighter lid, on white.
HICON BuiltInHeaderIcon(int size) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  const platform::UniqueBitmap colour(CreateCompatibleBitmap(screen, size, size));
  const platform::UniqueBitmap mask(CreateBitmap(size, size, 1, 1, nullptr));
  ReleaseDC(nullptr, screen);
  HICON icon = nullptr;
  if (dc && colour && mask) {
    auto fill = [&](int l, int t, int r, int b, COLORREF c) {
      // The shapes are laid out on a 32 by 32 grid and scaled to `size`: at 64 pixels the box from
      // 5 to 27 spans 10 to 54.
      RECT rect = {MulDiv(l, size, 32), MulDiv(t, size, 32), MulDiv(r, size, 32), MulDiv(b, size, 32)};
      platform::UniqueBrush brush(CreateSolidBrush(c));
      FillRect(dc, &rect, brush.get());
    };
    HGDIOBJ old = SelectObject(dc, mask.get());
    // In the icon's AND mask, black marks pixels drawn from the colour bitmap.
    PatBlt(dc, 0, 0, size, size, BLACKNESS);  // every pixel opaque
    SelectObject(dc, colour.get());
    fill(0, 0, 32, 32, kWhite);
    fill(5, 12, 27, 29, RGB(0, 64, 128));
    fill(3, 7, 29, 12, RGB(70, 130, 180));
    fill(14, 15, 18, 25, kWhite);
    fill(11, 21, 21, 23, kWhite);
    // Restores the DC's original bitmap so neither bitmap is still selected when the DC and both
    // bitmaps are deleted; CreateIconIndirect makes its own copies.
    SelectObject(dc, old);
    // TRUE makes an icon rather than a cursor.
    ICONINFO info = {TRUE, 0, 0, mask.get(), colour.get()};
    icon = CreateIconIndirect(&info);
  }
  if (dc) DeleteDC(dc);
  return icon;
}

// Every control at its place and size for the window's DPI, in its font.
void PlaceControls(const MainWindow& main) {
  // Used for controls whose font number is kDefaultFont.
  HGDIOBJ default_font = GetStockObject(DEFAULT_GUI_FONT);
  for (const ControlSpec& c : kControls) {
    HWND control = main.Control(c.id);
    if (!control) continue;
    // Runs at creation and again from ApplyDpi, so every place and size is recomputed from the
    // table for the current DPI.
    SetWindowPos(control, nullptr, main.Scaled(c.x), main.Scaled(c.y), main.Scaled(c.width), main.Scaled(c.height),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageA(control, WM_SETFONT,
                 reinterpret_cast<WPARAM>(c.font ? main.fonts[c.font - 1].get() : default_font), TRUE);
  }
  // The separator has no id and is not in the table, so it is placed here separately.
  if (main.separator)
    SetWindowPos(main.separator, nullptr, 0, main.Scaled(300), main.Scaled(483), main.Scaled(2),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void RegisterWizardClasses(WNDPROC procedure) {
  struct {
    const char* name;
    HBRUSH background;
  } classes[] = {{kWindowClass, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)},
                 {kPanelClass, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)},
                 {kWhitePanelClass, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))}};
  for (const auto& c : classes) {
    WNDCLASSA window_class = {};
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = GetModuleHandleA(nullptr);
    window_class.hCursor = LoadCursor(nullptr, IDC_ARROW);
    window_class.hbrBackground = c.background;
    window_class.lpszClassName = c.name;
    RegisterClassA(&window_class);
  }
}

bool CreateMainWindow(MainWindow& main, const std::string& window_title, WNDPROC procedure) {
  // The DPI must be set first: the fonts, the frame size and every control position depend on it
  // through MakeFont and Scaled.
  main.dpi = ScreenDpi();
  for (int f = 0; f < kFontCount; ++f) main.fonts[f].reset(MakeFont(kFonts[f], main.dpi));
  RegisterWizardClasses(procedure);
  RECT frame = {0, 0, main.Scaled(kClientWidth), main.Scaled(kClientHeight)};
  // Turns the wanted client size into the outer window size for this style; the window is then
  // centred on the primary screen.
  AdjustWindowRectEx(&frame, kWindowStyle, FALSE, WS_EX_CONTROLPARENT);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  main.window.reset(CreateWindowExA(WS_EX_CONTROLPARENT, kWindowClass, (" " + window_title).c_str(), kWindowStyle,
                                    (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                                    (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, nullptr, nullptr,
                                    GetModuleHandleA(nullptr), nullptr));
  if (!main.window) return false;
  const char* viewer_class = LoadRichEdit(main.rich_edit);
  for (const ControlSpec& c : kControls) {
    const ClassAndStyle cs = ClassOf(c.kind, viewer_class);
    // A child whose panel was not created has no parent, and a WS_CHILD window cannot be created
    // without one, so it is skipped as well.
    HWND parent = c.parent ? main.Control(c.parent) : main.window.get();
    HWND control = CreateWindowExA(cs.ex_style, cs.window_class, Caption(c).c_str(), WS_CHILD | WS_VISIBLE | cs.style,
                                   main.Scaled(c.x), main.Scaled(c.y), main.Scaled(c.width), main.Scaled(c.height),
                                   parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)),
                                   GetModuleHandleA(nullptr), nullptr);
    if (!control) continue;  // a control that cannot be made is left out; the page still works
    main.controls[c.id] = control;
    if (c.kind == Kind::kViewer) {
      // Raises the rich-edit text limit so a long licence or information document streams in
      // whole.
      SendMessageA(control, EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
      SendMessageA(control, EM_SETTARGETDEVICE, 0, 0);  // wrap at the viewer's own width
    }
  }
  PlaceControls(main);
  // The progress bar counts in percent.
  SendMessageA(main.Control(kProgressBar), PBM_SETRANGE32, 0, 100);
  main.header_icon.reset(BuiltInHeaderIcon(main.Scaled(32)));
  SendMessageA(main.Control(kHeaderIcon), STM_SETICON, reinterpret_cast<WPARAM>(main.header_icon.get()), 0);
  // A positive background gets its own solid brush, so these controls paint opaque white.
  for (int id : kOnWhite) SetControlColours(main, id, RGB(0, 0, 0), static_cast<LONG>(kWhite));
  // A background of 0 means transparent text over the button-face colour.
  SetControlColours(main, kWebLink, RGB(0, 0, 0), 0);
  for (int id : kHiddenAtStart) ShowWindow(main.Control(id), SW_HIDE);
  ShowWindow(main.window.get(), SW_SHOW);
  return true;
}

// Keeps at most one entry per control by dropping the old one first. Since black is 0, a solid
// black background cannot be asked for: 0 means the dialog colour and a negative value a hollow
// brush.
void SetControlColours(MainWindow& main, int control, COLORREF text_colour, LONG background) {
  for (auto at = main.colours.begin(); at != main.colours.end(); ++at) {
    if (at->control == control) {
      main.colours.erase(at);
      break;
    }
  }
  ColourEntry entry;
  entry.control = control;
  entry.text = text_colour;
  entry.background = background;
  if (background > 0) entry.brush.reset(CreateSolidBrush(static_cast<COLORREF>(background)));
  // The entry owns its brush, so it is moved into the list rather than copied.
  main.colours.push_back(static_cast<ColourEntry&&>(entry));
}

HBRUSH MainWindowCallback(const MainWindow& main, UINT message, HDC dc, HWND control) {
  // Nullptr for any other message, and for a control with no entry, so the caller can fall back to
  // default painting.
  if (message != WM_CTLCOLOREDIT && message != WM_CTLCOLORLISTBOX && message != WM_CTLCOLORSTATIC) return nullptr;
  HBRUSH answer = nullptr;
  for (const ColourEntry& entry : main.colours) {
    if (!control || main.Control(entry.control) != control) continue;
    SetTextColor(dc, entry.text);
    if (entry.background > 0) {
      SetBkMode(dc, OPAQUE);
      SetBkColor(dc, static_cast<COLORREF>(entry.background));
      answer = entry.brush.get();
    } else {
      SetBkMode(dc, TRANSPARENT);
      // A negative background answers with the hollow brush, leaving whatever lies behind the
      // control visible.
      answer = entry.background == 0 ? GetSysColorBrush(COLOR_BTNFACE)
                                     : static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
    }
  }
  return answer;
}

namespace {

struct StreamSource {
  platform::InputFile file;
  // Bytes of the file not yet handed to the control.
  int64_t left = 0;
};

// The rich-edit control calls this repeatedly during EM_STREAMIN; handing over 0 bytes with a 0
// return ends the stream, and a nonzero return stops it.
DWORD CALLBACK ReadDocument(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* given) {
  StreamSource& source = *reinterpret_cast<StreamSource*>(cookie);
  // At most `wanted`, a LONG, so the count fits in 32 bits.
  const uint32_t count = static_cast<uint32_t>(source.left < wanted ? source.left : wanted);
  *given = 0;
  if (count == 0) return 0;
  if (!source.file.Read(buffer, count)) return 1;  // a read error ends the stream
  source.left -= count;
  *given = static_cast<LONG>(count);
  return 0;
}

}  // namespace

void LoadDocument(const MainWindow& main, int viewer, const std::string& path) {
  // Lives on the stack for the whole load, which is safe because EM_STREAMIN reads synchronously
  // before SendMessageA returns.
  StreamSource source;
  if (!source.file.Open(path)) return;
  source.left = source.file.Size();
  const std::string name = text::FileNamePart(path);
  const size_t dot = name.rfind('.');
  // The extension is compared in upper case, so .rtf and .Rtf load as rich text; anything else, or
  // no extension, loads as plain text.
  const bool rich = dot != std::string::npos && text::Upper(name.substr(dot + 1)) == "RTF";
  EDITSTREAM stream = {reinterpret_cast<DWORD_PTR>(&source), 0, ReadDocument};
  SendMessageA(main.Control(viewer), EM_STREAMIN, rich ? SF_RTF : SF_TEXT, reinterpret_cast<LPARAM>(&stream));
}

void LoadHeaderIcon(MainWindow& main, const std::string& path) {
  const int size = main.Scaled(32);
  platform::UniqueIcon icon(
      static_cast<HICON>(LoadImageA(nullptr, path.c_str(), IMAGE_ICON, size, size, LR_LOADFROMFILE)));
  if (!icon) return;
  SendMessageA(main.Control(kHeaderIcon), STM_SETICON, reinterpret_cast<WPARAM>(icon.get()), 0);
  // The control gets the new icon before the old one is destroyed by this assignment, so it never
  // shows a deleted icon.
  main.header_icon = static_cast<platform::UniqueIcon&&>(icon);
}

void LoadSplashPicture(MainWindow& main, const std::string& path) {
  platform::UniqueBitmap picture(static_cast<HBITMAP>(
      LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, main.Scaled(130), main.Scaled(300), LR_LOADFROMFILE)));
  if (!picture) return;
  SendMessageA(main.Control(kSplashPicture), STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture.get()));
  // Takes ownership after the control switched images, releasing the previous bitmap.
  main.splash = static_cast<platform::UniqueBitmap&&>(picture);
}

void ApplyDpi(MainWindow& main, int dpi, const RECT& frame) {
  // `frame` is the outer window rectangle the caller has chosen for the new DPI.
  main.dpi = dpi;
  // The controls take the new fonts before the old ones go, at the end of this scope.
  platform::UniqueFont old_fonts[kFontCount];
  for (int f = 0; f < kFontCount; ++f) {
    old_fonts[f] = static_cast<platform::UniqueFont&&>(main.fonts[f]);
    main.fonts[f].reset(MakeFont(kFonts[f], dpi));
  }
  // Sends WM_SETFONT with the new fonts while the old ones in old_fonts still exist.
  PlaceControls(main);
  SetWindowPos(main.window.get(), nullptr, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void CreateSeparatorLine(MainWindow& main) {
  // Placed like a table control at 300 units down; PlaceControls moves it again when the DPI
  // changes.
  main.separator = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_ETCHEDHORZ, 0, main.Scaled(300), main.Scaled(483),
                  main.Scaled(2), main.window.get(), nullptr, GetModuleHandleA(nullptr), nullptr);
}

}  // namespace wizard
