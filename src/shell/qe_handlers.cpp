#include "shell/qe_handlers.h"

#include "charwin/qe_travel.h"
#include "fight/RV_Messages.h"
#include "shell/qe_dispatch.h"
#include "shell/qe_shellmsg_hooks.h"

// Each folder of the game registers the server-message handlers of its own units through one function,
// called here once when the stage controller is made (one line a folder).
void RegisterGameHandlers() {
  RegisterLoginHandlers();
  RegisterShellMessageHandlers();
  RegisterFightHandlers();
  RegisterTravelHandlers();
}
