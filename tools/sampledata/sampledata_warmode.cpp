// The war mode's sample data: the battle scene of the local war battle (scene 1700100 reads
// "FightDat\Scene17001.bgd") and the two hero files made from generated heroes (class by hero number, a
// name, a reach, and for every skill level a code, a name, a cost, a reach and a cool-down; one note per
// skill level).
#include <string>

#include "platform/bytes.h"
#include "sampledata.h"
#include "testsupport/battle_scene_builder.h"

namespace sampledata {
namespace {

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
        w.U32(static_cast<uint32_t>(4000 + h * 10 + k))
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

void AddWarMode(SampleFolder& f) {
  f.shareFiles["FightDat/Scene17001.bgd"] = testkit::BattleSceneBytes();
  f.shareFiles["dat/Dota.dat"] = HeroFile();
  f.shareFiles["dat/Dota_Note.DAT"] = NoteFile();
}

const TSampleRegistration registration("warmode", AddWarMode);

}  // namespace
}  // namespace sampledata
