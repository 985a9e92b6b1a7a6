// Crafting over real TCP on the headless display: a crafting tool used from the bag opens the recipe
// chooser at its place with the recipes the tool allows; choosing a recipe and pressing compose sends the
// compose request for the recipe's record.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "e2e_caption_probe.h"
#include "e2e_faced_picture.h"
#include "e2e_fixture.h"
#include "e2e_items_look.h"
#include "e2e_npc_look.h"
#include "features/life/Dorn_ComPos.h"
#include "platform/files.h"
#include "role/qe_role.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/shell_fixture.h"

namespace fs = std::filesystem;

namespace e2e_craft {

constexpr uint16_t kTool = 45017, kPill = 28063, kHerb = 44401;
constexpr uint16_t kChooser = 0x4010, kButton = 0x07E0;

// The crafting tool's icon (picture 9541).
constexpr uint16_t kToolIcon = 0x7C1F;

ItemRecord Item(uint16_t code, uint8_t kind, const char* name) {
  ItemRecord r;
  if (code == kTool) r.BigPicture = 9541;
  r.Code = code;
  r.Kind = kind;
  r.Name = name;
  r.FullDurability = 100;
  r.Weight = 1;
  return r;
}

// Record 1: an unrelated product; record 2: the pill from a herb.
std::string RecipeFile() {
  CraftRecipeRecord r[2]{};
  r[0].Product = 11001;
  r[0].Materials[0] = {static_cast<int16_t>(kHerb), 1};
  r[1].Product = kPill;
  r[1].Materials[0] = {static_cast<int16_t>(kHerb), 1};
  std::string s(sizeof r, '\0');
  std::memcpy(s.data(), r, sizeof r);
  return s;
}

class E2eCraftTest : public e2e::ItemIconGameTest {
 protected:
  void SetUp() override {
    testkit::ShellFixtureOptions options;
    options.items = {ItemRecord{}, Item(kTool, 21, "药钵"), Item(kPill, 2, "金疮药"), Item(kHerb, 30, "草药")};
    const fs::path prog = WriteFolder(options);
    plat::WriteFileAtomic(dir_.Path() / "game" / "share" / "dat" / "cmpnent.dat", RecipeFile());
    ASSERT_TRUE(e2e::ScreenText::WriteFont(dir_.Path() / "game" / "share"));  // the question's prompt is read
    e2e::ItemsWriteIcons(dir_.Path() / "game" / "share", {{9541, kToolIcon}});
    testkit::MrgBuilder menu;
    AddBagPictures(menu);
    menu.Add("Get003", e2e::SolidPicture(400, 360, kChooser));
    // The chooser's buttons with the sample data's words: compose (确定), automatic (自动), close (取消).
    for (const char* name : {"ivt003", "ivt004", "ato001", "ivt003s", "ivt004s", "ato001s"})
      menu.Add(name, e2e::FacedPicture(name, 48, 20, kButton));
    menu.Add("Scr001", e2e::SolidPicture(17, 20, kButton));
    menu.Add("Scr002", e2e::SolidPicture(17, 20, kButton));
    // The yes/no dialog of the automatic compose's question, its buttons with the sample data's words.
    menu.Add("add009", e2e::SolidPicture(194, 133, kQuestion.panel));
    for (const char* name : {"yes001", "yes002"}) menu.Add(name, e2e::FacedPicture(name, 48, 20, kButton));
    WriteArchive("pic/menu.mrg", menu);
    StartClient(prog);
    EnterGame();
  }
  static constexpr TQuestionLook kQuestion{0x2104, kButton, kButton};
  // The tool used from the bag opens the chooser; the pill's line of its recipe list (the only one the tool
  // allows), found by its name inside the chooser, is chosen.
  void OpenChooserAndChooseThePill() {
    int x = 0, y = 0;
    ASSERT_NO_FATAL_FAILURE(ShowBagIconOfColour(kToolIcon, x, y));
    Click(x, y, plat::MouseButton::Right);
    e2e::NpcColourBox chooser;
    ASSERT_TRUE(RunUntil([&] { return e2e::NpcColourBoxOf(Frame(), kChooser, chooser); }));
    ASSERT_TRUE(RunUntil([&] {
      return e2e::ScreenText::FindAnyColourIn(Frame(), "金疮药", chooser.left, chooser.top, chooser.right, chooser.bottom, x, y);
    }, 20)) << "the pill's line";
    Click(x + 16, y + 7);
  }
  // A button of the chooser by its word, once it shows (the pointer moved off the chooser first).
  e2e::PictureCaption::Box CraftButton(const std::string& word) {
    MoveTo(5, 595);
    e2e::PictureCaption::Box box;
    EXPECT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), word, box); }, 20)) << word;
    return box;
  }
};

TEST_F(E2eCraftTest, ACraftingToolOpensTheRecipeChooserAndComposeSendsTheRecipesRecord) {
  GiveItems({{kTool, 1, 100}, {kHerb, 1, 100}});
  ASSERT_NO_FATAL_FAILURE(OpenChooserAndChooseThePill());
  // The chooser at (290, 64), its compose button (确定) at (96, 327) inside it.
  ASSERT_EQ(FramePixel(290 + 4, 64 + 4), kChooser);
  EXPECT_EQ(FramePixel(290 + 96 + 4, 64 + 327 + 4), kButton);
  const e2e::PictureCaption::Box compose = CraftButton("确定");
  Click(compose.CentreX(), compose.CentreY());
  ASSERT_TRUE(RunUntil([&] { return !Seen(0x1B).empty(); }));
  const std::string m = Seen(0x1B).front();
  ASSERT_EQ(m.size(), 13u);
  EXPECT_EQ(m.substr(0, 3), std::string("\x1B\x02\x00", 3)) << "record 2";
  EXPECT_EQ(m.substr(8), std::string(5, '\0')) << "a plain compose names no gear";
  // The compose closed the chooser.
  ASSERT_TRUE(RunUntil([&] { return FramePixel(290 + 4, 64 + 4) != kChooser; }));
}

// The server's word that a tool could not be used hides the choosers and makes them inert; its next word
// on a tool brings them back.
TEST_F(E2eCraftTest, AFailedToolLeavesTheChooserUndrawnAndDeafUntilTheNextToolWord) {
  GiveItems({{kTool, 1, 100}, {kHerb, 1, 100}});
  ASSERT_NO_FATAL_FAILURE(OpenChooserAndChooseThePill());
  // The compose button where it showed: pressed there once the chooser is undrawn.
  const e2e::PictureCaption::Box compose = CraftButton("确定");
  server_->Push(106, std::string("\x11\xB0\x01\x00\x64\x02", 6));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(290 + 4, 64 + 4) != kChooser; }));
  e2e::PictureCaption::Box shown;
  EXPECT_FALSE(e2e::PictureCaption::Find(Frame(), "确定", shown)) << "the button is undrawn";
  Click(compose.CentreX(), compose.CentreY());
  Ticks(20);
  EXPECT_TRUE(Seen(0x1B).empty()) << "the compose button does not answer";
  server_->Push(106, std::string("\x11\xB0\x01\x00\x64\x01", 6));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(290 + 4, 64 + 4) == kChooser; }));
  client_.clock.Advance(1501);  // past the compose button's pause after an earlier compose
  const e2e::PictureCaption::Box again = CraftButton("确定");
  Click(again.CentreX(), again.CentreY());
  ASSERT_TRUE(RunUntil([&] { return !Seen(0x1B).empty(); }));
}

// Automatic composing: the question counts what the bag allows; after the yes, each end of the work animation
// composes the next one until the server answers that the materials or the level do not suffice.
TEST_F(E2eCraftTest, AutomaticComposeRepeatsAtEachAnimationEndUntilTheServerRefuses) {
  GiveItems({{kTool, 1, 100}, {kHerb, 1, 100}, {kHerb, 1, 100}, {kHerb, 1, 100}});
  ASSERT_NO_FATAL_FAILURE(OpenChooserAndChooseThePill());
  const e2e::PictureCaption::Box automatic = CraftButton("自动");
  Click(automatic.CentreX(), automatic.CentreY());
  ASSERT_TRUE(RunUntil([&] { return QuestionShown(kQuestion); }));
  EXPECT_TRUE(RunUntil([&] { return DialogSays("目前身上有3份原料可以合成「金疮药」，你是否要系统自动帮你逐一合成？"); }, 10));
  ASSERT_TRUE(AnswerQuestion(kQuestion, true));
  ASSERT_TRUE(RunUntil([&] { return Seen(0x1B).size() == 1; }));
  Ticks(20);
  EXPECT_EQ(Seen(0x1B).size(), 1u) << "the next compose waits for the end of the work animation";
  client_.clock.Advance(5001);
  ASSERT_TRUE(RunUntil([&] { return Seen(0x1B).size() == 2; }));
  EXPECT_EQ(Seen(0x1B)[1].substr(0, 3), std::string("\x1B\x02\x00", 3));
  // "等级或原料不够,无法合成": the automatic compose stops.
  server_->Push(26, std::string(1, '\x29'));
  Ticks(20);
  client_.clock.Advance(5001);
  Ticks(50);
  EXPECT_EQ(Seen(0x1B).size(), 2u);
  EXPECT_EQ(FramePixel(290 + 4, 64 + 4), kChooser) << "the chooser stays open";
}

}  // namespace e2e_craft
