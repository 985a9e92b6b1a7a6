#include "fight/RV_Formation.h"

#include <algorithm>
#include <array>

#include "fight/RV_Buttons.h"
#include "fight/RV_Fight.h"
#include "fight/RV_GroundObjects.h"
#include "fight/RV_Messages.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_Rules.h"
#include "fight/RV_Step.h"
#include "net/qe_comm.h"
#include "net/qe_protocol.h"
#include "role/qe_role.h"
#include "world/qe_manmanager.h"
#include "world/qe_man.h"

namespace {

struct TFormation {
  int32_t Art;
  uint16_t School;
  uint8_t Members, ClassA, ClassB;
  const char* Rows[5];
};
constexpr TFormation kFormations[] = {
    {101901, 10, 3, 3, 3, {"00000", "01010", "00100", "00000", "00000"}},
    {111301, 11, 7, 2, 11, {"00000", "00000", "10101", "01010", "10001"}},
    {230601, 23, 7, 2, 11, {"00100", "10001", "00100", "10001", "00100"}},
    {261501, 26, 7, 4, 11, {"00000", "01010", "10101", "01010", "00000"}},
    {190701, 19, 5, 2, 2, {"00000", "00000", "00100", "01010", "10001"}},
    {121201, 12, 4, 2, 11, {"00000", "00000", "00100", "01010", "00100"}},
    {361101, 36, 3, 11, 11, {"00000", "00000", "00100", "01010", "00000"}},
    {212301, 21, 3, 2, 2, {"00000", "00000", "00100", "01010", "00000"}},
    {223301, 22, 5, 11, 11, {"00000", "01010", "00100", "01010", "00000"}},
};

const TFormation* Find(int32_t art) {
  for (const TFormation& t : kFormations)
    if (t.Art == art) return &t;
  return nullptr;
}

bool InGrid(int y, int x) { return y >= 0 && x >= 0 && y <= kGridMax && x <= kGridMax; }

int DefaultWeaponClass(int32_t manId, bool& found) {
  found = false;
  if (!qe_ManManager || !ActiveFight) return 0;
  const int32_t slot = qe_ManManager->IndexOfId(manId);
  Tqe_Man* man = slot >= 0 ? qe_ManManager->GetMan(slot) : nullptr;
  if (!man) return 0;
  found = true;
  return WeaponClassOfItem(*ActiveFight, static_cast<uint16_t>(man->StateSlotOf(1).Code));
}

// Sets the class slots of both class codes of a formation to 0 (slot 10 carries nothing).
void ClearClassSlots(Human& h, int32_t hold) {
  for (int code : {FormationClassA(hold), FormationClassB(hold)})
    if (code >= 0 && code < 12) h.FormationClassSlots[code] = 0;
}

void SendMarkRequest(int32_t value) {
  const uint32_t sum = FightCheckAddend(236) - static_cast<uint32_t>(value);
  const std::string body = LongToText(value) + std::string(1, static_cast<char>(FightDeriveCheckByte(FightCheckSelector(sum)))) +
                           std::string(1, '\x01');
  if (qe_Commute) qe_Commute->QueueMessage(std::string(1, static_cast<char>(236)) + body);
}

constexpr int kMarkOffsets[4][5][2] = {  // (dx, dy)
    {{0, 0}, {-2, 0}, {-1, -1}, {1, 1}, {2, 2}},
    {{0, 0}, {-2, 0}, {-1, -1}, {1, -1}, {2, 0}},
    {{0, 0}, {-2, -2}, {-1, -1}, {1, 1}, {1, 2}},
    {{0, 0}, {-1, 1}, {-1, 2}, {1, -1}, {1, -2}}};

}  // namespace

int (*qe_FormationWeaponClass)(int32_t manId, bool& found) = nullptr;

uint8_t FormationMembersNeeded(int32_t art) { const TFormation* t = Find(art); return t ? t->Members : 0; }
uint8_t FormationClassA(int32_t art) { const TFormation* t = Find(art); return t ? t->ClassA : 10; }
uint8_t FormationClassB(int32_t art) { const TFormation* t = Find(art); return t ? t->ClassB : 10; }
uint16_t FormationSchool(int32_t art) { const TFormation* t = Find(art); return t ? t->School : 0; }

int ClassCodeToValue(int code) {
  switch (code) {
    case 2: return 12;
    case 3: return 15;
    case 4: return 13;
    case 11: return 0;
    default: return 20;
  }
}
int ClassCodeToValue2(int code) { return code == 11 ? 18 : ClassCodeToValue(code); }
int ClassValueToCode(int w) {
  switch (w) {
    case 0: case 18: return 11;
    case 12: return 2;
    case 13: return 4;
    case 15: return 3;
    default: return 0;
  }
}

bool IsInFormationPattern(const TRV_Fight& f, int y, int x, int player) {
  if (player < 0 || player >= 250) return false;
  const Human& p = f.Players[player];
  const int dy = y - p.CellY, dx = x - p.CellX;
  if (std::abs(dy) > 2 || std::abs(dx) > 2) return false;
  const TFormation* t = Find(p.FormationHold);
  if (!t) return false;
  int r = 0, c = 0;
  switch (p.Facing) {
    case 0: case 1: r = dx + 2, c = dy + 2; break;
    case 2: case 3: r = 2 - dy, c = dx + 2; break;
    case 4: case 5: r = 2 - dx, c = 2 - dy; break;
    case 6: case 7: r = dy + 2, c = dx + 2; break;
    default: return false;
  }
  return t->Rows[r][c] == '1';
}

void MarkFormationCell(TRV_Fight& f, int y, int x, int player) {
  if (player < 0 || player >= 250 || !InGrid(y, x) || !f.StartZones[y][x].InField) return;
  const Human& p = f.Players[player];
  if (!p.InUse || p.Down) return;
  BattleCell& c = f.Cell(y, x);
  if (p.FormationHold == 0 || !IsInFormationPattern(f, y, x, player)) {
    if (p.FormationHold != 0 && p.FormationHold == c.FormationCellHold) return;
    if (c.FormationCellSide != p.Side) return;
    c.FormationCell = 0;
    c.FormationCellSide = 0;
    c.FormationCellHold = 0;
    c.FormationCellMembers = 0;
    c.FormationCellSchool = 0;
    c.FormationCellClassA = 10;
    c.FormationCellClassB = 10;
    return;
  }
  if (c.FormationCell || (c.PathCost >= 99 && ((c.ObjectKind >= 2 && c.ObjectKind <= 7) || c.ObjectKind == 9))) {
    f.FormationNoSpace = 1;
    return;
  }
  c.FormationCell = 1;
  c.FormationCellSide = p.Side;
  c.FormationCellHold = p.FormationHold;
  c.FormationCellMembers = FormationMembersNeeded(p.FormationHold);
  c.FormationCellSchool = FormationSchool(p.FormationHold);
  c.FormationCellClassA = FormationClassA(p.FormationHold);
  c.FormationCellClassB = FormationClassB(p.FormationHold);
  f.FormationCheckFlag = 1;
}

void CheckFormationSpace(TRV_Fight& f) {
  const Human& own = f.Players[0];
  const int k = f.FightKind;
  const bool large = k == 5 || k == 11 || k == 13 || k == 15;
  const bool none = !large && f.SceneId >= 9601 && f.SceneId <= 9603;
  int count = 0;
  if (!none)
    for (int y = 0; y <= f.GridExtent; ++y)
      for (int x = 0; x <= f.GridExtent; ++x) {
        if (!f.StartZones[y][x].InField) continue;
        const BattleCell& c = f.Cell(y, x);
        if (!c.FormationCell || c.FormationCellSide != own.Side) continue;
        if (large && IsInSafeZone(f, y)) continue;
        ++count;
      }
  if (own.FormationHold != 0 && FormationMembersNeeded(own.FormationHold) > count) f.FormationNoSpace = 1;
}

void ReleaseFormationHold(TRV_Fight& f, int a) {
  if (a < 0 || a >= 250) return;
  Human& p = f.Players[a];
  p.FormationHold = 0;
  p.FormationMemberCount = 0;
  p.FormationArt = 0;
  if (InGrid(p.CellY, p.CellX)) ClearClassSlots(p, f.Cell(p.CellY, p.CellX).FormationCellHold);
  p.FormationActive = 0;
  f.FormationNoSpace = 0;
  f.FormationCheckFlag = 0;
  MarkReachForMode(f, 4, a);
  for (int i = 0; i < f.PlayerCount && i < 250; ++i) {
    Human& q = f.Players[i];
    if (q.Side != p.Side) continue;
    q.FormationMemberCount = 0;
    q.FormationArt = 0;
    if (InGrid(q.CellY, q.CellX)) ClearClassSlots(q, f.Cell(q.CellY, q.CellX).FormationCellHold);
    q.FormationActive = 0;
    if (i == 0) SendFightAction(f, 232, 0, 0);
  }
  const Human& own = f.Players[0];
  if (p.Side == own.Side && own.ActionState == 0 && (f.PendingCommand == 3 || f.PendingCommand == 27) &&
      own.Gauge >= 43)
    CancelFightAction(f);
}

void SendFormationRequest(TRV_Fight& f) {
  const TableStructure& b = f.CommandButtons[16];
  const int32_t s = b.SkillCount >= 1 && b.SkillCount <= 16 ? b.Skills[b.SkillCount].SkillId : 0;
  Human& own = f.Players[0];
  if (s >= 4127 && s <= 4130) {
    if (own.FormationHold != 0) {
      own.FormationHold = 0;
      SendFightAction(f, 236, 0, 0);
    }
    if (own.FormationSkill == s * 100 + 1) {
      SendMarkRequest(0);
      return;
    }
    if (own.FormationSkill != 0) SendMarkRequest(0);
    SendMarkRequest(s * 100 + 1);
    FinishOwnAction(f, true);
    return;
  }
  if (own.FormationSkill != 0) SendMarkRequest(0);
  SendFightAction(f, 231, 0, 0);
  if (own.FormationHold != 0 && own.FormationHold != s * 100 + 1) {
    own.FormationHold = 0;
    SendFightAction(f, 236, 0, 0);
  }
  own.FormationHold = s * 100 + 1;
  SendFightAction(f, 236, 0, 0);
  FinishOwnAction(f, true);
}

void CancelOwnFormationHold(TRV_Fight& f) {
  Human& own = f.Players[0];
  if (own.FormationHold == 0) return;
  own.FormationHold = 0;
  MarkReachForMode(f, 4, 0);
  SendFightAction(f, 236, 0, 0);
}

void CountFormationMembers(TRV_Fight& f) {
  Human& own = f.Players[0];
  if (qe_Role) {
    const auto word = [](int i) { return static_cast<uint16_t>(qe_Role->status[static_cast<size_t>(i)]); };
    own.FormationClassSlots[FormationCounter] = 0;
    own.FormationClassSlots[FormationArg1] = word(33);
    own.FormationClassSlots[FormationArg2] = word(34);
    own.FormationClassSlots[FormationArg3] = word(35);
    const uint16_t arg4 = word(42);
    own.FormationClassSlots[FormationArg4] = arg4 == 3800 ? 2307 : arg4;
    own.FormationArt = word(41) * 100 + 1;
  }
  int count[256] = {};
  const int players = std::min<int>(f.PlayerCount, 250);
  // Every player's cell, read once from the records and sorted, for the test of a cell held by two players.
  std::array<uint16_t, 250> cells{};
  for (int j = 0; j < players; ++j)
    cells[static_cast<size_t>(j)] = static_cast<uint16_t>(f.Players[j].CellY << 8 | f.Players[j].CellX);
  std::array<uint16_t, 250> sortedCells = cells;
  std::sort(sortedCells.begin(), sortedCells.begin() + players);
  const auto heldByTwo = [&](int j) {
    const auto range = std::equal_range(sortedCells.begin(), sortedCells.begin() + players, cells[static_cast<size_t>(j)]);
    return range.second - range.first >= 2;
  };
  for (int j = 0; j < players; ++j) {
    const Human& p = f.Players[j];
    bool found = false;
    const int w = qe_FormationWeaponClass ? qe_FormationWeaponClass(p.Id, found) : DefaultWeaponClass(p.Id, found);
    if (!found || !p.InUse || p.Down || !InGrid(p.CellY, p.CellX)) continue;
    const BattleCell& c = f.Cell(p.CellY, p.CellX);
    if (!c.FormationCell || c.FormationCellSide != p.Side || p.FormationArt == 0 || p.FormationArt != c.FormationCellHold)
      continue;
    const int u = ClassValueToCode(w);
    if (p.FormationClassSlots[u] == 0 || p.FormationClassSlots[u] / 100 != c.FormationCellSchool) continue;
    const int v = j == 0 ? WeaponClassOfItem(f, OwnFightWeaponWord()) : w;
    if (heldByTwo(j)) continue;
    const int a = c.FormationCellClassA, b = c.FormationCellClassB;
    if (v == ClassCodeToValue(a) || v == ClassCodeToValue(b) || v == ClassCodeToValue2(a) || v == ClassCodeToValue2(b))
      ++count[p.Side];
  }
  const uint8_t wasActive = own.FormationActive;
  for (int k = 0; k < players; ++k) {
    Human& p = f.Players[k];
    p.FormationMemberCount = static_cast<uint8_t>(std::min(count[p.Side], 255));
    uint8_t active = 0;
    if (InGrid(p.CellY, p.CellX)) {
      const BattleCell& c = f.Cell(p.CellY, p.CellX);
      active = c.FormationCellMembers != 0 && c.FormationCellSide == p.Side &&
               c.FormationCellMembers == p.FormationMemberCount;
    }
    p.FormationActive = active;
    if (k == 0 && active && !wasActive && own.FormationHold != 0) SendFightAction(f, 232, 1, 0);
  }
  if (wasActive && !own.FormationActive) {
    SendFightAction(f, 232, 0, 0);
    if (own.ActionState == 0 && (f.PendingCommand == 3 || f.PendingCommand == 27) && own.Gauge >= 43)
      CancelFightAction(f);
  }
}

void SetCommandSkill(TRV_Fight& f, int32_t a) {
  Human& own = f.Players[0];
  if (own.FormationActive != 1 || !InGrid(own.CellY, own.CellX)) return;
  const int32_t h = f.Cell(own.CellY, own.CellX).FormationCellHold;
  if (FormationSchool(h) == a / 100 || (a == 3800 && FormationSchool(h) == 23)) a = h / 100;
  own.ActionId = a * 100 + 1;
  own.ActionLevel = OwnSkillLevel(a);
}

void PlaceFormationMarks(TRV_Fight& f, int player, int k) {
  if (k < 1 || k > 4 || player < 0 || player >= 250) return;
  Human& p = f.Players[player];
  for (int i = 0; i < 5; ++i) {
    const int x = p.CellX + kMarkOffsets[k - 1][i][0], y = p.CellY + kMarkOffsets[k - 1][i][1];
    if (!InGrid(y, x)) continue;
    ++f.Cell(y, x).FormationMarkCount[k - 1];
    p.FormationCells[i].X = static_cast<uint8_t>(x);
    p.FormationCells[i].Y = static_cast<uint8_t>(y);
  }
}

void RemoveFormationMarks(TRV_Fight& f, int player) {
  if (player < 0 || player >= 250) return;
  Human& p = f.Players[player];
  if (p.FormationSkill < 412701 || p.FormationSkill > 413001) return;
  const int k = p.FormationSkill / 100 - 4126;
  p.FormationSkill = 0;
  p.FormationState = p.FormationValue = p.FormationEstablished = 0;
  for (FormationCellEntry& e : p.FormationCells) {
    if (k >= 1 && k <= 4) {
      int32_t& n = f.Cell(e.Y, e.X).FormationMarkCount[k - 1];
      if (n > 0) --n;
    }
    e = {};
  }
}
