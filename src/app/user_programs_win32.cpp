// BeforeSetup and AfterSetup; see user_programs.h.
#include "app/user_programs.h"

#include <windows.h>

#include "platform/exit_codes.h"
#include "platform/file.h"
#include "platform/log.h"
#include "platform/process.h"
#include "platform/system.h"
#include "setup/session.h"

namespace app {
namespace {

// Fixed texts: this message can appear before any language is known.
const char kDamagedTitle[] = " Korrivant  -  Error";
// Both fixed texts are shown only by RunBeforeSetup, when its program is missing and the run is
// not unattended.
const char kDamagedText[] = "The installation is damaged or some files are missing.   ";

bool IsFile(const std::string& path) { return platform::GetPathKind(path) == platform::PathKind::File; }

}  // namespace

BeforeSetupResult RunBeforeSetup(setup::SetupSession& s) {
  if (s.description.BeforeSetup.empty()) return BeforeSetupResult::kGoOn;
  const std::string program = s.folders.SetupTmpDir + s.description.BeforeSetup;
  // The file is checked before the task mode, so a missing BeforeSetup program ends the run even
  // when the task mode and PrgFlag would not have run it.
  if (!IsFile(program)) {
    platform::Log("BeforeSetup program missing from the setup data: ", program);
    // Unattended, the damaged setup is its exit code instead of the message.
    if (s.command_line.unattended)
      setup::RecordExitCode(s.outcome, platform::kExitProductPackageDamaged);
    else
      platform::ShowMessage(kDamagedText, kDamagedTitle, MB_OK | MB_ICONERROR);
    return BeforeSetupResult::kEndRun;
  }
  // The program runs for task mode 1 or 2, or for any task mode when PrgFlag is nonzero. For
  // example, task mode 3 with PrgFlag 0 goes on without starting it.
  if (s.command_line.user_task_mode != 1 && s.command_line.user_task_mode != 2 && s.description.PrgFlag == 0) return BeforeSetupResult::kGoOn;
  platform::StartedProgram run = platform::StartProgram(program, s.description.BeforeParam, s.folders.SetupTmpDir, platform::WaitMode::kWait);
  // Only an exit code of exactly 1 ends the run, and the session's exit code is left as it was.
  return run.has_exit_code && run.exit_code == 1 ? BeforeSetupResult::kEndRun : BeforeSetupResult::kGoOn;
}

platform::HeldProgram StartWhileSetup(const setup::SetupSession& s) {
  const std::string program = s.folders.SetupTmpDir + s.description.WhileSetup;
  // An empty name or a missing file returns a default HeldProgram, which holds nothing.
  if (s.description.WhileSetup.empty() || !IsFile(program)) return {};
  return platform::StartHeldProgram(program, s.description.WhileParam, s.folders.SetupTmpDir);
}

void RunAfterSetup(setup::SetupSession& s) {
  if (s.description.AfterSetup.empty() || s.outcome.SetupCancelled || (s.command_line.user_task_mode != 1 && s.command_line.user_task_mode != 3)) return;
  const std::string program = s.folders.SetupTmpDir + s.description.AfterSetup;
  // Unlike BeforeSetup, a missing AfterSetup file is passed over without a message. The run waits
  // for the program and ignores its exit code.
  if (IsFile(program)) platform::StartProgram(program, s.description.AfterParam, s.folders.SetupTmpDir, platform::WaitMode::kWait);
}

}  // namespace app
