// The server's formation, cooperation and phase events: kinds 226, 229, 235, 236, 237, 238 and 245.
#include "fight/RV_FormationEvents.h"

#include "martial/SOV_CooperateLight.h"
#include "martial/ZQW_KF_Unit.h"
#include "fight/RV_EventBody.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Formation.h"
#include "fight/RV_GroundObjects.h"
#include "fight/RV_Path.h"
#include "fight/RV_Rules.h"
#include "core/qe_notice.h"

namespace {

// The first in-use player of the id among 0..PlayerCount - 1; -1 none.
int InUsePlayer(const TRV_Fight& f, int32_t id) {
  for (int i = 0; i < f.PlayerCount && i < 250; ++i)
    if (f.Players[i].InUse && f.Players[i].Id == id) return i;
  return -1;
}

}  // namespace

void HandleFormationAnnouncements(TRV_Fight& f, const std::string& payload) {
  RunFightEvent(226, payload, [&](const TEventBody& b) {
    Human& own = f.Players[0];
    for (size_t o = 0; o < b.Size(); o += 7) {
      const int32_t id = b.Long(o);
      int p = -1;
      for (int i = 0; i < f.ScanCount && i < 250; ++i)
        if (f.Players[i].Id == id && f.Players[i].Side == own.Side) {
          p = i;
          break;
        }
      if (p < 0) continue;
      Human& h = f.Players[p];
      const uint8_t formation = b.Byte(o + 4);
      if (formation == 0) {
        if (id == own.Id) {
          GameNotice("取消布阵", 0);
          // A cancel without a held mark leaves the last formation as it was.
          if (own.FormationSkill >= 412701 && own.FormationSkill <= 413001)
            own.LastFormation = static_cast<uint8_t>(own.FormationSkill / 100 - 4126);
        }
        RemoveFormationMarks(f, p);
      } else if (formation <= 4 && h.FormationSkill == 0) {
        h.FormationSkill = (4126 + formation) * 100 + 1;
        if (h.FormationEstablished == 0) PlaceFormationMarks(f, p, formation);
      }
      const uint8_t state = b.Byte(o + 5);
      const uint8_t value = b.Byte(o + 6);
      if (state == 9) {
        h.FormationEstablished = 1;
        if (p == 0) GameNotice("阵型成立", 0);
      } else {
        h.FormationEstablished = 0;
      }
      h.FormationState = state;
      h.FormationValue = value;
    }
  });
}

void HandleCooperation(TRV_Fight& f, const std::string& payload) {
  RunFightEvent(229, payload, [&](const TEventBody& b) {
    const int p = InUsePlayer(f, b.Long(0));
    if (p < 0 || p >= 250) return;
    if (!CooperateLight) EnsureCooperateLight().LoadPicture(0);
    Human& h = f.Players[p];
    h.CooperationSkill = b.Word(4) * 100 + 1;
    h.CooperationSkillName.Set(KFManager ? KFManager->GetSkillName(h.CooperationSkill, 0) : std::string());
  });
}

void HandleWarPhase(TRV_Fight& f, const std::string& payload) {
  RunFightEvent(235, payload, [&](const TEventBody& b) {
    f.WarFlag = b.Byte(0) == 1 ? 1 : 0;
    if (HasGroundObjects(f))
      for (int i = 0; i < f.GroundItemCount && i <= 1500; ++i) f.GroundItems[i].Mark1 = 0;
    for (int i = 0; i < f.NpcCount && i < 250; ++i) {
      Human& h = f.Npcs[i];
      if (!h.InUse) continue;
      h.TargetIndex = -1;
      h.AiIntent = 0;
      h.ActionState = 0;
      h.ActionStep = 0;
    }
  });
}

void HandleFormationHolds(TRV_Fight& f, const std::string& payload) {
  RunFightEvent(236, payload, [&](const TEventBody& b) {
    for (size_t g = 0; g < b.Size() / 8; ++g) {
      const int i = InUsePlayer(f, b.Long(g * 8));
      if (i < 0) continue;
      Human& p = f.Players[i];
      p.FormationHold = b.Long(g * 8 + 4);
      if (p.FormationHold == 0) {
        ReleaseFormationHold(f, i);
        continue;
      }
      MarkGridAreaAround(f, p.CellY, p.CellX, p.Side, p.MoveRange, 0);
      f.FormationNoSpace = 0;
      f.FormationCheckFlag = 0;
      MarkReachForMode(f, 4, i);
      if (i != 0) continue;
      CheckFormationSpace(f);
      if (f.FormationNoSpace) {
        GameNotice("空间不足,布阵失败", 0);
        p.FormationHold = 0;
        SendFightAction(f, 236, 0, 0);
      } else {
        GameNotice("布阵成功", 0);
      }
    }
    f.PlayersChanged = 1;
  });
}

void HandleLagQuery(TRV_Fight& f) { SendFightAction(f, 237, 0, 0); }

void HandleFormationData(TRV_Fight& f, const std::string& payload) {
  RunFightEvent(238, payload, [&](const TEventBody& b) {
    for (size_t g = 0; g < b.Size() / 14; ++g) {
      const size_t o = g * 14;
      const int32_t id = b.Long(o);
      if (id >= 100000000) continue;
      const int i = InUsePlayer(f, id);
      if (i < 0) continue;
      Human& p = f.Players[i];
      p.FormationClassSlots[FormationCounter] = 0;
      p.FormationClassSlots[FormationArg1] = b.Word(o + 4);
      p.FormationClassSlots[FormationArg2] = b.Word(o + 6);
      p.FormationClassSlots[FormationArg3] = b.Word(o + 8);
      const uint16_t arg4 = b.Word(o + 10);
      p.FormationClassSlots[FormationArg4] = arg4 == 3800 ? 2307 : arg4;
      p.FormationArt = b.Word(o + 12) * 100 + 1;
      if (i == 0 && p.FormationHold != 0 && p.FormationHold != p.FormationArt) {
        p.FormationHold = 0;
        SendFightAction(f, 236, 0, 0);
      }
    }
    f.PlayersChanged = 1;
  });
}

void HandleTigerToken(TRV_Fight& f, const std::string& payload) {
  RunFightEvent(245, payload, [&](const TEventBody& b) {
    const int i = InUsePlayer(f, b.Long(0));
    if (i >= 0) f.Players[i].TigerToken = 1;
  });
}
