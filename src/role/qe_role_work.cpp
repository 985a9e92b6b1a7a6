// Targeted item use on the map (work zones) and automatic work, targeted actions on crafting benches and the
// cursor's tool requests.
#include "foundation/qe_bytes.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "ui/qe_route.h"
#include "map/qe_ground.h"
#include "map/qe_scenestate.h"
#include "core/qe_session.h"
#include "ui/qe_cursor.h"
#include "ui/qe_inputhooks.h"
#include "ui/qe_menu.h"

namespace {
int CursorKind() { return qe_Cursor ? qe_Cursor->Kind : 0; }
void SetCursorKind(int kind) {
  if (qe_Cursor) qe_Cursor->SetKind(kind);
}
// The map object under the mouse (nullptr over a widget or nothing).
const void* HoveredObject() {
  if (!qe_MenuHandler || qe_MenuHandler->HoverIsWidget) return nullptr;
  return qe_MenuHandler->Hover;
}
bool IsHoeTool(int32_t c) {
  return c == 45014 || c == 45026 || c == 45214 || c == 45269 || c == 45321 || c == 45408 || c == 45428;
}
}  // namespace

Tqe_Role::TWorkLinks& Tqe_Role::Links() {
  static TWorkLinks links;
  return links;
}

void Tqe_Role::CancelTargetedItemUse() {
  const auto code = static_cast<uint16_t>(targetItem);
  ClearEntryState(code, targetAmount, IsConsumableTool(code) ? 17 : 4, targetDurability);
  useCursorKind = 0;
}

void Tqe_Role::CancelTargetedAction() {
  ClearEntryState(static_cast<uint16_t>(actionCode), actionValue, 4, actionKind);
}

void Tqe_Role::ArmTargetedItemUse(uint16_t itemCode, int16_t amount, uint8_t durability) {
  SetUseCursorKind(itemCode);
  targetItem = itemCode;
  targetAmount = amount;
  targetDurability = durability;
  SetCursorKind(20);
  if (qe_DornDraw) qe_DornDraw->WorkMark = 1;
}

void Tqe_Role::SetTargetedItemUse(uint16_t itemCode, int16_t amount, uint8_t durability) {
  ArmTargetedItemUse(itemCode, amount, durability);
  if (qe_Cursor)
    qe_Cursor->SetClickCallback([](int x, int y) {
      if (qe_Role) qe_Role->OnWorkTarget(x + InputHooks().CameraX(), y + InputHooks().CameraY());
    });
}

void Tqe_Role::OnWorkTarget(int x, int y) {
  if (x < 0 || y < 0 || x >= 65536 || y >= 65536) throw ERangeError("work point");
  TWorkLinks& l = Links();
  const void* object = HoveredObject();
  if (object && l.isWorkAreaItemNpc && l.isWorkAreaItemNpc(object)) return;
  const int32_t tool = targetItem;
  auto release = [this] {
    const auto code = static_cast<uint16_t>(targetItem);
    ClearEntryState(code, targetAmount, IsConsumableTool(code) ? 17 : 4, targetDurability);
  };
  if (IsHoeTool(tool) && l.zoneAt) {
    bool inUse = false;
    if (l.zoneAt(x, y, 4, inUse) >= 0 && inUse) {
      const int state = l.advancedWorkState ? l.advancedWorkState() : 0;
      const bool lateTool = tool == 45408 || tool == 45428;
      const bool midTool = tool == 45214 || tool == 45269 || tool == 45321;
      if (state == 3 && lateTool && l.setAdvancedWorkState) l.setAdvancedWorkState(1);
      if (state == 3 || (state == 2 && !midTool)) return Notice("锄头工具不符", 0);
    }
  }
  if (!qe_SceneState || qe_SceneState->SceneKind != 0) return release();
  const int kind = CursorKind();
  if (kind == 20) {
    release();
    workState = 0;
    return;
  }
  if (kind != 21) return;
  const bool steering = l.steeringBoat && l.steeringBoat();
  if (!steering && l.canWorkAt && !l.canWorkAt(x, y)) {
    Notice("距离太远，无法工作", 0);
    workState = 0;
    return release();
  }
  if (workState == 5) return;
  const auto code = static_cast<uint16_t>(tool);
  const bool started = l.startWork && l.startWork(x, y, targetDurability, targetAmount, code);
  if (!started) {
    release();
    workState = 0;
    return;
  }
  if (IsConsumableTool(code)) {
    autoItem1 = code;
    if (qe_Session) qe_Session->SavedWorkState.AutoUse.ConsumableTool = code;
    return;
  }
  workState = 5;
  SetCursorKind(22);
  const int mode = AutoUseModeOfTool(code);
  if (mode > 0) autoUseMode = static_cast<uint8_t>(mode);
  workTargetX = static_cast<uint16_t>(x);
  workTargetY = static_cast<uint16_t>(y);
  autoTargetByte = l.groundWorkByte ? l.groundWorkByte() : 0;
  autoTargetValue = l.groundWorkValue ? l.groundWorkValue() : 0;
  autoWorkPhase = 2;
  if (qe_Session) {
    auto& record = qe_Session->SavedWorkState.AutoUse;
    record = {autoUseMode, workTargetX, workTargetY, autoTargetByte, static_cast<uint32_t>(autoTargetValue),
              autoWorkPhase, code, record.ConsumableTool};
  }
  Notice("自动做技能启动", 0);
}

void Tqe_Role::SetTargetedAction(int32_t code, int16_t value, uint8_t kind) {
  actionCode = code;
  actionValue = value;
  actionKind = kind;
  SetCursorKind(23);
  if (qe_Cursor)
    qe_Cursor->SetClickCallback([](int x, int y) {
      if (qe_Role) qe_Role->OnCraftTarget(x + InputHooks().CameraX(), y + InputHooks().CameraY());
    });
}

bool Tqe_Role::CheckWorkSite(int32_t toolCode) const {
  const TWorkLinks& l = Links();
  return l.workSiteKind && Tqe_MenuRouter::ToolBelongsToWorkKind(toolCode, l.workSiteKind());
}

int Tqe_Role::CraftBenchOfTool(int32_t t) {
  switch (t) {
    case 45013: case 45025: return 41001;
    case 45003: case 45004: case 45019: return 41010;
    case 45009: case 45022: return 41011;
    case 45012: return 41037;
    default: return 0;
  }
}

void Tqe_Role::OnCraftTarget(int x, int y) {
  TWorkLinks& l = Links();
  if (CursorKind() != 24) return CancelTargetedAction();
  if (l.canCraftAt && !l.canCraftAt(x, y)) {
    CancelTargetedAction();
    return Notice("距离太远，无法合成物品", 0);
  }
  const void* object = HoveredObject();
  const int npc = object && InputHooks().HoverKind(object) == THoverKind::Npc ? InputHooks().NpcCode(object) : 0;
  if ((actionCode == 45013 || actionCode == 45025) && (npc == 41002 || npc == 41008 || npc == 41026)) {
    if (l.openCraftKinds) l.openCraftKinds(41002);
    return;
  }
  const int bench = CraftBenchOfTool(actionCode);
  if (bench != 0 && l.openCraftBench) l.openCraftBench(bench);
}

bool Tqe_Role::StartAutoUse(int kind) {
  if (autoUseMode == 0 || autoUseMode > 4) return false;
  int16_t amount = 0;
  uint8_t durability = 0;
  uint16_t found = 0;
  if (kind == 1) {
    autoItem2 = static_cast<uint16_t>(targetItem);
    if (FindToolItem(autoItem1, amount, durability) < 0) {
      StopAutoUse(0);
      return false;
    }
    found = autoItem1;
  } else if (kind == 2) {
    static const uint16_t tools[] = {45001, 45002, 45007, 45010, 45014, 45018, 45021, 45023, 45026, 45033, 45034,
                                     45035, 45036, 45037, 45038, 45039, 45040, 45214, 45269, 45321, 45401, 45403,
                                     45405, 45408, 45421, 45423, 45425, 45428};
    for (uint16_t t : tools)
      if (t == targetItem) autoItem2 = t;
    if (FindToolItem(autoItem2, amount, durability) < 0) {
      StopAutoUse(0);
      return false;
    }
    found = autoItem2;
    workState = 0;
  } else {
    return false;
  }
  ArmTargetedItemUse(found, amount, durability);
  if (Links().setGroundWorkByte) Links().setGroundWorkByte(autoTargetByte);
  SetCursorKind(21);
  ContinueAutoWork();
  return true;
}

void Tqe_Role::ContinueAutoWork() {
  const auto code = static_cast<uint16_t>(targetItem);
  auto release = [&] { ClearEntryState(code, targetAmount, IsConsumableTool(code) ? 17 : 4, targetDurability); };
  if (!qe_SceneState || (qe_SceneState->SceneKind != 0 && qe_SceneState->SceneKind != 3)) return release();
  const int kind = CursorKind();
  if (kind == 21 && workState != 5) {
    TWorkLinks& l = Links();
    if (l.startWork && l.startWork(workTargetX, workTargetY, targetDurability, targetAmount, code)) {
      if (!IsConsumableTool(code)) {
        SetCursorKind(22);
        workState = 5;
      }
    } else {
      release();
      workState = 0;
    }
  } else if (kind == 20) {
    release();
    workState = 0;
  }
}

void Tqe_Role::StopAutoUse(int continueIfPossible) {
  if (autoUseMode == 0) return;
  if (continueIfPossible == 0) {
    Notice("取消自动", 0);
  } else if (autoUseMode == 1) {
    if (CountBagEntries(autoItem1) > 0) {
      if (CountBagEntries(autoItem2) > 0) {
        StartAutoUse(1);
        return;
      }
      Notice("取消自动", 0);
    }
  } else if (CountBagEntries(static_cast<uint16_t>(targetItem)) > 0) {
    StartAutoUse(2);
    return;
  }
  autoUseMode = 0;
  workTargetX = workTargetY = 0;
  autoItem1 = autoItem2 = 0;
  autoTargetValue = 0;
  autoWorkPhase = 0;
  if (qe_Session) qe_Session->SavedWorkState.AutoUse = {};
  useCursorKind = 0;
  const uint8_t mode = Links().toolMode ? Links().toolMode() : 0;
  if (mode == 1 || mode == 2) SendToolAction(3);
}

void Tqe_Role::SendToolAction(uint8_t subCode) {
  TWorkLinks& l = Links();
  const uint8_t mode = l.toolMode ? l.toolMode() : 0;
  const uint8_t b = l.toolByte ? l.toolByte() : 0;
  if (qe_MsgSender) {
    if (mode == 4)
      qe_MsgSender->SendKindA004(4, 32, 0, 0, 0, b, subCode);
    else
      qe_MsgSender->SendKindA004(mode, 32, targetDurability, targetAmount, static_cast<uint16_t>(targetItem), b, subCode);
  }
  if (subCode == 3 && l.clearTool) l.clearTool();
}
