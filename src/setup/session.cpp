// The process-wide SetupSession.
#include "setup/session.h"

namespace setup {

SetupSession& Session() {
  static SetupSession session;
  return session;
}

}  // namespace setup
