// Sample pictures of the four-seat tables' shared controls and of the chess-tile mahjong, in
// "pic\BixGame.mrg" (all paletted, black transparent):
//   controls: the digits "Str_Num" (ten 55 x 55 cells, white numerals outlined in dark blue), the result windows
//   "F_back2" (370 x 270, also the table's centre) and "F_desk" (370 x 270), the marks "Btn_fu" (胡牌), "Btn_gun"
//   (放枪), "Str_draw" (流局) and "F_X2" (x2), the buttons "Btn_Again", "Btn_Over" (two 70 x 34 faces), the feeling panel "F_feeling"
//   (103 x 54), its buttons "Btn_feeling" (8 rows of two 20 x 20 faces), the bubbles "F_Tk1".."F_Tk4", the
//   animations "A_feeling1".."A_feeling4" (20, 30, 20, 20 frames of 40 x 40), the phrases "Str_felling1".."4"
//   (and their simplified "s" entries) and "A_pass";
//   chess-tile table: "F_back" (535 x 482, colour 0x2A45), "F_Head", the dealer mark "F_master"/"F_masters",
//   the tiles "F_Chess" (7 x 2 cells of 43 x 47: the round chess pieces, red set above) and "F_ChessB",
//   the face-down tile "F_ChessC" (0x8A22) and the backs "F_ChessR", "F_ChessU", "F_ChessL", the buttons
//   "Btn_Eat", "Btn_Get", "Btn_Leave" (and "s" entries), "A_wash" (6 frames), "A_Arr1".."A_Arr4" (8 frames),
//   "A_fu", "A_Gun" (4 frames, round badges 胡 and 枪), the confirmation box "F_Confirm" (its question written above the buttons) with "Btn_LYes" and "Btn_LNO".
#include <cstdint>
#include <string>
#include <vector>

#include "sample_faces.h"
#include "sampledata.h"
#include "testsupport/table_writer.h"

namespace sampledata {
namespace sampledata_bixtables {

struct BixCell {
  int left, top, right, bottom;
  uint16_t colour;
};

std::string BixSheet(int w, int h, const std::vector<BixCell>& cells) {
  std::vector<uint16_t> palette{0};
  std::vector<uint8_t> indices(static_cast<size_t>(w) * h, 0);
  for (const BixCell& c : cells) {
    palette.push_back(c.colour);
    const auto index = static_cast<uint8_t>(palette.size() - 1);
    for (int y = c.top; y < c.bottom && y < h; ++y)
      for (int x = c.left; x < c.right && x < w; ++x) indices[static_cast<size_t>(y) * w + x] = index;
  }
  return testkit::Mem8bitEntryBytes(w, h, palette, indices);
}

// A framed panel: a light border around a body.
std::string BixPanel(int w, int h, uint16_t body, uint16_t border) {
  return BixSheet(w, h, {{0, 0, w, h, border}, {2, 2, w - 2, h - 2, body}});
}

// Cells side by side, each a framed block of its own colour.
std::string BixFrames(int frames, int w, int h, uint16_t base) {
  std::vector<BixCell> cells;
  for (int i = 0; i < frames; ++i) {
    const auto colour = static_cast<uint16_t>(base + 0x0821 * (i % 8));
    cells.push_back({w * i + 1, 1, w * i + w - 1, h - 1, colour});
  }
  return BixSheet(w * frames, h, cells);
}

void AddBixTableContent(SampleFolder& f) {
  testkit::MrgBuilder& bix = f.Archive("pic/BixGame.mrg");
  // The digits: each a white numeral outlined in dark blue, the rest of its cell clear (what lies under the
  // countdown shows around it).
  {
    SamplePicture digits = FacePicture(550, 55);
    for (int d = 0; d < 10; ++d) {
      const std::u32string numeral(1, static_cast<char32_t>(U'0' + d));
      for (int dx = -2; dx <= 2; dx += 2)
        for (int dy = -2; dy <= 2; dy += 2)
          if (dx != 0 || dy != 0) DrawFaceTextCentred(digits, 55 * d + 27 + dx, 27 + dy, numeral, 0x0010, 3);
      DrawFaceTextCentred(digits, 55 * d + 27, 27, numeral, 0xFFFF, 3);
    }
    bix.Add("Str_Num", PalettedFaceEntry(digits));
  }
  bix.Add("F_back2", BixPanel(370, 270, 0x2304, 0x8C51));
  bix.Add("F_desk", BixPanel(370, 270, 0x3186, 0x8C51));
  // The result marks say what they mean: the winner (胡牌), the player who dealt in (放枪), a drawn game
  // (流局), and a loser's doubling (x2).
  const auto mark = [&](const char* entry, int w, uint16_t body, const std::u32string& word) {
    SamplePicture p = FacePicture(w, 24, 0xFFE0);
    FillFaceRect(p, 2, 2, w - 2, 22, body);
    DrawFaceTextCentred(p, w / 2, 12, word, 0xFFFF);
    bix.Add(entry, PalettedFaceEntry(p));
  };
  mark("Btn_fu", 60, 0xF800, U"胡牌");
  mark("Btn_gun", 60, 0x001F, U"放枪");
  mark("Str_draw", 60, 0x03E0, U"流局");
  mark("F_X2", 24, 0xA014, U"x2");
  bix.Add("Btn_Again", BixFrames(2, 70, 34, 0x52AA));
  bix.Add("Btn_Over", BixFrames(2, 70, 34, 0x8A22));
  bix.Add("F_feeling", BixPanel(103, 54, 0x6B4D, 0xC618));
  // The feeling buttons show the key word of their phrase (好冷, 动作好慢, ... 骗吃骗吃), normal and lit; the
  // first four play as animations with that word, the last four as their whole phrase.
  const char32_t kFeelingWords[8] = {U'冷', U'慢', U'救', U'哈', U'养', U'药', U'逢', U'骗'};
  {
    SamplePicture buttons = FacePicture(40, 160);
    for (int r = 0; r < 8; ++r) {
      FillFaceRect(buttons, 1, 20 * r + 1, 19, 20 * r + 19, static_cast<uint16_t>(0xFD20 - 0x0400 * r));
      FillFaceRect(buttons, 21, 20 * r + 1, 39, 20 * r + 19, static_cast<uint16_t>(0x8000 + 0x0410 * r));
      for (int c = 0; c < 2; ++c)
        DrawFaceTextCentred(buttons, 20 * c + 10, 20 * r + 10, std::u32string(1, kFeelingWords[r]), 0xFFFF);
    }
    bix.Add("Btn_feeling", PalettedFaceEntry(buttons));
  }
  for (int s = 1; s <= 4; ++s) bix.Add("F_Tk" + std::to_string(s), BixPanel(110, 60, 0xFFFF, 0x0841));
  const int feelingFrames[4] = {20, 30, 20, 20};
  for (int i = 1; i <= 4; ++i) {
    SamplePicture frames = FacePicture(40 * feelingFrames[i - 1], 40);
    for (int k = 0; k < feelingFrames[i - 1]; ++k) {
      FillFaceRect(frames, 40 * k + 1, 1, 40 * k + 39, 39, static_cast<uint16_t>(0x1234 * i + 0x0821 * (k % 8)));
      DrawFaceTextCentred(frames, 40 * k + 20, 20, std::u32string(1, kFeelingWords[i - 1]), 0xFFFF);
    }
    bix.Add("A_feeling" + std::to_string(i), PalettedFaceEntry(frames));
  }
  const std::u32string kFeelingPhrases[4] = {U"牌是你养的喔", U"拿去买药", U"山水有相逢啦", U"骗吃骗吃"};
  for (int i = 1; i <= 4; ++i) {
    SamplePicture phrase = FacePicture(100, 30, 0x0841);
    FillFaceRect(phrase, 2, 2, 98, 28, static_cast<uint16_t>(0xC000 + 0x0100 * i));
    DrawFaceTextCentred(phrase, 50, 15, kFeelingPhrases[i - 1], 0x0020);
    bix.Add("Str_felling" + std::to_string(i), PalettedFaceEntry(phrase));
    bix.Add("Str_felling" + std::to_string(i) + "s", PalettedFaceEntry(phrase));
  }
  bix.Add("A_pass", BixPanel(50, 24, 0x7BEF, 0x0841));

  // The chess-tile table.
  bix.Add("F_back", BixPanel(535, 482, 0x2A45, 0x5AEB));
  bix.Add("F_Head", BixPanel(70, 90, 0x4A49, 0xA534));
  bix.Add("F_master", BixPanel(24, 24, 0xFFE0, 0xF800));
  bix.Add("F_masters", BixPanel(24, 24, 0xFFE0, 0xF800));
  {
    SamplePicture small = FacePicture(301, 94), big = FacePicture(602, 187);
    for (int k = 1; k <= 14; ++k) {
      const int c = (k - 1) % 7, r = (k - 1) / 7;
      DrawChessPiece(small, 43 * c, 47 * r, 43, 47, k);
      DrawChessPiece(big, 86 * c, r == 0 ? 0 : 94, 86, r == 0 ? 94 : 93, k, 3);
    }
    bix.Add("F_Chess", PalettedFaceEntry(small));
    bix.Add("F_ChessB", PalettedFaceEntry(big));
  }
  bix.Add("F_ChessC", BixPanel(43, 47, 0x8A22, 0xFFFF));
  bix.Add("F_ChessR", BixPanel(43, 47, 0x6A02, 0xC618));
  bix.Add("F_ChessU", BixPanel(43, 47, 0x6A02, 0xC618));
  bix.Add("F_ChessL", BixPanel(43, 47, 0x6A02, 0xC618));
  const char* buttons[3] = {"Btn_Eat", "Btn_Get", "Btn_Leave"};
  for (int i = 0; i < 3; ++i) {
    bix.Add(buttons[i], BixFrames(2, 70, 34, static_cast<uint16_t>(0x3A0A + 0x1000 * i)));
    bix.Add(std::string(buttons[i]) + "s", BixFrames(2, 70, 34, static_cast<uint16_t>(0x3A0A + 0x1000 * i)));
  }
  bix.Add("A_wash", BixFrames(6, 370, 270, 0x2945));
  for (int s = 1; s <= 4; ++s) bix.Add("A_Arr" + std::to_string(s), BixFrames(8, 30, 30, 0xFFE0));
  // The win and dealt-in marks at the seats: a round badge with its word (胡, 枪) whose ring pulses.
  const auto badge = [&](const char* entry, uint16_t body, char32_t word) {
    SamplePicture p = FacePicture(160, 40);
    for (int k = 0; k < 4; ++k) {
      FillFaceDisc(p, 40 * k + 20, 20, 17 + k % 2 * 2, 0xFFE0);
      FillFaceDisc(p, 40 * k + 20, 20, 15, body);
      DrawFaceTextCentred(p, 40 * k + 20, 20, std::u32string(1, word), 0xFFFF);
    }
    bix.Add(entry, PalettedFaceEntry(p));
  };
  badge("A_fu", 0xF800, U'胡');
  badge("A_Gun", 0x001F, U'枪');
  // The leave confirmation asks its question above its two buttons.
  {
    SamplePicture box = FacePicture(186, 90, 0xFFFF);
    FillFaceRect(box, 2, 2, 184, 88, 0x4208);
    DrawFaceTextCentred(box, 93, 16, U"真的要离开此局吗？", 0xFFE0);
    DrawFaceTextCentred(box, 93, 77, U"离开会损失筹码", 0xFFFF);
    bix.Add("F_Confirm", PalettedFaceEntry(box));
  }
  bix.Add("Btn_LYes", BixFrames(2, 70, 34, 0x07E0));
  bix.Add("Btn_LNO", BixFrames(2, 70, 34, 0xF800));
}

const TSampleRegistration kBixTables("bixtables", AddBixTableContent);

}  // namespace sampledata_bixtables
}  // namespace sampledata
