// The closing sequence and the common exit; see closing.h.
#include "app/closing.h"

#include <windows.h>

#include "app/temp_folder.h"
#include "app/user_programs.h"
#include "install/script_engine.h"
#include "language/language_table.h"
#include "platform/exit_codes.h"
#include "platform/file.h"
#include "platform/log.h"
#include "platform/process.h"
#include "platform/system.h"
#include "setup/logon.h"
#include "setup/running_instance.h"
#include "setup/session.h"
#include "text/text.h"

namespace app {

void EndSession(int exit_code) {
  platform::Log("setup ended with exit code ", text::FromInt(exit_code));
  install::ReleaseScriptEngine();
  ExitProcess(static_cast<UINT>(exit_code));
}

void RunClosingSequence(setup::SetupSession& s) {
  // After the wizard the thread acts as itself again; a quiet installation keeps the logon to
  // its end.
  if (!s.command_line.quiet_mode) setup::EndAdminLogon(s.logon);
  RunAfterSetup(s);
  RemoveFolderShallow(s.folders.SetupTmpDir);
  // The product starts only from the folder it was installed into: a wizard closed before its
  // installation leaves InstallDir empty, and the name alone would start a file of the current
  // folder (for a downloaded setup, whatever lies in the downloads folder).
  const std::string& folder = s.plan.InstallDir;
  const std::string product = folder + s.description.ProgExe;
  if (s.plan.Reboot && s.command_line.unattended) {
    // Nobody could answer the restart question: the deployment tool restarts when it sees 3010.
    platform::Log("Windows must restart to finish the installation");
    setup::RecordExitCode(s.outcome, platform::kExitRestartNeeded);
  } else if (s.plan.Reboot) {
    platform::PromptRestart();
  } else if (s.plan.StartProg && !folder.empty() && platform::GetPathKind(product) == platform::PathKind::File) {
    platform::StartProgram(product, "", folder, platform::WaitMode::kNoWait);
  }
  EndSession(s.outcome.ExitCode);
}

void AbandonRun(const setup::SetupSession& s, int exit_code) {
  RemoveFolderShallow(s.folders.SetupTmpDir);
  EndSession(exit_code);
}

void CheckRunningInstance(const setup::SetupSession& s) {
  // The setup's own process may carry the product's program name (tool.exe installing tool.exe).
  if (!setup::ProductIsRunning(s.description, setup::ThisProcess())) return;
  platform::Log("the product is running: ", s.description.ProgTitle);
  // Unattended, nobody can close it: the run ends before anything is installed.
  if (s.command_line.unattended) AbandonRun(s, platform::kExitProductRunning);
  const int answer = platform::ShowMessage(
      language::RunningInstanceMessage(language::ProcessLanguageTable(), s.description.ProgTitle),
      language::Text(language::kRQ4_Titel), MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2);
  if (answer == IDCANCEL) AbandonRun(s, platform::kExitDone);
}

}  // namespace app
