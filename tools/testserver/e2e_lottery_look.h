// The number lottery's purchase window as a player meets it, for the end-to-end cases on the fixture's pictures
// and on the sample data: its number cells and the pop-up's tiles found by their faces (the sample "lote_k1"
// strip: a tile's border, a body of one colour and the number's two digits), a number picked into the next
// blank cell, and an own pick filled and bought.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "e2e_caption_probe.h"
#include "e2e_play_look.h"
#include "sampledata_lottery.h"

namespace e2e {

template <class Base>
class LotteryLook : public Base {
 protected:
  static constexpr uint16_t kLotteryTileBorder = sampledata::kNumberTileBorder;
  // Whether a number tile (not the blank one) has its top-left at (x, y): inside its border a body of one
  // colour.
  bool LotteryTileAt(int x, int y) const {
    const uint16_t body = this->FramePixel(x + 1, y + 1);
    return this->FramePixel(x, y + 1) == kLotteryTileBorder && this->FramePixel(x + 1, y) == kLotteryTileBorder &&
           body != kLotteryTileBorder && this->FramePixel(x + 23, y + 22) == body &&
           this->FramePixel(x + 24, y + 22) != body;
  }
  // The number a tile whose top-left is at (x, y) shows, -1 when no tile shows there.
  int LotteryTileNumber(int x, int y) const {
    if (!LotteryTileAt(x, y)) return -1;
    PictureCaption::Box box;
    for (int n = 1; n <= 49; ++n)
      if (PictureCaption::FindInRect(this->Frame(), sampledata::NumberTileText(n), x, y, x + 25, y + 24, box)) return n;
    return -1;
  }
  // The middle of the tile showing the number; false when none does.
  bool LotteryTileOf(int number, int& x, int& y) const {
    for (int ty = 0; ty + 24 < 600; ++ty)
      for (int tx = 0; tx + 25 < 800; ++tx)
        if (LotteryTileNumber(tx, ty) == number) {
          x = tx + 12;
          y = ty + 12;
          return true;
        }
    return false;
  }
  // The number pop-up shows: its 49 number tiles (the window's cells show at most a few numbers here).
  bool LotteryPopUpShown() const {
    int tiles = 0;
    for (int ty = 0; ty + 24 < 600; ++ty)
      for (int tx = 0; tx + 25 < 800; ++tx) tiles += LotteryTileAt(tx, ty) ? 1 : 0;
    return tiles >= 40;
  }
  // The middle of the first blank tile (a cell with no number picked yet) in reading order.
  bool LotteryBlankCell(int& x, int& y) const {
    for (int ty = 1; ty + 24 < 600; ++ty)
      for (int tx = 1; tx + 25 < 800; ++tx) {
        if (this->FramePixel(tx - 1, ty) == kLotteryTileBorder || this->FramePixel(tx, ty - 1) == kLotteryTileBorder) continue;
        bool blank = true;
        for (int k = 0; k < 24 && blank; ++k)
          blank = this->FramePixel(tx + k, ty) == kLotteryTileBorder && this->FramePixel(tx, ty + k) == kLotteryTileBorder &&
                  this->FramePixel(tx + k, ty + 12) == kLotteryTileBorder;
        if (blank) {
          x = tx + 12;
          y = ty + 12;
          return true;
        }
      }
    return false;
  }
  // A click on the first blank cell opens the pop-up, whose tile of the number is clicked; the pop-up goes.
  void LotteryPickNumber(int n) {
    int x = 0, y = 0;
    ASSERT_TRUE(LotteryBlankCell(x, y)) << "a blank cell for the number " << n;
    this->Click(x, y);
    ASSERT_TRUE(this->RunUntil([&] { return LotteryPopUpShown(); }, 50)) << "the number pop-up";
    if (!LotteryTileOf(n, x, y)) {
      // The pop-up opens over the cell clicked, and the pointer resting there may cover the tile sought: the
      // player moves it aside, below the tiles, to read them.
      int bottom = 0;
      for (int ty = 0; ty + 24 < 600; ++ty)
        for (int tx = 0; tx + 25 < 800; ++tx)
          if (LotteryTileAt(tx, ty)) bottom = std::max(bottom, ty + 24);
      this->MoveTo(x, std::min(bottom + 16, 599));
    }
    ASSERT_TRUE(LotteryTileOf(n, x, y)) << "the tile of " << n;
    this->Click(x, y);
    ASSERT_TRUE(this->RunUntil([&] { return !LotteryPopUpShown(); }, 50)) << "the pop-up goes";
  }
  // Fills the six blank cells of the own pick and buys the group: the server sees the six numbers.
  void LotteryBuyOwnPick(const std::array<int, 6>& numbers) {
    for (int n : numbers) ASSERT_NO_FATAL_FAILURE(LotteryPickNumber(n));
    ASSERT_NO_FATAL_FAILURE(this->PlayClickWords("购买"));
    std::string bought("\xA2\x15", 2);
    for (int n : numbers) bought += static_cast<char>(n);
    ASSERT_TRUE(this->RunUntil([&] { return this->ServerSaw(bought); })) << "the own pick bought";
  }
};

}  // namespace e2e
