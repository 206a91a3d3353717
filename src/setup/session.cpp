// The process-wide SetupSession and the wizard's window title.
#include "setup/session.h"

namespace setup {

SetupSession& Session() {
  static SetupSession session;
  return session;
}

std::string WindowTitleOf(const SetupDescription& d) {
  return d.ProgVersion.empty() ? d.ProgTitle : d.ProgTitle + " " + d.ProgVersion;
}

}  // namespace setup
