// Kind 184's base handler: the sub-codes no feature link took. Offsets count from the first byte after the
// sub-code; a body shorter than a field read ends the message with a line in the warning log, keeping what
// earlier entries of the same message changed.
#include <algorithm>
#include <string>
#include <string_view>

#include "core/qe_notice.h"
#include "core/qe_msgbody.h"
#include "features/children/qe_childman.h"
#include "features/children/qe_childmanager.h"
#include "features/misc/qe_misc.h"
#include "features/transport/qe_cartmanager.h"
#include "features/service/Vor_Bonus.h"
#include "fight/RV_Screen.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "foundation/qe_npcdb.h"
#include "map/Dorn_EventPack.h"
#include "map/qe_scenestate.h"
#include "martial/ZQW_KF_Unit.h"
#include "platform/clock.h"
#include "role/qe_ctrl_pages.h"
#include "role/qe_hudstate.h"
#include "role/qe_role.h"
#include "stage/B_Weather.h"
#include "stage/qe_scene.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_inputhooks.h"
#include "ui/qe_menu.h"
#include "windows/hud/qe_ctrl_dispatch.h"
#include "world/qe_airlight.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

namespace {

constexpr uint8_t kMiscKind = 184;

void MiscNote(const std::string& text) { GameNotice(text, 0); }

void MiscDrop(uint8_t sub, const std::string& what) {
  WriteWarningLog("kind 184 sub-code " + std::to_string(sub) + ": " + what + ", message dropped");
}

std::string MiscItemName(uint16_t code) {
  const uint16_t index = ItemIndexOfCode(code);
  if (index == 0 || index >= kItemSlots) return {};
  return ItemTable[index].Name;
}

// Removes a bag entry (state 0), or the same entry on the shortcut bar (state 20) when the bag has none.
void RemoveFromBagOrBar(uint16_t code, int16_t amount, uint8_t variant) {
  if (!qe_Role) return;
  if (qe_Role->RemoveBagItem(code, amount, 0, variant) <= 0) qe_Role->RemoveBagItem(code, amount, 20, variant);
}

uint16_t LastUsedItem() { return qe_CommandBarState ? qe_CommandBarState->LastUsedItemCode : 0; }

// Runs fixed-size entries of a list body; false (and a warning) when a cut entry is left at the end.
template <typename F>
void MiscForEach(uint8_t sub, std::string_view rest, size_t size, F&& f) {
  size_t at = 0;
  for (; at + size <= rest.size(); at += size) {
    TMsgBody r(rest, at);
    if (!f(r)) return;
  }
  if (at != rest.size()) MiscDrop(sub, "a cut entry at the end");
}

bool IsIgnoredSubcode(uint8_t s) {
  return s == 0 || s == 12 || s == 14 || s == 15 || s == 34 || (s >= 44 && s <= 50) || (s >= 66 && s <= 69) ||
         (s >= 79 && s <= 89) || (s >= 120 && s <= 149) || (s >= 155 && s <= 159) || (s >= 165 && s <= 169) ||
         (s >= 207 && s <= 209) || s >= 211;
}

// 184/3: the bag entry (code, amount, variant) takes its new amount.
void SetBagEntryAmount(std::string_view rest) {
  TMsgBody r(rest);
  const uint16_t code = r.U16();
  const int16_t amount = r.I16();
  const uint8_t variant = r.U8();
  r.Skip(2);
  const int16_t newAmount = r.I16();
  if (!qe_Role) return;
  for (auto& list : qe_Role->bag)
    for (Tqe_BagEntry& e : list)
      if (e.itemCode != 0 && e.Code() == code && e.amount == amount && e.durability == variant) {
        e.amount = newAmount;
        return;
      }
}

// The medicine box (the role's item counters): 151/152 store, 153/154 take out (153 into the bag).
void MedicineBox(uint8_t sub, std::string_view rest) {
  MiscForEach(sub, rest, 4, [sub](TMsgBody& r) {
    const uint16_t code = r.U16(), count = r.U16();
    if (!qe_Role || code == 0) return true;
    auto& counters = qe_Role->counters;
    Tqe_ItemCounter* entry = nullptr;
    for (auto& c : counters)
      if (c.itemCode == code) entry = &c;
    if (sub <= 152) {
      if (!entry)
        for (auto& c : counters)
          if (c.itemCode == 0) {
            entry = &c;
            entry->itemCode = code;
            entry->count = 0;
            break;
          }
      if (!entry) {
        MiscDrop(sub, "the medicine box is full");
        return false;
      }
      entry->count = static_cast<uint16_t>(std::min<int>(0xFFFF, entry->count + count));
    } else {
      if (entry) {
        entry->count = static_cast<uint16_t>(entry->count > count ? entry->count - count : 0);
        if (entry->count == 0) entry->itemCode = 0;
      }
      if (sub == 153) qe_Role->ChangeItemCount(code, count, 0);
    }
    return true;
  });
  if (sub == 151 && qe_Role) qe_Role->medicineBoxKnown = 1;
}

void HandleSkyLantern(std::string_view rest) {
  TMsgBody r(rest);
  const uint16_t item = r.U16();
  uint16_t map = r.U16();
  const int32_t sender = r.I32();
  int32_t x = r.I32(), y = r.I32();
  std::string theme = r.Text(8);
  std::string name(rest.substr(24));
  const auto first = name.find_first_not_of(' ');
  name = first == std::string::npos ? std::string() : name.substr(first, name.find_last_not_of(' ') - first + 1);
  if (qe_PlayerManager) {
    if (const Tqe_Player* p = qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfId(sender)))
      name = p->GetDisplayName();
  }
  // A sender riding a known cart lets the lantern rise from the cart.
  if (const Tqe_Man* m = qe_ManManager ? qe_ManManager->GetMan(qe_ManManager->IndexOfId(sender)) : nullptr;
      m && m->CartId != 0 && qe_CartManager) {
    if (const TVor_Cart* cart = qe_CartManager->GetCart(qe_CartManager->FindCartById(m->CartId))) {
      map = m->NowMap;
      x = cart->X;
      y = cart->Y;
    }
  }
  if (qe_AirLightManager) qe_AirLightManager->Add(name, item, map, CurrentTimeMs, x, y, theme);
}

void HandleArtPractice(std::string_view rest) {
  TMsgBody r(rest);
  const uint16_t art = r.U16(), level = r.U16();
  const int32_t proficiency = r.I32();
  if (qe_Role) qe_Role->SetSkillProgress(static_cast<int16_t>(art), level, proficiency);
  const std::string name = KFManager ? KFManager->GetSkillName(art) : std::string();
  MiscNote("修练「" + name + "」，等级：" + std::to_string(level) + "，熟练度：" + std::to_string(proficiency));
}

void HandleBeltFilled(std::string_view rest) {
  int slot = 0;
  MiscForEach(17, rest, 5, [&](TMsgBody& r) {
    const uint16_t code = r.U16();
    const int16_t amount = r.I16();
    const uint8_t variant = r.U8();
    if (slot < Tqe_Role::kBeltSlots && qe_Role) qe_Role->SetPocketBeltSlot(code, amount, slot, 0, variant);
    ++slot;
    return true;
  });
}

void HandleBeltTriples(uint8_t sub, std::string_view rest) {
  MiscForEach(sub, rest, 5, [&](TMsgBody& r) {
    const uint16_t code = r.U16();
    const int16_t amount = r.I16();
    const uint8_t variant = r.U8();
    if (!qe_Role) return true;
    if (sub == 18) qe_Role->UnlockPocketBeltSlot(code, amount, variant);
    else qe_Role->ClearBeltPendingState(code, amount, variant);
    return true;
  });
}

void HandleFoodOnRack(std::string_view rest) {
  TMsgBody r(rest);
  const uint16_t code = r.U16();
  const int16_t amount = r.I16();
  const uint8_t variant = r.U8();
  if (ItemIndexOfCode(code) > 30000) return MiscDrop(29, "item code outside the item table");
  MiscNote(MiscItemName(code) + "已经置入烤肉架");
  RemoveFromBagOrBar(code, amount, variant);
}

void HandleFoodOffRack(std::string_view rest) {
  TMsgBody r(rest);
  const uint16_t code = r.U16();
  const int16_t amount = r.I16();
  const uint8_t variant = r.U8();
  if (code != LastUsedItem()) {
    MiscNote("香喷喷，热腾腾的" + MiscItemName(code) + "，好烫哦！趁热吃吧！");
    if (qe_CommandBarState) qe_CommandBarState->LastUsedItemCode = code;
  }
  if (qe_Role) qe_Role->AddBagItem(code, amount, 0, variant);
}

void HandlePlaced(std::string_view rest) {
  TMsgBody r(rest);
  const uint8_t kind = r.U8(), result = r.U8();
  if (kind == 1) {
    if (result != 1) MiscNote("造营火数量客满，请稍待...");
    else RemoveFromBagOrBar(45028, 0, 200);
  } else if (kind == 2) {
    if (result == 1) RemoveFromBagOrBar(45029, 0, 200);
    else MiscNote("放置烤肉架失败");
  }
}

void HandleContestLimit(std::string_view rest) {
  TMsgBody r(rest);
  const uint8_t result = r.U8();
  if (result != 1) return MiscNote("比赛未开始");
  switch (LastUsedItem()) {
    case 44232: return MiscNote("只能同时种一株南瓜");
    case 58106: return MiscNote("只能同时堆一雪人");
    case 63012: return MiscNote("只能同时堆一沙堡");
    default: return;
  }
}

// The guessing delay's end is the command bar's timeout: the wrong guess and its notice.
void EndGuessingDelay(uint32_t) { OnGuessTimeout(); }

void HandleManLooks(std::string_view rest) {
  TMsgBody r(rest);
  while (!r.AtEnd()) {
    const int32_t id = r.I32();
    const uint16_t received = r.U16();
    const uint8_t ownFlag = r.Remaining() == 1 ? r.U8() : 0;
    const uint16_t look = ReceivedLookToLook(received);
    const bool own = qe_Mans && qe_Mans->MyRole && id == qe_Mans->OwnId();
    if (own && ownFlag == 1) {
      if (qe_Cursor) {
        qe_ScreenCursors.LoadFile(103, "cursor\\cur40_02.ani");
        qe_Cursor->StartTimedAction(5000, EndGuessingDelay);
      }
      MiscMessageState().PendingLook = look;
      return;
    }
    if (!qe_Mans) continue;
    Tqe_Man* man = qe_Mans->GetMan(qe_Mans->IndexOfId(id));
    if (!man) continue;
    if (look == 41107 || look == 41109 || look == 41111) man->SpecialLookData = CurrentTimeMs;
    man->SpecialLook = 1;
    man->SpecialLookFigure = look;
    if (look == 0) {
      const int32_t map = qe_SceneState ? qe_SceneState->MapId : man->NowMap;
      if (map == 3345) man->SpecialLookFigure = 10102;
      else man->SpecialLook = 0;
    }
  }
}

void HandleChildLooks(std::string_view rest) {
  MiscForEach(181, rest, 6, [](TMsgBody& r) {
    const int32_t id = r.I32();
    const uint16_t look = ReceivedLookToLook(r.U16());
    TVor_ChildMan* child =
        qe_ChildManager ? qe_ChildManager->GetChild(qe_ChildManager->IndexOfChild(static_cast<uint32_t>(id) + 30000000u))
                        : nullptr;
    if (child) {
      child->Transformed = look != 0;
      child->TransformedLook = look;
    }
    return true;
  });
}

void HandlePillSpent(std::string_view rest) {
  TMsgBody r(rest);
  const int32_t points = r.I32();
  std::string text;
  switch (LastUsedItem()) {
    case 28165: text = "你的生生造化丹消了"; break;
    case 28201: text = "你的神佑丹消了"; break;
    case 63555: text = "你的特级神佑丹消了"; break;
    default: break;
  }
  if (!text.empty()) text += std::to_string(points) + "学点";
  if (qe_MessageForm) qe_MessageForm->ShowText(text);
}

void ResultNotice(std::string_view rest, const char* one, const char* other) {
  MiscNote(TMsgBody(rest).U8() == 1 ? one : other);
}

}  // namespace

void TakePendingGuessLook() {
  if (!qe_Mans || !qe_Mans->MyRole) return;
  qe_Mans->MyRole->SpecialLook = 1;
  qe_Mans->MyRole->SpecialLookFigure = MiscMessageState().PendingLook;
}

bool IsTableGameSubcode(uint8_t s) {
  return (s >= 32 && s <= 43) || (s >= 51 && s <= 65) || (s >= 70 && s <= 78) || (s >= 100 && s <= 119) ||
         (s >= 186 && s <= 206);
}

uint16_t ReceivedLookToLook(uint16_t code) {
  switch (code) {
    case 40022: case 41011: case 41012: case 41028: case 41038: case 41051: return 41087;
    default: break;
  }
  if (code < 10001) {
    static constexpr uint16_t kMapped[14] = {0, 1, 2, 3, 4, 6, 7, 8, 128, 129, 130, 132, 133, 134};
    return code >= 1 && code <= 13 ? kMapped[code] : code;
  }
  const uint16_t slot = FindNpcRecord(code);
  return slot != 0 && slot < kNpcSlots ? NpcTable[slot].Figure : 0;
}

void HandleMiscFeature(const std::string& body) {
  if (body.empty()) return;
  const auto sub = static_cast<uint8_t>(body[0]);
  const std::string_view rest = std::string_view(body).substr(1);
  if (IsTableGameSubcode(sub)) return;  // a table game not open here
  if (IsIgnoredSubcode(sub)) return;
  switch (sub) {
    case 1: return HandleSkyLantern(rest);
    case 2: return ResultNotice(rest, "抹施毒成功", "抹施毒失败");
    case 3: return SetBagEntryAmount(rest);
    case 6: return ResultNotice(rest, "武功记录成功", "武功记录失败");
    case 7:
      if (qe_Cursor) {
        const int kind = qe_Cursor->Kind;
        if (kind == 65) qe_Cursor->CursorMode = 2;
        if (kind == 47 || kind == 65 || kind == 67) qe_Cursor->LoadAndUse(2, kind, "cursor\\cur50_02.ani");
        qe_Cursor->TimedStart = CurrentTimeMs;
      }
      if (InputHooks().ControlPanelShown() && InputHooks().ControlPanelChatEditor() && qe_MenuHandler)
        qe_MenuHandler->SetFocus(InputHooks().ControlPanelChatEditor());
      return;
    case 8:
      MiscNote("修练武学秘笈时，被PK走火入魔");
      if (qe_Cursor) qe_Cursor->Cancel();
      if (qe_SceneState) qe_SceneState->TimedAction = false;
      return;
    case 9: return HandleArtPractice(rest);
    case 10:
      if (qe_SceneCtrl) qe_SceneCtrl->ShowEventQuestion();
      return;
    case 13:
      // The referrer's registration code and pass phrase: the bonus window, unless one is there already.
      if (!qe_VorBonus) TVor_Bonus::OpenMode(3, std::string(rest));
      return;
    case 16:
      MiscNote("自宫成功");
      if (qe_Role) qe_Role->Castrated = 1;
      return;
    case 17: return HandleBeltFilled(rest);
    case 18:
    case 19: return HandleBeltTriples(sub, rest);
    case 29: return HandleFoodOnRack(rest);
    case 30: return HandleFoodOffRack(rest);
    case 31: return HandlePlaced(rest);
    case 97: return ResultNotice(rest, "答对了", "答错了");
    case 98: {
      TMsgBody r(rest);
      const int32_t count = r.I32();
      return MiscNote("目前组织沙堡总数量：" + std::to_string(count) + "个");
    }
    case 99: return HandleContestLimit(rest);
    case 150: return HandleManLooks(rest);
    case 151: case 152: case 153: case 154: return MedicineBox(sub, rest);
    case 164:
      if (qe_SceneState) {
        qe_SceneState->WeatherOn = true;
        WeatherManager().Active = MapHasWeather(qe_SceneState->MapId);
      }
      return;
    case 170:
      if (qe_CommandBarState) qe_CommandBarState->QuickSpend = 0;
      qe_ShortcutEffects.fastClear.active = 0;
      qe_ShortcutEffects.fastClear.start = 0;
      return MiscNote("你的快速消点状态 已经结束了");
    case 171:
      if (qe_CommandBarState) qe_CommandBarState->PickTime = CurrentTimeMs;
      if (qe_Cursor) {
        qe_Cursor->SetKind(11);
        qe_Cursor->SetTargetMode(true);
      }
      return;
    case 172: return HandlePillSpent(rest);
    case 173: {
      TMsgBody r(rest);
      const int32_t id = r.I32();
      const uint16_t value = r.U16();
      return StartFightGainText(id, value, CurrentTimeMs);
    }
    case 175:
    case 183:
    case 185: {
      const uint8_t result = TMsgBody(rest).U8();
      if (result == 1) MiscNote("答对了");
      else if (result == 2) MiscNote("答错了");
      else if (sub == 175 && result == 3) MiscNote("有默契喔");
      else if (sub == 175 && result == 4) MiscNote("默契有待加强");
      return;
    }
    case 176:
      if (TMsgBody(rest).U8() == 1 && qe_EventPack) qe_EventPack->FWaitRandom = 0;
      return;
    case 181: return HandleChildLooks(rest);
    case 210:
      if (const uint8_t kind = TMsgBody(rest).U8(); qe_Cursor) qe_Cursor->RefuseUse(kind);
      return;
    default:
      // 13, 160, 161: the bonus window and the projectiles have links of their own in front of this handler.
      WriteWarningLog("kind 184 sub-code " + std::to_string(sub) + ": nothing serves it, ignored");
      return;
  }
}
