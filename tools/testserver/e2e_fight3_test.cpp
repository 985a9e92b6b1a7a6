// The played fight over real TCP, headless: the server's speeds (the gauges' pace), moves, actions (the NPC's
// action name), wounds, marks, ground items (the item's picture), announcement and knock-out (the won fight's
// gains) change the client's fight; the own move and attack played on the command bar reach the
// server byte-exact and the attack is answered.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e_fight_look.h"
#include "e2e_fixture.h"
#include "e2e_text_probe.h"
#include "foundation/qe_itemdb.h"
#include "testsupport/table_writer.h"
#include "fight2_decode.h"
#include "platform/files.h"
#include "testserver.h"
#include "testsupport/battle_scene_builder.h"
#include "testsupport/fight_archive_builder.h"
#include "testsupport/mrg_builder.h"

namespace fs = std::filesystem;

namespace {

class E2eFight3Test : public e2e::FacedFightGameTest {
 protected:
  void WriteFightData(const fs::path& share) override {
    // Both sides' start cells within the battle's first screen, one start cell each, so that the own
    // combatant starts on (26, 20) and the view follows it the same way in every run.
    testkit::BattleSceneLayout layout;
    layout.side1Y = 26;
    layout.side1X = 20;
    layout.side2Y = 22;
    layout.side2X = 22;
    layout.zone = 1;
    plat::WriteFileAtomic(share / testkit::kSampleBattleSceneFile, testkit::BattleSceneBytes(layout));
    e2e::ScreenText::WriteFont(share);
    WriteFacedCommandBar();
    // The item the server lays on the ground (5000) with its ground picture, a square of one colour.
    std::vector<ItemRecord> items(3);
    items[1].Name = "木剑";
    items[1].Code = 11001;
    items[2].Name = "金疮药";
    items[2].Code = 5000;
    items[2].Kind = 1;
    items[2].SmallPicture = "gf500";
    plat::WriteFileAtomic(share / "dat" / "Item3.dat", testkit::ItemFileBytes(items));
    testkit::MrgBuilder pics;
    pics.Add("gf500", e2e::SolidPicture(36, 36, kGroundItemColour));
    pics.WriteTo(share / "pic" / "items.mrg");
  }
  static constexpr uint16_t kGroundItemColour = 0x781F;
  // The points of the frame in the colour.
  int ColourCount(uint16_t colour) const {
    const plat::Surface& frame = client_.display.LastFrame();
    int n = 0;
    for (int y = 0; y < frame.Height(); ++y)
      for (int x = 0; x < frame.Width(); ++x) n += *frame.View().At(x, y) == colour;
    return n;
  }
  // The cell within eight rows and columns of the own cell centred at (ox, oy), the own cell aside, over whose
  // combatant a gauge bar shows; false when none does.
  bool GaugedCell(int ox, int oy, int& x, int& y) const {
    for (int dy = -8; dy <= 8; ++dy)
      for (int dx = -8; dx <= 8; ++dx) {
        CellFrom(ox, oy, dy, dx, x, y);
        if ((dy != 0 || dx != 0) && y + kLifeBarDy - 4 >= 0 && x + kBarDx >= 0 && x + kBarDx + 35 < 800 &&
            GaugeBarLength(x, y) > 0)
          return true;
      }
    return false;
  }
  // The fallen marker ("bone", 64 px square, one colour) of a combatant down on the cell centred at (x, y):
  // drawn from 94 px left of the centre and 33 px above it (cut off at the screen's top).
  bool FallenMarkerOn(int x, int y) const {
    const uint16_t bone = testkit::FightElementColour(2, 0);
    const int left = x - 94, top = std::max(y - 33, 0), bottom = y + 30;
    if (left < 1 || left + 64 >= 800 || bottom < top + 8 || bottom + 1 >= 600) return false;
    for (const int px : {left, left + 32, left + 63})
      for (const int py : {top, (top + bottom) / 2, bottom})
        if (FramePixel(px, py) != bone) return false;
    return FramePixel(left - 1, top) != bone && FramePixel(left + 64, top) != bone && FramePixel(left, bottom + 1) != bone;
  }
  // The name shows in one of the fight's blinking colours (the whole frame searched).
  bool FightTextShown(const std::string& text) const {
    int x = 0, y = 0;
    for (uint16_t colour : {0xF800, 0xFFFF, 0xFFE0})
      if (e2e::ScreenText::Find(client_.display.LastFrame(), text, colour, x, y)) return true;
    return false;
  }
};

TEST_F(E2eFight3Test, ServerEventsPlayTheFightAndOwnActionsReachTheServer) {
  ASSERT_TRUE(EnterGame("fightrun"));
  // The speeds the server gave (own 20, the NPC 30) set the gauges' pace: the own gauge grows a point every
  // 30 ms (its speed and the own 10 ms delay), the NPC's too (its speed, no delay); 60 ms pass between two
  // growths, so both bars grow 2 px a step where a missing speed would fill them at once.
  ParkMouse();
  int ownGaugeX = 0, ownGaugeY = 0;
  ASSERT_TRUE(RunUntil([&] { return OwnCellPoint(ownGaugeX, ownGaugeY) && GaugeBarLength(ownGaugeX, ownGaugeY) > 0; }))
      << "the own gauge";
  int npcX = 0, npcY = 0;
  ASSERT_TRUE(GaugedCell(ownGaugeX, ownGaugeY, npcX, npcY)) << "the NPC's gauge";
  const int own0 = GaugeBarLength(ownGaugeX, ownGaugeY), npc0 = GaugeBarLength(npcX, npcY);
  EXPECT_EQ(own0, 2);
  EXPECT_EQ(npc0, 2);
  Ticks(6);
  EXPECT_EQ(GaugeBarLength(ownGaugeX, ownGaugeY) - own0, 4) << "the own gauge's pace";
  EXPECT_EQ(GaugeBarLength(npcX, npcY) - npc0, 4) << "the NPC's gauge's pace";
  EXPECT_EQ(ColourCount(kGroundItemColour), 0) << "no ground item yet";
  EXPECT_EQ(ColourCount(testkit::FightElementColour(2, 0)), 0) << "nobody down yet: no fallen marker";
  // The name the data folder gives the art of the NPC's action (100101: art 1001).
  const std::string actionName = "太祖长拳";
  EXPECT_FALSE(FightTextShown(actionName));
  // The server's timed run: the NPC moves and strikes, the own combatant is wounded and missed, a cell mark,
  // a ground item and the end announcement arrive.
  // The blow that missed the own combatant shows the "Miss" picture whole, not a digit strip.
  int missX = 0, missY = 0;
  // The NPC's action shows its name over the NPC.
  EXPECT_TRUE(RunUntil([&] { return FightTextShown(actionName); }, 200)) << "the NPC's action";
  ASSERT_TRUE(RunUntil([&] { return MissPictureAt(missX, missY); }, 500)) << "the Miss picture";
  EXPECT_FALSE(StripBelow(missX, missY));
  // The life the server reports (900, from the character's 400) rises as 500 over the own fighter, whose
  // life bar then shows 34 of its 35 pixels (900 in steps of 26).
  int riseX = 0, riseY = 0;
  EXPECT_TRUE(RunUntil([&] { return DigitsShownAt("500", riseX, riseY); }, 500)) << "the risen life";
  ParkMouse();
  int lifeX = 0, lifeY = 0;
  EXPECT_TRUE(RunUntil([&] { return OwnCellPoint(lifeX, lifeY) && LifeBarLength(lifeX, lifeY) == 34; }))
      << "the own life bar";
  // The ground item on (16, 16) shows its picture.
  EXPECT_TRUE(RunUntil([&] { return ColourCount(kGroundItemColour) > 36 * 36 / 2; })) << "the ground item";
  // The end announcement and the cell mark of list 1 change nothing this client draws or sends in a fight of
  // kind 1 whose NPCs the server moves (the mark is drawn in kind 14 only; the announcement's effect, NPCs
  // moved by this client stop, is checked by bytes in the war-flag case; their records are the fight events'
  // unit checks).
  // The own move: the move button, then a click on the marked cell to the right of the own cell.
  ASSERT_TRUE(RunUntil([&] { return BarShown(); })) << "the command bar";
  int y = 0, x = 0;
  ASSERT_TRUE(OwnCellSeen(y, x)) << "the position report";
  int ownX = 0, ownY = 0;
  ParkMouse();
  ASSERT_TRUE(OwnCellPoint(ownX, ownY)) << "the own cell's mark";
  // The move marks the cells within the own move range (4) and no further.
  ASSERT_TRUE(PressCommand(U"移动")) << "the move button";
  int fourX = 0, fourY = 0, fiveX = 0, fiveY = 0;
  CellFrom(ownX, ownY, 0, 4, fourX, fourY);
  CellFrom(ownX, ownY, 0, 5, fiveX, fiveY);
  ParkMouse();
  EXPECT_TRUE(RunUntil([&] { return MarkShown(fourX, fourY, 4); }, 500)) << "four cells away";
  EXPECT_FALSE(CellShows(fiveX, fiveY, 4)) << "five cells away";
  int nextX = 0, nextY = 0;
  CellFrom(ownX, ownY, 0, 1, nextX, nextY);
  ASSERT_TRUE(MarkShown(nextX, nextY, 4)) << "the move marks the cell";
  Click(nextX, nextY);
  ParkMouse();
  ASSERT_TRUE(RunUntil([&] { return !SeenOf(211).empty(); }));
  const auto move = SeenOf(211).back();
  EXPECT_TRUE(move.valid) << move.reason;
  EXPECT_EQ(move.cellY, y);
  EXPECT_EQ(move.cellX, x + 1);
  // The own figure walks to the cell (the planned path shows beside the own cell's mark, the view follows the
  // figure): the own cell's mark stands alone again.
  ASSERT_TRUE(RunUntil([&] { return !OwnCellPoint(ownX, ownY); }, 500)) << "the walk's path";
  int toX = 0, toY = 0;
  ASSERT_TRUE(RunUntil([&] { return OwnCellPoint(toX, toY); })) << "the own figure walks to the cell";
  // The attack: the attack button, then a click on the marked cell below the own one.
  ASSERT_TRUE(CommandOnCell(U"攻击", 1, 0, 7)) << "the attack marks the cell";
  ASSERT_TRUE(RunUntil([&] { return !SeenOf(215).empty(); }));
  const auto attack = SeenOf(215).back();
  EXPECT_TRUE(attack.valid) << attack.reason;
  EXPECT_EQ(attack.actor, 10001);
  EXPECT_EQ(attack.cellY, y + 1);
  EXPECT_EQ(attack.cellX, x + 1);
  // The server answers the attack with the permit: the own gauge bar is full again.
  ASSERT_TRUE(RunUntil([&] { return OwnCellPoint(toX, toY) && GaugeBarLength(toX, toY) == 35; }));
  // Then it knocks the NPC out: the last of the other side is down, the fight is won and its gains show.
  // The NPC walked next to the own cell's first place, on (15, 15).
  CellFrom(toX, toY, 15 - y, 15 - (x + 1), npcX, npcY);
  // (The gains are read wherever their plate stands: it keeps clear of the fighters.)
  EXPECT_FALSE(e2e::ScreenText::Shown(client_.display.LastFrame(), "得到学点:", 0xFFE0));
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Shown(client_.display.LastFrame(), "得到学点:", 0xFFE0); }))
      << "the won fight's gains";
  // The NPC lies where it walked, on (15, 15): its fallen marker covers that cell.
  EXPECT_TRUE(RunUntil([&] { return FallenMarkerOn(npcX, npcY); }, 100)) << "the fallen NPC on (15, 15), centred at " << npcX << ", " << npcY;
}

}  // namespace
