// The slot machine and the family-181 messages over real TCP on the headless display (account "slot2", whose
// entry the server answers with the town's effect 96, the prize choice at (150, 60), and a short-message
// result): nine prizes picked by clicks and confirmed reach the server, whose answer opens the slot window at
// (230, 14); its start button asks for a spin, the server's prize runs the light until it stops (the strips
// turn to their second halves), and the collect area collects and leaves. The prizes are picked by their rows'
// names. The server's forced rename asks for
// a name that reaches the server. The server's zodiac draw (169/212 2) shows the band across the top.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "e2e_notice_look.h"
#include "e2e_fixture.h"
#include "e2e_sample_fixture.h"
#include "e2e_text_probe.h"
#include "e2e_caption_probe.h"
#include "e2e_faced_picture.h"
#include "e2e_large_text_probe.h"
#include "e2e_play_look.h"
#include "e2e_table_hand.h"
#include "features/lottery/qe_slotmachine.h"
#include "map/Dorn_EventPackWriter.h"
#include "platform/files.h"
#include "testsupport/npc_sample_maps.h"

namespace {

constexpr uint16_t kChoiceColour = 0x18C3, kMachineColour = 0x3186, kCollectLit = 0xFEA0, kCollectDim = 0x8C40,
                   kBandColour = 0x2D6B;

class E2eSlotTest : public e2e::PlayLook<e2e::GameTest> {
 protected:
  void SetUp() override {
    // Every prize of the three groups has a name the choice's rows show: SlotA00, SlotB01, SlotC02 ...
    testkit::ShellFixtureOptions options;
    options.items.resize(1);
    for (int g = 0; g < 3; ++g)
      for (size_t i = 0; i < SlotPrizeGroup(g).size(); ++i) {
        ItemRecord r;
        r.Code = SlotPrizeGroup(g)[i];
        r.Name = SlotPrizeName(g, static_cast<int>(i));
        options.items.push_back(r);
      }
    const auto prog = WriteFolder(options);
    testkit::MrgBuilder menu;
    menu.Add("ash005", e2e::SolidPicture(600, 400, kChoiceColour));
    menu.Add("LabaForm", e2e::SolidPicture(522, 480, kMachineColour));
    std::vector<uint16_t> strip(184 * 41);
    for (size_t i = 0; i < strip.size(); ++i) strip[i] = i % 184 < 92 ? kCollectLit : kCollectDim;
    menu.Add("LabaB1", testkit::PlainPicEntryBytes(184, 41, strip));
    // The spin button's 开始, the close box's cross and the choice's confirm word, as on the sample data.
    menu.Add("LabaB4", e2e::FacedPicture("LabaB4", 40, 40, 0xF800));
    menu.Add("cls002", e2e::FacedPicture("cls002", 32, 16, 0x4208));
    menu.Add("Band", e2e::SolidPicture(800, 101, kBandColour));
    for (const char* button : {"log011", "log011s"}) menu.Add(button, e2e::FacedPicture(button, 96, 20, 0x4208));
    AddTextInputPicture(menu);
    WriteArchive("pic/menu.mrg", menu);
    TMapEventFileSpec town = testkit::SampleMap1001();
    town.Effects.push_back({.Id = 96, .Kind = 19, .Command = kSlotChoiceEffect});
    const std::filesystem::path share = dir_.Path() / "game" / "share";
    std::filesystem::create_directories(share / "map");
    plat::WriteFileAtomic(share / "map" / "1001.evt", WriteMapEventFile(town));
    e2e::ScreenText::WriteFont(share);
    StartClient(prog);
  }
  // The collect strip in its dim half: its first pixel in reading order, moved in by 10 pixels.
  bool SlotCollectDim(int& x, int& y) const {
    for (int py = 0; py + 10 < 600; ++py)
      for (int px = 0; px + 10 < 800; ++px)
        if (FramePixel(px, py) == kCollectDim && FramePixel(px + 10, py + 10) == kCollectDim) {
          x = px + 10, y = py + 10;
          return true;
        }
    return false;
  }
  static std::string SlotPrizeName(int group, int row) {
    return std::string("Slot") + static_cast<char>('A' + group) + static_cast<char>('0' + row / 10) +
           static_cast<char>('0' + row % 10);
  }
  // Picks a prize by its row's name (the pointer moved off the rows first, so that the row shows plain).
  void ClickRow(int group, int row) {
    const std::string name = SlotPrizeName(group, row);
    ASSERT_TRUE(ParkPointerAway());
    Ticks(1);
    int x = 0, y = 0;
    ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), name, x, y); }, 20)) << name;
    Click(x + 4, y + 7);
  }
};

TEST_F(E2eSlotTest, NinePicksOpenTheMachineWhoseSpinStopsOnThePrizeAndCollects) {
  ASSERT_TRUE(EnterGame("slot2"));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(150 + 300, 60 + 390) == kChoiceColour; })) << "the prize choice";
  // The notice is read whole in the part of the chat strip left of the choice window (16 columns), too narrow
  // for it: every glyph stands still in view there for a reader's time.
  e2e::StripReadingWatch sent("简讯发送成功  剩余点数:50点", 0xFFFF, 16);
  EXPECT_TRUE(RunUntil([&] { return sent.Seen(Frame()); })) << "not read: " << sent.Unread();
  ASSERT_NO_FATAL_FAILURE(ClickRow(0, 2));
  for (int r = 0; r < 3; ++r) ASSERT_NO_FATAL_FAILURE(ClickRow(1, r));
  for (int r = 0; r < 5; ++r) ASSERT_NO_FATAL_FAILURE(ClickRow(2, r));
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("确定"));  // the choice's confirm
  const std::string choice = std::string("\x31\x3F\x8E\x85\x2E\x86\x06\x86\x1A\x86\x45\xE3\x0A\x6E\x2D\x6E\x08\x6E\x0F\xE4", 20);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(choice); }));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(340, 250) == kMachineColour; })) << "the slot window at (230, 14)";
  EXPECT_EQ(FramePixel(446 + 10, 292 + 10), kCollectLit);
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("开始"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\x40", 2)); }));
  // The light runs for 3.4 s at least, then the strips show their second halves.
  ASSERT_TRUE(RunUntil([&] { return FramePixel(446 + 10, 292 + 10) == kCollectDim; }, 4000));
  int collectX = 0, collectY = 0;
  ASSERT_TRUE(SlotCollectDim(collectX, collectY)) << "the collect strip";
  Click(collectX, collectY);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\x41\x03", 3)) && ServerSaw(std::string("\x31\x42", 2)); }));
  EXPECT_TRUE(RunUntil([&] { return FramePixel(340, 250) != kMachineColour; })) << "the window goes";
  // The server's line on the collected prize (the A pick, 34190) in the chat pane.
  EXPECT_TRUE(RunUntil([&] { return e2e::ChatPaneShows(Frame(), "系统讯息: 拉霸领奖", 0x07FF); }, 200)) << "the collect's line";
}

TEST_F(E2eSlotTest, TheForcedRenameSendsATypedName) {
  ASSERT_TRUE(EnterGame("slot3"));
  server_->Push(181, std::string{29});
  e2e::StripNoticeWatch taken("此名字已有人使用");
  ASSERT_TRUE(ParkPointerAway());  // off the dialog's buttons
  ASSERT_TRUE(RunUntil([&] {
    taken.Seen(Frame());
    return TextInputShown(kPlainTextInput);
  }));
  ASSERT_TRUE(TypeIntoTextInput(kPlainTextInput, "Rider7"));
  EXPECT_TRUE(RunUntil([&] { return taken.Seen(Frame()); })) << "the name is taken";
  ASSERT_TRUE(RunUntil([&] { return !Seen(0x94).empty(); }));
  EXPECT_NE(Seen(0x94).back().find("Rider7"), std::string::npos);
  EXPECT_EQ(Seen(0x94).back().substr(0, 2), std::string("\x94\x12", 2));
}

}  // namespace

namespace {

TEST_F(E2eSlotTest, TheZodiacDrawShowsTheBandAndHidesIt) {
  ASSERT_TRUE(EnterGame("slot4"));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(150 + 300, 60 + 390) == kChoiceColour; }));
  int closeX = 0, closeY = 0;
  ASSERT_TRUE(e2e::PlayCloseBox(Frame(), closeX, closeY)) << "the prize choice's close box";
  Click(closeX, closeY);  // the prize choice closes
  ASSERT_TRUE(RunUntil([&] { return FramePixel(150 + 300, 60 + 390) != kChoiceColour; }));
  server_->Push(169, std::string{static_cast<char>(212), 2, 5});
  ASSERT_TRUE(RunUntil([&] { return FramePixel(700, 20) == kBandColour; })) << "the band at the top";
  EXPECT_TRUE(RunUntil([&] { return FramePixel(700, 20) != kBandColour; }, 4000)) << "hidden after six seconds";
}

}  // namespace

namespace {

// The demo's "slot1" on the sample data, played as its row in ACCOUNTS.md tells: the prizes picked by their rows'
// names, the ring of the slot window shows the picks (the quiz prize 智力奖品丙 picked three times among them),
// the spin stops on the A pick 白虎刀, whose prize line shows, and the collect's chat line names it.
// Played with the person hand (e2e_table_hand.h): every pointer move and click glides at a hand's speed, lands a
// few pixels off its aim, and the player takes his reaction time after it.
class E2eSlotSampleTest : public e2e::PersonHandTest<e2e::PlayLook<e2e::SampleGameTest>> {
 protected:
  // The sample collect strip: held down (dim) while the light runs, up and lit once a click counts.
  static constexpr uint16_t kSampleStripDown = 0x8C40, kSampleStripUp = 0xFEA0;
  bool CollectUp() const { return FramePixel(446 + 10, 292 + 10) == kSampleStripUp; }
  // Whether the strip with the caption shows the half of the colour: its body left of the caption.
  bool StripShows(const std::string& caption, uint16_t colour) const {
    e2e::PictureCaption::Box box;
    return e2e::PictureCaption::Find(Frame(), caption, box) && FramePixel(box.x - 8, box.CentreY()) == colour;
  }
  // The sample strips' halves: 押左 and 押右 held down (dim) or up (lit).
  static constexpr uint16_t kLeftDown = 0x8010, kLeftUp = 0xF81F, kRightDown = 0x0410, kRightUp = 0x07FF;
  void SetUp() override {
    StartOnSampleData(&e2e::ScreenText::Font());
    PlayAtPersonsPace();
    UsePersonHand();
  }
  // The start button 开始 clicked by the hand as ClickAt does it (aim, rest, press, hold, let go). The game
  // clock's time once the press has gone in is kept: the light starts when the server's answer comes, a tick
  // after that at the soonest, and the button may act on the press, so the hold and the let-go run on the
  // light's time.
  void ClickStart() {
    MoveTo(790, 440);
    Ticks(1);
    e2e::PictureCaption::Box box;
    ASSERT_TRUE(RunUntil([&] { return e2e::PlayCaptionShown(Frame(), "开始", box); }, 20)) << "开始";
    Hand().AimAt(box.CentreX(), box.CentreY());
    Hand().Press();
    pressedAt_ = client_.clock.monotonic;
    Hand().Wait(3);
    Hand().Release();
  }
  int64_t pressedAt_ = 0;
  void ClickPrize(const std::string& name) {
    ASSERT_TRUE(ParkPointerAway());
    Ticks(1);
    int x = 0, y = 0;
    ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), name, x, y); }, 20)) << name;
    Click(x + 4, y + 7);
  }
  // Whether the prize line under the ring's middle reads the text (large, in its orange).
  bool PrizeLineShows(const std::string& text) const {
    int x = 0, y = 0;
    return e2e::LargeScreenText::Find(Frame(), text, 0xFE04, x, y);
  }
  // The prizes picked, confirmed, and the start button pressed: the light runs.
  void StartTheSpin() {
    for (const char* name : {"白虎刀", "金丝软甲", "护心镜", "虎皮靴", "千年人参", "赤芝", "智力奖品丙", "乾坤袋", "蟠桃"})
      ASSERT_NO_FATAL_FAILURE(ClickPrize(name));
    ASSERT_NO_FATAL_FAILURE(PlayClickWords("确定"));  // the choice's confirm: the server opens the slot window
    ASSERT_NO_FATAL_FAILURE(PlayClickWords("开始"));
    ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\x40", 2)); }));
  }
  // The left end of the double-up lamp (a white block some 100 pixels wide), -1 when none shows.
  int LampLeft() const {
    for (int y = 0; y < 600; y += 4)
      for (int x = 0; x + 90 < 800; ++x) {
        int run = 0;
        while (x + run < 800 && FramePixel(x + run, y) == 0xFFFF) ++run;
        if (run >= 94) return x;
        x += run;
      }
    return -1;
  }
  // The ring's cells showing the word (the cells' pictures write their prizes' names).
  int CellsShowing(const std::string& word) const {
    int n = 0;
    for (int y = 32; y <= 372; y += 68)
      for (int x = 254; x <= 662; x += 68) {
        e2e::PictureCaption::Box box;
        if (e2e::PictureCaption::FindInRect(Frame(), sampledata::FromGbk(word), x, y, x + 60, y + 60, box)) ++n;
      }
    return n;
  }
};

TEST_F(E2eSlotSampleTest, TheRingShowsThePicksAndTheCollectNamesThePrize) {
  ASSERT_TRUE(EnterGame("slot1"));
  for (const char* name : {"白虎刀", "金丝软甲", "护心镜", "虎皮靴", "千年人参", "赤芝", "智力奖品丙", "乾坤袋", "蟠桃"})
    ASSERT_NO_FATAL_FAILURE(ClickPrize(name));
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("确定"));  // the choice's confirm: the server opens the slot window
  ASSERT_NO_FATAL_FAILURE(ClickStart());
  // The ring: 智力奖品丙 on three cells (its name on two lines: 智力奖 and 品丙), 白虎刀 on one, nothing unpicked.
  EXPECT_EQ(CellsShowing("品丙"), 3) << "the picked quiz prize";
  EXPECT_EQ(CellsShowing("白虎刀"), 1) << "the A pick";
  EXPECT_EQ(CellsShowing("何首乌"), 0);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\x40", 2)); }));
  // The light runs 3.4 s at least, slowing, and stops when it next comes to the prize: within 12.2 s. Meanwhile
  // the notice strip beside the window tells how long the prize waits to be collected before the double-up
  // takes it, read whole there.
  e2e::StripReadingWatch told("拉霸：奖品请在开始后25秒内领取，逾时即进入赌倍", e2e::kStripWhite);
  // The light's time on the game clock from the press to the first frame with the collect strip up; at most the
  // hold, the let-go and the server's round trip (some 100 ms) more than the light's own 12.2 s.
  int64_t stoppedAt = 0;
  ASSERT_TRUE(RunUntil([&] {
    told.Seen(Frame());
    if (stoppedAt == 0 && CollectUp()) stoppedAt = client_.clock.monotonic;
    return stoppedAt != 0 && told.Read();
  }, 1200)) << "the light stops (" << (stoppedAt != 0) << ") and the collect's time is told; not read: " << told.Unread();
  EXPECT_GT(stoppedAt - pressedAt_, 3400) << "the light's time";
  EXPECT_LE(stoppedAt - pressedAt_, 12200 + 100) << "the light's time";
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("领取"));  // the collect strip
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\x41\x03", 3)); }));
  EXPECT_TRUE(RunUntil([&] { return e2e::ChatPaneShows(Frame(), "拉霸领奖：白虎刀", 0x07FF); }, 200))
      << "the collect's line names the prize";
}

}  // namespace

namespace {

// While the light runs the strips are held down, and a click on 押左 then places no bet: once the light stops
// they come up. A prize left uncollected is put to the double-up by the server: the player bets on the left lamp
// (押左, which stays down while 押右 is up), the lamps run, the bet is lost ("赌倍失败", the prize line " X 0"),
// 领取 collects nothing and the close box leaves.
TEST_F(E2eSlotSampleTest, ALostDoubleUpLeavesNothingToCollect) {
  ASSERT_TRUE(EnterGame("slot1"));
  ASSERT_NO_FATAL_FAILURE(StartTheSpin());
  ASSERT_TRUE(RunUntil([&] { return StripShows("押左", kLeftDown); }, 20)) << "押左 held down while the light runs";
  EXPECT_TRUE(StripShows("押右", kRightDown)) << "押右 too";
  EXPECT_TRUE(StripShows("领取", kSampleStripDown)) << "领取 too";
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("押左"));  // too early: no bet
  MoveTo(790, 440);
  ASSERT_TRUE(RunUntil([&] { return CollectUp(); }, 4000)) << "the light stops";
  Wait(5);
  EXPECT_TRUE(StripShows("押左", kLeftUp) && StripShows("押右", kRightUp)) << "both sides up: the early click placed no bet";
  EXPECT_TRUE(RunUntil([&] { return PrizeLineShows("白虎刀 X 1"); }, 50)) << "the prize";
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("押左"));
  MoveTo(790, 440);  // the pointer off the strips, which show their captions whole
  ASSERT_TRUE(RunUntil([&] { return StripShows("押左", kLeftDown) && StripShows("押右", kRightUp); }, 20)) << "the bet on the left";
  e2e::StripNoticeWatch lost("赌倍失败", e2e::kAnyStripColour, 24);
  ClockForward(15000);  // the server's double-up comes some 25 s after the spin
  EXPECT_TRUE(RunUntil([&] { return lost.Seen(Frame()); }, 1000)) << "the double-up lost";
  EXPECT_TRUE(RunUntil([&] { return PrizeLineShows("白虎刀 X 0"); }, 50)) << "nothing left to collect";
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("领取"));
  Wait(20);
  EXPECT_FALSE(ServerSaw(std::string("\x31\x41\x03", 3))) << "no collect";
  EXPECT_TRUE(PrizeLineShows("白虎刀 X 0")) << "the window stays";
  int x = 0, y = 0;
  ASSERT_TRUE(e2e::PlayCloseBox(Frame(), x, y)) << "the slot window's close box";
  Click(x, y);
  EXPECT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\x42", 2)); }, 50)) << "the leave";
  EXPECT_TRUE(RunUntil([&] { return !PrizeLineShows("白虎刀 X 0"); }, 50)) << "the window goes";
}

}  // namespace

namespace {

// Two rounds from one offer: the first spin's prize left to the double-up is lost on the left lamp and the close
// box leaves; the prize choice offered again 8 s later is picked and confirmed, and the second spin's prize, left
// to the double-up with a bet on the right lamp, is won ("赌倍成功", the prize line " X 2"), read while it stands,
// and 领取 collects it.
TEST_F(E2eSlotSampleTest, TheNextRoundAfterALostDoubleUpWinsItsDoubleUpAndCollects) {
  ASSERT_TRUE(EnterGame("slot1"));
  ASSERT_NO_FATAL_FAILURE(StartTheSpin());
  ASSERT_TRUE(RunUntil([&] { return CollectUp(); }, 4000)) << "the first light stops";
  EXPECT_TRUE(RunUntil([&] { return PrizeLineShows("白虎刀 X 1"); }, 50)) << "the first prize";
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("押左"));
  e2e::StripNoticeWatch lost("赌倍失败", e2e::kAnyStripColour, 24);
  ClockForward(15000);  // the server's double-up comes some 25 s after the spin
  ASSERT_TRUE(RunUntil([&] { return lost.Seen(Frame()); }, 1000)) << "the first double-up lost";
  EXPECT_TRUE(RunUntil([&] { return PrizeLineShows("白虎刀 X 0"); }, 50)) << "nothing left of the first prize";
  int x = 0, y = 0;
  ASSERT_TRUE(e2e::PlayCloseBox(Frame(), x, y)) << "the slot window's close box";
  Click(x, y);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\x42", 2)); }, 50)) << "the leave";
  // The second round: the choice again, nine picks, 确定, 开始.
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "白虎刀", x, y) && !PrizeLineShows("白虎刀 X 0"); }, 600))
      << "the prize choice offered again";
  ASSERT_NO_FATAL_FAILURE(StartTheSpin());
  ASSERT_TRUE(RunUntil([&] { return CountSeen(std::string("\x31\x40", 2)) == 2; }, 50)) << "the second spin";
  ASSERT_TRUE(RunUntil([&] { return CollectUp(); }, 4000)) << "the second light stops";
  EXPECT_TRUE(RunUntil([&] { return PrizeLineShows("金丝软甲 X 1"); }, 50)) << "the second prize, the next pick";
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("押右"));
  MoveTo(790, 440);
  ASSERT_TRUE(RunUntil([&] { return StripShows("押右", kRightDown) && StripShows("押左", kLeftUp); }, 20)) << "the bet on the right";
  e2e::StripNoticeWatch won("赌倍成功", e2e::kAnyStripColour, 24);
  ClockForward(15000);
  EXPECT_TRUE(RunUntil([&] { return won.Seen(Frame()); }, 1000)) << "the second double-up won";
  EXPECT_TRUE(RunUntil([&] { return PrizeLineShows("金丝软甲 X 2"); }, 50)) << "the prize doubled";
  Wait(50);
  EXPECT_TRUE(PrizeLineShows("金丝软甲 X 2")) << "the doubled prize stands";
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("领取"));
  EXPECT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\x41\x03", 3)); }, 50)) << "the collect";
  // The collect's line names the prize; it wraps at the pane's edge (its last glyph on the row below).
  EXPECT_TRUE(RunUntil([&] { return e2e::ChatPaneShows(Frame(), "拉霸领奖：金丝软", 0x07FF); }, 200))
      << "the collect's line names the prize";
}

// Without a bet the double-up's lamps take turns without end (no strip to bet with shows while they run), until
// the close box leaves the game.
TEST_F(E2eSlotSampleTest, WithoutABetTheLampsRunUntilTheCloseBox) {
  ASSERT_TRUE(EnterGame("slot1"));
  ASSERT_NO_FATAL_FAILURE(StartTheSpin());
  ASSERT_TRUE(RunUntil([&] { return CollectUp(); }, 4000)) << "the light stops";
  EXPECT_EQ(LampLeft(), -1) << "no lamp before the double-up";
  ClockForward(15000);  // the server's double-up comes some 25 s after the spin
  ASSERT_TRUE(RunUntil([&] { return LampLeft() >= 0; }, 500)) << "the double-up's lamps";
  e2e::PictureCaption::Box box;
  EXPECT_FALSE(e2e::PictureCaption::Find(Frame(), "押左", box) || e2e::PictureCaption::Find(Frame(), "押右", box))
      << "no strip to bet with while the lamps run";
  Wait(200);  // past the run's 3 s
  std::set<int> sides;
  for (int i = 0; i < 40; ++i) {
    Ticks(2);
    sides.insert(LampLeft());
  }
  EXPECT_EQ(sides.size(), 2u) << "the lamps still take turns";
  int x = 0, y = 0;
  ASSERT_TRUE(e2e::PlayCloseBox(Frame(), x, y)) << "the slot window's close box";
  Click(x, y);
  EXPECT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\x42", 2)); }, 50)) << "the leave";
  EXPECT_TRUE(RunUntil([&] { return LampLeft() < 0; }, 50)) << "the window goes";
}

}  // namespace
