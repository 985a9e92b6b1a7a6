// The own character's server messages about what it carries and wears: items used up, picked up and granted,
// equipment put on and worn down, the sell prices of an NPC shop, rewards and loot permissions; and the men's
// looks with the combination partner's messages. Every body is read with the bounded reader: a record cut
// short ends the handler there (the records before it stay applied) with a line in the warning log.
#include <string>

#include "features/stall/ZQW_PostOffice.h"
#include "features/trade/TDorn_Store.h"
#include "ui/qe_windowregistry.h"
#include "foundation/qe_bytes.h"
#include "foundation/qe_itemdb.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "foundation/qe_log.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_factions.h"
#include "world/qe_players.h"
#include "role/qe_ctrl_pages.h"
#include "role/qe_role.h"
#include "world/qe_gditem.h"
#include "world/qe_group.h"
#include "stage/qe_scene.h"
#include "core/qe_gameset.h"
#include "windows/chat/qe_noteform.h"
#include "app/qe_stage.h"
#include "app/qe_stage_role.h"
#include "net/qe_msgsend.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

std::function<bool()> Tqe_StageCtrl::AutoGatheringOnHook;
std::function<void(int, int)> Tqe_StageCtrl::CarriedBonusHook;
std::function<void()> Tqe_StageCtrl::OpenShopWindowHook;
std::function<void(int32_t, int32_t)> Tqe_StageCtrl::PlaceKidHook;
std::function<void()> Tqe_StageCtrl::SkillDeleteDoneHook;

namespace rolemsg {

void Notice(const std::string& text, int colour) {
  if (qe_NoteForm) qe_NoteForm->AddNotice(text, colour);
}

void Warn(const char* kind, const char* what) { WriteWarningLog(std::string("kind ") + kind + ": " + what); }

uint8_t ItemKind(uint16_t code) {
  const uint16_t index = ItemIndexOfCode(code);
  if (index == 0 || index >= ItemTable.size()) return 0;
  return ItemTable[index].Kind;
}

std::string ItemName(uint16_t code) {
  const uint16_t index = ItemIndexOfCode(code);
  if (index == 0 || index >= ItemTable.size()) return {};
  return ItemTable[index].Name;
}

Tqe_Man* ManOfId(int32_t id) {
  if (!qe_ManManager) return nullptr;
  const int32_t slot = qe_ManManager->IndexOfId(id);
  return slot < 0 ? nullptr : qe_ManManager->GetMan(slot);
}

std::string ManName(int32_t id) {
  Tqe_Man* man = ManOfId(id);
  return man ? man->GetName() : std::string();
}

TItemEntry5 ReadEntry5(TMsgBody& in) {
  TItemEntry5 e;
  e.Code = in.U16();
  e.Amount = in.U16();
  e.Variant = in.U8();
  return e;
}

bool IsOwnId(int32_t id) { return qe_Role && id == qe_Role->ownId; }

}  // namespace rolemsg

using namespace rolemsg;

namespace {

bool InstantEquipment(uint16_t code) {
  for (uint16_t c : {11128, 12122, 13062, 14050, 15073, 18057, 20047, 22055, 23032, 24026, 25045, 26062, 27123})
    if (c == code) return true;
  return false;
}

bool AttributeWeapon(uint16_t code) {
  for (uint16_t lo : {11180, 12181, 13105, 14095, 15119, 18120})
    if (code >= lo && code <= lo + 4) return true;
  return false;
}

uint16_t ToolOfMode(uint8_t mode) {
  switch (mode) {
    case 3: return 45010;
    case 4: return 45001;
    case 5: return 45007;
    default: return 0;
  }
}

uint8_t ToolRequestOfMode(uint8_t mode) { return mode == 3 ? 2 : mode == 4 ? 3 : 1; }

bool EscortGoods(int32_t kind) {
  static const int32_t ranges[][2] = {{43001, 43010}, {47037, 47072}, {47085, 47090}, {47115, 47138},
                                      {47147, 47160}, {51019, 51054}, {51204, 51209}, {51283, 51320}};
  for (const auto& r : ranges)
    if (kind >= r[0] && kind <= r[1]) return true;
  return false;
}

// The carried count of an item (every list, carried states only).
int Carried(uint16_t code) { return qe_Role ? qe_Role->CountBagEntries(code) : 0; }

}  // namespace

void Tqe_StageCtrl::FillShortcutWithItem(uint16_t code, int count) {
  if (!qe_Role) return;
  const int list = Tqe_Role::ListOfItem(code);
  if (list < 1 || list > 4) return;
  const uint16_t shownPage = qe_GameSet ? qe_GameSet->ItemShortcutPage : 0;
  int put = 0;
  for (int i = 0; i < qe_Role->listLength[static_cast<size_t>(list - 1)] && put < count; ++i) {
    Tqe_BagEntry& e = qe_Role->Entry(list, i);
    if (e.Code() != code || e.State() != 0) continue;
    qe_Role->PutOnShortcut(list, i);
    if (e.State() != 20) break;  // no free place on any page
    ++put;
  }
  if (qe_GameSet && qe_GameSet->ItemShortcutPage != shownPage) {
    SaveShortcutPage();
    qe_GameSet->ItemShortcutPage = shownPage;
    LoadShortcutPage();
  }
}

void Tqe_StageCtrl::CheckGatheringSupplies(uint16_t code, uint8_t mode) {
  if (!qe_Role || mode < 3 || mode > 5) return;
  if (!AutoGatheringOnHook || !AutoGatheringOnHook()) return;
  if (code == 28007) {
    if (qe_Role->CountRoleItems(28007) > 0) return;
    const int carried = Carried(28007);
    if (carried >= 2) {
      FillShortcutWithItem(28007, carried < 400 ? carried : 400);
    } else if (qe_MsgSender) {
      qe_MsgSender->SendKind9E(0x27, std::string(1, '\x04'));
    }
    return;
  }
  for (uint16_t c : {45001, 45007, 45010, 45401, 45403, 45421, 45423})
    if (c == code) {
      if (Carried(ToolOfMode(mode)) < 2 && qe_MsgSender)
        qe_MsgSender->SendKind9E(0x27, std::string(1, static_cast<char>(ToolRequestOfMode(mode))));
      return;
    }
}

void Tqe_StageCtrl::HandleRoleItemChange(const std::string& body) {
  TMsgBody in(body);
  const TItemEntry5 e = ReadEntry5(in);
  const uint8_t count = in.U8();
  if (!qe_Role) return;
  const uint8_t kind = ItemKind(e.Code);
  try {
    if (kind == 18 && count == 0) qe_Role->AddBagItem(e.Code, static_cast<int16_t>(e.Amount), 0, e.Variant);
    for (int i = 0; i < count; ++i)
      if (qe_Role->RemoveBagItem(e.Code, static_cast<int16_t>(e.Amount), 17, e.Variant) == 0)
        qe_Role->RemoveBagItem(e.Code, static_cast<int16_t>(e.Amount), 0, e.Variant);
  } catch (const std::exception& ex) {
    return Warn("11", ex.what());
  }
  Tqe_Man* own = qe_ManManager ? qe_ManManager->MyRole : nullptr;
  if (kind == 27 && own) own->SetAuraByItem(e.Code);
  if (own) CheckGatheringSupplies(e.Code, own->StatusByte1);
}

void Tqe_StageCtrl::HandleRoleItemFromGround(const std::string& body) {
  TMsgBody in(body);
  const TItemEntry5 e = ReadEntry5(in);
  const uint16_t x = in.U16(), y = in.U16();
  if (qe_GdItemManager) qe_GdItemManager->PickedUp(e.Code, e.Amount, x, y, e.Variant);
  if (!qe_Role) return;
  try {
    qe_Role->ClearEntryState(e.Code, static_cast<int16_t>(e.Amount), 3, e.Variant);
  } catch (const std::exception& ex) {
    return Warn("16", ex.what());
  }
  int defence = -1;
  switch (e.Code) {
    case 58396: defence = 0; break;
    case 58397: defence = 1; break;
    case 58398: defence = 2; break;
    case 37147: defence = 3; break;
    default: break;
  }
  if (defence >= 0 && Carried(e.Code) < 2 && CarriedBonusHook) CarriedBonusHook(defence, 100);
}

void Tqe_StageCtrl::HandleEquipmentSet(const std::string& body) {
  TMsgBody in(body);
  const int32_t manId = in.I32();
  const bool own = IsOwnId(manId);
  while (in.Remaining() >= 6) {
    const uint8_t slot = in.U8();
    const uint16_t code = in.U16(), amount = in.U16();
    const uint8_t variant = in.U8();
    try {
      if (slot == 255) {
        if (own) qe_Role->UnequipToBag(code, static_cast<int16_t>(amount), variant);
        continue;
      }
      if (slot < 1 || slot > 9) {
        Warn("23", "equipment slot out of range");
        continue;
      }
      if (!own) {
        if (Tqe_Man* man = ManOfId(manId)) man->SetStateSlot(slot, static_cast<int16_t>(code), variant, static_cast<int16_t>(amount));
        continue;
      }
      if (InstantEquipment(code))
        qe_Role->SetEquipSlot(code, static_cast<int16_t>(amount), variant, slot);
      else
        qe_Role->ConfirmEquip(slot, code, variant, static_cast<int16_t>(amount));
      if (qe_ManManager && qe_ManManager->MyRole)
        qe_ManManager->MyRole->SetStateSlot(slot, static_cast<int16_t>(code), variant, static_cast<int16_t>(amount));
      if (AttributeWeapon(code)) qe_Role->CheckEquippedWeaponRecord();
    } catch (const std::exception& ex) {
      Warn("23", ex.what());
    }
  }
  if (!in.AtEnd()) Warn("23", "trailing bytes");
}

void Tqe_StageCtrl::HandleBagSellPrices(const std::string& body) {
  TMsgBody in(body);
  if (qe_Role) qe_Role->ClearBagMarks();
  while (in.Remaining() >= 9) {
    const uint16_t code = in.U16(), amount = in.U16();
    const uint8_t variant = in.U8();
    const uint32_t price = in.U32();
    if (!qe_Role) continue;
    try {
      qe_Role->MarkBagItem(code, static_cast<int16_t>(amount), static_cast<int32_t>(price), variant);
    } catch (const std::exception& ex) {
      Warn("27", ex.what());
    }
  }
  if (!in.AtEnd()) Warn("27", "trailing bytes");
  if (OpenShopWindowHook) {
    OpenShopWindowHook();
  } else {
    OpenFeatureWindow(TFeatureWindow::Shop);
  }
  if (qe_MsgSender) qe_MsgSender->SendKind24Pair(5, 2);
  if (qe_DornStore) qe_DornStore->SellPricesReceived = true;
}

namespace {
void AddEntries(TMsgBody& in, const char* kind) {
  while (in.Remaining() >= 5) {
    const TItemEntry5 e = ReadEntry5(in);
    if (!qe_Role) continue;
    try {
      qe_Role->AddBagItem(e.Code, static_cast<int16_t>(e.Amount), 0, e.Variant);
    } catch (const std::exception& ex) {
      Warn(kind, ex.what());
    }
  }
  if (!in.AtEnd()) Warn(kind, "trailing bytes");
}
}  // namespace

void Tqe_StageCtrl::HandleBagItemsAdded(const std::string& body) {
  TMsgBody in(body);
  in.Skip(9);
  AddEntries(in, "36");
}

void Tqe_StageCtrl::HandleItemCollected(const std::string& body) {
  TMsgBody in(body);
  AddEntries(in, "75");
  Notice("您已成功领取物品", 0);
}

void Tqe_StageCtrl::HandleLootPermission(const std::string& body) {
  TMsgBody in(body);
  const int32_t id = in.I32();
  const uint8_t flag = in.U8();
  if (!qe_PlayerManager) return;
  const int32_t index = qe_PlayerManager->IndexOfId(id);
  Tqe_Player* p = index < 0 ? nullptr : qe_PlayerManager->GetPlayer(index);
  if (!p) return;
  if (flag == 1) Notice(p->GetName() + "授权你捡取他尸体上的物品", 0);
  if (flag == 2) Notice(p->GetName() + "取消授权你捡取他尸体上的物品", 0);
}

void Tqe_StageCtrl::HandleRewardGot(const std::string& body) {
  TMsgBody in(body);
  const int32_t money = in.I32(), experience = in.I32(), fame = in.I32();
  if (qe_TalkForm) qe_TalkForm->SetVisible(false);
  FinishDeliveryJobs();
  if (!qe_Role) return;
  const int64_t gainMoney = static_cast<int64_t>(static_cast<uint32_t>(money)) - qe_Role->money;
  const int64_t gainExp = static_cast<int64_t>(static_cast<uint32_t>(experience)) - qe_Role->attribute68;
  const int64_t gainFame = static_cast<int64_t>(static_cast<uint32_t>(fame)) - qe_Role->fame;
  Notice("获得金钱" + std::to_string(gainMoney), 0);
  Notice("获得江湖历练" + std::to_string(gainExp), 0);
  Notice("获得名声" + std::to_string(gainFame), 0);
  for (auto [code, value] : {std::pair<uint8_t, int32_t>{60, money}, {68, experience}, {61, fame}}) {
    try {
      qe_Role->SetAttribute(code, static_cast<uint32_t>(value));
    } catch (const std::exception& ex) {
      Warn("72", ex.what());
    }
  }
}

void Tqe_StageCtrl::HandleEquipmentWear(const std::string& body) {
  TMsgBody in(body);
  const uint16_t code = in.U16(), amount = in.U16();
  const uint8_t oldVariant = in.U8(), newVariant = in.U8();
  if (!qe_Role) return;
  try {
    qe_Role->ReportDurability(code, static_cast<int16_t>(amount), newVariant, oldVariant);
  } catch (const std::exception& ex) {
    Warn("147", ex.what());
  }
}

// ---- kind 97: men's looks ----

namespace {

// A man of a known party walks in his leader's group: a member joins it (made with the party's name when
// the leader has none), a leader without a group gets one.
void JoinPartyWalkingGroup(Tqe_Man& man, int32_t partyId) {
  if (!qe_PartyManager || !qe_GroupManager) return;
  const Tqe_Party* party = qe_PartyManager->Get(qe_PartyManager->IndexOfId(static_cast<int16_t>(partyId)));
  if (!party || !party->leader) return;
  const int32_t leaderId = party->leader->id;
  const int32_t slot = qe_GroupManager->IndexOfLeader(leaderId);
  if (man.Id == leaderId) {
    if (slot < 0) qe_GroupManager->AddGroup(leaderId, party->name);
    return;
  }
  Tqe_Group* group = qe_GroupManager->GetGroup(slot >= 0 ? slot : qe_GroupManager->AddGroup(leaderId, party->name));
  if (group) group->AddMember(&man);
}

}  // namespace

void Tqe_StageCtrl::HandleMenLook(const std::string& body) {
  TMsgBody in(body);
  while (in.Remaining() >= 54) {
    const uint32_t rawId = in.U32();
    if (rawId > 0x7FFFFFFFu) return Warn("97", "man id out of range");
    const int32_t id = static_cast<int32_t>(rawId);
    const uint16_t map = in.U16();
    std::string look = in.Text(48);
    if (!qe_ManManager) continue;
    int32_t slot = qe_ManManager->IndexOfId(id);
    const bool known = slot >= 0;
    if (!known) slot = qe_ManManager->AddMan(id);
    Tqe_Man* man = slot < 0 ? nullptr : qe_ManManager->GetMan(slot);
    if (!man) {
      Warn("97", "no room for the man");
      continue;
    }
    man->ReadLook(look);
    man->SetNowMap(map);
    if (!known && man->Cart1 && EscortGoods(man->Cart1Kind)) {
      man->AppearHold = 1;
      man->AppearHoldStart = CurrentTimeMs;
    }
    if (PlaceKidHook) PlaceKidHook(id, slot);
    if (!(qe_SceneCtrl && qe_SceneCtrl->ChangingMap) && qe_PlayerManager) {
      const int32_t index = qe_PlayerManager->IndexOfId(id);
      if (Tqe_Player* p = index < 0 ? nullptr : qe_PlayerManager->GetPlayer(index))
        if (p->partyId != 0) JoinPartyWalkingGroup(*man, p->partyId);
    }
    if (map == 3345) {
      man->SpecialLook = 1;
      man->SpecialLookFigure = 10102;
    }
  }
  if (!in.AtEnd()) Warn("97", "record cut short");
}

// ---- kind 179: the combination partner ----

void Tqe_StageCtrl::HandleCombinationPartner(const std::string& body) {
  TMsgBody in(body);
  const uint8_t sub = in.U8();
  auto readId = [&](int32_t& id) {
    const uint32_t raw = in.U32();
    if (raw > 0x7FFFFFFFu) {
      Warn("179", "man id out of range");
      return false;
    }
    id = static_cast<int32_t>(raw);
    return true;
  };
  int32_t id = 0;
  switch (sub) {
    case 1:
      if (!readId(id)) return;
      if (!qe_GameSet || qe_GameSet->Options[70] == 0 || !qe_OKCancelForm) return;
      LastInviterId = id;
      qe_OKCancelForm->Ask(0, ManName(id) + "想要邀你成为合体对象", [](bool ok, int) {
        if (qe_StageCtrl) qe_StageCtrl->OnCombinationInviteAnswer(ok);
      });
      return;
    case 2:
      if (readId(id)) Notice(ManName(id) + "对你使用感情培养指令", 0);
      return;
    case 3:
      if (readId(id)) Notice(ManName(id) + "与你取消合体关系", 0);
      return;
    case 4: return Notice("使用感情培养指令成功", 0);
    case 5: return Notice("合体对象不在线上", 0);
    case 6: return Notice("配合度不足", 0);
    case 7: return Notice("您没有合体对象", 0);
    case 8:
      if (readId(id)) Notice(ManName(id) + "已有其他合体对象", 0);
      return;
    case 9:
      if (!readId(id)) return;
      if (qe_Role) qe_Role->CombinationPartnerId = id;
      return Notice(ManName(id) + "与您成为合体对象", 0);
    case 10:
      if (readId(id)) Notice("指定" + ManName(id) + "成为合体对象失败", 0);
      return;
    case 11: {
      if (!readId(id)) return;
      const uint8_t cooperation = in.U8(), tacit = in.U8();
      if (qe_Role) {
        qe_Role->CombinationPartnerId = id;
        qe_Role->Cooperation = cooperation;
        qe_Role->TacitValue = tacit;
      }
      return Notice("目前的配合度:" + std::to_string(cooperation) + " " + "目前默契值:" + std::to_string(tacit), 0);
    }
    case 12: {
      const uint8_t cooperation = in.U8();
      if (qe_Role) qe_Role->Cooperation = cooperation;
      return Notice("目前的配合度:" + std::to_string(cooperation), 0);
    }
    default: return;
  }
}

void Tqe_StageCtrl::OnCombinationInviteAnswer(bool ok) {
  if (qe_MsgSender) qe_MsgSender->SendPartnerAnswer(2, static_cast<uint32_t>(LastInviterId), ok ? 1 : 2);
}
