// Activity-message rows of the attribute weapons (74, 75, 77, 78, 83 on the four-slot table; 105..108 on the
// forty-slot table) and the small rows that open a choice list or post a result: the prize choice (72), the
// virtual goods exchange (94), the mall's purchase results (95), the poke game's top prize (100) and the
// choice list 30 (114); the fight's sleeping text (88) and the server's fight flag and request for an answer
// (91).
#include "core/qe_msgbody.h"
#include "features/contest/qe_contestrows.h"

#include <array>

#include "features/contest/qe_activity.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "martial/qe_attrweapons.h"
#include "martial/qe_kf_rules.h"
#include "martial/qe_martialrecords.h"
#include "net/qe_msgsend.h"
#include "role/qe_itemusehooks.h"
#include "role/qe_role.h"
#include "world/qe_manmanager.h"

namespace {

bool IsOwnId(uint32_t id) { return qe_ManManager && static_cast<uint32_t>(qe_ManManager->OwnId()) == id; }

// ---- the four-slot table (24-byte records)

AttributeWeaponRecord ReadFourSlotRecord(TMsgBody& in) {
  AttributeWeaponRecord r;
  for (uint8_t& b : r.Bytes) b = in.U8();
  return r;
}

// The first slot of first..last holding the code (0: the first empty slot); 0 when none.
int FindFourSlot(int first, int last, int16_t code) {
  for (int s = first; s <= last; ++s)
    if (AttributeWeapons()[static_cast<size_t>(s)].ItemCode() == code) return s;
  return 0;
}

// By the owner: the slot already holding the weapon, else the first empty one, else the record is dropped.
void StoreFourSlot(const AttributeWeaponRecord& r) {
  const bool own = IsOwnId(r.OwnerId());
  const int first = own ? 1 : 3, last = own ? 2 : 4;
  int slot = FindFourSlot(first, last, r.ItemCode());
  if (slot == 0) slot = FindFourSlot(first, last, 0);
  if (slot != 0) AttributeWeapons()[static_cast<size_t>(slot)] = r;
}

void WeaponGained(TMsgBody& in) {
  in.Need(AttributeWeaponRecord::kSize);
  const AttributeWeaponRecord r = ReadFourSlotRecord(in);
  if (const int slot = FindFourSlot(1, 2, 0)) AttributeWeapons()[static_cast<size_t>(slot)] = r;
  ContestNotice("获得属性武器");
}

void WeaponList(TMsgBody& in) {
  in.U16();
  while (in.Remaining() >= AttributeWeaponRecord::kSize) StoreFourSlot(ReadFourSlotRecord(in));
}

void SettingResult(TMsgBody& in) {
  static constexpr std::array<const char*, 7> kResults = {
      nullptr, "设定成功", "属性点数已满", "属性种类已满", "属性点数不足", "属性点数相斥", "合成失败"};
  const uint8_t n = in.U8();
  if (n >= 1 && n <= 6) ContestNotice(kResults[n]);
}

// The values of the weapon in hand: the first slot holding its code (77 on the four slots, 107 on the forty).
void WeaponInHandValues(TMsgBody& in) {
  in.Need(5);
  const uint16_t a = in.U16(), b = in.U16();
  const uint8_t state = in.U8();
  if (!qe_Role || qe_Role->WeaponInHand() == 0) return;  // no weapon: the empty slots stay empty
  if (const int slot = FindFourSlot(1, 4, static_cast<int16_t>(qe_Role->WeaponInHand())))
    AttributeWeapons()[static_cast<size_t>(slot)].SetState(a, b, state);
}

void WeaponGone(TMsgBody& in) {
  const int16_t code = in.I16();
  if (const int slot = FindFourSlot(1, 4, code)) AttributeWeapons()[static_cast<size_t>(slot)] = {};
}

// ---- the forty-slot table (25-byte records; the weapon's key word at 0 names the record)

struct TFortySlotRecord {
  uint32_t OwnerId = 0;
  WeaponAttributeRecord Record;
};

TFortySlotRecord ReadFortySlotRecord(TMsgBody& in) {
  TFortySlotRecord t;
  WeaponAttributeRecord& r = t.Record;
  r.Amount = in.U16();
  t.OwnerId = in.U32();
  r.ItemCode = in.U16();
  r.Flags = in.U8();
  r.Kind1 = in.U8();
  r.Value1 = in.U8();
  r.Kind2 = in.U8();
  r.Value2 = in.U8();
  in.U8();
  r.State = in.U8();
  r.Durability = in.U16();  // value B of the fight's weapon effects
  r.MaxDurability = in.U16();
  r.ValueA = in.U16();
  r.BaseStrength = in.U16();
  r.ArtId = in.U16();
  return t;
}

int FindFortySlot(int first, int last, uint16_t key) {
  if (!qe_MartialRecords) return 0;
  for (int s = first; s <= last; ++s)
    if (qe_MartialRecords->WeaponAttributes[static_cast<size_t>(s)].Amount == key) return s;
  return 0;
}

void PutFortySlot(int slot, const WeaponAttributeRecord& r) {
  if (slot != 0 && qe_MartialRecords) qe_MartialRecords->WeaponAttributes[static_cast<size_t>(slot)] = r;
}

void StoreFortySlot(const TFortySlotRecord& t) {
  const bool own = IsOwnId(t.OwnerId);
  const int first = own ? 1 : 21, last = own ? 20 : 40;
  int slot = FindFortySlot(first, last, t.Record.Amount);
  if (slot == 0) slot = FindFortySlot(first, last, 0);
  PutFortySlot(slot, t.Record);
}

void ExtWeaponGained(TMsgBody& in) {
  in.Need(WeaponAttributeRecord::kSize);
  const TFortySlotRecord t = ReadFortySlotRecord(in);
  PutFortySlot(FindFortySlot(1, 20, 0), t.Record);
  ContestNotice("获得属性武器");
}

void ExtWeaponList(TMsgBody& in) {
  in.U16();
  while (in.Remaining() >= WeaponAttributeRecord::kSize) StoreFortySlot(ReadFortySlotRecord(in));
}

void ExtWeaponInHandValues(TMsgBody& in) {
  in.Need(5);
  const uint16_t a = in.U16(), b = in.U16();
  const uint8_t state = in.U8();
  if (!qe_Role || !qe_MartialRecords || qe_Role->WeaponInHand() == 0) return;
  if (const int slot = FindFortySlot(1, 40, qe_Role->WeaponInHand())) {
    WeaponAttributeRecord& r = qe_MartialRecords->WeaponAttributes[static_cast<size_t>(slot)];
    r.ValueA = a;
    r.Durability = b;
    r.State = state;
  }
}

void ExtWeaponGone(TMsgBody& in) {
  PutFortySlot(FindFortySlot(1, 40, in.U16()), WeaponAttributeRecord{});
}

// ---- choice lists and results

void OpenChoiceList(int kind, const std::string& data) {
  if (ItemUseHooks().fillChoiceForm) ItemUseHooks().fillChoiceForm(0, kind, data);
}

void PrizeChoice(TMsgBody& in) {
  switch (in.U8()) {
    case 1: return OpenChoiceList(26, std::string());
    case 2: return ContestNotice("资格不符");
    case 3: return ContestNotice("已领过奖品..");
    default: return;
  }
}

void MallResult(TMsgBody& in) {
  static constexpr std::array<const char*, 9> kResults = {
      nullptr, "购买成功", "剩余点数不足,或商品已售完", "该物品已超过单日购买上限", "尚未开放",
      "商城购买人数太拥挤了，请等待", "点数不足", "购买失败", "物品信息有误"};
  const uint8_t n = in.U8();
  if (n >= 1 && n <= 8) ContestNotice(kResults[n]);
}

// ---- fight display

void SleepDisplay(TMsgBody& in) {
  const uint8_t on = in.U8();
  if (ActiveFight) ActiveFight->SleepTextShown = on;
}

void ServerAnswer(TMsgBody& in) {
  switch (const uint8_t v = in.U8()) {
    case 0:
    case 1:
      if (RV) RV->ServerFlag = v;
      return;
    case 3:
      if (qe_MsgSender) qe_MsgSender->SendQueued(std::string{'1', 9, 5});
      return;
    default: return;
  }
}

}  // namespace

void RegisterWeaponAndListRows() {
  SetActivityRow(72, PrizeChoice);
  SetActivityRow(74, WeaponGained);
  SetActivityRow(75, WeaponList);
  SetActivityRow(77, WeaponInHandValues);
  SetActivityRow(78, SettingResult);
  SetActivityRow(83, WeaponGone);
  SetActivityRow(88, SleepDisplay);
  SetActivityRow(91, ServerAnswer);
  SetActivityRow(94, [](TMsgBody& in) { OpenChoiceList(13, in.Rest()); });
  SetActivityRow(95, MallResult);
  SetActivityRow(100, [](TMsgBody& in) { OpenChoiceList(16, in.Rest()); });
  SetActivityRow(105, ExtWeaponGained);
  SetActivityRow(106, ExtWeaponList);
  SetActivityRow(107, ExtWeaponInHandValues);
  SetActivityRow(108, ExtWeaponGone);
  SetActivityRow(114, [](TMsgBody&) { OpenChoiceList(30, std::string()); });
}
