// The outgoing messages about ground and scene objects: a trap or tower that struck (241), ground objects
// hit by an attack (242), a ground object's display bytes (243) and scene objects hit by an attack (246).
#include "fight/RV_ObjectActions.h"

#include "fight/RV_Actions.h"
#include "fight/RV_Areas.h"
#include "fight/RV_Fight.h"
#include "fight/RV_GroundObjects.h"
#include "fight/RV_Messages.h"
#include "fight/RV_Reach.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_Pick.h"
#include "net/qe_comm.h"
#include "net/qe_msgsend.h"

namespace {

void Send(uint8_t kind, const std::string& body) {
  if (qe_Commute) qe_Commute->QueueMessage(std::string(1, static_cast<char>(kind)) + body);
}

uint32_t ObjectStamp() { return qe_MsgSender ? qe_MsgSender->NextStamp() : 0; }

std::string Head(uint8_t kind, int32_t id) {
  const uint32_t stamp = ObjectStamp();
  return LongToText(id) + LongToText(static_cast<int32_t>(stamp)) +
         std::string(1, static_cast<char>(FightActionCheck(kind, static_cast<uint32_t>(id) + stamp)));
}

bool ObjectMessagesBarred(const TRV_Fight& f) {
  const int k = f.FightKind;
  return k == 11 || k == 12 || k == 13 || k == 15 || In(k, 23, 26) || k == 28 || k == 31;
}

bool FrontBuilding(int code) { return In(code, 44003, 44007) || In(code, 44016, 44018) || In(code, 41391, 41399); }

}  // namespace

void SendGroundObjectStrike(TRV_Fight& f, int variant, int value) {
  if (ObjectMessagesBarred(f) || value < 0 || value > 1500) return;
  const GroundItem& g = f.GroundItems[value];
  std::string body = Head(241, g.Id);
  if (g.InUse && g.State != 2 && In(g.Mark1, 2, 5)) {
    for (int i = 0; i < f.ScanCount && i < 500; ++i) {
      const Human& e = f.MergedCombatants[i];
      if (!e.InUse || e.Down || e.Side == g.SetByte || e.Hidden) continue;
      bool hit = false;
      if (variant == 3) hit = IsTrapCode(g.ObjectCode) && IsCellOnObjectAnchor(f, value, e.CellY, e.CellX);
      else if (variant == 5) hit = e.CellY == g.Mark2 && e.CellX == g.Mark3 && (e.DamageShowCounter == 0 || RandInt(4) != 0);
      if (hit) {
        body += LongToText(e.Id);
        break;
      }
    }
  }
  Send(241, body);
}

void SendGroundObjectsHit(TRV_Fight& f, int variant, int value) {
  const Human& own = f.Players[0];
  const int k = f.FightKind;
  if (variant == 0 && (k == 11 || k == 13 || k == 15 || (k == 12 && In(f.SceneId, 9601, 9603)))) {
    MarkAreaCell(f, own.AimCellY, own.AimCellX);
    if (f.AreaCursorObject != 1) return;
    f.AreaCursorObject = 0;
    Send(242, Head(242, own.Id) + WordToText(own.AimCellX) + WordToText(own.AimCellY));
    return;
  }
  const Human* actor = nullptr;
  if (variant == 0) actor = &own;
  else if (variant == 1 && f.WarFlag && value >= 0 && value < 250) actor = &f.Npcs[value];
  if (!actor) return;
  std::string front, back;
  if (actor->InUse && !actor->Down && In(actor->ActionState, 2, 5)) {
    for (int i = 0; i < f.GroundItemCount && i <= 1500; ++i) {
      const GroundItem& g = f.GroundItems[i];
      if (!g.InUse || g.State == 2 || g.SetByte == actor->Side || g.Serial == 0 || IsTrapCode(g.ObjectCode)) continue;
      const bool hit = variant == 0 ? g.InAreaFlag != 0
                                    : IsCellInAttackArea(f, g.Row, g.Col, actor->TargetCellY, actor->TargetCellX,
                                                         actor->SpreadCellY, actor->SpreadCellX, actor->ActionState, 2,
                                                         value);
      if (!hit) continue;
      (FrontBuilding(g.ObjectCode) ? front : back) += LongToText(g.Id);
    }
  }
  Send(242, Head(242, actor->Id) + front + back);
}

void SendGroundObjectMarks(TRV_Fight& f, int variant, int value) {
  if (variant != 3 || ObjectMessagesBarred(f) || value < 0 || value > 1500) {
    Send(243, std::string());
    return;
  }
  const GroundItem& g = f.GroundItems[value];
  Send(243, LongToText(g.Id) + std::string(1, static_cast<char>(g.Mark1)) + std::string(1, static_cast<char>(g.Mark2)) +
                std::string(1, static_cast<char>(g.Mark3)));
}

void SendSceneObjectsHit(TRV_Fight& f, int variant, int value) {
  const Human* actor = nullptr;
  if (variant == 0) actor = &f.Players[0];
  else if (variant == 1 && f.WarFlag && value >= 0 && value < 250) actor = &f.Npcs[value];
  if (!actor || !actor->InUse || actor->Down || !In(actor->ActionState, 2, 5)) return;
  std::string list;
  int listed = 0;
  const int n = f.SceneObjectCount < 256 ? f.SceneObjectCount : 256;
  for (int i = 0; i < n && listed <= 5; ++i) {
    const SceneObject& o = f.SceneObjects[i];
    if (!o.InUse || o.Look == 2 || o.Extra == actor->Side || o.Id == 0) continue;
    const bool hit = variant == 0 ? o.InArea != 0
                                  : IsCellInAttackArea(f, o.Row, o.Col, actor->TargetCellY, actor->TargetCellX,
                                                       actor->SpreadCellY, actor->SpreadCellX, actor->ActionState, 2,
                                                       value);
    if (!hit) continue;
    list += LongToText(o.Id);
    ++listed;
  }
  if (listed == 0) return;
  Send(246, Head(246, actor->Id) + list);
}
