#include "features/social/qe_socialmsgs.h"

#include <cstdint>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "foundation/qe_log.h"
#include "role/qe_role.h"
#include "world/qe_group.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

namespace {


}  // namespace

void HandleManRemoved(const std::string& body) {
  TMsgBody r(body);
  const int32_t id = r.I32();
  if (!qe_Mans || qe_Mans->IndexOfId(id) < 0) return;
  if (qe_GroupManager && qe_GroupManager->FindGroup(id)) qe_GroupManager->RemoveGroup(id);
  qe_Mans->RemoveMan(id);
}

void HandleItemsSent(const std::string& body) {
  constexpr size_t kRecord = 6;
  if (body.size() % kRecord != 0) WriteWarningLog("items sent: a cut record dropped");
  TMsgBody r(body);
  while (r.Remaining() >= kRecord) {
    const uint16_t code = r.U16();
    const int16_t amount = static_cast<int16_t>(r.U16());
    const uint8_t variant = r.U8();
    const uint8_t count = r.U8();
    for (int k = 0; k < count && qe_Role; ++k) qe_Role->AddBagItem(code, amount, 0, variant);
    if (code == 58119) GameNotice("你的师父寄警告函给你  ", 0);
  }
}

void HandleSaleShout(const std::string& body) { GameChatLine("<卖>: " + body, 15, false, -1); }

void HandleMentorRecommended(const std::string& body) {
  TMsgBody r(body);
  const int32_t by = r.I32(), mentor = r.I32();
  std::string byName, mentorName;
  if (KnownPlayerName(by, byName) && KnownPlayerName(mentor, mentorName))
    GameNotice(byName + "推荐" + mentorName + "为优良导师", 0);
}

void HandlePlayerSect(const std::string& body) {
  TMsgBody r(body);
  const int32_t id = r.I32();
  const uint16_t sect = r.U16();
  if (!qe_PlayerManager) return;
  if (Tqe_Player* p = qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfId(id))) p->sectId = sect;
}
