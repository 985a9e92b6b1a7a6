#include "features/sea/Vor_AmmuManager.h"

#include <algorithm>
#include <cmath>

#include "core/qe_msgbody.h"
#include "features/sea/qe_seageo.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "net/qe_protocol.h"
#include "role/qe_role.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"

TVor_AmmuManager* qe_AmmuManager = nullptr;

namespace {

constexpr size_t kShotLengthRecord = 124;
constexpr uint16_t kSnowballItem = 58107;

const std::array<uint16_t, 91>& AmmuTangents() {
  static const std::array<uint16_t, 91> table = [] {
    std::array<uint16_t, 91> t{};
    for (int k = 1; k <= 89; ++k) t[static_cast<size_t>(k)] = static_cast<uint16_t>(std::lround(std::tan(k * M_PI / 180.0) * 100.0));
    t[90] = 65535;
    return t;
  }();
  return table;
}

constexpr uint16_t kThrowSpeeds[12][31] = {
    {840, 842, 844, 846, 848, 850, 852, 854, 856, 858, 860, 862, 864, 866, 868, 870, 872, 874, 876, 878, 880, 882, 884, 886, 888, 890, 892, 894, 896, 898, 900},
    {680, 690, 700, 710, 720, 730, 740, 750, 760, 770, 780, 790, 800, 810, 820, 830, 840, 850, 860, 870, 880, 890, 900, 913, 926, 939, 952, 965, 978, 991, 1020},
    {600, 625, 650, 675, 690, 720, 745, 775, 790, 805, 820, 830, 837, 843, 849, 855, 861, 867, 873, 879, 885, 891, 897, 903, 909, 915, 921, 927, 942, 957, 972},
    {600, 625, 650, 675, 690, 720, 745, 775, 790, 805, 820, 830, 837, 843, 849, 855, 861, 867, 873, 879, 885, 891, 897, 903, 909, 915, 921, 927, 942, 957, 972},
    {600, 620, 640, 660, 680, 695, 710, 725, 740, 755, 770, 785, 800, 815, 830, 845, 860, 875, 890, 905, 920, 935, 950, 965, 980, 995, 1010, 1025, 1040, 1055, 1075},
    {600, 615, 630, 645, 660, 675, 690, 705, 720, 735, 750, 765, 780, 795, 815, 830, 845, 860, 875, 890, 910, 930, 950, 970, 990, 1010, 1035, 1060, 1100, 1120, 1140},
    {540, 548, 556, 564, 572, 580, 588, 596, 604, 612, 620, 628, 636, 644, 652, 660, 668, 676, 684, 692, 700, 708, 716, 724, 732, 740, 748, 756, 764, 772, 780},
    {600, 610, 620, 635, 650, 665, 680, 695, 710, 725, 740, 755, 770, 785, 800, 815, 830, 845, 860, 875, 890, 910, 930, 950, 970, 990, 1010, 1030, 1050, 1070, 1090},
    {580, 595, 610, 625, 640, 655, 670, 685, 700, 715, 730, 750, 770, 790, 810, 825, 840, 855, 870, 885, 900, 915, 930, 945, 960, 975, 990, 1005, 1025, 1045, 1065},
    {580, 595, 610, 625, 640, 655, 670, 685, 700, 715, 730, 745, 760, 775, 790, 805, 820, 835, 850, 865, 880, 895, 910, 925, 940, 955, 970, 985, 1000, 1015, 1020},
    {620, 635, 650, 665, 680, 695, 710, 725, 740, 755, 770, 785, 800, 815, 825, 835, 845, 855, 865, 875, 885, 895, 905, 915, 930, 945, 960, 975, 990, 1005, 1020},
    {740, 750, 760, 770, 780, 790, 800, 810, 820, 830, 840, 850, 860, 870, 880, 890, 900, 910, 920, 930, 940, 950, 960, 970, 980, 990, 1000, 1010, 1020, 1030, 1040}};

template <class T>
int FreeSlotOf(const std::array<std::unique_ptr<T>, TVor_AmmuManager::kSlots>& bank) {
  for (int i = 0; i < TVor_AmmuManager::kSlots; ++i)
    if (!bank[static_cast<size_t>(i)]) return i;
  return -1;
}

template <class T>
int32_t MarkOf(const std::array<std::unique_ptr<T>, TVor_AmmuManager::kSlots>& bank, int32_t mark) {
  for (int32_t i = std::min(mark, TVor_AmmuManager::kSlots); i-- > 0;)
    if (bank[static_cast<size_t>(i)]) return i + 1;
  return 0;
}

Tqe_Man* AmmuMan(int32_t id) {
  if (!qe_Mans) return nullptr;
  const int32_t slot = qe_Mans->IndexOfId(id);
  return slot >= 0 ? qe_Mans->GetMan(slot) : nullptr;
}

// One field of a record: three characters, blanks around a decimal number; false for anything else.
bool ShotLengthField(std::string_view f, uint32_t& value) {
  size_t a = 0, b = f.size();
  while (a < b && f[a] == ' ') ++a;
  while (b > a && f[b - 1] == ' ') --b;
  if (a == b) return false;
  value = 0;
  for (size_t i = a; i < b; ++i) {
    if (f[i] < '0' || f[i] > '9') return false;
    value = value * 10 + static_cast<uint32_t>(f[i] - '0');
  }
  return true;
}

}  // namespace

int AmmuBearing(int direction, int32_t sx, int32_t sy, int32_t tx, int32_t ty) {
  const int64_t dx = std::llabs(static_cast<int64_t>(sx) - tx), dy = static_cast<int64_t>(sy) - ty;
  if (dy == 0) return sx > tx ? 270 : 90;
  if (dx == 0) return 0;
  const float ratio = static_cast<float>(dx) / static_cast<float>(std::llabs(dy));
  int k = 0;
  for (int i = 1; i <= 90; ++i)
    if (ratio <= AmmuTangents()[static_cast<size_t>(i)] / 100.0f) {
      k = i;
      break;
    }
  if (k == 0) return 0;
  switch (direction) {
    case 0: return tx > sx ? k : 360 - k;
    case 1: return 360 - k;
    case 2: return ty > sy ? k + 180 : 360 - k;
    case 3: return k + 180;
    case 4: return tx > sx ? 180 - k : k + 180;
    case 5: return 180 - k;
    case 6: return ty > sy ? 180 - k : k;
    case 7: return k;
    default: return 0;
  }
}

int AmmuSectorOfBearing(int b) {
  if (b < 16 || b > 345) return 0;
  return (b - 16) / 30 + 1;
}

int AmmuBearingSector(int direction, int32_t sx, int32_t sy, int32_t tx, int32_t ty) {
  return AmmuSectorOfBearing(AmmuBearing(direction, sx, sy, tx, ty));
}

void AmmuMoveThrowStart(int direction, int32_t& x, int32_t& y) {
  if (direction >= 1 && direction <= 3) {
    x -= 30;
    y -= 25;
  } else if (direction == 4) {
    y += 10;
  } else if (direction >= 5 && direction <= 7) {
    x += 30;
    y -= 25;
  } else {
    y -= 50;
  }
}

int AmmuThrowSpeed(int sector, int elevation) {
  const int s = std::clamp(sector, 0, 11), e = std::clamp(elevation, 15, 45) - 15;
  return kThrowSpeeds[s][e];
}

void ParseShotLengths(std::string_view bytes, TThrowLengthTable& table) {
  for (auto& row : table) row.fill(0);
  bool broken = false;
  const size_t records = bytes.size() / kShotLengthRecord;
  if (records > table.size() || bytes.size() % kShotLengthRecord != 0) broken = true;
  for (size_t r = 0; r < std::min(records, table.size()); ++r) {
    const std::string_view rec = bytes.substr(r * kShotLengthRecord, kShotLengthRecord);
    std::string_view text = rec.substr(1, std::min<size_t>(static_cast<uint8_t>(rec[0]), kShotLengthRecord - 1));
    for (size_t j = 0; j < 31; ++j) {
      uint32_t v = 0;
      if (!ShotLengthField(text.substr(0, 3), v)) {
        broken = true;
        v = 0;
      } else if (v > 65535) {
        broken = true;
        v = 65535;
      }
      table[r][j] = static_cast<uint16_t>(v);
      text = text.size() > 4 ? text.substr(4) : std::string_view();
    }
  }
  if (broken) WriteWarningLog("dat\\snowlen.dat: broken records or fields read as 0 or 65535");
}

// ---------------------------------------------------------------- the manager

TVor_AmmuManager::TVor_AmmuManager() {
  LoadShotLengths();
  FillDegreeTable();
}

TVor_AmmuManager::~TVor_AmmuManager() = default;

void TVor_AmmuManager::LoadShotLengths() {
  std::string bytes;
  if (SeaReadDataFile("dat\\snowlen.dat", bytes)) ParseShotLengths(bytes, ThrowLengthTable);
}

int TVor_AmmuManager::FindFreeShotSlot() const { return FreeSlotOf(ShotSlot); }
int TVor_AmmuManager::FindFreeEffectSlot() const { return FreeSlotOf(EffectSlot); }

int TVor_AmmuManager::AddShot(int32_t shotId, uint8_t kind, uint8_t strength, int32_t startX, int32_t startY,
                              int32_t targetX, int32_t targetY, uint8_t reportImpact, uint8_t heavyImpact,
                              uint8_t launcher, uint8_t ownerFlag) {
  const int slot = FindFreeShotSlot();
  if (slot < 0) return -1;
  auto s = std::make_unique<TVor_Ammunition>(kind, strength, startX, startY, targetX, targetY, launcher);
  s->Id = shotId;
  s->State = 1;
  s->Report = reportImpact;
  s->HeavyImpact = heavyImpact;
  s->OwnerFlag = ownerFlag;
  ShotSlot[static_cast<size_t>(slot)] = std::move(s);
  if (slot >= ShotMark) ShotMark = slot + 1;
  return slot;
}

void TVor_AmmuManager::AddArcShot(int32_t shotId, uint8_t kind, uint8_t strength, int32_t startX, int32_t startY,
                                  int32_t targetX, int32_t targetY, uint8_t reportImpact, uint8_t heavyImpact,
                                  uint8_t launcher) {
  const int slot = AddShot(shotId, kind, strength, startX, startY, targetX, targetY, reportImpact, heavyImpact, launcher, 0);
  if (slot >= 0) ShotSlot[static_cast<size_t>(slot)]->StartArc();
}

int TVor_AmmuManager::AddEffect(int32_t effectId, uint8_t kind, int32_t x, int32_t y, int32_t manId, uint8_t) {
  const int slot = FindFreeEffectSlot();
  if (slot < 0) return -1;
  auto e = std::make_unique<TVor_AmmuFire>(kind);
  e->Id = effectId;
  e->X = x;
  e->Y = y;
  if (manId != 0) {
    e->AttachSlot = qe_Mans ? qe_Mans->IndexOfId(manId) : -1;
    if (const Tqe_Man* m = e->AttachSlot >= 0 ? qe_Mans->GetMan(e->AttachSlot) : nullptr) {
      e->AttachDx = m->X - x;
      e->AttachDy = m->Y - y;
    } else {
      e->AttachSlot = -1;
    }
  }
  EffectSlot[static_cast<size_t>(slot)] = std::move(e);
  if (slot >= EffectMark) EffectMark = slot + 1;
  EffectsActive = 1;
  return slot;
}

void TVor_AmmuManager::RemoveShot(int32_t shotId) {
  for (int32_t i = 0; i < ShotMark; ++i)
    if (auto& s = ShotSlot[static_cast<size_t>(i)]; s && s->Id == shotId) s.reset();
  TrimShots();
}

void TVor_AmmuManager::RemoveEffect(int32_t effectId) {
  for (int32_t i = 0; i < EffectMark; ++i)
    if (auto& e = EffectSlot[static_cast<size_t>(i)]; e && e->Id == effectId) e.reset();
  TrimEffects();
}

void TVor_AmmuManager::TrimShots() { ShotMark = MarkOf(ShotSlot, ShotMark); }
void TVor_AmmuManager::TrimEffects() { EffectMark = MarkOf(EffectSlot, EffectMark); }

std::string TVor_AmmuManager::FindHitTarget(int32_t x, int32_t y) const {
  if (qe_Mans) {
    uint8_t count = 255;
    std::vector<int32_t> ids;
    qe_Mans->GetNearbyManIds(count, ids);
    for (size_t i = 0; i < std::min<size_t>(count, ids.size()); ++i) {
      const Tqe_Man* m = AmmuMan(ids[i]);
      if (!m || ids[i] < 0) continue;
      const int32_t px = m->X + 5, py = m->Y - 40;
      if (px >= x - 100 && px <= x + 100 && py >= y - 100 && py <= y + 100) return SeaIntToLEBytes(static_cast<uint32_t>(ids[i]));
    }
  }
  return std::string(4, '\0');
}

int TVor_AmmuManager::ThrowStrength(int32_t sx, int32_t sy, int32_t tx, int32_t ty) const {
  const int direction = SeaDirectionOf(sx, sy, tx, ty);
  AmmuMoveThrowStart(direction, sx, sy);
  const double dx = static_cast<double>(sx) - tx, dy = static_cast<double>(sy) - ty;
  const int64_t distance = static_cast<int64_t>(std::nearbyint(std::sqrt(dx * dx + dy * dy)));
  const auto& row = ThrowLengthTable[static_cast<size_t>(AmmuBearing(direction, sx, sy, tx, ty) % 360)];
  if (distance >= row[30]) return 45;
  if (distance < row[0]) return 15;
  // The first strength whose length reaches the distance (a row that does not ascend gives no -1).
  for (int i = 0; i < 30; ++i)
    if (row[static_cast<size_t>(i)] <= distance && distance < row[static_cast<size_t>(i + 1)]) return i + 15;
  for (int i = 0; i <= 30; ++i)
    if (row[static_cast<size_t>(i)] >= distance) return i + 15;
  return 45;
}

void TVor_AmmuManager::HandleThrow(int, std::string_view body) {
  TMsgBody r(body);
  const int32_t thrower = r.I32();
  const uint16_t shotId = r.U16();
  const int32_t tx = r.U16(), ty = r.U16();
  const bool own = qe_Role && thrower == qe_Role->ownId && thrower != 0;
  if (own) qe_Role->RemoveBagItem(kSnowballItem, 0, 0, 200);
  const Tqe_Man* m = AmmuMan(thrower);
  if (!m) return;
  const int32_t sx = m->X - 5, sy = m->Y - 40;
  const int strength = ThrowStrength(sx, sy, tx, ty);
  AddShot(shotId, 11, static_cast<uint8_t>(strength), sx, sy, tx, ty, 0, 0, 4, own ? 1 : 0);
}

void TVor_AmmuManager::HandleHit(int, std::string_view body) {
  TMsgBody r(body);
  const uint16_t effectId = r.U16();
  const int32_t x = static_cast<int32_t>(r.U16()) - 30000, y = static_cast<int32_t>(r.U16()) - 30000;
  const int32_t man = r.I32();
  if (man != 0) AddEffect(effectId, 12, x - 30, y - 30, man, 0);
  else AddEffect(effectId, 11, x - 50, y - 50, 0, 0);
}

void TVor_AmmuManager::UpdateShots() {
  for (int32_t i = 0; i < ShotMark; ++i) {
    TVor_Ammunition* s = ShotSlot[static_cast<size_t>(i)].get();
    if (!s || s->State == 0) continue;
    if (!s->Move() || s->ImpactDone) continue;
    s->ImpactDone = 1;
    if (s->OwnerFlag && qe_MsgSender) {
      // The own throw landed: the hit request names the man it hit (0 none).
      const uint8_t c = kSeaImpactCheck;
      qe_MsgSender->SendKind98(0xA1, SeaShortToLEBytes(static_cast<uint16_t>(s->Id)) +
                                          SeaShortToLEBytes(static_cast<uint16_t>(s->X + c)) +
                                          SeaShortToLEBytes(static_cast<uint16_t>(s->Y + c)) + std::string(1, static_cast<char>(c)) +
                                          FindHitTarget(s->X, s->Y));
    }
    // A landed snowball leaves with every shot of its id; a landed cannon ball frees its own slot.
    if (s->Kind == 11 || s->Kind == 12) {
      RemoveShot(s->Id);
    } else {
      ShotSlot[static_cast<size_t>(i)].reset();
      TrimShots();
    }
  }
}

void TVor_AmmuManager::DrawShots(int32_t camX, int32_t camY) const {
  for (int32_t i = 0; i < ShotMark; ++i)
    if (const TVor_Ammunition* s = ShotSlot[static_cast<size_t>(i)].get()) s->Draw(camX, camY);
}

void TVor_AmmuManager::DrawEffects(int32_t camX, int32_t camY) {
  if (EffectsActive) DrawAllEffects(camX, camY);
}

void TVor_AmmuManager::DrawAllEffects(int32_t camX, int32_t camY) {
  bool any = false;
  for (int32_t i = 0; i < EffectMark; ++i) {
    TVor_AmmuFire* e = EffectSlot[static_cast<size_t>(i)].get();
    if (!e) continue;
    if (e->StepFrame()) {
      EffectSlot[static_cast<size_t>(i)].reset();
      continue;
    }
    any = true;
    // An effect on a man follows him.
    if (e->AttachSlot >= 0 && qe_Mans)
      if (const Tqe_Man* m = qe_Mans->GetMan(e->AttachSlot)) {
        e->X = m->X - e->AttachDx;
        e->Y = m->Y - e->AttachDy;
      }
    e->DrawFrame(EffectStrip(e->Kind), camX, camY);
  }
  TrimEffects();
  if (!any) EffectsActive = 0;
}

const Tqe_PlainPic* TVor_AmmuManager::EffectStrip(int kind) {
  auto found = strips_.find(kind);
  if (found != strips_.end()) return found->second.get();
  auto pic = LoadEffectStrip(kind);
  const Tqe_PlainPic* out = pic.get();
  strips_[kind] = std::move(pic);
  return out;
}

TVor_AmmuManager& EnsureAmmuManager() {
  if (!qe_AmmuManager) qe_AmmuManager = new TVor_AmmuManager();
  return *qe_AmmuManager;
}

void FreeAmmuManager() {
  delete qe_AmmuManager;
  qe_AmmuManager = nullptr;
}

bool HandleAmmuEvents(const std::string& body) {
  if (body.empty()) return false;
  const uint8_t sub = static_cast<uint8_t>(body[0]);
  if (sub != 160 && sub != 161) return false;
  const std::string_view rest = std::string_view(body).substr(1);
  TVor_AmmuManager& m = EnsureAmmuManager();
  if (sub == 160) m.HandleThrow(1, rest);
  else m.HandleHit(1, rest);
  return true;
}
