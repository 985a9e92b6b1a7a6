#include "features/contest/qe_warmode_chatlines.h"

#include "core/qe_notice.h"
#include "features/contest/qe_warmode_hud.h"
#include "fight/RV_Fight.h"

namespace {

bool PassMap(int32_t m) { return m >= 17001 && m <= 17004; }
bool CampMap(int32_t m) {
  return m == 17128 || m == 17129 || (m >= 17164 && m <= 17172) || m == 17174 || m == 17175 ||
         (m >= 17316 && m <= 17333);
}

bool MarkedByWindow(int32_t id) {
  for (int k = 1; k <= 7; ++k)
    if (qe_WarHud->Markers[static_cast<size_t>(k)].Id == id) return true;
  return false;
}

const Human* FighterOfId(const TRV_Fight& f, int32_t id) {
  for (const Human& h : f.Players)
    if (h.InUse && h.Id == id) return &h;
  return nullptr;
}

}  // namespace

bool WarModeChatLine(int32_t map, int32_t sender, const std::string& text) {
  const bool pass = PassMap(map), camp = CampMap(map);
  if ((!pass && !camp) || !qe_WarHud || sender == 0 || !MarkedByWindow(sender) || !ActiveFight) return false;
  const Human* h = FighterOfId(*ActiveFight, sender);
  if (!h) return false;
  std::string label = "<雁门关> ";
  if (camp) {
    // The own record is the fight's first player record; the camps' labels are ours.
    if (h->Side != ActiveFight->Players[0].Side) return false;
    label = h->Side == 1 ? "<阵营一> " : "<阵营二> ";
  }
  GameChatLine(label + h->Name.Str() + ": " + text, 6, true, sender);
  return true;
}
