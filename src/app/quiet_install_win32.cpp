// The quiet installation: the proposals as they stand, the installation's steps told to the log.
#include "app/quiet_install.h"

#include "install/installation.h"
#include "language/language_table.h"
#include "platform/log.h"
#include "setup/session.h"

namespace app {
namespace {

// A quiet run shows nothing: its observer is the log.
class LogObserver : public install::InstallObserver {
 public:
  // Each step as the wizard's progress list names it.
  void StepStarted(install::InstallStep step) override {
    static const language::TextId kSteps[] = {language::kInstall_Msg1, language::kInstall_Msg2,
                                              language::kInstall_Msg3, language::kInstall_Msg6};
    platform::Log("step: ", language::Text(kSteps[static_cast<int>(step)]));
  }
};

}  // namespace

bool RunQuietInstall(setup::SetupSession& s) {
  install::TakeProposals(s.plan);
  LogObserver log;
  return install::RunInstallation(s, log);
}

}  // namespace app
