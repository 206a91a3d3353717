// The installer's entry: start-up of the run, the hand-over to the installation, the closing
// steps and the common exit.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include "app/closing.h"
#include "app/logon.h"
#include "app/quiet_install.h"
#include "app/temp_folder.h"
#include "app/user_programs.h"
#include "install/extract_product.h"
#include "install/script_engine.h"
#include "language/language_choice.h"
#include "language/language_table.h"
#include "language/selection_window.h"
#include "package/extract.h"
#include "package/package.h"
#include "platform/exit_codes.h"
#include "platform/file.h"
#include "platform/process.h"
#include "platform/system.h"
#include "settings/settings_file.h"
#include "setup/admin_retry.h"
#include "setup/command_line.h"
#include "setup/session.h"
#include "setup/setup_description.h"

namespace app {

namespace {

void ShowCopyError() {
  platform::ShowMessage(language::Text(language::kRQ6_Msg), language::Text(language::kRQ6_Titel),
                        MB_OK | MB_ICONERROR);
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

void ParseProcessCommandLine(setup::SetupSession& s) {
  setup::CommandLineOptions options;
  setup::ParseCommandLine(GetCommandLineA(), options);
  s.QuietMode = options.quiet_mode;
  s.ProgDirOverride = options.prog_dir_override;
  s.StartMenuOverride = options.start_menu_override;
  s.UserTaskMode = options.user_task_mode;
}

void CreateSetupTmpDir(setup::SetupSession& s) {
  bool created = setup::WithAdminRetry([&] { return CreateTempFolder(s.SetupTmpDir); });
  if (!created) ShowCopyError();
}

// Unpacks the setup data appended to this program into the temporary folder.
// A package that is damaged, or a block that does not decode, means the setup data is not
// complete: that gets the same message as a file that was kept.
void UnpackSetupData(setup::SetupSession& s) {
  package::OpenPackage(s.Package, s.SetupExePath, nullptr);
  package::ExtractReport report;
  bool extracted = package::ExtractAll(s.Package, s.SetupTmpDir, "", install::AdminRetryHooks(), &report);
  if (!extracted || report.damaged || report.bad_blocks > 0) ShowCopyError();
  package::ClosePackage(s.Package);
}

// Chooses the language file from the setup's list (asking the user when several are offered and
// none matches the user's language) and loads it into the language table.
void ChooseAndLoadLanguage(setup::SetupSession& s) {
  language::LanguageChoice choice = language::ChooseLanguage(s.LanguageList, GetUserDefaultLangID());
  s.LanguageId = choice.language_id;
  s.LanguageFile = choice.file;
  if (choice.ask_user) {
    std::vector<std::string> names = language::LanguageFileNames(s.LanguageList);
    int chosen = language::LanguageSelectionWindow(names);
    s.LanguageFile = chosen >= 0 ? names[static_cast<size_t>(chosen)] : std::string();
  }
  language::LoadLanguage(s.SetupTmpDir + s.LanguageFile, s.ProgTitle, s.ProgVersion);
}

void RunSetup() {
  setup::SetupSession& s = setup::Session();
  // 1-2: the session starts zeroed with its defaults; common controls, COM and the script engine.
  InitCommonControls();
  install::CreateScriptEngine();
  // 3: command line.
  ParseProcessCommandLine(s);
  // 4-5: where this run lives.
  s.SetupTmpDir = NewSetupTmpDir();
  s.SetupExePath = platform::ModulePath();
  s.SetupIniPath = s.SetupTmpDir + "setup.ini";
  s.WizardPage = 1;
  s.Reboot = false;
  s.ProgDirSource = 0;
  s.LogonToken = nullptr;
  s.SetupExeDir = FolderOf(s.SetupExePath);
  platform::SetEnvironment("SetupExeDir", s.SetupExeDir);
  platform::SetEnvironment("SetupTmpDir", s.SetupTmpDir);
  // 6: the language table starts with its default texts.
  language::ProcessLanguageTable();
  // 7-8: temporary folder and setup data.
  CreateSetupTmpDir(s);
  UnpackSetupData(s);
  // 9: the start-up keys of the setup description; a missing file leaves their defaults.
  setup::ReadStartupKeys(s);
  // 10: the language.
  ChooseAndLoadLanguage(s);
  // 12: the setup's program before anything is installed.
  if (RunBeforeSetup(s) == BeforeSetupResult::kEndRun) EndSession(platform::kExitDone);
  // 13: the quiet installation ends the run itself.
  if (s.QuietMode) {
    RunQuietInstall(s);
    RunClosingSequence(s);
  }
  // 14-15: the wizard; without one the run goes on as when its window cannot be created.
  s.WindowTitle = s.ProgVersion.empty() ? s.ProgTitle : s.ProgTitle + " " + s.ProgVersion;
  RunClosingSequence(s);
}

}  // namespace
}  // namespace app

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  app::RunSetup();
  return 0;
}
