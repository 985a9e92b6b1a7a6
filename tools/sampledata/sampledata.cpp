#include "sampledata.h"

#include "sampledata_buttons.h"
#include "sampledata_itemicons.h"
#include "sampledata_itemtexts.h"
#include "sampledata_labels.h"
#include "own_glyphs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "core/DGL_DirtyWord.h"
#include "foundation/CommonOperator.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_npcdb.h"
#include "foundation/qe_sprite.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "app/qe_charsetorder.h"
#include "testsupport/font_builder.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"
#include "testsupport/ui_input_cursors.h"
#include "testsupport/wav_builder.h"
#include "text/qe_charset.h"

namespace fs = std::filesystem;

namespace sampledata {
namespace {

struct Writer {
  fs::path root;
  std::string* error;
  bool ok = true;

  bool Put(const fs::path& relative, std::string_view bytes) {
    if (!ok) return false;
    const fs::path p = root / relative;
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    if (!plat::WriteFileAtomic(p, bytes)) {
      *error = "cannot write " + p.string();
      ok = false;
    }
    return ok;
  }
  // An archive file of at least minimumSize bytes: an empty archive header, then zeros (a sparse file).
  bool PutSparseArchive(const fs::path& relative, uint64_t minimumSize) {
    if (!Put(relative, testkit::MrgBuilder().Build())) return false;
    std::error_code ec;
    fs::resize_file(root / relative, minimumSize, ec);
    if (ec) {
      *error = "cannot size " + (root / relative).string() + ": " + ec.message();
      ok = false;
    }
    return ok;
  }
};

// ---------------------------------------------------------------- pictures

struct Rgb {
  uint8_t r, g, b;
};

Rgb Mix(Rgb a, Rgb b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return {static_cast<uint8_t>(a.r + (b.r - a.r) * t), static_cast<uint8_t>(a.g + (b.g - a.g) * t),
          static_cast<uint8_t>(a.b + (b.b - a.b) * t)};
}

// An evening landscape: sky gradient, a sun, three ridges of mountains, a lake and, with `band`, a dark-red band
// near its foot for a line of text.
std::vector<uint8_t> LandscapePixels(int w, int h, uint32_t seed, bool band) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 3);
  const Rgb skyTop{24, 32, 80}, skyLow{236, 150, 90}, sun{255, 230, 170};
  const Rgb ridges[3] = {{92, 84, 120}, {60, 58, 92}, {32, 36, 56}};
  const Rgb water{40, 60, 96};
  const double phase = (seed % 97) / 17.0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      Rgb c = Mix(skyTop, skyLow, static_cast<double>(y) / (h * 0.62));
      const double dx = x - w * 0.68, dy = y - h * 0.42;
      const double d = std::sqrt(dx * dx + dy * dy);
      if (d < h * 0.08) c = sun;
      else if (d < h * 0.14) c = Mix(sun, c, (d - h * 0.08) / (h * 0.06));
      for (int k = 0; k < 3; ++k) {
        const double base = h * (0.50 + 0.06 * k);
        const double ridge = base - h * (0.10 - 0.025 * k) * (0.6 + 0.4 * std::sin(x * (0.011 + 0.004 * k) + phase + k)) -
                             h * 0.03 * std::sin(x * (0.043 + 0.01 * k) + 2 * k);
        if (y > ridge) c = ridges[k];
      }
      if (y > h * 0.72) {
        c = Mix(water, ridges[2], (y - h * 0.72) / (h * 0.28));
        if (((x / 7 + y / 3) % 23) == 0) c = Mix(c, sun, 0.35);  // glints on the water
      }
      if (band && y > h * 0.86 && y < h * 0.93 && x > w * 0.2 && x < w * 0.8) c = Mix(c, Rgb{120, 20, 20}, 0.7);
      uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 3];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
    }
  }
  return px;
}

// A window picture: a filled body with a two-pixel bevelled frame.
std::vector<uint16_t> FramePixels(int w, int h, Rgb body, Rgb light, Rgb dark) {
  std::vector<uint16_t> px(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgb c = body;
      if (x < 2 || y < 2) c = light;
      if (x >= w - 2 || y >= h - 2) c = dark;
      if (c.r == 0 && c.g == 0 && c.b == 0) c = {8, 8, 8};  // 0 is the transparent key
      px[static_cast<size_t>(y) * w + x] = plat::Rgb565(c.r, c.g, c.b);
    }
  return px;
}

std::string WindowPicture(int w, int h, Rgb body, Rgb light, Rgb dark) {
  return testkit::PlainPicEntryBytes(w, h, FramePixels(w, h, body, light, dark));
}

uint16_t Opaque565(Rgb c) {
  if (c.r == 0 && c.g == 0 && c.b == 0) c = {8, 8, 8};  // 0 is the transparent key
  return plat::Rgb565(c.r, c.g, c.b);
}

// The colours of one window or button style.
struct Style {
  Rgb body, light, dark;
};

// A framed panel that can carry sunken fields (where the window puts its editors) and round marks.
struct Panel {
  int w, h;
  std::vector<uint16_t> px;

  Panel(int width, int height, Style s) : w(width), h(height), px(FramePixels(width, height, s.body, s.light, s.dark)) {}

  void Set(int x, int y, Rgb c) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<size_t>(y) * w + x] = Opaque565(c);
  }
  // A sunken box: dark top and left edges, light bottom and right edges, a dark field inside.
  Panel& Field(int x, int y, int fw, int fh, Style s) {
    for (int j = 0; j < fh; ++j)
      for (int i = 0; i < fw; ++i) {
        Rgb c = Mix(s.dark, Rgb{0, 0, 0}, 0.4);
        if (i == 0 || j == 0) c = s.dark;
        if (i == fw - 1 || j == fh - 1) c = s.light;
        Set(x + i, y + j, c);
      }
    return *this;
  }
  // A horizontal band (a title strip).
  Panel& Band(int y, int bh, Rgb c) {
    for (int j = y; j < y + bh; ++j)
      for (int i = 4; i < w - 4; ++i) Set(i, j, c);
    return *this;
  }
  // A ring of the given radius and thickness around (cx, cy).
  Panel& Ring(int cx, int cy, int radius, int thickness, Rgb c) {
    for (int j = cy - radius; j <= cy + radius; ++j)
      for (int i = cx - radius; i <= cx + radius; ++i) {
        const int d2 = (i - cx) * (i - cx) + (j - cy) * (j - cy);
        const int inner = radius - thickness;
        if (d2 <= radius * radius && d2 >= inner * inner) Set(i, j, c);
      }
    return *this;
  }
  std::string Bytes() const { return testkit::PlainPicEntryBytes(w, h, px); }
  SamplePicture Picture() const { return SamplePicture{w, h, px}; }
};

// A button picture: three frames of w x h side by side (up, pressed, unavailable), as the buttons cut them.
SamplePicture ButtonStrip(int w, int h, Style s) {
  const int total = w * 3;
  std::vector<uint16_t> px(static_cast<size_t>(total) * h);
  const Rgb grey{112, 112, 112}, greyLight{160, 160, 160}, greyDark{64, 64, 64};
  for (int f = 0; f < 3; ++f) {
    std::vector<uint16_t> frame = f == 0   ? FramePixels(w, h, s.body, s.light, s.dark)
                                  : f == 1 ? FramePixels(w, h, Mix(s.body, s.dark, 0.4), s.dark, s.light)
                                           : FramePixels(w, h, grey, greyLight, greyDark);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        px[static_cast<size_t>(y) * total + f * w + x] = frame[static_cast<size_t>(y) * w + x];
  }
  return SamplePicture{total, h, std::move(px)};
}

// ---------------------------------------------------------------- sound

std::string ToneWave(double frequency, int milliseconds) {
  const int rate = 22050;
  const int n = rate * milliseconds / 1000;
  plat::ByteWriter pcm;
  for (int i = 0; i < n; ++i) {
    const double envelope = std::min(1.0, std::min(i, n - i) / (rate * 0.01));
    pcm.I16(static_cast<int16_t>(6000 * envelope * std::sin(2 * M_PI * frequency * i / rate)));
  }
  return testkit::WavBuilder().Format(1, rate, 16).Data(pcm.Str()).Build();
}

// ---------------------------------------------------------------- record tables

ItemRecord Item(const char* name, uint16_t code, uint8_t kind, int32_t price) {
  ItemRecord r;
  r.Name = name;
  r.Code = code;
  r.Kind = kind;
  r.Price = price;
  r.Weight = 1;
  r.FullDurability = 100;
  return r;
}

NpcRecord Npc(uint16_t id, const char* name, uint16_t figure) {
  NpcRecord r;
  r.Id = id;
  r.Name = name;
  r.Figure = figure;
  return r;
}

std::string OrderLine(int index, uint16_t code) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d,%X", index, code);
  return ScrambleFontArLine(buf) + "\r\n";
}

std::string OrderLines(const uint16_t* table, std::initializer_list<int> indices) {
  std::string out;
  for (int i : indices) out += OrderLine(i, table[i]);
  return out;
}

std::string OwnGlyphOrderLines() {
  std::string out;
  for (const auto& [gb, big5] : fontmaker::OwnGlyphs()) out += OrderLine(fontmaker::GbOrderIndexOf(gb), big5);
  return out;
}

// The birthplace spots: their highlight pictures, the middles and radii the new character window takes clicks
// in, and the corners it draws the highlights from. Each spot's ring fits inside its highlight.
struct BirthplaceSpot {
  const char* name;
  int cx, cy, radius, px, py;
};
constexpr BirthplaceSpot kBirthplaceSpots[4] = {{"map008", 125, 121, 30, 94, 100},
                                                {"map009", 120, 522, 30, 86, 502},
                                                {"map007", 742, 87, 50, 679, 44},
                                                {"home18", 747, 457, 50, 685, 428}};
constexpr Rgb kBirthplaceMark{120, 40, 30};
static_assert(plat::Rgb565(120, 40, 30) == kBirthplaceMarkColour);
std::pair<int, int> SpotSize(const BirthplaceSpot& s) { return {2 * (s.cx - s.px), 2 * (s.cy - s.py)}; }
int SpotRing(const BirthplaceSpot& s) { return std::min({s.radius, SpotSize(s).first / 2, SpotSize(s).second / 2}); }

// The pictures of the login road's windows: the login window, the first password set-up with its error
// notes, the birthplace map with its four highlighted spots, the new character window and the real-name
// form. Each window reads the simplified edition's name (the "s" variant) when the game setting chooses
// simplified characters and the plain name otherwise, so both are written. Sizes follow the windows'
// bounds; buttons are strips of their three frames.
void AddLoginRoadPictures(SampleFolder& f) {
  const Style login{{70, 60, 90}, {170, 160, 200}, {30, 24, 40}};
  const Style setup{{60, 80, 96}, {150, 180, 200}, {24, 32, 40}};
  const Style note{{150, 40, 40}, {230, 140, 140}, {70, 16, 16}};
  const Style creation{{96, 72, 48}, {200, 170, 120}, {40, 28, 16}};
  const Style parchment{{196, 176, 132}, {236, 222, 186}, {96, 80, 52}};
  const Style button{{150, 110, 60}, {230, 200, 140}, {70, 50, 30}};
  const Style accept{{60, 120, 60}, {150, 210, 150}, {20, 50, 20}};
  const Style quit{{140, 50, 40}, {220, 140, 120}, {60, 20, 16}};
  const Style field{{40, 40, 48}, {150, 150, 170}, {16, 16, 20}};
  // Stored unencoded, so that the labels topic can still draw the windows' words on them.
  std::map<std::string, SamplePicture>& menu = f.pictures["pic/menu.mrg"];
  auto both = [&menu](const std::string& name, const SamplePicture& picture) {
    menu[name] = picture;
    menu[name + "s"] = picture;
  };

  // The login window (591 x 284) with its account and password fields and three 48 x 20 buttons.
  both("log010", Panel(591, 284, login).Band(30, 24, Mix(login.body, login.light, 0.5))
                     .Field(270, 90, 138, 30, login).Field(270, 150, 138, 30, login).Picture());
  both("log011", ButtonStrip(48, 20, accept));
  both("log012", ButtonStrip(48, 20, button));
  both("log013", ButtonStrip(48, 20, quit));

  // The first password set-up (591 x 588): four fields, and its 400 x 110 error notes. The simplified
  // edition's second-code range note is named "dpsscops".
  Panel setupPanel(591, 588, setup);
  setupPanel.Band(30, 24, Mix(setup.body, setup.light, 0.5));
  for (int i = 0; i < 4; ++i) setupPanel.Field(256, 93 + 60 * i, 154, 30, setup);
  both("xchgps", setupPanel.Picture());
  for (const char* name : {"pserr", "dpserr", "psscope"}) both(name, Panel(400, 110, note).Band(20, 16, note.light).Picture());
  menu["dpsscope"] = Panel(400, 110, note).Band(20, 16, note.light).Picture();
  menu["dpsscops"] = Panel(400, 110, note).Band(20, 16, note.light).Picture();

  // The birthplace map (the whole 800 x 600 screen) with a ring at each spot, and the spot highlights
  // drawn over it, each covering its ring from the window's corner for it.
  SamplePicture map = Panel(800, 600, parchment).Picture();
  DrawBirthplaceMarks(map);
  both("map006", map);
  const Style glow{{236, 200, 90}, {255, 240, 170}, {150, 110, 30}};
  for (const BirthplaceSpot& s : kBirthplaceSpots) {
    const auto [w, h] = SpotSize(s);
    both(s.name, Panel(w, h, glow).Ring(s.cx - s.px, s.cy - s.py, SpotRing(s), 3, kBirthplaceMark).Picture());
  }

  // The new character window (707 x 579): name and nickname fields, and its buttons.
  both("frm016", Panel(707, 579, creation).Band(30, 24, Mix(creation.body, creation.light, 0.5))
                     .Field(173, 83, 158, 24, creation).Field(173, 117, 158, 24, creation).Picture());
  both("new010", ButtonStrip(18, 20, button));        // month and day
  // The month and day drop-downs' paper, under their dark numbers.
  both("new011", Panel(40, 220, parchment).Picture());
  both("new012", Panel(130, 150, parchment).Picture());
  both("new005", ButtonStrip(15, 15, accept));        // attribute plus
  both("new006", ButtonStrip(15, 15, quit));          // attribute minus
  both("new007", ButtonStrip(20, 18, button));        // previous
  both("new008", ButtonStrip(20, 18, button));        // next
  both("new009", Panel(24, 20, parchment).Picture());   // slider thumb
  for (const char* name : {"new001", "new002", "add021", "add022"}) both(name, ButtonStrip(40, 40, button));
  for (const char* name : {"new003", "add023"}) both(name, ButtonStrip(52, 28, button));
  for (const char* name : {"new004", "add024"}) both(name, ButtonStrip(80, 28, accept));

  // The real-name form (254 x 240): the editors' 172 x 32 background (drawn 10 pixels left of the editor)
  // and its two 48 x 20 buttons. It opens over the login window and writes in dark ink (as do the other small
  // dialogs that take the picture): light paper with a title strip under the large title, unlike the login
  // window behind it.
  const Style paper{{222, 210, 178}, {246, 238, 214}, {110, 92, 60}};
  both("add002", Panel(254, 240, paper).Band(14, 32, Mix(paper.body, paper.dark, 0.2)).Picture());
  both("cwugon26", Panel(172, 32, field).Picture());
  both("m9_001", ButtonStrip(48, 20, button));
  both("m9_002", ButtonStrip(48, 20, accept));
}

}  // namespace

void DrawBirthplaceMarks(SamplePicture& map) {
  const uint16_t ink = Opaque565(kBirthplaceMark);
  for (const BirthplaceSpot& s : kBirthplaceSpots) {
    const int radius = SpotRing(s), inner = radius - 3;
    for (int y = std::max(s.cy - radius, 0); y <= std::min(s.cy + radius, map.height - 1); ++y)
      for (int x = std::max(s.cx - radius, 0); x <= std::min(s.cx + radius, map.width - 1); ++x) {
        const int d2 = (x - s.cx) * (x - s.cx) + (y - s.cy) * (y - s.cy);
        if (d2 <= radius * radius && d2 >= inner * inner) map.pixels[static_cast<size_t>(y) * map.width + x] = ink;
      }
  }
}

namespace {
std::vector<std::pair<std::string, SampleExtension>>& Extensions() {
  static std::vector<std::pair<std::string, SampleExtension>> list;
  return list;
}
}  // namespace

TSampleRegistration::TSampleRegistration(const char* name, SampleExtension extension) {
  auto& list = Extensions();
  auto at = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.first > name; });
  list.insert(at, {name, extension});
}

bool MakeDataFolder(const fs::path& root, std::string& error) {
  Writer prog{root / "diziv", &error};
  Writer share{root / "share", &error};
  SampleFolder f;

  // ---- the program folder ----
  f.progFiles["GameSetting.ini"] = "[ChineseTranslate]\r\nChineseType=0\r\n";
  f.progFiles["Other.dat"] = std::string(2, '\0');  // window mode, ask before switching colours
  f.progFiles["server.ini"] = "Loopback*127.0.0.1*\r\n";
  // The test server's "gm..." accounts play character 10002, a game master of the demo; the others play 10001.
  f.progFiles["setting/Setting.ini"] =
      "[Display]\r\nVideoMemoryClass=2\r\nRgb555=0\r\n[GmAccounts]\r\nGmIds=10002\r\nEveryCommandIds=10002\r\n"
      "FightSlotIds=10002\r\nMonitorIds=10002\r\n";
  std::string contract;
  for (const char* line : {"本游戏为测试用样本资料。", "This contract is sample text of the test data."})
    contract += ScrambleFontArLine(line) + "\r\n";
  f.progFiles["agrees.dat"] = contract;
  // Cursors: an arrow, still (".cur") and as a two-frame animation (".ani").
  auto arrow = [](uint8_t r, uint8_t g, uint8_t b) {
    testkit::CurSpec spec;
    spec.pixel = [=](int x, int y) {
      const int edge = y * 2 / 3;
      if (y >= 22 || x > edge) return testkit::CursorPixel{0, 0, 0, false};
      if (x == 0 || x == edge || y == 21) return testkit::CursorPixel{0, 0, 0, true};
      return testkit::CursorPixel{r, g, b, true};
    };
    return testkit::BuildCurFile(spec);
  };
  testkit::AniSpec ani;
  ani.frames = {arrow(255, 255, 255), arrow(255, 220, 120)};
  ani.jifRate = 20;
  const std::string aniBytes = testkit::BuildAniFile(ani);
  // (the login's wait, "cur40_02.ani", is the hourglass the cursor topic draws)
  for (const char* n : {"18_02", "38_02", "22_02", "19_02", "21_02", "24_02", "25_02", "26_02", "41_01", "47_01",
                        "49_01"})
    f.progFiles[std::string("cursor/cur") + n + ".ani"] = aniBytes;
  f.progFiles["cursor/cur38_01.cur"] = arrow(255, 255, 255);
  // The login screens' ground: the lake runs down to its foot (no band: nothing is written there).
  f.progFiles["backpic.jpg"] = testkit::JpegBytes(LandscapePixels(800, 600, 7, false), 800, 600, 3, 85);

  // ---- the data folder ----
  f.shareFiles["version/RonvelVer.ini"] = "[LanguageType]\r\nType=0\r\n";
  // The order file also sends each GB character that Big5 lacks to the glyph the font maker draws it on.
  f.shareFiles["dat/FontAr.dat"] = OrderLines(GBOrder, {0, 1, 100, 1000}) + OwnGlyphOrderLines();
  f.shareFiles["dat/FontAr_BIG5.dat"] = OrderLines(Big5Order, {0, 1, 100, 1000});

  f.items = {ItemRecord{},
             Item("木剑", 11001, 1, 100),
             Item("布衣", 12001, 2, 80),
             Item("草鞋", 13015, 2, 30),
             // The salve and the pill are medicine (kind 18), kept in the bag's third list.
             Item("金创药", 22002, 18, 20),
             Item("回气丹", 22003, 18, 25)};
  f.items4 = {Item("竹笛", 40295, 5, 300)};
  f.npcs = {NpcRecord{}, Npc(1001, "村长", 1), Npc(1002, "铁匠", 2), Npc(1003, "药铺掌柜", 3)};
  f.npcs4 = {NpcRecord{}, Npc(2001, "渡船老翁", 4)};

  EffectRecord effect;
  effect.Id = 1;
  effect.Type = 1;
  effect.SetName("疗伤");
  f.shareFiles["dat/Effect.dat"] = testkit::EffectFileBytes(std::vector<EffectRecord>{effect});
  DayLoginItemRecord day;
  day.Key = 1;
  day.Rewards[0] = {22002, 5};
  f.shareFiles["dat/DayLoginItem.dat"] = testkit::DayLoginFileBytes(std::vector<DayLoginItemRecord>{day});
  std::string words;
  for (const char* w : {"脏话", "骂人话"}) {
    if (!DGL_DirtyWord::StorableWord(w)) throw std::invalid_argument("a dirty word with a control byte");
    words += DGL_DirtyWord::MaskLine(w) + "\r\n";
  }
  f.shareFiles["dat/DirtyWord.Dat"] = words;
  // The assist panel's move map: one heading and two destinations under it, the town's road crossing and the
  // inn's floor right of its counter (map points in pixels).
  {
    auto record = [](bool heading, const std::string& name, uint32_t map, uint32_t x, uint32_t y) {
      plat::ByteWriter w;
      w.U8(heading ? 1 : 0).U32(0).U8(static_cast<uint8_t>(name.size()));
      std::string r = w.Take() + name;
      r.resize(261, '\0');
      r += plat::ByteWriter().U32(map).U32(x).U32(y).Take();
      r.resize(414, '\0');
      return r;
    };
    f.shareFiles["dat/PlugIn_MoveMap.dat"] = plat::ByteWriter().U32(3).Take() + record(true, "城镇", 0, 0, 0) +
                                            record(false, "市集", 1001, 984, 504) + record(false, "客栈", 1101, 360, 180);
  }

  // Pictures: the opening pictures and the window pictures.
  testkit::MrgBuilder& newinfo = f.Archive("pic/newinfo.mrg");
  // The opening pictures say on their band how to go on.
  for (const auto& [name, seed] : {std::pair{"ver001", 1u}, std::pair{"ver001s", 2u}}) {
    std::vector<uint8_t> opening = LandscapePixels(800, 600, seed, true);
    const uint8_t ink[3] = {255, 240, 200};
    DrawLabelRgb(opening, 800, 600, (800 - LabelWidth(OpeningPrompt())) / 2,
                 (kOpeningBandTop + kOpeningBandBottom - 16) / 2, OpeningPrompt(), ink, 1);
    newinfo.Add(name, testkit::JpegBytes(opening, 800, 600, 3, 85));
  }
  testkit::MrgBuilder& menu = f.Archive("pic/menu.mrg");
  menu.Add("crt007", WindowPicture(64, 24, {150, 110, 60}, {230, 200, 140}, {70, 50, 30}));
  // The plain editors' caret (every editor whose window names no caret of its own) and the decoration
  // editors': their first column is the caret, a light line over the dark edit boxes, as tall as the large
  // font's glyphs.
  for (const char* caret : {"crt003", "crt001"})
    if (!menu.Has(caret)) menu.Add(caret, testkit::PlainPicEntryBytes(2, 24, std::vector<uint16_t>(48, 0xFFFF)));
  // The lists' scroll thumb (10 x 10), drawn whole on the scroll track.
  menu.Add("scr005", WindowPicture(10, 10, {150, 110, 60}, {230, 200, 140}, {70, 50, 30}));
  // The text field the shared dialogs' editors lie on, dark under their yellow text: as wide as the widest of
  // them (drawn 10 pixels left of an editor up to 150 wide; a window may draw it in two parts, its left 130 and
  // its right end), so that typed text stands inside it.
  menu.Add("yes003", WindowPicture(kTextFieldWidth, kTextFieldHeight, {34, 26, 18}, {150, 120, 80}, {12, 8, 4}));
  // The small dialogs' background (254 x 240), whose windows draw it whole or in bands.
  // The small windows that write in dark ink (the pet's points, the bonus exchange): light paper.
  menu.Add("ash002", WindowPicture(254, 240, {226, 214, 180}, {250, 240, 215}, {110, 90, 60}));
  // The shared OK and Cancel buttons (48 x 20), kept unencoded for their words.
  f.pictures["pic/menu.mrg"]["yes001"] = ButtonStrip(48, 20, {{60, 120, 60}, {150, 210, 150}, {20, 50, 20}});
  f.pictures["pic/menu.mrg"]["yes002"] = ButtonStrip(48, 20, {{140, 50, 40}, {220, 140, 120}, {60, 20, 16}});
  menu.Add("cls002", WindowPicture(16, 16, {160, 40, 40}, {230, 120, 120}, {80, 20, 20}));
  AddLoginRoadPictures(f);

  // Sound: a short tone as an effect and as music, in the first sound archive; the others empty.
  testkit::MrgBuilder& sounds = f.Archive("Sound/Sounds.mrg");
  sounds.Add("click", ToneWave(880, 120));
  sounds.Add("BAK001", ToneWave(440, 600));
  for (const char* name : {"Sound/Sound2.mrg", "Sound/Sound3.mrg", "Sound/Sound4.mrg", "Sound/Radar.mrg",
                           "Sound/Lighten.mrg", "pic/Laba.mrg"})
    f.Archive(name);

  // The sprite store's required gear palette files (one blank record each).
  for (const char* name : {"role/girl.pal", "role/boy01.pal", "role/boy02.pal"})
    f.shareFiles[name] = std::string(kGearPaletteRecordBytes, '\0');

  // The fight picture archives (empty).
  for (const char* name : {"FightPic/FightPic.mrg", "FightPic/FightP2.mrg", "FightPic/Chip2g.mrg",
                           "FightPic/Fight3t.mrg", "FightPic/FightP3.mrg", "FightPic/FightM.mrg"})
    f.Archive(name);

  // The other data files whose checksums the login reports: the event and NPC picture archives of the
  // later editions (empty) and the component table (no record); the assist panel's destination table is
  // written above.
  for (const char* name : {"pic/EvtMrg2.Mrg", "pic/EvtMrg3.Mrg", "pic/NpcMrg2.Mrg", "pic/NpcMrg3.Mrg"}) f.Archive(name);
  f.shareFiles["dat/Cmpnent.Dat"] = "";

  // The fight's random table.
  std::string random(65536, '\0');
  uint32_t x = 12345;
  for (char& c : random) {
    x = x * 1103515245u + 12345u;
    c = static_cast<char>(x >> 16);
  }
  f.shareFiles["FightDat/RandomTab.Dat"] = random;

  // The topics' own content.
  for (const auto& [name, extension] : Extensions()) extension(f);
  // Then every item's description and bag icon, whichever topic made the item.
  DescribeItems(f);
  DrawItemIcons(f);
  // Then the words and icons on every button picture, whichever topic made it.
  DrawButtonFaces(f);

  for (const auto& [name, bytes] : f.progFiles) prog.Put(name, bytes);
  for (const auto& [name, bytes] : f.shareFiles) share.Put(name, bytes);
  for (const auto& [archive, pictures] : f.pictures)
    for (const auto& [name, p] : pictures) f.Archive(archive).Add(name, testkit::PlainPicEntryBytes(p.width, p.height, p.pixels));
  for (const auto& [name, archive] : f.archives) {
    // Two topics naming one picture would make the archive unreadable.
    const auto twice = archive.DuplicateNames();
    if (!twice.empty()) {
      error = name + " holds these names twice:";
      for (const std::string& n : twice) error += " " + n;
      return false;
    }
    share.Put(name, archive.Build());
  }
  share.Put("dat/Item3.dat", testkit::ItemFileBytes(f.items));
  share.Put("dat/Item4.dat", testkit::ItemFileBytes(f.items4, false));
  share.Put("dat/Npc3.Dat", testkit::NpcFileBytes(f.npcs));
  share.Put("dat/Npc4.Dat", testkit::NpcFileBytes(f.npcs4, true, true));

  // Fonts: the glyph files at their full sizes (blank glyphs) for both glyph sets.
  testkit::FontBuilder fonts;
  for (bool traditional : {false, true})
    if (share.ok && !fonts.WriteTo(share.root, traditional)) {
      error = "cannot write the fonts";
      share.ok = false;
    }

  // The expansion archives at their least sizes.
  share.PutSparseArchive("role/npc31.mrg", 36000000);
  share.PutSparseArchive("role/npc32.mrg", 30000000);
  return prog.ok && share.ok;
}

}  // namespace sampledata
