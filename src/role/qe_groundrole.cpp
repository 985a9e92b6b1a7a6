#include "role/qe_groundrole.h"

#include "role/qe_role.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

int32_t OwnCharacterId() {
  if (qe_Role) return qe_Role->CharacterId;
  return qe_Mans && qe_Mans->MyRole ? qe_Mans->MyRole->Id : 0;
}

bool RoleCarriesItem(uint16_t code) { return qe_Role && qe_Role->CheckItemCount(code, 0, 1); }

void RoleWithdrawPickedItem(uint16_t code, uint16_t amount, uint8_t variant) {
  if (qe_Role) qe_Role->RemoveBagItem(code, static_cast<int16_t>(amount), 3, variant);
}
