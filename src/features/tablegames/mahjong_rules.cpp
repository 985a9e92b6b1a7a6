// The mahjong rules the client decides itself: which claims the own hand may make, whether it wins now and
// the fans that go with the win, the decomposition of a hand into sets, the chow check against the pile and
// the concealed kong groups.
#include <algorithm>

#include "core/qe_notice.h"
#include "features/tablegames/mahjong_mj.h"
#include "world/qe_manmanager.h"

const std::array<const char*, 39> MjFanTable = {
    "庄  家    1台", "自  摸    1台", "风  牌    1台", "花  牌    1台", "三元牌    1台", "海底捞月  1台",
    "杠上开花  1台", "断么九    1台", "一杯口    1台", "三色同顺  1台", "平  胡    2台", "一条龙    2台",
    "三暗刻    2台", "七对子    2台", "混全带么  2台", "双杯口    2台", "全求      2台", "三色同刻  2台",
    "碰碰胡    4台", "小三元    4台", "混一色    4台", "纯全带么  4台", "混老头    8台", "清一色    8台",
    "大三元   13台", "小四喜   13台", "大花胡   13台", "四暗刻   13台", "字一色   13台", "国士无双 13台",
    "绿一色   13台", "九莲宝灯 13台", "清老头   13台", "大车轮   13台", "地  胡   13台", "天  胡   13台",
    "大四喜   13台", "流  局       ", "门  清    1台"};

const std::array<uint8_t, 39> MjFanTai = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2,  2,  2,  2,  2,  2,  2,  2,  4, 4,
                                          4, 4, 8, 8, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 0, 1};

namespace {

bool MjTerminal(int t) { return t == 1 || t == 9 || t == 11 || t == 19 || t == 21 || t == 29; }
bool MjTerminalChow(int t) { return t == 1 || t == 7 || t == 11 || t == 17 || t == 21 || t == 27; }
bool MjTriplet(int kind) { return kind == 2 || kind == 4 || kind == 5; }
bool MjFlower(int t) { return t >= 41 && t <= 49; }
bool MjCountedInRow(int t) { return t < 40 || t > 50; }

void MjRecord(MjSets& sets, int index, uint8_t kind, uint8_t tile) {
  if (index >= 0 && index <= 6) sets[static_cast<size_t>(index)] = MjSet{kind, tile};
}

// The 13-tile pattern at positions 0..12 with one extra tile from it inserted somewhere.
bool MjPatternWithExtra(const uint8_t* t, const uint8_t (&p)[13]) {
  if (t[0] != p[0]) return false;
  bool seen = false;
  for (int i = 1; i <= 13; ++i) {
    if (!seen) {
      if (i <= 12 && t[i] == p[i]) continue;
      if (t[i] == p[i - 1]) {
        seen = true;
        continue;
      }
      return false;
    }
    if (t[i] != p[i - 1]) return false;
  }
  return true;
}

bool MjSevenPairs(const uint8_t* t) {
  for (int i = 0; i < 7; ++i)
    if (t[2 * i] != t[2 * i + 1]) return false;
  return true;
}

}  // namespace

void SortTiles(int32_t* values, int count) {
  if (count > 0) std::sort(values, values + count);
}

bool DecomposeHand(const uint8_t* tiles, int count, int firstSet, MjSets& sets) {
  if (count == 0) return true;
  if (count == 2) {
    if (tiles[0] != tiles[1]) return false;
    MjRecord(sets, firstSet, 1, tiles[0]);
    return true;
  }
  const int rest = count % 3;
  if (count > 14 || (rest != 0 && rest != 2)) return false;
  uint8_t buf[14];
  const uint8_t t = tiles[0];
  // A pung of the first tile.
  if (tiles[1] == t && tiles[2] == t) {
    if (DecomposeHand(tiles + 3, count - 3, firstSet + 1, sets)) {
      MjRecord(sets, firstSet, 2, t);
      return true;
    }
  }
  // A chow from the first tile.
  if (t < 30) {
    int j = -1, k = -1;
    for (int i = 1; i < count && j < 0; ++i)
      if (tiles[i] == t + 1) j = i;
    for (int i = j + 1; j > 0 && i < count && k < 0; ++i)
      if (tiles[i] == t + 2) k = i;
    if (j > 0 && k > 0) {
      int n = 0;
      for (int i = 1; i < count; ++i)
        if (i != j && i != k) buf[n++] = tiles[i];
      if (DecomposeHand(buf, n, firstSet + 1, sets)) {
        MjRecord(sets, firstSet, 3, t);
        return true;
      }
    }
  }
  // A pair of the first two tiles.
  if (rest == 2 && tiles[1] == t && DecomposeHand(tiles + 2, count - 2, firstSet + 1, sets)) {
    MjRecord(sets, firstSet, 1, t);
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------------------

int32_t TSOV_Mj::NewestPileCode() const {
  for (int s = 69; s >= 0; --s)
    if (Pile[static_cast<size_t>(s)].Rank != 0) return Pile[static_cast<size_t>(s)].Code();
  return 0;
}

void TSOV_Mj::TakeFromPile(int32_t tile) {
  for (int s = 69; s >= 0; --s) {
    MjPileSlot& slot = Pile[static_cast<size_t>(s)];
    if (slot.Rank == 0 || slot.Code() != tile) continue;
    LastDiscard = s > 0 ? Pile[static_cast<size_t>(s - 1)].Code() : 0;
    slot = MjPileSlot{};
    return;
  }
}

void TSOV_Mj::ClearClaimOptions() {
  for (int i : {2, 3, 4, 5, 8}) Enabled[static_cast<size_t>(i)] = Pressed[static_cast<size_t>(i)] = false;
  AddedKong = false;
  AddedKongTile = 0;
}

void TSOV_Mj::ClearAllButtons() {
  Enabled = {};
  Pressed = {};
}

void TSOV_Mj::AddFan(uint8_t code) {
  if (code >= MjFanTable.size()) return;
  Fans.push_back(code);
  Tai += MjFanTai[code];
}

void TSOV_Mj::CheckClaims(uint8_t mode) {
  AddedKong = false;
  AddedKongTile = 0;
  LastDiscard = NewestPileCode();
  for (int i : {1, 2, 3, 4, 8}) Enabled[static_cast<size_t>(i)] = Pressed[static_cast<size_t>(i)] = false;
  const std::vector<MjTileCode>& h = Hands[1];
  const int E = static_cast<int>(std::count_if(Rows[1].begin(), Rows[1].end(), [](uint8_t t) { return MjCountedInRow(t); }));
  const int K = 3 * static_cast<int>(Kongs[1].size());
  const int H = static_cast<int>(h.size());
  const int L = LastDiscard;
  for (int i = 0; i + 1 < H; ++i) {
    const int a = h[static_cast<size_t>(i)], b = h[static_cast<size_t>(i + 1)];
    if (mode == 2 && OwnToAct() && E + K + H <= 13 && a < 30 &&
        ((a == L + 1 && b == a + 1) || (L == a + 1 && b == L + 1) || (L == a + 2 && L == b + 1)))
      Enabled[4] = true;
    if (mode == 2 && a == b && b == L && L != OwnLastDiscard) Enabled[3] = true;
  }
  const auto three = [&](int tile) {
    for (int i = 0; i + 2 < H; ++i)
      if (h[static_cast<size_t>(i)] == tile && h[static_cast<size_t>(i + 1)] == tile && h[static_cast<size_t>(i + 2)] == tile)
        return true;
    return false;
  };
  if (mode == 2 && L != 0 && three(L)) Enabled[8] = true;
  if (mode == 1 || mode == 3) {
    if (Drawn != 0 && three(Drawn)) Enabled[2] = true;
    for (int i = 0; i + 3 < H; ++i)
      if (h[static_cast<size_t>(i)] == h[static_cast<size_t>(i + 3)]) Enabled[2] = true;
  }
  const std::vector<MjTileCode>& row = Rows[1];
  if (mode == 3 && row.size() > 2 && OwnToAct()) {
    for (size_t i = 0; i + 2 < row.size(); ++i) {
      const uint8_t t = row[i];
      if (row[i + 1] != t || row[i + 2] != t) continue;
      if (std::find(h.begin(), h.end(), t) != h.end() || t == Drawn) {
        Enabled[8] = true;
        AddedKong = true;
        AddedKongTile = t;
        break;
      }
    }
  }
  if (LastDiscarder == 1)
    for (int i : {1, 2, 3, 4, 8}) Enabled[static_cast<size_t>(i)] = false;
}

bool TSOV_Mj::CountFans(uint8_t* hand, int count, uint8_t flags, int32_t& tai, const std::array<uint8_t, 8>& setTiles,
                        const std::array<uint8_t, 8>& setKinds) {
  if (count < 1 || count > 14) return false;
  MjSets sets{};
  const int w = std::min((14 - count) / 3, 4);
  for (int i = 0; i < w; ++i) sets[static_cast<size_t>(i)] = MjSet{setKinds[static_cast<size_t>(i)], setTiles[static_cast<size_t>(i)]};
  std::sort(hand, hand + count);
  const bool decomposed = DecomposeHand(hand, count, w, sets);
  const auto add = [&](uint8_t code) {
    AddFan(code);
    tai = Tai;
  };
  if (decomposed) {
    int concealed = 0;
    for (int i = 0; i < 5; ++i)
      if ((sets[static_cast<size_t>(i)].Kind == 2 && i >= w) || sets[static_cast<size_t>(i)].Kind == 5) ++concealed;
    if (concealed == 4) add(27);
    else if (concealed == 3) add(12);
  }
  // The whole hand: the hand tiles and the exposed sets expanded.
  uint8_t all[32];
  int n = 0;
  for (int i = 0; i < count; ++i) all[n++] = hand[i];
  for (int i = 0; i < w; ++i) {
    const MjSet s = sets[static_cast<size_t>(i)];
    if (s.Kind == 3) {
      for (int k = 0; k < 3; ++k) all[n++] = static_cast<uint8_t>(s.Tile + k);
    } else {
      const int copies = s.Kind == 1 ? 2 : 3;
      for (int k = 0; k < copies; ++k) all[n++] = s.Tile;
    }
  }
  std::sort(all, all + n);
  if (flags & 1) add(0);
  if (flags & 2) add(1);
  if (!decomposed) {
    if (count != 14) return false;
    if (MjSevenPairs(hand)) {
      add(13);
      return true;
    }
    static constexpr uint8_t kOrphans[13] = {1, 9, 11, 19, 21, 29, 31, 32, 33, 34, 35, 36, 37};
    if (hand[0] == 1 && hand[13] == 37 && MjPatternWithExtra(hand, kOrphans)) {
      add(29);
      return true;
    }
    return false;
  }
  const auto kind = [&](int i) { return sets[static_cast<size_t>(i)].Kind; };
  const auto tile = [&](int i) { return static_cast<int>(sets[static_cast<size_t>(i)].Tile); };
  // Dragons.
  int dragons = 0;
  bool dragonPair = false;
  for (int i = 0; i < 5; ++i) {
    if (tile(i) < 35 || tile(i) > 37) continue;
    if (MjTriplet(kind(i))) ++dragons;
    else if (kind(i) == 1) dragonPair = true;
  }
  if (dragons == 3) add(24);
  else if (dragonPair && dragons == 2) add(19);
  else
    for (int i = 0; i < dragons; ++i) add(4);
  // All simples.
  bool simples = true;
  for (int i = 0; i < 5; ++i) {
    if (kind(i) == 3 ? MjTerminalChow(tile(i)) : MjTerminal(tile(i))) simples = false;
    if (tile(i) >= 31 && tile(i) <= 39) simples = false;
  }
  if (simples) add(7);
  // The same run or triplet in the three suits.
  const auto threeSuits = [&](auto match) {
    for (int i = 0; i < 3; ++i) {
      if (!match(i) || tile(i) >= 10) continue;
      for (int j = i + 1; j < 5; ++j) {
        if (!match(j) || tile(j) != tile(i) + 10) continue;
        for (int k = j + 1; k < 5; ++k)
          if (match(k) && tile(k) == tile(i) + 20) return true;
      }
    }
    return false;
  };
  if (threeSuits([&](int i) { return kind(i) == 3; })) add(9);
  if (threeSuits([&](int i) { return MjTriplet(kind(i)); })) add(17);
  // Terminals and honours in every set.
  bool terminals = true;
  int chows = 0, honours = 0;
  for (int i = 0; i < 5; ++i) {
    if (kind(i) == 3) {
      ++chows;
      if (!MjTerminalChow(tile(i))) terminals = false;
    } else {
      if (tile(i) >= 31) ++honours;
      else if (!MjTerminal(tile(i))) terminals = false;
    }
  }
  if (terminals) {
    if (chows == 0 && honours == 0) add(32);
    else if (chows > 0 && honours > 0) add(14);
    else if (chows > 0) add(21);
    else add(22);
  }
  // Suits.
  int suitCount[4] = {};
  for (int i = 0; i < 5; ++i) {
    const int t = tile(i);
    ++suitCount[t <= 9 ? 0 : t <= 19 ? 1 : t <= 29 ? 2 : 3];
  }
  if (suitCount[3] == 5) add(28);
  else
    for (int s = 0; s < 3; ++s) {
      if (suitCount[s] == 5) add(23);
      else if (suitCount[s] > 0 && suitCount[s] + suitCount[3] == 5) add(20);
    }
  // Green.
  static constexpr uint8_t kGreen[11] = {12, 13, 14, 16, 18, 22, 23, 24, 26, 28, 36};
  if (n > 0 && std::all_of(all, all + n, [](uint8_t t) { return std::find(kGreen, kGreen + 11, t) != kGreen + 11; }))
    add(30);
  // Winds.
  int winds = 0;
  bool windPair = false;
  for (int i = 0; i < 5; ++i) {
    if (tile(i) < 31 || tile(i) > 34) continue;
    if (MjTriplet(kind(i))) ++winds;
    else if (kind(i) == 1) windPair = true;
  }
  if (winds == 4) add(36);
  else if (windPair && winds == 3) add(25);
  // Nine gates, else the straights.
  static constexpr uint8_t kGates[13] = {1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9};
  if (n == 14 && all[0] == 1 && all[13] == 9 && MjPatternWithExtra(all, kGates)) {
    add(31);
  } else {
    for (int base : {1, 11, 21}) {
      bool found[3] = {};
      for (int i = 0; i < 5; ++i)
        for (int k = 0; k < 3; ++k)
          if (kind(i) == 3 && tile(i) == base + 3 * k) found[k] = true;
      if (found[0] && found[1] && found[2]) add(11);
    }
  }
  // Seven pairs.
  if (count == 14 && n == 14 && MjSevenPairs(all)) add(13);
  // Double chows.
  int doubles = 0;
  for (int s = 0; s <= 3; ++s) {
    if (kind(s) != 3) continue;
    if (kind(s + 1) == 3 && tile(s + 1) == tile(s)) {
      ++doubles;
      s += 1;
    } else if (s < 3 && kind(s + 1) == 2 && kind(s + 2) == 3 && tile(s + 2) == tile(s)) {
      ++doubles;
      s += 2;
    }
  }
  if (doubles >= 2) add(15);
  else if (doubles == 1) add(8);
  if (chows == 0 && count < 14) add(18);
  if (chows == 4 && count == 14) add(10);
  return true;
}

void TSOV_Mj::CheckWin() {
  Fans.clear();
  Tai = 0;
  const std::vector<MjTileCode>& h = Hands[1];
  const int H = static_cast<int>(h.size());
  uint8_t buf[32] = {};
  if (H > 30) return;
  int n = 0;
  for (MjTileCode t : h) buf[n++] = t;
  // The candidate 14th tile: the one drawn this turn, or the discard being claimed for the win.
  int candidate = 0;
  if (Drawn != 0) candidate = Drawn;
  else if (WinOnDiscard) candidate = ClaimedDiscard;
  if (candidate != 0) buf[n++] = static_cast<uint8_t>(candidate);
  uint8_t flags = 0;
  if (WinOnDiscard) {
    if (H + 3 * SetCount + 1 != 14) return;
    flags = OwnIsDealer() ? 1 : 0;
  } else {
    if (H + 3 * SetCount != (Drawn != 0 ? 13 : 14)) return;
    flags = static_cast<uint8_t>(2 | (OwnIsDealer() ? 1 : 0));
  }
  const std::vector<MjTileCode>& row = Rows[1];
  const int flowers = static_cast<int>(std::count_if(row.begin(), row.end(), [](uint8_t t) { return MjFlower(t); }));
  if (flowers == 8) {
    AddFan(26);
  } else if (H > 1 || !Kongs[1].empty()) {
    std::array<uint8_t, 8> tiles{}, kinds{};
    for (int i = 0; i < SetCount && i < 8; ++i) {
      tiles[static_cast<size_t>(i)] = Sets[static_cast<size_t>(i)].Tile;
      kinds[static_cast<size_t>(i)] = Sets[static_cast<size_t>(i)].Kind;
    }
    const int count = (Drawn == 0 && !WinOnDiscard) ? H : H + 1;
    int32_t tai = 0;
    if (!CountFans(buf, count, flags, tai, tiles, kinds)) {
      Fans.clear();
      Tai = 0;
      return;
    }
  } else {
    const int t = H == 1 ? h[0] : -1;
    // A single tile wins only as a pair with the candidate tile itself, never with an older discard.
    if (t < 0 || candidate == 0 || t != candidate) return;
    AddFan(16);
  }
  if (std::all_of(row.begin(), row.end(), [](uint8_t t) { return t == 0 || (t >= 40 && t <= 50); })) AddFan(38);
  if (Draws == 0 && Pile[0].Rank == 0 && OwnToAct()) AddFan(35);
  else if (Draws == 0 && Pungs == 0 && Pile[7].Rank == 0 && OwnToAct()) AddFan(34);
  const auto prevailing = [&](int t) { return t > 30 && t < 35 && t % 30 == Wind; };
  for (MjTileCode t : row)
    if (prevailing(t)) {
      AddFan(2);
      break;
    }
  for (int i = 0; i + 2 < H; ++i)
    if (prevailing(h[static_cast<size_t>(i)]) && h[static_cast<size_t>(i)] == h[static_cast<size_t>(i + 1)] &&
        h[static_cast<size_t>(i)] == h[static_cast<size_t>(i + 2)]) {
      AddFan(2);
      break;
    }
  if (Tai > 0) {
    Enabled[1] = true;
    WinReady = true;
  } else {
    GameNotice("无台数", 2);
  }
}

bool TSOV_Mj::IsChowValid(int slot) const {
  if (slot < 1 || slot > 70 || ChowSelection.size() < 2) return false;
  const int d = Pile[static_cast<size_t>(slot - 1)].Code();
  const int e = ChowSelection[0], f = ChowSelection[1];
  return (e - f == 1 && (f == d + 1 || d == e + 1)) || (e + 1 == f && (e == d + 1 || d == f + 1)) ||
         (d == e + 1 && f == d + 1) || (d == f + 1 && e == d + 1);
}

int TSOV_Mj::FindConcealedKongs(std::array<std::pair<int, int>, 4>& ranges) const {
  const std::vector<MjTileCode>& h = Hands[1];
  const int H = static_cast<int>(h.size());
  int found = 0;
  const auto add = [&](int first, int last) {
    if (found < 4) ranges[static_cast<size_t>(found++)] = {first, last};
  };
  const auto at = [&](int i) { return h[static_cast<size_t>(i)]; };
  if (Drawn != 0 || H < 4) {
    for (int i = 2; i < H; ++i) {
      if (at(i - 2) != at(i - 1) || at(i - 1) != at(i)) continue;
      if (at(i) == Drawn) add(i - 2, i);
      else if (i > 2 && at(i - 3) == at(i)) add(i - 3, i);
    }
  } else {
    for (int i = 3; i < H; ++i)
      if (at(i - 3) == at(i)) add(i - 3, i);
  }
  return found;
}

void TSOV_Mj::HandToWork() {
  size_t slot = 0;
  for (MjTileCode t : Hands[1]) {
    while (slot < Work.size() && Work[slot] != 0) ++slot;
    if (slot >= Work.size()) break;
    Work[slot] = t;
  }
}

void TSOV_Mj::WorkToHand() {
  SortTiles(Work.data(), static_cast<int>(Work.size()));
  Hands[1].clear();
  for (int32_t v : Work)
    if (v != 0) Hands[1].push_back(static_cast<MjTileCode>(v));
  Work = {};
}

void TSOV_Mj::WorkToSeatHand(int view) {
  SortTiles(Work.data(), static_cast<int>(Work.size()));
  std::vector<MjTileCode>& hand = Hands[static_cast<size_t>(view)];
  hand.clear();
  for (int32_t v : Work)
    if (v != 0) hand.push_back(static_cast<MjTileCode>(v));
  Work = {};
}
