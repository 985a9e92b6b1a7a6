// Sample pictures of the mail windows and the list windows: the letter paper of the compose and read
// windows, the inbox, their buttons (two frames of 48 x 20 side by side, each edition), the letter heading,
// the archive decoration and the list window's paper; the chat colour picker, the whisper prompt,
// the wedding calendar, the proposal and the
// flower window.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "sample_faces.h"
#include "sample_pictures.h"
#include "sampledata.h"
#include "testsupport/table_writer.h"

namespace sampledata {
namespace sampledata_social {

struct Canvas {
  int w, h;
  std::vector<uint16_t> px;
  Canvas(int width, int height, uint16_t fill = 0) : w(width), h(height), px(static_cast<size_t>(width) * height, fill) {}
  void Fill(int x, int y, int fw, int fh, uint16_t c) {
    for (int j = std::max(0, y); j < y + fh && j < h; ++j)
      for (int i = std::max(0, x); i < x + fw && i < w; ++i) px[static_cast<size_t>(j) * w + i] = c;
  }
  void Frame(int x, int y, int fw, int fh, uint16_t body, uint16_t light, uint16_t dark) {
    Fill(x, y, fw, fh, body);
    Fill(x, y, fw, 2, light);
    Fill(x, y, 2, fh, light);
    Fill(x, y + fh - 2, fw, 2, dark);
    Fill(x + fw - 2, y, 2, fh, dark);
  }
  std::string Bytes() const { return testkit::PlainPicEntryBytes(w, h, px); }
};

uint16_t C(int r, int g, int b) {
  const uint16_t c = plat::Rgb565(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
  return c == 0 ? 0x0841 : c;  // 0 is the transparent key
}

// A 48 x 20 button in two frames (up, pressed) with a small mark telling the buttons apart.
std::string Button(int mark) {
  Canvas c(96, 20);
  for (int f = 0; f < 2; ++f) {
    c.Frame(48 * f, 0, 48, 20, f ? C(120, 60, 40) : C(170, 90, 50), C(240, 190, 140), C(70, 30, 20));
    for (int k = 0; mark >= 0 && k <= mark % 4; ++k) c.Fill(48 * f + 8 + 6 * k, 8, 4, 4, C(250, 230, 160));
  }
  return c.Bytes();
}

// The letter paper of the compose and read windows: a ruled sheet with the receiver and title lines.
// The words left of the compose window's receiver and title boxes, which begin at x 86.
constexpr int kMailFieldRight = 86;
const std::u32string kMailReceiverWord = U"收件人", kMailTitleWord = U"标题";
// The inbox's counts stand at x 77 of its picture (the mail count above the unread count).
constexpr int kInboxCountX = 77;
const std::u32string kInboxCountWord = U"信件", kInboxUnreadWord = U"未读";

SamplePicture Paper(bool simplified) {
  Canvas c(274, 315);
  c.Frame(0, 0, 274, 315, C(236, 222, 186), C(250, 244, 220), C(150, 120, 80));
  c.Fill(86, 28, 160, 24, C(250, 246, 230));
  c.Fill(86, 60, 160, 24, C(250, 246, 230));
  // The body's field is dark under the memo's white text, with lighter rules.
  c.Fill(28, 97, 209, 161, C(70, 56, 40));
  for (int y = 118; y < 254; y += 18) c.Fill(30, y, 205, 1, C(110, 92, 66));
  if (simplified) c.Fill(8, 8, 6, 6, C(180, 60, 50));
  return SamplePicture{c.w, c.h, c.px};
}

// A button of the given size in two frames (up, pressed) side by side, with 1 to 4 marks (none below 0).
std::string WideButton(int w, int h, int mark) {
  Canvas c(2 * w, h);
  for (int f = 0; f < 2; ++f) {
    c.Frame(w * f, 0, w, h, f ? C(60, 90, 120) : C(80, 120, 170), C(170, 200, 240), C(20, 30, 60));
    for (int k = 0; mark >= 0 && k <= mark % 4; ++k) c.Fill(w * f + 8 + 6 * k, h / 2 - 2, 4, 4, C(250, 230, 160));
  }
  return c.Bytes();
}

// The colour picker's board: a spectrum (hue across, brightness down), thirty swatches, the editor boxes;
// the whisper prompt's paper, its buttons and the recent-partner list.
void AddChatSettingPictures(testkit::MrgBuilder& menu) {
  Canvas board(577, 412);
  board.Frame(0, 0, 577, 412, C(200, 196, 180), C(240, 236, 220), C(90, 86, 70));
  for (int y = 71; y < 230; ++y)
    for (int x = 75; x < 277; ++x) {
      const int hue = (x - 75) * 6 * 256 / 202, seg = hue / 256, f = hue % 256;
      int r = 0, g = 0, b = 0;
      switch (seg) {
        case 0: r = 255, g = f; break;
        case 1: r = 255 - f, g = 255; break;
        case 2: g = 255, b = f; break;
        case 3: g = 255 - f, b = 255; break;
        case 4: r = f, b = 255; break;
        default: r = 255, b = 255 - f; break;
      }
      const int v = 255 - (y - 71) * 200 / 159;
      board.Fill(x, y, 1, 1, C(r * v / 255, g * v / 255, b * v / 255));
    }
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 5; ++c)
      board.Fill(310 + 40 * c, 70 + 40 * r, 33, 33, C(40 + 40 * c, 250 - 40 * r, 60 + 30 * r));
  for (int y : {251, 275, 300}) board.Fill(225, y, 65, 18, C(250, 250, 250));
  menu.Add("clr001", board.Bytes());
  menu.Add("clr002", WideButton(97, 30, -1));
  menu.Add("clr003", WideButton(97, 30, -1));
  Canvas caret(2, 14, C(20, 20, 200));
  menu.Add("crt005", caret.Bytes());
  for (const char* suffix : {"", "s"}) {
    const std::string s = suffix;
    // No marks: their words are the button faces' (see sampledata_buttons.cpp).
    menu.Add("ivt003" + s, WideButton(48, 20, -1));
    menu.Add("ivt004" + s, WideButton(48, 20, -1));
  }
  Canvas prompt(205, 142);
  prompt.Frame(0, 0, 205, 142, C(226, 214, 180), C(250, 240, 214), C(120, 96, 60));
  prompt.Fill(43, 50, 100, 20, C(250, 248, 240));
  menu.Add("ivt002", prompt.Bytes());
  menu.Add("ivt005", WideButton(17, 20, -1));
  Canvas talkers(106, 200);
  talkers.Frame(0, 0, 106, 200, C(236, 226, 196), C(250, 244, 226), C(130, 110, 80));
  menu.Add("ivt006", talkers.Bytes());
  // The wedding calendar: a red hall with eight day columns of four slot cells and the slot labels.
  for (const char* suffix : {"", "s"}) {
    Canvas hall(739, 370);
    hall.Frame(0, 0, 739, 370, C(150, 30, 30), C(220, 120, 100), C(70, 10, 10));
    hall.Fill(102, 89, 572, 29, C(110, 20, 20));
    for (int j = 0; j < 4; ++j) {
      hall.Fill(64, 121 + 42 * j, 34, 40, C(180, 140, 60));
      for (int i = 0; i < 8; ++i) hall.Fill(104 + 72 * i, 124 + 42 * j, 64, 40, C(120, 24, 24));
    }
    if (*suffix) hall.Fill(8, 8, 6, 6, C(250, 220, 90));
    menu.Add(std::string("mag002") + suffix, hall.Bytes());
  }
  Canvas proposal(352, 255);
  proposal.Frame(0, 0, 352, 255, C(170, 40, 60), C(240, 150, 170), C(80, 10, 20));
  proposal.Fill(20, 30, 130, 140, C(230, 190, 200));
  menu.Add("mag008", proposal.Bytes());
  // The flower window: a pink letter with the note area, its two send buttons and the phrase list.
  for (const char* suffix : {"", "s"}) {
    const std::string s = suffix;
    Canvas letter(613, 237);
    letter.Frame(0, 0, 613, 237, C(240, 180, 200), C(255, 230, 240), C(150, 80, 110));
    letter.Fill(30, 90, 540, 100, C(255, 244, 248));
    menu.Add("lvr001" + s, letter.Bytes());
    menu.Add("lvr002" + s, WideButton(90, 25, 0));
    menu.Add("lvr003" + s, WideButton(90, 25, 1));
  }
  menu.Add("lvr006", WideButton(16, 20, 0));
  Canvas phrases(452, 95);
  phrases.Frame(0, 0, 452, 95, C(250, 220, 230), C(255, 240, 245), C(160, 90, 120));
  menu.Add("lvr007", phrases.Bytes());
  menu.Add("lvr008", WideButton(12, 12, 0));
  menu.Add("lvr009", WideButton(12, 12, 1));
  // The wedding gift window, the invitation card and the friend pop-up of the invitation window.
  for (const char* suffix : {"", "s"}) {
    const std::string s = suffix;
    Canvas gifts(567, 448);
    gifts.Frame(0, 0, 567, 448, C(200, 60, 60), C(250, 170, 150), C(90, 20, 20));
    for (int k = 0; k < 3; ++k) gifts.Fill(94 + 68 * k, 103, 36, 36, C(250, 230, 200));
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 5; ++c) gifts.Fill(70 + 40 * c, 184 + 40 * r, 36, 36, C(150, 40, 40));
    // The bag's scroll bar at (271, 180) right of its icons draws only its thumb: its face is the window's.
    SamplePicture face{gifts.w, gifts.h, gifts.px};
    PaintScrollBarFace(face, 271, 180, 166);
    gifts.px = face.pixels;
    menu.Add("mag001" + s, gifts.Bytes());
    Canvas card(504, 261);
    card.Frame(0, 0, 504, 261, C(220, 40, 40), C(250, 200, 120), C(110, 10, 10));
    card.Fill(43, 88, 128, 24, C(240, 90, 80));
    menu.Add("mag011" + s, card.Bytes());
  }
  Canvas friends(140, 199);
  friends.Frame(0, 0, 140, 199, C(236, 226, 196), C(250, 244, 226), C(130, 110, 80));
  menu.Add("mef001", friends.Bytes());
  // The suggestion lists' scroll parts (the name dialog's drop-down, the b-class lists): the groove the thumb
  // runs in (its left 10 columns and the 10 from column 246, down to row 303) and the up and down buttons of
  // 15 x 15 (up and pressed; sampledata_buttons.cpp draws their arrows).
  {
    Canvas groove(256, 304, C(70, 56, 40));
    for (int x : {0, 246}) groove.Frame(x, 0, 10, 304, C(70, 56, 40), C(40, 30, 20), C(150, 130, 100));
    menu.Add("ash011", groove.Bytes());
    for (const char* name : {"npg001", "npg002"}) {
      Canvas b(30, 15);
      for (int f = 0; f < 2; ++f) b.Frame(15 * f, 0, 15, 15, f ? C(150, 120, 80) : C(180, 150, 100), C(240, 220, 180), C(90, 70, 40));
      menu.Add(name, b.Bytes());
    }
  }
  // The sky lantern window, its buttons and its theme and wish lists.
  for (const char* suffix : {"", "s"}) {
    Canvas lantern(640, 300);
    lantern.Frame(0, 0, 640, 300, C(60, 40, 110), C(150, 130, 210), C(20, 10, 50));
    lantern.Fill(31, 119, 570, 80, C(250, 240, 210));
    lantern.Fill(237, 66, 100, 26, C(30, 20, 60));
    menu.Add(std::string("tnd001") + suffix, lantern.Bytes());
  }
  Canvas mark(120, 20, C(240, 200, 90));
  menu.Add("tnd001s1", mark.Bytes());
  menu.Add("tnd001s2", mark.Bytes());
  menu.Add("tnd002", WideButton(13, 12, 0));
  menu.Add("tnd003", WideButton(13, 12, 1));
  menu.Add("tnd004", WideButton(16, 18, 0));
  Canvas themes(86, 107);
  themes.Frame(0, 0, 86, 107, C(90, 60, 140), C(170, 150, 220), C(30, 20, 60));
  menu.Add("tnd005", themes.Bytes());
  Canvas wishes(474, 107);
  wishes.Frame(0, 0, 474, 107, C(90, 60, 140), C(170, 150, 220), C(30, 20, 60));
  menu.Add("tnd006", wishes.Bytes());
}

void AddSocialPictures(SampleFolder& f) {
  testkit::MrgBuilder& menu = f.Archive("pic/menu.mrg");
  for (const char* suffix : {"", "s"}) {
    const std::string s = suffix;
    // The compose window's fields are named left of their boxes (the read window's heading covers the names).
    SamplePicture paper = Paper(!s.empty());
    DrawFaceText(paper, kMailFieldRight - 4 - FaceTextWidth(kMailReceiverWord), 32, kMailReceiverWord, C(70, 40, 20));
    DrawFaceText(paper, kMailFieldRight - 4 - FaceTextWidth(kMailTitleWord), 64, kMailTitleWord, C(70, 40, 20));
    f.pictures["pic/menu.mrg"]["bok006" + s] = paper;
    // The inbox's frame holds all its parts: the close box at its top right, the list with its scroll arrows
    // and the three buttons under it. Dark under the red counts and mail lines.
    Canvas inbox(400, 345);
    inbox.Frame(0, 0, 400, 345, C(30, 34, 50), C(140, 150, 190), C(10, 12, 20));
    // The two counts are named in their boxes, left of the figures: the letters, and the unread ones.
    inbox.Fill(14, 24, 96, 22, C(16, 18, 28));
    inbox.Fill(14, 54, 96, 22, C(16, 18, 28));
    SamplePicture inboxPicture{inbox.w, inbox.h, inbox.px};
    DrawFaceText(inboxPicture, kInboxCountX - 4 - FaceTextWidth(kInboxCountWord), 27, kInboxCountWord, C(200, 205, 225));
    DrawFaceText(inboxPicture, kInboxCountX - 4 - FaceTextWidth(kInboxUnreadWord), 57, kInboxUnreadWord, C(200, 205, 225));
    f.pictures["pic/menu.mrg"]["bok015" + s] = inboxPicture;
    // The heading's seal stands left of the sender's and title's fields; the rest of its picture (drawn whole
    // over the paper, after the labels) carries on the paper and the fields' starts and ends where the labels'
    // texts begin, so that no letter of the sender or the title is covered.
    Canvas heading(64, 52, C(236, 222, 186));
    heading.Frame(0, 0, 56, 52, C(200, 80, 60), C(240, 150, 120), C(110, 30, 20));
    heading.Fill(59, 0, 5, 22, C(250, 246, 230));
    heading.Fill(59, 30, 5, 22, C(250, 246, 230));
    menu.Add("bok008" + s, heading.Bytes());
    // Plain bodies: the faces step writes each button's word on them.
    for (const char* b : {"bok001", "bok002", "bok007", "bok009", "bok010", "bok011", "rea001"})
      menu.Add(std::string(b) + s, Button(-1));
  }
  Canvas small(24, 12);
  for (int fr = 0; fr < 2; ++fr) small.Frame(12 * fr, 0, 12, 12, C(150, 120, 70), C(230, 200, 140), C(60, 40, 20));
  menu.Add("bok003", small.Bytes());
  menu.Add("bok004", small.Bytes());
  menu.Add("bok005", small.Bytes());
  Canvas deco(240, 10);
  deco.Fill(0, 4, 240, 2, C(180, 140, 90));
  menu.Add("rea002", deco.Bytes());
  AddChatSettingPictures(menu);
}

TSampleRegistration socialRegistration("social", AddSocialPictures);

}  // namespace sampledata_social
}  // namespace sampledata
