#include "features/life/Dorn_Compose.h"

#include <algorithm>

#include "features/life/Dorn_ComPos.h"
#include "martial/qe_martialrecords.h"

namespace {

bool PouchRecord(int recordNo) { return (recordNo >= 1064 && recordNo <= 1179) || (recordNo >= 1185 && recordNo <= 1195); }

bool InSetD(int p) {
  // The upgrade ranges of the hat, coat, cape, bracer and shoe rows.
  if (p >= 20533 && p <= 20536) return true;
  static constexpr int kRanges[][2] = {{20632, 20635}, {20732, 20735}, {22532, 22535}, {22632, 22635},
                                       {22732, 22735}, {25532, 25535}, {25632, 25635}, {25732, 25735},
                                       {26532, 26535}, {26632, 26635}, {26732, 26735}, {27532, 27535},
                                       {27633, 27636}, {27733, 27736}};
  for (const auto& r : kRanges)
    if (p >= r[0] && p <= r[1]) return true;
  return false;
}

bool WeaponThousand(int p) {
  const int x = p / 1000;
  return x == 11 || x == 12 || x == 13 || x == 14 || x == 15 || x == 18;
}

}  // namespace

bool MaterialsPass(const CraftRecipeRecord& r, int recordNo, bool free, const TComposeBag& bag) {
  if (free) return true;
  const int n = r.MaterialCount();
  bool ok = true;
  for (int i = 0; i < n && ok; ++i) {
    const auto& m = r.Materials[static_cast<size_t>(i)];
    const auto code = static_cast<uint16_t>(m.Code);
    ok = bag.hasAtLeast ? bag.hasAtLeast(code, m.Amount) : bag.count && bag.count(code) >= m.Amount;
  }
  if (ok) return true;
  if (!bag.hasPouch || !PouchRecord(recordNo) || !bag.pouchAmount) return false;
  for (int i = 0; i < n; ++i) {
    const auto& m = r.Materials[static_cast<size_t>(i)];
    if (bag.pouchAmount(static_cast<uint16_t>(m.Code)) < m.Amount) return false;
  }
  return true;
}

int ComposeTimes(const CraftRecipeRecord& r, int recordNo, const TComposeBag& bag) {
  int times = 0;
  for (int i = 0; i < r.MaterialCount(); ++i) {
    const auto& m = r.Materials[static_cast<size_t>(i)];
    const auto code = static_cast<uint16_t>(m.Code);
    int have = bag.count ? bag.count(code) : 0;
    if (bag.hasPouch && PouchRecord(recordNo) && bag.pouchAmount && bag.pouchAmount(code) > 0)
      have += bag.pouchAmount(code);
    const int t = have / m.Amount;
    if (t == 0) return 0;
    times = i == 0 ? t : std::min(times, t);
  }
  return times;
}

bool RankAllows(int rank, int limit) {
  if (limit == 0) return true;
  if (rank == -1) return limit >= 5;
  return rank <= limit;
}

bool SpiritEnough(int spirit, int attributeSum) { return spirit >= 30 - attributeSum / 8; }

bool IsHeavyProduct(uint16_t product) { return product >= 49501 && product <= 49530; }

bool IsAutoRefused(uint16_t product) {
  if (InSetD(product)) return true;
  if (!WeaponThousand(product)) return false;
  const int d = product % 1000;
  return (d >= 201 && d <= 500) || (d >= 551 && d <= 600) || (d >= 651 && d <= 700) || (d >= 751 && d <= 800);
}

std::string AutoComposeQuestion(uint16_t product, int times, const std::string& name, bool free) {
  if (free) return "你是否要系统自动帮你逐一合成？";
  if (product >= 61262 && product <= 61531)
    return "目前身上有" + std::to_string(times) + "份原料可以练习「" + name + "」，你是否要自动逐一练习？";
  return "目前身上有" + std::to_string(times) + "份原料可以合成「" + name + "」，你是否要系统自动帮你逐一合成？";
}

TGearUpgrade GearUpgradeOf(uint16_t product, int32_t firstSkillId) {
  if (InSetD(product)) return {2, static_cast<uint16_t>(product - 1), false};
  if (!WeaponThousand(product)) return {};
  const int d = product % 1000;
  auto firstTen = [d](int row) { return d >= row + 1 && d <= row + 10; };
  if (d >= 201 && d <= 500) {
    const bool up = firstTen(200) || firstTen(300) || firstTen(400);
    return {1, static_cast<uint16_t>(up ? product + 320 : product - 10), false};
  }
  const bool advanced = firstSkillId >= 210000 && firstSkillId <= 240000;
  if (advanced && ((d >= 551 && d <= 600) || (d >= 651 && d <= 700) || (d >= 751 && d <= 800))) {
    const bool down = firstTen(550) || firstTen(650) || firstTen(750);
    return {1, static_cast<uint16_t>(down ? product - 260 : product - 10), true};
  }
  return {};
}

int CountAttributeWeapons() {
  if (!qe_MartialRecords) return 0;
  int n = 0;
  for (size_t i = 1; i <= 20; ++i) n += qe_MartialRecords->WeaponAttributes[i].ItemCode != 0 ? 1 : 0;
  return n;
}
