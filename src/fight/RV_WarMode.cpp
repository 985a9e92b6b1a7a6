#include "fight/RV_WarMode.h"

#include <string>

#include "fight/sov_Warkind19Form.h"
#include "fight/RV_Fight.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_Pick.h"
#include "net/qe_comm.h"
#include "net/qe_netcommon.h"
#include "platform/clock.h"
#include "core/qe_notice.h"

namespace {

void WarQueue(const std::string& message) {
  if (qe_Commute) qe_Commute->QueueMessage(message);
}

std::string WarByte(int v) { return std::string(1, static_cast<char>(static_cast<uint8_t>(v))); }

void ClearMoveAttackAreaMarks(TRV_Fight& f) {
  for (int y = 0; y <= f.GridExtent && y <= kGridMax; ++y)
    for (int x = 0; x <= f.GridExtent && x <= kGridMax; ++x) {
      BattleCell& c = f.Cell(y, x);
      c.MoveMark = 0;
      c.AttackMark = 0;
      c.AreaMark = 0;
    }
}

int OwnHeroClass() {
  const Tsov_Warkind_19_Form* form = sov_Warkind19Form;
  return form ? form->HeroClassOf(OwnWarSeat()) : 0;
}

// The mini-map zone of a point: bands of rows from the bottom (1) to the top (23); the right half adds 1.
int MinimapZone(int mapX, int mapY) {
  static constexpr struct {
    int Low, High, Zone;
  } kBands[] = {{1, 13, 23},    {14, 25, 21},   {26, 37, 19},   {38, 50, 17},  {51, 63, 15},
                {64, 75, 13},   {76, 87, 11},   {88, 100, 9},   {101, 113, 7}, {114, 125, 5},
                {126, 137, 3},  {138, 190, 1}};
  int zone = 0;
  for (const auto& b : kBands)
    if (In(mapY, b.Low, b.High)) zone = b.Zone;
  return mapX > 30 ? zone + 1 : zone;
}

}  // namespace

int OwnWarSeat() {
  const Tsov_Warkind_19_Form* form = sov_Warkind19Form;
  if (form && In(form->OwnSeat, 1, 14)) return form->OwnSeat;
  return WarSeatOfId(OwnManIdForFight());
}

void SetWarHudMode(uint8_t mode) {
  if (sov_Warkind19Form) sov_Warkind19Form->WarHudMode = mode;
  if (qe_FightServices.SetWarHudMode) qe_FightServices.SetWarHudMode(mode);
}

int WarHudModeNow() { return sov_Warkind19Form ? sov_Warkind19Form->WarHudMode : 0; }

void WarModeLeftClick(TRV_Fight& f, int x, int y) {
  Tsov_Warkind_19_Form* form = sov_Warkind19Form;
  if (f.FightKind != 19 || !form) return;
  if (form->WarHudMode == 2) {
    for (int i = 0; i < f.PlayerCount && i < 250; ++i) {
      const Human& h = f.Players[i];
      if (!h.InUse || h.CellY != f.CursorCellY || h.CellX != f.CursorCellX) continue;
      const int seat = WarSeatOfId(h.Id);
      if (seat != 0 && seat != form->SelectedSeat) {
        form->SelectedSeat = static_cast<uint8_t>(seat);
        if (h.Id != OwnManIdForFight()) GameNotice("锁定观看" + h.Name.Str(), 0);
      }
      break;
    }
  } else if (form->WarHudMode == 3) {
    const int cls = OwnHeroClass();
    const int32_t action = f.Players[0].ActionId;
    if ((cls == 3 || cls == 4) && (action == 408901 || action == 409101) && x > 729 && x < 790 && y > 18 &&
        y < 170)
      SendMinimapTarget(f, x - 729, y - 19);
  }
  // A skill waiting for its mini-map point takes this one (sending it clears the wait).
  if (form->PendingMinimapSkill != 0) SendMinimapTarget(f, x - 729, y - 19);
}

void WarModeRightClick(TRV_Fight& f) {
  Tsov_Warkind_19_Form* form = sov_Warkind19Form;
  if (f.FightKind != 19 || !form) return;
  form->PendingMinimapSkill = 0;
  if (form->WarHudMode == 2) {
    const int own = OwnWarSeat();
    if (own != 0 && form->SelectedSeat != own) form->SelectSeat(own);
  } else {
    ClearMoveAttackAreaMarks(f);
    form->WarHudMode = 2;
  }
}

bool CheckWarModeTarget(TRV_Fight& f, int y, int x) {
  const Tsov_Warkind_19_Form* form = sov_Warkind19Form;
  if (!form) return true;
  const int s = form->SelectedSkill;
  if (In(s, 1, 5)) {
    const TWarSkillSlot& slot = form->Skills[s];
    if (slot.UseKind == 2 && CurrentTimeMs - slot.LastUseMs < uint32_t{slot.CooldownSeconds} * 1000u) return false;
  }
  const Human& own = f.Players[0];
  const bool self = y == own.CellY && x == own.CellX;
  if (!self) return true;
  const int cls = OwnHeroClass();
  const int32_t action = own.ActionId;
  if (cls == 1 && s == 2) {
    GameNotice("不能对自己施展", 0);
    return false;
  }
  if ((cls == 3 && action == 408901) || (cls == 4 && action == 409101)) {
    GameNotice("请点选「小地图」", 0);
    return false;
  }
  if ((cls == 13 && (action == 413101 || action == 413301)) || (cls == 14 && (action == 413501 || action == 413601)) ||
      (cls == 15 && action == 413901))
    return false;
  return true;
}

void SendMinimapTarget(TRV_Fight& f, int mapX, int mapY) {
  if (f.FightKind != 19) return;
  const int zone = MinimapZone(mapX, mapY);
  const Human& own = f.Players[0];
  Tsov_Warkind_19_Form* form = sov_Warkind19Form;
  if (form && form->PendingMinimapSkill != 0) {
    const int p = form->PendingMinimapSkill;
    const int seat = OwnWarSeat();
    const uint16_t skill = seat != 0 && p <= 5 ? WarSeats[seat].SkillCodes[p] : 0;
    WarQueue(std::string("\xD1\x06", 2) + WarByte(p) + WordToLEString2(skill) +
          IntToLEString4(static_cast<uint32_t>(OwnManIdForFight())));
    form->PendingMinimapSkill = 0;
  }
  WarQueue(std::string("\xD1\x07", 2) + IntToLEString4(static_cast<uint32_t>(own.Id)) +
        WordToLEString2(static_cast<uint16_t>(own.ActionId / 100)) + WordToLEString2(own.CellY) +
        WordToLEString2(own.CellX) + WordToLEString2(own.CellY) + WordToLEString2(own.CellX));
  WarQueue(std::string("\xD1\x0E", 2) + WarByte(zone * 4 - RandInt(4)));
}

void WarModePickUp(TRV_Fight& f, uint16_t code) {
  const int seat = OwnWarSeat();
  if (seat == 0) return;
  bool free = false;
  for (uint16_t c : WarSeats[seat].ItemCodes) free = free || c == 0;
  if (!free) return;
  const Human& own = f.Players[0];
  const BattleCell& cell = f.Cell(own.CellY, own.CellX);
  WarQueue(std::string("\xD1\x04", 2) + WordToLEString2(code) + WordToLEString2(own.CellY) + WordToLEString2(own.CellX) +
        WarByte(cell.GroundItemTag));
}

void SetUpWarModeAction(TRV_Fight& f) {
  const Tsov_Warkind_19_Form* form = sov_Warkind19Form;
  if (f.FightKind != 19 || !form) return;
  const int seat = OwnWarSeat();
  if (seat == 0 || form->SelectedSeat != seat) return;
  Human& own = f.Players[0];
  const int cls = form->HeroClassOf(seat);
  if (form->WarHudMode == 1) {
    if (own.ActionId == 0) own.ActionId = 801201;
    own.AreaShape = 8;
    own.Spread = 1;
    own.Reach = form->BaseReach[cls];
  } else if (form->WarHudMode == 3 && In(form->SelectedSkill, 1, 5)) {
    const int s = form->SelectedSkill;
    const TWarSkillSlot& slot = form->Skills[s];
    own.ActionId = slot.SkillId * 100 + 1;
    if (slot.UseKind == 2) own.AreaShape = 1;
    else if (slot.UseKind == 3) own.AreaShape = 8;
    else if (slot.UseKind <= 1) own.AreaShape = 4;
    own.Reach = slot.Reach;
    own.Spread = (slot.SkillId == 4110 || slot.SkillId == 4126) ? 0
                 : In(slot.SubKind, 1, 5)                       ? form->SpreadTable[cls][s][slot.SubKind]
                                                                : 0;
  }
}
