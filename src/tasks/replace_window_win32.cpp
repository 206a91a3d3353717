// The replace question (window 4): both files' version, language and description side by side,
// Yes and No only, with its own event loop while the wizard window is disabled.
#include <windows.h>

#include "tasks/replace_file.h"
#include "language/language_table.h"
#include "platform/caption_window_win32.h"
#include "platform/handles_win32.h"

namespace tasks {
namespace {

const char kWindowClass[] = "KorrivantReplaceFile";
const int kClientWidth = 340, kClientHeight = 236;
// Where the window goes when the installer has no active window to centre it over.
const int kLonePositionX = 201, kLonePositionY = 130;

const language::TextId kNoText = language::TextId(0);

// Narrow fields keep the table small: a control number fits a byte, places and sizes 16 bits.
struct ControlLayout {
  uint8_t id;
  language::TextId text;
  int16_t x, y, width, height;
  const char* window_class;
  DWORD style;
};

// In creation order; the value rows are filled once the window exists.
const ControlLayout kControls[] = {
    {kReplaceFrameOld, language::kFileVersion_FrameOld, 10, 5, 320, 85, "BUTTON", BS_GROUPBOX},
    {kReplaceOldVersionLabel, language::kFileVersion_Version, 20, 25, 80, 15, "STATIC", SS_RIGHT},
    {kReplaceOldLanguageLabel, language::kFileVersion_Lang, 20, 45, 80, 15, "STATIC", SS_RIGHT},
    {kReplaceOldDescriptionLabel, language::kFileVersion_Desc, 20, 65, 80, 15, "STATIC", SS_RIGHT},
    {kReplaceOldVersion, kNoText, 105, 25, 215, 15, "STATIC", SS_LEFT},
    {kReplaceOldLanguage, kNoText, 105, 45, 215, 15, "STATIC", SS_LEFT},
    {kReplaceOldDescription, kNoText, 105, 65, 215, 15, "STATIC", SS_LEFT},
    {kReplaceMessage, language::kFileVersion_Msg, 10, 100, 320, 15, "STATIC", SS_LEFT},
    {kReplaceFrameNew, language::kFileVersion_FrameNew, 10, 120, 320, 85, "BUTTON", BS_GROUPBOX},
    {kReplaceNewVersionLabel, language::kFileVersion_Version, 20, 140, 80, 15, "STATIC", SS_RIGHT},
    {kReplaceNewLanguageLabel, language::kFileVersion_Lang, 20, 160, 80, 15, "STATIC", SS_RIGHT},
    {kReplaceNewDescriptionLabel, language::kFileVersion_Desc, 20, 180, 80, 15, "STATIC", SS_RIGHT},
    {kReplaceNewVersion, kNoText, 105, 140, 215, 15, "STATIC", SS_LEFT},
    {kReplaceNewLanguage, kNoText, 105, 160, 215, 15, "STATIC", SS_LEFT},
    {kReplaceNewDescription, kNoText, 105, 180, 215, 15, "STATIC", SS_LEFT},
    {kReplaceYes, language::kButtons_Yes, 100, 210, 60, 20, "BUTTON", BS_PUSHBUTTON | WS_TABSTOP},
    {kReplaceNo, language::kButtons_No, 180, 210, 60, 20, "BUTTON", BS_PUSHBUTTON | WS_TABSTOP},
};

struct Answer {
  bool given = false;
  bool yes = false;
};

// Only Yes and No end the question; a close request is ignored.
LRESULT CALLBACK ReplaceProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  Answer* answer = reinterpret_cast<Answer*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (message == WM_CLOSE) return 0;
  if (message == WM_COMMAND && answer && HIWORD(wparam) == BN_CLICKED) {
    int id = LOWORD(wparam);
    if (id == kReplaceYes || id == kReplaceNo) {
      answer->given = true;
      answer->yes = id == kReplaceYes;
    }
    return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

// "Arial", 8 points, bold, for the question line.
HFONT QuestionFont() {
  HDC screen = GetDC(nullptr);
  int height = -MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72);
  ReleaseDC(nullptr, screen);
  return CreateFontA(height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Arial");
}

// Centred over the installer's active window, or at the fixed place when there is none.
POINT WindowPosition(int width, int height) {
  POINT at = {kLonePositionX, kLonePositionY};
  RECT active;
  if (HWND window = GetActiveWindow(); window && GetWindowRect(window, &active)) {
    at.x = active.left + (active.right - active.left - width) / 2;
    at.y = active.top + (active.bottom - active.top - height) / 2;
  }
  return at;
}

// Builds the window hidden with every control, then shows it; null when that fails.
HWND CreateReplaceWindow(HWND owner, const std::string& title, HFONT question_font) {
  platform::RegisterCaptionWindowClass(kWindowClass, ReplaceProc);
  const SIZE size = platform::CaptionWindowSize(kClientWidth, kClientHeight);
  platform::UniqueWindow window(
      platform::CreateCaptionWindow(kWindowClass, title, size, WindowPosition(size.cx, size.cy), owner));
  if (!window) return nullptr;
  HGDIOBJ default_font = GetStockObject(DEFAULT_GUI_FONT);
  for (const ControlLayout& layout : kControls) {
    const char* caption = layout.text == kNoText ? "" : language::Text(layout.text).c_str();
    HGDIOBJ font = layout.id == kReplaceMessage && question_font ? question_font : default_font;
    if (!platform::CreateChildControl(window.get(), layout.window_class, caption, layout.style,
                                      layout.x, layout.y, layout.width, layout.height, layout.id, font))
      return nullptr;
  }
  return window.release();
}

void FillRows(HWND window, int first_id, const ReplaceRows& rows) {
  SetDlgItemTextA(window, first_id, rows.version.c_str());
  SetDlgItemTextA(window, first_id + 1, rows.language.c_str());
  SetDlgItemTextA(window, first_id + 2, rows.description.c_str());
}

}  // namespace

bool AskReplaceFile(const std::string& source, const std::string& destination, void* owner_window) {
  const std::string current = ReadVersionSummary(destination), offered = ReadVersionSummary(source);
  HWND main_window = static_cast<HWND>(owner_window);
  // The font's owner comes first and the window's last: the window is destroyed before the font
  // it shows is deleted, while the answer it writes to still exists.
  const platform::UniqueFont question_font(QuestionFont());
  Answer answer;
  const platform::UniqueWindow owned_window(CreateReplaceWindow(
      main_window, ReplaceWindowTitle(language::Text(language::kFileVersion_Window), source), question_font.get()));
  HWND window = owned_window.get();
  if (!window) return false;
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&answer));
  if (main_window) EnableWindow(main_window, FALSE);
  const std::string& not_available = language::Text(language::kFileVersion_NotAvailable);
  FillRows(window, kReplaceOldVersion, ReplaceRowsOf(current, FileDateText(destination), not_available));
  FillRows(window, kReplaceNewVersion, ReplaceRowsOf(offered, FileDateText(source), not_available));
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);

  // A request to end the process ends the question unanswered: the file is kept.
  platform::RunWindowUntil(window, answer.given);
  bool replaced = answer.given && answer.yes;
  if (replaced) CopyFileWithLogon(source, destination);

  // The wizard window is enabled again before this one goes, so that Windows hands it the focus.
  if (main_window) EnableWindow(main_window, TRUE);
  return replaced;
}

}  // namespace tasks
