// The wizard's preparation, event handlers and loop; see wizard_win32.h.
#include "wizard/wizard_win32.h"

#include <windows.h>

#include "language/language_table.h"
#include "paths/special_folders.h"
#include "platform/file.h"
#include "platform/system.h"
#include "wizard/folder_rules.h"
#include "wizard/page_flow.h"

namespace wizard {
namespace {

const COLORREF kLinkColour = RGB(0, 0, 0), kLinkHoverColour = RGB(0, 64, 128);

bool IsFile(const std::string& path) { return platform::GetPathKind(path) == platform::PathKind::File; }

// Every window of the wizard (the window and its panels) reaches the one wizard of the process.
Wizard* WizardOf(HWND window) {
  return reinterpret_cast<Wizard*>(GetWindowLongPtrA(GetAncestor(window, GA_ROOT), GWLP_USERDATA));
}

bool IsChecked(const MainWindow& main, int id) {
  return SendMessageA(main.Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void SetChecked(const MainWindow& main, int id, bool checked) {
  SendMessageA(main.Control(id), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void SetText(const MainWindow& main, int id, const std::string& text) {
  SetWindowTextA(main.Control(id), text.c_str());
}

void Show(const MainWindow& main, int id, bool shown) { ShowWindow(main.Control(id), shown ? SW_SHOW : SW_HIDE); }

// The licence or information document: "<base>.rtf" in the temporary folder, else "<base>.txt".
void LoadDocumentOf(const MainWindow& main, int viewer, const std::string& folder, const char* base) {
  for (const char* extension : {".rtf", ".txt"}) {
    if (IsFile(folder + base + extension)) return LoadDocument(main, viewer, folder + base + extension);
  }
}

bool HoldsText(const MainWindow& main, int viewer) { return GetWindowTextLengthA(main.Control(viewer)) > 0; }

void SetHeader(const MainWindow& main, int page) {
  static const language::TextId kHeaders[][2] = {{language::kPage02_Titel, language::kPage02_Msg},
                                                 {language::kPage03_Titel, language::kPage03_Msg},
                                                 {language::kPage04_Titel, language::kPage04_Msg}};
  SetText(main, kHeaderTitle, language::Text(kHeaders[page - 2][0]));
  SetText(main, kHeaderSubtitle, language::Text(kHeaders[page - 2][1]));
}

const int8_t kSettingsPage = 3;

void LeaveFolderFields(Wizard& w) {
  ProgramFolderFieldLeft(w.main, w.session.plan);
  if (IsWindowEnabled(w.main.Control(kMenuDirField))) StartMenuFieldLeft(w.main, w.start_menu, w.session.plan);
}

void Move(Wizard& w, bool forward) {
  PageConditions on;
  on.licence_present = HoldsText(w.main, kLicenceViewer);
  on.information_present = HoldsText(w.main, kInformationViewer);
  on.licence_accepted = IsChecked(w.main, kAcceptYes);
  int8_t& page = w.page;
  // Leaving the settings page tidies its fields as leaving them does: Enter moves on without
  // taking the focus from the field.
  if (page == kSettingsPage) LeaveFolderFields(w);
  const Transition t = forward ? NextTransition(page, on) : BackTransition(page, on);
  page = t.page;
  for (const PageChange& c : t.changes) {
    switch (c.change) {
      case Change::kShow: Show(w.main, c.target, true); break;
      case Change::kHide: Show(w.main, c.target, false); break;
      case Change::kEnable: EnableWindow(w.main.Control(c.target), TRUE); break;
      case Change::kDisable: EnableWindow(w.main.Control(c.target), FALSE); break;
      case Change::kHeader: SetHeader(w.main, c.target); break;
    }
  }
}

// Ends the loop. A handler may run inside the loop's wait (a message sent from another program),
// so the loop is woken to see that it is done.
void EndWizard(Wizard& w) {
  w.done = true;
  PostMessageA(w.main.window.get(), WM_NULL, 0, 0);
}

// Stops the WhileSetup program when it still runs, and gives it half a second to go.
void StopWhileSetup(Wizard& w) {
  if (platform::StopHeldProgram(w.while_setup)) Sleep(500);
}

void Cancel(Wizard& w) {
  StopWhileSetup(w);
  w.session.plan.StartProg = 0;
  w.session.plan.Reboot = false;
  w.session.outcome.SetupCancelled = true;
  EndWizard(w);
}

void Finish(Wizard& w) {
  StopWhileSetup(w);
  w.session.plan.StartProg = IsChecked(w.main, kRunProgram) ? 1 : 0;
  EndWizard(w);
}

// A close request from outside the controls ends the wizard as it stands. The WhileSetup program
// is stopped only for setups that carry RaravOV.exe.
void CloseRequest(Wizard& w) {
  const std::string& folder = w.session.folders.SetupTmpDir;
  if (IsFile(folder + "RaravOV.exe")) StopWhileSetup(w);
  if (!folder.empty() && w.drivers.remove_temp_folder) w.drivers.remove_temp_folder(folder);
  EndWizard(w);
}

void OpenWebLink(const MainWindow& main) {
  char address[2048] = {0};
  GetWindowTextA(main.Control(kWebLink), address, sizeof address);
  // The system's rundll32 by its full path, in the system folder: by its name alone Windows would
  // start a RunDll32.exe lying beside the setup program (a downloads folder) first. It finds
  // url.dll in its own folder, the system folder.
  const std::string folder = platform::SystemFolderFile("");
  if (folder.empty()) return;
  platform::StartProgram(folder + "rundll32.exe", std::string("url.dll,FileProtocolHandler ") + address, folder,
                         platform::WaitMode::kNoWait);
}

void Install(Wizard& w) {
  if (!w.drivers.install) return;
  w.installing = true;
  w.drivers.install(w.session, w.main);
  w.installing = false;
}

void OnCommand(Wizard& w, int id, int code) {
  setup::InstallPlan& plan = w.session.plan;
  const bool clicked = code == BN_CLICKED;  // also STN_CLICKED: both are 0
  switch (id) {
    case kWebLink: if (clicked) OpenWebLink(w.main); break;
    case kBack: if (clicked) Move(w, false); break;
    case kNext: if (clicked) Move(w, true); break;
    case kCancel: if (clicked) Cancel(w); break;
    case kInstall: if (clicked) Install(w); break;
    case kFinish: if (clicked) Finish(w); break;
    case kAcceptYes: if (clicked) EnableWindow(w.main.Control(kNext), TRUE); break;
    case kAcceptNo: if (clicked) EnableWindow(w.main.Control(kNext), FALSE); break;
    case kProgDirField: if (code == EN_KILLFOCUS) ProgramFolderFieldLeft(w.main, plan); break;
    case kProgDirChange: if (clicked) ChooseProgramFolder(w.main, plan); break;
    case kMenuDirField: if (code == EN_KILLFOCUS) StartMenuFieldLeft(w.main, w.start_menu, plan); break;
    case kMenuDirChange: if (clicked) ChooseStartMenuFolder(w.main, w.start_menu, plan); break;
    case kNoStartMenu:
      if (clicked) {
        const BOOL enable = !IsChecked(w.main, kNoStartMenu);
        EnableWindow(w.main.Control(kMenuDirChange), enable);
        EnableWindow(w.main.Control(kMenuDirField), enable);
      }
      break;
  }
}

// The link takes the hover colour and the hand pointer while the pointer is over it.
bool OnSetCursor(Wizard& w, HWND under_pointer) {
  const bool over_link = under_pointer && under_pointer == w.main.Control(kWebLink);
  if (over_link != w.link_hovered) {
    w.link_hovered = over_link;
    SetControlColours(w.main, kWebLink, over_link ? kLinkHoverColour : kLinkColour, 0);
    InvalidateRect(w.main.Control(kWebLink), nullptr, TRUE);
  }
  if (over_link) SetCursor(LoadCursor(nullptr, IDC_HAND));
  return over_link;
}

LRESULT CALLBACK WizardProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  Wizard* w = WizardOf(window);
  if (w) {
    switch (message) {
      case WM_CTLCOLOREDIT:
      case WM_CTLCOLORLISTBOX:
      case WM_CTLCOLORSTATIC:
        if (HBRUSH brush = MainWindowCallback(w->main, message, reinterpret_cast<HDC>(wparam),
                                              reinterpret_cast<HWND>(lparam)))
          return reinterpret_cast<LRESULT>(brush);
        break;
      case WM_COMMAND:
        if (!w->installing && !w->done) OnCommand(*w, LOWORD(wparam), HIWORD(wparam));
        return 0;
      case WM_CLOSE:
        // The window cannot be left while the installation runs.
        if (window == w->main.window.get() && !w->installing) CloseRequest(*w);
        return 0;
      case WM_DPICHANGED:
        if (window == w->main.window.get()) ApplyDpi(w->main, HIWORD(wparam), *reinterpret_cast<RECT*>(lparam));
        return 0;
      case WM_SETCURSOR:
        if (OnSetCursor(*w, reinterpret_cast<HWND>(wparam))) return TRUE;
        break;
    }
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

}  // namespace

bool OpenWizardWindow(Wizard& w) {
  return CreateMainWindow(w.main, setup::WindowTitleOf(w.session.description), WizardProc);
}

void PrepareWizard(Wizard& w) {
  setup::SetupSession& s = w.session;
  setup::InstallPlan& plan = s.plan;
  const setup::SetupDescription& d = s.description;
  const MainWindow& main = w.main;
  const std::string& folder = s.folders.SetupTmpDir;
  s.outcome.SetupCancelled = false;
  w.done = false;
  SetWindowLongPtrA(main.window.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&w));  // the window's hook
  LoadDocumentOf(main, kLicenceViewer, folder, "licence");
  SetChecked(main, kAcceptNo, true);
  LoadDocumentOf(main, kInformationViewer, folder, "readme");
  if (d.WebLink.empty()) Show(main, kWebLink, false);
  else SetText(main, kWebLink, d.WebLink);
  const bool program = setup::ProgExeIsProgram(d.ProgExe);
  if (!program) plan.StartProg = 0;
  if (plan.CreateStartMenu == 0) {
    static const Control kStartMenuControls[] = {kMenuDirLabel, kMenuDirField, kMenuDirChange, kNoStartMenu};
    for (Control id : kStartMenuControls) Show(main, id, false);
  }
  if (plan.Reboot) plan.StartProg = 0;
  SetText(main, kProgDirField, plan.ProposedProgDir);
  w.start_menu.programs_menu = paths::SpecialFolder(paths::FolderPrograms);
  plan.StartMenuDir = StartMenuPath(w.start_menu.programs_menu, plan.StartMenuFolder);
  SetText(main, kMenuDirField, paths::WithTrailingBackslash(plan.StartMenuFolder));
  SetChecked(main, kDesktopIcon, plan.CreateDesktopIcon != 0);
  if (!program) Show(main, kDesktopIcon, false);
  SetText(main, kStatusLine, language::Text(language::kInstall_Msg0) + " " + d.ProgSize);
  LoadSplashPicture(w.main, folder + "splash.bmp");
  LoadHeaderIcon(w.main, folder + "header.ico");
  CreateSeparatorLine(w.main);
}

void RunWizard(Wizard& w) {
  HWND window = w.main.window.get();
  MSG message;
  while (!w.done) {
    if (GetMessageA(&message, nullptr, 0, 0) <= 0) break;  // the process is asked to end
    if (IsDialogMessageA(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  w.done = true;
  w.main.window.reset();
  w.main.splash.reset();
  w.main.header_icon.reset();
}

}  // namespace wizard
