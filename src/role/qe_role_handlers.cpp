#include "role/qe_role_handlers.h"

#include <string>
#include <unordered_map>

#include "core/qe_msgbody.h"
#include "world/qe_factions.h"
#include "role/qe_org.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"
#include "foundation/qe_log.h"
#include "role/qe_role.h"
#include "core/qe_dispatch.h"
#include "core/qe_notice.h"

namespace {
// Kind 190 sub-codes 20 (the answer to setting a lifetime NPC sect: u8 result, 1 success, 2 failure), 21
// (lifetime member) and 52 (no longer one). Other sub-codes go on to the kind's handler.
bool HandleLifetimeSect(const std::string& body) {
  if (body.empty()) return false;
  const auto sub = static_cast<uint8_t>(body[0]);
  if (sub != 20 && sub != 21 && sub != 52) return false;
  if (!qe_Role) return true;
  if (sub == 21) qe_Role->LifetimeSectMember = 1;
  if (sub == 52) qe_Role->LifetimeSectMember = 0;
  if (sub != 20) return true;
  const uint8_t result = TMsgBody(body, 1).U8();
  if (result == 1) {
    qe_Role->LifetimeSectMember = 1;
    GameNotice("设定终身NPC门派成功", 0);
  } else if (result == 2) {
    GameNotice("设定终身NPC门派失败", 0);
  }
  return true;
}
}  // namespace

void RegisterRoleHandlers() {
  // A list of players (64) and players coming online (96): int32 id and a player record, repeated.
  auto players = [](Tqe_Session&, uint8_t kind, const std::string& body) {
    if (qe_PlayerManager) qe_PlayerManager->ReadPlayerList(body, kind == 96);
  };
  RegisterMessageHandler(64, players);
  RegisterMessageHandler(96, players);
  // The sect list: u16 record count, then 47-byte records (the count is bounded by the bytes there are).
  RegisterMessageHandler(67, [](Tqe_Session&, uint8_t, const std::string& body) {
    if (!qe_FactionManager) return;
    const int n = TMsgBody(body).U16();
    qe_FactionManager->ReadSectList(n, std::string_view(body).substr(2));
    if (qe_Mans)
      qe_Mans->RefreshFactionNames();
    else if (qe_PlayerManager)
      for (int32_t i = 0; i < qe_PlayerManager->top; ++i)
        if (Tqe_Player* p = qe_PlayerManager->GetPlayer(i)) p->SetSectName(qe_FactionManager->NameOf(static_cast<int16_t>(p->sectId)));
  });
  // The organisation list (68: u16 id + record, repeated) and an organisation dissolved (133: u16 id).
  RegisterMessageHandler(68, [](Tqe_Session&, uint8_t, const std::string& body) {
    if (qe_OrgManager) qe_OrgManager->ReadList(body);
    if (qe_Mans && qe_OrgManager) {
      const std::unordered_map<int16_t, std::string> names = qe_OrgManager->NamesById();
      qe_Mans->RefreshOrgNames([&names](uint16_t id) {
        const auto it = names.find(static_cast<int16_t>(id));
        return it != names.end() ? it->second : std::string();
      });
    } else if (qe_Mans) {
      qe_Mans->RefreshOrgNames();
    }
  });
  RegisterMessageHandler(133, [](Tqe_Session&, uint8_t, const std::string& body) {
    if (qe_OrgManager) qe_OrgManager->ReadDissolved(body);
  });
  // The lifetime NPC sect membership of the kind-190 family.
  ChainSubcodeHandler(190, "role lifetime sect", HandleLifetimeSect);
}
