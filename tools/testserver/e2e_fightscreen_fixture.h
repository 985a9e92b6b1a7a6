// The fight screen's end-to-end tests: the sample fight of the "fight" accounts against the wolf 517 of the
// fight scenario (given a figure), with the fight elements' pictures and a font whose glyphs can be read off
// the frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "e2e_fixture.h"
#include "e2e_text_probe.h"
#include "foundation/qe_npcdb.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "testsupport/fight_archive_builder.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"

namespace e2e {

// The wolf 517 of the fight scenario with a figure (the NPC table) and the fight elements' pictures, under
// the data folder.
inline void WriteFightWolfAndElements(const std::filesystem::path& share, int32_t figure = 5) {
  std::vector<NpcRecord> npcs(2);
  npcs[1].Id = 517;
  npcs[1].Name = "山狼";
  npcs[1].Figure = figure;
  npcs[1].Long29 = npcs[1].Long37 = 500;
  plat::WriteFileAtomic(share / "dat" / "Npc3.Dat", testkit::NpcFileBytes(npcs));
  WriteFightElements(share);
}

// The fight game that waits for the own combatant to stand still on the screen.
class FightRestingGameTest : public FightGameTest {
 protected:
  // (x, y): the own cell's centre on the screen, from its mark, once the mark stood still for ten frames.
  bool OwnCellAtRest(int& x, int& y) {
    int still = 0, lastX = -1, lastY = -1;
    return RunUntil([&] {
      if (!OwnCellPoint(x, y)) return false;
      still = x == lastX && y == lastY ? still + 1 : 0;
      lastX = x;
      lastY = y;
      return still >= 10;
    });
  }
};

// The fight game with the wolf, read off the drawn frame: the data folder's font gives every glyph a pattern
// of its own, so the texts the fight screen draws are found by their ink.
class FightScreenGameTest : public FightRestingGameTest {
 protected:
  void WriteFightData(const std::filesystem::path& share) override {
    WriteFightWolfAndElements(share);
    ScreenText::WriteFont(share);
  }
  // Where the frame shows the text in the colour.
  bool TextShown(std::string_view text, uint16_t colour, int& x, int& y) const {
    return ScreenText::Find(client_.display.LastFrame(), text, colour, x, y);
  }
  bool TextShown(std::string_view text, uint16_t colour) const {
    int x = 0, y = 0;
    return TextShown(text, colour, x, y);
  }
  bool TextAt(std::string_view text, int x, int y, uint16_t colour) const {
    return ScreenText::At(client_.display.LastFrame(), text, x, y, colour);
  }
  // The server places both combatants where the screen shows them: the own on cell (20, 20) with life 1000,
  // the NPC on (24, 21). (x, y): the own cell's centre on the screen, from its mark, once it stands still.
  bool PlaceInView(int& x, int& y) {
    plat::ByteWriter list;
    list.U16(2);
    list.U32(10001).U8(1).U8(20).U8(20).U8(0).U32(1000).U16(0).U8(0).U8(0).U32(0);
    list.U32(100000517).U8(2).U8(24).U8(21).U8(0).U32(500).U16(0).U8(0).U8(0).U32(0);
    server_->Push(220, list.Take());
    return OwnCellAtRest(x, y);
  }
};

}  // namespace e2e
