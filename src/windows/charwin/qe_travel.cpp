#include "windows/charwin/qe_travel.h"

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "windows/charwin/qe_effectmanager.h"
#include "windows/charwin/qe_itemuse_family.h"

#include "core/qe_dispatch.h"
#include "fight/RV_Fight.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "windows/chat/qe_noteform.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

const std::array<const char*, 75> TravelPlaceNames = {
    "比武场", "扬州码头", "西夏", "大理", "京城", "扬州", "破军", "贪狼", "天魁", "艮山", "巽风", "血刀洞", "马洞",
    "大理洞", "逍遥洞", "丐帮洞", "天禄洞", "梅庄洞", "扬州洞", "西夏镇", "大理镇", "京城小镇", "扬州小镇", "百花村",
    "雁阳村", "绿柳村", "剑芫村", "怀湘村", "天禄村", "梅村", "欣合村", "沁扬村", "青郎村", "少林", "武当", "峨嵋",
    "华山", "恒山", "终南山", "丐帮", "血刀", "星宿", "灵鹫", "大兴安岭", "莞香镇", "蝴蝶谷", "百花谷", "绝情谷",
    "黑龙潭", "青城派", "雪山派", "崆峒派", "黑木崖", "剑冢", "衡山", "五毒教", "嵩山", "高昌迷宫", "光明顶",
    "天鹰教", "摩天崖", "梅庄", "泰山", "药王庄", "外国市集", "苗族市集", "回族市集", "明教", "桃花岛", "大理段氏",
    "昆仑", "逍遥", "光明顶", "大燕城", "五毒城"};

TTravelRoleAccess qe_TravelRole;

namespace {

void TravelNotice(const char* text) { GameNotice(text, 0); }

struct MapRange {
  int32_t first, last;
};

// The maps on which travel items cannot be used.
constexpr MapRange kNoTravelMaps[] = {
    {2, 2}, {65, 65}, {67, 69}, {74, 74}, {87, 87}, {96, 98}, {101, 108}, {111, 112}, {117, 119}, {121, 121},
    {123, 130}, {141, 162}, {1206, 1206}, {1253, 1273}, {1326, 1326}, {1332, 1332}, {1344, 1346}, {1348, 1350},
    {1362, 1367}, {1405, 1408}, {1504, 1504}, {1512, 1512}, {1618, 1636}, {1802, 1802}, {1909, 1910},
    {1921, 1925}, {2106, 2107}, {2110, 2111}, {2206, 2206}, {2220, 2221}, {2223, 2244}, {2260, 2263},
    {2403, 2403}, {2410, 2410}, {2417, 2446}, {2450, 2450}, {2455, 2466}, {2481, 2493}, {2505, 2505},
    {2508, 2508}, {2510, 2510}, {2701, 2701}, {2836, 2838}, {2848, 2850}, {2871, 2874}, {2877, 2877},
    {2886, 2886}, {3102, 3102}, {3207, 3214}, {3324, 3324}, {3329, 3332}, {3347, 3356}, {3406, 3409},
    {3504, 3505}, {3708, 3708}, {3812, 3812}, {4103, 4103}, {4110, 4110}, {4115, 4116}, {4203, 4204},
    {4301, 4301}, {4306, 4306}, {4309, 4309}, {4385, 4385}, {4388, 4388}, {4392, 4395}, {4406, 4409},
    {4505, 4505}, {4771, 4772}, {4801, 4801}, {4805, 4829}, {4912, 4912}, {5102, 5102}, {5104, 5105},
    {5202, 5206}, {5211, 5216}, {5305, 5306}, {5401, 5405}, {6117, 6120}, {6305, 6310}, {6401, 6401},
    {6452, 6452}, {6458, 6459}, {7110, 7110}, {7113, 7116}, {7120, 7120}, {8144, 8166}, {8169, 8175},
    {8194, 8203}, {9116, 9121}, {9140, 9141}, {9855, 9856}, {10100, 10103}, {10110, 10111}, {10200, 10201},
    {10203, 10230}, {10300, 10326}, {10330, 10332}, {10400, 10404}, {10500, 10501}, {10508, 10514},
    {10644, 10648}, {11000, 11020}, {11200, 11399}, {12000, 12200}, {15935, 15949}};

int32_t CurrentMap() {
  if (qe_Mans && qe_Mans->MyRole) return qe_Mans->MyRole->NowMap;
  return qe_Role ? qe_Role->MapId : 0;
}

}  // namespace

void ResetTravelRoleAccess() {
  qe_TravelRole.TravelPlace = 0;
  qe_TravelRole.TravelFinished = 0;
}

bool TTravelRoleAccess::HasEscortGoods() const { return qe_Role && qe_Role->HasEscortGoods(); }
// The carriage and the boat are the own man's.
bool TTravelRoleAccess::RidesCarriage() const { return qe_Mans && qe_Mans->MyRole && qe_Mans->MyRole->CartId != 0; }
bool TTravelRoleAccess::AboardBoat() const { return qe_Mans && qe_Mans->MyRole && qe_Mans->MyRole->AtSea != 0; }
bool TTravelRoleAccess::CarriesCodeIn(uint16_t first, uint16_t last) const {
  if (!qe_Role) return false;
  for (uint32_t c = first; c <= last; ++c)
    if (qe_Role->CheckItemCount(static_cast<uint16_t>(c), 0, 1)) return true;
  return false;
}
bool TTravelRoleAccess::IsActionForbidden(int32_t action) const {
  return qe_SceneCtrl && qe_SceneCtrl->IsActionForbidden(action);
}
uint8_t TTravelRoleAccess::ItemShortcutSlot() const { return qe_Cursor ? qe_Cursor->ShortcutSlot : uint8_t{255}; }
void TTravelRoleAccess::RemoveShortcut(uint8_t slot) const {
  if (qe_Role) qe_Role->RemoveShortcut(slot);
}
std::string TTravelRoleAccess::MapName(uint16_t map) const { return SceneInfoOf(map).Name; }

uint8_t TTravelRoleAccess::RememberedSlot() const { return qe_Role ? qe_Role->PendingAction : 0; }
void TTravelRoleAccess::SetRememberedSlot(uint8_t slot) {
  if (qe_Role) qe_Role->PendingAction = slot;
}

int32_t IndexOfTravelPlace(const std::string& name) {
  for (size_t i = 0; i < TravelPlaceNames.size(); ++i)
    if (name == TravelPlaceNames[i]) return static_cast<int32_t>(i + 1);
  return 0;
}

bool CanUseTravelItem() {
  const int32_t map = CurrentMap();
  for (const MapRange& r : kNoTravelMaps) {
    if (map >= r.first && map <= r.last) {
      TravelNotice("此场景无法使用此物品");
      return false;
    }
  }
  if (qe_TravelRole.IsActionForbidden(4)) return false;
  if (qe_TravelRole.HasEscortGoods()) {
    TravelNotice("运镖时无法使用此物品");
    return false;
  }
  if (qe_TravelRole.RidesCarriage()) {
    TravelNotice("坐马车时无法使用此物品");
    return false;
  }
  if (qe_TravelRole.AboardBoat()) {
    TravelNotice("坐船时无法使用此物品");
    return false;
  }
  const Tqe_Man* own = qe_Mans ? qe_Mans->MyRole : nullptr;
  if (own && !own->Group) {
    if (ActiveFight) {
      TravelNotice("战斗中无法使用此物品");
      return false;
    }
    if (own->Horse) {
      TravelNotice("带马时无法使用此物品");
      return false;
    }
  } else if (own && own->GroupLeaderId != own->Id) {
    TravelNotice("队员无法使用此物品");
    return false;
  }
  for (const MapRange& r : {MapRange{47001, 47163}, MapRange{51019, 51054}, MapRange{51204, 51209},
                            MapRange{51283, 51320}}) {
    if (qe_TravelRole.CarriesCodeIn(static_cast<uint16_t>(r.first), static_cast<uint16_t>(r.last))) {
      TravelNotice("运镖时无法使用此物品");
      return false;
    }
  }
  return true;
}

namespace {
void PlaceChosen(bool ok, const std::string& name, int value) {
  if (!ok) return;
  qe_TravelRole.TravelPlace = static_cast<uint8_t>(IndexOfTravelPlace(name));
  if (qe_TravelRole.TravelPlace == 0) {
    TravelNotice("您无法传送到此处");
    return;
  }
  if (qe_Mans && qe_Mans->IndexOfId(qe_Mans->OwnId()) >= 0 && qe_MsgSender) qe_MsgSender->SendKind99(34, value);
}
}  // namespace

void TravelPlaceChosen1(bool ok, const std::string& name) { PlaceChosen(ok, name, 1); }
void TravelPlaceChosen3(bool ok, const std::string& name) { PlaceChosen(ok, name, 3); }

void RememberedPointAnswered(bool ok, int32_t value) {
  if (!ok) {
    qe_TravelRole.SetRememberedSlot(0);
    return;
  }
  if (!qe_MsgSender) return;
  if (value == 1) qe_MsgSender->SendKind99(31, 0);
  else if (value == 2) qe_MsgSender->SendKind99(34, 2);
}

void HandleTravelMessage(uint8_t subCode, const std::string& rest) {
  TMsgBody in(rest);
  switch (subCode) {
    case 31: {
      const uint8_t result = in.U8();
      if (result == 1) TravelNotice("已成功记忆这个地点");
      else if (result == 2) TravelNotice("无法记忆这个地点");
      break;
    }
    case 32: {
      // The map and two further words the question does not use; a body of 5 bytes or less asks nothing.
      if (rest.size() <= 5) {
        WriteWarningLog("travel message 185/32: short body");
        break;
      }
      const uint16_t map = in.U16();
      if (map == 0) {
        TravelNotice("无记忆任何点");
        break;
      }
      const std::string name = qe_TravelRole.MapName(map);
      const std::string prompt = name.empty() ? std::string("确定要传送到上一个记忆点吗？") : "确定要传送到〈" + name + "〉";
      if (qe_OKCancelForm) qe_OKCancelForm->Ask(2, prompt, [](bool ok, int value) { RememberedPointAnswered(ok, value); });
      break;
    }
    case 33: {
      if (rest.size() != 5) {
        WriteWarningLog("travel message 185/33: body not of 5 bytes");
        break;
      }
      const int32_t id = in.I32();
      const uint8_t kind = in.U8();
      if (!qe_Mans) break;
      const int32_t slot = qe_Mans->IndexOfId(id);
      if (Tqe_Man* man = slot >= 0 ? qe_Mans->GetMan(slot) : nullptr) {
        man->SetCastState(kind);
        // The own figure's teleport closes the shared dialog that is up (the teleport question among them),
        // also when it was teleporting already.
        if (man->IsOwnMan() && qe_MenuHandler) qe_MenuHandler->SetModal(true, nullptr);
      }
      break;
    }
    case 48:
      // The remembered places: the shared choice list of the travel memory (kind 8) reads the body.
      itemuse::ChoiceList(0, 8, rest);
      break;
    default: break;
  }
}

void RegisterTravelHandlers() {
  for (uint8_t s : {uint8_t{31}, uint8_t{32}, uint8_t{33}, uint8_t{48}})
    RegisterFamily185Handler(s, HandleTravelMessage);
  // The timed pills' start and end answers (kind 188, sub-code 95), linked before the kind's handler.
  RegisterPillEffectHandlers();
}
