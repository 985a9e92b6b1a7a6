// Sample content of the pets: the figures of the nineteen pet kinds (20500..20518, small four-legged animals
// of one colour each with a face, walking and standing in the eight directions), the pet foods 54001..54017 with their icons,
// and the pictures of the pet status window ("pad001" with its buttons and arrows, "pet002"/"pet003") and
// the returning pet's faces ("ptface1", "ptface2"), and the little ghost's three figures (10550..10552) with its
// portrait frame ("sghost02"). Pictures another topic already made are kept.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/qe_figcache.h"
#include "sample_pictures.h"
#include "sampledata.h"
#include "sampledata_companions.h"
#include "testsupport/figure_builder.h"

namespace sampledata {
namespace sampledata_companions {

// An empty w x h frame whose foot point is its bottom centre.
testkit::FigureFrame FootedFrame(int w, int h) {
  testkit::FigureFrame f;
  f.width = static_cast<uint16_t>(w);
  f.height = static_cast<uint16_t>(h);
  f.offsetX = static_cast<int16_t>(-w / 2);
  f.offsetY = static_cast<int16_t>(-h);
  f.indices.assign(static_cast<size_t>(w) * h, 0);
  return f;
}

// A pet's frame: a small four-legged animal seen from the side it turns to (direction d, 0 north .. 7
// north-east): a body of palette index 1 outlined with index 2 and a light belly (index 3), a round head with
// two pointed ears, dark eyes and nose when it faces the viewer or a side (none from behind), a tail at its
// back, four legs that step while it walks; its foot point at the bottom centre.
testkit::FigureFrame PetFrame(int w, int h, int d, int frame, bool walking) {
  testkit::FigureFrame f = FootedFrame(w, h);
  const auto put = [&](int x, int y, uint8_t index) {
    if (x >= 0 && x < w && y >= 0 && y < h) f.indices[static_cast<size_t>(y) * w + x] = index;
  };
  const auto ellipse = [&](int cx, int cy, int rx, int ry, bool outline, uint8_t fill) {
    for (int y = cy - ry; y <= cy + ry; ++y)
      for (int x = cx - rx; x <= cx + rx; ++x) {
        const double q = double(x - cx) * (x - cx) / (rx * rx) + double(y - cy) * (y - cy) / (ry * ry);
        if (q > 1.0) continue;
        const double inner = double(x - cx) * (x - cx) / ((rx - 1.5) * (rx - 1.5)) +
                             double(y - cy) * (y - cy) / ((ry - 1.5) * (ry - 1.5));
        put(x, y, outline && inner > 1.0 ? 2 : fill);
      }
  };
  // Which way it looks across the screen: -1 left, 0 toward or away from the viewer, 1 right.
  static constexpr int kSide[8] = {0, -1, -1, -1, 0, 1, 1, 1};
  const int side = kSide[d & 7], bob = walking && frame % 2 ? 1 : 0;
  const int bodyY = h - 15 - bob, headX = w / 2 + side * 9, headY = h - 30 - bob;
  // Legs: two pairs under the body, the pairs swapping forward and back as it walks.
  const int step = walking ? (frame % 4 < 2 ? 2 : -2) : 0;
  for (int leg : {-9, -4, 4, 9}) {
    const int lx = w / 2 + leg + (leg < 0 ? step : -step);
    for (int y = bodyY + 4; y < h; ++y) {
      put(lx, y, 2);
      put(lx + 1, y, 2);
    }
  }
  // The tail at the back, curling up.
  const int tailX = side == 0 ? w / 2 + 12 : w / 2 - side * 15;
  for (int i = 0; i < 7; ++i) {
    put(tailX + (side == 0 ? 1 : -side) * (i / 3), bodyY - 2 - i, 2);
    put(tailX + 1 + (side == 0 ? 1 : -side) * (i / 3), bodyY - 2 - i, 2);
  }
  ellipse(w / 2, bodyY, 14, 8, true, 1);
  ellipse(w / 2 + side * 2, bodyY + 3, 8, 3, false, 3);  // the belly
  // Ears, then the head over their roots.
  for (int ear : {-6, 6})
    for (int r = 0; r < 8; ++r) {
      const int half = r / 3;
      for (int x = -half; x <= half; ++x) put(headX + ear + x, headY - 19 + r, r == 0 || x == -half || x == half ? 2 : 1);
    }
  ellipse(headX, headY - 3, 10, 9, true, 1);
  if (d != 0) {  // the face: eyes (one seen from the side) and a nose
    const std::vector<int> eyes = side == 0 ? std::vector<int>{-4, 4} : std::vector<int>{side * 4};
    for (int eye : eyes)
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x) put(headX + eye + x, headY - 5 + y, 2);
    put(headX + side * 7, headY, 2);
    put(headX + side * 7 + 1, headY, 2);
    ellipse(headX + side * 3, headY + 2, 4, 2, false, 3);  // the muzzle
    put(headX + side * 7, headY + 1, 2);
  }
  return f;
}

std::string PetFigureFile(uint16_t body, bool walking) {
  testkit::FigureFileBuilder b;
  const uint16_t belly = static_cast<uint16_t>(((body >> 1) & 0x7BEF) + 0x7BEF);  // halfway to white
  b.Colour(1, body).Colour(2, 0x0841).Colour(3, belly);
  b.Directions(8, [&](int d, int k) { return PetFrame(kPetFigureWidth, kPetFigureHeight, d, k, walking); });
  return b.Build();
}

std::string PetFigure(uint16_t body) { return PetFigureFile(body, false); }
std::string PetFigureWalking(uint16_t body) { return PetFigureFile(body, true); }

// The little ghost of a stage (0..2): a pale hooded body of palette index 1 outlined with index 2, two dark
// eyes, a ragged hem (every fourth column short); its foot point at the bottom centre. It grows with the stage.
std::string GhostFigure(int stage) {
  const int w = 24 + 8 * stage, h = 32 + 12 * stage;
  testkit::FigureFileBuilder b;
  b.Colour(1, kGhostFigureColour).Colour(2, 0x0841);
  b.Directions(8, [&](int, int k) {
    testkit::FigureFrame f = FootedFrame(w, h);
    const int r = w / 2, sway = k % 4 < 2 ? 0 : 1;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int dx = x - r, dy = y - r;
        const bool head = y < r ? dx * dx + dy * dy <= (r - 1) * (r - 1) : true;
        const bool hem = y >= h - 4 && (x + sway) % 4 == 0;
        if (!head || hem) continue;
        const bool edge = x == 0 || x == w - 1 || y == h - 1 || (y < r && dx * dx + dy * dy > (r - 2) * (r - 2));
        f.indices[static_cast<size_t>(y) * w + x] = edge ? 2 : 1;
      }
    for (int ex : {r - 5, r + 3})
      for (int y = r - 2; y < r + 2; ++y)
        for (int x = ex; x < ex + 3; ++x) f.indices[static_cast<size_t>(y) * w + x] = 2;
    return f;
  });
  return b.Build();
}

// A framed block of `frames` frames of one body colour (the pressed frame a little darker).
SamplePicture PetStrip(int w, int h, int frames, uint16_t body) {
  SamplePicture p = FramedPanelPicture(w * frames, h, body, 0xFFFF, 0x2104);
  for (int f = 1; f < frames; ++f)
    for (int y = 2; y < h - 2; ++y)
      for (int x = 2; x < w - 2; ++x)
        p.pixels[static_cast<size_t>(y) * p.width + f * w + x] = static_cast<uint16_t>(body >> 1 & 0x7BEF);
  return p;
}

void AddCompanionContent(SampleFolder& f) {
  testkit::MrgBuilder& npc = f.Archive("role/NPC.mrg");
  for (int i = 0; i < 19; ++i) {
    const int32_t figure = 20500 + i;
    npc.Add(NpcEntryName(figure, 1), PetFigureWalking(PetFigureColour(figure)));
    npc.Add(NpcEntryName(figure, 2), PetFigure(PetFigureColour(figure)));
  }
  // The little ghost's three stages (10550..10552), drawn floating (action 1) in its window's portrait.
  for (int stage = 0; stage < 3; ++stage) npc.Add(NpcEntryName(10550 + stage, 1), GhostFigure(stage));
  // The foods: list-3 goods with icons "bm09541".. of a warm colour each.
  testkit::MrgBuilder& add = f.Archive("pic/add.mrg");
  for (int i = 0; i < 17; ++i) {
    const uint16_t code = static_cast<uint16_t>(54001 + i);
    bool have = false;
    for (const ItemRecord& r : f.items) have |= r.Code == code;
    if (!have) {
      ItemRecord r;
      r.Code = code;
      r.Kind = 30;
      r.Name = "Q宝饲料" + std::to_string(i + 1);
      r.FullDurability = 1;
      r.Durability172 = 1;
      r.Weight = 1;
      r.BigPicture = static_cast<uint16_t>(kPetFoodIconBase + i);
      f.items.push_back(r);
    }
    char icon[16];
    std::snprintf(icon, sizeof icon, "bm%05d", kPetFoodIconBase + i);
    if (!add.Has(icon))
      f.pictures["pic/add.mrg"][icon] = FramedPanelPicture(36, 36, static_cast<uint16_t>(0xC300 + i * 0x21), 0xFFFF, 0x2104);
  }
  auto& pictures = f.pictures["pic/menu.mrg"];
  const auto put = [&](const std::string& name, const SamplePicture& p) {
    if (!f.Archive("pic/menu.mrg").Has(name) && !pictures.count(name)) pictures[name] = p;
  };
  // The pet status and home attribute windows write their hint line in dark ink at (124, 22): paper under it.
  SamplePicture petWindow = FramedPanelPicture(535, 421, kPetWindowColour, 0xFFFF, 0x2104);
  // The paper ends short of the close box (463, 36) and inside the frame; the line ends at 412.
  PaperPatch(petWindow, 118, 17, 336, 24);
  // The house attribute window writes its rows over the same body: the pet window draws its own well under its
  // first four values, which may be black, so the body stays one dark colour for both.
  // The food list's and the page row's thumbs run in grooves between their arrow buttons (pad002/pad003 at
  // x 222, y 226 and 323; pad004/pad005 at y 322, x 269 and 465), in both windows.
  for (const auto& [gx, gy, gw, gh] : {std::array<int, 4>{224, 246, 12, 77}, std::array<int, 4>{290, 325, 175, 12}})
    for (int y = gy; y < gy + gh; ++y)
      for (int x = gx; x < gx + gw; ++x) petWindow.pixels[static_cast<size_t>(y) * petWindow.width + x] = kScrollFaceGrooveColour;
  put("pad001", petWindow);
  for (const char* name : {"pad006", "pad007", "pad008", "pad022", "pad010", "pad011", "pet002", "pet003"}) {
    put(name, PetStrip(48, 20, 2, kPetButtonColour));
    put(std::string(name) + "s", PetStrip(48, 20, 2, kPetButtonColour));
  }
  // The little ghost's portrait frame: a dark field the pale ghost stands out on.
  put("sghost02", FramedPanelPicture(130, 155, kGhostPortraitColour, 0xBDF7, 0x2104));
  put("pad002", PetStrip(16, 20, 2, 0x8410));
  put("pad003", PetStrip(16, 20, 2, 0x8410));
  put("pad004", PetStrip(21, 18, 2, 0x8410));
  put("pad005", PetStrip(21, 18, 2, 0x8410));
  put("ptface1", PetStrip(88, 88, 4, 0xFFE0));
  put("ptface2", PetStrip(88, 88, 4, 0x8410));
  // The life-skill window with its buttons and mode titles.
  // Its blue caption (the pet and its errand, at 118, 362, up to 28 bytes outlined) stands on paper, and so do
  // the money needed or got (blue, at 308, 71); its body is dark enough for the pink captions of the pet's
  // money and goods and the red "<<尚未学会>>". The name field of the errands to a friend covers that paper.
  SamplePicture lifeWindow = FramedPanelPicture(469, 465, kPetLifeSkillColour, 0xFFFF, 0x2104);
  PaperPatch(lifeWindow, 112, 356, 272, 28);
  PaperPatch(lifeWindow, 302, 66, 124, 26);
  // The two grids' scroll bars (26 x 237 at x 195 and 400, y 101) show their buttons and groove here.
  PaintScrollBarFace(lifeWindow, 195, 101, 237);
  PaintScrollBarFace(lifeWindow, 400, 101, 237);
  put("pad027", lifeWindow);
  // The mode titles: six 22 x 22 cells (buy, sell, deposit, repair, deliver, find), the traditional edition's
  // row over the simplified one's, each a paper cell that carries its errand's word in dark ink (the labels).
  SamplePicture modeTitles = FramedPanelPicture(132, 44, kPaperColour, kPaperEdgeColour, kPaperEdgeColour);
  for (int cell = 0; cell < 12; ++cell) PaperPatch(modeTitles, 22 * (cell % 6), 22 * (cell / 6), 22, 22);
  put("pad026", modeTitles);
  // Its send and cancel buttons "pad020"/"pad021" are the hawking window's pictures (one picture a name).
  put("arr201", PetStrip(35, 20, 2, 0x8410));
  put("arr202", PetStrip(35, 20, 2, 0x8410));
  put("yes003", FramedPanelPicture(148, 24, 0x0000, 0xFFFF, 0x2104));
}

TSampleRegistration registration("companions", AddCompanionContent);

}  // namespace sampledata_companions

uint16_t PetFigureColour(int32_t figure) {
  // 20500 (kind 52003, the demo pet) is fox-brown; the others step through warm and cool colours.
  if (figure == 20500) return kDemoPetColour;
  return static_cast<uint16_t>(0x4010 + (figure - 20500) * 0x0841);
}

}  // namespace sampledata
