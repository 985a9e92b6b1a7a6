#include "role/qe_role_handlers.h"

#include "role/SOV_Menu_growth_upgrade.h"
#include "role/qe_factions.h"
#include "role/qe_org.h"
#include "role/qe_players.h"
#include "shell/qe_dispatch.h"

void RegisterRoleHandlers() {
  // The growth windows' sub-codes of the activity and events messages.
  RegisterGrowthHandlers();
  // A list of players (64) and players coming online (96): int32 id and a player record, repeated.
  auto players = [](Tqe_StageCtrl&, uint8_t kind, const std::string& body) {
    if (qe_PlayerManager) qe_PlayerManager->ReadPlayerList(body, kind == 96);
  };
  RegisterMessageHandler(64, players);
  RegisterMessageHandler(96, players);
  // The sect list: u16 record count, then 47-byte records (the count is bounded by the bytes there are).
  RegisterMessageHandler(67, [](Tqe_StageCtrl&, uint8_t, const std::string& body) {
    if (!qe_FactionManager || body.size() < 2) return;
    const int n = static_cast<uint8_t>(body[0]) | (static_cast<uint8_t>(body[1]) << 8);
    qe_FactionManager->ReadSectList(n, std::string_view(body).substr(2));
    if (qe_PlayerManager)
      for (int32_t i = 0; i < qe_PlayerManager->top; ++i)
        if (Tqe_Player* p = qe_PlayerManager->GetPlayer(i)) p->SetSectName(qe_FactionManager->NameOf(static_cast<int16_t>(p->sectId)));
  });
  // The organisation list (68: u16 id + record, repeated) and an organisation dissolved (133: u16 id).
  RegisterMessageHandler(68, [](Tqe_StageCtrl&, uint8_t, const std::string& body) {
    if (qe_OrgManager) qe_OrgManager->ReadList(body);
  });
  RegisterMessageHandler(133, [](Tqe_StageCtrl&, uint8_t, const std::string& body) {
    if (qe_OrgManager) qe_OrgManager->ReadDissolved(body);
  });
}
