// The stage controller's handlers of the world server messages: the items and remains lying on the ground,
// the men of the current map (their arrival, equipment looks, carts, auras, marks and titles) and the walk
// target of the own man inside a walking group. Every body goes through the bounded reader; a record cut at
// the end of a body is dropped with a line in the warning log, and records with code 0 or ids of men not on
// the map are skipped.
#include <string>

#include "foundation/qe_hover.h"
#include "foundation/qe_log.h"
#include "core/qe_msgbody.h"
#include "role/qe_role.h"
#include "core/qe_dispatch.h"
#include "app/qe_handlers.h"
#include "app/qe_stage.h"
#include "app/qe_stage_handler.h"
#include "ui/qe_menu.h"
#include "world/qe_groundhooks.h"
#include "role/qe_groundrole.h"
#include "world/qe_world.h"

namespace {

constexpr size_t kGroundItemEntry = 9;
constexpr size_t kDroppedItemRecord = 13;
constexpr size_t kRemainsRecord = 12;
constexpr size_t kMenAddRecord = 96;
constexpr size_t kLookBlock = 50;

void WarnCut(const char* kind, size_t left) {
  WriteWarningLog(std::string("world message ") + kind + ": a record cut after " + std::to_string(left) +
                  " bytes is dropped");
}

Tqe_Man* ManById(int32_t id) { return qe_Mans ? qe_Mans->GetMan(qe_Mans->IndexOfId(id)) : nullptr; }

struct TGroundEntry {
  uint16_t code, amount;
  uint8_t variant;
  uint16_t x, y;
};
TGroundEntry ReadGroundEntry(TMsgBody& r) {
  TGroundEntry e{};
  e.code = r.U16();
  e.amount = r.U16();
  e.variant = r.U8();
  e.x = r.U16();
  e.y = r.U16();
  return e;
}

struct TRemains {
  int32_t owner;
  uint16_t code, key, x, y;
};
TRemains ReadRemains(TMsgBody& r) {
  TRemains e{};
  e.owner = r.I32();
  e.code = r.U16();
  e.key = r.U16();
  e.x = r.U16();
  e.y = r.U16();
  return e;
}

// The remains records of kinds 66, 131 and 29 (the whole body, or its first record).
void AddRemainsRecords(TMsgBody& r, const char* kind, bool once) {
  while (r.Remaining() >= kRemainsRecord) {
    const TRemains e = ReadRemains(r);
    if (e.code != 0 && qe_BodyManager) qe_BodyManager->AddBody(e.owner, e.code, e.key, e.x, e.y);
    if (once) return;
  }
  if (!r.AtEnd()) WarnCut(kind, r.Remaining());
}

// The carried-item bonus of the element defences: the last carried item of these codes lowers it by 100.
bool IsElementItem(uint16_t code) { return code == 58396 || code == 58397 || code == 58398 || code == 37147; }

}  // namespace

void Tqe_StageCtrl::HandleGroundItemSync(const std::string& body) {
  if (!qe_GdItemManager) return;
  qe_GdItemManager->ClearForList();
  TMsgBody r(body);
  while (r.Remaining() >= kGroundItemEntry) {
    const TGroundEntry e = ReadGroundEntry(r);
    if (e.code != 0) qe_GdItemManager->AddItem(e.code, e.amount, e.x, e.y, e.variant);
  }
  if (!r.AtEnd()) WarnCut("61", r.Remaining());
}

void Tqe_StageCtrl::HandleRemainsList(const std::string& body) {
  if (!qe_BodyManager) return;
  qe_BodyManager->Clear();
  TMsgBody r(body);
  AddRemainsRecords(r, "66", false);
}

void Tqe_StageCtrl::HandleRemainsAdded(const std::string& body) {
  TMsgBody r(body);
  AddRemainsRecords(r, "131", false);
}

void Tqe_StageCtrl::HandleRemainsRefused(const std::string& body) {
  TMsgBody r(body);
  const uint16_t code = r.U16();
  const uint16_t key = r.U16();
  if (qe_BodyManager) qe_BodyManager->LootRefused(code, key);
}

void Tqe_StageCtrl::HandleGroundItemDropped(const std::string& body) {
  TMsgBody r(body);
  const int32_t own = OwnCharacterId();
  while (r.Remaining() >= kDroppedItemRecord) {
    const int32_t id = r.I32();
    const TGroundEntry e = ReadGroundEntry(r);
    if (e.code == 0) continue;
    if (e.amount == 1) {
      if (qe_BodyManager) qe_BodyManager->AddBody(id, e.code, 1, e.x, e.y);
      continue;
    }
    if (qe_GdItemManager) qe_GdItemManager->ItemDropped(id, e.code, e.amount, e.x, e.y, e.variant);
    if (id != own) continue;
    GroundHooks().FinishDrop(e.code, e.amount, true, e.variant);
    if (IsElementItem(e.code) && qe_Role && !RoleCarriesItem(e.code))
      GroundHooks().AdjustElementDefence(e.code, -100);
  }
  if (!r.AtEnd()) WarnCut("13", r.Remaining());
}

void Tqe_StageCtrl::HandleGroundItemRemoved(const std::string& body) {
  TMsgBody r(body);
  r.I32();  // the man who took it
  const TGroundEntry e = ReadGroundEntry(r);
  if (e.code == 0) return;
  if (e.amount == 1) {
    if (qe_BodyManager) qe_BodyManager->RemoveBody(e.code, 1, e.x, e.y);
  } else if (qe_GdItemManager) {
    qe_GdItemManager->ItemGone(e.code, e.amount, e.x, e.y, e.variant);
  }
}

void Tqe_StageCtrl::HandleGroundItemsRemoved(const std::string& body) {
  TMsgBody r(body);
  while (r.Remaining() >= kGroundItemEntry) {
    const TGroundEntry e = ReadGroundEntry(r);
    if (e.code == 0) continue;
    if (e.amount & 1) {
      if (qe_BodyManager) qe_BodyManager->RemoveBody(e.code, e.amount, e.x, e.y);
    } else if (qe_GdItemManager) {
      qe_GdItemManager->RemoveItem(e.code, e.amount, e.x, e.y, e.variant);
    }
  }
  if (!r.AtEnd()) WarnCut("53", r.Remaining());
}

void Tqe_StageCtrl::HandlePickUpRefused(const std::string& body) {
  TMsgBody r(body);
  const TGroundEntry e = ReadGroundEntry(r);
  if (e.code == 0) return;
  if (qe_GdItemManager) qe_GdItemManager->PickUpRefused(e.code, e.amount, e.x, e.y, e.variant);
  RoleWithdrawPickedItem(e.code, e.amount, e.variant);
}

void Tqe_StageCtrl::HandleManRemains(const std::string& body) {
  TMsgBody r(body);
  r.Need(kRemainsRecord);
  const int32_t id = r.I32();
  r.Seek(0);
  AddRemainsRecords(r, "29", true);
  const uint16_t n = r.U16();
  const size_t listBytes = 2 + 5 * static_cast<size_t>(n);
  r.Need(listBytes - 2 + kLookBlock);
  if (id == OwnCharacterId()) {
    TGroundHooks& h = GroundHooks();
    h.ClearBag();
    h.ReadItemList(body.substr(kRemainsRecord, listBytes));
    if (qe_Mans && qe_Mans->MyRole) qe_Mans->MyRole->StopWalking();
    ClearHoverTarget();
    if (qe_MenuHandler) qe_MenuHandler->SetHoverObject(nullptr);
  } else if (qe_Mans) {
    qe_Mans->RemoveMan(id);
  }
}

void Tqe_StageCtrl::HandleMenAdd(const std::string& body) {
  if (!qe_Mans) return;
  size_t pos = 0;
  while (body.size() - pos >= kMenAddRecord) {
    TMsgBody r(body, pos);
    const int32_t id = r.I32();
    const uint16_t map = r.U16();
    std::string look = r.Text(Tqe_Man::kAppearanceBytes);
    pos += kMenAddRecord;
    Tqe_Man* m = ManById(id);
    if (!m) m = qe_Mans->GetMan(qe_Mans->AddMan(id));
    if (!m) continue;  // every slot holds another man
    m->ReadAppearance(look);
    m->SetNowMap(map);
  }
  if (pos != body.size()) WarnCut("48", body.size() - pos);
}

void Tqe_StageCtrl::HandleEquipmentCleared(const std::string& body) {
  TMsgBody r(body);
  const int32_t id = r.I32();
  if (id == OwnCharacterId()) {
    Tqe_Man* own = qe_Mans ? qe_Mans->MyRole : nullptr;
    while (!r.AtEnd()) {
      const uint8_t code = r.U8();
      if (code < 10) {
        GroundHooks().ReleaseWornItem(code);
        if (own) own->ClearStateSlot(code);
      } else {
        GroundHooks().ClearEquipment(code);
      }
    }
    return;
  }
  Tqe_Man* m = ManById(id);
  if (!m) return;
  while (!r.AtEnd()) {
    const uint8_t code = r.U8();
    if (code == 10) m->ClearStateSlots();
    else if (code > 20) m->ClearStateSlot(code - 20);
    else m->ClearStateSlot(code);
  }
}

void Tqe_StageCtrl::HandleOwnPosition(const std::string& body) {
  TMsgBody r(body);
  int32_t x = r.U16();
  const int32_t y = r.U16();
  if ((x + y) & 1) ++x;
  if (!qe_Mans || !qe_Mans->MyRole) return;
  const Tqe_Man& own = *qe_Mans->MyRole;
  if (!own.Group || own.WalksGroup) return;
  switch (CurrentSceneKind()) {
    case 0: qe_Mans->WalkOnTileMapCentred(x, y); break;
    case 1: qe_Mans->WalkOnSceneMapCentred(x, y); break;
    case 6:
    case 8: qe_Mans->WalkOnDiamondGridOrdered(x, y); break;
    default: break;
  }
}

void Tqe_StageCtrl::HandleManMark(const std::string& body) {
  TMsgBody r(body);
  if (Tqe_Man* m = ManById(r.I32())) m->ShowMark();
}

void Tqe_StageCtrl::HandleManCart(const std::string& body) {
  TMsgBody r(body);
  Tqe_Man* m = ManById(r.I32());
  const uint16_t kind = r.U16();
  if (!m) return;
  if (kind != 0) m->AttachCart(kind);
  else m->DetachCart();
}

void Tqe_StageCtrl::HandleManAura(const std::string& body) {
  TMsgBody r(body);
  Tqe_Man* m = ManById(r.I32());
  const uint8_t code = r.U8();
  if (!m) return;
  if (code != 0) m->SetAura(code);
  else m->ClearAura();
}

void Tqe_StageCtrl::HandleManTitle(const std::string& body) {
  TMsgBody r(body);
  Tqe_Man* m = ManById(r.I32());
  const uint8_t selector = r.U8();
  const uint8_t value = r.U8();
  if (!m) return;
  if (selector == 1) m->StatusByte3 = value;
  else if (selector == 2) m->TitleIndex = value;
}

void RegisterWorldHandlers() {
  using S = Tqe_StageCtrl;
  const auto bind = [](void (S::*method)(const std::string&)) { return StageHandler(method); };
  RegisterMessageHandler(13, bind(&S::HandleGroundItemDropped));
  RegisterMessageHandler(17, bind(&S::HandleGroundItemRemoved));
  RegisterMessageHandler(24, bind(&S::HandleEquipmentCleared));
  RegisterMessageHandler(28, bind(&S::HandleOwnPosition));
  RegisterMessageHandler(29, bind(&S::HandleManRemains));
  RegisterMessageHandler(48, bind(&S::HandleMenAdd));
  RegisterMessageHandler(53, bind(&S::HandleGroundItemsRemoved));
  RegisterMessageHandler(61, bind(&S::HandleGroundItemSync));
  RegisterMessageHandler(66, bind(&S::HandleRemainsList));
  RegisterMessageHandler(126, bind(&S::HandleManMark));
  RegisterMessageHandler(131, bind(&S::HandleRemainsAdded));
  RegisterMessageHandler(132, bind(&S::HandleRemainsRefused));
  RegisterMessageHandler(134, bind(&S::HandleManCart));
  RegisterMessageHandler(135, bind(&S::HandleManAura));
  RegisterMessageHandler(167, bind(&S::HandleManTitle));
  RegisterMessageHandler(168, bind(&S::HandlePickUpRefused));
}
