#include "testsupport/shell_fixture.h"

#include <system_error>

#include "foundation/CommonOperator.h"
#include "foundation/qe_sprite.h"
#include "platform/files.h"
#include "testsupport/font_builder.h"
#include "testsupport/kf_table_writer.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"

namespace fs = std::filesystem;

namespace testkit {
namespace {

void Put(const fs::path& p, std::string_view bytes) {
  std::error_code ec;
  fs::create_directories(p.parent_path(), ec);
  plat::WriteFileAtomic(p, bytes);
}

void PutSized(const fs::path& p, uint64_t size) {
  Put(p, MrgBuilder().Build());
  std::error_code ec;
  fs::resize_file(p, size, ec);
}

}  // namespace

fs::path WriteShellFixture(const fs::path& root, const ShellFixtureOptions& o) {
  const fs::path prog = root / "diziv";
  const fs::path share = root / "share";
  Put(prog / "GameSetting.ini", "[ChineseTranslate]\r\nChineseType=0\r\n");
  std::vector<ItemRecord> items = o.items;
  if (items.empty()) {
    items.resize(2);
    items[1].Name = "木剑";
    items[1].Code = 11001;
  }
  Put(share / "dat" / "Item3.dat", ItemFileBytes(items));
  if (o.effectFile) {
    EffectRecord e;
    e.Id = 1;
    Put(share / "dat" / "Effect.dat", EffectFileBytes(std::vector<EffectRecord>{e}));
  }
  if (o.dayLoginFile) {
    DayLoginItemRecord d;
    d.Key = 1;
    Put(share / "dat" / "DayLoginItem.dat", DayLoginFileBytes(std::vector<DayLoginItemRecord>{d}));
  }
  if (o.martialTables) {
    std::vector<SkillNameRecord> names;
    std::vector<SkillLearnRecord> learns;
    std::vector<SkillAttributeRecord> attributes;
    for (const ShellFixtureOptions::MartialArt& art : o.martialArts) {
      names.emplace_back().ArtId = art.id;
      names.back().Name = art.name;
      learns.emplace_back().ArtId = art.id;
      SkillAttributeRecord& atr = attributes.emplace_back();
      atr.ArtId = art.id;
      atr.A = 1.0f;
      atr.B = 1.0f;
      atr.BasicKinds = art.kinds;
    }
    Put(share / "dat" / "KFName.dat", KFNameFileBytes(names));
    Put(share / "dat" / "KFLearn.dat", KFLearnFileBytes(learns));
    Put(share / "dat" / "KFAtr.dat", KFAtrFileBytes(attributes));
  }
  std::vector<NpcRecord> npcs(2);
  npcs[1].Id = 1001;
  npcs[1].Name = "村长";
  Put(share / "dat" / "Npc3.Dat", NpcFileBytes(npcs));
  Put(share / "dat" / "Npc4.Dat", NpcFileBytes(std::vector<NpcRecord>(1), true, true));
  FontBuilder().WriteTo(share, false);
  Put(share / "dat" / "FontAr.dat", "");
  Put(share / "dat" / "FontAr_BIG5.dat", "");
  Put(share / "pic" / "menu.mrg", MrgBuilder().Build());
  for (const char* name : {"girl.pal", "boy01.pal", "boy02.pal"})
    Put(share / "role" / name, std::string(kGearPaletteRecordBytes, '\0'));
  PutSized(share / "role" / "npc31.mrg", o.npc31Size ? o.npc31Size : 36000000);
  PutSized(share / "role" / "npc32.mrg", o.npc32Size ? o.npc32Size : 30000000);
  for (const char* name : {"FightPic.mrg", "FightP2.mrg", "Chip2g.mrg", "Fight3t.mrg", "FightP3.mrg", "FightM.mrg"})
    Put(share / "FightPic" / name, MrgBuilder().Build());
  plat::ForgetDirectoryCache();
  return prog;
}

std::vector<std::string> LauncherParams() {
  return {"-gwsip", "127.0.0.1", "-r", "RONV", "-gwsport", "7000", "-lsname", "Demo", "-gwsname", "Loopback"};
}

}  // namespace testkit
