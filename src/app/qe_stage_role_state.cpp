// The own character's server messages about its values: attributes, learned arts and skill tables, the
// status table, men's mode bytes, speed effects, resting, the day and time ticks and the attribute-reset
// pills. Records are read whole with the bounded reader; a value outside its field's range is not stored
// (the role refuses it) and leaves a line in the warning log.
#include <array>
#include <string>

#include "windows/hud/qe_hud.h"
#include "core/qe_msgbody.h"
#include "platform/clock.h"
#include "windows/growth/ZQWTransmigration.h"
#include "world/qe_players.h"
#include "role/qe_role.h"
#include "map/Dorn_EventPack.h"
#include "map/qe_ground.h"
#include "stage/qe_scene.h"
#include "core/qe_dispatch.h"
#include "app/qe_stage.h"
#include "app/qe_stage_handler.h"
#include "app/qe_stage_role.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

using namespace rolemsg;

namespace {

// A flag byte, then a 32-bit value: unsigned when the flag is not 0, signed when it is 0.
int64_t ReadValue5(TMsgBody& in) {
  const uint8_t flag = in.U8();
  const uint32_t raw = in.U32();
  return flag != 0 ? static_cast<int64_t>(raw) : static_cast<int64_t>(static_cast<int32_t>(raw));
}

void PopSceneEffect() {
  if (qe_SceneCtrl) qe_SceneCtrl->PopEffect();
}

void TargetMode(bool on) {
  if (qe_Cursor) qe_Cursor->SetTargetMode(on);
}

template <typename F>
void Guarded(const char* kind, F&& f) {
  try {
    f();
  } catch (const std::exception& ex) {
    Warn(kind, ex.what());
  }
}

}  // namespace

void Tqe_StageCtrl::HandleAttributeUpdate(const std::string& body) {
  TMsgBody in(body);
  while (in.Remaining() >= 6) {
    const uint8_t code = in.U8();
    const int64_t value = ReadValue5(in);
    if (qe_Role) Guarded("123", [&] { qe_Role->SetAttribute(code, value); });
  }
  if (!in.AtEnd()) Warn("123", "record cut short");
}

void Tqe_StageCtrl::HandleRoleStats(const std::string& body) {
  TMsgBody in(body);
  const uint16_t energyMax = in.U16();
  const uint32_t qiMax = in.U32();
  const uint16_t spiritMax = in.U16();
  const uint8_t a251 = in.U8();
  if (!qe_Role) return;
  qe_Role->energyMax = energyMax;
  qe_Role->qiMax = static_cast<int32_t>(qiMax);
  qe_Role->spiritMax = spiritMax;
  qe_Role->attribute251 = a251;
}

void Tqe_StageCtrl::HandleCharacterState(const std::string& body) {
  if (qe_Role) Guarded("159", [&] { qe_Role->ReadCharacterState(body); });
}

void Tqe_StageCtrl::HandleStatusWordUpdate(const std::string& body) {
  TMsgBody in(body);
  while (in.Remaining() >= 7) {
    const uint8_t selector = in.U8(), index = in.U8();
    const int64_t value = ReadValue5(in);
    if (!qe_Role) continue;
    if (selector == 62 || selector == 85)
      Guarded("114", [&] { qe_Role->SetStatusWord(selector, index, value); });
  }
  if (!in.AtEnd()) Warn("114", "record cut short");
}

void Tqe_StageCtrl::HandleSkillValueUpdate(const std::string& body) {
  TMsgBody in(body);
  while (in.Remaining() >= 8) {
    const uint8_t table = in.U8(), index = in.U8(), field = in.U8();
    const int64_t value = ReadValue5(in);
    if (!qe_Role) continue;
    // Field 2 of tables 100 and 190 has the tighter index limits of their experience cells.
    if (table == 100 && index > 14) continue;
    if (table == 190 && index > 10) continue;
    if (table == 181 && index >= 50) continue;
    Guarded("118", [&] { qe_Role->SetTableValue(table, index, value, field); });
  }
  if (!in.AtEnd()) Warn("118", "record cut short");
}

void Tqe_StageCtrl::HandleSkillDeleted(const std::string& body) {
  TMsgBody in(body);
  const uint8_t mode = in.U8();
  const size_t width = mode == 3 ? 3 : 2;
  while (in.Remaining() >= width) {
    const uint16_t code = in.U16();
    const uint8_t byte = mode == 3 ? in.U8() : 0;
    if (!qe_Role) continue;
    if (mode == 2) {
      Guarded("122", [&] { qe_Role->RemoveSkill(code); });
    } else if (mode == 3) {
      if (code > 10) {
        Warn("122", "skill table index out of range");
        continue;
      }
      qe_Role->lifeSkills[code].lifeLevel = byte;
      qe_Role->lifeSkills[code].lifePoints = 0;
    }
  }
  if (!in.AtEnd()) Warn("122", "entry cut short");
  if (SkillDeleteDoneHook) SkillDeleteDoneHook();
  Notice("删除成功", 0);
}

void Tqe_StageCtrl::HandleSkillSet(const std::string& body) {
  TMsgBody in(body);
  const uint16_t id = in.U16(), level = in.U16();
  const int32_t experience = in.I32();
  if (qe_Role) Guarded("128", [&] { qe_Role->SetSkill(id, level, experience); });
}

void Tqe_StageCtrl::HandleSkillList(const std::string& body) {
  if (!qe_Role) return;
  TMsgBody in(body);
  for (auto& e : qe_Role->skills) e = Tqe_SkillEntry{};
  int n = 0;
  while (in.Remaining() >= 8) {
    const uint16_t id = in.U16(), level = in.U16();
    const int32_t experience = in.I32();
    if (n >= Tqe_Role::kSkills) continue;  // the list has room for 50; the rest are dropped
    Tqe_SkillEntry& e = qe_Role->skills[static_cast<size_t>(n++)];
    e.skillId = id;
    e.level = level;
    e.value = experience;
  }
  qe_Role->skillCount = static_cast<uint8_t>(n);
  if (body.size() / 8 > static_cast<size_t>(Tqe_Role::kSkills)) Warn("170", "more than 50 records; the first 50 kept");
  if (!in.AtEnd()) Warn("170", "record cut short");
}

void Tqe_StageCtrl::HandleManMode(const std::string& body) {
  TMsgBody in(body);
  const int32_t id = in.I32();
  const uint8_t mode = in.U8(), second = in.U8();
  Tqe_Man* man = ManOfId(id);
  if (!man) return;
  const uint8_t previous = man->StatusByte1;
  man->StatusByte1 = mode;
  man->StatusByte2 = second;
  if (!IsOwnId(id)) return;
  // The cursor's automatic work (WorkSkillState: 0 off, 1 armed, 2 working): a work mode confirms the armed
  // work; the end of the work (mode 0) starts its next cycle.
  if (mode >= 3 && mode <= 6 && qe_Cursor && qe_Cursor->WorkSkillState == 1) qe_Cursor->WorkSkillState = 2;
  if (mode == 0 && qe_Role) {
    if (qe_Role->autoUseMode == 0) {
      if (qe_Cursor && qe_Cursor->WorkSkillState == 2) qe_Cursor->StartWorkSkill(1);
    } else if (previous != 6 && !qe_Role->StartAutoUse(2)) {
      qe_Role->StopAutoUse(0);
      if (qe_Cursor) qe_Cursor->SetKind(0);
      if (qe_DornDraw) qe_DornDraw->WorkMark = 0;
      qe_Role->PendingAction = 0;
    }
  }
  if (mode >= 3 && mode <= 5) {
    CheckGatheringSupplies(28007, mode);
    CheckGatheringSupplies(mode == 3 ? 45010 : mode == 4 ? 45001 : 45007, mode);
  }
}

void Tqe_StageCtrl::HandleRoleTick(const std::string& body) {
  TMsgBody in(body);
  const uint8_t sub = in.U8();
  if (sub == 1 && qe_Role) Guarded("138", [] { qe_Role->WearTick(); });
  if (sub == 2 && qe_Role) Guarded("138", [] { qe_Role->RecoveryTick(); });
  if (sub != 3) return;
  while (in.Remaining() >= 8) {
    const int32_t id = in.I32(), value = in.I32();
    if (!qe_PlayerManager) continue;
    const int32_t index = qe_PlayerManager->IndexOfId(id);
    if (Tqe_Player* p = index < 0 ? nullptr : qe_PlayerManager->GetPlayer(index)) p->statusValue = value;
  }
  if (!in.AtEnd()) Warn("138", "record cut short");
}

void Tqe_StageCtrl::HandleTimedEffect(const std::string& body) {
  TMsgBody in(body);
  const uint8_t sub = in.U8();
  switch (sub) {
    case 1:
      if (qe_Role) qe_Role->GuardianSmoke = 1;
      Notice("使用守护者之烟", 0);
      break;
    case 2:
      if (qe_Role) qe_Role->GuardianSmoke = 0;
      Notice("守护者之烟失效了", 0);
      break;
    case 3: MatchFlag = 1; break;
    case 4: return;
    case 5:
    case 6: {
      const int32_t id = in.I32();
      const uint8_t speed = in.U8();
      if (sub == 5 && IsOwnId(id)) {
        if (speed > 20) Notice("你感到身轻如燕...", 1);
        if (speed == 20) Notice("轻功效果已结束", 1);
      }
      if (Tqe_Man* man = ManOfId(id)) {
        man->SyncWalkClock();
        man->SetSpeed(speed);
      }
      return;
    }
    default: break;
  }
  if (qe_Role && qe_ManManager && qe_ManManager->MyRole) qe_Role->RefreshStatusFlags();
}

void Tqe_StageCtrl::HandleRestResult(const std::string& body) {
  TMsgBody in(body);
  const uint8_t phase = in.U8(), result = in.U8();
  if (phase == 1) {
    if (result == 2) {
      Notice("休息失败", 0);
      return PopSceneEffect();
    }
    Notice("过夜休息...", 0);
    RestClock = CurrentTimeMs;
    // The sleeping cursor (screen cursor 15 from the program folder), kind 15 with target mode on.
    if (qe_Cursor) qe_Cursor->LoadAndUse(1, 15, "cursor\\cur40_02.ani");
    if (qe_ControlForm && qe_ControlForm->Visible && qe_ControlForm->ChatEditor) {
      if (qe_MenuHandler)
        qe_MenuHandler->SetFocus(qe_ControlForm->ChatEditor);
      else
        qe_ControlForm->ChatEditor->SetFocused(true);
    }
    return;
  }
  if (phase != 2) return;
  // A body without the money field leaves the money as it is.
  if (in.Remaining() >= 4) {
    const uint32_t money = in.U32();
    if (qe_Role) Guarded("95", [&] { qe_Role->SetAttribute(60, money); });
  }
  if (result == 2) {
    Notice("休息失败", 0);
    TargetMode(false);
    return PopSceneEffect();
  }
  if (qe_Role) {
    qe_Role->satiety = 100;
    qe_Role->sustenance = 100;
    qe_Role->energy = qe_Role->energyMax;
    qe_Role->qi = qe_Role->qiMax;
    qe_Role->spirit = qe_Role->spiritMax;
    qe_Role->innerPower = qe_Role->innerPowerMax;
  }
  TargetMode(false);
  Notice("结束休息,你感到精神饱满.", 0);
  PopSceneEffect();
}

void Tqe_StageCtrl::HandleRestCost(const std::string& body) {
  TMsgBody in(body);
  const uint32_t cost = in.U32();
  if (!qe_OKCancelForm) return;
  // The answer goes to the scene's rest confirmation: yes sends the rest request; either way the event
  // pack stops waiting and the current effect ends.
  qe_OKCancelForm->Ask(0, "休息要花银两 " + std::to_string(cost) + " ," + "要休息吗?", [](bool ok, int value) {
    if (!qe_SceneCtrl) return;
    qe_SceneCtrl->Waiting = false;
    qe_SceneCtrl->ConfirmRest(ok, value);
  });
  if (qe_SceneCtrl) qe_SceneCtrl->Waiting = true;
  if (qe_EventPack) qe_EventPack->Waiting = 1;
}

void Tqe_StageCtrl::CloseTransmigration() {
  if (!qe_Transmigration) return;
  ZQWTransmigration* window = qe_Transmigration;
  qe_Transmigration = nullptr;
  window->SetVisible(false);
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, nullptr);
    qe_MenuHandler->RemoveWindow(window);
  }
  delete window;
}

void Tqe_StageCtrl::HandleAttributePills(const std::string& body) {
  TMsgBody in(body);
  const uint8_t sub = in.U8();
  if (sub == 0 || sub > 25) return;
  const bool opens = sub == 1 || sub == 4 || (sub % 2 == 1 && sub >= 5 && sub <= 23);
  if (opens) {
    std::array<uint8_t, 7> values{};
    for (auto& v : values) v = in.U8();
    struct ModeRow {
      uint8_t sub, mode;
      int flag;  // -1: not given
    };
    static constexpr ModeRow rows[] = {{1, 1, -1},  {4, 2, -1},  {5, 5, 1},  {7, 3, 0},   {9, 4, 0},
                                       {11, 6, 1},  {13, 7, 1},  {15, 8, -1}, {17, 9, 1}, {19, 10, -1},
                                       {21, 11, -1}, {23, 12, -1}};
    CloseTransmigration();  // a new opening message makes a new window
    qe_Transmigration = new ZQWTransmigration();
    if (qe_MenuHandler) {
      qe_MenuHandler->AddWindow(qe_Transmigration);
      qe_MenuHandler->SetFocus(qe_Transmigration);
      qe_MenuHandler->SetModal(true, qe_Transmigration);
    }
    qe_Transmigration->Prepare(values);
    for (const auto& r : rows)
      if (r.sub == sub) {
        // The option flag is the granted point of the pills that add one.
        const bool granted = r.mode == 5 || r.mode == 6 || r.mode == 7 || r.mode == 9;
        qe_Transmigration->SetMode(r.mode, granted ? 1 : 0);
        if (r.flag >= 0) qe_Transmigration->OptionFlag = static_cast<uint8_t>(r.flag);
      }
    return;
  }
  const uint8_t result = in.U8();
  const char* text = nullptr;
  bool close = false;
  if (sub == 2 || sub == 3) {
    if (result == 1) text = sub == 2 ? "您已经使用过脱胎换骨丹" : "您已经使用过易筋洗髓丹";
    if (result == 2) text = "您所设定的属性值不符合规定";
    if (result == 3) text = "设定属性成功";
    close = result >= 1 && result <= 3;
  } else if (sub == 25) {
    static const char* const texts[] = {"已使用过完美属性丹", "已拥有基本武功，无法使用此物品", "初始属性错误，不能使用",
                                        "已佩戴用于属性的装备，无法使用此物品"};
    if (result >= 1 && result <= 4) text = texts[result - 1];
    close = true;
  } else {  // even 6..24
    if (result == 1) {
      if (sub == 6) text = "吃红蛋的数量太多";
      else if (sub == 8) text = "一生最多吃10颗";
      else if (sub == 10 || sub == 12 || sub == 14 || sub == 18 || sub == 20) text = "使用超过次数";
    }
    if (result == 2) text = "您所设定的属性值不符合规定";
    if (result == 3) text = "设定属性成功";
    close = true;
  }
  if (text) Notice(text, 0);
  if (close) CloseTransmigration();
}

void RegisterStageRoleHandlers() {
  using S = Tqe_StageCtrl;
  struct Row {
    uint8_t kind;
    void (S::*method)(const std::string&);
  };
  static constexpr Row rows[] = {
      {11, &S::HandleRoleItemChange},   {16, &S::HandleRoleItemFromGround}, {23, &S::HandleEquipmentSet},
      {27, &S::HandleBagSellPrices},    {36, &S::HandleBagItemsAdded},      {41, &S::HandleLootPermission},
      {72, &S::HandleRewardGot},        {75, &S::HandleItemCollected},      {147, &S::HandleEquipmentWear},
      {95, &S::HandleRestResult},       {99, &S::HandleRoleStats},          {114, &S::HandleStatusWordUpdate},
      {118, &S::HandleSkillValueUpdate}, {122, &S::HandleSkillDeleted},     {123, &S::HandleAttributeUpdate},
      {128, &S::HandleSkillSet},        {130, &S::HandleManMode},           {138, &S::HandleRoleTick},
      {139, &S::HandleRestCost},        {153, &S::HandleTimedEffect},       {159, &S::HandleCharacterState},
      {170, &S::HandleSkillList},       {176, &S::HandleAttributePills},    {97, &S::HandleMenLook},
      {179, &S::HandleCombinationPartner},
  };
  for (const Row& r : rows) {
    RegisterMessageHandler(r.kind, StageHandler(r.method));
  }
}
