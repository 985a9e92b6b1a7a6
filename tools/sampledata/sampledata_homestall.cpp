// Sample pictures of the home stalls (see sampledata_homestall.h).
#include <string>

#include "sample_faces.h"
#include "sample_pictures.h"
#include "sampledata.h"
#include "sampledata_homestall.h"

namespace sampledata {
namespace sampledata_homestall {

// The quantity dialog: its two editors (132 x 18 at (15, 48) and (15, 118) of the client area, 8 in from the
// frame) draw only their yellow text, so the picture gives each a dark field with its label above it.
SamplePicture QuantityDialog() {
  SamplePicture p = FramedPanelPicture(192, 192, kStallDialogColour, 0xFFFF, 0x2104);
  struct Field {
    int y;
    const char32_t* label;
  };
  for (const Field& f : {Field{48, U"收购数量"}, Field{118, U"收购金额"}}) {
    DrawFaceText(p, 8 + 15, 8 + f.y - 20, f.label, 0xFFFF);
    FillFaceRect(p, 8 + 15 - 1, 8 + f.y - 1, 8 + 15 + 132 + 1, 8 + f.y + 18 + 1, kStallFieldColour);
  }
  return p;
}

void AddHomeStall(SampleFolder& f) {
  auto& pictures = f.pictures["pic/menu.mrg"];
  auto put = [&](const char* name, const SamplePicture& p) {
    if (!f.Archive("pic/menu.mrg").Has(name) && !pictures.count(name)) pictures[name] = p;
  };
  // The stall windows write their title in blue in the large font (收购摊 at (226, 20), 贩卖摊 at (256, 20)) and
  // the visitor's window its money lines in dark blue (身上金额 at (98, 362), the basket's total at (434, 79)
  // and its label at (354, 79) on the basket panel): paper under them, the light texts keep the dark body.
  SamplePicture buying = FramedPanelPicture(571, 418, kStallBuyingColour, 0xFFFF, 0x2104);
  PaperPatch(buying, 220, 16, 86, 32);
  put("home10", buying);
  SamplePicture master = FramedPanelPicture(625, 414, kStallMasterColour, 0xFFFF, 0x2104);
  PaperPatch(master, 250, 16, 86, 32);
  PaintScrollBarFace(master, 285, 101, 166);  // the bag's scroll bar
  put("home11", master);
  SamplePicture visitor = FramedPanelPicture(629, 417, kStallVisitorColour, 0xFFFF, 0x2104);
  PaperPatch(visitor, 250, 16, 86, 32);
  PaperPatch(visitor, 92, 358, 200, 24);
  put("home12", visitor);
  put("home13", QuantityDialog());
  put("home13s", QuantityDialog());
  // The basket panel at (330, 59) of the visitor's window: the total's label and figure on paper at its top,
  // the picked goods' icons (from (448, 108), two a row) on its body.
  SamplePicture list = FramedPanelPicture(200, 290, kStallListColour, 0x8410, 0x0000);
  PaperPatch(list, 20, 16, 76, 24);
  PaperPatch(list, 100, 16, 96, 24);
  put("home19", list);
  // "home20" lies over the rows' right end: see-through (the key colour) but for the list's scroll track on
  // its right, under the list's up and down buttons and its thumb, so the price column stays readable.
  SamplePicture track = FacePicture(90, 280, 0);
  const SamplePicture trackFace = FramedPanelPicture(28, 280, kStallListColour, 0x8410, 0x2104);
  for (int y = 0; y < 280; ++y)
    for (int x = 0; x < 28; ++x) track.pixels[static_cast<size_t>(y) * 90 + 60 + x] = trackFace.pixels[static_cast<size_t>(y) * 28 + x];
  put("home20", track);
  // The book case's and the item cabinet's scroll bars draw only their thumbs: their faces are the windows'
  // (the cabinet's bag bar at 284, its places' bar at 540; the book case's at 411). The child's storing pages
  // lay their own bar frames ("itmscrl") over the cabinet's two faces.
  SamplePicture bookCase = FramedPanelPicture(527, 401, kBookCaseColour, 0xFFFF, 0x2104);
  PaintScrollBarFace(bookCase, 411, 98, 166);
  put("home14", bookCase);
  SamplePicture cabinet = FramedPanelPicture(619, 418, kCabinetColour, 0xFFFF, 0x2104);
  PaintScrollBarFace(cabinet, 284, 120, 166);
  PaintScrollBarFace(cabinet, 540, 120, 166);
  put("home15", cabinet);
  put("pad015", FramedPanelPicture(76, 30, kStallButtonColour, 0xFFFF, 0x2104));
  put("pad016", FramedPanelPicture(76, 30, kStallButtonColour, 0xFFFF, 0x2104));
}

const TSampleRegistration kHomeStall("homestall", AddHomeStall);

}  // namespace sampledata_homestall
}  // namespace sampledata
