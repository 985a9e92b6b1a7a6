// The sample fight as a player meets it: the command bar's round buttons, found by their face's colour and
// told apart by the name the bar shows under a button the pointer rests on; the wolf, found by its fur; the
// cell marks by their colours; the result and the leave prompt by their texts. The data folder is the sample
// data's, with a font whose texts can be read off the frame.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "e2e_npc_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_text_probe.h"
#include "fight2_decode.h"
#include "sampledata_fight.h"
#include "testsupport/fight_archive_builder.h"

namespace e2e {

// The boxes of the separate areas of one colour on the frame (4-connected, at least `least` pixels each), in
// reading order of their middles.
inline std::vector<NpcColourBox> ColourAreas(const plat::Surface& frame, uint16_t colour, int least) {
  const int w = frame.Width(), h = frame.Height();
  std::vector<uint8_t> seen(static_cast<size_t>(w) * h, 0);
  std::vector<NpcColourBox> areas;
  std::vector<std::pair<int, int>> todo;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (seen[static_cast<size_t>(y) * w + x] || frame.GetPixel(x, y) != colour) continue;
      NpcColourBox box{x, y, x, y};
      int count = 0;
      todo.assign(1, {x, y});
      seen[static_cast<size_t>(y) * w + x] = 1;
      while (!todo.empty()) {
        const auto [px, py] = todo.back();
        todo.pop_back();
        ++count;
        box = {std::min(box.left, px), std::min(box.top, py), std::max(box.right, px), std::max(box.bottom, py)};
        for (const auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          const int nx = px + dx, ny = py + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          uint8_t& s = seen[static_cast<size_t>(ny) * w + nx];
          if (s || frame.GetPixel(nx, ny) != colour) continue;
          s = 1;
          todo.emplace_back(nx, ny);
        }
      }
      if (count >= least) areas.push_back(box);
    }
  std::sort(areas.begin(), areas.end(), [](const NpcColourBox& a, const NpcColourBox& b) {
    return std::pair{(a.top + a.bottom) / 2, a.left} < std::pair{(b.top + b.bottom) / 2, b.left};
  });
  return areas;
}

// The middle of the box a colour fills on the frame (a figure found by its colour); false when it shows
// nowhere.
inline bool ColourMiddle(const plat::Surface& frame, uint16_t colour, int& x, int& y) {
  NpcColourBox box;
  if (!NpcColourBoxOf(frame, colour, box)) return false;
  x = (box.left + box.right) / 2;
  y = (box.top + box.bottom) / 2;
  return true;
}

// The sample fight on the sample data, played by the "fight" accounts of the test server.
class SampleFightTest : public SampleGameTest {
 protected:
  void SetUp() override { StartOnSampleData(&ScreenText::Font()); }

  // The face of the bar's round command buttons ("Table2", normal row) and the fight's cell marks.
  static constexpr uint16_t kCommandFace = SampleGameTest::Rgb(150, 110, 40);
  static uint16_t MarkColour(int column) { return testkit::FightElementColour(0, column); }
  static constexpr int kAttackReachMark = 7;

  // Whether the bar's button faces show (some hundreds of pixels of their colour).
  bool BarShown() const {
    const plat::Surface& frame = Frame();
    int count = 0;
    for (int y = 0; y < frame.Height(); ++y)
      for (int x = 0; x < frame.Width(); ++x)
        if (frame.GetPixel(x, y) == kCommandFace && ++count >= 200) return true;
    return false;
  }
  // Ticks until the condition holds, looking at the frame every fifth tick only (a look reads the whole
  // frame; blinking texts show on most frames of their cycle); false after `steps` ticks.
  bool RunUntilSeen(const std::function<bool()>& seen, int steps) {
    int tick = 0;
    return RunUntil([&] { return tick++ % 5 == 0 && seen(); }, steps) || seen();
  }
  // Rests the pointer on each round button of the bar in turn until the bar names the one pointed at with the
  // caption (black on the hint's yellow); false when no button carries it. (x, y): where it was found.
  bool FindCommand(std::string_view caption, int& x, int& y) {
    const std::vector<NpcColourBox> buttons = ColourAreas(Frame(), kCommandFace, 200);
    for (const NpcColourBox& b : buttons) {
      x = (b.left + b.right) / 2;
      y = (b.top + b.bottom) / 2;
      MoveTo(x, y);
      if (RunUntil([&] { return ScreenText::Shown(Frame(), caption, 0x0000); }, 40)) return true;
    }
    return false;
  }
  // A press on the command with the caption (found as above, or where it was found before).
  bool PressCommand(std::string_view caption) {
    int x = 0, y = 0;
    auto known = commands_.end();
    for (auto it = commands_.begin(); it != commands_.end(); ++it)
      if (it->first == caption) known = it;
    if (known != commands_.end()) {
      MoveTo(known->second.first, known->second.second);
      if (RunUntil([&] { return ScreenText::Shown(Frame(), caption, 0x0000); }, 40)) {
        Click(known->second.first, known->second.second);
        return true;
      }
    }
    if (!FindCommand(caption, x, y)) return false;
    commands_.push_back({std::string(caption), {x, y}});
    Click(x, y);
    return true;
  }
  // Moves the pointer to a place of the battle where nothing is to be clicked (a corner of the grass beside
  // the chat lines), out of the screen's scrolling edges.
  void RestPointer() { MoveTo(700, 380); }
  // A click on the middle of the text where it shows in the colour; false when it does not show.
  bool ClickText(std::string_view text, uint16_t colour) {
    int x = 0, y = 0;
    if (!ScreenText::Find(Frame(), text, colour, x, y)) return false;
    Click(x + 4 * static_cast<int>(text.size()), y + 7);
    return true;
  }
  // The server's reading of every fight message of a kind the client sent so far.
  std::vector<testserver::TFightAction> FightMessages(uint8_t kind) const {
    std::vector<testserver::TFightAction> out;
    const testserver::GameClient* c = server_->Game();
    const testserver::TFightCheckInputs inputs = c ? testserver::FightCheckInputsOf(*c) : testserver::TFightCheckInputs{};
    for (const std::string& m : server_->Seen())
      if (!m.empty() && static_cast<uint8_t>(m[0]) == kind) out.push_back(testserver::DecodeFightAction(m, inputs));
    return out;
  }
  // A value the server keeps for the played client (0 when it has none).
  int64_t ServerValue(const std::string& key) const {
    const testserver::GameClient* c = server_->Game();
    if (!c) return 0;
    const auto it = c->values.find(key);
    return it == c->values.end() ? 0 : it->second;
  }

 private:
  std::vector<std::pair<std::string, std::pair<int, int>>> commands_;
};

}  // namespace e2e
