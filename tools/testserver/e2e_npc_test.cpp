// NPCs, hunters and map events over real TCP on the headless display, seen and played as a player does: the
// entry puts the own man on sample map 1000 (at (480, 624): the view keeps him at the screen's (400, 300)),
// whose NPCs show their figures at their places; a click on the innkeeper runs his event (speech bubble, talk
// text in the talk window); the gate keeper's door event asks for the scene change with kind 93 and the
// server's kind 8 loads map 1001; the command bar's attack and a click on the smith send the fight request; the
// hunter asks to chase the own man (0x82) when he walks near, reports him lost (0x83) when he runs off, and
// starts its event fight when it catches him.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "e2e_fixture.h"
#include "e2e_hud_look.h"
#include "e2e_npc_look.h"
#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_text_probe.h"
#include "testserver.h"
#include "testsupport/battle_scene_builder.h"
#include "testsupport/figure_builder.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/npc_sample_maps.h"

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kNpcCommandBar = 0x3186;
// The sample figures: inn keeper, smith, gate keeper, bandit, ferryman.
constexpr int kNpcInn = 9001, kNpcSmith = 9002, kNpcGate = 9003, kNpcBandit = 9004, kNpcFerry = 9005;
// Names are drawn in this colour.
constexpr uint16_t kNpcNameColour = 0xFFE0;
// Where the own man's foot point shows while the view follows him.
constexpr int kNpcOwnScreenX = 400, kNpcOwnScreenY = 300;
// The own man's robe, a colour no NPC wears.
constexpr uint16_t kNpcOwnRobe = 0x001F;
// The own man walks 260 map pixels in 2 s: 2.6 a tick.
constexpr double kNpcWalkPerTick = 2.6;

class E2eNpcTest : public e2e::PlayLook<e2e::GameTest> {
 protected:
  void SetUp() override {
    const fs::path prog = WriteFolder();
    const fs::path share = dir_.Path() / "game" / "share";
    // The command bar, its tabs and the attack's icon (the first of the second page), pressed as a player does;
    // the talk window and its page arrow.
    testkit::MrgBuilder menu;
    menu.Add("log010s", e2e::SolidPicture(591, 284, 0x8410));
    e2e::AddFacedCommandBarPictures(menu, {"btn015"}, kNpcCommandBar);
    e2e::AddNpcTalkPictures(menu);
    WriteArchive("pic/menu.mrg", menu);
    e2e::ScreenText::WriteFont(share);
    std::vector<NpcRecord> npcs(2);
    npcs[1].Id = 1001;
    npcs[1].Name = "村长";
    WriteSampleNpcs(std::move(npcs));
    fs::create_directories(share / "map");
    plat::WriteFileAtomic(share / "map" / "1000.evt", WriteMapEventFile(testkit::SampleMap1000()));
    plat::WriteFileAtomic(share / "map" / "1000.map", testkit::SampleMap1000Ground());
    plat::WriteFileAtomic(share / "map" / "1001.evt", WriteMapEventFile(testkit::SampleMap1001()));
    // The battle scene of the hunter's fight and the fight screen's pictures.
    fs::create_directories(share / "FightDat");
    plat::WriteFileAtomic(share / testkit::kSampleBattleSceneFile, testkit::BattleSceneBytes());
    e2e::WriteFightElements(share);
    // The ferry's map has ground of the same size, so that the view follows the man there.
    plat::WriteFileAtomic(share / "map" / "1001.map", testkit::SampleMap1000Ground());
    // The own man's standing figure: a solid robe whose lowest row stands just above his foot point (the tile map
    // places his frames from 42 pixels above it, as a mount's), so that the player sees where he stands.
    testkit::FigureFileBuilder own;
    own.Colour(1, kNpcOwnRobe).Directions(8, [](int, int) {
      return testkit::FigureFrame::Solid(20, 50, 1, -10, testkit::TileMapFootOffsetY(50, testkit::kTileMapMountPlacedFrom));
    });
    plat::WriteFileAtomic(share / "role" / "boy01.mrg", testkit::MrgBuilder()
                                                          .Add("role\\m10000.cp7", own.Build())
                                                          .Add("role\\m10000.cp1", own.Build())
                                                          .Build());
    StartClient(prog);
  }
  // Enters with the account, sets the hour to noon and waits until the inn keeper stands in view.
  void EnterGame(const std::string& account = "npcquiet1") {
    ASSERT_TRUE(GameTest::EnterGame(account));
    Noon();
    ASSERT_TRUE(RunUntil([&] { return FigureShown(kNpcInn); }));
  }
  size_t CountSeen(uint8_t kind) const { return Seen(kind).size(); }
  std::string LastSeen(uint8_t kind) const {
    const auto seen = Seen(kind);
    return seen.empty() ? std::string() : seen.back();
  }

  // ---- figures on the map: a figure of the tile map is drawn at three-quarter size, 24 x 48, standing on its
  // foot point.
  bool FigureShown(int figure) const { return e2e::NpcColourShown(Frame(), NpcFigureColour(figure)); }
  bool FigureFoot(int figure, int& x, int& y) const {
    return e2e::NpcFigureFootOf(Frame(), NpcFigureColour(figure), x, y);
  }
  // The own man's foot point: the middle of his robe's lowest row, on the row below it.
  bool OwnFoot(int& x, int& y) const {
    e2e::NpcColourBox robe;
    if (!e2e::NpcColourBoxOf(Frame(), kNpcOwnRobe, robe)) return false;
    x = (robe.left + robe.right + 1) / 2;
    y = robe.bottom + 1;
    return true;
  }
  // The own man walks by (dx, dy) map pixels, at most 350 each way: a click on the ground that far from where
  // his figure stands (a place on the ground, no figure there; the screen's outer edges scroll), then the
  // ticks the walk takes.
  void WalkBy(int dx, int dy) {
    ASSERT_TRUE(std::abs(dx) <= 350 && std::abs(dy) <= 250);
    int x = 0, y = 0;
    ASSERT_TRUE(OwnFoot(x, y)) << "the own man's figure";
    GameTest::Click(x + dx, y + dy);
    Ticks(static_cast<int>(std::max(std::abs(dx), std::abs(dy)) / kNpcWalkPerTick) + 15);
  }
  // Rests the mouse on the figure (its name plate shows): on his robe's hem (lower down, the ground shows
  // between his legs), so that the pointer's picture lies below the plate.
  void HoverFigure(int footX, int footY) { MoveTo(footX, footY - 20); }
  // The NPC's or hunter's name in its plate over the foot point (the plate's second row, 40 px left of his
  // middle).
  bool NamePlateShows(const std::string& name, int footX, int footY) const {
    return e2e::ScreenText::At(Frame(), name, footX - 40, footY - 82, kNpcNameColour);
  }

  // ---- the talk window, as the look header reads it.
  bool TalkShown() const { return e2e::NpcTalkShown(Frame()); }
  bool NpcPageShows(const std::string& text) const { return e2e::NpcTalkPageShows(Frame(), text); }
  bool SpeakerShows(const std::string& name) const { return e2e::NpcTalkSpeakerShows(Frame(), name); }
  bool NpcArrowShown() const { return e2e::NpcTalkArrowShown(Frame()); }
  bool PlayerArrowShown() const { return e2e::PlayerTalkArrowShown(Frame()); }
  // An answer line of the talk window, found by its words under the question.
  void AnswerTalk(const std::string& words) { ASSERT_NO_FATAL_FAILURE(PlayClickAnswer(words)); }
  // The NPC's page arrow, found by the head drawn on it.
  void PressNpcArrow() {
    int x = 0, y = 0;
    ASSERT_TRUE(e2e::NpcTalkArrowHead(Frame(), x, y)) << "the talk window's page arrow";
    GameTest::Click(x, y);
  }
};

TEST_F(E2eNpcTest, NpcsEventsDoorsFightsAndHunters) {
  EnterGame();
  // ---- map 1000: the inn keeper (480, 480) and the gate keeper (672, 480) stand at their places, 144 px above
  // the own man's row; the smith wanders in view; the bandit's home (1440, 480) lies beyond the right edge.
  int innX = 0, innY = 0, gateX = 0, gateY = 0;
  ASSERT_TRUE(RunUntil([&] { return FigureFoot(kNpcInn, innX, innY) && FigureFoot(kNpcGate, gateX, gateY); }, 50));
  EXPECT_EQ(innX, kNpcOwnScreenX + 480 - 480);
  EXPECT_EQ(innY, kNpcOwnScreenY + 480 - 624);
  EXPECT_EQ(gateX, kNpcOwnScreenX + 672 - 480);
  EXPECT_EQ(gateY, innY);
  EXPECT_TRUE(FigureShown(kNpcSmith));
  EXPECT_FALSE(FigureShown(kNpcBandit));
  // The own man stands in the view's middle.
  int ownX = 0, ownY = 0;
  ASSERT_TRUE(OwnFoot(ownX, ownY)) << "the own man's figure";
  EXPECT_EQ(ownX, kNpcOwnScreenX);
  EXPECT_EQ(ownY, kNpcOwnScreenY);
  // The inn keeper's figure is drawn only about his foot point.
  e2e::NpcColourBox inn;
  ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), NpcFigureColour(kNpcInn), inn));
  EXPECT_TRUE(inn.left >= innX - 24 && inn.right < innX + 24 && inn.top >= innY - 130 && inn.bottom <= innY);
  // His name shows in his plate while the mouse rests on him.
  HoverFigure(innX, innY);
  EXPECT_TRUE(RunUntil([&] { return NamePlateShows("客栈老板", innX, innY); }, 10));

  // ---- a click on the inn keeper, the man first a step north (from where he entered, the bubble would lie
  // above the view's top edge): the event report, the speech bubble, the talk text.
  WalkBy(0, -50);
  const int before = innY;
  ASSERT_TRUE(FigureFoot(kNpcInn, innX, innY));
  ASSERT_EQ(innY, before + 50);
  ClickFigureOfColour(NpcFigureColour(kNpcInn));
  ASSERT_TRUE(RunUntil([&] { return TalkShown(); }, 50));
  const std::string talk = "小店有上好的酒菜，客官要住店还是打尖？";
  EXPECT_TRUE(RunUntil([&] { return NpcPageShows(talk); }, 10));
  // The bubble: 40 px right of his middle and 190 px above his foot (he stands left of the view's middle).
  EXPECT_TRUE(e2e::ScreenText::At(Frame(), "客官里边请！", innX + 60, innY - 190, kNpcNameColour));
  EXPECT_TRUE(RunUntil([&] { return CountSeen(0x6B) == 1; }, 20));
  // He asks it: the player answers by one of its two lines (no page arrow); 打尖 gets his word about the
  // meal (the branch's report), which the arrow closes and which releases the effect.
  EXPECT_TRUE(SpeakerShows("客栈老板"));
  EXPECT_FALSE(NpcArrowShown());
  ASSERT_NO_FATAL_FAILURE(AnswerTalk("打尖"));
  ASSERT_TRUE(RunUntil([&] { return NpcPageShows("好嘞，酒菜马上就来！"); }, 50));
  EXPECT_EQ(CountSeen(0x6B), 2u);
  ASSERT_TRUE(NpcArrowShown());
  PressNpcArrow();
  ASSERT_TRUE(RunUntil([&] { return !TalkShown(); }, 20));

  // ---- the command bar's attack (Ctrl+4, its fight page, the icon named "PK战斗"), then a click on the smith:
  // the fight request with his map word.
  ASSERT_NO_FATAL_FAILURE(PlayPressCommand(U"战斗", U"PK战", "PK战斗"));
  ClickFigureOfColour(NpcFigureColour(kNpcSmith));
  ASSERT_TRUE(RunUntil([&] { return CountSeen(0x30) == 1; }, 50));
  const std::string fight = LastSeen(0x30);
  ASSERT_EQ(fight.size(), 28u);
  EXPECT_EQ(fight.substr(0, 11), std::string("\x30\x00\x00\x00\x00\x01\x00\x00\x01\x00\x01", 11));
  EXPECT_EQ(fight.substr(11, 4), std::string("\xE8\x03\x00\x00", 4));
  EXPECT_EQ(fight.substr(19, 4), std::string("\x04\x00\x00\x00", 4));
  EXPECT_EQ(static_cast<uint8_t>(fight[27]), Tqe_MsgSender::CheckByte(fight.substr(0, 27)));

  // ---- the hunter notices the own man walking near (to (1100, 574)), asks to chase him and comes for him; he
  // runs off to the left until it leaves its ground and reports him lost; it is back at home when he returns,
  // and catches him there.
  WalkBy(350, 0);
  WalkBy(270, 0);
  ASSERT_TRUE(RunUntil([&] { return CountSeen(0x82) == 1; }));
  EXPECT_EQ(LastSeen(0x82), std::string("\x82\x00\x00", 3));
  // Home shows at x 740 here; the chase takes the bandit well beyond the 110 px it roams.
  int banditX = 0, banditY = 0;
  ASSERT_TRUE(RunUntil([&] { return FigureFoot(kNpcBandit, banditX, banditY) && banditX < 740 - 130; }, 300))
      << banditX;
  WalkBy(-350, 0);
  ASSERT_TRUE(RunUntil([&] { return CountSeen(0x83) >= 1; }, 100));
  EXPECT_EQ(LastSeen(0x83), std::string("\x83\x00\x00", 3));
  ASSERT_TRUE(RunUntil([&] { return !FigureShown(kNpcBandit); }, 20)) << "gone home";
  WalkBy(350, 0);
  // It roams about home, at times past the view's right edge (x 850) or a little beyond its 110 px where the
  // ground is taken: a few seconds' watch sees it near home.
  ASSERT_TRUE(RunUntil([&] {
    return FigureFoot(kNpcBandit, banditX, banditY) && std::abs(banditX - 740) <= 112 &&
           std::abs(banditY - (kNpcOwnScreenY + 480 - 574)) <= 112;
  }, 300)) << banditX << ", " << banditY;
  ASSERT_TRUE(RunUntil([&] { return CountSeen(0x30) == 2; }));
  const std::string hunterFight = LastSeen(0x30);
  ASSERT_EQ(hunterFight.size(), 28u);
  EXPECT_EQ(hunterFight[10], 3);  // fight kind 3, the current hunter (id 0) as the opponent
  EXPECT_EQ(hunterFight.substr(21, 2), std::string("\xF5\x01", 2));  // the event's fight code 501
  // It caught him: it stands still beside him, waiting for the fight.
  ASSERT_TRUE(FigureFoot(kNpcBandit, banditX, banditY));
  EXPECT_LT(std::hypot(banditX - kNpcOwnScreenX, banditY - kNpcOwnScreenY), 62.0);
  Ticks(50);
  int stillX = 0, stillY = 0;
  ASSERT_TRUE(FigureFoot(kNpcBandit, stillX, stillY));
  EXPECT_EQ(stillX, banditX);
  EXPECT_EQ(stillY, banditY);

  // ---- the server puts him beside the gate keeper (the map taken afresh ends the fight's wait); the gate
  // keeper's door: kind 93 to map 1001, the server's kind 8 loads it.
  server_->Push(8, plat::ByteWriter().U16(1000).U16(640).U16(480).U8(6).Take());
  ASSERT_TRUE(RunUntil([&] { return FigureFoot(kNpcGate, gateX, gateY) && gateX == kNpcOwnScreenX + 32; }, 50));
  ClickFigureOfColour(NpcFigureColour(kNpcGate));
  ASSERT_TRUE(RunUntil([&] { return FigureShown(kNpcFerry); }, 100));
  const std::string change = LastSeen(0x5D);
  ASSERT_GE(change.size(), 8u);
  EXPECT_EQ(change.substr(0, 7), std::string("\x5D\xE9\x03\xE0\x01\xE0\x01", 7));
  // Map 1001 holds the ferryman alone (576, 480), and the own man stands at (480, 480).
  Ticks(2);
  EXPECT_FALSE(FigureShown(kNpcInn));
  EXPECT_FALSE(FigureShown(kNpcGate));
  EXPECT_FALSE(FigureShown(kNpcBandit));
  int ferryX = 0, ferryY = 0;
  ASSERT_TRUE(FigureFoot(kNpcFerry, ferryX, ferryY));
  EXPECT_EQ(ferryX, kNpcOwnScreenX + 576 - 480);
  EXPECT_EQ(ferryY, kNpcOwnScreenY);
  HoverFigure(ferryX, ferryY);
  EXPECT_TRUE(RunUntil([&] { return NamePlateShows("渡船老翁", ferryX, ferryY); }, 10));
}

// The hunter that catches the own man starts its fight: his catch's fight request is answered with the
// server's fight start and the move ranges; the wolf comes next to the own man on its turn, and the escape
// (Ctrl+E once the own gauge is full) is granted and leads back to the NPC map.
TEST_F(E2eNpcTest, TheHuntersCatchStartsItsFight) {
  std::vector<std::string> lines;
  server_->log = [&](const std::string& line) { lines.push_back(line); };
  // How often the server answered with the kind.
  const auto answers = [&](const char* kind) {
    const std::string end = std::string("answered kind ") + kind;
    int n = 0;
    for (const std::string& l : lines)
      n += l.size() >= end.size() && l.compare(l.size() - end.size(), end.size(), end) == 0;
    return n;
  };
  const auto answered = [&](const char* kind) { return answers(kind) > 0; };
  EnterGame("npc1");
  // The server puts him 140 px left of the bandit.
  server_->Push(8, plat::ByteWriter().U16(1000).U16(1300).U16(480).U8(6).Take());
  ASSERT_TRUE(RunUntil([&] { return FigureShown(kNpcBandit); }, 100));
  ASSERT_TRUE(RunUntil([&] { return CountSeen(0x30) == 1; }));
  EXPECT_EQ(LastSeen(0x30)[10], 3);  // the hunter's fight
  ASSERT_TRUE(RunUntil([&] { return answered("209"); }, 50));
  EXPECT_TRUE(answered("213")) << "the gauges and move ranges";
  ASSERT_TRUE(RunUntil([&] { return answered("212"); }, 6000)) << "the wolf walks next to the own man";
  ASSERT_TRUE(RunUntil([&] {
    if (CountSeen(249) > 0) return true;
    KeyEvent(plat::InputType::KeyDown, plat::Key::Control);
    KeyPress(plat::Key::E, plat::kCtrl);
    KeyEvent(plat::InputType::KeyUp, plat::Key::Control);
    Ticks(20);
    return false;
  }, 300)) << "the escape asked for";
  const int mapChanges = answers("8");
  ASSERT_TRUE(RunUntil([&] { return CountSeen(229) + CountSeen(230) > 0; })) << "the escape reported";
  ASSERT_TRUE(RunUntil([&] { return answers("8") > mapChanges; }, 200)) << "back to the NPC map";
}

// The ferryman asks whether the man wants to cross: 不坐了 leaves him where he is; 坐船过河 has the ferryman
// speak his line in the talk window under his own name, and ferries the man only once the talk is closed.
TEST_F(E2eNpcTest, TheFerrymanAsksAndSpeaksBeforeTheCrossing) {
  EnterGame();
  server_->Push(8, plat::ByteWriter().U16(1001).U16(480).U16(480).U8(4).Take());
  ASSERT_TRUE(RunUntil([&] { return FigureShown(kNpcFerry); }, 100));
  ClickFigureOfColour(NpcFigureColour(kNpcFerry));
  ASSERT_TRUE(RunUntil([&] { return TalkShown() && NpcPageShows("客官要坐船过河吗？"); }, 50));
  EXPECT_TRUE(SpeakerShows("渡船老翁"));
  EXPECT_FALSE(NpcArrowShown());
  const size_t changes = CountSeen(0x5D);
  ASSERT_NO_FATAL_FAILURE(AnswerTalk("不坐了"));
  ASSERT_TRUE(RunUntil([&] { return !TalkShown(); }, 20));
  Ticks(50);
  EXPECT_TRUE(FigureShown(kNpcFerry)) << "no crossing without a yes";
  EXPECT_EQ(CountSeen(0x5D), changes);

  ClickFigureOfColour(NpcFigureColour(kNpcFerry));
  ASSERT_TRUE(RunUntil([&] { return TalkShown() && NpcPageShows("客官要坐船过河吗？"); }, 50));
  ASSERT_NO_FATAL_FAILURE(AnswerTalk("坐船过河"));
  ASSERT_TRUE(RunUntil([&] { return NpcPageShows("坐稳了，回城喽！"); }, 50));
  EXPECT_TRUE(RunUntil([&] { return SpeakerShows("渡船老翁"); }, 10));
  // He speaks it: his page in the upper text area, his arrow shown and the player's not.
  EXPECT_TRUE(NpcPageShows("坐稳了，回城喽！"));
  EXPECT_TRUE(NpcArrowShown());
  EXPECT_FALSE(PlayerArrowShown());
  Ticks(50);
  EXPECT_TRUE(TalkShown());
  EXPECT_TRUE(FigureShown(kNpcFerry));
  EXPECT_FALSE(FigureShown(kNpcInn));
  PressNpcArrow();  // the arrow on the last page closes the talk
  ASSERT_TRUE(RunUntil([&] { return FigureShown(kNpcInn) && !FigureShown(kNpcFerry); }, 100));
}

// The frame itself draws the NPCs in view at their places, and the hunter once it is in view: the bandit's
// figure is not drawn while his home lies beyond the view's right edge, and shows at home when the man walks
// near. (A hidden NPC leaves the draw list: the NPC unit's draw list test.)
TEST_F(E2eNpcTest, NpcsAndTheHunterAreDrawnInTheFrame) {
  EnterGame();
  int innX = 0, innY = 0, gateX = 0, gateY = 0;
  ASSERT_TRUE(RunUntil([&] { return FigureFoot(kNpcInn, innX, innY) && FigureFoot(kNpcGate, gateX, gateY); }, 50));
  EXPECT_EQ(gateX - innX, 672 - 480);
  EXPECT_TRUE(FigureShown(kNpcSmith));
  EXPECT_FALSE(FigureShown(kNpcBandit));
  // Walked to (830, 624): home (1440, 480) shows at (1010, 156), beyond the edge; at (1180, 624) at (660, 156).
  WalkBy(350, 0);
  EXPECT_FALSE(FigureShown(kNpcBandit));
  WalkBy(350, 0);
  int banditX = 0, banditY = 0;
  ASSERT_TRUE(RunUntil([&] { return FigureFoot(kNpcBandit, banditX, banditY); }, 300));
  EXPECT_LE(std::abs(banditX - (kNpcOwnScreenX + 1440 - 1180)), 112);
  EXPECT_LE(std::abs(banditY - (kNpcOwnScreenY + 480 - 624)), 112);
  // The mouse on him (he may roam on): his name in his plate.
  EXPECT_TRUE(RunUntil([&] {
    if (!FigureFoot(kNpcBandit, banditX, banditY)) return false;
    HoverFigure(banditX, banditY);
    return FigureFoot(kNpcBandit, banditX, banditY) && NamePlateShows("山贼", banditX, banditY);
  }, 20));
}

// With name plates off, the NPC the mouse rests on shows his name above his head in the presented frame, and
// the plate goes once the mouse leaves him.
TEST_F(E2eNpcTest, TheHoveredNpcShowsHisNamePlate) {
  EnterGame();
  int sx = 0, sy = 0;
  ASSERT_TRUE(RunUntil([&] { return FigureFoot(kNpcInn, sx, sy); }, 50));
  MoveTo(sx + 300, sy - 64);
  Ticks(3);
  EXPECT_FALSE(NamePlateShows("客栈老板", sx, sy));
  HoverFigure(sx, sy);
  Ticks(3);
  EXPECT_TRUE(NamePlateShows("客栈老板", sx, sy));
  MoveTo(sx + 300, sy - 64);
  Ticks(3);
  EXPECT_FALSE(NamePlateShows("客栈老板", sx, sy));
}

// The innkeeper on the sample data as a player meets him: he asks, and 住店 brings the night's price in the
// yes/no question (the server answers the room's report); the yes asks the server for the rest (57 03).
class E2eInnSampleTest : public e2e::PlayLook<e2e::SampleGameTest> {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  // A click on the innkeeper of the NPC map, who asks 住店 or 打尖.
  void AskTheInnkeeper() {
    ASSERT_TRUE(EnterGame("npcquiet1"));
    Noon();
    Wait(50);
    ClickFigureOfColour(NpcFigureColour(kNpcInn));
    int x = 0, y = 0;
    ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "客官要住店还是打尖？", x, y); }, 100));
  }
};

// 打尖 gets the innkeeper's word about the meal, "好嘞，酒菜马上就来！", every character in a glyph of its own: 嘞,
// a GB character that Big5 lacks, is drawn with the glyph the sample font gives it, not the white square that
// stands for a character without a glyph.
TEST_F(E2eInnSampleTest, TheMealAnswerDrawsEachCharacterWithItsOwnGlyph) {
  ASSERT_NO_FATAL_FAILURE(AskTheInnkeeper());
  ASSERT_NO_FATAL_FAILURE(PlayClickAnswer("打尖"));
  int x = 0, y = 0;
  const std::string meal = "好嘞，酒菜马上就来！";
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), meal, x, y); }, 100)) << "the word about the meal";
  const auto ink = e2e::ScreenText::Look("好").ink.front();
  const uint16_t colour = FramePixel(x + ink.first, y + ink.second);
  EXPECT_TRUE(e2e::ScreenText::At(Frame(), "好嘞", x, y, colour));
  EXPECT_FALSE(e2e::ScreenText::At(Frame(), "好□", x, y, colour)) << "嘞 drawn as the white square";
}

TEST_F(E2eInnSampleTest, TheInnkeepersRoomCostsTheNightsPriceOnceThePlayerSaysYes) {
  ASSERT_NO_FATAL_FAILURE(AskTheInnkeeper());
  ASSERT_NO_FATAL_FAILURE(PlayClickAnswer("住店"));
  ASSERT_TRUE(RunUntil([&] { return DialogSays("休息要花银两 20 ,要休息吗?"); }, 200)) << "the night's price";
  EXPECT_TRUE(Seen(0x57).empty()) << "nothing is paid before the yes";
  ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true));
  EXPECT_TRUE(RunUntil([&] {
    for (const std::string& m : Seen(0x57))
      if (m.size() >= 2 && m[1] == 3) return true;
    return false;
  }, 100)) << "the rest request";
}

}  // namespace
