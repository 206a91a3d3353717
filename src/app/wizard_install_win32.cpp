// The installation behind the wizard's Install button: the settings page's choices written into
// the plan, and the last page as the installation's observer; see wizard_install.h.
#include "app/wizard_install.h"

#include <windows.h>

#include "install/installation.h"
#include "install/progress_bar_win32.h"
#include "install/progress_lines.h"
#include "language/language_table.h"
#include "paths/placeholders.h"
#include "platform/waiting_messages_win32.h"
#include "setup/session.h"
#include "wizard/main_window_win32.h"

namespace app {
namespace {

using language::Text;
using namespace wizard;

const int kFilesLine = 3;  // the product files' line, rewritten when they are in place

// The last page's controls during the installation: its progress list, bar and status line
// follow the steps.
class LastPage : public install::InstallObserver {
 public:
  LastPage(MainWindow& main, const setup::SetupDescription& description)
      : main_(main), description_(description), bar_(Control(kProgressBar)) {}
  HWND Control(int id) const { return main_.Control(id); }
  void Show(int id, bool shown) const { ShowWindow(Control(id), shown ? SW_SHOW : SW_HIDE); }
  bool IsChecked(int id) const { return SendMessageA(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
  void SetChecked(int id, bool checked) const {
    SendMessageA(Control(id), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  std::string TextOf(int id) const {
    char text[1024] = {0};
    GetWindowTextA(Control(id), text, sizeof text);
    return text;
  }
  void SetStatus(const std::string& text) const { SetWindowTextA(Control(kStatusLine), text.c_str()); }
  void AddLine(const std::string& line) const {
    const LRESULT at = SendMessageA(Control(kProgressList), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    SendMessageA(Control(kProgressList), LB_SETTOPINDEX, static_cast<WPARAM>(at), 0);
  }
  void RewriteLine(int index, const std::string& line) const {
    SendMessageA(Control(kProgressList), LB_DELETESTRING, static_cast<WPARAM>(index), 0);
    SendMessageA(Control(kProgressList), LB_INSERTSTRING, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(line.c_str()));
  }

  // The installation's steps, each announced in the list.
  void StepStarted(install::InstallStep step) override {
    switch (step) {
      case install::InstallStep::kProductFiles: {
        const setup::SetupDescription& d = description_;
        AddLine(install::ProductLine(d.ProgTitle, d.ProgVersion, d.Date));
        AddLine(install::AuthorLine(d.Author, d.EMail));
        AddLine("");
        platform::DispatchWaitingMessages();
        AddLine(install::StepLine(Text(language::kInstall_Msg1)));
        platform::DispatchWaitingMessages();
        Show(kProgressBar, true);
        return;
      }
      case install::InstallStep::kDesktopShortcut: AddLine(Text(language::kInstall_Msg2)); break;
      case install::InstallStep::kStartMenu: AddLine(Text(language::kInstall_Msg3)); break;
      case install::InstallStep::kTasks: AddLine(Text(language::kInstall_Msg6)); break;
    }
    platform::DispatchWaitingMessages();
  }
  void FilesStarted(int32_t total_size) override { bar_.Start(total_size); }
  void FileWritten(const package::PackageEntry& entry) override { bar_.Advance(entry); }
  // When the files failed they are undone already; the list says so.
  void FilesEnded(bool installed) override {
    RewriteLine(kFilesLine, install::StepEndLine(Text(language::kInstall_Msg1),
                                                 Text(installed ? language::kInstall_Ready : language::kRQ6_Msg)));
    AddLine("");
    platform::DispatchWaitingMessages();
  }
  void* OwnerWindow() override { return main_.window.get(); }

 private:
  MainWindow& main_;
  const setup::SetupDescription& description_;
  install::ProgressBarFeed bar_;
};

// The settings page's choices, written into the plan before anything is installed. The
// start-menu folder (StartMenuDir) is kept up to date by the page itself.
void WriteChoices(const LastPage& page, setup::InstallPlan& plan) {
  plan.InstallDir = paths::WithTrailingBackslash(page.TextOf(kProgDirField));
  plan.CreateDesktopIcon = page.IsChecked(kDesktopIcon) ? 1 : 0;
  if (page.IsChecked(kNoStartMenu)) plan.CreateStartMenu = 0;
  plan.KeepChoices = true;
  plan.StartMenuShown = page.TextOf(kMenuDirField);
}

}  // namespace

void RunWizardInstall(setup::SetupSession& s, MainWindow& main) {
  LastPage page(main, s.description);
  page.Show(kLastHint, false);
  page.Show(kStatusLine, true);
  page.Show(kProgressList, true);
  page.Show(kBack, false);
  page.Show(kInstall, false);
  page.SetChecked(kRunProgram, false);
  page.SetStatus(Text(language::kPage05_Install) + " .....");
  platform::DispatchWaitingMessages();
  WriteChoices(page, s.plan);
  const bool installed = install::RunInstallation(s, page);
  page.Show(kProgressBar, false);
  page.SetStatus(Text(installed ? language::kPage05_Ready : language::kRQ6_Msg));
  if (installed && setup::ProgExeIsProgram(s.description.ProgExe)) {
    page.SetChecked(kRunProgram, s.plan.StartProg != 0);
    page.Show(kRunProgram, true);
  }
  page.Show(kCancel, false);
  page.Show(kFinish, true);
}

}  // namespace app
