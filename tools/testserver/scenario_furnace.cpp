// The alchemy furnace and bullet loading in the sample game, for the demo accounts beginning "furn" (e.g.
// "furn1"):
//   - On entry the server gives the role the tools branch of alchemy at level 30 (189/34) and puts the
//     furnace (58256), three herbs (44401), three bullets (58214) and a short gun (14901: two bullets in it,
//     five loaded in its life) in the bag. Using the furnace shows its instructions; its button opens the
//     furnace, whose first treasure level takes one herb a piece.
//   - A composition (0xA0 0x1D) starts the progress (189/35); the end of the period (0xA0 0x1E) gives the
//     piece (189/36: one first-level tools treasure).
//   - Using a bullet lists the gun; a load (0xA3 0x07) or take-out (0xA3 0x08) of the gun's amount word is
//     answered with the gun's new word (190/9, 190/10).
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_furnace {

constexpr uint16_t kFurnGun = 14901;
constexpr uint16_t kFurnGunStart = (2 << 2) | (5 << 10);

bool FurnaceAccount(const GameClient& c) { return c.account.rfind("furn", 0) == 0; }

uint16_t FurnGunWord(GameClient& c) {
  auto it = c.values.find("furnace.gun");
  return it == c.values.end() ? kFurnGunStart : static_cast<uint16_t>(it->second);
}

void FurnaceEnter(GameClient& c, std::vector<Reply>& out) {
  if (!FurnaceAccount(c)) return;
  out.push_back({189, plat::ByteWriter().U8(34).U8(1).U16(30).U32(1234).Take()});
  plat::ByteWriter items;
  items.Zeros(9);
  items.U16(58256).U16(1).U8(100);
  for (int i = 0; i < 3; ++i) items.U16(44401).U16(1).U8(100);
  for (int i = 0; i < 3; ++i) items.U16(58214).U16(0).U8(200);
  items.U16(kFurnGun).U16(FurnGunWord(c)).U8(100);
  out.push_back({36, items.Take()});
}

void FurnaceAnswer(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (!FurnaceAccount(c) || m.size() < 2) return;
  const auto kind = static_cast<uint8_t>(m[0]), sub = static_cast<uint8_t>(m[1]);
  if (kind == 0xA0 && sub == 0x1D) {
    out.push_back({189, std::string(1, '\x23')});
  } else if (kind == 0xA0 && sub == 0x1E) {
    out.push_back({189, plat::ByteWriter().U8(36).U16(61538).U16(1).U8(100).U8(1).Take()});
  } else if (kind == 0xA3 && (sub == 0x07 || sub == 0x08) && m.size() >= 7) {
    const uint16_t word = FurnGunWord(c);
    int inGun = (word & 0xFF) >> 2, loaded = word >> 10;
    if (sub == 0x07 && inGun < 63 && loaded < 63) ++inGun, ++loaded;
    if (sub == 0x08 && inGun > 0) --inGun;
    const auto next = static_cast<uint16_t>(inGun << 2 | loaded << 10);
    c.values["furnace.gun"] = next;
    out.push_back({190, plat::ByteWriter().U8(sub == 0x07 ? 9 : 10).U16(kFurnGun).U16(next).U8(100).Take()});
  }
}

const TScenarioRegistration kFurnace({"furnace", FurnaceEnter, FurnaceAnswer, nullptr});

}  // namespace scenario_furnace
}  // namespace testserver
