// Sample content of the children: the route file "dat\ChildLine.dat" (the routes of town 1000 and the sample
// town's routes along its main street), the tour file "dat\CityChild.dat" (one tour town, empty), the
// children function menu's button and title pictures, the own child's portraits on its status page, and the
// storing and taking-out pages' background and buttons (two frames each: up, pressed); the state icons over
// busy and working children and the whirl of a child leaving or coming back ("207" and "wind").
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/surface.h"
#include "sample_faces.h"
#include "sample_pictures.h"
#include "sample_shapes.h"
#include "sampledata.h"
#include "sampledata_children.h"
#include "sampledata_people.h"
#include "testsupport/table_writer.h"

namespace sampledata {
namespace sampledata_children {

// A route of 20 points from (x0, y) eastwards, 24 pixels apart.
void AddRoute(plat::ByteWriter& w, uint8_t route, uint16_t townKey, uint16_t tourCode, uint16_t x0, uint16_t y) {
  w.U8(route).U16(townKey).U16(tourCode);
  for (uint16_t i = 0; i < 20; ++i) w.U16(static_cast<uint16_t>(x0 + 24 * i)).U16(y);
  w.U8(0);
}

// `frames` frames of w x h, side by side or one above the other: a ring of the colour, wider in each frame,
// over the key colour 0.
std::string Rings(int w, int h, int frames, bool stacked, uint16_t colour) {
  const int W = stacked ? w : w * frames, H = stacked ? h * frames : h;
  const std::vector<uint16_t> palette{0, colour};
  std::vector<uint8_t> px(static_cast<size_t>(W) * static_cast<size_t>(H), 0);
  for (int k = 0; k < frames; ++k)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
        const double d = dx * dx + dy * dy, inner = 0.2 + 0.6 * k / frames;
        if (d > 1.0 || d < inner * inner) continue;
        px[static_cast<size_t>(stacked ? k * h + y : y) * W + (stacked ? x : k * w + x)] = 1;
      }
  return testkit::Mem8bitEntryBytes(W, H, palette, px);
}

// Three 64 x 64 icon frames filled with the colour (a one-pixel key-coloured gap between them).
std::string Icons(uint16_t colour) {
  const std::vector<uint16_t> palette{0, colour};
  std::vector<uint8_t> px(192 * 64, 1);
  for (int y = 0; y < 64; ++y) px[static_cast<size_t>(y) * 192 + 63] = px[static_cast<size_t>(y) * 192 + 127] = 0;
  return testkit::Mem8bitEntryBytes(192, 64, palette, px);
}

// The own child's portrait on the status page, 68 x 72 (drawn at (103, 130) of the page, over the child's
// name): a child's head and shoulders in a frame, a round face with big eyes, rosy cheeks and a smile; a boy
// with a tuft of hair on his crown in the boys' blue-green, a girl with two plaits tied in ribbons in the
// girls' pink. Each look's backdrop takes a tone of its own.
SamplePicture ChildPortrait(bool girl, int look) {
  constexpr int w = 68, h = 72;
  const uint16_t sky[4] = {plat::Rgb565(170, 210, 235), plat::Rgb565(200, 225, 170), plat::Rgb565(240, 215, 170),
                           plat::Rgb565(215, 195, 235)};
  SamplePicture p = FacePicture(w, h, sky[look % 4]);
  const uint16_t skin = kChildPortraitSkinColour, hair = plat::Rgb565(40, 30, 24), ink = 0x0841,
                 cheek = plat::Rgb565(240, 150, 140), robe = girl ? kChildGirlRobeColour : kChildBoyRobeColour;
  // The shoulders and the collar.
  FillShapeEllipse(p, 34, 74, 28, 20, robe);
  FillFaceTriangle(p, 27, 55, 41, 55, 34, 64, skin);
  DrawFaceLine(p, 27, 55, 34, 64, 1, ShapeTone(robe, 0.4, false));
  DrawFaceLine(p, 41, 55, 34, 64, 1, ShapeTone(robe, 0.4, false));
  if (girl)
    for (const int side : {-1, 1}) {  // the plaits, tied in ribbons
      DrawFaceLine(p, 34 + side * 17, 24, 34 + side * 21, 50, 6, hair);
      FillFaceDisc(p, 34 + side * 21, 44, 3, plat::Rgb565(240, 60, 120));
    }
  FillShapeEllipse(p, 34, 32, 19, 21, skin);  // the face
  FillShapeEllipse(p, 34, 17, 19, 9, hair);   // the hair over the brow
  FillShapeEllipse(p, 34, 24, 16, 3, skin);
  if (girl) {
    DrawFaceLine(p, 26, 21, 30, 15, 2, hair);  // the fringe
    DrawFaceLine(p, 38, 15, 42, 21, 2, hair);
  } else {
    FillShapeEllipse(p, 34, 6, 5, 5, hair);  // the tuft on his crown
  }
  for (const int side : {-1, 1}) {
    FillShapeEllipse(p, 34 + side * 8, 32, 3, 4, ink);  // the eyes, with a glint
    PutShape(p, 34 + side * 8 - 1, 30, 0xFFFF);
    FillShapeEllipse(p, 34 + side * 12, 40, 3, 2, cheek);
  }
  DrawFaceLine(p, 30, 44, 34, 46, 1, plat::Rgb565(170, 50, 50));  // the smile
  DrawFaceLine(p, 34, 46, 38, 44, 1, plat::Rgb565(170, 50, 50));
  FrameFaceRect(p, 0, 0, w, h, plat::Rgb565(230, 220, 200), 2);
  FrameFaceRect(p, 0, 0, w, h, ink, 1);
  return p;
}

void AddIfMissing(SampleFolder& f, const std::string& archive, const std::string& name, const std::string& bytes) {
  testkit::MrgBuilder& mrg = f.Archive(archive);
  if (!mrg.Has(name)) mrg.Add(name, bytes);
}

void AddChildrenContent(SampleFolder& f) {
  AddIfMissing(f, "pic/KongFu.mrg", "086", Icons(kChildBusyIconColour));
  AddIfMissing(f, "pic/ItemNpc1.mrg", "year9201", Icons(0xFD20));
  AddIfMissing(f, "pic/ItemNpc1.mrg", "year9202", Icons(kChildWorkIconColour));
  AddIfMissing(f, "pic/KongFu3.mrg", "207", Rings(200, 200, 15, true, 0x8410));
  AddIfMissing(f, "pic/ItemNpc2.mrg", "wind", Rings(120, 120, 9, true, 0x841F));
  plat::ByteWriter lines;
  lines.U16(3);
  AddRoute(lines, 2, 1000, 0, 240, 480);   // 121 / 122
  AddRoute(lines, 4, 6000, 0, 240, 520);   // 641 / 642
  AddRoute(lines, 9, 6000, 1300, 240, 560);  // 691 / 692, followed by the tour of town 13
  f.shareFiles["dat/ChildLine.dat"] = lines.Take();
  plat::ByteWriter tours;
  tours.U16(1);
  for (int i = 0; i < 100; ++i) tours.U32(0).U16(0).U16(0);
  f.shareFiles["dat/CityChild.dat"] = tours.Take();
  auto& pictures = f.pictures["pic/menu.mrg"];
  const auto put = [&](const std::string& name, const SamplePicture& p) {
    if (!f.Archive("pic/menu.mrg").Has(name) && !pictures.count(name)) pictures[name] = p;
  };
  put("Child01", FramedPanelPicture(93, 42, 0x0010, 0x07FF, 0x0008));
  // The status page's portraits of the own child by its look (a boy "hbd10" and the look, a girl "hgd10" and the
  // look less 127).
  for (int look = 0; look < 4; ++look) put("hbd10" + std::to_string(look), ChildPortrait(false, look));
  for (int look = 1; look <= 4; ++look) put("hgd10" + std::to_string(look), ChildPortrait(true, look));
  put("Life01", FramedPanelPicture(323, 34, 0x4208, 0xFFFF, 0x2104));
  // The storing page's body "home15" and its buttons "pad020"/"pad021" are the house cabinet's and the
  // hawking window's pictures (one picture a name).
}

TSampleRegistration registration("children", AddChildrenContent);

}  // namespace sampledata_children
}  // namespace sampledata
