#include "fight/RV_GroundTables.h"

#include <algorithm>

#include "fight/RV_Bounds.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Screen.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_itempic.h"

TFightGroundHooks qe_FightGroundHooks;

void DrawFightGroundItem(uint16_t code, int32_t x, int32_t y) {
  TraceFightScreen('p', x, y, "item", code, 0);
  if (qe_DXSurItemDB) qe_DXSurItemDB->DrawGroundItem(0, 0, x, y, code);
}

namespace {

void Item(uint16_t code, int32_t x, int32_t y) { DrawFightGroundItem(code, x, y); }

std::string_view ItemName(uint16_t code) {
  uint16_t index = 0;
  const ItemRecord& r = ItemRecordOfCode(code, index);
  return index ? std::string_view(r.Name) : std::string_view{};
}

void Label(std::string_view text, int32_t x, int32_t y) {
  if (!text.empty()) FightScreenText(1, x - 4 * static_cast<int32_t>(text.size()), y, text, 15, 0xFFE0);
}

bool CellInGrid(int y, int x, TIndexSite& site) {
  return IndexInRange(x, 0, kGridMax, site) && IndexInRange(y, 0, kGridMax, site);
}

}  // namespace

std::string_view BombLabel(int kind) {
  switch (kind) {
    case 5: return "特制炸弹";
    case 6: return "疯狂炸弹";
    case 7: return "遥控炸弹";
    case 9: return "普通炸弹";
    default: return {};
  }
}

void DrawFlagCells(TRV_Fight& f) {
  static TIndexSite site{"flag cell"};
  const int count = std::clamp<int32_t>(f.FlagCellCount, 0, 64);
  const uint8_t ownSide = f.Players[0].Side;
  for (int k = 0; k < count; ++k) {
    const int x = f.FlagCells[k].Column, y = f.FlagCells[k].Row;
    if (!CellInGrid(y, x, site) || !f.StartZones[y][x].InField) continue;
    const BattleCell& c = f.Cell(y, x);
    if (!c.OnScreen || c.GroundItemCode < 58027 || c.GroundItemCode > 58030 || c.GroundItemTag != ownSide) continue;
    Item(c.GroundItemCode, c.BaseX + f.MapOriginX + 29, c.BaseY + f.MapOriginY);
  }
}

void DrawKind13Spots(TRV_Fight& f, bool ctrlHeld) {
  static TIndexSite site{"kind-13 spot"};
  for (int k = 1; k <= 10; ++k) {
    const TRV_FightData::TKind13Spot& s = f.Kind13Spots[k];
    if (s.ItemCode == 0 || !CellInGrid(s.Row, s.Column, site)) continue;
    const BattleCell& c = f.Cell(s.Row, s.Column);
    if (!c.OnScreen) continue;
    const int32_t sx = c.BaseX + f.MapOriginX, sy = c.BaseY + f.MapOriginY;
    Item(s.ItemCode, sx + 29, sy - 5);
    if (ctrlHeld) Label(ItemName(s.ItemCode), sx + 48, sy);
  }
}

void DrawBombCells(TRV_Fight& f, bool ctrlHeld) {
  if (!qe_FightGroundHooks.BombCell) return;
  static constexpr uint16_t kItems[10] = {0, 28055, 28056, 28059, 28060, 28042, 28043, 28036, 26022, 58027};
  const int size = std::min<int>(f.GridExtent, 150);
  for (int r = 0; r <= size; ++r)
    for (int col = 0; col <= size; ++col) {
      if (!f.StartZones[r][col].InField || !f.Cell(r, col).OnScreen) continue;
      uint8_t a = 0, b = 0;
      if (!qe_FightGroundHooks.BombCell(r, col, a, b)) continue;
      const BattleCell& c = f.Cell(r, col);
      const int32_t sx = c.BaseX + f.MapOriginX, sy = c.BaseY + f.MapOriginY;
      uint16_t bomb = 0;
      switch (a) {
        case 4: bomb = 58028; break;
        case 5: bomb = 58029; break;
        case 6: bomb = 58030; break;
        case 7: bomb = 58031; break;
        case 9: bomb = 58027; break;
        default: break;
      }
      if (bomb) {
        Item(bomb, sx + 29, sy - 5);
        if (ctrlHeld) Label(BombLabel(a), sx + 48, sy);
      }
      if (b >= 1 && b <= 9) {
        Item(kItems[b], sx + 29, sy - 5);
        if (ctrlHeld) Label(b == 9 ? std::string_view("普通炸弹") : ItemName(kItems[b]), sx + 48, sy);
      }
    }
}
