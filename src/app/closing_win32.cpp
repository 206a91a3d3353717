// The closing sequence and the common exit; see closing.h.
#include "app/closing.h"

#include <windows.h>

#include "app/temp_folder.h"
#include "app/user_programs.h"
#include "install/script_engine.h"
#include "platform/file.h"
#include "platform/process.h"
#include "platform/system.h"
#include "settings/settings_file.h"
#include "setup/session.h"

namespace app {

void EndSession(int exit_code) {
  settings::ProcessSettingsFile().Close();
  install::ReleaseScriptEngine();
  ExitProcess(static_cast<UINT>(exit_code));
}

void RunClosingSequence(setup::SetupSession& s) {
  // The product starts only from the folder it was installed into: a wizard closed before its
  // installation leaves InstallDir empty, and the name alone would start a file of the current
  // folder (for a downloaded setup, whatever lies in the downloads folder).
  RunAfterSetup(s);
  RemoveFolderShallow(s.folders.SetupTmpDir);
  if (s.plan.Reboot) {
    platform::PromptRestart();
  } else if (s.plan.StartProg && !s.plan.InstallDir.empty() && platform::GetPathKind(s.plan.InstallDir + s.description.ProgExe) == platform::PathKind::File) {
    platform::StartProgram(s.plan.InstallDir + s.description.ProgExe, "", s.plan.InstallDir, platform::WaitMode::kNoWait);
  }
  EndSession(s.outcome.ExitCode);
}

void AbandonRun(const setup::SetupSession& s, int exit_code) {
  RemoveFolderShallow(s.folders.SetupTmpDir);
  EndSession(exit_code);
}

}  // namespace app
