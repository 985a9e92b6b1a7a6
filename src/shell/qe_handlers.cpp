#include "shell/qe_handlers.h"

#include "fight/RV_Messages.h"
#include "role/qe_role_handlers.h"
#include "shell/qe_dispatch.h"
#include "shell/qe_shellmsg_hooks.h"
#include "shell/qe_stage_role.h"

// Each folder of the game registers the server-message handlers of its own units through one function,
// called here once when the stage controller is made (one line a folder).
void RegisterGameHandlers() {
  RegisterLoginHandlers();
  RegisterRoleHandlers();
  RegisterShellMessageHandlers();
  RegisterFightHandlers();
  RegisterStageRoleHandlers();
}
