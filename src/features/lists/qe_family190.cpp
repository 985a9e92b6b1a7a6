#include "features/lists/qe_family190.h"

#include <algorithm>
#include <string>

#include "foundation/qe_log.h"
#include "map/qe_scenestate.h"
#include "martial/qe_kf_rules.h"
#include "net/qe_msgsend.h"
#include "net/qe_netcommon.h"
#include "platform/clock.h"
#include "role/Mef_HighLevelSkill.h"
#include "role/qe_ctrl_pages.h"
#include "role/qe_hudstate.h"
#include "role/qe_role.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_inputhooks.h"
#include "ui/qe_menu.h"
#include "windows/charwin/qe_itemform.h"
#include "windows/chat/qe_noteform.h"
#include "windows/hud/Dorn_WorldMap.h"
#include "core/qe_msgbody.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

namespace {

void Say(const std::string& text) {
  if (qe_NoteForm) qe_NoteForm->AddNotice(text, 0);
}

// An id read from a message: never negative.
int32_t IdOf(TMsgBody& in) {
  const int32_t id = in.I32();
  if (id < 0) throw TNetRangeError("negative id");
  return id;
}

std::string PlayerName(int32_t id) {
  if (!qe_PlayerManager) return {};
  const int32_t i = qe_PlayerManager->IndexOfId(id);
  const Tqe_Player* p = i >= 0 ? qe_PlayerManager->GetPlayer(i) : nullptr;
  return p ? p->GetName() : std::string();
}

void SendCoupleAnswer(int subCode, bool yes) {
  if (qe_MsgSender) qe_MsgSender->SendKindA3(subCode, std::string(1, static_cast<char>(yes ? 1 : 2)));
}

constexpr uint16_t kBullet = 58214;

void Gun(uint8_t sub, TMsgBody& in) {
  const uint16_t code = in.U16();
  const uint16_t amount = in.U16();
  const uint8_t variant = in.U8();
  const int inGun = (amount & 0xFF) >> 2, loaded = amount >> 10;
  Say(std::string(sub == 9 ? "装弹成功 目前剩余弹发" : "取弹成功 目前剩余弹发") + std::to_string(inGun) + " 已装过弹发" +
      std::to_string(loaded));
  if (!qe_Role) return;
  if (sub == 9) qe_Role->RemoveBagItems(kBullet, 0, 1, 0, 200);
  else qe_Role->AddBagItem(kBullet, 0, 0, 200);
  // The command bar's chosen gun row follows the gun: the old entry leaves the bag, the new one comes in.
  const int row = qe_CommandBarState ? qe_CommandBarState->CurrentGun : 0;
  if (row < 1 || row > static_cast<int>(qe_CommandBarState->GunList.size())) {
    WriteWarningLog("kind 190 sub-code " + std::to_string(sub) + ": no chosen gun row, the row is left as it is");
    return;
  }
  Rmef_GunInfo& gun = qe_CommandBarState->GunList[static_cast<size_t>(row - 1)];
  qe_Role->RemoveBagItem(gun.ItemCode, static_cast<int16_t>(gun.Amount), 0, gun.Variant);
  gun.ItemCode = code;
  gun.Amount = amount;
  gun.Variant = variant;
  qe_Role->AddBagItem(code, static_cast<int16_t>(amount), 0, variant);
  gun.Loaded = static_cast<uint8_t>(inGun);
  gun.FreeSpace = static_cast<uint8_t>(std::max(0, gun.Capacity - loaded));
}

void LoveRequest(TMsgBody& in) {
  const int32_t inviter = IdOf(in);
  const std::string name = PlayerName(inviter);
  std::string refusal;
  if (qe_ItemForm && qe_ItemForm->GetBusyReason(2) != 0) refusal = "邀你恩爱，但你身边携带非相关者";
  else if (qe_Role && qe_Role->status[9] >= 31) refusal = "邀你恩爱，但你昏迷中";
  if (!refusal.empty()) {
    Say(name + refusal);
    return SendCoupleAnswer(10, false);
  }
  // Only a listed inviter is asked about; the answer binds the inviter.
  if (name.empty() || !qe_VorOKCancelForm) return;
  qe_VorOKCancelForm->AskTimed(inviter, "是否答应" + name + "恩爱请求", OnLoveRequestAnswer, 10);
}

constexpr const char* kCoupleCursor = "cursor\\Cur25_02.ani";

int32_t OwnId() { return qe_ManManager ? qe_ManManager->OwnId() : 0; }

void LoveAnswer(TMsgBody& in) {
  const int32_t partner = IdOf(in);
  const uint8_t answer = in.U8();
  if (answer == 1) {
    if (qe_Cursor) qe_Cursor->LoadAndUse(0, 54, kCoupleCursor);
    if (qe_ManManager) qe_ManManager->LinkHeartPair(OwnId(), partner);
    return;
  }
  const std::string name = PlayerName(partner);
  if (!name.empty()) Say(name + "感到很抱歉，无法接受你的请求");
}

void ChildAnswer(TMsgBody& in) {
  const int32_t spouse = IdOf(in);
  const uint8_t answer = in.U8();
  const std::string name = PlayerName(spouse);
  if (!name.empty()) Say(name + (answer == 1 ? "回答要小孩" : "回答不要小孩"));
}

// The heart rides of two men in view: 1 starts the first man's, 2 joins the pair, 3 ends it.
void LoveActions(TMsgBody& in) {
  while (in.Remaining() >= 9) {
    const int32_t first = IdOf(in), second = IdOf(in);
    const uint8_t action = in.U8();
    if (!qe_ManManager) continue;
    const int32_t slot = qe_ManManager->IndexOfId(first);
    const Tqe_Man* man = slot >= 0 ? qe_ManManager->GetMan(slot) : nullptr;
    const Tqe_Man* own = qe_ManManager->MyRole;
    // A man aboard a ship while the own man is not, or aboard another ship, ends the list.
    if (man && own && man->Aboard && (!own->Aboard || man->AtSea != own->AtSea)) return;
    const bool ownPair = first == OwnId() || second == OwnId();
    if (action == 1) {
      if (slot >= 0) qe_ManManager->StartHeartAction(slot);
      if (first == OwnId() && qe_Cursor) {
        qe_Cursor->LoadAndUse(0, 61, kCoupleCursor);
        InputHooks().ArmCoupleAction();
      }
    } else if (action == 2) {
      qe_ManManager->LinkHeartPair(first, second);
      if (ownPair && qe_Cursor) qe_Cursor->Locked = 1;
    } else if (action == 3) {
      const bool asking = qe_VorOKCancelForm && (qe_VorOKCancelForm->Visible ||
                                                 (qe_MenuHandler && qe_MenuHandler->ModalWindow == qe_VorOKCancelForm));
      if (asking && qe_VorOKCancelForm->IntValue == first) {
        qe_VorOKCancelForm->Cancel();
        Say("对方结束爱的请求");
      }
      if (ownPair && qe_Cursor) qe_Cursor->Locked = 0;
      qe_ManManager->EndHeartPair(first, second);
    }
  }
}

void PersonFound(TMsgBody& in) {
  const int32_t id = IdOf(in);
  if (id == 0) return Say("搜寻不到此人的下落");
  const uint16_t map = in.U16();
  int32_t x = in.I32(), y = in.I32();
  const std::string head = "你已成功找到" + PlayerName(id) + "行踪  ";
  if (worldmap::IsOverseasMap(map)) {
    x = y = -2000;
    Say(head + "但此人正在海外 位置将不会显示于地图");
  } else if (const char* place = worldmap::FarmRegionPlace(map)) {
    Say(head + "此人正在" + place + "的耕种区");
  } else {
    Say(head + "位置将显示于地图(用绿点表示)");
  }
  if (qe_SceneState) qe_SceneState->Located = {CurrentTimeMs, map, x, y};
}

void StatusEnded(uint8_t sub) {
  if (sub == 27) {
    qe_ShortcutEffects.breadDay = 0;
    return Say("法国面包饱食度时效已过");
  }
  if (sub == 28) {
    qe_ShortcutEffects.waterDay = 0;
    return Say("矿泉水饮水度时效已过");
  }
  qe_ShortcutEffects.doubling = 0;
  Say("你的熟练度加倍加成状态 已经结束了");
}

void ItemToBag(TMsgBody& in, bool inlay) {
  const uint16_t code = in.U16();
  const auto amount = static_cast<int16_t>(in.U16());
  const uint8_t variant = in.U8();
  if (qe_Role) qe_Role->AddBagItem(code, amount, 0, variant);
  if (inlay) Say("武防镶嵌成功");
}

// The sect's items leave with the sect: its books and tokens, then every class-3 item of the own sect from
// bag lists 1 and 2, the pocket belt, the equipment and the shortcut bar.
void ClearSectItems() {
  if (!qe_Role) return;
  Tqe_Role& r = *qe_Role;
  r.CompactSkills();
  struct TRange {
    uint16_t first, last;
  };
  static constexpr TRange kSectItems[] = {{58184, 58194}, {57901, 57950}, {33550, 33552}, {33620, 33622}, {33727, 33728}};
  for (const TRange& range : kSectItems)
    for (uint32_t code = range.first; code <= range.last; ++code)
      if (const int n = r.CountBagEntries(static_cast<uint16_t>(code)); n >= 1)
        r.RemoveItemsInState(static_cast<uint16_t>(code), 0, n);
  r.RemoveItemGroup(211, 3, 1);
}

}  // namespace

void OnLoveRequestAnswer(bool ok, int) { SendCoupleAnswer(10, ok); }
void OnChildQuestionAnswer(bool ok, int) { SendCoupleAnswer(12, ok); }

bool HandleFamily190(const std::string& body) {
  if (body.empty()) return false;
  const uint8_t sub = static_cast<uint8_t>(body[0]);
  TMsgBody in(body, 1);
  switch (sub) {
    case 2: ClearSectItems(); return true;
    case 3:
      if (qe_Role) qe_Role->ScaleArts(4, 5);
      return true;
    case 9:
    case 10: Gun(sub, in); return true;
    case 11: LoveRequest(in); return true;
    case 12: LoveAnswer(in); return true;
    case 13:
      if (qe_VorOKCancelForm) qe_VorOKCancelForm->AskTimed(0, "是否要小孩？", OnChildQuestionAnswer, 10);
      return true;
    case 14: ChildAnswer(in); return true;
    case 15: LoveActions(in); return true;
    case 17: PersonFound(in); return true;
    case 18: AdvanceState3Flags(); return true;
    case 22: ReplaceFirearm(std::string_view(body).substr(1)); return true;
    case 23: ReplaceKite(std::string_view(body).substr(1)); return true;
    case 24: case 25: case 26: case 27: case 28: case 29: StatusEnded(sub); return true;
    case 50:
    case 51: ItemToBag(in, sub == 50); return true;
    default: return false;
  }
}


void HandleManItemEffect(const std::string& body) {
  TMsgBody in(body);
  const uint16_t code = in.U16();
  in.Text(3);
  const int32_t id = IdOf(in);
  if (!qe_ManManager) return;
  const int32_t slot = qe_ManManager->IndexOfId(id);
  if (Tqe_Man* man = slot >= 0 ? qe_ManManager->GetMan(slot) : nullptr) man->SetSkillEffectByItem(code);
}
