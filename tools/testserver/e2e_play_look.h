// What a player finds on the screen, for the end-to-end cases that play an account from its first click to
// its end: a caption wherever it shows (drawn into a button's picture by the sample data, or written by the
// client), the close box of a window by its cross, and a frame saved as a picture to look at while a case is
// written; open ground to walk on.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "e2e_caption_probe.h"
#include "e2e_text_probe.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/surface.h"

namespace e2e {

// Where a caption shows, drawn into a picture or written by the client (any colour): its box.
// The middle of the talk window's answer line that reads `words`: its lowest showing on the frame (the
// answers stand under the question, which may hold the same words); false when it shows nowhere.
inline bool NpcTalkAnswerAt(const plat::Surface& frame, const std::string& words, int& x, int& y) {
  int wx = 0, wy = 0;
  if (!ScreenText::FindAnyColour(frame, words, wx, wy)) return false;
  for (int n = 0, bx = 0, by = 0; n < 8 && ScreenText::FindAnyColourIn(frame, words, 0, wy + 8, frame.Width(), frame.Height(), bx, by); ++n)
    wx = bx, wy = by;
  x = wx + ScreenText::Width(words) / 2;
  y = wy + 7;
  return true;
}

// The departure countdown of a vehicle's hover block ("约 n 秒过后出发", white), read in the rows above the
// vehicle's body at `bodyY`: its seconds, 1..30.
inline bool PlayDepartureCountdown(const plat::Surface& frame, int bodyY, int& seconds) {
  int x = 0, y = 0;
  for (int n = 30; n >= 1; --n)
    if (ScreenText::FindInRows(frame, ("约 " + std::to_string(n) + " 秒过后出发").c_str(), 0xFFFF, std::max(0, bodyY - 130),
                               bodyY, x, y)) {
      seconds = n;
      return true;
    }
  return false;
}

inline bool PlayCaptionShown(const plat::Surface& frame, const std::string& caption, PictureCaption::Box& box) {
  if (PictureCaption::Find(frame, caption, box)) return true;
  if (!ScreenText::FindAnyColour(frame, caption, box.x, box.y)) return false;
  box.w = ScreenText::Width(caption);
  box.h = 15;
  return true;
}

// The same within a rectangle of the frame (the caption wholly inside it).
inline bool PlayCaptionIn(const plat::Surface& frame, const std::string& caption, int left, int top, int right,
                          int bottom, PictureCaption::Box& box) {
  if (PictureCaption::FindInRect(frame, sampledata::FromGbk(caption), left, top, right, bottom, box)) return true;
  int x = 0, y = 0;
  if (!ScreenText::FindAnyColourIn(frame, caption, left, top, right, bottom, x, y)) return false;
  box = {x, y, ScreenText::Width(caption), 15};
  return true;
}

// Every place a caption drawn into a picture shows wholly inside the rectangle, in reading order.
inline std::vector<PictureCaption::Box> PlayCaptionBoxesIn(const plat::Surface& frame, const std::u32string& caption,
                                                           int left, int top, int right, int bottom) {
  std::vector<PictureCaption::Box> found;
  PictureCaption::Box box;
  int y = top, x = left;
  for (;;) {
    // The next one lies further on the same row, or on a lower row.
    if (PictureCaption::FindInRect(frame, caption, x, y, right, y + 16, box)) {
      found.push_back(box);
      x = box.x + 1;
      continue;
    }
    if (!PictureCaption::FindInRect(frame, caption, left, y + 1, right, bottom, box)) return found;
    found.push_back(box);
    y = box.y;
    x = box.x + 1;
  }
}

// The middles of the item icons of that colour inside the rectangle, in reading order: each a patch of the
// colour at least 12 pixels wide (an icon's diagonal stroke and its frame belong to it, up to 36 pixels).
std::vector<std::pair<int, int>> PlayIconsIn(const plat::Surface& frame, uint16_t colour, int left, int top,
                                             int right, int bottom);

// A close box: the cross the sample data draws on every closing button (two diagonal strokes of one ink over
// a body of another colour). The first one in reading order inside the rectangle gives its middle.
bool PlayCloseBoxIn(const plat::Surface& frame, int left, int top, int right, int bottom, int& x, int& y);

inline bool PlayCloseBox(const plat::Surface& frame, int& x, int& y) {
  return PlayCloseBoxIn(frame, 0, 0, frame.Width(), frame.Height(), x, y);
}

// The map's grass in whatever light the hour gives it: green well above red and blue (a figure's or a
// window's colour is not, nor is the ink of a text).
inline bool PlayGrass(uint16_t p) {
  const int r = (p >> 11) << 3, g = ((p >> 5) & 63) << 2, b = (p & 31) << 3;
  return g >= 32 && 4 * g >= 7 * r && 4 * g >= 7 * b;
}

// The own man's figure in the view's middle, where the view shows him: from the screen's middle up over the
// grass to the first point of another colour, and the box that colour fills around there (a figure's size,
// not a house's); its middle. False when no such figure stands there.
inline bool PlayOwnFigure(const plat::Surface& frame, int& x, int& y) {
  const auto at = [&](int px, int py) { return *frame.View().At(px, py); };
  const int mx = frame.Width() / 2;
  int my = frame.Height() / 2;
  while (my > frame.Height() / 3 && PlayGrass(at(mx, my))) --my;
  const uint16_t body = at(mx, my);
  int left = mx, right = mx, top = my, bottom = my;
  for (int py = std::max(my - 100, 0); py < std::min(my + 20, frame.Height()); ++py)
    for (int px = std::max(mx - 40, 0); px < std::min(mx + 40, frame.Width()); ++px)
      if (at(px, py) == body) {
        left = std::min(left, px);
        right = std::max(right, px);
        top = std::min(top, py);
        bottom = std::max(bottom, py);
      }
  if (right - left < 8 || right - left >= 40 || bottom - top < 16) return false;
  x = (left + right) / 2;
  y = (top + bottom) / 2;
  return true;
}

// Open ground a player clicks to walk: the middle of a square of `side` pixels that shows nothing but the
// ground (no figure, no item, no HUD, window or text over any of its points), the one nearest to (nearX,
// nearY) inside the rectangle. False when the frame shows no such square there.
bool PlayOpenGroundIn(const plat::Surface& frame, int nearX, int nearY, int left, int top, int right, int bottom,
                      int& x, int& y, bool (*ground)(uint16_t) = PlayGrass, int side = 40);

inline bool PlayOpenGround(const plat::Surface& frame, int nearX, int nearY, int& x, int& y) {
  return PlayOpenGroundIn(frame, nearX, nearY, 0, 0, frame.Width(), frame.Height(), x, y);
}

// Somewhere to click that holds nothing: the middle of a square of `side` pixels all of one colour (no figure,
// control, text or edge in it), the one nearest to (nearX, nearY) on a grid of 4 pixels. False when the frame
// has none.
bool PlayPlainSpot(const plat::Surface& frame, int nearX, int nearY, int& x, int& y, int side = 24);

// Saves the frame as a picture (for looking at while a case is written).
inline void PlaySaveFrame(const plat::Surface& frame, const std::filesystem::path& path) {
  plat::WriteSurfacePng(frame, path);
}

// Adds to a game test the command bar as a player meets it: Ctrl+4 shows it, its page tabs carry their names,
// each command icon the first word of its command's name, and the pointer resting on an icon names the command
// in full (black on yellow, read with the probe's font).
template <class Base>
class PlayLook : public Base {
 protected:
  // The bar shows: its chat tab's caption (looked for where it showed before, once it has).
  bool PlayCommandBarShown() {
    if (chatTab_.w > 0) {
      PictureCaption::Box box;
      return PictureCaption::FindInRect(this->Frame(), U"交谈", chatTab_.x - 2, chatTab_.y - 2, chatTab_.x + chatTab_.w + 2,
                                        chatTab_.y + chatTab_.h + 2, box);
    }
    return PictureCaption::FindInRect(this->Frame(), U"交谈", 0, 0, 800, 600, chatTab_);
  }
  // Opens the bar unless it shows, picks the page by its tab's caption, finds the icon by the word on its face
  // (below the tabs), rests the pointer on it until the bar names `hint` and clicks it; the bar closes as the
  // command runs. `secondLine`: the word is the face's second line (icons that start alike show the end of
  // their names), and the pointer rests on the word itself, the hint being drawn over the first line.
  // Clicks the words where they show (a button's word on its picture, a list's line the client writes), the
  // pointer first moved off them to (awayX, awayY), which must lie clear of every window.
  void PlayClickWords(const std::string& words, int awayX = 790, int awayY = 440) {
    this->MoveTo(awayX, awayY);
    this->Ticks(1);
    PictureCaption::Box box;
    ASSERT_TRUE(this->RunUntil([&] { return PlayCaptionShown(this->Frame(), words, box); }, 20)) << words;
    this->Click(box.CentreX(), box.CentreY());
  }
  // Clicks the talk window's answer line that reads `words`: its lowest showing on the frame (the answers
  // stand under the question, which may hold the same words), the pointer first moved off (a hovered line
  // turns red).
  void PlayClickAnswer(const std::string& words, int awayX = 790, int awayY = 440) {
    this->MoveTo(awayX, awayY);
    this->Ticks(1);
    int x = 0, y = 0;
    ASSERT_TRUE(this->RunUntil([&] { return NpcTalkAnswerAt(this->Frame(), words, x, y); }, 20)) << words;
    this->Click(x, y);
  }
  void PlayPressCommand(const std::u32string& tab, const std::u32string& face, std::string_view hint,
                        bool secondLine = false) {
    if (!PlayCommandBarShown()) {
      this->KeyPress(plat::Key::D4, plat::kCtrl);
      ASSERT_TRUE(this->RunUntil([&] { return PlayCommandBarShown(); }, 20)) << "the command bar";
    }
    // The tabs lie in one row; the pages' icons below it.
    const int row = chatTab_.y;
    PictureCaption::Box box;
    ASSERT_TRUE(PictureCaption::FindInRect(this->Frame(), tab, 0, row - 4, 800, row + 20, box, true)) << "the page's tab";
    this->Click(box.CentreX(), box.CentreY());
    this->MoveTo(box.CentreX(), row - 24);  // onto the bar's body above the tabs: the pointer off the icons' words
    this->Ticks(2);
    // Icons shared by several commands show the same word: the one whose hint names the command is pressed.
    const std::vector<PictureCaption::Box> faces = PlayCaptionBoxesIn(this->Frame(), face, 0, row + 16, 800, 600);
    ASSERT_FALSE(faces.empty()) << "the command's icon";
    bool named = false;
    int x = 0, y = 0;
    for (size_t i = 0; i < faces.size() && !named; ++i) {
      box = faces[i];
      // The pointer rests under the word, still on the icon: the hint is drawn over the word, the pointer not.
      x = box.x + 4, y = secondLine ? box.y + 10 : box.y + box.h + 5;
      this->MoveTo(x, y);
      const int above = secondLine ? 40 : 8, before = secondLine ? 40 : 8;
      const auto hinted = [&] {
        int hx = 0, hy = 0;
        return ScreenText::FindAnyColourIn(this->Frame(), hint, box.x - before, box.y - above, box.x + 200, box.y + 24,
                                           hx, hy);
      };
      named = this->RunUntil(hinted, 60);
    }
    ASSERT_TRUE(named) << "the command's hint";
    this->Click(x, y);
    ASSERT_TRUE(this->RunUntil([&] { return !PlayCommandBarShown(); }, 20)) << "the bar closes as the command runs";
    this->Ticks(1);
  }

 private:
  PictureCaption::Box chatTab_{0, 0, 0, 16};
};

}  // namespace e2e
