// The process-wide SetupSession.
#include "startup/session.h"

namespace startup {

SetupSession& Session() {
  static SetupSession session;
  return session;
}

}  // namespace startup
