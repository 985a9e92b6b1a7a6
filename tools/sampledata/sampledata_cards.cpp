// Sample pictures of the card table in "pic\BixGame.mrg": the cards "F_poker" (13 x 4 cells of 68 x 90,
// rows diamonds, hearts, clubs, spades from the top) and "F_Bpoker" (the same at twice the size), each a
// white card with a dark frame showing its rank and suit; the backs "F_porkU" (68 x 90) and "F_porkR", "F_porkL" (90 x 68); the buttons "Btn_pork",
// "Btn_pass", "Btn_Rec", "Btn_bleave" and their simplified "s" forms (two 55 x 34 faces); the shuffle
// "A_PWash" (12 frames), the win mark "A_win"/"A_wins" (4 frames: "赢" on gold) and the banners "A_four", "A_same" (8
// frames) and "A_four2", "A_same2" (53 frames) with their "s" forms.
#include <cstdint>
#include <string>
#include <vector>

#include "sample_faces.h"
#include "sampledata.h"
#include "testsupport/table_writer.h"

namespace sampledata {
namespace sampledata_cards {

struct CardCell {
  int left, top, right, bottom;
  uint16_t colour;
};

// A paletted sheet: black (transparent) with the cells filled, later cells over earlier ones.
std::string CardSheet(int w, int h, const std::vector<CardCell>& cells) {
  std::vector<uint16_t> palette{0};
  std::vector<uint8_t> indices(static_cast<size_t>(w) * h, 0);
  for (const CardCell& c : cells) {
    uint8_t index = 0;
    for (size_t i = 1; i < palette.size(); ++i)
      if (palette[i] == c.colour) index = static_cast<uint8_t>(i);
    if (index == 0) {
      palette.push_back(c.colour);
      index = static_cast<uint8_t>(palette.size() - 1);
    }
    for (int y = c.top; y < c.bottom && y < h; ++y)
      for (int x = c.left; x < c.right && x < w; ++x) indices[static_cast<size_t>(y) * w + x] = index;
  }
  return testkit::Mem8bitEntryBytes(w, h, palette, indices);
}

// A card face of 68 x 90: white with a dark frame, the rank above the suit in the top-left corner (the part a
// hand's overlapping cards leave in view) and turned about in the bottom-right, the rank large in the middle
// with a large suit sign under it; red for diamonds and hearts, near black for clubs and spades.
void DrawCardFace(SamplePicture& p, int x, int y, int rank, int suit) {
  static const std::u32string kRanks[14] = {U"", U"A", U"2", U"3", U"4", U"5", U"6", U"7", U"8", U"9", U"10", U"J", U"Q", U"K"};
  static const std::u32string kSuits[5] = {U"", U"♣", U"♦", U"♥", U"♠"};
  const uint16_t ink = suit == 2 || suit == 3 ? 0xF800 : 0x0841;
  FillFaceRect(p, x, y, x + 68, y + 90, 0x2104);
  FillFaceRect(p, x + 1, y + 1, x + 67, y + 89, 0xFFFF);
  const std::u32string& r = kRanks[rank];
  DrawFaceText(p, rank == 10 ? x : x + 3, y + 2, r, ink);
  DrawFaceText(p, x + 3, y + 18, kSuits[suit], ink);
  DrawFaceText(p, x + 65 - FaceTextWidth(r), y + 54, r, ink);
  DrawFaceText(p, x + 57, y + 70, kSuits[suit], ink);
  DrawFaceTextCentred(p, x + 36, y + 30, r, ink, 2);
  DrawFaceTextCentred(p, x + 36, y + 60, kSuits[suit], ink, 2);
}

// The 13 x 4 sheet of faces (rank r in column r - 1, the suit's row), at the given scale.
std::string CardFaces(int scale) {
  static constexpr int kRowOfSuit[5] = {0, 2, 0, 1, 3};  // clubs, diamonds, hearts, spades
  SamplePicture small = FacePicture(13 * 68, 4 * 90);
  for (int s = 1; s <= 4; ++s)
    for (int r = 1; r <= 13; ++r) DrawCardFace(small, (r - 1) * 68, kRowOfSuit[s] * 90, r, s);
  if (scale == 1) return PalettedFaceEntry(small);
  SamplePicture big = FacePicture(small.width * scale, small.height * scale);
  for (int y = 0; y < big.height; ++y)
    for (int x = 0; x < big.width; ++x)
      big.pixels[static_cast<size_t>(y) * big.width + x] = small.pixels[static_cast<size_t>(y / scale) * small.width + x / scale];
  return PalettedFaceEntry(big);
}

std::string CardBack(int w, int h) {
  return CardSheet(w, h, {{0, 0, w, h, 0xFFFF}, {2, 2, w - 2, h - 2, 0x18D6}});
}

std::string CardStrip(int frames, int w, int h, uint16_t base) {
  std::vector<CardCell> cells;
  for (int i = 0; i < frames; ++i)
    cells.push_back({w * i + 1, 1, w * i + w - 1, h - 1, static_cast<uint16_t>(base + 0x0041 * (i % 8))});
  return CardSheet(frames * w, h, cells);
}

void AddCardContent(SampleFolder& f) {
  testkit::MrgBuilder& bix = f.Archive("pic/BixGame.mrg");
  bix.Add("F_poker", CardFaces(1));
  bix.Add("F_Bpoker", CardFaces(2));
  bix.Add("F_porkU", CardBack(68, 90));
  bix.Add("F_porkR", CardBack(90, 68));
  bix.Add("F_porkL", CardBack(90, 68));
  const struct {
    const char* name;
    uint16_t colour;
  } buttons[] = {{"Btn_pork", 0x07E0}, {"Btn_pass", 0x041F}, {"Btn_Rec", 0xFD20}, {"Btn_bleave", 0xA145}};
  for (const auto& b : buttons) {
    const std::string sheet = CardSheet(110, 34, {{1, 1, 54, 33, b.colour}, {56, 1, 109, 33, static_cast<uint16_t>(b.colour | 0x0841)}});
    bix.Add(b.name, sheet);
    if (std::string(b.name) != "Btn_pass") bix.Add(std::string(b.name) + "s", sheet);
  }
  bix.Add("A_PWash", CardStrip(12, 120, 90, 0x18D6));
  for (const char* s : {"", "s"}) {
    {
      // The winner's mark: "赢" on gold, its border lit by turns.
      SamplePicture win = FacePicture(240, 40);
      for (int k = 0; k < 4; ++k) {
        FillFaceRect(win, 60 * k + 1, 1, 60 * k + 59, 39, k % 2 ? 0xFFFF : 0xF800);
        FillFaceRect(win, 60 * k + 3, 3, 60 * k + 57, 37, 0xFEA0);
        DrawFaceTextCentred(win, 60 * k + 30, 20, U"赢", 0xA000, 2);
      }
      bix.Add(std::string("A_win") + s, PalettedFaceEntry(win));
    }
    bix.Add(std::string("A_four") + s, CardStrip(8, 160, 50, 0xF81F));
    bix.Add(std::string("A_same") + s, CardStrip(8, 160, 50, 0x07FF));
    bix.Add(std::string("A_four2") + s, CardStrip(53, 120, 40, 0xF81F));
    bix.Add(std::string("A_same2") + s, CardStrip(53, 120, 40, 0x07FF));
  }
}

const TSampleRegistration kCards("cards", AddCardContent);

}  // namespace sampledata_cards
}  // namespace sampledata
