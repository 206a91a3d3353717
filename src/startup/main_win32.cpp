// The installer's entry: start-up of the run, the hand-over to the installation, the closing
// steps and the common exit.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include "install/extract_product.h"
#include "language/language_table.h"
#include "package/extract.h"
#include "package/package.h"
#include "platform/file.h"
#include "platform/system.h"
#include "startup/command_line.h"
#include "startup/logon.h"
#include "startup/session.h"
#include "startup/setup_description.h"
#include "startup/temp_folder.h"

namespace startup {

namespace {

void ShowCopyError() {
  platform::ShowMessage(language::Text(language::kRQ6_Msg), language::Text(language::kRQ6_Titel),
                        MB_OK | MB_ICONERROR);
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

[[noreturn]] void EndSession() {
  CoUninitialize();
  ExitProcess(0);
}

void ParseProcessCommandLine(SetupSession& s) {
  CommandLineOptions options;
  ParseCommandLine(GetCommandLineA(), options);
  s.QuietMode = options.quiet_mode;
  s.ProgDirOverride = options.prog_dir_override;
  s.StartMenuOverride = options.start_menu_override;
  s.UserTaskMode = options.user_task_mode;
}

void CreateSetupTmpDir(SetupSession& s) {
  bool created = WithAdminRetry(s, [&] { return CreateTempFolder(s.SetupTmpDir); });
  if (!created) ShowCopyError();
}

// Unpacks the setup data appended to this program into the temporary folder.
// A package that is damaged, or a block that does not decode, means the setup data is not
// complete: that gets the same message as a file that was kept.
void UnpackSetupData(SetupSession& s) {
  package::OpenPackage(s.Package, s.SetupExePath, nullptr);
  package::ExtractReport report;
  bool extracted = package::ExtractAll(s.Package, s.SetupTmpDir, "", install::AdminLogonHooks(s), &report);
  if (!extracted || report.damaged || report.bad_blocks > 0) ShowCopyError();
  package::ClosePackage(s.Package);
}

void RunSetup() {
  SetupSession& s = Session();
  // 1-2: the session starts zeroed with its defaults; common controls and COM for this thread.
  InitCommonControls();
  CoInitialize(nullptr);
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
  ReadStartupKeys(s);
  // The run ends here until the installation steps exist; it leaves nothing behind.
  RemoveFolderShallow(s.SetupTmpDir);
  EndSession();
}

}  // namespace
}  // namespace startup

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  startup::RunSetup();
  return 0;
}
