// The quiet installation: the proposals as they stand, the installation's steps told to the log.
#include "app/quiet_install.h"

#include "install/installation.h"
#include "platform/log.h"
#include "setup/session.h"

namespace app {
namespace {

// A quiet run shows nothing: its observer is the log.
class LogObserver : public install::InstallObserver {
 public:
  void StepStarted(install::InstallStep step) override {
    static const char* const kSteps[] = {"files", "desktop shortcut", "start menu", "tasks"};
    platform::Log("step: ", kSteps[static_cast<int>(step)]);
  }
};

}  // namespace

bool RunQuietInstall(setup::SetupSession& s) {
  install::TakeProposals(s.plan);
  LogObserver log;
  return install::RunInstallation(s, log);
}

}  // namespace app
