#include "martial/ZQW_KF_Unit.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "foundation/qe_file.h"
#include "foundation/qe_itemdb.h"
#include "platform/system.h"
#include "role/qe_role.h"
#include "martial/qe_martialrecords.h"

ZQW_KFManager* KFManager = nullptr;
Tqe_CachePictures* qe_CachePictures = nullptr;
std::array<std::unique_ptr<Tqe_MrgFile>, ZQW_KFManager::kEffectArchives> KFEffectArchives;
std::array<std::unique_ptr<Tqe_MrgFile>, ZQW_KFManager::kPictureArchives> KFPictureArchives;

const std::array<const char*, 15> BasicSkillNames = {
    "基本刀法", "基本枪法", "基本剑法", "基本鞭法", "基本棍法", "基本内功", "基本刺术", "基本身法",
    "基本毒术", "基本医术", "基本阵法", "搏击格斗", "闪躲纵跃", "拆招卸力", "基本暗器"};

// ---------------------------------------------------------------------------------------------------------
// ids and rounding

int SkillIdDigits(int64_t id) {
  int n = id < 0 ? 1 : 0;
  uint64_t v = id < 0 ? static_cast<uint64_t>(-(id + 1)) + 1 : static_cast<uint64_t>(id);
  do {
    ++n;
    v /= 10;
  } while (v != 0);
  return n;
}

int64_t RoundHalfEven(double value) {
  const double r = std::nearbyint(value);  // the default rounding mode sends a half to the even neighbour
  if (!(r > -9.2e18)) return r != r ? 0 : INT64_MIN;
  if (r > 9.2e18) return INT64_MAX;
  return static_cast<int64_t>(r);
}

// ---------------------------------------------------------------------------------------------------------
// records

bool TSelfArtGroupTable::Store(int group, const SelfArtRecord& record) {
  const int id = record.ArtId();
  if (group < 1 || group > kGroups || id < kFirstArt || id > kLastArt) return false;
  SelfArtRecord& slot = slots_[static_cast<uint32_t>(group) << 16 | static_cast<uint32_t>(id)];
  std::memcpy(slot.Bytes.data(), record.Bytes.data(), 9);  // the id and bytes 2..8
  const size_t n = std::min<size_t>(record.Bytes[9], SelfArtRecord::kNameBytes);
  slot.Bytes[9] = static_cast<uint8_t>(n);
  std::memset(slot.Bytes.data() + 10, 0, SelfArtRecord::kNameBytes);
  std::memcpy(slot.Bytes.data() + 10, record.Bytes.data() + 10, n);
  return true;
}

const SelfArtRecord* TSelfArtGroupTable::Find(int group, int32_t artId) const {
  if (group < 1 || group > kGroups || artId < kFirstArt || artId > kLastArt) return nullptr;
  auto it = slots_.find(static_cast<uint32_t>(group) << 16 | static_cast<uint32_t>(artId));
  if (it == slots_.end() || it->second.ArtId() != artId) return nullptr;
  return &it->second;
}

// ---------------------------------------------------------------------------------------------------------
// table readers

namespace {

template <typename Record>
std::vector<Record> ReadCountedTable(std::string_view bytes, std::string_view fileName) {
  plat::ByteReader in(bytes);
  const uint16_t count = in.U16();
  if (in.Failed() || in.Remaining() < size_t{count} * Record::kSize)
    throw EKFTableError(std::string(fileName) + " is shorter than its record count");
  std::vector<Record> records;
  records.reserve(count);
  for (uint16_t i = 0; i < count; ++i) {
    plat::ByteReader one(in.Rest().subspan(0, Record::kSize));
    records.push_back(Record::FromBytes(one));
    in.Skip(Record::kSize);
  }
  return records;
}

}  // namespace

std::vector<SkillNameRecord> ReadSkillNameTable(std::string_view bytes, std::string_view fileName) {
  return ReadCountedTable<SkillNameRecord>(bytes, fileName);
}
std::vector<SkillLearnRecord> ReadSkillLearnTable(std::string_view bytes, std::string_view fileName) {
  return ReadCountedTable<SkillLearnRecord>(bytes, fileName);
}
std::vector<SkillAttributeRecord> ReadSkillAttributeTable(std::string_view bytes, std::string_view fileName) {
  return ReadCountedTable<SkillAttributeRecord>(bytes, fileName);
}

// ---------------------------------------------------------------------------------------------------------
// construction

std::unique_ptr<ZQW_KFManager> ZQW_KFManager::Create() {
  auto m = std::make_unique<ZQW_KFManager>();
  m->LoadSkillNames();
  m->LoadLearnRules();
  m->LoadAttributes();
  m->RunningEffectCount = 1;
  m->OpenArchives();
  m->ClearFightSkillLevels();
  m->EffectKeyFill = 0;
  m->TableReady = 0;
  return m;
}

ZQW_KFManager::~ZQW_KFManager() {
  if (KFManager == this) KFManager = nullptr;
  if (ownsArchives_) {
    for (auto& a : KFEffectArchives) a.reset();
    for (auto& a : KFPictureArchives) a.reset();
  }
}

void ZQW_KFManager::LoadSkillNames() {
  auto path = ResolveDataFile(kNameFile);
  if (!path) return;  // silently: every data-file art then has an empty name
  std::string bytes;
  if (!ReadTableFile(*path, bytes)) throw EKFTableError(std::string("cannot read ") + kNameFile);
  SetSkillNames(ReadSkillNameTable(bytes, kNameFile));
}

void ZQW_KFManager::LoadLearnRules() {
  auto path = ResolveDataFile(kLearnFile);
  if (!path) {
    plat::ShowMessageBox("no KFLearn.dat");
    return;
  }
  std::string bytes;
  if (!ReadTableFile(*path, bytes)) throw EKFTableError(std::string("cannot read ") + kLearnFile);
  SetLearnRules(ReadSkillLearnTable(bytes, kLearnFile));
}

void ZQW_KFManager::LoadAttributes() {
  auto path = ResolveDataFile(kAttributeFile);
  std::string bytes;
  if (!path || !ReadTableFile(*path, bytes)) throw EKFTableError(std::string("cannot open ") + kAttributeFile);
  SetAttributes(ReadSkillAttributeTable(bytes, kAttributeFile));
}

void ZQW_KFManager::OpenArchives() {
  ownsArchives_ = true;
  // Missing archives are reported only once the enter-state data has set its flag (normally never here:
  // the manager is built before any login). A missing archive opens as an empty one; nothing is created.
  const bool report = qe_Role && qe_Role->enterByte != 0;
  auto open = [&](const std::string& name, const std::string& shown) {
    if (report && !ResolveDataFile(name)) plat::ShowMessageBox("No " + shown);
    return std::make_unique<Tqe_MrgFile>(name, MrgMissing::Empty);
  };
  for (int i = 0; i < kEffectArchives; ++i) {
    const std::string file = i == 0 ? "KKF.dat" : "KKF" + std::to_string(i + 1) + ".dat";
    KFEffectArchives[static_cast<size_t>(i)] = open("dat\\" + file, file);
  }
  for (int i = 0; i < kPictureArchives; ++i) {
    const std::string n = i == 0 ? "" : std::to_string(i + 1);
    KFPictureArchives[static_cast<size_t>(i)] = open("pic\\KongFu" + n + ".mrg", "Kongfu" + n + ".mrg");
  }
}

void ZQW_KFManager::SetSkillNames(std::vector<SkillNameRecord> records) {
  NameCount = static_cast<uint16_t>(records.size());
  Names = std::move(records);
  Names.emplace_back();  // the extra entry stays zero and is never searched
  IndexNames();
}

void ZQW_KFManager::SetLearnRules(std::vector<SkillLearnRecord> records) {
  LearnRuleCount = static_cast<uint16_t>(records.size());
  LearnRules = std::move(records);
  IndexLearnRules();
}

void ZQW_KFManager::SetAttributes(std::vector<SkillAttributeRecord> records) {
  AttributeCount = static_cast<uint16_t>(records.size());
  Attributes = std::move(records);
  IndexAttributes();
}

void ZQW_KFManager::IndexNames() {
  nameIndex_.clear();
  for (uint32_t i = 0; i < NameCount; ++i) nameIndex_.try_emplace(Names[i].ArtId, i);
}

void ZQW_KFManager::IndexLearnRules() {
  learnIndex_.clear();
  for (uint32_t i = 0; i < LearnRules.size(); ++i) learnIndex_.try_emplace(LearnRules[i].ArtId, i);
}

void ZQW_KFManager::IndexAttributes() {
  attributeIndex_.clear();
  for (uint32_t i = 0; i < Attributes.size(); ++i) attributeIndex_.try_emplace(Attributes[i].ArtId, i);
}

int ZQW_KFManager::SetOwnSelfArts(std::string_view body) {
  SelfArts.clear();
  ownIndex_.clear();
  const size_t n = body.size() / SelfArtRecord::kSize;
  for (size_t i = 0; i < n; ++i)
    AppendOwnSelfArt(SelfArtRecord::FromBytes(std::span<const uint8_t>(
        reinterpret_cast<const uint8_t*>(body.data()) + i * SelfArtRecord::kSize, SelfArtRecord::kSize)));
  if (qe_MartialRecords) qe_MartialRecords->SelfArtCount = static_cast<int32_t>(n);
  return static_cast<int>(n);
}

void ZQW_KFManager::AppendOwnSelfArt(const SelfArtRecord& record) {
  ownIndex_.try_emplace(record.ArtId(), static_cast<uint32_t>(SelfArts.size()));
  SelfArts.push_back(record);
}

size_t ZQW_KFManager::OwnSelfArtCount() const {
  if (!qe_MartialRecords) return SelfArts.size();
  const int32_t count = qe_MartialRecords->SelfArtCount;
  return count <= 0 ? 0 : std::min(static_cast<size_t>(count), SelfArts.size());
}

void ZQW_KFManager::ClearFightSkillLevels() {
  FightSkillLevels.clear();
  FightSkillLevelCount = 0;
}

void ZQW_KFManager::AddFightSkillLevel(uint32_t combatantId, uint16_t skillId, uint16_t level) {
  if (FightSkillLevelCount == 255) return;  // the count is 8 bits
  FightSkillLevels.push_back({combatantId, skillId, level});
  ++FightSkillLevelCount;
}

// ---------------------------------------------------------------------------------------------------------
// lookups

const SkillNameRecord* ZQW_KFManager::NameOf(int32_t key) const {
  auto it = nameIndex_.find(key);
  return it == nameIndex_.end() ? nullptr : &Names[it->second];
}

const SkillAttributeRecord* ZQW_KFManager::AttributeOf(int32_t skillId) const {
  const int d = SkillIdDigits(skillId);
  if (d != 4 && d != 6) return nullptr;
  const int32_t key = skillId <= 9999 ? skillId : skillId / 100;
  auto it = attributeIndex_.find(key);
  return it == attributeIndex_.end() ? nullptr : &Attributes[it->second];
}

const SkillLearnRecord* ZQW_KFManager::LearnRuleOf(int32_t artId) const {
  auto it = learnIndex_.find(artId);
  return it == learnIndex_.end() ? nullptr : &LearnRules[it->second];
}

const SelfArtRecord* ZQW_KFManager::OwnSelfArt(int32_t artId) const {
  auto it = ownIndex_.find(artId);
  if (it == ownIndex_.end() || it->second >= OwnSelfArtCount()) return nullptr;
  return &SelfArts[it->second];
}

void ZQW_KFManager::GetSkillName(int32_t skillId, int32_t group, std::string& name) const {
  name.clear();
  const int d = SkillIdDigits(skillId);
  if (d == 4 || d == 6) {
    const int32_t art = skillId / 100;
    if (d == 6 && art >= 5500 && art <= 5529) {
      GetSpecialMoveName(skillId, name);
      return;
    }
    if (const SkillNameRecord* r = NameOf(skillId <= 9999 ? skillId : art)) name = r->Name;
  } else if (d == 5 || d == 7) {
    const int32_t key = skillId <= 99999 ? skillId : skillId / 100;
    const SelfArtRecord* r = nullptr;
    if (group >= 1 && group <= TSelfArtGroupTable::kGroups) {
      if (qe_MartialRecords) r = qe_MartialRecords->SelfArtGroupTable.Find(group, key);
    } else {
      r = OwnSelfArt(key);
    }
    if (r) name = r->Name();
  }
}

std::string ZQW_KFManager::GetSkillName(int32_t skillId, int32_t group) const {
  std::string name;
  GetSkillName(skillId, group, name);
  return name;
}

int32_t ZQW_KFManager::IndexOfSkill(int32_t skillId) const {
  const int d = SkillIdDigits(skillId);
  if (d == 4 || d == 6) {
    const int32_t key = skillId <= 9999 ? skillId : skillId / 100;
    auto it = attributeIndex_.find(key);
    return it == attributeIndex_.end() ? -1 : static_cast<int32_t>(it->second);
  }
  if (d == 5 || d == 7) {
    const SelfArtRecord* r = OwnSelfArt(skillId <= 99999 ? skillId : skillId / 100);
    return r ? r->Category() : -1;
  }
  return -1;
}

double ZQW_KFManager::AttributeAtLevel(int32_t skillId, int32_t level) const {
  const int32_t p = IndexOfSkill(skillId);
  // A self-created art's position is its category; one past the table has no curve.
  if (p < 0 || static_cast<size_t>(p) >= Attributes.size()) return -1.0;
  const SkillAttributeRecord& r = Attributes[static_cast<size_t>(p)];
  return static_cast<double>(r.A) * std::pow(static_cast<double>(level), static_cast<double>(r.B)) +
         static_cast<double>(r.C);
}

uint8_t ZQW_KFManager::GetSelfArtKind(int32_t skillId) const {
  const SelfArtRecord* r = OwnSelfArt(skillId <= 999999 ? skillId : skillId / 100);
  return r ? static_cast<uint8_t>(r->Category() + 1) : 0;
}

uint8_t ZQW_KFManager::GetArtCategory(int32_t skillId) const {
  const int d = SkillIdDigits(skillId);
  if (d != 4 && d != 6) return 3;
  const SkillAttributeRecord* r = AttributeOf(skillId);
  return r ? r->Category : 0;
}

uint8_t ZQW_KFManager::GetArtSpecialMark(int32_t skillId) const {
  const SkillAttributeRecord* r = AttributeOf(skillId);
  return r ? r->SpecialMark : 0;
}

uint8_t ZQW_KFManager::GetArtSeparateMark(int32_t skillId) const {
  const int d = SkillIdDigits(skillId);
  if (d != 4 && d != 6) return 7;
  const SkillAttributeRecord* r = AttributeOf(skillId);
  return r ? r->SeparateMark : 0;
}

uint16_t ZQW_KFManager::RoleSkillLevel(int32_t artId) const { return qe_Role ? qe_Role->GetSkillLevel(artId) : 0; }

// ---------------------------------------------------------------------------------------------------------
// form numbers

namespace {

struct ArtRange {
  int32_t first, last;
};

bool InRanges(int32_t art, std::initializer_list<ArtRange> ranges) {
  for (const ArtRange& r : ranges)
    if (art >= r.first && art <= r.last) return true;
  return false;
}

bool IsThreeFormArt(int32_t a) {
  return InRanges(a, {{1027, 1029}, {1039, 1040}, {1046, 1046}, {1106, 1112}, {1114, 1123}, {1202, 1204},
                      {1209, 1211}, {1521, 1521}, {1601, 1609}, {1701, 1703}, {1801, 1802}, {2509, 2509},
                      {2601, 2602}, {2604, 2605}, {2607, 2610}, {2612, 2612}, {2614, 2614}, {2616, 2617},
                      {2619, 2620}, {3502, 3504}, {3804, 3804}, {3806, 3811}, {3813, 3820}, {3822, 3826},
                      {3831, 3831}, {3840, 3840}, {3844, 3857}, {3861, 3861}, {3866, 3866}, {3870, 3873},
                      {3875, 3879}, {3881, 3882}, {3884, 3886}, {3889, 3890}, {3893, 3897}, {3905, 3906},
                      {3916, 3916}, {3923, 3923}, {3931, 3931}, {3942, 3942}, {3960, 3962}, {3964, 3965},
                      {3984, 3989}, {5400, 5400}});
}

bool IsFiveFormArt(int32_t a) {
  return InRanges(a, {{1206, 1207}, {1401, 1401}, {1517, 1518}, {1901, 1903}, {1909, 1909}, {2103, 2105},
                      {2206, 2206}, {2208, 2208}, {2303, 2307}, {2309, 2309}, {2401, 2402}, {2405, 2405},
                      {3205, 3205}, {3308, 3308}, {3800, 3800}, {3868, 3868}, {3874, 3874}, {3898, 3898}});
}

bool IsLevel50Art(int32_t a) {
  return InRanges(a, {{1050, 1050}, {1125, 1125}, {1214, 1214}, {1424, 1424}, {1523, 1523}, {1915, 1915},
                      {2130, 2130}, {2225, 2225}, {2311, 2311}, {2514, 2514}, {2623, 2623}, {3207, 3207},
                      {3314, 3314}, {3613, 3613}});
}

int32_t FiveForm(int32_t t) { return t >= 9 ? 5 : t >= 7 ? 4 : t >= 5 ? 3 : t >= 3 ? 2 : 1; }

// The form rules applied to tier t and level L.
int32_t FormOfTier(int32_t art, int32_t t, int32_t L, bool atLevel) {
  if (IsThreeFormArt(art)) return t >= 8 ? 3 : t >= 5 ? 2 : 1;
  if (IsFiveFormArt(art)) return FiveForm(t);
  if (art == 2709) return t >= 10 ? 6 : FiveForm(t);
  if (IsLevel50Art(art) || (atLevel && art == 1335)) return L >= 50 ? 2 : 1;
  if (art == 2618) return t >= 6 ? 2 : 1;
  int32_t limit = 0;
  if (art == 1022) limit = 18;
  if (art == 1511 || art == 3703) limit = 8;
  if (art == 2308) limit = 7;
  if (limit) return std::clamp(t, 1, limit);
  if (art == 4071) return L > 100 ? 2 : 1;
  return 1;
}

}  // namespace

int32_t ZQW_KFManager::GetArtForm(int32_t artId) const {
  int32_t L = 1, t = 1;
  if (qe_Role) {
    for (const Tqe_SkillEntry& e : qe_Role->skills) {
      if (e.skillId != 0 && e.skillId == artId) {
        L = e.level == 0 ? 1 : e.level;
        t = L / 10 + 1;
        break;
      }
    }
  }
  return FormOfTier(artId, t, L, false);
}

int32_t ZQW_KFManager::GetArtFormAtLevel(int32_t artId, int32_t& level) const {
  if (artId > 9999) artId /= 100;
  const int32_t L = level;
  int32_t t = L / 10;
  if (t == 0) t = 1;
  if (level == 0) level = 1;
  return FormOfTier(artId, t, L, true);
}

// ---------------------------------------------------------------------------------------------------------

int32_t LastCharPos(char ch, std::string_view text) {
  for (size_t i = text.size() >= 1 ? text.size() - 1 : 0; i > 0; --i)
    if (text[i - 1] == ch) return static_cast<int32_t>(i);
  return 0;
}
