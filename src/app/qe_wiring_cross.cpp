#include "app/qe_wiring_cross.h"

#include "app/qe_stage.h"
#include "app/qe_stage_login.h"
#include "features/contest/qe_contestrows.h"
#include "features/contest/qe_tablebattle.h"
#include "net/qe_comm.h"

void InstallCrossServerWiring(bool on) {
  if (!on) {
    CrossServerSwitchHook = nullptr;
    ChatServerNameHook = nullptr;
    return;
  }
  // The address was checked by the activity row (a dotted IPv4 literal). The close is then taken as a switch
  // by the disconnect handling, and the connection's restart logs in again on the new address.
  // A table battle's chat line names the speaker's home server.
  ChatServerNameHook = HomeServerNameOf;
  CrossServerSwitchHook = [](uint32_t transferValue, const std::string& address) {
    if (!qe_StageCtrl || !qe_Commute) return;
    qe_AlternateServerValue = transferValue;
    qe_StageCtrl->ServerAddress = address.substr(0, 15);
    qe_Commute->OnCrossServer = false;  // leaving the server we are on; arriving on a cross server sets it again
    qe_Commute->CloseForAlternateSwitch();
    qe_StageCtrl->OnDisconnected();
  };
}
