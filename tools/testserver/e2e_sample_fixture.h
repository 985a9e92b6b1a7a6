// End-to-end tests on the sample data: the client runs in-process on the headless display, started from the
// program folder of a fresh copy of the sample data folder, against the loopback test server over real TCP. The
// player's pictures, tables and maps are the sample data's; the helpers of the plain fixture (ticks, keys,
// typed text, clicks, what the server saw) serve as they are.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "e2e_caption_probe.h"
#include "e2e_fixture.h"
#include "e2e_npc_look.h"
#include "e2e_play_look.h"
#include "e2e_text_probe.h"
#include "platform/files.h"
#include "sampledata.h"
#include "shared_sample_folder.h"
#include "testsupport/font_builder.h"

namespace e2e {

class SampleGameTest : public GameTest {
 protected:
  // Copies the sample data folder, moves into its program folder and starts the server and the client.
  // With `inkedFont` the font's every glyph has ink in its left column, so that texts show.
  void StartOnSampleData(bool inkedFont = false) {
    if (inkedFont) {
      testkit::FontBuilder font;
      font.MarkAllLeftColumns();
      StartOnSampleData(&font);
    } else {
      StartOnSampleData(nullptr);
    }
  }
  // The same with a test font of the caller's in place of the sample font (none: the sample font).
  void StartOnSampleData(const testkit::FontBuilder* font) {
    client_.Prepare();
    std::string error;
    ASSERT_TRUE(sampletest::CopySampleFolder(dir_.Path(), error)) << error;
    if (font) {
      ASSERT_TRUE(font->WriteTo(dir_.Path() / "share", false));
    }
    oldCwd_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.Path() / "diziv");
    StartClient(dir_.Path() / "diziv");
  }
  void SetUp() override { StartOnSampleData(); }

  // Whether a pixel of the given colour shows in the rectangle (clipped to the screen).
  bool AnyPixel(int left, int top, int width, int height, uint16_t colour) const {
    for (int y = std::max(top, 0); y < std::min(top + height, 600); ++y)
      for (int x = std::max(left, 0); x < std::min(left + width, 800); ++x)
        if (FramePixel(x, y) == colour) return true;
    return false;
  }
  // The record number of a product in the sample recipe file (55-byte records from 1 on), -1 without one.
  int SampleRecipeOf(uint16_t product) {
    std::string file;
    if (!plat::ReadWholeFile(dir_.Path() / "share" / "dat" / "cmpnent.dat", file)) return -1;
    for (size_t i = 0; i + 55 <= file.size(); i += 55)
      if ((static_cast<uint8_t>(file[i]) | static_cast<uint8_t>(file[i + 1]) << 8) == product)
        return static_cast<int>(i / 55 + 1);
    return -1;
  }
  // The sample pictures' colour (8-bit channels to the frame's 5-6-5).
  static constexpr uint16_t Rgb(int r, int g, int b) {
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
  }
  // The sample data's yes/no questions (the question dialog's and the timed one's).
  static constexpr TQuestionLook kSampleQuestion{0x52AA, plat::Rgb565(60, 120, 60), plat::Rgb565(140, 50, 40)};
  static constexpr TQuestionLook kSampleTimedQuestion{0x52AA, plat::Rgb565(60, 120, 60), plat::Rgb565(140, 50, 40), 25, 107, 85};
  // The sample data's text-input dialog.
  static constexpr TTextInputLook kSampleTextInput{plat::Rgb565(96, 78, 56), plat::Rgb565(60, 120, 60), plat::Rgb565(140, 50, 40)};
  // Clicks the middle of a text the screen shows in any colour; false when it is not there.
  bool ClickShownText(std::string_view text) {
    int x = 0, y = 0;
    if (!ScreenText::FindAnyColour(Frame(), text, x, y)) return false;
    Click(x + ScreenText::Width(text) / 2, y + 7);
    return true;
  }
  // Clicks the middle of a caption drawn on a picture (a button's face) once it shows.
  void ClickCaptionShown(const std::string& caption, int ticks = 100) {
    PictureCaption::Box box;
    ASSERT_TRUE(RunUntil([&] { return PictureCaption::Find(Frame(), caption, box); }, ticks)) << "the caption " << caption;
    Click(box.CentreX(), box.CentreY());
  }
  // The talk window's page arrow (▶ beside the page shown, the upper one for an NPC's page, the lower one for
  // the player's) clicked once it shows within `ticks`: the word is read and the window closes. False when it
  // does not show.
  bool PressTalkArrow(int ticks = 100) {
    PictureCaption::Box box;
    if (!RunUntil([&] { return PictureCaption::FindInRect(Frame(), U"▶", 100, 100, 691, 439, box); }, ticks)) return false;
    Click(box.CentreX(), box.CentreY());
    return true;
  }
  // Ticks while nothing is asked.
  void Wait(int ticks) {
    RunUntil([] { return false; }, ticks);
  }
};

// The table-game lobby as a player meets it: the board-game command found on the command bar by its tab, its
// icon's word and its hint, and the lobby's dialogs answered by their rows' texts. The dialogs' rows are the
// client's texts: the cases run on the probe's font.
class SampleLobbyTest : public PlayLook<SampleGameTest> {
 protected:
  void SetUp() override { StartOnSampleData(&ScreenText::Font()); }
  // The board-game command, then the game list's row of that game (围棋, 象棋, 五子棋, 象棋麻将, 步步高升),
  // found by its text under the list's title, opens that game's lobby; `type` is the game's number in the
  // requests.
  void OpenGameLobby(std::string_view game, char type) {
    ASSERT_NO_FATAL_FAILURE(PlayPressCommand(U"战斗", U"娱乐", "娱乐场"));  // the board-game command
    int tx = 0, ty = 0;
    ASSERT_TRUE(RunUntil([&] { return ScreenText::FindAnyColour(Frame(), "请选择游戏类别", tx, ty); }, 50)) << "the game list";
    ASSERT_NO_FATAL_FAILURE(ClickLobbyRow(game, tx - 100, ty + 16));
    ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\x16", 2) + type + '\x01'); }, 50));
    PictureCaption::Box box;
    ASSERT_TRUE(RunUntil([&] { return PictureCaption::Find(Frame(), "加入", box); }, 100)) << "the lobby's join button";
  }
  // Clicks the middle of a dialog's row, found by its text (any colour) below and right of (left, top) once it
  // shows; the pointer is moved off first, to a plain spot near the bottom left corner, so that it covers no row.
  void ClickLobbyRow(std::string_view row, int left, int top) {
    ASSERT_TRUE(ParkPointerAway());
    int x = 0, y = 0;
    ASSERT_TRUE(RunUntil([&] { return ScreenText::FindAnyColourIn(Frame(), row, left, top, 800, 600, x, y); }, 50))
        << "the row " << row;
    Click(x + ScreenText::Width(row) / 2, y + 7);
  }
  // In a game lobby: the first table (the top-left of the lobby's table pictures) opened as a player answers
  // its dialogs, each row found by its text: a public table, no message (确定), Qarvel chips. The next dialog
  // (the stake or the time) is up.
  void OpenFirstLobbyTable() {
    std::vector<NpcColourBox> tables = NpcFigureBoxesOf(Frame(), kSampleLobbyTableColours[0]);
    for (const NpcColourBox& b : NpcFigureBoxesOf(Frame(), kSampleLobbyTableColours[1])) tables.push_back(b);
    ASSERT_FALSE(tables.empty()) << "no table picture in the lobby";
    const auto first = std::min_element(tables.begin(), tables.end(), [](const NpcColourBox& a, const NpcColourBox& b) {
      return a.top != b.top ? a.top < b.top : a.left < b.left;
    });
    Click((first->left + first->right) / 2, (first->top + first->bottom) / 2);
    ASSERT_NO_FATAL_FAILURE(ClickLobbyRow("设定为公开台桌", 0, 0));
    PictureCaption::Box ok;
    ASSERT_TRUE(RunUntil([&] { return PictureCaption::Find(Frame(), "确定", ok); }, 50)) << "the message dialog";
    Click(ok.CentreX(), ok.CentreY());
    int tx = 0, ty = 0;
    ASSERT_TRUE(RunUntil([&] { return ScreenText::FindAnyColour(Frame(), "请选择筹码为何？", tx, ty); }, 50)) << "the chips";
    ASSERT_NO_FATAL_FAILURE(ClickLobbyRow("Qarvel币", tx - 100, ty + 16));
  }
  // The stake list's row of that text (under the list's title), for the tables that offer stakes.
  void ChooseLobbyStake(std::string_view stake) {
    int tx = 0, ty = 0;
    ASSERT_TRUE(RunUntil([&] { return ScreenText::FindAnyColour(Frame(), "请选择该桌下注大小", tx, ty); }, 50)) << "the stakes";
    ASSERT_NO_FATAL_FAILURE(ClickLobbyRow(stake, tx - 100, ty + 16));
  }
  // Table 1 of a board game's lobby (its type in the requests) opened and started against the robot: public, no message, Qarvel chips, stake 0, 10 minutes.
  void OpenAndStartTable(char type) {
    ASSERT_NO_FATAL_FAILURE(OpenFirstLobbyTable());
    Type("0");
    Key(plat::Key::Return);
    Wait(5);
    Type("10");
    Key(plat::Key::Return);
    ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xC1", 2) + type + std::string("\x01\x01\x00\x00\x00\x00", 6)); }, 50));
    ASSERT_TRUE(RunUntil([&] { return !Seen(0x98).empty() && Seen(0x98).back().substr(0, 4) == std::string("\x98\x19", 2) + type + '\x01'; }, 50));
    Wait(20);  // the robot sits down and the start button blinks
    ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("开始"));
    ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\x1B", 2) + type + '\x01'); }, 50));
  }
  // The sample lobby's two table pictures (the board games', the card and chess-tile tables') by their bodies.
  static constexpr uint16_t kSampleLobbyTableColours[2] = {0x8A22, 0x2A8A};
};

}  // namespace e2e
