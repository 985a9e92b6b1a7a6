#include "world/qe_groundrole.h"

#include "world/qe_players.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

int32_t OwnCharacterId() {
  if (qe_Role) return qe_Role->CharacterId;
  return qe_Mans && qe_Mans->MyRole ? qe_Mans->MyRole->Id : 0;
}

bool KnownPlayerName(int32_t id, std::string& name) {
  if (!qe_PlayerManager) return false;
  const Tqe_Player* p = qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfId(id));
  if (!p) return false;
  name = p->name;
  return true;
}

uint16_t PartyIdOf(const Tqe_Man& man) {
  const Tqe_Player* p = man.GetPlayer();
  return p ? p->partyId : 0;
}

bool RoleCarriesItem(uint16_t code) { return qe_Role && qe_Role->CheckItemCount(code, 0, 1); }

void RoleWithdrawPickedItem(uint16_t code, uint16_t amount, uint8_t variant) {
  if (qe_Role) qe_Role->RemoveBagItem(code, static_cast<int16_t>(amount), 3, variant);
}
