// The administrator logon; see logon.h.
#include "app/logon.h"

namespace app {

void RunAdminLogon() {}

}  // namespace app
