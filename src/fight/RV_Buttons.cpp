#include "fight/RV_Buttons.h"

#include <cmath>
#include <filesystem>
#include <initializer_list>

#include "fight/RV_Commands.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_Rules.h"
#include "fight/RV_Pick.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "platform/files.h"
#include "platform/system.h"

TSpecialWeaponTables qe_SpecialWeaponTables;
int32_t qe_InnerPowerTestManId = 0;

namespace {

const char* const kCommandNames[35] = {
    "",           "移动(W)",   "一般攻击(A)", "特殊攻击(S)", "暗器(T)",   "毒术(P)",   "医疗(M)",
    "防御(G)",    "闪躲",      "养精蓄锐(R)", "逃跑(E)",     "自动",      "装备",      "武功",
    "系统",       "属性",      "阵法(D)",     "内功(I)",     "轻功(J)",   "封穴(H)",   "驯服",
    "佣兵",       "提升攻击力", "提升防御力", "回复气,内力", "提升闪避率", "",          "绝学(F)",
    "『 人斩数 』", "",          "跌(Z)",       "留(X)",       "召(C)",     "酬(V)",     "和平(L)"};

void Disable(TRV_Fight& f, std::initializer_list<int> buttons) {
  for (int b : buttons) f.CommandButtons[b].Enabled = 0;
}
void DisableRange(TRV_Fight& f, int lo, int hi) {
  for (int b = lo; b <= hi; ++b) f.CommandButtons[b].Enabled = 0;
}

bool OwnHqSpecial(const TRV_Fight& f) { return f.Players[0].HqWarRole == 1 || f.Players[0].HqWarRole == 2; }

std::string ProgramRoot() { return RV && !RV->BasePath.empty() ? RV->BasePath : std::string("."); }

void PutBoostDefaults(TRV_Fight& f) {
  for (int i = 22; i <= 25; ++i) {
    f.CommandButtons[i].X = 30 + 40 * (i - 22);
    f.CommandButtons[i].Y = 400;
  }
  f.CommandButtons[26].X = 15;
  f.CommandButtons[26].Y = 440;
}

bool BoostButtonsAll(const TRV_Fight& f, int32_t value) {
  for (int i = 22; i <= 25; ++i)
    if (f.CommandButtons[i].X != value) return false;
  return true;
}

int32_t ReadI32(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<uint8_t>(b[at + static_cast<size_t>(k)]);
  return static_cast<int32_t>(v);
}

// A layout file's bytes; false when it is not a readable regular file.
bool ReadLayoutFile(const std::filesystem::path& path, std::string& bytes) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  try {
    return plat::ReadWholeFile(path, bytes);
  } catch (const std::exception&) {
    return false;
  }
}

void AppendI32(std::string& out, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
}

// Which button an art of a fight-art slot serves; 0: none.
int ButtonOfSlot(int slot) {
  switch (slot) {
    case 0: case 1: case 2: case 3: case 4: case 11: return 3;
    case 5: return 17;
    case 6: return 19;
    case 7: return 18;
    case 8: return 5;
    case 9: return 6;
    case 10: return 16;
    case 14: return 4;
    default: return 0;
  }
}

bool UltimateSuits(int s, int c, int w) {
  const bool special5 = !OneOf(w, {15901, 15902, 15903, 15904, 15906});
  if (OneOf(s, {5501, 5503, 5505, 5512, 5514, 5516, 5526})) return c == 12 || w == 15904;
  if (OneOf(s, {5502, 5504, 5508, 5513, 5515, 5518, 5527})) return c == 0 || w == 15901;
  if (OneOf(s, {5507, 5517})) return c == 11 || w == 15902;
  if (OneOf(s, {5509, 5519, 5528})) return c == 15 && special5;
  if (OneOf(s, {5510, 5520, 5521})) return c == 13 || w == 15906;
  if (s == 5522) return c == 14 || w == 15903;
  if (OneOf(s, {5500, 5511, 5523, 5524, 5525, 5529})) return c == 0 || w == 15901;
  return false;  // 5506 never
}

bool SlotServes(int i, int s, int c, int w, bool suitingUltimate) {
  if (OneOf(i, {5, 7, 8, 9, 10, 14})) return true;
  const bool special5 = !OneOf(w, {15901, 15902, 15903, 15904, 15906});
  if ((i == 0 && c == 11) || (i == 1 && c == 14) || (i == 2 && c == 12) || (i == 4 && c == 13) ||
      (i == 3 && c == 15 && special5))
    return true;
  if ((w == 15901 && i == 11) || (w == 15902 && i == 0) || (w == 15903 && i == 1) || (w == 15904 && i == 2) ||
      (w == 15905 && i == 3) || (w == 15906 && i == 4))
    return true;
  if (suitingUltimate) return true;
  (void)s;
  return (i == 6 || i == 11) && (c == 0 || w == 15901);
}

}  // namespace

std::string OwnButtonLayoutName() { return "prlfile\\Btn" + std::to_string(OwnRoleId()) + ".prl"; }

bool AreBoostCommandsAvailable(const TRV_Fight&) { return false; }

bool HasUltimateArt(const TRV_Fight& f) { return !OwnHqSpecial(f) && OwnHasUltimateArt(); }

bool IsKillCountMap(const TRV_Fight&) { return OwnMapNumber() == 1750 || OwnMapNumber() == 1751; }

bool IsSpecialCommandAvailable(const TRV_Fight& f, int n) {
  if (n < 1 || n > 4) return false;
  if (f.FightKind == 5 && OwnHqSpecial(f)) return false;
  const int w = OwnFightWeaponWord(), m = OwnAmmoWord();
  const bool running = f.CommandEffectRunning[n - 1] != 0;
  bool r = false;
  if (In(w, 15901, 15906) && !running)
    for (int e = 1; e <= 2; ++e) {
      const TSpecialWeaponEntry& t = qe_SpecialWeaponTables.Table1[e];
      if (t.Item == m && (t.CommandA == n || t.CommandB == n)) r = true;
    }
  if (In(w, 11180, 11184) || In(w, 12181, 12185) || In(w, 13105, 13109) || In(w, 14095, 14099) ||
      In(w, 15119, 15123) || In(w, 18120, 18124)) {
    if (running) return r;
    for (int e = 1; e <= 20; ++e) {
      const TSpecialWeaponEntry& t = qe_SpecialWeaponTables.Table2[e];
      if (t.Item == m && (t.CommandA == n || t.CommandB == n)) return true;
    }
  }
  return r;
}

int WeaponClassOfItem(const TRV_Fight&, uint16_t code) {
  const uint16_t index = In(code, 101, 105) ? 0 : ItemCodeIndex[code];
  const uint8_t kind = ItemTable[index].Kind;
  return In(kind, 1, 5) ? 10 + kind : 0;
}

bool IsArtBarredInSectFight(const TRV_Fight& f, int32_t art, uint16_t sect) {
  if (f.FightKind != 10) return false;
  const int g = art / 100;
  if (OneOf(sect, {12, 15, 26, 32})) return OneOf(g, {10, 11, 12, 15, 19, 23, 25, 26, 32, 33, 36}) && g != sect;
  if (sect == 19) return g != 19;
  return false;
}

bool TestFlagBit(const TRV_Fight&, int n, uint8_t bits) { return n >= 1 && n <= 8 && ((bits >> (n - 1)) & 1); }

void SetModeButtonCaption(TRV_Fight& f) {
  static const char* const kNames[3] = {"和平(L)", "服务(L)", "全体(L)"};
  const uint8_t s = OwnPeaceState();
  if (s <= 2) f.CommandButtons[34].Caption.Set(kNames[s]);
}

void ApplyFightCommandAvailability(TRV_Fight& f) {
  const int map = OwnMapNumber();
  for (int i = 1; i <= 34; ++i) {
    TableStructure& b = f.CommandButtons[i];
    b.Enabled = 1;
    b.Caption.Set(kCommandNames[i]);
    if (i == 4 && f.FightKind == 10 && (In(map, 1706, 1715) || map == 1717 || map == 1718)) b.Enabled = 0;
    if (i == 8 || i == 11 || i == 21) b.Enabled = 0;
    if (In(i, 22, 26) && !AreBoostCommandsAvailable(f)) b.Enabled = 0;
    if (i == 27 && !HasUltimateArt(f)) b.Enabled = 0;
    if ((i == 28 || i == 29) && !IsKillCountMap(f)) b.Enabled = 0;
    if (In(i, 30, 33)) b.Enabled = IsSpecialCommandAvailable(f, i - 29) ? 1 : 0;
    if (i == 34 && f.FightKind != 26) b.Enabled = 0;
  }
  auto heroKindRule = [&] {
    Disable(f, {5, 7, 8});
    DisableRange(f, 10, 13);
    DisableRange(f, 15, 21);
    Disable(f, {27});
  };
  switch (f.FightKind) {
    case 5:
      if (OwnHqSpecial(f)) {
        Disable(f, {2});
        DisableRange(f, 4, 9);
        DisableRange(f, 11, 13);
        DisableRange(f, 15, 21);
        Disable(f, {27});
      }
      break;
    case 6:
      if (map == 64) Disable(f, {1, 4, 5, 18, 19});
      break;
    case 11:
      heroKindRule();
      break;
    case 12:
      if (map == 2807) Disable(f, {4, 5, 6, 9, 10});
      break;
    case 13:
      heroKindRule();
      if (f.SceneId < 9601 || f.SceneId > 9605) {
        Disable(f, {4, 6, 28});
        DisableRange(f, 22, 26);
        f.CommandButtons[10].Enabled = 1;
      }
      break;
    case 14:
      if (f.SceneId == 211400) {
        if (OwnLockFlag()) {
          DisableRange(f, 1, 34);
        } else {
          DisableRange(f, 2, 13);
          DisableRange(f, 15, 21);
          Disable(f, {27});
        }
      }
      break;
    case 15:
      DisableRange(f, 5, 9);
      DisableRange(f, 11, 13);
      DisableRange(f, 15, 21);
      Disable(f, {27});
      f.CommandButtons[2].Caption.Set("撞击城墙(A)");
      f.CommandButtons[3].Caption.Set("放置炸弹(S)");
      f.CommandButtons[4].Caption.Set("引爆(T)");
      break;
    case 25:
      Disable(f, {4, 5, 6});
      break;
    case 32:
      if (map == 2807) Disable(f, {4, 5, 18, 19});
      break;
    default:
      break;
  }
  LoadFightButtonLayout(f);
}

bool ApplyButtonLayoutBytes(TRV_Fight& f, const std::string& bytes, bool ownerCheck) {
  const size_t whole = std::min<size_t>(bytes.size() / 8, 35);
  for (size_t n = 0; n < whole; ++n) {
    f.CommandButtons[n].X = ReadI32(bytes, n * 8);
    f.CommandButtons[n].Y = ReadI32(bytes, n * 8 + 4);
    if (n == 0 && ownerCheck && f.CommandButtons[0].X != OwnManIdForFight()) break;
  }
  return bytes.size() % 8 == 0 || bytes.size() / 8 >= 35;
}

void LoadFightButtonLayout(TRV_Fight& f) {
  const std::string root = ProgramRoot();
  const int32_t ownId = OwnManIdForFight();
  const auto own = plat::ResolveExisting(root, OwnButtonLayoutName());
  auto source = own ? own : plat::ResolveExisting(root, "FightDat\\Button.dat");
  if (source) {
    std::string bytes;
    if (ReadLayoutFile(*source, bytes)) ApplyButtonLayoutBytes(f, bytes, true);  // read errors ignored
    if (BoostButtonsAll(f, 0) || BoostButtonsAll(f, ownId)) PutBoostDefaults(f);
  }
  if (f.CommandButtons[0].X != ownId) {
    if (const auto def = plat::ResolveExisting(root, "FightDat\\BtDefine.dat")) {
      std::string bytes;
      if (!ReadLayoutFile(*def, bytes) || (bytes.size() % 8 != 0 && bytes.size() < 35 * 8)) {
        plat::ShowMessageBox("BtDefine.dat Error");
      } else {
        ApplyButtonLayoutBytes(f, bytes, false);
        if (BoostButtonsAll(f, 0)) PutBoostDefaults(f);
        if (f.CommandButtons[34].X == 0) {
          f.CommandButtons[34].X = 700;
          f.CommandButtons[34].Y = 370;
        }
        for (int i = 30; i <= 33; ++i)
          if (f.CommandButtons[i].X == 0) {
            f.CommandButtons[i].X = 50 + 44 * (i - 30);
            f.CommandButtons[i].Y = 15;
          }
      }
    }
  }
  if (!own) SaveFightButtonLayout(f);
}

void SaveFightButtonLayout(TRV_Fight& f) {
  const std::string root = ProgramRoot();
  const int32_t ownId = OwnManIdForFight();
  // A layout file of another character is never overwritten.
  if (const auto existing = plat::ResolveExisting(root, OwnButtonLayoutName())) {
    std::string bytes;
    if (ReadLayoutFile(*existing, bytes) && bytes.size() >= 4 && ReadI32(bytes, 0) != ownId) {
      WriteWarningLog("fight button layout of another owner kept: " + OwnButtonLayoutName());
      return;
    }
  }
  std::string out;
  out.reserve(35 * 8);
  for (int n = 0; n <= 34; ++n) {
    AppendI32(out, n == 0 ? ownId : f.CommandButtons[n].X);
    AppendI32(out, f.CommandButtons[n].Y);
  }
  const auto path = plat::ResolveForWrite(root, OwnButtonLayoutName());
  bool saved = false;
  try {
    saved = path && plat::MakeFolders(path->parent_path()) && plat::WriteFileAtomic(*path, out);
  } catch (const std::exception&) {
    saved = false;
  }
  if (!saved) {
    WriteWarningLog("fight button layout not saved: " + OwnButtonLayoutName());
    return;
  }
  plat::ForgetDirectoryCache();
}

void RecountFightCommandSkills(TRV_Fight& f) {
  for (int i = 1; i <= 34; ++i) f.CommandButtons[i].SkillCount = 0;
  const int w = OwnFightWeaponWord();
  const int c = WeaponClassOfItem(f, static_cast<uint16_t>(w));
  for (int i = 0; i <= 14; ++i) {
    const int s = OwnFightArtSlot(i);
    if (s == 0) continue;
    int a = ButtonOfSlot(i);
    if (a == 0) continue;
    const bool suiting = In(s, 5500, 5529) && UltimateSuits(s, c, w);
    if (suiting) a = 27;
    if (!SlotServes(i, s, c, w, suiting)) continue;
    TableStructure& b = f.CommandButtons[a];
    bool listed = false;
    for (int k = 1; k <= b.SkillCount; ++k) listed = listed || b.Skills[k].SkillId == s;
    if (!listed && !IsArtBarredInSectFight(f, s, OwnSectId()) && b.SkillCount < 16) {
      ++b.SkillCount;
      b.Skills[b.SkillCount].SkillId = s;
      b.Skills[b.SkillCount].Level = OwnSkillLevel(s);
    }
    if (a == 17) {
      const int32_t ownId = OwnManIdForFight();
      b.SkillCount = ownId == f.Players[0].Id && qe_InnerPowerTestManId != 0 && ownId == qe_InnerPowerTestManId ? 9 : 7;
    }
  }
  f.CommandButtons[21].SkillCount = 10;
  f.FormationChanged = 1;
  // Hero battles: every button takes the skill of the hero the player plays (the hero and contest role
  // tables belong to the contests; until they are loaded no hero skill is known and nothing changes).
  if ((f.FightKind == 11 || f.FightKind == 13) && f.ParticipantMode != 6) {
    int32_t skill = 0;
    const int hero = f.Players[0].HeroRole;
    if (f.FightKind == 13 && qe_FightServices.ContestRoleSkill) skill = qe_FightServices.ContestRoleSkill(hero);
    if (f.FightKind == 11 && qe_FightServices.HeroSkill) skill = qe_FightServices.HeroSkill(hero);
    if (skill != 0)
      for (int i = 1; i <= 34; ++i) {
        TableStructure& b = f.CommandButtons[i];
        const int k = b.SkillCount <= 16 ? b.SkillCount : 16;
        b.Skills[k].SkillId = skill;
        b.Skills[k].Level = 100;
      }
  }
  if (f.SpecialAttackHotKey) ReopenCommand(f, 3);
  if (f.UltimateArtHotKey) ReopenCommand(f, 27);
}

bool IsOverCommandButton(const TRV_Fight& f, int b) {
  if (b < 0 || b > 34) return false;
  // Positions come from layout files: worked out in 64 bits.
  const int64_t X = f.CommandButtons[b].X, Y = f.CommandButtons[b].Y, mx = f.MouseX, my = f.MouseY;
  if (b == 26) return X < mx && mx < X + 302 && Y < my && my < Y + 26;
  const double dx = static_cast<double>(mx - X - 24), dy = static_cast<double>(my - Y - 24);
  return std::sqrt(dx * dx + dy * dy) < 24.0;
}

uint8_t FindCommandButtonUnderMouse(const TRV_Fight& f) {
  for (int b = 1; b <= 34; ++b)
    if (f.CommandButtons[b].Enabled && IsOverCommandButton(f, b)) return static_cast<uint8_t>(b);
  return 0;
}

uint8_t FindChoiceEntryUnderMouse(const TRV_Fight& f) {
  const int c = f.PendingCommand;
  if (c < 1 || c > 34) return 0;
  const TableStructure& b = f.CommandButtons[c];
  const int64_t X = int64_t{b.X} + f.ChoiceListOffsetX, Y = int64_t{b.Y} + f.ChoiceListOffsetY;
  const int64_t mx = f.MouseX, my = f.MouseY;
  for (int i = 1; i <= 16 && i <= b.SkillCount; ++i)
    if (X + 15 < mx && mx < X + 150 && Y + 20 * (i - 1) + 15 < my && my < Y + 20 * i + 15)
      return static_cast<uint8_t>(i);
  return 0;
}

bool IsCellOnScreen(TRV_Fight& f, int y, int x) {
  if (y < 0 || x < 0 || y > kGridMax || x > kGridMax) return false;
  const BattleCell& c = f.Cell(y, x);
  const bool on = c.PixelX >= -96 && c.PixelX <= 899 && c.PixelY >= -32 && c.PixelY <= 699;
  f.SetCellOnScreen(y, x, on);
  return on;
}

bool IsPointNearScreen(const TRV_Fight&, int x, int y) { return x >= -200 && x <= 999 && y >= -200 && y <= 799; }
