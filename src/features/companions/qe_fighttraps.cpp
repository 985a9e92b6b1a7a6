#include "features/companions/qe_fighttraps.h"

#include <cstdint>
#include <string_view>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "fight/RV_Fight.h"
#include "foundation/qe_log.h"
#include "world/qe_players.h"

namespace {

constexpr int kTrapPoisonColour = 2;

void TrapWarn(uint8_t sub, const char* what) {
  WriteWarningLog("kind 183 sub-code " + std::to_string(sub) + ": " + what + ", rest of the message dropped");
}

// Sub-codes 52..54: 4-byte entries (code, x, y). Returns false when an entry ended the handling.
bool ApplyTrapEntries(uint8_t sub, std::string_view rest) {
  TRV_Fight* f = ActiveFight;
  TMsgBody in(rest);
  while (!in.AtEnd()) {
    const uint16_t code = in.U16();
    const uint8_t x = in.U8(), y = in.U8();
    if (x > kGridMax || y > kGridMax) return TrapWarn(sub, "trap cell outside the grid"), false;
    if (!f) continue;
    BattleCell& c = f->Cell(y, x);
    if (sub == 54) {
      c.TrapCode = 0;
      c.TrapSide = 0;
      for (TFightTrapMark& m : f->TrapMarks)
        if (m.Y == y && m.X == x) {
          m = TFightTrapMark{};
          break;
        }
      continue;
    }
    if (f->TrapMarks.size() >= TRV_Fight::kMaxTrapMarks) return TrapWarn(sub, "trap mark list full"), false;
    c.TrapCode = code;
    c.TrapSide = f->Players[0].Side;
    f->TrapMarks.push_back(TFightTrapMark{y, x});
  }
  return true;
}

void PoisonMine(std::string_view rest) {
  const int32_t id = TMsgBody(rest).I32();
  if (!qe_PlayerManager) return;
  const Tqe_Player* p = qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfId(id));
  if (!p) return;
  GameNotice(p->name + "踩到蛊毒地雷", kTrapPoisonColour);
  TRV_Fight* f = ActiveFight;
  if (!f) return;
  const int n = f->PlayerCount < 250 ? f->PlayerCount : 250;
  for (int i = 0; i < n; ++i)
    if (f->Players[i].Id == id) {
      f->PlayerPoisoned[i] = 1;
      break;
    }
}

}  // namespace

bool HandleFightTrapMessage(const std::string& body) {
  if (body.empty()) return false;
  const uint8_t sub = static_cast<uint8_t>(body[0]);
  if (sub < 52 || sub > 55) return false;
  const std::string_view rest = std::string_view(body).substr(1);
  if (sub == 55) {
    PoisonMine(rest);
  } else if (ApplyTrapEntries(sub, rest) && sub != 54 && ActiveFight) {
    ActiveFight->TrapMarksChanged = 1;
  }
  return true;
}
