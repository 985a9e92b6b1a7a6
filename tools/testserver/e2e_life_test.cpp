// The life skills over real TCP on the headless display: the server's advanced slots after the entry into
// the game, a pushed work result that names the wood on the notice strip and puts it in the bag, each
// work-zone message once with its effect, and a malformed body dropped with a line in the warning log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e_caption_probe.h"
#include "e2e_faced_picture.h"
#include "e2e_fixture.h"
#include "e2e_items_look.h"
#include "e2e_notice_look.h"
#include "e2e_npc_look.h"
#include "e2e_play_look.h"
#include "platform/files.h"
#include "testserver.h"
#include "testsupport/shell_fixture.h"

namespace fs = std::filesystem;

namespace e2e_life {

std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}
std::string U16(int v) { return B({v & 0xFF, (v >> 8) & 0xFF}); }
std::string U32(uint32_t v) { return B({int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF), int(v >> 24)}); }

ItemRecord Item(uint16_t code, uint8_t kind, const char* name, const char* text = "") {
  ItemRecord r;
  r.Code = code;
  r.Kind = kind;
  r.Name = name;
  r.Description = text;
  r.FullDurability = 100;
  r.Weight = 1;
  return r;
}

class E2eLifeTest : public e2e::GameTest {
 protected:
  void SetUp() override {
    testkit::ShellFixtureOptions options;
    options.items = {ItemRecord{}, Item(59301, 30, "日杨木"), Item(45003, 35, "铁锤", "一把铁锤"),
                     Item(44201, 30, "南瓜种子")};
    const fs::path prog = WriteFolder(options);
    ASSERT_TRUE(e2e::ScreenText::WriteFont(dir_.Path() / "game" / "share"));  // the notices are read
    StartClient(prog);
    ASSERT_TRUE(EnterGame());
  }
  // The notice passes on the notice strip.
  bool NoticeShown(const std::string& text) {
    return RunUntil([&] { return e2e::NoticeOnStrip(Frame(), text, e2e::kAnyStripColour); });
  }
  std::string WarningLog() const { return WarningLogText(); }
};

TEST_F(E2eLifeTest, WorkResultsAndWorkZoneMessagesShowTheirEffects) {
  // (What each message does to the bag and the work slots is checked by the units that own them: the
  // high-level skill's work results, the stage's gather results, items earned by work and broken tools.)
  // A work result: the notice.
  server_->Push(189, B({6}) + U16(59301) + B({1, 1, 1, 21}) + U32(50));
  ASSERT_TRUE(NoticeShown("得到 日杨木"));

  // A short work result is dropped with a warning line.
  server_->Push(189, B({6}) + U16(59301) + B({1}));
  ASSERT_TRUE(RunUntil([&] {
    const std::string log = WarningLog();
    return log.find("message 189 ") != std::string::npos && log.find("is short") != std::string::npos;
  }));

  // Kind 71: an item earned by work; kind 105: it breaks.
  server_->Push(71, U16(45003) + U16(1) + B({9}));
  ASSERT_TRUE(NoticeShown("获得打工物品一把铁锤"));
  server_->Push(105, U16(45003) + U16(1) + B({9, 0}));
  ASSERT_TRUE(NoticeShown("铁锤 坏掉了!"));

  // Kind 102: a failed sowing; kind 106: a failed tool; kind 100: a gathered seed.
  server_->Push(102, U32(7) + B({3}) + U16(44201) + B({2}));
  ASSERT_TRUE(NoticeShown("播种失败!"));
  server_->Push(106, U16(0) + U16(0) + B({0, 2}));
  ASSERT_TRUE(NoticeShown("使用工具失败"));
  server_->Push(100, U16(44201) + B({1, 2, 5}) + U32(77));
  ASSERT_TRUE(NoticeShown("得到 南瓜种子"));

  // Kind 101: a zone value above 65,535 ends the message with a warning line.
  server_->Push(101, B({1, 1}) + U32(70000));
  ASSERT_TRUE(RunUntil([&] { return WarningLog().find("kind 101: zone value above 65535") != std::string::npos; }));
}

// A paletted picture of one colour (the item-NPCs' pictures are paletted).
std::string PalettedPicture(int w, int h, uint16_t colour) {
  const std::vector<uint16_t> palette = {0, colour};
  const std::vector<uint8_t> indices(static_cast<size_t>(w) * static_cast<size_t>(h), 1);
  return testkit::Mem8bitEntryBytes(w, h, palette, indices);
}

class E2eItemNpcTest : public E2eLifeTest {
 protected:
  static constexpr uint16_t kFire = 0xF800, kTree = 0x07E0, kApply = 0x001F, kBarbecue = 0x8410;
  // The raw fish's icon (picture 9543).
  static constexpr uint16_t kFishIcon = 0x07FF;
  void SetUp() override {
    testkit::ShellFixtureOptions options;
    ItemRecord fish = Item(44252, 30, "生鱼");
    fish.BigPicture = 9543;
    options.items = {ItemRecord{}, Item(59301, 30, "日杨木"), fish};
    const fs::path prog = WriteFolder(options);
    e2e::ItemsWriteIcons(dir_.Path() / "game" / "share", {{9543, kFishIcon}});
    testkit::MrgBuilder npcs;
    npcs.Add("bfire", PalettedPicture(4 * 96, 96, kFire));
    npcs.Add("rTree1", PalettedPicture(64, 64, kTree));
    npcs.Add("rTree2", PalettedPicture(64, 64, kTree));
    WriteArchive("pic/ItemNpc1.mrg", npcs);
    testkit::MrgBuilder menu;
    menu.Add("radar", e2e::SolidPicture(101, 102, 0x4208));
    // The radar's buttons and the close box with the sample data's faces (申请, 取消; the cross).
    for (const char* name : {"AppRes", "AppRes_s", "CanSer", "CanSer_s"}) menu.Add(name, e2e::FacedPicture(name, 40, 20, kApply));
    menu.Add("merc02", e2e::SolidPicture(599, 422, kBarbecue));
    menu.Add("cls002", e2e::FacedPicture("cls002", 32, 16, 0x4208));
    WriteArchive("pic/menu.mrg", menu);
    StartClient(prog);
    ASSERT_TRUE(EnterGame());
    Ticks(5);
  }
  // The entry puts the own man at (0, 0) of a folder without maps, where the view stays at (0, 0): map points
  // are screen points.
  static constexpr int kOwnX = 0, kOwnY = 0;
  // Waits until the server has received the message m (kind byte first).
  bool ServerReceives(const std::string& m) {
    return RunUntil([&] {
      const auto seen = Seen(static_cast<uint8_t>(m[0]));
      return std::find(seen.begin(), seen.end(), m) != seen.end();
    });
  }
  // The middle of the campfire's picture: a square patch (a frame of 96 x 96) of one colour of the fire's red
  // alone, the scene's light dimming it (the HUD's red strips are wide and low).
  bool FireMiddle(int& x, int& y) const {
    std::vector<uint16_t> tried;
    for (int py = 0; py < 600; py += 4)
      for (int px = 0; px < 800; px += 4) {
        const uint16_t c = FramePixel(px, py);
        if (c == 0 || (c & ~kFire) != 0 || std::find(tried.begin(), tried.end(), c) != tried.end()) continue;
        tried.push_back(c);
        for (const e2e::NpcColourBox& b : e2e::NpcFigureBoxesOf(Frame(), c)) {
          const int w = b.right - b.left + 1, h = b.bottom - b.top + 1;
          if (w >= 48 && h >= 48 && std::abs(w - h) <= 8) {
            e2e::NpcFigureMiddle(b, x, y);
            return true;
          }
        }
      }
    return false;
  }
  // A click on campfire 4242, by its picture, asks for its grill; the grill's answer opens the barbecue at its
  // place.
  void OpenBarbecue() {
    int x = 0, y = 0;
    ASSERT_TRUE(FireMiddle(x, y)) << "the campfire";
    Click(x, y);
    ASSERT_TRUE(ServerReceives(B({0x98, 18}) + U32(4242)));
    server_->Push(184, B({26}));
    ASSERT_TRUE(RunUntil([&] { return FramePixel(110 + 5, 50 + 5) == kBarbecue; }));
  }
};

TEST_F(E2eItemNpcTest, CampfireAndLumberAreaAreDrawnTheRadarClaimsAndTheFireOpensTheBarbecue) {
  const int ownX = kOwnX, ownY = kOwnY;
  // A campfire with a grill 97 pixels from the own figure, a lumber area below it.
  const int fireX = ownX + 60, fireY = ownY + 76;
  server_->Push(184, B({20}) + U32(4242) + U16(fireX) + U16(fireY) + B({1, 0}));
  server_->Push(189, B({2}) + U16(59301) + U32(77) + U16(9) + U16(ownX + 400) + U16(ownY + 400) + B({1}));
  const int fireLeft = fireX - 52, fireTop = fireY - 76;
  const int treeLeft = ownX + 400 - 96, treeTop = ownY + 400 - 220;
  // (The scene's light may dim them: only their colour's channel shows.)
  auto shows = [&](int x, int y, uint16_t colour) {
    const uint16_t px = FramePixel(x, y);
    return px != 0 && (px & ~colour) == 0;
  };
  ASSERT_TRUE(RunUntil([&] { return shows(fireLeft + 70, fireTop + 40, kFire); }));
  ASSERT_TRUE(RunUntil([&] { return shows(treeLeft + 30, treeTop + 30, kTree); }));
  // The radar at the resource: the apply button (申请) claims the area.
  server_->Push(189, B({1, 1, 0, 3}) + U16(31));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(690 + 20, 344 + 102 + 2) == kApply; }));
  e2e::PictureCaption::Box apply;
  ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "申请", apply)) << "the radar's apply button";
  Click(apply.CentreX(), apply.CentreY());
  ASSERT_TRUE(RunUntil([&] {
    const auto seen = Seen(0xA0);
    return std::any_of(seen.begin(), seen.end(), [](const std::string& m) { return m == B({0xA0, 2}) + U16(31) + B({1}); });
  }));
  ASSERT_NO_FATAL_FAILURE(OpenBarbecue());
  // Its close button, by its cross, says the barbecue is over.
  int closeX = 0, closeY = 0;
  ASSERT_TRUE(e2e::PlayCloseBox(Frame(), closeX, closeY)) << "the barbecue's close box";
  Click(closeX, closeY);
  ASSERT_TRUE(RunUntil([&] {
    const auto seen = Seen(0x98);
    return std::any_of(seen.begin(), seen.end(), [](const std::string& m) { return m == B({0x98, 19}); });
  }));
}

// A roastable food dragged from the barbecue's bag cell (by its icon): dropped beside the grill nothing goes
// out, dropped on the fire the window shows (its campfire's picture) it is sent to the fire's grill.
TEST_F(E2eItemNpcTest, AFoodDraggedFromItsBagCellOntoTheFireIsRoasted) {
  GiveItems({{44252, 3, 7}});
  const int ownX = kOwnX, ownY = kOwnY;
  const int fireX = ownX + 60, fireY = ownY + 76;
  server_->Push(184, B({20}) + U32(4242) + U16(fireX) + U16(fireY) + B({1, 0}));
  const int fireLeft = fireX - 52, fireTop = fireY - 76;
  ASSERT_TRUE(RunUntil([&] { return FramePixel(fireLeft + 70, fireTop + 40) != 0; }));
  ASSERT_NO_FATAL_FAILURE(OpenBarbecue());
  // The fish in the window's bag cells, by its icon.
  e2e::NpcColourBox fish;
  ASSERT_TRUE(RunUntil([&] { return e2e::NpcColourBoxOf(Frame(), kFishIcon, fish); }, 20)) << "the fish's icon";
  int fishX = 0, fishY = 0;
  e2e::NpcFigureMiddle(fish, fishX, fishY);
  auto drag = [&](int toX, int toY) {
    MoveTo(fishX, fishY);
    Mouse(plat::InputType::MouseDown, fishX, fishY);
    Ticks(2);
    MoveTo(toX, toY);
    Mouse(plat::InputType::MouseUp, toX, toY);
    Ticks(4);
  };
  const std::string roast = B({0x98, 20}) + U32(4242) + U16(44252) + U16(3) + B({7});
  auto roasted = [&] {
    const auto seen = Seen(0x98);
    return std::count(seen.begin(), seen.end(), roast);
  };
  // The window (the largest patch of its colour) and the fire in it: a square patch of the fire's red.
  std::vector<e2e::NpcColourBox> bodies = e2e::NpcFigureBoxesOf(Frame(), kBarbecue);
  ASSERT_FALSE(bodies.empty()) << "the barbecue window";
  const auto area = [](const e2e::NpcColourBox& b) { return (b.right - b.left) * (b.bottom - b.top); };
  const e2e::NpcColourBox window =
      *std::max_element(bodies.begin(), bodies.end(), [&](const auto& a, const auto& b) { return area(a) < area(b); });
  int dropX = -1, dropY = -1;
  for (const e2e::NpcColourBox& b : e2e::NpcFigureBoxesOf(Frame(), kFire))
    if (b.left > window.left && b.right < window.right && b.top > window.top && b.bottom < window.bottom &&
        b.right - b.left >= 48 && std::abs((b.right - b.left) - (b.bottom - b.top)) <= 8)
      e2e::NpcFigureMiddle(b, dropX, dropY);
  ASSERT_GE(dropX, 0) << "the fire in the window";
  // Beside the grill: a place of the window that shows nothing, near its lower right corner.
  int plainX = 0, plainY = 0;
  ASSERT_TRUE(e2e::PlayPlainSpot(Frame(), window.right - 60, window.bottom - 50, plainX, plainY)) << "a plain place";
  drag(plainX, plainY);
  Ticks(20);
  EXPECT_EQ(roasted(), 0);
  drag(dropX, dropY);
  ASSERT_TRUE(RunUntil([&] { return roasted() == 1; }));
}

}  // namespace e2e_life
