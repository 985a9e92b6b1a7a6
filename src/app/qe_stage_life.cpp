// The work-zone life-skill messages: items earned by work and odd jobs, gather results, the open and closed
// work zones, sowing, the spots' stages and timers, tool wear and failed tool use. Every body is read with
// the bounded reader; a body too short for its fields is dropped with a line in the warning log.
#include "app/qe_stage_life.h"

#include <functional>
#include <string>

#include "app/qe_stage.h"
#include "app/qe_stage_handler.h"
#include "app/qe_stage_role.h"
#include "app/qe_wiring_mapfeatures.h"
#include "core/qe_dispatch.h"
#include "features/assist/qe_assistform.h"
#include "features/life/Dorn_ComChooseForm.h"
#include "features/life/Dorn_Work.h"
#include "features/life/qe_life.h"
#include "features/sea/qe_sea.h"
#include "features/sea/qe_seahq.h"
#include "features/stall/ZQW_BodyGaurd.h"
#include "app/qe_shellmsg_hooks.h"
#include "features/life/Mef_GoldStove.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "map/qe_ground.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/Mef_HighLevelSkill.h"
#include "role/qe_role.h"
#include "ui/qe_cursor.h"
#include "ui/qe_inputhooks.h"

using namespace rolemsg;

namespace {

constexpr uint32_t kZoneValueLimit = 65535;
constexpr int kSpotListLimit = 255;
constexpr uint16_t kConsumedTool = 48036;

void Drop(uint8_t kind, const char* what) {
  WriteWarningLog("kind " + std::to_string(kind) + ": " + what + ", message dropped");
}

// Gather results of these codes are not shown or counted.
bool IgnoredGatherCode(uint16_t c) {
  return (c >= 11180 && c <= 11184) || (c >= 12181 && c <= 12185) || (c >= 13105 && c <= 13109) ||
         (c >= 14095 && c <= 14099) || (c >= 15119 && c <= 15123) || (c >= 18120 && c <= 18124);
}

uint8_t CursorSlot() { return qe_Cursor ? qe_Cursor->ShortcutSlot : 255; }
bool CursorWorksAutomatically() { return qe_Cursor && qe_Cursor->WorkSkillState != 0; }

// The item earned by work: into the bag in state 0, with its text behind "获得打工物品".
void AddWorkItem(const TItemEntry5& e) {
  if (!qe_Role) return;
  qe_Role->AddBagItem(e.Code, static_cast<int16_t>(e.Amount), 0, e.Variant);
  const uint16_t index = ItemIndexOfCode(e.Code);
  const std::string text = index != 0 && index < ItemTable.size() ? ItemTable[index].Description : std::string();
  Notice("获得打工物品" + text, 0);
}

void ResetWorkCursor() {
  if (qe_Cursor) qe_Cursor->SetKind(0);
  if (qe_Role) qe_Role->workState = 0;
  if (qe_DornDraw) qe_DornDraw->WorkMark = 0;
}

}  // namespace

void Tqe_StageCtrl::HandleWorkItem(const std::string& body) {
  TMsgBody in(body);
  AddWorkItem(ReadEntry5(in));
}

void Tqe_StageCtrl::HandleJobItem(const std::string& body) {
  TMsgBody in(body);
  const TItemEntry5 e = ReadEntry5(in);
  const uint32_t money = in.U32();
  if (qe_Role) {
    qe_Role->AddBagItem(e.Code, static_cast<int16_t>(e.Amount), 0, e.Variant);
    qe_Role->money = money;
  }
  // The agency's job is done: its open job is freed.
  CloseEscortAgency();
  const uint16_t index = ItemIndexOfCode(e.Code);
  Notice("获得打工物品" + (index != 0 && index < ItemTable.size() ? ItemTable[index].Description : std::string()), 0);
}

void Tqe_StageCtrl::HandleGatherResult(const std::string& body) {
  TMsgBody in(body);
  const uint16_t code = in.U16();
  const uint8_t count = in.U8();
  const uint8_t c = in.U8();
  const uint8_t b = in.U8();
  const uint32_t a = in.U32();
  if (IgnoredGatherCode(code)) return;
  TDorn_Work& work = DornWork();
  if (count != 0) {
    Notice("得到 " + ItemName(code), 0);
    work.GatherResult(code, count, c, b, a);
    if (qe_Role) {
      if (qe_Cursor && qe_Cursor->Kind == 0) qe_Role->RelinkShortcut(CursorSlot());
      if (qe_Role->autoUseMode == 1 && !work.HasTarget) qe_Role->StartAutoUse(1);
    }
    return;
  }
  switch (work.WorkKind) {
    case 1: Notice("好硬的木头,手都长水泡了...", 0); break;
    case 2: Notice("鱼都不吃饵,等到快睡着...", 0); break;
    case 3: Notice("好难挖,手都长水泡了...", 0); break;
    case 4:
      if (qe_Cursor && qe_Cursor->WorkState == 4) {
        Notice("采集种子失败", 0);
      } else {
        Notice("耕种失败", 0);
        if (qe_Role) {
          if (code == 44201) qe_Role->StopAutoUse(1);
          else qe_Role->StartAutoUse(1);
        }
      }
      break;
    default:
      Notice("工作失败", 0);
      if (Form3 && Form3->CountWorkFailures) Form3->AddWorkFailure();
      // The assist panel counts the failures of its automatic composition.
      if (Form3) Form3->AddComposeFailure();
      break;
  }
  work.GatherResult(0, 0, c, b, a);
}

void Tqe_StageCtrl::HandleZoneState(const std::string& body) {
  if (body.size() % 6 != 0) Drop(101, "part of a zone record");
  TMsgBody in(body);
  TDorn_Work& work = DornWork();
  while (in.Remaining() >= 6) {
    const uint8_t kind = in.U8();
    const uint8_t index = in.U8();
    const uint32_t value = in.U32();
    if (value > kZoneValueLimit) return Drop(101, "zone value above 65535");
    if (!work.SetZoneState(kind, index, value)) continue;  // zone kinds are 1..3
    if (value != 0) continue;
    ResetWorkCursor();
    work.StopWork();
    if (qe_Role) {
      if (qe_Role->autoUseMode != 0) qe_Role->StopAutoUse(1);
      qe_Role->RelinkShortcut(CursorSlot());
    }
  }
}

void Tqe_StageCtrl::HandleZoneStates(const std::string& body) {
  TMsgBody in(body);
  TDorn_Work& work = DornWork();
  while (in.Remaining() >= 2) {
    const uint8_t kind = in.U8();
    const uint8_t count = in.U8();
    if (in.Remaining() < static_cast<size_t>(count) * 2) return Drop(109, "short zone group");
    for (int i = 0; i < count; ++i) {
      const uint8_t index = in.U8();
      const uint8_t value = in.U8();
      work.SetZoneState(kind, index, value);
    }
  }
  if (!in.AtEnd()) Drop(109, "part of a zone group");
}

void Tqe_StageCtrl::HandleSowResult(const std::string& body) {
  TMsgBody in(body);
  const int32_t worker = in.I32();
  const uint8_t spot = in.U8();
  const uint16_t seed = in.U16();
  const uint8_t result = in.U8();
  TDorn_Work& work = DornWork();
  if (result == 1) {
    if (!TDorn_Work::IsSpot(spot)) return Drop(102, "spot outside 1..20");
    work.StartSpotWork(static_cast<uint32_t>(worker), spot, seed);
    if (IsOwnId(worker)) {
      if (qe_Role) qe_Role->StartAutoUse(2);
      Notice("种下" + ItemName(seed), 0);
    }
  } else if (result == 3) {
    if (!TDorn_Work::IsSpot(spot)) return Drop(102, "spot outside 1..20");
    work.StartSpotTimer(spot);
  } else {
    Notice("播种失败!", 0);
  }
}

void Tqe_StageCtrl::HandleSpotStage(const std::string& body) {
  if (body.size() % 2 != 0) Drop(103, "part of a spot record");
  TMsgBody in(body);
  TDorn_Work& work = DornWork();
  while (in.Remaining() >= 2) {
    const uint8_t spot = in.U8();
    const uint8_t stage = in.U8();
    work.SetSpotStage(spot, stage);  // spots outside 1..20 change nothing
  }
}

void Tqe_StageCtrl::HandleSpotList(const std::string& body) {
  if (body.size() % 4 != 0) Drop(108, "part of a spot record");
  TMsgBody in(body);
  TDorn_Work& work = DornWork();
  for (int i = 1; in.Remaining() >= 4; ++i) {
    if (i > kSpotListLimit) return Drop(108, "more than 255 spot records");
    const uint8_t v = in.U8();  // the stage
    const uint16_t code = in.U16();
    const uint8_t seconds = in.U8();
    work.SetSpot(i, v, code, seconds);
  }
}

void Tqe_StageCtrl::HandleToolWear(const std::string& body) {
  TMsgBody in(body);
  const uint16_t code = in.U16();
  const uint16_t amount = in.U16();
  const uint8_t oldVariant = in.U8();
  const uint8_t newVariant = in.U8();
  if (!qe_Role) return;
  Tmef_HighLevelSkill* skill = qe_HighLevelSkill;
  if (newVariant != 0) {
    qe_Role->SetToolDurability(code, static_cast<int16_t>(amount), newVariant, oldVariant);
    if (skill && skill->ToolCode == code && skill->ToolAmount == amount && skill->ToolVariant == oldVariant)
      skill->ToolVariant = newVariant;
    return;
  }
  const auto remove = [&](std::initializer_list<uint8_t> states) {
    for (uint8_t s : states)
      if (qe_Role->RemoveBagItem(code, static_cast<int16_t>(amount), s, oldVariant) > 0) return;
  };
  if (code == kConsumedTool) {
    remove({static_cast<uint8_t>(CursorSlot() == 255 ? 0 : 20)});
    if (qe_Cursor) {
      qe_Cursor->Cancel();
      qe_Cursor->ShortcutSlot = 255;
    }
    return;
  }
  Notice(ItemName(code) + " 坏掉了!", 0);
  remove({4, 0, 20});
  qe_Role->workState = 0;
  if (ItemKind(code) == 35 && code != 45005 && !CursorWorksAutomatically() && qe_Cursor) {
    qe_Cursor->Cancel();
    qe_Cursor->ShortcutSlot = 255;
  }
  TDorn_Work& work = DornWork();
  if (Tmef_HighLevelSkill::IsAdvancedTool(code)) {
    uint16_t spareAmount = 0;
    uint8_t spareVariant = 0;
    if (skill && skill->FindReplacementTool(code, spareAmount, spareVariant)) {
      if (qe_Cursor) qe_Cursor->SetKind(63);
      InputHooks().SetTimedActionStart(CurrentTimeMs);
      InputHooks().SetTimedActionFlag(true);
      skill->ToolCode = code;
      skill->StartWork(skill->WorkCategory, skill->AreaId, code, spareAmount, spareVariant);
    } else {
      work.ClearTarget();
      ResetWorkCursor();
      if (skill) {
        skill->SetWorkState(1);
        skill->Active = false;
        skill->ResultSlot = 0;
      }
    }
    return;
  }
  if (CursorWorksAutomatically()) {
    if (!qe_Cursor->StartWorkSkill(1)) qe_Cursor->WorkSkillState = 0;
  } else if (!qe_Role->StartAutoUse(2)) {
    work.ClearTarget();
    work.ResetWork();
    ResetWorkCursor();
  }
}

void Tqe_StageCtrl::HandleToolFailed(const std::string& body) {
  const bool failed = TMsgBody(body, 5).U8() == 2;
  qe_ToolUseLocked = failed ? 1 : 0;
  if (failed) Notice("使用工具失败", 0);
}

void RegisterStageLifeHandlers() {
  auto reg = [](uint8_t kind, void (Tqe_StageCtrl::*handler)(const std::string&)) {
    RegisterMessageHandler(kind, StageHandler(handler));
  };
  reg(71, &Tqe_StageCtrl::HandleWorkItem);
  reg(76, &Tqe_StageCtrl::HandleJobItem);
  reg(100, &Tqe_StageCtrl::HandleGatherResult);
  reg(101, &Tqe_StageCtrl::HandleZoneState);
  reg(102, &Tqe_StageCtrl::HandleSowResult);
  reg(103, &Tqe_StageCtrl::HandleSpotStage);
  reg(105, &Tqe_StageCtrl::HandleToolWear);
  reg(106, &Tqe_StageCtrl::HandleToolFailed);
  reg(108, &Tqe_StageCtrl::HandleSpotList);
  reg(109, &Tqe_StageCtrl::HandleZoneStates);
}

void InstallLifeServices(bool on) {
  InstallLifeHooks(on);
  // Fishing from the deck of the own ship (the sea feature's boat manager).
  TDorn_Work::OnShipDeckHook = on ? std::function<bool()>([] { return SeaOnDeck(); }) : nullptr;
  // The alchemy furnace's share of the saved work (kind 7 with the gold-stove flag) and its resume, in front
  // of the hooks set before (kept in the new hooks themselves, so that a hook left behind never calls itself).
  static std::function<void(TWorkStateView&)> earlierReadWork;
  static std::function<void(const Tqe_StageCtrl::TSavedWorkState&)> earlierResume;
  static bool stoveChained = false;
  if (on != stoveChained) {
    stoveChained = on;
    if (on) {
      earlierReadWork = ShellMsgHooks().readWorkState;
      ShellMsgHooks().readWorkState = [earlier = earlierReadWork](TWorkStateView& v) {
        if (earlier) earlier(v);
        uint32_t product = 0, count = 0;
        bool burns = false;
        if (!ReadGoldStoveWork(product, count, burns)) return;
        v.GoldStoveItem = product;
        v.GoldStoveValue2 = count;
        v.GoldStoveBurns = burns;
      };
      earlierResume = Tqe_StageCtrl::ResumeWorkHook;
      Tqe_StageCtrl::ResumeWorkHook = [earlier = earlierResume](const Tqe_StageCtrl::TSavedWorkState& saved) {
        if (saved.Kind == 7) return ResumeGoldStove(saved.WorkItemCode, saved.WorkValue);
        if (earlier) earlier(saved);
      };
    } else {
      ShellMsgHooks().readWorkState = earlierReadWork;
      Tqe_StageCtrl::ResumeWorkHook = earlierResume;
      earlierReadWork = nullptr;
      earlierResume = nullptr;
    }
  }
  Tqe_StageCtrl::SkillDeleteDoneHook = on ? std::function<void()>(SkillRemovalDone) : nullptr;
  // The sacred beast's compose needs the beast's level of the sea headquarters.
  TDorn_ComChooseForm2::SacredBeastLevelHook =
      on ? std::function<int()>([] { return static_cast<int>(SeaHeadquarters().BeastLevel); }) : nullptr;
  // The service answer "not enough to compose" stops the automatic compose.
  ShellMsgHooks().clearComposeChooserBusy = on ? std::function<void()>(ComposeChooserClearRunning) : nullptr;
  // The own map change's step of the advanced-skill work, after the steps chained before.
  static std::function<void(int32_t, int32_t)> earlierBeforeMapChange;
  static bool mapStepChained = false;
  if (on != mapStepChained) {
    mapStepChained = on;
    if (on) {
      earlierBeforeMapChange = MapFeatureSteps().beforeOwnMapChange;
      MapFeatureSteps().beforeOwnMapChange = [](int32_t oldMap, int32_t newMap) {
        if (earlierBeforeMapChange) earlierBeforeMapChange(oldMap, newMap);
        LifeBeforeOwnMapChange(oldMap, newMap);
      };
    } else {
      MapFeatureSteps().beforeOwnMapChange = earlierBeforeMapChange;
      earlierBeforeMapChange = nullptr;
    }
  }
  if (!on) {
    Tqe_StageCtrl::AutoGatheringOnHook = nullptr;
    Tqe_StageCtrl::CarriedBonusHook = nullptr;
    return;
  }
  Tqe_StageCtrl::AutoGatheringOnHook = [] { return qe_HighLevelSkill && qe_HighLevelSkill->AutoGathering; };
  Tqe_StageCtrl::CarriedBonusHook = [](int defence, int delta) {
    if (qe_HighLevelSkill && defence >= 0 && defence < 4)
      qe_HighLevelSkill->ElementDefence[static_cast<size_t>(defence)] += delta;
  };
}
