#include "features/life/Dorn_Work.h"

#include <algorithm>

#include "core/qe_gameset.h"
#include "core/qe_notice.h"
#include "foundation/qe_itemdb.h"
#include "map/qe_ground.h"
#include "map/qe_scenestate.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "ui/qe_cursor.h"

TDorn_Work* qe_DornWork = nullptr;

TDorn_Work& DornWork() {
  if (!qe_DornWork) qe_DornWork = new TDorn_Work();
  return *qe_DornWork;
}

void FreeDornWork() {
  delete qe_DornWork;
  qe_DornWork = nullptr;
}

namespace {

using TRect = TDorn_Work::TZoneRect;
constexpr int kHandInOption = 86;
constexpr uint8_t kInUseState = 17;
constexpr int kLifeSkills = 11;
constexpr const char* kTired = "(精力不足)好..累..喔....";
constexpr const char* kLevelTooLow = "等级不足 无法在此工作区工作";

// Index 1 first; {0, 0, 0, 0} is an empty zone. Trees zone 53's right edge is kept as the table has it.
constexpr TRect kTrees[TDorn_Work::kTreeZones] = {
    {7500, 2731, 8120, 3248}, {5125, 5020, 5670, 5580}, {10783, 2297, 11353, 2878}, {4935, 1348, 5601, 1738},
    {8921, 7643, 9600, 8167}, {4517, 6646, 5050, 7179}, {7591, 8406, 8208, 8883}, {10652, 6293, 11264, 6729},
    {2625, 1344, 3296, 1692}, {1674, 4205, 2210, 4860}, {7751, 2107, 8431, 2592}, {1737, 3364, 2407, 3860},
    {6582, 8176, 7171, 8763}, {10729, 6492, 11117, 7105}, {3337, 4677, 3961, 5236}, {4082, 987, 4603, 1400},
    {3059, 1913, 3579, 2352}, {81, 4313, 693, 4798}, {10501, 6468, 11026, 6968}, {8973, 626, 9658, 1295},
    {9796, 1094, 10517, 1695}, {}, {2827, 7185, 3575, 7844}, {7208, 7201, 7976, 7695},
    {11252, 8226, 11828, 8802}, {7946, 1012, 8665, 1696}, {6934, 1977, 7924, 3120}, {2280, 6145, 3499, 7450},
    {}, {}, {8876, 7243, 9980, 8491}, {10618, 18, 11525, 966},
    {}, {}, {}, {1157, 1487, 2297, 2303},
    {8110, 3500, 9070, 4268}, {}, {}, {},
    {103, 24, 1332, 964}, {9600, 8112, 10272, 8976}, {11088, 1920, 12192, 2496}, {7776, 4656, 8400, 5328},
    {576, 2352, 1392, 3024}, {7296, 2640, 7968, 3264}, {7728, 7680, 8592, 8688}, {3360, 7680, 4224, 8592},
    {5616, 336, 6240, 960}, {2592, 2400, 3312, 3216}, {9552, 432, 10224, 912}, {12144, 3552, 12672, 4032},
    {8112, 3504, 90244, 4224}, {6624, 7440, 7152, 8016}, {3792, 336, 4464, 816}, {5280, 8544, 5856, 9024},
    {547, 587, 969, 939}};
constexpr TRect kWater[TDorn_Work::kWaterZones] = {
    {6322, 4162, 7176, 4692}, {3489, 4937, 4432, 5403}, {9991, 8298, 10598, 8689}, {7052, 7637, 7622, 8158},
    {4353, 750, 5131, 1356}, {388, 7252, 1115, 7679}, {7469, 6464, 7964, 6945}, {12102, 6063, 12754, 6544},
    {6773, 85, 7226, 442}, {5034, 4592, 5614, 5122}, {3833, 3533, 8596, 4141}, {1176, 5956, 1675, 6480},
    {5670, 6912, 6287, 7415}, {9064, 8366, 9676, 8785}, {2746, 5276, 3287, 5736}, {4972, 726, 5543, 1096},
    {2105, 2347, 2723, 2799}, {1306, 5187, 1807, 5594}, {10641, 4298, 11239, 4733}, {7672, 1413, 8267, 1795},
    {8414, 3336, 9223, 3898}, {}, {3154, 6906, 3688, 7221}, {},
    {11012, 7746, 11588, 8178}, {10189, 413, 11459, 1409}, {4714, 4109, 5497, 4620}, {3673, 5625, 4330, 6243},
    {}, {}, {7489, 8067, 8209, 8499}, {8772, 2640, 9580, 3157},
    {}, {}, {}, {624, 4326, 1296, 4806},
    {8545, 5758, 9313, 6238}, {}, {}, {},
    {}, {3936, 8880, 4416, 9312}, {7536, 4416, 8016, 4896}, {192, 480, 1008, 768},
    {10992, 480, 12192, 1200}, {7056, 3072, 7488, 3648}, {9072, 7296, 9648, 7728}, {576, 3840, 1152, 4272},
    {8208, 4032, 8640, 4416}, {12000, 0, 12384, 240}, {9120, 4848, 9456, 5088}, {8784, 7776, 9120, 8064},
    {4992, 192, 5376, 528}};
constexpr TRect kOre[TDorn_Work::kOreZones] = {
    {7240, 1109, 7725, 1496}, {7429, 6376, 8016, 6969}, {573, 17, 1149, 466}, {11170, 3107, 11776, 3516},
    {3542, 8389, 4016, 8800}, {1397, 8650, 1923, 9001}, {5329, 7158, 5723, 7449}, {12017, 6588, 12531, 6986},
    {7862, 42, 8466, 439}, {2803, 2898, 3297, 3260}, {8869, 2045, 9366, 2464}, {48, 6514, 508, 6899},
    {3546, 8401, 3972, 8759}, {6911, 6190, 7446, 6559}, {1975, 1536, 2504, 1924}, {1919, 1742, 2399, 2095},
    {4476, 2769, 4936, 3080}, {3012, 4282, 3308, 4673}, {8193, 6907, 8790, 7339}, {1906, 1722, 2394, 2093},
    {11715, 3417, 12350, 3775}, {4049, 543, 4642, 865}, {1689, 7684, 2504, 8224}, {8910, 7763, 9460, 8096},
    {11828, 7746, 12588, 8178}, {8000, 250, 8500, 760}, {2526, 4568, 3252, 5106}, {6921, 4843, 7435, 5278},
    {}, {}, {3104, 8732, 3600, 9072}, {10896, 7100, 11471, 7431},
    {8590, 1762, 9395, 2279}, {}, {}, {2586, 4606, 3258, 5134},
    {11323, 2691, 11947, 3363}, {}, {}, {},
    {240, 380, 1211, 704}, {8256, 7104, 8880, 7392}, {4416, 240, 5184, 720}, {11472, 48, 12384, 384},
    {6672, 2304, 7248, 2688}, {8496, 2736, 8928, 3455}, {5856, 7776, 6576, 8208}, {4396, 8448, 4896, 8832},
    {3168, 608, 3792, 4992}, {6240, 1584, 6720, 2016}, {240, 380, 1211, 704}, {8256, 2016, 8784, 2352},
    {11664, 3936, 12336, 4416}, {10176, 5280, 10560, 5616}, {5232, 7728, 5664, 8016}, {2400, 144, 2976, 480},
    {1920, 9120, 2400, 9456}, {245, 380, 1211, 704}, {48, 96, 480, 384}, {118, 125, 435, 299}};

bool InRanges(uint16_t c, std::initializer_list<std::pair<uint16_t, uint16_t>> ranges) {
  for (const auto& [lo, hi] : ranges)
    if (c >= lo && c <= hi) return true;
  return false;
}

uint32_t Now() { return CurrentTimeMs == 0 ? 1 : CurrentTimeMs; }

int32_t OwnMap() { return qe_SceneState ? qe_SceneState->MapId : 0; }

// Cursor kind 0, the player's work mode 0 and the ground's work highlight off.
void EndCursorWork() {
  if (qe_Cursor) qe_Cursor->SetKind(0);
  if (qe_Role) qe_Role->workState = 0;
  if (qe_DornDraw) qe_DornDraw->WorkMark = 0;
}

// An advanced skill of the life-skill category at level 100 among the role's sixteen slots.
bool HasMasterSlot(uint8_t category) {
  if (!qe_Role) return false;
  for (const Tqe_WorkSkillRecord& s : qe_Role->workSkills)
    if (s.key == category && s.word >= 100) return true;
  return false;
}

uint8_t RecordVariant(uint16_t code) {
  return code != 0 && ItemIndexOfCode(code) != 0 ? ItemRecordOfCode(code).FullDurability : 0;
}

}  // namespace

TDorn_Work::TZoneRect TDorn_Work::ZoneRect(int kind, int index) {
  if (index < 1 || index > ZoneCount(kind)) return {};
  const auto i = static_cast<std::size_t>(index - 1);
  return kind == 1 ? kTrees[i] : kind == 2 ? kWater[i] : kOre[i];
}

int TDorn_Work::ZoneCount(int kind) {
  switch (kind) {
    case 1: return kTreeZones;
    case 2: return kWaterZones;
    case 3: return kOreZones;
    default: return 0;
  }
}

TDorn_Work::TZoneRun TDorn_Work::ZoneRun(int32_t map, int kind) {
  if (map < 1000 || kind < 1 || kind > kZoneKinds) return {};
  TZoneRun run{(map / 1000 - 1) * 5 + 1, 5};
  switch (map) {
    case 9000: run = {42, 5}; break;
    case 9140: run = {51, 5}; break;
    case 9141: run = {58, 5}; break;
    case 9151: case 9851: case 9852: run = {43, 8}; break;
    case 9350: case 9351: case 9352: run = {50, 10}; break;
    case 9122: run = {kind == 1 ? 57 : 41, 5}; break;
    case 9123: run = {kind == 3 ? 60 : 41, 5}; break;
    default: break;
  }
  return run;
}

int TDorn_Work::ToolKind(uint16_t c) {
  switch (c) {
    case 45010: case 45023: case 45035: case 45039: case 45403: case 45423: return 1;
    case 45001: case 45002: case 45018: case 45033: case 45037: case 45405: case 45425: return 2;
    case 45007: case 45021: case 45034: case 45038: case 45401: case 45421: return 3;
    case 45014: case 45026: case 45036: case 45040: case 45214: case 45269: case 45321: case 45408: case 45428:
      return 5;
    default: break;
  }
  if (InRanges(c, {{16121, 16125}, {44201, 44205}, {44211, 44211}, {44218, 44222}, {44226, 44229}, {44231, 44231},
                   {55001, 55003}, {55028, 55048}, {59601, 59630}, {59634, 59663}, {59667, 59696}}))
    return 4;
  return 0;
}

int TDorn_Work::ZoneAtOnMap(int32_t x, int32_t y, int kind, int32_t map) {
  const TZoneRun run = ZoneRun(map, kind);
  for (int i = std::max(run.First, 1); i < run.First + run.Count && i <= ZoneCount(kind); ++i)
    if (ZoneRect(kind, i).Holds(x, y)) return i;
  return -1;
}

int TDorn_Work::ZoneAt(int32_t x, int32_t y, int kind) const {
  if (kind != 4) return ZoneAtOnMap(x, y, kind, OwnMap());
  const int spot = qe_Role && qe_Role->autoUseMode == 1 ? qe_Role->autoTargetByte
                                                        : (qe_DornDraw ? qe_DornDraw->ZoneIndex : 0);
  return IsSpot(spot) ? spot : -1;
}

bool TDorn_Work::HasEnergy() const {
  if (!qe_Role) return false;
  int64_t energy = 0, strength = 0, constitution = 0;
  qe_Role->AttributeValue(22, energy);
  qe_Role->AttributeValue(30, strength);
  qe_Role->AttributeValue(36, constitution);
  return energy >= 30 - (strength + constitution) / 8;
}

void TDorn_Work::SendWork(uint8_t subCode, int tool, uint16_t itemCode, uint16_t amount, uint8_t variant) const {
  if (!qe_MsgSender) return;
  if (subCode == 3) {
    qe_MsgSender->SendWorkStart(3, 0, 0, 0, 0, 0);
    return;
  }
  qe_MsgSender->SendWorkStart(subCode, tool, CurrentZone & 0xFF, itemCode, amount, variant);
}

bool TDorn_Work::StartWork(int32_t x, int32_t y, uint16_t itemCode, uint16_t amount, uint8_t variant) {
  ZoneKind = qe_DornDraw ? qe_DornDraw->WorkZoneKind : -1;
  const int tool = ToolKind(itemCode);
  if (ZoneKind == -1 || tool == 0) return false;
  auto tired = [] {
    if (qe_Role) qe_Role->StopAutoUse(0);
    GameNotice(kTired, 0);
    return false;
  };
  if (tool <= 3) {
    if (tool != ZoneKind) return false;
    if (!HasEnergy()) return tired();
    int zone = -1;
    if (tool == 1) {
      zone = ZoneAt(x, y, 1);
      if (zone == 56 && !HasMasterSlot(1)) return GameNotice(kLevelTooLow, 0), false;
    } else if (tool == 2) {
      zone = OnShipDeckHook && OnShipDeckHook() ? 0 : ZoneAt(x, y, 2);
    } else {
      zone = ZoneAt(x, y, 3);
      if (zone == 59 && !OreExempt && !HasMasterSlot(6)) return GameNotice(kLevelTooLow, 0), false;
    }
    if (zone < 0) return false;  // no zone at the point: nothing to work
    CurrentZone = zone;
    GameNotice(tool == 1 ? "砍树..." : tool == 2 ? "钓鱼..." : "挖矿...", 0);
    SendWork(1, tool, itemCode, amount, variant);
    HasTarget = true;
    return true;
  }
  if (ZoneKind != 4) return false;
  if (tool == 4) {
    if (!HasEnergy()) return tired();
    const int spot = ZoneAt(x, y, 4);
    if (!IsSpot(spot)) return false;
    CurrentZone = spot;
    GameNotice("播种...", 0);
    if (qe_MsgSender) qe_MsgSender->SendWorkSpot(spot, itemCode);
    return true;
  }
  const int spot = ZoneAt(x, y, 4);
  if (!IsSpot(spot) || Spot(spot)->Item == 0) return false;
  CurrentZone = spot;
  GameNotice("耕种...", 0);
  if (qe_MsgSender) qe_MsgSender->SendWorkItem(spot, 1, itemCode, amount, variant);
  HasTarget = true;
  return true;
}

void TDorn_Work::WorkTick(uint16_t itemCode, uint16_t amount, uint8_t variant) {
  if (!qe_Cursor || qe_Cursor->Kind != 22) {
    if (qe_Role) qe_Role->workState = 0;
    if (qe_DornDraw) qe_DornDraw->WorkMark = 0;
    StopWork();
    if (qe_Role) qe_Role->StopAutoUse(1);
    return;
  }
  if (ZoneKind == 4) {
    WorkKind = 4;
    UpdateOwnSpot(itemCode, amount, variant);
    return;
  }
  if (!HasEnergy()) {
    GameNotice(kTired, 0);
    if (qe_Role) qe_Role->RelinkShortcut(qe_Cursor->ShortcutSlot);
    StopWork();
    if (qe_Role) qe_Role->StopAutoUse(0);
    return;
  }
  const uint32_t now = Now();
  if (OwnLastMs == 0) {
    OwnLastMs = now;
    OwnCarryMs = 0;
  }
  const uint32_t elapsed = now - OwnLastMs + OwnCarryMs;
  if (ZoneKind < 1 || ZoneKind > 3) return;
  WorkKind = static_cast<uint8_t>(ZoneKind);
  if (elapsed <= kRepeatMs) return;
  OwnCarryMs = std::min(elapsed - kRepeatMs, kCarryLimitMs);
  OwnLastMs = now;
  const int tool = ToolKind(itemCode);
  if (tool >= 1 && tool <= 3 && tool == ZoneKind) SendWork(2, tool, itemCode, amount, variant);
}

void TDorn_Work::UpdateOwnSpot(uint16_t itemCode, uint16_t amount, uint8_t variant) {
  TSpot* s = Spot(CurrentZone);
  if (!s || s->Item == 0) return;
  const uint32_t now = Now();
  if (OwnLastMs == 0) {
    OwnLastMs = now;
    OwnCarryMs = 0;
  }
  const uint32_t elapsed = now - OwnLastMs + OwnCarryMs;
  if (ToolKind(itemCode) != ZoneKind + 1) return;
  const uint32_t steps = elapsed / kStageMs;
  OwnCarryMs = elapsed % kStageMs;
  s->Stage = static_cast<uint8_t>(std::min<uint32_t>(255, s->Stage + std::min<uint32_t>(steps, 255)));
  s->Elapsed = steps > 0 ? elapsed % kStageMs : elapsed;
  if (s->Stage > 5 || (s->Stage == 5 && s->Elapsed > kRipeMs)) {
    s->Stage = 0;
    FinishOwnSpot(itemCode, amount, variant);
    return;
  }
  OwnLastMs = now;
}

void TDorn_Work::FinishOwnSpot(uint16_t itemCode, uint16_t amount, uint8_t variant) {
  TSpot* s = Spot(CurrentZone);
  if (!s) return;
  if (qe_MsgSender) qe_MsgSender->SendWorkItem(CurrentZone, 2, itemCode, amount, variant);
  s->Stage = 0;
  s->Item = 0;
  s->Elapsed = 0;
  CurrentZone = 0;
  EndCursorWork();
  OwnLastMs = OwnCarryMs = 0;
}

void TDorn_Work::UpdateSpots() {
  const uint32_t now = Now();
  if (SpotsLastMs == 0) {
    SpotsLastMs = now;
    SpotsCarryMs = 0;
  }
  // One elapsed value for the whole pass, so that every growing spot ages alike.
  const uint32_t d = now - SpotsLastMs + SpotsCarryMs;
  const uint32_t steps = std::min<uint32_t>(d / kStageMs, 200);
  bool grew = false;
  for (int n = 1; n <= kSpots; ++n) {
    TSpot& s = Spots[static_cast<std::size_t>(n - 1)];
    if (n == CurrentZone || s.Item == 0 || s.Stage == 0 || (s.Stage == 1 && s.Elapsed == 0)) continue;
    grew = true;
    s.Stage = static_cast<uint8_t>(std::min<uint32_t>(255, s.Stage + steps));
    s.Elapsed = std::max<uint32_t>(steps > 0 ? d % kStageMs : d, 1);  // a started timer stays started
    if (s.Stage > 5 || (s.Stage == 5 && s.Elapsed > kRipeMs)) s.Stage = 0;
  }
  if (grew) SpotsCarryMs = d % kStageMs;
  SpotsLastMs = now;
}

void TDorn_Work::StopWork() {
  EndCursorWork();
  SendWork(3, 0, 0, 0, 0);
  OwnCarryMs = OwnLastMs = 0;
  WorkKind = 0;
  HasTarget = false;
}

void TDorn_Work::ResetWork() {
  ZoneKind = -1;
  OwnLastMs = OwnCarryMs = 0;
}

bool TDorn_Work::SetZoneState(uint8_t kind, uint8_t index, uint32_t value) {
  if (kind < 1 || kind > kZoneKinds || index < 1 || index > ZoneCount(kind)) return false;
  const uint8_t open = (value & 0xFFFF) != 0 ? 1 : 0;
  States[static_cast<std::size_t>(kind - 1)][index] = open;
  if (!open) EndCursorWork();
  return true;
}

uint8_t TDorn_Work::ZoneState(uint8_t kind, uint8_t index) const {
  if (kind < 1 || kind > kZoneKinds || index < 1 || index > ZoneCount(kind)) return 0;
  return States[static_cast<std::size_t>(kind - 1)][index];
}

void TDorn_Work::StartSpotWork(uint32_t workerId, int spot, uint16_t itemCode) {
  TSpot* s = Spot(spot);
  if (!s) return;
  s->Item = itemCode;
  s->Stage = 1;
  s->Worker = workerId;
  if (!qe_Role || static_cast<uint32_t>(qe_Role->ownId) != workerId) return;
  CurrentZone = spot;
  if (qe_DornDraw) qe_DornDraw->WorkMark = 0;
  for (Tqe_BagEntry& e : qe_Role->bag[0])
    if (e.Code() == itemCode && itemCode != 0) {
      e.state = static_cast<uint8_t>((e.state & 0x80) | kInUseState);
      break;
    }
  qe_Role->RemoveBagItem(itemCode, 0, kInUseState, RecordVariant(itemCode));
}

void TDorn_Work::StartSpotTimer(int spot) {
  if (TSpot* s = Spot(spot)) s->Elapsed = 1;
}

void TDorn_Work::SetSpotStage(int spot, uint8_t stage) {
  TSpot* s = Spot(spot);
  if (!s) return;
  s->Stage = stage;
  s->Elapsed = 0;
  if (stage == 0) s->Item = 0;
}

void TDorn_Work::SetSpot(int spot, uint8_t stage, uint16_t itemCode, uint8_t seconds) {
  TSpot* s = Spot(spot);
  if (!s) return;
  if (s->Worker > kChildIdBase && s->Item != 0) return;  // a child figure's planted spot
  s->Stage = stage;
  s->Item = itemCode;
  s->Elapsed = static_cast<uint32_t>(seconds) * 1000;
}

void TDorn_Work::GatherResult(uint16_t itemCode, uint8_t count, uint8_t skill, uint8_t level, uint32_t experience) {
  if (!qe_Role) return;
  if (count > 0) {
    const bool discarding = qe_GameSet && qe_GameSet->Options[kHandInOption] != 0;
    const bool automatic = qe_Role->autoUseMode != 0 || (qe_Cursor && qe_Cursor->WorkState == 2);
    if (discarding && automatic && HandInCodes.count(itemCode)) {
      if (qe_MsgSender)
        qe_MsgSender->SendKind99Text(plat::ByteWriter()
                                         .U8(0x23)
                                         .U16(itemCode)
                                         .U16(0)
                                         .U8(RecordVariant(itemCode))
                                         .U16(count)
                                         .Take());
    } else {
      qe_Role->ChangeItemCount(itemCode, count, 0);
    }
  }
  if (skill >= kLifeSkills) return;  // the eleven life skills 0..10
  qe_Role->SetAttributeLocal(static_cast<uint8_t>(190 + 2 * skill), level);
  qe_Role->SetAttributeLocal(static_cast<uint8_t>(191 + 2 * skill), experience);
}
