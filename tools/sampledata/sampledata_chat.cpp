// Sample pictures of the chat window and its controls: the framed background, the scroll track and
// buttons, the channel pop-up, the name pop-up and the mail bird's flight (13 frames of 132 x 158).
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "sampledata.h"
#include "testsupport/table_writer.h"

namespace sampledata {
namespace sampledata_chat {

struct Canvas {
  int w, h;
  std::vector<uint16_t> px;
  Canvas(int width, int height, uint16_t fill = 0) : w(width), h(height), px(static_cast<size_t>(width) * height, fill) {}
  void Set(int x, int y, uint16_t c) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<size_t>(y) * w + x] = c;
  }
  void Fill(int x, int y, int fw, int fh, uint16_t c) {
    for (int j = y; j < y + fh; ++j)
      for (int i = x; i < x + fw; ++i) Set(i, j, c);
  }
  // A framed panel: body, a light top-left edge and a dark bottom-right edge two pixels wide.
  void Frame(int x, int y, int fw, int fh, uint16_t body, uint16_t light, uint16_t dark) {
    Fill(x, y, fw, fh, body);
    Fill(x, y, fw, 2, light);
    Fill(x, y, 2, fh, light);
    Fill(x, y + fh - 2, fw, 2, dark);
    Fill(x + fw - 2, y, 2, fh, dark);
  }
  void Ellipse(int cx, int cy, int rx, int ry, uint16_t c) {
    for (int j = -ry; j <= ry; ++j)
      for (int i = -rx; i <= rx; ++i)
        if (static_cast<double>(i * i) / (rx * rx) + static_cast<double>(j * j) / (ry * ry) <= 1.0) Set(cx + i, cy + j, c);
  }
  std::string Bytes() const { return testkit::PlainPicEntryBytes(w, h, px); }
};

uint16_t C(int r, int g, int b) {
  const uint16_t c = plat::Rgb565(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
  return c == 0 ? 0x0841 : c;  // 0 is the transparent key
}

// A small arrow or mark on a 12 x 12 button frame; `frames` frames side by side (up, pressed).
std::string SmallButton(int mark) {
  Canvas c(24, 12);
  for (int f = 0; f < 2; ++f) {
    const int x0 = f * 12;
    c.Frame(x0, 0, 12, 12, f ? C(90, 70, 40) : C(140, 110, 60), C(220, 190, 130), C(60, 40, 20));
    for (int k = 0; k < 4; ++k) {
      const int y = mark == 0 ? 4 + k : mark == 1 ? 7 - k : 6;
      if (mark == 2) c.Fill(x0 + 3, 5, 6, 2, C(250, 240, 200));
      else c.Fill(x0 + 6 - k, y, 2 * k + 1, 1, C(250, 240, 200));
    }
  }
  return c.Bytes();
}

// One frame of the mail bird: a bird with a letter, flying in from the right and landing at frame 12 on the
// place that takes the clicks (42 x 23 from (12, 117) of the frame), its letter under its body.
void DrawBird(Canvas& c, int x0, int frame) {
  const double t = frame / 12.0;
  const int cx = x0 + 40 + static_cast<int>((1.0 - t) * 76), cy = 126 - static_cast<int>(std::sin(t * 3.14159) * 40);
  const uint16_t body = C(240, 240, 250), wing = C(190, 200, 230), beak = C(250, 170, 40), letter = C(250, 230, 160);
  c.Ellipse(cx, cy, 18, 11, body);
  c.Ellipse(cx - 16, cy - 8, 8, 7, body);  // head
  c.Fill(cx - 28, cy - 9, 5, 3, beak);
  c.Set(cx - 18, cy - 10, C(20, 20, 20));
  const int wingUp = frame == 12 ? 0 : ((frame % 2) ? -14 : 6);
  for (int k = 0; k < 16; ++k) c.Fill(cx - 4 + k, cy - 4 + wingUp * (16 - k) / 16, 2, 6, wing);
  c.Frame(cx - 6, cy + 8, 16, 11, letter, C(255, 250, 220), C(160, 130, 80));
  c.Fill(cx - 8 + 6, cy + 12, 8, 1, C(200, 60, 60));
}

void AddChatPictures(SampleFolder& f) {
  testkit::MrgBuilder& menu = f.Archive("pic/menu.mrg");
  const uint16_t paper = C(40, 36, 52), light = C(120, 110, 150), dark = C(16, 14, 22);
  Canvas back(280, 368);
  back.Frame(0, 0, 280, 368, paper, light, dark);
  back.Fill(16, 8, 248, 17, C(24, 22, 34));  // the notice strip's place
  menu.Add("add015", back.Bytes());
  Canvas track(10, 296);
  track.Fill(2, 0, 6, 296, C(70, 60, 50));
  track.Fill(4, 0, 2, 296, C(110, 95, 80));
  menu.Add("scr004", track.Bytes());
  menu.Add("scr007", SmallButton(0));  // the line-up button: its arrow points up
  menu.Add("scr008", SmallButton(1));  // the line-down button: down
  menu.Add("scr009", SmallButton(2));
  // The pop-up draws its picture's last 60 rows 40 rows above its bottom: the frame ends 20 rows before the
  // picture does (the rest is the transparent key), so that the pop-up stands wholly on the screen.
  Canvas channels(90, 170);
  channels.Frame(0, 0, 90, 150, C(210, 200, 170), C(250, 245, 225), C(120, 100, 70));
  menu.Add("add016", channels.Bytes());
  Canvas names(105, 109);
  names.Frame(0, 0, 105, 109, C(210, 200, 170), C(250, 245, 225), C(120, 100, 70));
  menu.Add("org009", names.Bytes());
  Canvas flight(132 * 13, 158);
  for (int k = 0; k < 13; ++k) DrawBird(flight, k * 132, k);
  menu.Add("yu029", flight.Bytes());
  Canvas idle(132, 158);
  DrawBird(idle, 0, 12);
  menu.Add("yu030", idle.Bytes());
  Canvas resting(132, 158);
  DrawBird(resting, 0, 12);
  // The new-mail mark right of the bird, low in the frame: the frame's top right lies over the chat pane's
  // 聊 and 信 buttons and its top left over the pane's clock, which the mark must leave readable.
  resting.Ellipse(80, 100, 12, 12, C(230, 60, 50));
  resting.Fill(79, 90, 3, 13, C(255, 255, 255));
  resting.Fill(79, 106, 3, 3, C(255, 255, 255));
  menu.Add("yu058", resting.Bytes());
}

TSampleRegistration chatRegistration("chat", AddChatPictures);

}  // namespace sampledata_chat
}  // namespace sampledata
