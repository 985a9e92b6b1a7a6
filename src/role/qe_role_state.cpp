// The state block of messages 29, 30 and 159, the attribute codes of messages 114, 118 and 123 with their
// setters and comparison, and the push of looks and status bits to the own man.
#include <array>
#include <cstring>
#include <limits>
#include <string>

#include "foundation/qe_bytes.h"
#include "core/qe_msgbody.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "net/qe_comm.h"
#include "platform/clock.h"
#include "world/qe_players.h"
#include "role/qe_role.h"
#include "core/qe_gameset.h"
#include "world/qe_manmanager.h"

namespace {

enum class FieldClass : uint8_t { U8, U16, I16, I32, U32, Sect, Org, Party, Equipped, ArtLevel, ArtValue, LifeLevel, LifePoints };

// One attribute code: its field's class, its offset in the state block (-1: not in the block), whether only
// the local setter writes it, and where the role keeps it.
struct AttrRow {
  uint8_t code;
  FieldClass cls;
  int16_t offset;
  bool localOnly;
  void* (*ref)(Tqe_Role&);
};

#define F(member) [](Tqe_Role& r) -> void* { return &r.member; }
const AttrRow kScalarRows[] = {
    {21, FieldClass::U16, 0, false, F(energyMax)},      {22, FieldClass::U16, 2, false, F(energy)},
    {23, FieldClass::I32, 4, false, F(qiMax)},          {24, FieldClass::I32, 8, false, F(qi)},
    {25, FieldClass::U16, 12, false, F(spiritMax)},     {26, FieldClass::U16, 14, false, F(spirit)},
    {27, FieldClass::I32, 16, false, F(innerPower)},    {28, FieldClass::I32, 20, false, F(innerPowerMax)},
    {30, FieldClass::U8, 24, false, F(strength)},       {31, FieldClass::U8, 25, false, F(attribute31)},
    {32, FieldClass::U8, 26, false, F(attribute32)},    {33, FieldClass::U8, 27, false, F(attribute33)},
    {34, FieldClass::U8, 28, false, F(attribute34)},    {35, FieldClass::U8, 29, false, F(attribute35)},
    {36, FieldClass::U8, 30, false, F(constitution)},   {37, FieldClass::U8, 31, false, F(attribute37)},
    {40, FieldClass::U16, 32, false, F(studyPoints)},   {41, FieldClass::I32, 34, false, F(attribute41)},
    {42, FieldClass::I32, 38, false, F(attribute42)},   {43, FieldClass::U32, 42, false, F(combatExperience)},
    {44, FieldClass::I32, 46, false, F(attribute44)},   {45, FieldClass::I32, 50, false, F(attribute45)},
    {46, FieldClass::I32, 54, false, F(attribute46)},   {47, FieldClass::I32, 58, false, F(weaponStrength)},
    {48, FieldClass::I32, 62, false, F(armourStrength)}, {50, FieldClass::U16, 66, false, F(attribute50)},
    {51, FieldClass::U16, 68, false, F(attribute51)},   {52, FieldClass::U8, 70, false, F(satiety)},
    {53, FieldClass::U16, -1, true, F(baseLoad)},       {54, FieldClass::U8, 73, false, F(sustenance)},
    {55, FieldClass::I32, 74, false, F(killingAura)},   {56, FieldClass::U8, 78, false, F(rankByte)},
    {57, FieldClass::I32, 79, false, F(attribute57)},   {58, FieldClass::I32, 83, false, F(attribute58)},
    {60, FieldClass::U32, 87, false, F(money)},         {61, FieldClass::U32, 91, false, F(fame)},
    {64, FieldClass::U8, 145, false, F(sex)},           {65, FieldClass::Sect, 146, false, nullptr},
    {66, FieldClass::I32, 148, false, F(attribute66)},  {67, FieldClass::I32, 152, false, F(spouseId)},
    {68, FieldClass::U32, 156, false, F(attribute68)},  {69, FieldClass::I16, 160, false, F(attribute69)},
    {70, FieldClass::Org, 162, false, nullptr},         {75, FieldClass::Party, 164, false, nullptr},
    {73, FieldClass::U8, 166, false, F(sectSkill)},     {74, FieldClass::I32, 167, false, F(level)},
    {80, FieldClass::I16, 171, false, F(attribute80)},  {81, FieldClass::I32, 173, false, F(attribute81)},
    {82, FieldClass::U8, 177, false, F(attribute82)},   {83, FieldClass::I32, 178, false, F(attribute83)},
    {84, FieldClass::U8, 182, false, F(attribute84)},   {170, FieldClass::U16, 303, false, F(readingProgress)},
    {171, FieldClass::I32, 305, false, F(attribute171)}, {172, FieldClass::U16, 309, false, F(attribute172)},
    {173, FieldClass::I32, 311, false, F(attribute173)}, {175, FieldClass::U8, 315, false, F(attribute175)},
    {180, FieldClass::U8, 316, false, F(skillCount)},   {230, FieldClass::U8, 516, false, F(headLook)},
    {231, FieldClass::U8, 517, false, F(bodyLook)},     {250, FieldClass::U8, 518, false, F(attribute250)},
    {251, FieldClass::U8, 519, false, F(attribute251)}, {252, FieldClass::U32, 520, false, F(attribute252)},
    {253, FieldClass::U32, 524, false, F(attribute253)}, {254, FieldClass::U32, 528, false, F(attribute254)},
    {255, FieldClass::U32, 532, false, F(attribute255)}, {247, FieldClass::U32, 536, false, F(attribute247)},
    {248, FieldClass::U32, 540, false, F(attribute248)}, {249, FieldClass::U32, 544, false, F(attribute249)},
    {238, FieldClass::U8, 548, false, F(attribute238)}, {239, FieldClass::U8, 549, false, F(attribute239)},
    {245, FieldClass::U8, 550, false, F(attribute245)}, {246, FieldClass::I32, 551, false, F(attribute246)},
};
#undef F

// The row of a code (the computed codes 85..99, 100..129 and 190..211 included), false for an unknown code.
bool RowOf(int code, AttrRow& row) {
  static const std::array<int16_t, 256> index = [] {
    std::array<int16_t, 256> a{};
    a.fill(-1);
    for (size_t i = 0; i < std::size(kScalarRows); ++i) a[kScalarRows[i].code] = static_cast<int16_t>(i);
    return a;
  }();
  if (code < 0 || code > 255) return false;
  if (index[code] >= 0) {
    row = kScalarRows[index[code]];
    return true;
  }
  const auto c = static_cast<uint8_t>(code);
  if (code >= 85 && code <= 99) {
    row = {c, FieldClass::Equipped, static_cast<int16_t>(183 + 2 * (code - 85)), true, nullptr};
    return true;
  }
  if (code >= 100 && code <= 129) {
    const int e = (code - 100) / 2;
    const bool odd = (code - 100) % 2 != 0;
    row = {c, odd ? FieldClass::ArtValue : FieldClass::ArtLevel, static_cast<int16_t>(213 + 6 * e + (odd ? 2 : 0)), true,
           nullptr};
    return true;
  }
  if (code >= 190 && code <= 211) {
    const int e = (code - 190) / 2;
    const bool odd = (code - 190) % 2 != 0;
    row = {c, odd ? FieldClass::LifePoints : FieldClass::LifeLevel, static_cast<int16_t>(461 + 5 * e + (odd ? 1 : 0)),
           true, nullptr};
    return true;
  }
  return false;
}

void CheckRange(int64_t value, int64_t lo, int64_t hi) {
  if (value < lo || value > hi) throw ERangeError("attribute value out of range");
}

// An entry of a level and points: sub-code 1 sets the level (0 up to what its type holds), 2 the points.
template <class Entry, size_t N, class Level>
void SetLevelOrPoints(std::array<Entry, N>& entries, int index, const char* what, int subCode, int64_t value,
                      Level Entry::*level, int32_t Entry::*points) {
  if (index < 0 || index >= static_cast<int>(N)) throw ERangeError(what);
  Entry& e = entries[static_cast<size_t>(index)];
  if (subCode == 1) {
    CheckRange(value, 0, std::numeric_limits<Level>::max());
    e.*level = static_cast<Level>(value);
  } else {
    CheckRange(value, INT32_MIN, INT32_MAX);
    e.*points = static_cast<int32_t>(value);
  }
}

bool IsUnsignedClass(FieldClass c) {
  return c == FieldClass::U8 || c == FieldClass::U16 || c == FieldClass::U32 || c == FieldClass::Sect ||
         c == FieldClass::Org || c == FieldClass::Party || c == FieldClass::Equipped || c == FieldClass::ArtLevel ||
         c == FieldClass::LifeLevel;
}

void RangeOfClass(FieldClass c, int64_t& lo, int64_t& hi) {
  switch (c) {
    case FieldClass::U8:
    case FieldClass::LifeLevel: lo = 0; hi = 255; break;
    case FieldClass::U16:
    case FieldClass::Sect:
    case FieldClass::Org:
    case FieldClass::Party:
    case FieldClass::Equipped:
    case FieldClass::ArtLevel: lo = 0; hi = 65535; break;
    case FieldClass::I16: lo = -32768; hi = 32767; break;
    case FieldClass::U32: lo = 0; hi = 4294967295LL; break;
    default: lo = INT32_MIN; hi = INT32_MAX; break;
  }
}

int WidthOf(FieldClass c) {
  switch (c) {
    case FieldClass::U8:
    case FieldClass::LifeLevel: return 1;
    case FieldClass::I32:
    case FieldClass::U32:
    case FieldClass::ArtValue:
    case FieldClass::LifePoints: return 4;
    default: return 2;
  }
}

std::string Decimal(int n) { return std::to_string(n); }

}  // namespace

// ---- storing and reading one field

void Tqe_Role::StoreAttribute(uint8_t code, int64_t value, bool local) {
  AttrRow row{};
  if (!RowOf(code, row)) return;
  if (row.localOnly && !local) return;
  int64_t lo, hi;
  RangeOfClass(row.cls, lo, hi);
  CheckRange(value, lo, hi);
  switch (row.cls) {
    case FieldClass::U8: *static_cast<uint8_t*>(row.ref(*this)) = static_cast<uint8_t>(value); break;
    case FieldClass::U16: *static_cast<uint16_t*>(row.ref(*this)) = static_cast<uint16_t>(value); break;
    case FieldClass::I16: *static_cast<int16_t*>(row.ref(*this)) = static_cast<int16_t>(value); break;
    case FieldClass::I32: *static_cast<int32_t*>(row.ref(*this)) = static_cast<int32_t>(value); break;
    case FieldClass::U32: *static_cast<uint32_t*>(row.ref(*this)) = static_cast<uint32_t>(value); break;
    case FieldClass::Sect: SetSectId(static_cast<uint16_t>(value)); break;
    case FieldClass::Org: SetOrganizationId(static_cast<uint16_t>(value)); break;
    case FieldClass::Party: SetPartyId(static_cast<uint16_t>(value)); break;
    case FieldClass::Equipped: status[31 + code - 85] = static_cast<int16_t>(static_cast<uint16_t>(value)); break;
    case FieldClass::ArtLevel: arts[(code - 100) / 2].level = static_cast<uint16_t>(value); break;
    case FieldClass::ArtValue: arts[(code - 100) / 2].value = static_cast<int32_t>(value); break;
    case FieldClass::LifeLevel: lifeSkills[(code - 190) / 2].lifeLevel = static_cast<uint8_t>(value); break;
    case FieldClass::LifePoints: lifeSkills[(code - 190) / 2].lifePoints = static_cast<int32_t>(value); break;
  }
}

void Tqe_Role::SetAttributeLocal(uint8_t code, int64_t value) { StoreAttribute(code, value, true); }

void Tqe_Role::SetAttribute(uint8_t code, int64_t value) {
  struct RefreshAfter {
    ~RefreshAfter() {
      if (RoleHooks().fightExists && RoleHooks().fightExists() && RoleHooks().setFightRefresh)
        RoleHooks().setFightRefresh();
    }
  } refresh;
  StoreAttribute(code, value, false);
  if (code == 56) {
    if (Tqe_Player* p = OwnPlayer()) p->displayValue32 = rankByte;
  }
  if (code == 40 && qe_GameSet && qe_GameSet->Options[84] != 0 && InFight() &&
      static_cast<uint32_t>(CurrentTimeMs - lastStudyAutoUseTime) > 7000) {
    struct StudyRow {
      uint32_t above;
      uint16_t item;
      uint16_t cost;
    };
    static const StudyRow rows[] = {{9999, 58264, 10000}, {24999, 63523, 25000}, {65199, 58181, 65200}, {65199, 48026, 65200}};
    for (const StudyRow& r : rows) {
      if (studyPoints <= r.above) continue;
      int16_t amount = 0;
      uint8_t durability = 0;
      if (FindToolItem(r.item, amount, durability) < 0) continue;
      if (qe_MsgSender) qe_MsgSender->SendUseItem(r.item, amount, durability, 1, 0);
      studyPoints = static_cast<uint16_t>(studyPoints - r.cost);
      lastStudyAutoUseTime = CurrentTimeMs;
      break;
    }
  }
  if (code == 27) TellChildInnerPower();
  if (code == 22) {
    if (energyChangeSkips != 0)
      --energyChangeSkips;
    else if ((autoWorkPhase == 1 || autoWorkPhase == 2) && IsEnergyLow(energy))
      AutoRefillEnergy();
  }
}

// The own child refills the inner power from its bag during a fight it takes part in, unless the fight's
// kind keeps companions out.
void Tqe_Role::TellChildInnerPower() {
  const Tqe_RoleHooks& h = RoleHooks();
  if (!InFight() || !h.ownChildValue || !h.tellChild) return;
  switch (FightKind()) {
    case 6: case 10: case 11: case 13: case 15: case 18: case 19: case 32: return;
    default: break;
  }
  int32_t childValue = 0;
  if (h.ownChildValue(childValue) && childValue >= innerPower) h.tellChild(27, innerPower, childValue);
}

int Tqe_Role::RemapAttributeCode(int code) {
  if (code >= 120 && code <= 125) return code - 10;
  if (code >= 130 && code <= 133) return code - 14;
  if (code == 144 || code == 145) return code - 24;
  if (code >= 155 && code <= 162) return code - 33;
  return code;
}

namespace {
// Comparison op (0 at least, 1 below, 2 equal, 3 not equal) of two values widened to 64 bits.
bool CompareWide(int64_t v, int op, int64_t value2) {
  switch (op) {
    case 0: return v >= value2;
    case 1: return v < value2;
    case 2: return v == value2;
    case 3: return v != value2;
    default: return false;
  }
}
}  // namespace

bool Tqe_Role::CompareSigned(int32_t value, int op, int64_t value2) { return CompareWide(value, op, value2); }

bool Tqe_Role::CompareUnsigned(uint32_t value, int op, int64_t value2) { return CompareWide(value, op, value2); }

bool Tqe_Role::AttributeValue(int code, int64_t& value) const {
  code = RemapAttributeCode(code);
  if (code == 230 || code == 231) return false;
  if (code == 53) {
    value = GetMaxLoad();
    return true;
  }
  AttrRow row{};
  if (!RowOf(code, row)) return false;
  auto& self = const_cast<Tqe_Role&>(*this);
  int64_t v = 0;
  switch (row.cls) {
    case FieldClass::U8: v = *static_cast<uint8_t*>(row.ref(self)); break;
    case FieldClass::U16: v = *static_cast<uint16_t*>(row.ref(self)); break;
    case FieldClass::I16: v = *static_cast<int16_t*>(row.ref(self)); break;
    case FieldClass::I32: v = *static_cast<int32_t*>(row.ref(self)); break;
    case FieldClass::U32: v = *static_cast<uint32_t*>(row.ref(self)); break;
    case FieldClass::Sect: v = GetSectId(); break;
    case FieldClass::Org: v = GetOrganizationId(); break;
    case FieldClass::Party: v = GetPartyId(); break;
    case FieldClass::Equipped: v = static_cast<uint16_t>(status[31 + code - 85]); break;
    case FieldClass::ArtLevel: v = arts.at((code - 100) / 2).level; break;
    case FieldClass::ArtValue: v = arts.at((code - 100) / 2).value; break;
    case FieldClass::LifeLevel: v = lifeSkills.at((code - 190) / 2).lifeLevel; break;
    case FieldClass::LifePoints: v = lifeSkills.at((code - 190) / 2).lifePoints; break;
  }
  // Unsigned fields are what they are (a 32-bit value of 2^31 or more is never a negative number); signed
  // ones are read as 32-bit numbers.
  value = IsUnsignedClass(row.cls) ? static_cast<int64_t>(static_cast<uint32_t>(v)) : static_cast<int64_t>(static_cast<int32_t>(v));
  return true;
}

bool Tqe_Role::CompareAttribute(int code, int op, int64_t value) const {
  int64_t v = 0;
  if (!AttributeValue(code, v)) return false;
  const int mapped = RemapAttributeCode(code);
  AttrRow row{};
  const bool isUnsigned = mapped == 53 || (RowOf(mapped, row) && IsUnsignedClass(row.cls));
  if (isUnsigned) return CompareUnsigned(static_cast<uint32_t>(v), op, value);
  return CompareSigned(static_cast<int32_t>(v), op, value);
}

void Tqe_Role::SetStatusWord(int table, int index, int64_t value) {
  struct RefreshAfter {
    ~RefreshAfter() {
      if (RoleHooks().fightExists && RoleHooks().fightExists() && RoleHooks().setFightRefresh)
        RoleHooks().setFightRefresh();
    }
  } refresh;
  if (table == 62) {
    if (index < 0 || index > 27) throw ERangeError("status word index");
    CheckRange(value, -32768, 32767);
    status[index] = static_cast<int16_t>(value);
    RefreshStatusFlags();
  } else if (table == 85) {
    if (index < 0 || index > 14) throw ERangeError("art position");
    CheckRange(value, 0, 65535);
    status[31 + index] = static_cast<int16_t>(static_cast<uint16_t>(value));
  }
}

void Tqe_Role::SetTableValue(int table, int index, int64_t value, int subCode) {
  struct RefreshAfter {
    ~RefreshAfter() {
      if (RoleHooks().fightExists && RoleHooks().fightExists() && RoleHooks().setFightRefresh)
        RoleHooks().setFightRefresh();
    }
  } refresh;
  auto queue = [](std::string bytes) {
    if (qe_MsgSender) qe_MsgSender->SendQueued(bytes);
  };
  if (table == 100) {
    if (subCode == 3) return queue(std::string("\x2D\x03", 2));
    if (subCode != 1 && subCode != 2) return;
    SetLevelOrPoints(arts, index, "art entry", subCode, value, &Tqe_ArtEntry::level, &Tqe_ArtEntry::value);
  } else if (table == 181) {
    if (subCode == 5) return queue(std::string("\x96\xCA", 2));
    if (subCode < 1 || subCode > 4) return;
    if (index < 0 || index >= kSkills) throw ERangeError("skill entry");
    Tqe_SkillEntry& e = skills[index];
    switch (subCode) {
      case 1: CheckRange(value, 0, 255); e.flagByte = static_cast<uint8_t>(value); break;
      case 2: CheckRange(value, 0, 65535); e.level = static_cast<uint16_t>(value); break;
      case 3: CheckRange(value, INT32_MIN, INT32_MAX); e.value = static_cast<int32_t>(value); break;
      case 4: CheckRange(value, 0, 65535); e.skillId = static_cast<uint16_t>(value); break;
    }
  } else if (table == 190) {
    if (subCode == 3) return queue(std::string("\x31\x0C\x06", 3));
    if (subCode != 1 && subCode != 2) return;
    SetLevelOrPoints(lifeSkills, index, "life-skill entry", subCode, value, &Tqe_LifeSkillEntry::lifeLevel,
                     &Tqe_LifeSkillEntry::lifePoints);
  }
}

void Tqe_Role::RefreshStatusFlags() {
  Tqe_Player* p = qe_ManManager ? OwnPlayer() : nullptr;
  if (p) {
    for (int w = 21; w <= 27; ++w)
      if (status[w] == 0) p->statusDisplay[w] = 0;
    if (status[15] == 0) p->statusDisplay[15] = 0;
    if (status[19] == 0) p->statusDisplay[19] = 0;
    uint8_t a = 0;
    if (status[5]) a |= 0x01;
    if (status[9] || status[3] || status[6]) a |= 0x02;
    if (status[7]) a |= 0x04;
    if (status[4]) a |= 0x08;
    if (status[1]) a |= 0x10;
    if (status[8]) a |= 0x20;
    if (specialLook) a |= 0x40;
    for (int w = 11; w <= 20; ++w)
      if (w != 15 && w != 17 && w != 19 && status[w] != 0) a |= 0x80;
    p->lookA = a;
    uint8_t b = p->lookB & 0x3F;
    if (status[2]) b |= 0x40;
    if (status[10]) b |= 0x80;
    p->lookB = b;
  }
  if (status[10] != 0 && RoleHooks().bagWindowFirstMode && RoleHooks().bagWindowFirstMode() &&
      RoleHooks().hideAndRefreshBagWindow)
    RoleHooks().hideAndRefreshBagWindow();
}

// ---- the state block

void Tqe_Role::ReadStateBlock(const uint8_t* block, size_t length, int message) {
  (void)message;
  const bool full = length >= kStateBlockBytes;
  TMsgBody b(std::string_view(reinterpret_cast<const char*>(block), length));
  auto at = [&](size_t offset) -> TMsgBody& {
    b.Seek(offset);
    return b;
  };
  for (const AttrRow& row : kScalarRows) {
    if (row.offset < 0) continue;
    const int w = WidthOf(row.cls);
    TMsgBody& f = at(static_cast<size_t>(row.offset));
    const uint64_t raw = w == 1 ? f.U8() : w == 2 ? f.U16() : f.U32();
    int64_t value = 0;
    switch (row.cls) {
      case FieldClass::I32: value = static_cast<int32_t>(static_cast<uint32_t>(raw)); break;
      default: value = static_cast<int64_t>(raw); break;
    }
    if (row.code == 69 || row.code == 80) {
      value -= 2000;
      if (value > 32767) throw ERangeError("carried value above 34,767");
    }
    StoreAttribute(row.code, value, true);
  }
  for (int i = 0; i <= 20; ++i) status[i] = at(95 + 2 * static_cast<size_t>(i)).I16();
  at(137).Bytes(birthRecord.data(), 8);
  for (int i = 0; i < kArts; ++i) {
    status[31 + i] = at(183 + 2 * static_cast<size_t>(i)).I16();
    arts[i].level = at(213 + 6 * static_cast<size_t>(i)).U16();
    arts[i].value = b.I32();
  }
  auto readSkill = [&](int i, size_t offset) {
    skills[i].flagByte = at(offset).U8();
    skills[i].level = b.U16();
    skills[i].value = b.I32();
    skills[i].skillId = b.U16();
  };
  for (int i = 0; i < 16; ++i) readSkill(i, 317 + 9 * static_cast<size_t>(i));
  for (int i = 0; i < kLifeSkills; ++i) {
    lifeSkills[i].lifeLevel = at(461 + 5 * static_cast<size_t>(i)).U8();
    lifeSkills[i].lifePoints = b.I32();
  }
  if (full) {
    stateTailValue = at(555).U32();
    for (int i = 16; i < kSkills; ++i) readSkill(i, 559 + 9 * static_cast<size_t>(i - 16));
    for (int i = 21; i <= 27; ++i) status[i] = at(865 + 2 * static_cast<size_t>(i - 21)).I16();
  }
  // The block holds 50 skill entries; a larger count from the server would make every loop over the
  // entries run past them, so it is held to 50 and the capped count is logged.
  if (skillCount > kSkills) {
    WriteWarningLog("character state: skill count " + std::to_string(skillCount) + " capped at " +
                    std::to_string(kSkills));
    skillCount = kSkills;
  }
}

void Tqe_Role::PushToOwnMan(int message) {
  if (!qe_ManManager) return;
  Tqe_Man& man = qe_ManManager->OwnMan();
  man.SetHeadKind(headLook);
  man.SetBodyKind(bodyLook);
  if (Tqe_Player* p = OwnPlayer()) {
    p->displayValue16 = attribute69;
    p->displayValue32 = rankByte;
    if (message == 159 || message == 30) p->qiValue = qi;
    p->tokenMark = GetTokenMark();
    p->lifeSkillTitle = GetLifeSkillTitle();
  }
  RefreshStatusFlags();
}

void Tqe_Role::AppendListItems(const uint8_t* p, size_t n, int* count58137, int* count58119) {
  TMsgBody in(std::string_view(reinterpret_cast<const char*>(p), 5 * n));
  for (size_t i = 0; i < n; ++i) {
    const uint16_t code = in.U16();
    const int16_t amount = in.I16();
    const uint8_t durability = in.U8();
    if (count58137 && code == 58137) ++*count58137;
    if (count58119 && code == 58119) ++*count58119;
    const uint16_t index = ItemIndexOfCode(code);
    if (index > 30000) throw ERangeError("item index");
    const int list = ListOfKind(ItemTable[index].Kind);
    if (list == 0 || index == 0) continue;
    const int l = list - 1;
    if (listLength[l] >= kListSize) throw ERangeError("bag list full");
    Tqe_BagEntry& e = bag[l][listLength[l]];
    e.itemCode = static_cast<int16_t>(code);
    e.amount = amount;
    e.durability = durability;
    e.present = 1;
    e.state = 0;
    ++listLength[l];
    ++listCount[l];
    ++bagTotal;
  }
}

void Tqe_Role::ReadItemList(const std::string& body) {
  const auto* p = reinterpret_cast<const uint8_t*>(body.data());
  if (body.size() < 2) return WriteWarningLog("item list: short body");
  const size_t n = TMsgBody(body).U16();
  const size_t fixed = 2 + 5 * n;
  if (body.size() < fixed + kStateBlockShortBytes) return WriteWarningLog("item list: short body");
  ClearBag();
  AppendListItems(p + 2, n, nullptr, nullptr);
  for (int s = 1; s <= kEquipSlots; ++s) {
    EquipSlot(s) = {};
    ClearOwnLook(s);
  }
  ReadStateBlock(p + fixed, body.size() - fixed, 29);
  PushToOwnMan(29);
}

void Tqe_Role::ReadCharacterState(const std::string& body) {
  if (body.size() < 50 + kStateBlockShortBytes) return WriteWarningLog("character state: short body");
  const auto* p = reinterpret_cast<const uint8_t*>(body.data());
  ApplyOwnLookBlock(body.substr(0, 50));
  ReadStateBlock(p + 50, body.size() - 50, 159);
  PushToOwnMan(159);
}

void Tqe_Role::ReadEnterState(const std::string& body) {
  const auto* p = reinterpret_cast<const uint8_t*>(body.data());
  if (body.size() < 2) return WriteWarningLog("enter state: short body");
  TMsgBody in(body);
  const size_t n = in.U16();
  const size_t fixed = 2 + 5 * n + 45;
  if (body.size() < fixed + kStateBlockShortBytes + kEnterTailBytes) return WriteWarningLog("enter state: short body");
  const size_t blockLength = body.size() - fixed - kEnterTailBytes;
  int letters1 = 0, letters2 = 0;
  AppendListItems(p + 2, n, &letters1, &letters2);
  lastLetterCount1 = letters1;
  lastLetterCount2 = letters2;
  auto letterNotice = [this](int count) {
    Notice("目前身上有" + Decimal(count) + "封警告函，超过三封就被开除，慎思...", 0);
  };
  if (letters1) letterNotice(letters1);
  if (letters2) letterNotice(letters2);
  in.Seek(2 + 5 * n);
  for (int s = 1; s <= kEquipSlots; ++s) {
    Tqe_EquipSlot& slot = EquipSlot(s);
    slot.itemCode = in.I16();
    slot.amount = in.I16();
    slot.durability = in.U8();
    slot.state = 0;
    if (slot.itemCode != 0) {
      RemoveBagItem(static_cast<uint16_t>(slot.itemCode), slot.amount, 0, slot.durability);
      SetOwnLook(s, static_cast<uint16_t>(slot.itemCode), slot.durability, slot.amount);
    }
  }
  CompactBag();
  ReadStateBlock(p + fixed, blockLength, 30);
  in.Seek(fixed + blockLength);
  featureLevel = in.U8();
  activitySwitch = in.U8();
  enterByte = in.U8();
  enterDouble = in.F64();
  assistPermission = in.I32();
  stageValue = in.I32();
  paymentQrSwitch = in.U16();
  stageByte = in.U8();
  if (RoleHooks().assistPermission) RoleHooks().assistPermission(assistPermission);
  PushToOwnMan(30);
  ShowEnterCompanions();
  SumGearBonuses(0);
}

void ApplyOwnLookBlock(const std::string& block) {
  // The block is the own man's identity record (id, name, second name, map, x, y). A state refresh renews
  // the names and the look that goes with the map; it leaves the man where he stands and walks (only
  // entering a map places him).
  Tqe_Man* man = qe_Mans ? qe_Mans->MyRole : nullptr;
  if (!man || block.size() < Tqe_Man::kIdentityBytes) return;
  TMsgBody r(std::string_view(block).substr(0, Tqe_Man::kIdentityBytes));
  r.Skip(4);
  const std::string name = r.ShortString(16);
  const std::string nick = r.ShortString(16);
  const uint32_t map = r.U32();
  // A block without a name (a server that leaves it empty) keeps both names.
  if (Tqe_Player* player = man->GetPlayer(); player && !name.empty()) {
    player->SetName(Tqe_ManManager::FilterName(name));
    player->SetSecondName(nick);
  }
  if ((map & 0xFFFF) == 3345) {
    man->SpecialLook = 1;
    man->SpecialLookFigure = 10102;
  }
}

void ReadEnterWorldBody(const std::string& body) {
  // The game time (4 bytes) leads; the own man's 50-byte identity block sits behind the item entries and
  // the equipment (at 47 + 5n of the rest) and is cut out; the role reads what remains.
  TMsgBody in(body, 4);
  const size_t n = in.U16();
  const size_t at = 47 + 5 * n;
  // A body short of the enter state's fixed parts changes nothing, the own man included.
  in.Need(at - 2 + 50 + Tqe_Role::kStateBlockShortBytes + Tqe_Role::kEnterTailBytes);
  std::string rest = body.substr(4);
  if (qe_Mans && qe_Mans->MyRole) qe_Mans->MyRole->ReadIdentity(rest.substr(at, 50));
  rest.erase(at, 50);
  if (qe_Role) qe_Role->ReadEnterState(rest);
}
