#include "testsupport/battle_scene_builder.h"

#include "platform/bytes.h"

namespace testkit {

std::string BattleSceneBytes(const BattleSceneLayout& s) {
  plat::ByteWriter w;
  w.U8(1);
  w.U16(static_cast<uint16_t>(s.left)).U16(static_cast<uint16_t>(s.top));
  w.U16(static_cast<uint16_t>(s.right)).U16(static_cast<uint16_t>(s.bottom));
  w.U8(static_cast<uint8_t>(s.size));
  auto inZone = [](int y, int x, int zy, int zx, int n) { return y >= zy && y < zy + n && x >= zx && x < zx + n; };
  const int zone1 = s.side1Zone != 0 ? s.side1Zone : s.zone;
  for (int x = 0; x <= s.size; ++x)
    for (int y = 0; y <= s.size; ++y) {
      const uint8_t side = inZone(y, x, s.side1Y, s.side1X, zone1) ? 1 : inZone(y, x, s.side2Y, s.side2X, s.zone) ? 2 : 0;
      const bool inField = y + x >= s.backEdge;
      w.U8(inField ? 1 : 0).U8(inField ? side : 0).U8(inField ? 1 : 0).U8(0);
    }
  return w.Take();
}

}  // namespace testkit
