#include "features/contest/qe_warmode_heroes.h"

#include <array>

#include "core/qe_dispatch.h"
#include "foundation/qe_file.h"
#include "foundation/qe_log.h"
#include "platform/bytes.h"
#include "platform/files.h"

namespace {

struct THeroRow {
  const char* Name;
  uint16_t NpcCode;
  uint16_t LookCode;
};

// Row 10 has no name of its own in the hero list; it shows a neutral one.
const std::array<THeroRow, kWarHeroes + 1> kHeroRows = {{
    {"随机英雄", 0, 0},       {"王语嫣", 60257, 10684},   {"丁春秋", 60255, 10680},   {"薛神医", 60254, 10690},
    {"段誉", 60252, 10692},   {"乔峰", 60251, 10694},     {"虚竹", 60253, 10695},     {"少林方丈", 60256, 10687},
    {"外星人", 60261, 10505}, {"扫地僧", 60258, 10693},   {"无名侠客", 60259, 10691}, {"重阳祖师", 60260, 10682},
    {"黄衣女子", 20262, 10688}, {"段誉", 60252, 10692},   {"萧峰", 60251, 10694},     {"虚竹", 60253, 10695},
    {"蓝凤凰", 60797, 10724}, {"任盈盈", 60798, 10732},   {"平一指", 60799, 10690},   {"向问天", 60800, 10738},
    {"任我行", 60801, 10726}, {"上官云", 60802, 10725},   {"童百熊", 60803, 10744},   {"鲍大楚", 60804, 10741},
    {"曲洋", 60805, 10746},   {"绿竹翁", 60806, 10745},   {"岳不群", 60807, 10739},   {"左冷禅", 60808, 10751},
    {"仪林", 60809, 10731},   {"莫大", 60810, 10742},     {"林平之", 60811, 10753},   {"天门道长", 60812, 10752},
    {"定闲师太", 60813, 10736}, {"封不平", 60814, 10743}, {"劳德诺", 60815, 10740},   {"刘正风", 60816, 10735},
    {"东方不败", 60817, 10754}, {"风清扬", 60818, 10734}, {"独孤求败", 60819, 10747}, {"令狐冲", 60820, 10723},
    {"林远图", 60821, 10749}, {"蓝凤凰", 60797, 10724},   {"平一指", 60799, 10690},   {"上官云", 60802, 10725},
    {"童百熊", 60803, 10744}, {"鲍大楚", 60804, 10741},   {"绿竹翁", 60806, 10745},   {"东方不败", 60817, 10754},
    {"风清扬", 60818, 10734}, {"独孤求败", 60819, 10747}, {"令狐冲", 60820, 10723},   {"林远图", 60821, 10749},
}};

std::string& HeroFile() {
  static std::string bytes(kHeroFileSize, '\0');
  return bytes;
}
std::string& NoteFile() {
  static std::string bytes(kHeroNoteFileSize, '\0');
  return bytes;
}

bool ValidHero(int hero) { return hero >= 1 && hero <= kWarHeroes; }

std::string_view HeroRecordBytes(int hero) {
  return std::string_view(HeroFile()).substr(static_cast<size_t>(hero - 1) * kHeroRecordSize, kHeroRecordSize);
}

// Reads one hero file into its table when it holds the whole table; false when the file is missing.
bool ReadHeroFile(std::string_view name, size_t size, std::string& table) {
  const auto path = plat::ResolveExisting(qe_ShareRoot, name);
  if (!path) return false;
  std::string bytes;
  if (!plat::ReadWholeFile(*path, bytes) || bytes.size() < size) {
    WriteWarningLog(std::string("hero file too short, the previous table stays: ") + std::string(name));
    return true;
  }
  bytes.resize(size);
  table = std::move(bytes);
  return true;
}

}  // namespace

const char* HeroName(int hero) { return hero >= 0 && hero <= kWarHeroes ? kHeroRows[static_cast<size_t>(hero)].Name : ""; }
uint16_t HeroNpcCode(int hero) { return ValidHero(hero) ? kHeroRows[static_cast<size_t>(hero)].NpcCode : 0; }
uint16_t HeroLookCode(int hero) { return ValidHero(hero) ? kHeroRows[static_cast<size_t>(hero)].LookCode : 0; }

void LoadHeroTables() {
  if (!ReadHeroFile("dat\\Dota.dat", kHeroFileSize, HeroFile())) return;
  ReadHeroFile("dat\\Dota_Note.DAT", kHeroNoteFileSize, NoteFile());
}

void ClearHeroTables() {
  HeroFile().assign(kHeroFileSize, '\0');
  NoteFile().assign(kHeroNoteFileSize, '\0');
}

uint8_t HeroClass(int hero) { return ValidHero(hero) ? static_cast<uint8_t>(HeroRecordBytes(hero)[1]) : 0; }

std::string HeroRecordName(int hero) {
  if (!ValidHero(hero)) return {};
  plat::ByteReader r(HeroRecordBytes(hero).substr(1442));
  return r.ShortString(16);
}

uint8_t HeroBaseReach(int hero) { return ValidHero(hero) ? static_cast<uint8_t>(HeroRecordBytes(hero)[1459]) : 0; }

THeroSkillLevel HeroSkill(int hero, int skill, int level) {
  THeroSkillLevel s;
  if (!ValidHero(hero) || skill < 1 || skill > 4 || level < 1 || level > 5) return s;
  const size_t at = 2 + 360 * static_cast<size_t>(skill - 1) + 72 * static_cast<size_t>(level - 1);
  plat::ByteReader r(HeroRecordBytes(hero).substr(at, 72));
  s.Code = r.I32();
  s.Name = r.ShortString(18);
  s.UseKind = r.U8();
  s.ForceCost = r.U16();
  s.Carried = r.U8();
  s.Reach = r.U8();
  s.CooldownSeconds = r.U16();
  s.LevelNeeded = r.U8();
  s.ActionKind = r.U8();
  r.Skip(8);
  s.EffectArea = r.I32();
  return s;
}

int HeroNoteRecord(int hero, int skill, int level) { return 20 * (hero - 1) + 5 * (skill - 1) + level; }

std::string HeroSkillNote(int hero, int skill, int level) {
  if (!ValidHero(hero) || skill < 1 || skill > 4 || level < 1 || level > 5) return {};
  const size_t at = static_cast<size_t>(HeroNoteRecord(hero, skill, level) - 1) * kHeroNoteSize;
  plat::ByteReader r(std::string_view(NoteFile()).substr(at, kHeroNoteSize));
  return r.ShortString(100);
}

std::string WarModeFightStartRecord(int32_t sceneId) {
  plat::ByteWriter w;
  w.U16(0).U32(0).U8(0).U8(1).U8(1).U8(19).U8(0).U8(1).U32(static_cast<uint32_t>(sceneId)).U32(0).U16(0).U16(0);
  return w.Take();
}

void StartWarModeFight(Tqe_Session& session, int32_t sceneId) {
  if (sceneId < 0) return;
  const TDispatchHandler& start = DispatchTable()[209].Handler;
  if (!start) return WriteWarningLog("war battle start without a fight-start handler");
  start(session, 209, WarModeFightStartRecord(sceneId));
}
