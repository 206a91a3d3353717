// The installer's entry: start-up of the run, the hand-over to the installation, the closing
// steps and the common exit.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include "app/closing.h"
#include "app/quiet_install.h"
#include "app/temp_folder.h"
#include "app/user_programs.h"
#include "app/wizard_install.h"
#include "install/extract_product.h"
#include "install/script_engine.h"
#include "language/language_choice.h"
#include "language/language_table.h"
#include "language/selection_window.h"
#include "package/extract.h"
#include "package/package.h"
#include "paths/special_folders.h"
#include "platform/exit_codes.h"
#include "platform/fatal_error.h"
#include "platform/log.h"
#include "platform/system.h"
#include "setup/admin_retry.h"
#include "setup/command_line.h"
#include "setup/logon.h"
#include "setup/session.h"
#include "setup/setup_description.h"
#include "text/text.h"
#include "wizard/wizard_win32.h"

namespace app {
namespace {

void ShowCopyError() {
  platform::ShowMessage(language::Text(language::kRQ6_Msg), language::Text(language::kRQ6_Titel),
                        MB_OK | MB_ICONERROR);
}

// Where this run lives: the setup program, its folder, and a new temporary folder whose name is
// handed, with the setup program's folder, to every program the run starts.
void SetRunFolders(setup::RunFolders& f) {
  f.SetupTmpDir = NewSetupTmpDir();
  f.SetupExePath = platform::ModulePath();
  f.SetupIniPath = f.SetupTmpDir + "setup.ini";
  f.SetupExeDir = text::FolderPart(f.SetupExePath);
  platform::SetEnvironment("SetupExeDir", f.SetupExeDir);
  platform::SetEnvironment("SetupTmpDir", f.SetupTmpDir);
}

// A temporary folder that cannot be made is reported and the run goes on, finding no setup
// data; an unattended run ends there.
void CreateSetupTmpDir(setup::SetupSession& s) {
  const std::string& folder = s.folders.SetupTmpDir;
  if (setup::WithAdminRetry([&] { return CreateTempFolder(folder); })) {
    platform::Log("temporary folder created: ", folder);
    return;
  }
  platform::LogFailure("temporary folder not created: ", folder);
  if (!s.command_line.unattended) return ShowCopyError();
  setup::RecordExitCode(s.outcome, platform::kExitFileNotCopied);
  AbandonRun(s, s.outcome.ExitCode);
}

// Unpacks the setup data appended to this program into the temporary folder. False when it is
// not all there: no package at the end of the program (a download cut short), a directory or
// block that does not decode, or an entry name that would leave the temporary folder.
bool UnpackSetupData(const setup::RunFolders& f) {
  package::Package pkg;
  if (package::OpenPackage(pkg, f.SetupExePath) != package::OpenResult::kOpened) {
    platform::Log("no whole setup package at the end of ", f.SetupExePath);
    return false;
  }
  platform::Log("setup package read, entries: ", text::FromInt(int(pkg.entries.size())));
  package::ExtractReport report;
  package::ExtractAll(pkg, f.SetupTmpDir, "", install::AdminRetryHooks(), &report);
  package::ClosePackage(pkg);
  if (package::IsDamaged(report)) platform::Log("the setup package is damaged");
  return !package::IsDamaged(report);
}

[[noreturn]] void EndAfterFatalError(int exit_code) { AbandonRun(setup::Session(), exit_code); }

// Chooses the language file from the setup's list (asking the user when several are offered and
// none matches the user's language) and loads it into the language table.
void ChooseAndLoadLanguage(const setup::RunFolders& f, const setup::SetupDescription& d, bool unattended,
                           setup::ChosenLanguage& chosen) {
  const language::LanguageChoice choice = language::ChooseLanguage(d.LanguageList, GetUserDefaultLangID());
  chosen.LanguageId = choice.language_id;
  chosen.LanguageFile = choice.file;
  if (choice.ask_user) {
    const std::vector<std::string> names = language::LanguageFileNames(d.LanguageList);
    // Unattended, the first language of the setup's list is taken without asking.
    const int index = unattended ? 0 : language::LanguageSelectionWindow(names);
    chosen.LanguageFile = index >= 0 && size_t(index) < names.size() ? names[static_cast<size_t>(index)] : std::string();
  }
  platform::Log("language file: ", chosen.LanguageFile);
  language::LoadLanguage(f.SetupTmpDir + chosen.LanguageFile, d.ProgTitle, d.ProgVersion);
}

// The wizard from its window to the end of its loop; returns at once when the window cannot be
// made. The wizard's window, fonts and pictures are gone when it returns.
void RunWizardPath(setup::SetupSession& s) {
  wizard::WizardDrivers drivers;
  drivers.install = RunWizardInstall;
  drivers.remove_temp_folder = RemoveFolderShallow;
  wizard::Wizard w(s, drivers);
  if (!wizard::OpenWizardWindow(w)) return;
  wizard::PrepareWizard(w);
  w.while_setup = StartWhileSetup(s);
  wizard::RunWizard(w);
}

// The switches a setup program knows, for /?. Fixed texts: the language file is not read yet.
const char kSwitchesTitle[] = " Korrivant Setup";
const char kSwitchesText[] =
    "Command line of this setup program:\n\n"
    "/Q    install without the wizard\n"
    "/N    with /Q: unattended, no window opens;\n"
    "        questions take their default answers,\n"
    "        an error ends the run with its code\n"
    "/P:folder    the program folder\n"
    "/S:name    the start-menu folder\n"
    "/R:n    the setup's own programs: 1 before\n"
    "        and after setup (default), 2 only\n"
    "        before, 3 only after, others neither\n"
    "/L:file    append a log of the run to file\n"
    "/?    this list\n\n"
    "Put a switch with blanks in double quotes:\n"
    "\"/P:C:\\Program Files\\Tool\"\n\n"
    "Exit code 0: installed; 3010: installed,\n"
    "Windows must restart; other codes: the\n"
    "installation or a step of it failed.";

// Shows the switches (nothing when unattended) and ends the run with 0.
[[noreturn]] void ShowSwitches(bool unattended) {
  if (!unattended) platform::ShowMessage(kSwitchesText, kSwitchesTitle, MB_OK | MB_ICONINFORMATION);
  EndSession(platform::kExitDone);
}

// The log of /L:file, when one was asked for and can be opened; a run goes on without it.
void StartLog(const setup::CommandLineOptions& options) {
  if (options.log_path.empty() || !platform::OpenLog(options.log_path)) return;
  platform::Log("Korrivant Setup started: ", GetCommandLineA());
}

[[noreturn]] void RunSetup() {
  setup::SetupSession& s = setup::Session();
  platform::SetFatalExit(EndAfterFatalError);
  // The session starts with its defaults.
  setup::ParseCommandLine(GetCommandLineA(), s.command_line);
  if (s.command_line.show_help) ShowSwitches(s.command_line.unattended);
  StartLog(s.command_line);
  // Unattended, the system's own error boxes (a drive without a disk, a file that cannot be
  // opened) would wait for an answer too: the calls fail instead.
  if (s.command_line.unattended) SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  // COM and the script engine (the common controls are made ready by the process entry).
  install::CreateScriptEngine();
  if (s.command_line.unattended) setup::SetAdminLogonHandler<setup::RefuseAdminLogon>(s.outcome);
  else setup::SetAdminLogonHandler<setup::AdminLogonDialog>(s.logon);
  SetRunFolders(s.folders);
  // The language table starts with its default texts.
  language::ProcessLanguageTable();
  CreateSetupTmpDir(s);
  // Setup data that is not all there installs nothing: the setup program is damaged.
  if (!UnpackSetupData(s.folders)) {
    if (!s.command_line.quiet_mode) ShowCopyError();
    AbandonRun(s, platform::kExitProductPackageDamaged);
  }
  // The setup description, read once; a missing setup.ini leaves every key at its default.
  setup::ReadSetupDescription(s.folders.SetupIniPath, s.description);
  ChooseAndLoadLanguage(s.folders, s.description, s.command_line.unattended, s.language);
  // The product's files cannot be replaced while it runs.
  CheckRunningInstance(s);
  // The setup's program before anything is installed.
  if (RunBeforeSetup(s) == BeforeSetupResult::kEndRun) EndSession(s.outcome.ExitCode);
  // The proposals, after the setup's own program had its say: the wizard shows them, the quiet
  // installation takes them.
  setup::ReadInstallSettings(s.description, s.command_line, paths::SystemFolderSources(), s.plan);
  if (s.command_line.quiet_mode) {
    if (!RunQuietInstall(s)) AbandonRun(s, s.outcome.ExitCode);
  } else {
    RunWizardPath(s);
    // Product files that failed in the wizard end the run as in the quiet one: nothing after them.
    if (s.outcome.ExitCode != platform::kExitDone) AbandonRun(s, s.outcome.ExitCode);
  }
  RunClosingSequence(s);
}

}  // namespace
}  // namespace app

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  app::RunSetup();
}
