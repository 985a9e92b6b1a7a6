// The command bar and the shortcut item slots on the headless display, against the loopback test server over
// real TCP: a pill on the first item slot used with Alt+1 leaves as the item-use request and the server's
// answer empties the slot, turns the bar to the next item page and widens the energy gauge; an emote
// command clicked on empty ground leaves as the emote request and plays over the own man; the music command
// opens the music window; every command of every page shows its own words, and its hint names it.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e_fixture.h"
#include "e2e_hud_look.h"
#include "e2e_items_look.h"
#include "e2e_npc_look.h"
#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_text_probe.h"
#include "platform/input.h"
#include "sample_pictures.h"
#include "sampledata_hud.h"
#include "sampledata_command_faces.h"
#include "windows/hud/qe_ctrl_captions.h"
#include "windows/hud/qe_hud.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/role_state.h"
#include "testsupport/shell_fixture.h"
#include "testsupport/table_writer.h"

namespace {

constexpr uint16_t kCommandEnergy = 0x07E0 ^ 0x0011;
constexpr uint16_t kCommandBar = 0x2945;
constexpr uint16_t kCommandMusicColour = 0x6A4D;
constexpr uint16_t kCommandPillIcon = 0x7C1F;

class E2eCommandsTest : public e2e::HudLook<e2e::PlayLook<e2e::GameTest>> {
 protected:
  void SetUp() override {
    testkit::ShellFixtureOptions options;
    options.items.resize(2);
    options.items[1].Name = "烈日丹";
    options.items[1].Code = 34001;
    options.items[1].Kind = 18;  // a consumable
    options.items[1].BigPicture = 9531;
    const auto folder = WriteFolder(options);
    e2e::ItemsWriteIcons(dir_.Path() / "game" / "share", {{9531, kCommandPillIcon}});
    ASSERT_TRUE(e2e::ScreenText::WriteFont(dir_.Path() / "game" / "share"));  // the channel button's caption is read
    // The energy gauge's picture, plain so that its width can be read off the frame.
    testkit::MrgBuilder menu;
    menu.Add("log010s", e2e::SolidPicture(591, 284, 0x8410));
    menu.Add("map006s", e2e::SolidPicture(800, 600, 0x0000));
    menu.Add("yu016", e2e::SolidPicture(136, 15, kCommandEnergy));
    // The plate under the command tags and the item slots as the sample data draws it: its slots framed.
    const sampledata::SamplePicture plate = sampledata::ShortcutPlate();
    menu.Add("yu003", testkit::PlainPicEntryBytes(plate.width, plate.height, plate.pixels));
    // The command bar, its tabs and the commands' icons the tests press, with the sample faces: the tabs'
    // names and the icons' words.
    e2e::AddFacedCommandBarPictures(menu, {"btn007", "btn045", "btn184"}, kCommandBar);
    // The system buttons (the bag's among them) and the bag's tabs by their words, and the music window
    // (300, 80).
    e2e::AddFacedHudPictures(menu);
    menu.Add("Cwugon2", e2e::SolidPicture(295, 326, kCommandMusicColour));
    WriteArchive("pic/menu.mrg", menu);
    StartClient(folder);
    ASSERT_TRUE(EnterGame("hero36"));
    // The role's enter state has come: the energy gauge is drawn.
    ASSERT_TRUE(RunUntil([&] { return FramePixel(13, 505) == kCommandEnergy; }));
  }
  void AltKey(plat::Key k) {
    KeyPress(k, plat::kAlt);
    Ticks(2);
  }
  // The item page's number on the control panel.
  bool PageShown(const std::string& number) const { return e2e::ScreenText::At(Frame(), number, 166, 550, 0xFFFF); }
  // The pixels of channel 7's green on the chat pane.
  int ChatGreen() const {
    int n = 0;
    for (int y = 90; y < 400; ++y)
      for (int x = 20; x < 300; ++x) n += FramePixel(x, y) == 0x07E0;
    return n;
  }
  // The channel button's caption in yellow in the rows of the chat line at the bottom of the screen.
  bool ChannelButtonSays(const std::string& name) const {
    int x = 0, y = 0;
    return e2e::ScreenText::FindInRows(Frame(), name, 0xFFE0, 540, 600, x, y);
  }
  bool CommandBarShown() const { return FramePixel(150 + 300, 30 + 40) == kCommandBar; }
};

TEST_F(E2eCommandsTest, PillOnTheFirstSlotIsUsedWithAlt1) {
  // The server hands over a pill of a value word of 0 (kind 36: a 9-byte head, then code, amount and
  // durability); it comes second in tab 3, after the enter state's pill. It is dragged from its bag slot (the
  // second showing the pill's icon) onto the first item slot of the control panel: the first framed slot right of the item page's
  // number (01).
  server_->Push(36, std::string(9, '\0') + std::string("\xD1\x84\x00\x00\x1E", 5));
  Ticks(10);
  int x = 0, y = 0;
  ASSERT_NO_FATAL_FAILURE(HudShowBagIcon(kCommandPillIcon, x, y));
  // The pills look alike: the handed one is the second that shows.
  const std::vector<std::pair<int, int>> pills = e2e::PlayIconsIn(Frame(), kCommandPillIcon, 0, 0, 800, 600);
  ASSERT_GE(pills.size(), 2u) << "the entry's pill and the handed one";
  x = pills[1].first, y = pills[1].second;
  int px = 0, py = 0;
  ASSERT_TRUE(e2e::ScreenText::FindInRows(Frame(), "01", 0xFFFF, 500, 600, px, py) && px < 400)
      << "the item page's number, on the panel's left part";
  int tx = -1, ty = -1;
  for (const e2e::NpcColourBox& b : e2e::NpcFigureBoxesOf(Frame(), sampledata::kShortcutSlotFrame, 2))  // left to right
    if (b.right - b.left == 37 && b.bottom - b.top == 37 && b.left > px && b.top <= py + 7 && b.bottom >= py + 7) {
      e2e::NpcFigureMiddle(b, tx, ty);
      break;
    }
  ASSERT_GE(tx, 0) << "the first item slot";
  MoveTo(x, y);
  Mouse(plat::InputType::MouseDown, x, y);
  Ticks(2);
  MoveTo(x + 10, y + 10);
  MoveTo(tx, ty);
  Mouse(plat::InputType::MouseUp, tx, ty);
  Ticks(2);
  // The panel shows the first item page's number at (166, 550).
  EXPECT_TRUE(PageShown("01"));
  AltKey(plat::Key::D1);
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x0B); }));
  const std::string use = Seen(0x0B).front();
  ASSERT_GE(use.size(), 3u);
  ASSERT_GE(use.size(), 5u);
  EXPECT_EQ(static_cast<uint8_t>(use[1]) | static_cast<uint8_t>(use[2]) << 8, 34001) << "the pill's code";
  EXPECT_EQ(static_cast<uint8_t>(use[3]) | static_cast<uint8_t>(use[4]) << 8, 0) << "the dropped pill's value word";
  // The slot is empty and, with the bar's only item gone, the bar turns to the next item page; the server's
  // answer (the item used up, kind 11; the new energy 60, kind 123) widens the energy gauge.
  EXPECT_TRUE(RunUntil([&] { return PageShown("02"); }, 50));
  const int w = 136 * 60 / testkit::kSampleEnergyMax;
  ASSERT_TRUE(RunUntil([&] { return FramePixel(13 + w - 1, 505) == kCommandEnergy; }));
  EXPECT_NE(FramePixel(13 + w + 1, 505), kCommandEnergy);
  // Alt+1 again finds the slot empty: no second use goes out.
  AltKey(plat::Key::D1);
  Ticks(20);
  EXPECT_EQ(Seen(0x0B).size(), 1u);
}

TEST_F(E2eCommandsTest, EmoteOnEmptyGround) {
  const int green = ChatGreen();
  // The emote 昏倒 on the emote page: the pointer waits for the emote's target.
  ASSERT_NO_FATAL_FAILURE(PlayPressCommand(U"动作", U"昏倒", "昏倒"));
  // Empty ground: a place near the screen's corner where nothing is drawn.
  {
    int sx = 0, sy = 0;
    ASSERT_TRUE(e2e::PlayPlainSpot(Frame(), 20, 20, sx, sy)) << "empty ground";
    Click(sx, sy);
  }
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x11); }));
  const std::string m = Seen(0x11).front();
  ASSERT_GE(m.size(), 6u);
  EXPECT_EQ(m.substr(0, 6), std::string("\x11\x00\x00\x00\x00\x05", 6));
  // The emote plays over the own man (this data folder has no map to draw him on: the man's drawing test
  // shows the emote) and its line comes to the chat pane in channel 7's green.
  EXPECT_TRUE(RunUntil([&] { return ChatGreen() > green; }, 50));
}

TEST_F(E2eCommandsTest, CtrlFourOpensTheCommandBarAndAChannelCommandRuns) {
  ASSERT_FALSE(CommandBarShown()) << "no command bar after the entry";
  KeyPress(plat::Key::D4, plat::kCtrl);
  ASSERT_TRUE(RunUntil([&] { return CommandBarShown(); }, 20));
  // A channel command of the bar: the control panel speaks on the organisation channel, whose name the
  // channel button shows.
  EXPECT_FALSE(ChannelButtonSays("组织交谈"));
  ASSERT_NO_FATAL_FAILURE(PlayPressCommand(U"交谈", U"组织", "组织交谈"));
  Ticks(1);
  EXPECT_TRUE(RunUntil([&] { return ChannelButtonSays("组织交谈"); }, 20));
}

TEST_F(E2eCommandsTest, MusicCommandOpensTheMusicWindow) {
  EXPECT_NE(FramePixel(300 + 3, 80 + 3), kCommandMusicColour);
  ASSERT_NO_FATAL_FAILURE(PlayPressCommand(U"系统", U"音乐", "音乐选单"));
  EXPECT_TRUE(RunUntil([&] { return FramePixel(300 + 3, 80 + 3) == kCommandMusicColour; }, 20));
}

// The command bar with every page's icons as the sample data draws them, on its own account: each command is
// found by its own words and named in full by its hint.
class E2eCommandPagesTest : public e2e::PlayLook<e2e::SampleGameTest> {
 protected:
  void SetUp() override {
    StartOnSampleData(&e2e::ScreenText::Font());  // the hints and the bar's own words are read off the frame
    ASSERT_TRUE(EnterGame());
    Ticks(5);
  }
  // The tab row: the bar opened by Ctrl+4, its chat tab's caption.
  int TabRow() {
    if (!PlayCommandBarShown()) {
      KeyPress(plat::Key::D4, plat::kCtrl);
      EXPECT_TRUE(RunUntil([&] { return PlayCommandBarShown(); }, 20));
    }
    e2e::PictureCaption::Box box;
    EXPECT_TRUE(e2e::PictureCaption::FindInRect(Frame(), U"交谈", 0, 0, 800, 600, box));
    return box.y;
  }
  void OpenPage(const std::u32string& tab) {
    const int row = TabRow();
    e2e::PictureCaption::Box box;
    ASSERT_TRUE(e2e::PictureCaption::FindInRect(Frame(), tab, 0, row - 4, 800, row + 20, box, true)) << "the tab";
    Click(box.CentreX(), box.CentreY());
    MoveTo(box.CentreX(), row - 24);  // the pointer on the bar's body, off the icons
    Ticks(3);
  }
  // Every place where the command's two lines show one under the other below the tabs: the sample face of an
  // icon of its own, else the bar's yellow words over a shared picture.
  std::vector<e2e::PictureCaption::Box> FacesOf(int page, int slot, int row) {
    std::vector<e2e::PictureCaption::Box> found;
    // A first line stands at the top of its icon: just above it lies the bar's body between the rows, not
    // the icon (which tells "参战" from the second line of "多方参战").
    const uint16_t body = FramePixel(200, row + 220);
    const auto atTop = [&](const e2e::PictureCaption::Box& b) { return FramePixel(b.x + 1, b.y - 3) == body; };
    const std::array<std::u32string, 2> face = sampledata::CommandIconFace(page, slot);
    if (!face[0].empty()) {
      for (const e2e::PictureCaption::Box& b : e2e::PlayCaptionBoxesIn(Frame(), face[0], 0, row + 16, 800, 600)) {
        e2e::PictureCaption::Box second;
        if (atTop(b) && (face[1].empty() || e2e::PictureCaption::FindInRect(Frame(), face[1], b.x - 20, b.y + 14,
                                                                            b.x + 40, b.y + 36, second)))
          found.push_back(b);
      }
      return found;
    }
    // The bar's words: two characters a line.
    const std::string caption = CommandCaptionOf(page, slot);
    if (caption.empty()) return found;
    const std::string first = caption.substr(0, 4), second = caption.size() > 4 ? caption.substr(4) : std::string();
    int x = 0, y = 0;
    for (int from = row + 16; e2e::ScreenText::FindInRows(Frame(), first, 0xFFE0, from, 600, x, y); from = y + 1)
      if (second.empty() || e2e::ScreenText::At(Frame(), second, x, y + 17, 0xFFE0)) {
        const e2e::PictureCaption::Box b{x, y, e2e::ScreenText::Width(first), 15};
        if (atTop(b)) found.push_back(b);
      }
    return found;
  }
  // The pointer resting on the icon brings the hint with the command's whole name over its top (the pointer
  // rests low on the icon, under the hint).
  bool HintNames(const e2e::PictureCaption::Box& face, const std::string& name) {
    MoveTo(face.x + 4, face.y + 22);
    const bool named = RunUntil(
        [&] {
          int hx = 0, hy = 0;
          return e2e::ScreenText::FindAnyColourIn(Frame(), name, face.x - 12, face.y - 8, 800, face.y + 24, hx, hy);
        },
        60);
    return named;
  }
};

TEST_F(E2eCommandPagesTest, EveryCommandOfEveryPageShowsItsOwnWordsAndItsHintNamesIt) {
  const std::u32string tabs[7] = {U"", U"交谈", U"战斗", U"武功", U"动作", U"组织", U"系统"};
  for (int page = 1; page <= 6; ++page) {
    ASSERT_NO_FATAL_FAILURE(OpenPage(tabs[page]));
    const int row = TabRow();
    // Page 1's last command shows only with the enter state's feature switch, which this account leaves off.
    const int slots = page == 1 ? 12 : [&] {
      int n = 0;
      while (!Tqe_CommandForm::NameOf(page, n).empty()) ++n;
      return n;
    }();
    for (int slot = 0; slot < slots; ++slot) {
      const std::string name = Tqe_CommandForm::NameOf(page, slot);
      const std::vector<e2e::PictureCaption::Box> faces = FacesOf(page, slot, row);
      ASSERT_EQ(faces.size(), 1u) << name << ": its words show once on its page";
      EXPECT_TRUE(HintNames(faces[0], name)) << name;
      MoveTo(faces[0].x, row - 24);
      Ticks(2);
    }
  }
}

// The second page scrolls by a row: its down arrow moves the thumb down the bar and the rows up, so that the
// first row leaves and the last comes a row higher; the up arrow brings both back.
TEST_F(E2eCommandPagesTest, TheSecondPageScrollsByItsArrowsAndTheThumbFollows) {
  ASSERT_NO_FATAL_FAILURE(OpenPage(U"战斗"));
  const int row = TabRow();
  // The thumb: the ridges of its knob on the bar right of the icons.
  const auto thumbTop = [&] {
    for (int y = row; y < row + 200; ++y)
      for (int x = 400; x < 700; ++x)
        if (FramePixel(x, y) == sampledata::kScrollKnobRidge) return y;
    return -1;
  };
  const auto facesOf = [&](int slot) { return FacesOf(2, slot, row); };
  const int top = thumbTop();
  ASSERT_GE(top, 0) << "the thumb";
  ASSERT_EQ(facesOf(0).size(), 1u) << "PK战斗 in the first row";
  ASSERT_EQ(facesOf(24).size(), 1u) << "雇用脚夫 in the last row";
  const int lastRowY = facesOf(24)[0].y;
  // The arrows' faces (the bar's buttons) by their colour: the lowest is the down arrow's.
  int downX = -1, downY = -1, upY = 600;
  for (int y = row; y < row + 200; ++y)
    for (int x = 400; x < 700; ++x)
      if (FramePixel(x, y) == sampledata::kScrollFaceButtonColour) {
        if (y > downY) downX = x, downY = y;
        upY = std::min(upY, y);
      }
  ASSERT_GT(downY, top + 40) << "the down arrow under the thumb";
  Click(downX + 2, downY - 6);
  MoveTo(downX, row - 24);
  ASSERT_TRUE(RunUntil([&] { return thumbTop() > top + 40; }, 20)) << "the thumb moves down";
  EXPECT_TRUE(facesOf(0).empty()) << "the first row has left";
  ASSERT_EQ(facesOf(24).size(), 1u);
  EXPECT_NEAR(facesOf(24)[0].y, lastRowY - 40, 1) << "the last row comes a row higher";
  Click(downX + 2, upY + 6);
  MoveTo(downX, row - 24);
  ASSERT_TRUE(RunUntil([&] { return thumbTop() == top; }, 20)) << "the thumb back at the top";
  EXPECT_EQ(facesOf(0).size(), 1u);
}

}  // namespace
