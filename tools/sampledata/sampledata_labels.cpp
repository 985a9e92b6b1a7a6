// Draws the words a player needs into the generated login-road pictures: the labels beside the editors
// (账号, 密码 ...), the window titles, the action of each button and the text of the refusal notes, at the
// places the windows leave free. The glyphs are GNU Unifont's, as the font maker draws them.
#include "sampledata_labels.h"

#include <filesystem>
#include <unordered_map>
#include <unordered_set>

#include "platform/surface.h"
#include "sampledata.h"
#include "unifont_hex.h"

namespace sampledata {
namespace {

enum class Place {
  Left,    // the text starts at x
  Right,   // the text ends at x
  Centre,  // the text is centred in [x, x + box)
  Button,  // the text is centred in each box x 'y' frame of a button strip
};

struct Spec {
  std::vector<const char*> pictures;  // plain names; each also gets its simplified ("s") name
  std::u32string text;
  Place place;
  int x, y, box;
  bool note = false;           // white on a red refusal note, else cream on a window or button
  bool simplifiedToo = true;
};

// Where the windows leave room (window coordinates of their pictures; see the windows' layouts): the login
// window's editors at (274, 92) and (274, 152) in fields from x 270, its buttons 48 x 20; the password
// set-up's editors at (260, 95 + 60 i) in fields from x 256; the new character window's name and nickname
// editors at (177, 85) and (177, 119), its birthday texts at (159, 158) and (278, 158) beside the buttons at
// x 190 and 309, the points at (196, 428).
const std::vector<Spec>& Specs() {
  static const std::vector<Spec> specs = {
      // The login window (591 x 284) and its buttons: log in, re-enter, quit.
      {{"log010"}, U"账号", Place::Right, 262, 97, 0},
      {{"log010"}, U"密码", Place::Right, 262, 157, 0},
      {{"log010"}, U"账号登录", Place::Centre, 0, 34, 591},
      {{"log011"}, U"登录", Place::Button, 48, 20, 0},
      {{"log012"}, U"重填", Place::Button, 48, 20, 0},
      {{"log013"}, U"退出", Place::Button, 48, 20, 0},
      // The password set-up (591 x 588): password twice, second code twice.
      {{"xchgps"}, U"设定密码与暗码", Place::Centre, 0, 34, 591},
      {{"xchgps"}, U"密码", Place::Right, 248, 100, 0},
      {{"xchgps"}, U"再输入密码", Place::Right, 248, 160, 0},
      {{"xchgps"}, U"暗码", Place::Right, 248, 220, 0},
      {{"xchgps"}, U"再输入暗码", Place::Right, 248, 280, 0},
      // Its refusal notes (400 x 110).
      {{"pserr"}, U"两次输入的密码不一致", Place::Centre, 0, 52, 400, true},
      {{"dpserr"}, U"两次输入的暗码不一致", Place::Centre, 0, 52, 400, true},
      {{"psscope"}, U"密码须为6到10个字符", Place::Centre, 0, 52, 400, true},
      {{"dpsscope", "dpsscops"}, U"暗码须为6到10个字符", Place::Centre, 0, 52, 400, true, false},
      // The new character window (707 x 579) and its buttons.
      {{"frm016"}, U"创建人物", Place::Centre, 0, 34, 707},
      {{"frm016"}, U"名字", Place::Right, 165, 87, 0},
      {{"frm016"}, U"昵称", Place::Right, 165, 121, 0},
      {{"frm016"}, U"生日", Place::Right, 151, 158, 0},
      {{"frm016"}, U"月", Place::Left, 212, 158, 0},
      {{"frm016"}, U"日", Place::Left, 331, 158, 0},
      {{"frm016"}, U"剩余点数", Place::Right, 190, 430, 0},
      {{"new001", "add021"}, U"男", Place::Button, 40, 40, 0},
      {{"new002", "add022"}, U"女", Place::Button, 40, 40, 0},
      {{"new003", "add023"}, U"重掷", Place::Button, 52, 28, 0},
      {{"new004", "add024"}, U"创建", Place::Button, 80, 28, 0},
      {{"new007"}, U"<", Place::Button, 20, 18, 0},
      {{"new008"}, U">", Place::Button, 20, 18, 0},
      // The real-name form's buttons: submit, clear (the form writes its title and field names itself).
      {{"m9_002"}, U"提交", Place::Button, 48, 20, 0},
      {{"m9_001"}, U"清除", Place::Button, 48, 20, 0},
  };
  return specs;
}

const std::unordered_map<uint32_t, unifont::HexGlyph>& Glyphs() {
  static const std::unordered_map<uint32_t, unifont::HexGlyph> glyphs = [] {
    std::unordered_set<uint32_t> wanted;
    for (const Spec& s : Specs())
      for (char32_t c : s.text) wanted.insert(static_cast<uint32_t>(c));
    std::error_code ec;
    if (!std::filesystem::exists(unifont::kDefaultHexPath, ec)) return std::unordered_map<uint32_t, unifont::HexGlyph>{};
    return unifont::LoadHex(unifont::kDefaultHexPath, &wanted);
  }();
  return glyphs;
}

int TextWidth(const std::u32string& text) {
  int w = 0;
  for (char32_t c : text) {
    auto it = Glyphs().find(static_cast<uint32_t>(c));
    w += it == Glyphs().end() ? 16 : it->second.width;
  }
  return w;
}

void DrawText(SamplePicture& p, int x, int y, const std::u32string& text, uint16_t ink) {
  for (char32_t c : text) {
    auto it = Glyphs().find(static_cast<uint32_t>(c));
    if (it == Glyphs().end()) {
      x += 16;
      continue;
    }
    const unifont::HexGlyph& g = it->second;
    for (int row = 0; row < 16; ++row)
      for (int col = 0; col < g.width; ++col) {
        const int px = x + col, py = y + row;
        if (unifont::Ink(g, col, row) && px >= 0 && py >= 0 && px < p.width && py < p.height)
          p.pixels[static_cast<size_t>(py) * p.width + px] = ink;
      }
    x += g.width;
  }
}

std::vector<TWindowLabel> BuildLabels() {
  std::vector<TWindowLabel> labels;
  if (Glyphs().empty()) return labels;
  for (const Spec& s : Specs()) {
    TWindowLabel l;
    l.text = s.text;
    l.width = TextWidth(s.text);
    l.button = s.place == Place::Button;
    l.colour = s.note ? plat::Rgb565(255, 255, 255) : plat::Rgb565(250, 240, 200);
    switch (s.place) {
      case Place::Left: l.x = s.x, l.y = s.y; break;
      case Place::Right: l.x = s.x - l.width, l.y = s.y; break;
      case Place::Centre: l.x = s.x + (s.box - l.width) / 2, l.y = s.y; break;
      case Place::Button: l.x = (s.x - l.width) / 2, l.y = (s.y - 16) / 2; break;
    }
    for (const char* name : s.pictures) {
      l.picture = name;
      labels.push_back(l);
      if (s.simplifiedToo) {
        l.picture = std::string(name) + "s";
        labels.push_back(l);
      }
    }
  }
  return labels;
}

void AddLabels(SampleFolder& f) {
  auto& menu = f.pictures["pic/menu.mrg"];
  for (const TWindowLabel& l : LoginRoadLabels()) {
    auto it = menu.find(l.picture);
    if (it == menu.end()) continue;
    SamplePicture& p = it->second;
    if (!l.button) {
      DrawText(p, l.x, l.y, l.text, l.colour);
      continue;
    }
    const int frame = p.width / 3;
    for (int k = 0; k < 3; ++k) DrawText(p, k * frame + l.x, l.y, l.text, l.colour);
  }
}

const TSampleRegistration kLabels("labels", AddLabels);

}  // namespace

const std::vector<TWindowLabel>& LoginRoadLabels() {
  static const std::vector<TWindowLabel> labels = BuildLabels();
  return labels;
}

int LabelInkPixels(const std::u32string& text) {
  int n = 0;
  for (char32_t c : text) {
    auto it = Glyphs().find(static_cast<uint32_t>(c));
    if (it == Glyphs().end()) continue;
    for (int row = 0; row < 16; ++row)
      for (int col = 0; col < it->second.width; ++col) n += unifont::Ink(it->second, col, row);
  }
  return n;
}

}  // namespace sampledata
