// The war mode's sample data: the battle scene of the local war battle (scene 1700100 reads
// "FightDat\Scene17001.bgd", its ground comes from the scene map "map\17001.scn"), the figures of the
// heroes the test server seats (5 and 9), and the two hero files made from generated heroes (class by hero number, a
// name, a reach, and for every skill level a code, a name, a cost, a reach and a cool-down; one note per
// skill level).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/qe_figcache.h"
#include "map/qe_mapfile.h"
#include "platform/bytes.h"
#include "sample_faces.h"
#include "sample_pictures.h"
#include "sampledata.h"
#include "sampledata_warmode.h"
#include "testsupport/battle_scene_builder.h"
#include "testsupport/figure_builder.h"
#include "testsupport/table_writer.h"

namespace sampledata {

// A hero's figure (walking, standing, striking; eight directions of eight frames, as many as the battle steps
// through while a hero walks or strikes): a body of its colour with a light band that moves with the frame.
// Its feet stand 10 pixels below the middle of its cell, so that the hero stands on his own cell.
void AddHeroFigure(SampleFolder& f, int32_t look, uint16_t colour) {
  constexpr int kW = 32, kH = 64, kFrames = 8;
  for (int action = 1; action <= 3; ++action) {
    testkit::FigureFileBuilder b;
    b.Colour(5, colour).Colour(6, 0xFFFF);
    b.Directions(kFrames, [](int, int k) {
      testkit::FigureFrame frame = testkit::FigureFrame::Solid(kW, kH, 5, -kW / 2, 7);
      for (int x = 0; x < kW; ++x) frame.indices[static_cast<size_t>(8 + 4 * k) * kW + x] = 6;
      return frame;
    });
    f.Archive("role/NPC.mrg").Add(NpcEntryName(look, action), b.Build());
  }
}

namespace sampledata_warmode {

constexpr int kHeroes = 51;
constexpr size_t kRecord = 1473, kNote = 101;

std::string HeroFile() {
  std::string out;
  for (int h = 1; h <= kHeroes; ++h) {
    std::string rec(kRecord, '\0');
    rec[1] = static_cast<char>(1 + (h - 1) % 3);
    for (int k = 1; k <= 4; ++k)
      for (int l = 1; l <= 5; ++l) {
        plat::ByteWriter w;
        // Codes of the first battlefields' skills: 4079..4126 (icons "Dota1".."Dota48").
        w.U32(static_cast<uint32_t>(4079 + (h * 4 + k) % 48))
            .ShortString("武功" + std::to_string(k), 18)
            .U8(k == 4 ? 2 : 1)
            .U16(static_cast<uint16_t>(20 * l))
            .U8(0)
            .U8(static_cast<uint8_t>(2 + k % 3))
            .U16(static_cast<uint16_t>(k * 5))
            .U8(static_cast<uint8_t>(l))
            .U8(static_cast<uint8_t>(k % 4));
        const std::string level = w.Take();
        rec.replace(2 + 360 * static_cast<size_t>(k - 1) + 72 * static_cast<size_t>(l - 1), level.size(), level);
      }
    rec.replace(1442, 17, plat::ByteWriter().ShortString("英雄" + std::to_string(h), 16).Take());
    rec[1459] = 2;
    out += rec;
  }
  return out;
}

std::string NoteFile() {
  std::string out;
  for (int n = 1; n <= kHeroes * 20; ++n) {
    std::string rec = plat::ByteWriter().ShortString("招式说明" + std::to_string(n), 100).Take();
    rec.resize(kNote, '\0');
    out += rec;
  }
  return out;
}

// The first battlefield, map 17001: 40 x 30 tiles of the town's grass.
TTileMapFile Battlefield() {
  TTileMapFile m;
  m.Columns = 40;
  m.Rows = 30;
  m.StartColumn = 10;
  m.StartRow = 8;
  m.Ground.assign(40 * 30, 1);
  m.Blocked.assign(static_cast<size_t>(120 * 90), 0);
  return m;
}

// The shop's goods: three goods in records 1, 3 and 500 of the 500-record table, each another item (the last
// the sample character's long sword), so no two goods look alike. Each is new: its variant byte (the tooltip's
// durability) is the item's full durability.
std::string GoodsTable(const SampleFolder& f) {
  std::string out(500 * 96, '\0');
  const auto put = [&](size_t record, uint16_t code, int32_t price) {
    const auto it = std::find_if(f.items.begin(), f.items.end(), [&](const ItemRecord& r) { return r.Code == code; });
    const int full = it == f.items.end() ? 1 : std::clamp<int>(it->FullDurability, 1, 255);
    out.replace((record - 1) * 96, 8,
                plat::ByteWriter().U16(code).U8(0).U8(static_cast<uint8_t>(full)).U32(static_cast<uint32_t>(price)).Take());
  };
  put(1, kWarGoodsItem, 0);
  put(3, 28056, 50);
  put(500, 11001, 100);
  return out;
}

// The goods' item records (the quiz prizes' codes: kept where another topic made them) with their icons.
void AddGoodsItems(SampleFolder& f) {
  const struct {
    uint16_t code;
    const char* name;
    uint16_t icon, colour;
  } goods[] = {{kWarGoodsItem, "智力奖品甲", kWarGoodsIcon, kWarGoodsIconColour},
               {28056, "智力奖品乙", kWarGoods2Icon, kWarGoods2IconColour}};
  for (const auto& g : goods) {
    auto it = std::find_if(f.items.begin(), f.items.end(), [&](const ItemRecord& r) { return r.Code == g.code; });
    if (it == f.items.end()) {
      ItemRecord r;
      r.Code = g.code;
      r.Kind = 30;
      r.Name = g.name;
      r.FullDurability = 1;
      r.Durability172 = 1;
      r.Weight = 1;
      f.items.push_back(r);
      it = f.items.end() - 1;
    }
    if (it->BigPicture == 0) it->BigPicture = g.icon;
    char icon[16];
    std::snprintf(icon, sizeof icon, "bm%05d", it->BigPicture);
    if (!f.Archive("pic/add.mrg").Has(icon) && !f.pictures["pic/add.mrg"].count(icon))
      f.pictures["pic/add.mrg"][icon] = FramedPanelPicture(36, 36, g.colour, 0xFFFF, 0x2104);
  }
}

// The battle scene's ground: a trodden field shaded in the battle grid's diamonds, on a 1600 x 960 map.
void AddBattlefieldGround(SampleFolder& f) {
  constexpr int kWidth = 1600, kHeight = 960;
  std::vector<uint16_t> px(static_cast<size_t>(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const bool dark = ((((x + 3 * y) / 96) + ((x - 3 * y + 2880) / 96)) & 1) != 0;
      px[static_cast<size_t>(y) * kWidth + x] = dark ? 0x6A86 : 0x7B08;
    }
  f.Archive("map/scene.mrg").Add("s17001", testkit::PlainPicEntryBytes(kWidth, kHeight, px));
  TSceneMapFile map;
  map.Width = kWidth;
  map.Height = kHeight;
  map.Columns = kWidth / 20;
  map.Rows = kHeight / 20;
  map.Blocked.assign(static_cast<size_t>(map.Columns) * map.Rows, 0);
  f.shareFiles["map/17001.scn"] = WriteSceneMapFile(map);
}

void AddWarMode(SampleFolder& f) {
  AddBattlefieldGround(f);
  AddHeroFigure(f, 10694, kWarOwnHeroColour);
  AddHeroFigure(f, 10693, kWarRivalHeroColour);
  f.shareFiles["map/17001.map"] = WriteTileMapFile(Battlefield());
  AddGoodsItems(f);
  f.shareFiles["dat/dthing.tbl"] = GoodsTable(f);
  auto& pictures = f.pictures["pic/menu.mrg"];
  const auto put = [&](const std::string& name, const SamplePicture& p) {
    if (!f.Archive("pic/menu.mrg").Has(name) && !pictures.count(name)) pictures[name] = p;
  };
  put("Dota115", FramedPanelPicture(40, 40, 0x4208, 0x7BEF, 0x1082));
  SamplePicture hud = FramedPanelPicture(800, 156, kWarHudColour, 0x7BEF, 0x1082);
  // The chat field the HUD's editor lies on (606, 136; 186 x 20), so that a player sees where to type.
  for (int y = 136; y < 156; ++y)
    for (int x = 606; x < 792; ++x)
      hud.pixels[static_cast<size_t>(y) * hud.width + x] = y == 136 || x == 606 ? 0x4208 : kWarChatFieldColour;
  put("war19_01", hud);
  put("war19_02", FramedPanelPicture(185, 17, 0xFFE0, 0xFFE0, 0xFFE0));  // experience
  put("war19_04", FramedPanelPicture(185, 17, kWarLifeBarColour, kWarLifeBarColour, kWarLifeBarColour));
  put("war19_03", FramedPanelPicture(185, 17, 0x001F, 0x001F, 0x001F));  // force
  for (const char* name : {"Dota50", "Dota114", "Dota53", "Dota51", "Dota52", "Dota113"})
    put(name, FramedPanelPicture(36, 36, kWarButtonColour, 0xC618, 0x4208));
  // The emblems of the main attribute (strength, agility, intelligence), damage and armour, by their first
  // character.
  const std::pair<const char*, const char32_t*> emblems[] = {
      {"Dota54", U"力"}, {"Dota55", U"敏"}, {"Dota56", U"智"}, {"Dota57", U"伤"}, {"Dota58", U"甲"}};
  for (const auto& [name, word] : emblems) {
    SamplePicture emblem = FramedPanelPicture(30, 30, 0x8410, 0xC618, 0x4208);
    DrawFaceTextCentred(emblem, 15, 15, word, 0xFFFF);
    put(name, emblem);
  }
  // The ready frame goes round a skill's icon: a rim with a clear middle, so that the icon shows through.
  SamplePicture ready = FacePicture(36, 36);
  FrameFaceRect(ready, 0, 0, 36, 36, kWarReadyFrameColour, 2);
  put("Dota116", ready);
  put("Dota49", FramedPanelPicture(548, 36, 0x4208, 0x4208, 0x4208));
  // The skill icons carry their number, so that two skills tell apart.
  for (int i = 1; i <= 48; ++i) {
    SamplePicture icon = FramedPanelPicture(32, 32, kWarSkillColour, 0xFFFF, 0x0000);
    const std::string n = std::to_string(i);
    DrawFaceTextCentred(icon, 16, 16, std::u32string(n.begin(), n.end()), 0x0841);
    put("Dota" + n, icon);
  }
  // The mini-map of the first battlefields with its team markers, and the room map of the hero rooms.
  put("war19_05", FramedPanelPicture(82, 100, 0x2104, 0x7BEF, 0x1082));
  put("Dota112", FramedPanelPicture(60, 78, 0x3186, 0x5AEB, 0x1082));
  put("DotaGroup", FramedPanelPicture(84, 12, 0xF800, 0xFFE0, 0x07E0));
  put("Dota_Jm", FramedPanelPicture(193, 125, 0x2104, 0x7BEF, 0x1082));
  for (int i = 1; i <= 11; ++i) put("Dota_J" + std::to_string(i), FramedPanelPicture(36, 36, 0x07E0, 0xFFFF, 0x0000));
  f.shareFiles["FightDat/Scene17001.bgd"] = testkit::BattleSceneBytes();
  f.shareFiles["dat/Dota.dat"] = HeroFile();
  f.shareFiles["dat/Dota_Note.DAT"] = NoteFile();
}

// The war battle's effect strips in "pic\twelve2.mrg", kWarEffectFrames frames side by side:
// "twelve_9" the own hero's level-up (250 x 390 a frame, drawn round the hero): a golden column of light
// rising from his feet with rings climbing it and the word 升级 beside it; "twelve_8" the screen's one-shot
// animation (640 x 480 a frame, over the top-left of the screen): a fiery ring spreading from the middle,
// with sparks flying out. Only the drawn strokes are opaque, so the battle shows through.
void AddWarEffectStrips(SampleFolder& f) {
  testkit::MrgBuilder& strips = f.Archive("pic/twelve2.mrg");
  SamplePicture rise = FacePicture(kWarLevelUpWidth * kWarEffectFrames, kWarLevelUpHeight);
  for (int k = 0; k < kWarEffectFrames; ++k) {
    const int left = kWarLevelUpWidth * k, cx = left + 125, foot = kWarLevelUpHeight - 60;
    const int top = std::max(40, foot - 30 * (k + 1));
    // The column's two edges and its bright core.
    FillFaceRect(rise, cx - 32, top, cx - 28, foot, kWarLevelUpColour);
    FillFaceRect(rise, cx + 28, top, cx + 32, foot, kWarLevelUpColour);
    FillFaceRect(rise, cx - 2, top, cx + 2, foot, 0xFFF0);
    // Rings (flat ellipses) climbing the column.
    for (int ring = 0; ring < 3; ++ring) {
      const int ry = foot - ((k * 14 + ring * 100) % (foot - top + 1));
      for (int dx = -44; dx <= 44; ++dx) {
        const int dy = static_cast<int>(12.0 * std::sqrt(1.0 - (dx * dx) / (44.0 * 44.0)));
        FillFaceRect(rise, cx + dx, ry - dy - 1, cx + dx + 1, ry - dy + 1, kWarLevelUpColour);
        FillFaceRect(rise, cx + dx, ry + dy - 1, cx + dx + 1, ry + dy + 1, kWarLevelUpColour);
      }
    }
    // The word stands beside the column, clear of its rings and low enough to stay on the screen above a hero
    // near its top.
    if (k >= 3) DrawFaceTextCentred(rise, cx + 88, foot - 150, U"升级", 0xFFE0, 2);
  }
  strips.Add("twelve_9", PalettedFaceEntry(rise));
  SamplePicture blast = FacePicture(kWarBlastWidth * kWarEffectFrames, kWarBlastHeight);
  for (int k = 0; k < kWarEffectFrames; ++k) {
    const int left = kWarBlastWidth * k, cx = left + kWarBlastWidth / 2, cy = kWarBlastHeight / 2;
    const int r = 24 + 16 * k;
    for (int y = 0; y < kWarBlastHeight; ++y)
      for (int x = left; x < left + kWarBlastWidth; ++x) {
        const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        if (d2 <= (r + 5) * (r + 5) && d2 >= (r - 5) * (r - 5))
          blast.pixels[static_cast<size_t>(y) * blast.width + x] = d2 >= r * r ? kWarBlastColour : 0xFFE0;
      }
    for (int spark = 0; spark < 16; ++spark) {
      const double a = spark * 3.14159265 / 8 + k * 0.05;
      const int sr = r + 20 + (spark % 3) * 12;
      FillFaceDisc(blast, cx + static_cast<int>(sr * std::cos(a)), cy + static_cast<int>(sr * std::sin(a)), 3, 0xFD20);
    }
  }
  strips.Add("twelve_8", PalettedFaceEntry(blast));
}

const TSampleRegistration registration("warmode", AddWarMode);
const TSampleRegistration effects("war effects", AddWarEffectStrips);

}  // namespace sampledata_warmode
}  // namespace sampledata
