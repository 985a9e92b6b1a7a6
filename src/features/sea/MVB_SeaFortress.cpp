#include "features/sea/MVB_SeaFortress.h"

#include <string>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/sea/MVB_SeaZoneEdit.h"
#include "features/sea/Vor_AmmuManager.h"
#include "features/sea/Vor_SeaBoat.h"
#include "features/sea/qe_seahq.h"
#include "foundation/qe_log.h"
#include "map/qe_ground.h"

namespace {

constexpr int32_t kFortressX = 7368, kFortressY = 3912;
constexpr uint16_t kFortressNumber = 10000;

bool FortFault(uint8_t sub, const char* why) {
  WriteWarningLog("kind 188 sub-code " + std::to_string(sub) + ": " + why + ", message ends");
  return true;
}

// The equipment of a message number (from 1), nullptr when the list has none.
THqFacility* Equipment(uint16_t number) {
  auto& list = SeaHeadquarters().Facilities;
  if (number == 0 || number > list.size() || number > 1000) return nullptr;
  return &list[number - 1u];
}

void Sound(const char* name) { qe_BoatManager->PlaySound(name); }
// The fortress's blasts and shots belong to the global projectile manager.
void Blast(int kind, int32_t x, int32_t y) { EnsureAmmuManager().AddEffect(1, static_cast<uint8_t>(kind), x, y, 0, 0); }

// Every entry of `size` bytes; a tail shorter than an entry ends the message.
template <class F>
bool Entries(uint8_t sub, std::string_view body, size_t size, F&& each) {
  TMsgBody r(body);
  while (r.Remaining() >= size)
    if (!each(r)) return true;
  if (!r.AtEnd()) FortFault(sub, "entry cut short");
  return true;
}

}  // namespace

int32_t SeaEquipmentPicture(int kind, int32_t hp, int32_t current) {
  switch (kind) {
    case 20: return hp >= 7000 ? 41195 : hp >= 1 ? 41197 : 41199;
    case 30: return hp >= 4000 ? 41201 : hp >= 1 ? 41202 : 41203;
    case 40: return hp <= 0 ? 0 : current;
    case 50:
    case 60: return hp == 0 ? 0 : current;
    default: return current;
  }
}

bool HandleSeaFortressMessage(uint8_t sub, std::string_view body) {
  if (sub < 82 || sub > 90) return false;
  // Sea-scene messages: without the boat manager (the shots' and blasts' owner) nothing is drawn.
  if (!qe_BoatManager) return true;
  TMsgBody r(body);
  switch (sub) {
    case 82: {
      bool fired = false;
      Entries(sub, body, 6, [&](TMsgBody& e) {
        const uint16_t n = e.U16();
        const int32_t x = e.U16(), y = e.U16();
        if (n == kFortressNumber) {
          EnsureAmmuManager().AddShot(1, 13, 45, kFortressX, kFortressY, x, y, 0, 0, 5, 0);
          Blast(1, kFortressX, kFortressY);
          fired = true;
        } else if (Equipment(n)) {
          ZoneBatteryFireAt(n - 1, x, y, 5);
        }
        return true;
      });
      if (fired) Sound("Ammu09");
      return true;
    }
    case 83:
      return Entries(sub, body, 7, [&](TMsgBody& e) {
        const uint16_t n = e.U16();
        const int32_t x = e.U16(), y = e.U16();
        const uint8_t size = e.U8();
        const bool heavy = size == 1 || size == 2;
        if (n == kFortressNumber) {
          if (heavy) Blast(2, x - 110, y - 160);
          else Blast(15, x - 55, y - 80);
        } else if (const THqFacility* q = Equipment(n)) {
          if (heavy) SetZoneEffect(n - 1, 2, q->TargetX - 130, q->TargetY - 155, 1);
          else SetZoneEffect(n - 1, 15, q->TargetX - 30, q->TargetY - 65, 1);
        } else {
          return true;
        }
        Sound(heavy ? "Ammu01" : "Ammu02");
        return true;
      });
    case 84:
      return Entries(sub, body, 6, [&](TMsgBody& e) {
        THqFacility* q = Equipment(e.U16());
        const int32_t hp = e.I32();
        if (!q) return true;
        q->HitPoints = hp;
        if (q->Kind == 20 && hp <= 0 && !q->Removed) {
          // The gate is off the map and its passage open.
          q->Removed = 1;
          if (qe_DornDraw) SetWaterGateSea(*qe_DornDraw, q->Gate, 0);
        }
        if (q->HasHitNumber()) q->HitNum.Start(hp, q->X, q->Y);
        q->SetFigureByHitPoints(q->Kind, hp);
        return true;
      });
    case 85: {
      const uint16_t n = r.U16();
      THqFacility* q = Equipment(n);
      if (!q) return true;
      q->SetFigureByHitPoints(q->Kind, 0);
      SetZoneEffect(n - 1, 16, q->X - 66, q->Y - 130, 1);
      Sound("Ammu02");
      return true;
    }
    case 86:
      if (!SetBoatSides(body)) FortFault(sub, "negative id");
      return true;
    case 88:
      if (!SetBoatFortFlags(body)) FortFault(sub, "negative id");
      return true;
    case 87: {
      const uint8_t result = r.U8();
      if (result == 2) {
        GameNotice("距离太远或碉堡空间已满无法进入", 0);
        SeaHeadquarters().RequestedFort = 0;
      }
      return true;
    }
    case 89: {
      const int32_t x = r.U16(), y = r.U16();
      Blast(2, x - 100, y - 160);
      Sound("Ammu01");
      Blast(16, x - 60, y - 120);
      Sound("Ammu02");
      return true;
    }
    case 90: {
      const int32_t value = r.I32();
      SeaHeadquarters().Mark.HitNum.Start(value, 7312, 3814);
      return true;
    }
    default: return true;
  }
}

void DrawSeaFortressNumbers(int32_t vx, int32_t vy) {
  TSeaHeadquarters& hq = SeaHeadquarters();
  // Drawn over the scene picture, so after it (water gates, forts and batteries only).
  for (THqFacility& q : hq.Facilities)
    if (q.HasHitNumber() && q.HitNum.DigitCount > 0 && !q.HitNum.Done) q.HitNum.Step(vx, vy);
  if (hq.Mark.HitNum.DigitCount > 0 && !hq.Mark.HitNum.Done) hq.Mark.HitNum.Step(vx, vy);
}
