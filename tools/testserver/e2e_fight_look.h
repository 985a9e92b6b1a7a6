// The fights as a player meets them: the command bar's buttons, found by the word on each button's face
// (the sample data's faces, on the sample bar or on the plain fixture's one-colour bar) and, on the sample
// data, by the name the bar shows under a button the pointer rests on; the wolf, found by its fur; the cell
// marks by their colours; the result and the leave prompt by their texts.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_set>
#include <utility>
#include <vector>

#include "e2e_caption_probe.h"
#include "e2e_fightscreen_fixture.h"
#include "e2e_npc_look.h"
#include "e2e_person_hand.h"
#include "e2e_sample_fixture.h"
#include "foundation/qe_colortrans.h"
#include "e2e_text_probe.h"
#include "fight2_decode.h"
#include "sampledata_buttons.h"
#include "sampledata_fight.h"
#include "sampledata_newrole.h"
#include "testsupport/fight_archive_builder.h"
#include "testsupport/table_writer.h"
#include "unifont_hex.h"

namespace e2e {

// Where a player clicks a figure found by its colour to aim at the cell it stands on: the middle of its lowest
// row of that colour, a few pixels up (a figure as tall as a man stands over the cells behind it, so the
// middle of its box lies on another cell); false when it shows nowhere.
inline bool FigureFootPoint(const plat::Surface& frame, uint16_t colour, int& x, int& y) {
  NpcColourBox box;
  if (!NpcColourBoxOf(frame, colour, box)) return false;
  x = (box.left + box.right) / 2;
  y = std::max(box.top, box.bottom - 3);
  return true;
}

// Whether the cell mark of the colour shows right under the body of the figure of the colour, between its
// legs (the lowest rows of the cell it stands on, which the figure leaves in view).
inline bool MarkUnderFigure(const plat::Surface& frame, uint16_t figureColour, uint16_t markColour) {
  NpcColourBox figure;
  if (!NpcColourBoxOf(frame, figureColour, figure)) return false;
  const int x = (figure.left + figure.right) / 2;
  for (int y = figure.bottom + 1; y < std::min(figure.bottom + 16, frame.Height()); ++y)
    if (frame.GetPixel(x, y) == markColour) return true;
  return false;
}

// The fight command buttons told apart by the words on their faces. A face once seen is looked for only where
// it showed: the bar keeps its place during a fight. A look at the whole frame first picks the places where
// three of the word's ink points share one colour that two of its blank points do not show, and the caption
// probe reads the word at each of them (the probe alone at every place of the frame is slow enough to hold up
// a test that waits for the bar).
class CommandFaces {
 public:
  // The middle of the command's face on the frame; false when it does not show.
  bool Find(const plat::Surface& frame, const std::u32string& word, int& x, int& y) {
    PictureCaption::Box box;
    if (seen_.count(word) ? !Near(frame, word, box) : !Anywhere(frame, word, box)) return false;
    seen_[word] = box;
    x = box.CentreX();
    y = box.CentreY();
    return true;
  }
  bool Shown(const plat::Surface& frame, const std::u32string& word) {
    int x = 0, y = 0;
    return Find(frame, word, x, y);
  }
  // The box of the word on the command's face; false when it does not show.
  bool WordBox(const plat::Surface& frame, const std::u32string& word, PictureCaption::Box& box) {
    int x = 0, y = 0;
    if (!Find(frame, word, x, y)) return false;
    box = seen_[word];
    return true;
  }
  // Whether the face shows anywhere on the frame, wherever it was seen before.
  bool ShownAnywhere(const plat::Surface& frame, const std::u32string& word) const {
    PictureCaption::Box box;
    return Anywhere(frame, word, box);
  }
  // Where the face was seen last (the place a player clicks for the command when the bar is not drawn).
  bool WhereSeen(const std::u32string& word, int& x, int& y) const {
    const auto it = seen_.find(word);
    if (it == seen_.end()) return false;
    x = it->second.CentreX();
    y = it->second.CentreY();
    return true;
  }

 private:
  // The word's ink and blank points in Unifont's glyphs, drawn from (0, 0), and its width; none without the
  // font.
  struct Shape {
    std::vector<std::pair<int, int>> ink, blank;
    int width = 0;
  };
  static const Shape& ShapeOf(const std::u32string& word) {
    static std::map<std::u32string, Shape> shapes;
    const auto it = shapes.find(word);
    if (it != shapes.end()) return it->second;
    Shape shape;
    std::error_code ec;
    if (std::filesystem::exists(unifont::kDefaultHexPath, ec)) {
      const std::unordered_set<uint32_t> wanted(word.begin(), word.end());
      const auto glyphs = unifont::LoadHex(unifont::kDefaultHexPath, &wanted);
      for (char32_t c : word) {
        const auto g = glyphs.find(static_cast<uint32_t>(c));
        if (g == glyphs.end()) return shapes[word] = Shape{};
        for (int row = 0; row < 16; ++row)
          for (int col = 0; col < g->second.width; ++col)
            (unifont::Ink(g->second, col, row) ? shape.ink : shape.blank).emplace_back(shape.width + col, row);
        shape.width += g->second.width;
      }
    }
    return shapes[word] = shape;
  }
  static bool Anywhere(const plat::Surface& frame, const std::u32string& word, PictureCaption::Box& box) {
    const Shape& shape = ShapeOf(word);
    if (shape.ink.size() < 3 || shape.blank.size() < 2) return false;
    const auto [ax, ay] = shape.ink.front();
    const auto [bx, by] = shape.ink[shape.ink.size() / 2];
    const auto [cx, cy] = shape.ink.back();
    const auto [dx, dy] = shape.blank[shape.blank.size() / 3];
    const auto [ex, ey] = shape.blank[shape.blank.size() * 2 / 3];
    const plat::SurfaceView view = frame.View();
    for (int y = 0; y + 16 <= frame.Height(); ++y) {
      const uint16_t *a = view.At(ax, y + ay), *b = view.At(bx, y + by), *c = view.At(cx, y + cy);
      const uint16_t *d = view.At(dx, y + dy), *e = view.At(ex, y + ey);
      for (int x = 0; x + shape.width <= frame.Width(); ++x)
        if (a[x] == b[x] && a[x] == c[x] && d[x] != a[x] && e[x] != a[x] &&
            PictureCaption::FindInRect(frame, word, x, y, x + shape.width, y + 16, box))
          return true;
    }
    return false;
  }
  // The pointed look of a button may lie a pixel off its normal one.
  bool Near(const plat::Surface& frame, const std::u32string& word, PictureCaption::Box& box) const {
    const auto it = seen_.find(word);
    if (it == seen_.end()) return false;
    const PictureCaption::Box& b = it->second;
    return PictureCaption::FindInRect(frame, word, b.x - 2, b.y - 2, b.x + b.w + 2, b.y + b.h + 2, box);
  }
  std::map<std::u32string, PictureCaption::Box> seen_;
};

// The words on the faces of the commands a newcomer uses first: while any shows, the command bar does.
inline const std::vector<std::u32string>& FirstCommandWords() {
  static const std::vector<std::u32string> words = {U"移动", U"攻击", U"防御", U"逃跑"};
  return words;
}

// The plain fight fixture with the sample data's faces drawn on its one-colour command bar ("Table2"), so
// that its commands are found by their words as on the sample data.
class FacedFightGameTest : public FightRestingGameTest {
 protected:
  void WriteFightData(const std::filesystem::path& share) override { WriteFacedCommandBar(); }
  // The window archive as the fixture writes it, with the faced command bar; a test's own WriteFightData
  // calls it.
  void WriteFacedCommandBar() {
    sampledata::SamplePicture bar{48 * 35 + 2, 144, {}};
    bar.pixels.assign(static_cast<size_t>(bar.width) * bar.height, kFightButtonColour);
    sampledata::DrawButtonFacesOn("pic/menu.mrg", "Table2", bar);
    testkit::MrgBuilder menu;
    menu.Add("log010s", SolidPicture(591, 284, 0x8410));
    menu.Add("Table2", testkit::PlainPicEntryBytes(bar.width, bar.height, bar.pixels));
    menu.Add("TalkWin1", SolidPicture(800, 140, kTalkWindowColour));
    WriteArchive("pic/menu.mrg", menu);
  }
  // The command bar shows: the move command's face.
  bool BarShown() { return faces_.Shown(Frame(), U"移动"); }
  // No command's face shows anywhere.
  bool BarGone() const {
    for (const std::u32string& word : FirstCommandWords())
      if (faces_.ShownAnywhere(Frame(), word)) return false;
    return true;
  }
  // A click on the command's face; false when it shows nowhere.
  bool PressCommand(const std::u32string& word) {
    int x = 0, y = 0;
    if (!faces_.Find(Frame(), word, x, y)) return false;
    Click(x, y);
    return true;
  }
  // A click where the command's face was seen last, whether the bar shows now or not; false before it was
  // ever seen.
  bool PressCommandWhereSeen(const std::u32string& word) {
    int x = 0, y = 0;
    if (!faces_.WhereSeen(word, x, y)) return false;
    Click(x, y);
    return true;
  }
  // Waits for the command bar, presses the command and clicks the cell dy rows and dx columns from the own
  // cell once it shows the command's mark (column 4 for the move, 7 for a target); false when it never does.
  bool CommandOnCell(const std::u32string& word, int dy, int dx, int markColumn) {
    if (!RunUntil([&] { return BarShown(); }) || !PressCommand(word)) return false;
    ParkMouse();
    int ox = 0, oy = 0, x = 0, y = 0;
    if (!RunUntil([&] {
          if (!OwnCellPoint(ox, oy)) return false;
          CellFrom(ox, oy, dy, dx, x, y);
          return MarkShown(x, y, markColumn);
        }, 500))
      return false;
    Click(x, y);
    ParkMouse();
    return true;
  }

  CommandFaces faces_;
};

// The sample fight on the sample data, played by the "fight" accounts of the test server.
class SampleFightTest : public SampleGameTest {
 protected:
  void SetUp() override { StartOnSampleData(&ScreenText::Font()); }

  // The fight's cell marks, each drawn in its own colour: the move range's and the attack reach's.
  static uint16_t MarkColour(int column) { return testkit::FightElementColour(0, column); }
  static constexpr int kMoveReachMark = 4;
  static constexpr int kAttackReachMark = 7;

  // The command bar shows: the attack command's face.
  bool BarShown() { return faces_.Shown(Frame(), U"攻击"); }
  // No command's face shows anywhere.
  bool BarGone() const {
    for (const std::u32string& word : FirstCommandWords())
      if (faces_.ShownAnywhere(Frame(), word)) return false;
    return true;
  }
  // Ticks until the condition holds, looking at the frame every fifth tick only (a look reads the whole
  // frame; blinking texts show on most frames of their cycle); false after `steps` ticks.
  bool RunUntilSeen(const std::function<bool()>& seen, int steps) {
    int tick = 0;
    return RunUntil([&] { return tick++ % 5 == 0 && seen(); }, steps) || seen();
  }
  // Finds the command by its face, rests the pointer on it until the bar names the command pointed at with the
  // hint (black on the hint's yellow) and clicks it; false when the face or the hint does not show.
  bool PressCommand(const std::u32string& word, std::string_view hint) {
    int x = 0, y = 0;
    if (!faces_.Find(Frame(), word, x, y)) return false;
    MoveTo(x, y);
    if (!RunUntil([&] { return ScreenText::Shown(Frame(), hint, 0x0000); }, 40)) return false;
    Click(x, y);
    return true;
  }
  // Moves the pointer to a place of the battle where nothing is to be clicked (a corner of the grass beside
  // the chat lines), out of the screen's scrolling edges.
  void RestPointer() { MoveTo(700, 380); }
  // The player's hand (e2e_person_hand.h), from where the pointer rests: it glides at a hand's speed and, like a
  // person's, lands a few pixels off where it aims.
  // (The fixture's own clicks move the pointer too: the hand then takes it up where they left it.)
  PersonHand& Hand() {
    if (!hand_ || hand_->X() != pointerX_ || hand_->Y() != pointerY_)
      hand_ = std::make_unique<PersonHand>([this](plat::InputType t, int x, int y, plat::MouseButton b) { Mouse(t, x, y, b); },
                                           [this](int n) { Ticks(n); }, pointerX_, pointerY_, ++handSeed_);
    return *hand_;
  }
  // The hand glides onto the middle of the body of the figure of the colour, as a player points at a fighter,
  // and rests there: no more event comes from it. False when the figure does not show.
  bool RestOnBody(uint16_t colour) {
    NpcColourBox body;
    if (!NpcColourBoxOf(Frame(), colour, body)) return false;
    Hand().AimAt((body.left + body.right) / 2, (body.top + body.bottom) / 2);
    return true;
  }
  // A click on the middle of the text where it shows in the colour; false when it does not show.
  bool ClickText(std::string_view text, uint16_t colour) {
    int x = 0, y = 0;
    if (!ScreenText::Find(Frame(), text, colour, x, y)) return false;
    Click(x + 4 * static_cast<int>(text.size()), y + 7);
    return true;
  }
  // A combatant on the field, found by the colour of its figure (a fur or a robe), or by a second colour that
  // the figure of another action wears (0: none).
  struct Figure {
    uint16_t colour;
    const char* what;
    uint16_t other = 0;
  };
  // Plays `ticks` ticks and looks at every fifth frame: each figure shows on every frame looked at. Returns
  // how many frames were looked at.
  int ExpectDrawnOnEveryFrame(const std::vector<Figure>& figures, int ticks) {
    int looked = 0;
    for (int i = 0; i < ticks; ++i) {
      Tick();
      if (i % 5 != 0) continue;
      ++looked;
      for (const Figure& f : figures)
        EXPECT_TRUE(NpcColourShown(Frame(), f.colour) || (f.other && NpcColourShown(Frame(), f.other)))
            << f.what << " is not drawn on the frame of tick " << i;
      if (::testing::Test::HasFailure()) break;
    }
    return looked;
  }
  // A fighter the pointer rests on while a command waits for its target (or that the command's area holds) is
  // drawn highlighted: a colour of its figure as the highlight shows it.
  static uint16_t Highlighted(uint16_t colour) {
    FillTintTables();
    return TintTable(8)[colour];
  }
  // The own man's robe in the sample fights (the sample man's figure, body kind 1), and the robe his strikes
  // wear.
  static constexpr uint16_t kOwnRobe = plat::Rgb565(60, 60, 160);
  static constexpr uint16_t kOwnStrikeRobe = sampledata::NewRoleRobeColour(1);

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

  CommandFaces faces_;
  std::unique_ptr<PersonHand> hand_;
  uint32_t handSeed_ = 0;
};

}  // namespace e2e
