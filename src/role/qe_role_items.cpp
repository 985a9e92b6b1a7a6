// Using, reading and dropping bag items, targeted item use and actions, automatic work and the rate limit.
#include "foundation/qe_bytes.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_enableditems.h"
#include "role/qe_hudstate.h"
#include "role/qe_role.h"
#include "role/qe_rolerecords.h"
#include "ui/qe_cursor.h"
#include "ui/qe_inputhooks.h"
#include "ui/qe_menu.h"
#include "world/qe_world.h"

namespace {
const ItemRecord* RoleItemsRecordOf(uint16_t code) {
  const uint16_t index = ItemIndexOfCode(code);
  if (index > 30000) throw ERangeError("item index");
  return index == 0 ? nullptr : &ItemTable[index];
}
}  // namespace

bool Tqe_Role::IsConsumableTool(uint16_t c) {
  return (c >= 16121 && c <= 16125) || (c >= 44201 && c <= 44205) || c == 44211 || (c >= 44218 && c <= 44222) ||
         (c >= 44226 && c <= 44229) || c == 44231 || (c >= 55001 && c <= 55003) || (c >= 55028 && c <= 55048) ||
         (c >= 59601 && c <= 59630) || (c >= 59634 && c <= 59663) || (c >= 59667 && c <= 59696);
}

void Tqe_Role::UseBagItem(int mode, int index, uint8_t target) {
  // A bag place outside the list (a stale or damaged choice) uses nothing.
  if (index < 0 || index >= kListSize) {
    WriteWarningLog("item use of bag place " + std::to_string(index) + " outside the list refused");
    return;
  }
  if (status[9] > 30) return Notice("昏迷中......", 0);
  int list = 0;
  switch (mode) {
    case 1: case 5: list = 1; break;
    case 3: case 7: list = 3; break;
    case 4: case 8: list = 4; break;
    default: return;
  }
  Tqe_BagEntry& e = Entry(list, index);
  if (mode == 1 || mode == 4) {
    // The use-sent state: the mark bit stays.
    e.state = static_cast<uint8_t>((e.state & 0x80) | ((e.state & 0x7F) | 17));
  } else if (mode == 5 || mode == 8) {
    e.state = 255;
  }
  if (qe_MsgSender) qe_MsgSender->SendUseItem(e.Code(), e.amount, e.durability, 1, mode == 7 ? target : 0);
}

void Tqe_Role::UseBookItem(uint16_t itemCode, int16_t amount, uint8_t durability) {
  auto send = [&](int16_t a, uint8_t d) {
    if (qe_MsgSender) qe_MsgSender->SendReadBook(itemCode, a, d);
  };
  auto readingCursor = [] {
    if (qe_Cursor) {
      qe_Cursor->SetKind(15);
      qe_Cursor->TimedStart = CurrentTimeMs;
    }
  };
  if (itemCode == 35041) {
    if (spirit <= 14) return Notice("神不足", 0);
    if (readingProgress < 51) {
      send(amount, durability);
      return readingCursor();
    }
    return Notice("此书已阅读完毕", 0);
  }
  if (itemCode == 35048) {
    if (spirit <= 19) return Notice("神不足", 0);
    if (killingAura > 0) {
      send(amount, durability);
      return readingCursor();
    }
    return Notice("杀气已除", 0);
  }
  if (itemCode == 35052) {
    if (energy <= 19) return Notice("精不足", 0);
    if (spirit <= 19) return Notice("神不足", 0);
    if (studyPoints == 0) return Notice("学习点数不足", 0);
    if (CheckSkillRequirement(1007, 30, 1)) return send(amount, durability);
    return Notice("武功等级过高，无法再练", 0);
  }
  if (skillCount >= 50) return Notice("可以学习的特殊武功已经满了", 0);
  if (spirit + attribute32 / 2 >= 20 && spirit > 1) return send(0, 0);
  Notice("神不足", 0);
}

void Tqe_Role::DropBagItem(int listNo, int index) {
  if (listNo < 1 || listNo > 4) throw ERangeError("list number");
  if (RoleHooks().dropLocked && RoleHooks().dropLocked()) return;
  if (qe_RoleRecords && qe_RoleRecords->MatchFlag != 0) return Notice("比赛中无法丢弃物品", 0);
  Tqe_BagEntry& e = Entry(listNo, index);
  if (e.itemCode == 0 || (e.State() != 0 && e.State() != 4)) return;
  const uint16_t code = e.Code();
  if (listNo == 3 && code == 40943 && IsPocketBeltUsed()) return Notice("请先卸下霹雳腰包上的东西", 0);
  const ItemRecord* r = RoleItemsRecordOf(code);
  const uint8_t cls = r ? r->Restriction : 0;
  if (cls == 4 || cls == 5 || cls == 8 || cls == 9 || cls == 12) return Notice("此物品无法丢弃", 0);
  if (RefuseIfItemEnabled(code, static_cast<uint16_t>(e.amount), e.durability)) return;
  if (listNo == 3 && code == 40943 && RoleHooks().bagWindowNormalLayout) RoleHooks().bagWindowNormalLayout();
  e.state = static_cast<uint8_t>((e.state & 0x80) | 19);
  int16_t x = 0, y = 0;
  RandomSpotNearOwnMan(x, y);
  // The own drop lies in state 16 until the server's answer.
  if (qe_GdItemManager)
    qe_GdItemManager->AddOwnedItem(code, static_cast<uint16_t>(e.amount), static_cast<uint16_t>(x),
                                   static_cast<uint16_t>(y), e.durability, -1, 0);
  if (qe_MsgSender) qe_MsgSender->SendDropItem(code, e.amount, e.durability, static_cast<uint16_t>(x), static_cast<uint16_t>(y));
}

void Tqe_Role::StartHealTarget() {
  bool has = false;
  for (int p = 0; p < kArts; ++p) {
    const auto id = static_cast<uint16_t>(status[31 + p]);
    if (id == 1906 || id == 1322) has = true;
  }
  if (!has) return Notice("需装备恒山慈悲疗法或者逍遥仙鹤术", 0);
  if (spirit == 0) return Notice("神不足", 0);
  if (energy == 0) return Notice("精不足", 0);
  if (qe_Cursor) {
    qe_Cursor->SetKind(6);
    qe_Cursor->SetClickCallback([](int, int) {
      if (qe_Role) qe_Role->OnHealTarget();
    });
  }
}

void Tqe_Role::OnHealTarget() {
  // The man under the mouse, when his character id is known.
  if (!qe_MenuHandler || qe_MenuHandler->HoverIsWidget || !qe_MenuHandler->Hover) return;
  const void* object = qe_MenuHandler->Hover;
  if (InputHooks().HoverKind(object) != THoverKind::Man) return;
  const int32_t id = InputHooks().ManId(object);
  if (id == -1) return;
  if (qe_MsgSender) qe_MsgSender->SendKind62(9, static_cast<uint32_t>(id));
}

bool Tqe_Role::ToolFitsTargetNpc() const {
  if (!qe_MenuHandler || qe_MenuHandler->HoverIsWidget || !qe_MenuHandler->Hover) return false;
  const void* object = qe_MenuHandler->Hover;
  if (InputHooks().HoverKind(object) != THoverKind::Npc) return false;
  const int npc = InputHooks().NpcCode(object);
  const int32_t t = actionCode;
  switch (npc) {
    case 41001: case 41002: case 41007: case 41008: case 41025: case 41026: return t == 45013 || t == 45025;
    case 41010: case 41055: return t == 45003 || t == 45004 || t == 45019;
    case 41011: case 41029: return t == 45009 || t == 45022;
    case 41037: return t == 45012;
    default: return false;
  }
}

void Tqe_Role::SetUseCursorKind(uint16_t c) {
  struct Row {
    uint16_t codes[6];
    uint8_t kind;
  };
  static const Row rows[] = {
      {{45001, 45002, 45018, 45033, 45037}, 10}, {{45003, 45004, 45019}, 11}, {{45006, 45020}, 4},
      {{45007, 45021, 45034, 45038}, 6},          {{45008}, 5},               {{45009, 45022}, 3},
      {{45010, 45023, 45035, 45039}, 1},          {{45011, 45012, 45024}, 2}, {{45013, 45025}, 7},
      {{45014, 45015, 45026, 45027, 45036, 45040}, 9}, {{45401, 45421}, 206}, {{45403, 45423}, 201},
      {{45405, 45425}, 210},                      {{45408, 45428}, 209},
  };
  for (const Row& r : rows)
    for (uint16_t code : r.codes)
      if (code != 0 && code == c) {
        useCursorKind = r.kind;
        useCursorItem = c;
        return;
      }
  useCursorKind = 0;
}

int Tqe_Role::AutoUseModeOfTool(uint16_t c) {
  static const uint16_t m1[] = {45014, 45026, 45036, 45040, 45214, 45269, 45321, 45408, 45428};
  static const uint16_t m2[] = {45001, 45002, 45018, 45033, 45037, 45405, 45425};
  static const uint16_t m3[] = {45007, 45021, 45034, 45038, 45401, 45421};
  static const uint16_t m4[] = {45010, 45023, 45035, 45039, 45403, 45423};
  for (uint16_t v : m1) if (v == c) return 1;
  for (uint16_t v : m2) if (v == c) return 2;
  for (uint16_t v : m3) if (v == c) return 3;
  for (uint16_t v : m4) if (v == c) return 4;
  return -1;
}

int Tqe_Role::FindToolItem(uint16_t itemCode, int16_t& amount, uint8_t& durability) {
  for (int list : {3, 4}) {
    if (ListOfItem(itemCode) != list) continue;
    for (int i = 0; i < listLength[static_cast<size_t>(list - 1)]; ++i) {
      Tqe_BagEntry& e = bag[static_cast<size_t>(list - 1)][static_cast<size_t>(i)];
      if (e.itemCode == 0 || e.Code() != itemCode) continue;
      amount = e.amount;
      durability = e.durability;
      if (list == 4) e.state = static_cast<uint8_t>((e.state & 0x80) | 17);
      return i;
    }
  }
  return -1;
}

void Tqe_Role::OnMarriageChoice(bool ok, int choice) {
  if (!ok) return;
  if (choice == 0) {
    if (qe_MsgSender) qe_MsgSender->SendKind8A(std::string(1, '\x01'));
  } else if (choice == 1) {
    // The partner is picked with the cursor; the command bar sends the proposal for the man clicked.
    const bool armed = qe_RoleHudLink && qe_RoleHudLink->ArmMarriagePick();
    if (!armed && qe_Cursor) qe_Cursor->SetKind(6);
    Notice("请慎重点选你的结婚对象", 0);
  }
}

int Tqe_Role::RateLimitOk() {
  const uint32_t t = CurrentTimeMs;
  if (rateCount == 0 || static_cast<uint32_t>(t - rateWindowStart) > 1000) {
    rateWindowStart = t;
    rateCount = 1;
    return 1;
  }
  if (rateCount > 4) return 0;
  ++rateCount;
  return 1;
}
