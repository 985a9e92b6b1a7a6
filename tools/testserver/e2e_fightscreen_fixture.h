// The fight screen's end-to-end tests: the sample fight of the "fight" accounts against the wolf 517 of the
// fight scenario (given a figure), with the fight elements' pictures and, in the traced game, every mark
// the fight screen draws kept for the test.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e_fixture.h"
#include "fight/RV_Screen.h"
#include "foundation/qe_npcdb.h"
#include "platform/files.h"
#include "testsupport/fight_archive_builder.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"

namespace e2e {

// The wolf 517 of the fight scenario with a figure (the NPC table) and the fight elements' pictures, under
// the data folder.
inline void WriteFightWolfAndElements(const std::filesystem::path& share) {
  std::vector<NpcRecord> npcs(2);
  npcs[1].Id = 517;
  npcs[1].Name = "山狼";
  npcs[1].Figure = 5;
  npcs[1].Long29 = npcs[1].Long37 = 500;
  plat::WriteFileAtomic(share / "dat" / "Npc3.Dat", testkit::NpcFileBytes(npcs));
  WriteFightElements(share);
}

// One mark the fight screen drew: 't' text, 'p' picture, 'n' number character, 'b' bar, at its place.
struct TScreenMark {
  char kind;
  int32_t x, y;
  std::string text;
};

// The fight game with the wolf and the fight screen traced into Marks(); the fight screen's hooks go back to empty after each test.
class FightScreenGameTest : public FightGameTest {
 protected:
  void SetUp() override {
    Marks().clear();
    qe_FightScreenTrace = [](const TFightScreenMark& m) { Marks().push_back({m.Kind, m.X, m.Y, std::string(m.Text)}); };
    StartFightClient();
  }
  void WriteFightData(const std::filesystem::path& share) override { WriteFightWolfAndElements(share); }
  void TearDown() override {
    FightGameTest::TearDown();
    qe_FightScreenTrace = nullptr;
    qe_FightScreenHooks = TFightScreenHooks{};
  }

  static std::vector<TScreenMark>& Marks() {
    static std::vector<TScreenMark> marks;
    return marks;
  }
  // A mark of the kind with the text (or, SawStart, a text that starts so) at the place.
  static bool Saw(char kind, const std::string& text, int32_t x, int32_t y) {
    for (const TScreenMark& s : Marks())
      if (s.kind == kind && s.text == text && s.x == x && s.y == y) return true;
    return false;
  }
  static bool SawStart(char kind, const std::string& start, int32_t x, int32_t y) {
    for (const TScreenMark& s : Marks())
      if (s.kind == kind && s.text.rfind(start, 0) == 0 && s.x == x && s.y == y) return true;
    return false;
  }
};

}  // namespace e2e
