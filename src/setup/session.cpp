// The process-wide SetupSession, the run's exit code, the wizard's window title and the test for
// a program file.
#include "setup/session.h"

#include "text/text.h"

namespace setup {

// Made on first use and never freed: the run ends through ExitProcess.
SetupSession& Session() {
  static SetupSession* session = new SetupSession();
  return *session;
}

std::string WindowTitleOf(const SetupDescription& d) {
  return d.ProgVersion.empty() ? d.ProgTitle : d.ProgTitle + " " + d.ProgVersion;
}

void RecordExitCode(InstallOutcome& outcome, int exit_code) {
  if (outcome.ExitCode == 0) outcome.ExitCode = exit_code;
}

bool ProgExeIsProgram(const std::string& prog_exe) {
  const size_t dot = prog_exe.rfind('.');
  return dot != std::string::npos && text::Lower(prog_exe.substr(dot + 1)) == "exe";
}

}  // namespace setup
