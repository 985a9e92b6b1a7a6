// The windows whose one sample picture carries texts of several colours: every text colour the client draws on
// such a picture reads against the picture's pixels under it (the places and colours are those of the windows'
// drawing, relative to the picture's top-left corner).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "foundation/qe_file.h"
#include "foundation/qe_graph.h"
#include "menu_pictures_check.h"
#include "sampledata_companions.h"
#include "platform/bytes.h"
#include "shared_sample_folder.h"

namespace {

using sampletest::ReadMenuPicture;
using Picture = sampletest::MenuPicture;

// The relative luminance of a 5-6-5 colour (sRGB channels made linear).
double Luminance(uint16_t c) {
  const auto linear = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  const int r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
  return 0.2126 * linear(r << 3 | r >> 2) + 0.7152 * linear(g << 2 | g >> 4) + 0.0722 * linear(b << 3 | b >> 2);
}

double Contrast(uint16_t a, uint16_t b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The paletted picture `entry` of an archive of the data folder; false when the archive has no such entry.
bool LoadPalettedPicture(const char* archive, const char* entry, Tqe_Mem8bit& out) {
  Tqe_MrgFile mrg(archive, MrgMissing::Empty);
  const int32_t index = mrg.IndexOf(entry);
  if (index < 0) return false;
  mrg.Seek(index, 0);
  out.LoadFromMrg(mrg, index);
  return true;
}

// Texts of these colours are drawn somewhere in the rectangle [x, x + w) x [y, y + h) of the picture.
struct TextArea {
  const char* picture;
  int x, y, w, h;
  std::vector<uint16_t> colours;
  const char* what;
};

constexpr uint16_t kWhite = 0xFFFF, kYellow = 0xFFE0, kRed = 0xF800, kBlue = 0x001F, kInk = 0x0841,
                   kCyan = 0x07FF, kGreen = 0x07E0, kDarkBlue = 0x0015, kMagenta = 0xF81F;

TEST(SampleWindowContrastTest, EveryTextColourReadsOnThePictureUnderIt) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  const std::vector<TextArea> areas = {
      // The stable, the kept pets, the mercenaries, the bidding and booking lists, the portable services, the
      // costume list, the depot and the decoration stores: light texts and red rows.
      {"alf001", 60, 15, 470, 330, {kWhite, kYellow, kRed, kGreen, kCyan, 0xFD55}, "the lists' texts"},
      // The pet status and home attribute windows: the dark hint line, the light rows and red values.
      {"pad001", 124, 22, 288, 15, {0xA815, kDarkBlue}, "the hint line"},
      {"pad001", 62, 60, 274, 240, {kWhite, kYellow, kRed, kCyan}, "the name and the labels"},
      {"pad001", 336, 142, 54, 158, {kWhite, kYellow, kRed, kCyan}, "the values under the well"},
      {"pad001", 390, 60, 132, 240, {kWhite, kYellow, kRed, kCyan}, "the rows right of the well"},
      {"pad001", 336, 62, 54, 80, {kWhite, kYellow, kCyan}, "the first four values"},
      // The inbox: the red counts and mail lines.
      {"bok015", 77, 29, 40, 15, {kRed}, "the mail count"},
      {"bok015", 77, 59, 40, 15, {kRed}, "the unread count"},
      {"bok015", 59, 126, 255, 58, {kRed}, "the mail lines"},
      // The home stalls: the blue title, the light lists, the visitor's dark blue money lines.
      {"home10", 226, 20, 72, 24, {kBlue}, "the buying stall's title"},
      {"home11", 256, 20, 72, 24, {kBlue}, "the selling stall's title"},
      {"home11", 350, 62, 140, 270, {kWhite, kYellow}, "the master's rows"},
      {"home12", 256, 20, 72, 24, {kBlue}, "the visitor's title"},
      {"home12", 90, 50, 150, 290, {kWhite, kYellow}, "the visitor's rows"},
      {"home12", 98, 362, 190, 15, {kDarkBlue}, "the money carried"},
      {"home19", 24, 20, 64, 15, {kDarkBlue}, "the total's label on the basket panel"},
      {"home19", 104, 20, 88, 15, {kDarkBlue}, "the basket's total"},
      // The organisation's invitation: white names, numbers, rule and question.
      {"org017", 110, 85, 440, 215, {kWhite}, "the members and numbers"},
      {"org017", 30, 286, 550, 75, {kWhite}, "the rule and the question"},
      // The organisation's rank view: its white name and members on the body, its dark numbers on paper.
      {"org004", 266, 40, 144, 15, {kWhite}, "the organisation's name"},
      {"org004", 42, 128, 600, 284, {kWhite}, "the members"},
      {"org004", 512, 63, 104, 49, {kInk}, "the level, funds and members"},
      // The shipyard's menus and the market ship's equipment list.
      {"seaf06", 20, 40, 295, 345, {kCyan, kYellow, kWhite}, "the menu and equipment lines"},
      {"seaf17", 40, 60, 320, 400, {kWhite, kCyan}, "the ship list"},
      // The new-ship window: the dark blue class lines, the green heading of the needs; the sea beast's
      // window on the same picture: its red captions and the dark blue scale of its gauge.
      {"seaf09", 55, 88, 100, 170, {kDarkBlue}, "the ship classes"},
      {"seaf09", 220, 57, 160, 18, {kGreen}, "the needs' heading"},
      {"seaf09", 310, 80, 100, 96, {kRed}, "the beast's captions"},
      {"seaf09", 204, 246, 232, 16, {kDarkBlue}, "the beast's gauge scale"},
      // The small list window (rankings, records, choices): blue title, red captions, dark lines.
      {"amuse21", 12, 12, 329, 193, {kBlue, kRed, kInk}, "the title, captions and lines"},
      // The ship's crew window: the dark title and the blue names of the crew.
      {"seaf07", 20, 60, 290, 300, {kBlue, kInk}, "the title and the names"},
      // The pet trade: the blue names of the two players and the dark price.
      {"pad012", 112, 47, 154, 15, {kBlue}, "the owner's name"},
      {"pad012", 333, 47, 119, 15, {kBlue}, "the buyer's name"},
      {"pad012", 313, 333, 100, 15, {kInk}, "the price"},
      // The small dialogs' paper (the real-name form's title and labels, the answer and help windows' texts,
      // the pet skills' and the home menu's blue lines).
      {"add002", 14, 18, 226, 200, {kInk, kBlue}, "the dialogs' texts"},
      // The pet errand window's blue caption (the pet and its errand).
      {"pad027", 117, 360, 256, 20, {kBlue}, "the errand caption"},
      {"pad027", 308, 71, 110, 17, {kBlue}, "the money needed or got"},
      {"pad027", 72, 71, 120, 17, {kMagenta}, "the pet's money and goods"},
      {"pad027", 188, 42, 110, 17, {kRed}, "the errand not learned"},
      {"pad027", 270, 43, 160, 17, {kMagenta}, "the friend's name asked"},
      // The buy dialog, the practice chooser and the mercenary's lists: blue lines, dark titles.
      {"add006", 8, 8, 222, 134, {kBlue, kInk, kDarkBlue}, "the dialogs' lines"},
      // The shared question: its prompt, the rent offer's lines (the address in red) and the small lists' lines.
      {"add001", 12, 15, 170, 138, {kInk, kBlue, kRed}, "the question's and the offer's lines"},
      // The lottery's totals boxes.
      {"lote03", 2, 3, 96, 16, {kInk}, "the totals"},
  };
  Tqe_MrgFile menu("pic\\menu.mrg", MrgMissing::Empty);
  for (const TextArea& a : areas) {
    const Picture p = ReadMenuPicture(menu, a.picture);
    ASSERT_GT(p.width, 0) << a.picture;
    for (uint16_t colour : a.colours) {
      double worst = 100;
      int wx = 0, wy = 0;
      for (int y = a.y; y < std::min(a.y + a.h, p.height); ++y)
        for (int x = a.x; x < std::min(a.x + a.w, p.width); ++x) {
          const double c = Contrast(colour, p.pixels[static_cast<size_t>(y) * p.width + x]);
          if (c < worst) worst = c, wx = x, wy = y;
        }
      EXPECT_GE(worst, 3.0) << a.picture << ", " << a.what << ": colour 0x" << std::hex << colour << std::dec
                            << " on the pixel at " << wx << "," << wy;
    }
  }
  // The pet status and house attribute windows write their rows over one body, each at its own places: the
  // body under the rows is one colour, so that no patch meant for one window stands as a blank box in the other's
  // line (the pet window draws its own well under the values that may be black).
  const Picture pet = ReadMenuPicture(menu, "pad001");
  ASSERT_GT(pet.width, 0);
  for (int y = 60; y < 300; ++y)
    for (int x = 270; x < 522; ++x)
      ASSERT_EQ(pet.pixels[static_cast<size_t>(y) * pet.width + x], sampledata::kPetWindowColour)
          << "pad001 at " << x << "," << y;
  // The game-time window's picture "lote06" also serves the sect and expulsion lists, the lottery purchase,
  // the gun loading and the repair windows, which write white, yellow, dark and blue texts at the same places:
  // no one colour under them lets all four stand out by 3 to 1, a middle grey lets each reach 2.5.
  const Picture lote = ReadMenuPicture(menu, "lote06");
  ASSERT_GT(lote.width, 0);
  for (uint16_t colour : {kWhite, kYellow, kInk, kBlue})
    for (int y = 20; y < 420; y += 7)
      for (int x = 15; x < 535; x += 7)
        ASSERT_GE(Contrast(colour, lote.pixels[static_cast<size_t>(y) * lote.width + x]), 2.5)
            << "lote06: colour 0x" << std::hex << colour << std::dec << " at " << x << "," << y;
}

// The building panel writes the ship's class in dark blue, with a see-through ground, on the dock's backdrop
// (centred in 112 pixels from x 142 at y 342, at most ten bytes wide): the backdrop reads under it there.
TEST(SampleWindowContrastTest, TheDocksClassNameReadsOnTheBackdrop) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  Tqe_Mem8bit dock;
  ASSERT_TRUE(LoadPalettedPicture("pic\\VorBoat.mrg", "bsea001", dock));
  ASSERT_EQ(dock.Width(), 800);
  for (int y = 342; y < 358; ++y)
    for (int x = 158; x < 238; ++x)
      ASSERT_GE(Contrast(kDarkBlue, dock.PixelAt(x, y)), 3.0) << "bsea001 at " << x << "," << y;
}

// The light chooser's sound strip (800 x 120 at y 380) draws no ground of its own: its dark blue caption
// 音效挑选 (at 85, 400, eight bytes wide) reads on the chooser's whole-screen background under it.
TEST(SampleWindowContrastTest, TheSoundStripsCaptionReadsOnTheChoosersBackground) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  Tqe_Mem8bit background;
  ASSERT_TRUE(LoadPalettedPicture("pic\\VorGame4.mrg", "cwugon", background));
  ASSERT_EQ(background.Width(), 800);
  ASSERT_EQ(background.Height(), 600) << "the whole screen";
  for (int y = 398; y < 418; ++y)
    for (int x = 83; x < 155; ++x)
      ASSERT_GE(Contrast(kBlue, background.PixelAt(x, y)), 4.5) << "cwugon at " << x << "," << y;
}

}  // namespace
