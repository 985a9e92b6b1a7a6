// Fights played to their end over real TCP, headless, only by a player's clicks and keys and the server's
// answers: the command bar shows once the own gauge is full; the move button (found by its face) and a click
// on a marked cell walk the own combatant to the wolf (found by its fur); the attack button and a click on
// the wolf strike it, the server takes its life in three blows and the command bar is gone; a click on the
// result bar reports the win and the server's move back to the town brings the world's ground back. A
// granted escape (Ctrl+E) returns to the world too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "e2e_fight_look.h"
#include "e2e_fightscreen_fixture.h"
#include "e2e_fixture.h"
#include "e2e_text_probe.h"
#include "e2e_play_look.h"
#include "fight2_decode.h"
#include "map/qe_mapfile.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "testsupport/battle_scene_builder.h"
#include "testsupport/mrg_builder.h"

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kPlayGrass = 0x0400;
using e2e::kFightButtonLeft;
using e2e::kFightButtonTop;

class E2eFightPlayTest : public e2e::FacedFightGameTest {
 protected:
  void WriteFightData(const fs::path& share) override {
    // Side 1 starts some cells below side 2, both within the first screen of the battle.
    testkit::BattleSceneLayout layout;
    layout.side1Y = 26;
    layout.side1X = 20;
    layout.side2Y = 22;
    layout.side2X = 22;
    plat::WriteFileAtomic(share / testkit::kSampleBattleSceneFile, testkit::BattleSceneBytes(layout));
    // The command bar: button i of 1..11 at (262 + 48 (i - 1), 56), the next row 52 lower.
    plat::ByteWriter buttons;
    buttons.I32(0).I32(0);
    for (int i = 1; i <= 34; ++i) {
      const int slot = i <= 21 ? i - 1 : 0;
      buttons.I32(i <= 21 ? kFightButtonLeft + 48 * (slot % 11) : 0)
          .I32(i <= 21 ? kFightButtonTop + 52 * (slot / 11) : 0);
    }
    plat::WriteFileAtomic(share / "FightDat" / "BtDefine.dat", buttons.Take());
    WriteFacedCommandBar();
    fs::create_directories(share / "dat");
    // The wolf shows the sample wolf's figure (figure 1), which stands in the lower half of its cell.
    e2e::WriteFightWolfAndElements(share, 1);
    testkit::MrgBuilder figures;
    for (const char* suffix : {"w", "s", "a"})
      figures.Add(std::string("role\\0001") + suffix + ".cp", sampledata::SampleWolfFigureFile());
    WriteArchive("role/NPC.mrg", figures);
    e2e::ScreenText::WriteFont(share);
    // The town the server sends the character back to: a grass tile map.
    fs::create_directories(share / "map");
    TTileMapFile town;
    town.Columns = town.Rows = 20;
    town.Ground.assign(20 * 20, 1);
    town.Blocked.assign(60 * 60, 0);
    plat::WriteFileAtomic(share / "map" / "1001.map", WriteTileMapFile(town));
    plat::WriteFileAtomic(share / "map" / "tiles.mrg",
                          testkit::MrgBuilder().Add("g1", e2e::SolidPicture(48, 48, kPlayGrass)).Build());
    plat::WriteFileAtomic(share / "dat" / "scene.tab", WriteSceneTableFile({{1001, 0, "town", 1, 0, 0, 0}}));
  }

  // A pixel of the town's grass, in whatever light the world's hour gives it: green only.
  static bool Grass(uint16_t p) { return (p & 0xF81F) == 0 && (p & 0x07E0) != 0; }
  // The world is back: the town's grass where the battle was.
  bool WorldShown() const { return Grass(FramePixel(600, 250)); }
  bool TextShown(std::string_view text, uint16_t colour) const {
    int x = 0, y = 0;
    return e2e::ScreenText::Find(client_.display.LastFrame(), text, colour, x, y);
  }
  // The cell the wolf stands on, within `reach` of the own cell centred at (ox, oy): the cell whose diamond
  // holds the middle of the lowest row of the wolf's fur (its body stands over its own cell), the own cell
  // aside; false when the wolf is not in view or stands on none of them.
  bool WolfCell(int ox, int oy, int reach, int& dy, int& dx) const {
    e2e::NpcColourBox wolf;
    if (!e2e::NpcColourBoxOf(Frame(), sampledata::kSampleWolfBody, wolf)) return false;
    const int fx = (wolf.left + wolf.right) / 2, fy = wolf.bottom;
    for (int y = -reach; y <= reach; ++y)
      for (int x = -reach; x <= reach; ++x) {
        int cx = 0, cy = 0;
        CellFrom(ox, oy, y, x, cx, cy);
        if ((y != 0 || x != 0) && 16 * std::abs(fx - cx) + 48 * std::abs(fy - cy) < 768) {
          dy = y;
          dx = x;
          return true;
        }
      }
    return false;
  }
  // The cell the move command marked nearest to the wolf's (ties: the first in the grid's order), both as
  // rows and columns from the own cell centred at (ox, oy); false when no cell shows the move mark.
  bool NearestMoveCell(int ox, int oy, int wolfDy, int wolfDx, int& dy, int& dx) const {
    int best = 1 << 30;
    for (int y = -6; y <= 6; ++y)
      for (int x = -6; x <= 6; ++x) {
        int cx = 0, cy = 0;
        CellFrom(ox, oy, y, x, cx, cy);
        if ((y == wolfDy && x == wolfDx) || !CellShows(cx, cy, 4)) continue;
        const int d = std::abs(y - wolfDy) + std::abs(x - wolfDx);
        if (d < best) {
          best = d;
          dy = y;
          dx = x;
        }
      }
    return best != 1 << 30;
  }
};

TEST_F(E2eFightPlayTest, FightWonByClicksReturnsToTheWorld) {
  ASSERT_TRUE(EnterGame("fightplay1"));
  ParkMouse();  // off the screen's scrolling edges
  ASSERT_TRUE(RunUntil([&] { return BarShown(); })) << "the command bar shows once the own gauge is full";
  EXPECT_FALSE(Grass(FramePixel(600, 250)));

  // A walk toward the wolf: the move button, then the marked cell nearest to it. The own cell is where the
  // server last read it and where its mark shows; the wolf stands where its figure shows.
  ParkMouse();
  int oy = -1, ox = -1, ownX = 0, ownY = 0, wolfDy = 0, wolfDx = 0;
  ASSERT_TRUE(OwnCellSeen(oy, ox)) << "the own position report";
  ASSERT_TRUE(RunUntil([&] { return OwnCellPoint(ownX, ownY) && WolfCell(ownX, ownY, 8, wolfDy, wolfDx); }))
      << "the own cell's mark and the wolf";
  ASSERT_TRUE(PressCommand(U"移动")) << "the move button";
  ParkMouse();
  Ticks(5);
  int dy = 0, dx = 0;
  ASSERT_TRUE(NearestMoveCell(ownX, ownY, wolfDy, wolfDx, dy, dx)) << "the move marks";
  const int y = oy + dy, x = ox + dx;
  int cx = 0, cy = 0;
  CellFrom(ownX, ownY, dy, dx, cx, cy);
  Click(cx, cy);
  ParkMouse();
  // The own man walks there: the own cell's mark leaves its place (the view follows the man).
  ASSERT_TRUE(RunUntil([&] {
    int mx = 0, my = 0;
    return !Seen(211).empty() && OwnCellPoint(mx, my) && (mx != ownX || my != ownY);
  })) << "the own mark moves";
  const auto move = SeenOf(211).back();
  EXPECT_TRUE(move.valid) << move.reason;
  EXPECT_EQ(move.cellY, y);
  EXPECT_EQ(move.cellX, x);

  // Blows until the wolf falls: the attack button, then a click on the wolf once it stands still within reach
  // (the attack's mark shows under its body; the wolf comes close on its own turn); a right click takes the
  // command back while it is out of reach. The third blow takes its life and the win mark shows. The blows
  // are counted by what the server got.
  const auto wolfBlows = [&] {
    int n = 0;
    for (const auto& seen : SeenOf(216))
      n += seen.valid && std::find(seen.hits.begin(), seen.hits.end(), 100000517) != seen.hits.end();
    return n;
  };
  const auto serverValue = [&](const char* key) -> int64_t {
    const testserver::GameClient* c = server_->Game();
    if (!c) return -1;
    const auto it = c->values.find(key);
    return it == c->values.end() ? -1 : it->second;
  };
  bool won = false;
  for (int turn = 0; turn < 12 && !won; ++turn) {
    ASSERT_TRUE(RunUntil([&] { return (won = TextShown("胜", 0xFFFF)) || BarShown(); }, 10000)) << "turn " << turn;
    if (won) break;
    ASSERT_TRUE(PressCommand(U"攻击")) << "turn " << turn << ": the attack button";
    ParkMouse();
    Ticks(5);
    int still = 0;
    e2e::NpcColourBox last;
    const bool inReach = RunUntil([&] {
      e2e::NpcColourBox now;
      if (!e2e::NpcColourBoxOf(Frame(), sampledata::kSampleWolfBody, now)) return false;
      // Stillness counts only once the server has sent the wolf's walk (it names the wolf's cell from then on):
      // the wolf has walked up and stands in reach.
      const bool walked = serverValue("fight.npcY") >= 0;
      still = walked && now.left == last.left && now.top == last.top ? still + 1 : 0;
      last = now;
      return still >= 10 && e2e::MarkUnderFigure(Frame(), sampledata::kSampleWolfBody, MarkColour(7));
    }, 60);
    if (!inReach) {
      // A right click on the battle where nothing is drawn takes the command back.
      {
        int sx = 0, sy = 0;
        ASSERT_TRUE(e2e::PlayPlainSpot(Frame(), 400, 500, sx, sy)) << "a place that holds nothing";
        Click(sx, sy, plat::MouseButton::Right);
      }
      RunUntil([&] { return false; }, 300);
      continue;
    }
    // The click goes to the marked cell that shows between the wolf's legs: the cell it stands on.
    int figureX = 0, figureY = 0;
    e2e::NpcColourBox wolf;
    ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), sampledata::kSampleWolfBody, wolf)) << "the wolf in view";
    figureX = (wolf.left + wolf.right) / 2;
    for (int y = wolf.bottom + 1; y < wolf.bottom + 16 && !figureY; ++y)
      if (FramePixel(figureX, y) == MarkColour(7)) figureY = y + 1;
    ASSERT_NE(figureY, 0) << "the mark under the wolf";
    const size_t attacks = SeenOf(215).size();
    const int blows = wolfBlows();
    Click(figureX, figureY);
    ParkMouse();
    ASSERT_TRUE(RunUntil([&] { return SeenOf(215).size() > attacks; }, 200)) << "turn " << turn << ": the attack";
    const auto attack = SeenOf(215).back();
    EXPECT_TRUE(attack.valid) << attack.reason;
    EXPECT_EQ(attack.actor, 10001);
    EXPECT_EQ(attack.cellY, serverValue("fight.npcY")) << "the wolf's cell";
    EXPECT_EQ(attack.cellX, serverValue("fight.npcX")) << "the wolf's cell";
    RunUntil([&] { return wolfBlows() > blows || (won = TextShown("胜", 0xFFFF)); });
  }
  ASSERT_TRUE(won || RunUntil([&] { return TextShown("胜", 0xFFFF); }, 500)) << "the win mark";
  EXPECT_TRUE(BarGone()) << "no command bar after the result";
  EXPECT_EQ(wolfBlows(), 3);
  const auto hits = SeenOf(216);
  ASSERT_FALSE(hits.empty());
  EXPECT_TRUE(hits.back().valid) << hits.back().reason;
  EXPECT_EQ(hits.back().hits, std::vector<int32_t>{100000517});

  // The result bar: once its prompt shows a click leaves the won fight, the server moves the character back
  // to the town.
  ASSERT_TRUE(RunUntil([&] {
    return e2e::ScreenText::At(client_.display.LastFrame(), "按键盘任何键离开战场 ", 300, 5, 0xFFFF) ||
           e2e::ScreenText::At(client_.display.LastFrame(), "点选滑鼠左键离开战场 ", 300, 5, 0x001F);
  })) << "the leave prompt";
  {
    // The prompt by its words, in either colour.
    int px = 0, py = 0;
    const std::string keys = "按键盘任何键离开战场 ", mouse = "点选滑鼠左键离开战场 ";
    const bool byKeys = e2e::ScreenText::Find(Frame(), keys, 0xFFFF, px, py);
    ASSERT_TRUE(byKeys || e2e::ScreenText::Find(Frame(), mouse, 0x001F, px, py)) << "the leave prompt's words";
    Click(px + e2e::ScreenText::Width(byKeys ? keys : mouse) / 2, py + 7);
  }
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(229); }));
  const auto report = SeenOf(229).back();
  EXPECT_TRUE(report.valid) << report.reason;
  ASSERT_TRUE(RunUntil([&] { return WorldShown(); })) << "the world's ground is back";
}

TEST_F(E2eFightPlayTest, GrantedEscapeReturnsToTheWorld) {
  ASSERT_TRUE(EnterGame("fightesc2"));
  ASSERT_TRUE(RunUntil([&] { return BarShown(); }));
  KeyEvent(plat::InputType::KeyDown, plat::Key::Control);
  Ticks(2);
  KeyPress(plat::Key::E, plat::kCtrl);
  KeyEvent(plat::InputType::KeyUp, plat::Key::Control);
  Ticks(2);
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(249); })) << "the escape request";
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(229); })) << "the escape reported";
  EXPECT_TRUE(SeenOf(229).back().valid);
  ASSERT_TRUE(RunUntil([&] { return WorldShown(); }));
}

}  // namespace
