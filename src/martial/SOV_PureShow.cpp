#include "martial/SOV_PureShow.h"

#include "martial/ZQW_KF_Unit.h"
#include "martial/qe_kf_fight.h"
#include "foundation/qe_file.h"
#include "foundation/qe_graph.h"
#include "text/qe_tpu_chin.h"

TSOV_PureShow* PureShow = nullptr;
std::array<PureShowEntry, TSOV_PureShow::kEntries> PureShowTable{};
std::function<bool(int32_t k, TPureShowCodes& codes)> qe_PureShowCombatant;

TMyImage1::TMyImage1(const std::string& name) {
  static constexpr std::array<int, 9> kSearch = {1, 8, 7, 6, 5, 4, 3, 2, 0};
  for (int a : kSearch) {
    Tqe_MrgFile* mrg = KFPictureArchives[static_cast<size_t>(a)].get();
    if (!mrg) continue;
    const int32_t e = mrg->IndexOf(name);
    if (e < 0) continue;
    mrg->Seek(e, 0);
    Picture = std::make_unique<Tqe_Mem8bit>();
    Picture->LoadFromMrg(*mrg, e);
    Picture->SetUseKey(true);
    return;
  }
}

TMyImage1::~TMyImage1() = default;

TSOV_PureShow::TSOV_PureShow() : Image("048") {}
TSOV_PureShow::~TSOV_PureShow() = default;

void TSOV_PureShow::Release() {
  delete PureShow;
  PureShow = nullptr;
}

std::string TSOV_PureShow::GetAbilityName(uint8_t code) {
  switch (code) {
    case 17: return "乾坤大挪移";
    case 18: return "沾衣十八跌";
    case 19: return "葵花宝典";
    case 20: return "双手互搏";
    case 21: return "金钢护体神功";
    case 22: return "浑沌一气";
    case 23: return "佛顶金光";
    case 24: return "魁星踢斗";
    case 25: return "古墓清心诀";
    case 26: return "天外飞龙";
    case 27: return "菩萨印";
    case 28: return "浴血纵横";
    case 29: return "绝顶化攻术";
    case 30: return "春风化雨";
    case 31: return "铁布衫";
    case 32: return "斗转星移";
    case 33: return "圣火令神功";
    case 59: return "先天一阳功";
    case 60: return "东风绝技";
    case 61: return "迅雷疾电";
    case 62: return "摄心术";
    default: return {};
  }
}

std::string TSOV_PureShow::GetInnerArtName(uint8_t code) {
  switch (code) {
    case 34: return "太玄经";
    case 35: return "易筋经";
    case 36: return "洗髓经";
    case 37: return "神照经";
    case 38: return "北冥神功";
    case 39: return "先天功";
    case 40: return "蛤蟆功";
    case 41: return "小无相功";
    case 42: return "龙象般若功";
    case 43: return "逆行经脉";
    case 73: return "真.九阴真经";
    default: return {};
  }
}

uint16_t TSOV_PureShow::TextColour(uint8_t mode, int32_t frame) {
  static constexpr uint16_t kMode2[4] = {0xF800, 0x0000, 0xFFFF, 0xFFE0};
  static constexpr uint16_t kMode3[4] = {0xA800, 0x0000, 0xFFFF, 0xAD60};
  const int f = ((frame % 4) + 4) % 4;
  return mode == 3 ? kMode3[f] : kMode2[f];
}

bool TSOV_PureShow::HasEntry(int32_t id) {
  for (const PureShowEntry& e : PureShowTable)
    if (e.CombatantId == id) return true;
  return false;
}

void TSOV_PureShow::AddEntry(int32_t id) {
  for (PureShowEntry& e : PureShowTable) {
    if (e.CombatantId == 0) {
      e.CombatantId = id;
      return;
    }
  }
}

void TSOV_PureShow::Advance(uint8_t mode, int32_t entry) {
  Watch.Start();
  if (mode != 2 || entry < 0 || entry >= kEntries) return;
  PureShowEntry& e = PureShowTable[static_cast<size_t>(entry)];
  const int32_t f = e.Frame;
  Image.Left = 0;
  Image.Top = f * 150;
  Image.Right = 150;
  Image.Bottom = f * 150 + 149;
  if (Watch.Expired(20)) ++e.Frame;
}

namespace {

bool StartsAbility(uint8_t a) { return (a >= 17 && a <= 19) || (a >= 21 && a <= 42) || (a >= 59 && a <= 62); }
bool IsInnerArt(uint8_t c) { return (c >= 34 && c <= 43) || c == 73; }

}  // namespace

void TSOV_PureShow::Draw(uint8_t mode, int32_t x, uint8_t k, int32_t y) {
  LastText.clear();
  TPureShowCodes c;
  if (!qe_PureShowCombatant || !qe_PureShowCombatant(k, c) || !c.Id || !c.A || !c.B || !c.C) return;
  if (!StartsAbility(*c.A) && !IsInnerArt(*c.C)) return;
  const int32_t id = *c.Id;
  if (!HasEntry(id)) AddEntry(id);
  int32_t entry = -1;
  for (int32_t i = 0; i < kEntries; ++i) {
    if (PureShowTable[static_cast<size_t>(i)].CombatantId == id && id != 0) {
      entry = i;
      break;
    }
  }
  if (entry < 0) return;
  PureShowEntry& e = PureShowTable[static_cast<size_t>(entry)];
  auto drawPicture = [&] {
    if (Image.Picture && Image.Picture->Loaded() && ScreenPicture.Loaded())
      ScreenPicture.DrawPartAdditive(x - 75, y - 120, *Image.Picture,
                                     plat::Rect{Image.Left, Image.Top, Image.Right, Image.Bottom}, true);
  };
  auto drawText = [&](int32_t ty, uint16_t colour) {
    LastColour = colour;
    if (qe_Chinese && ScreenPicture.Loaded() && !LastText.empty())
      qe_Chinese->DrawTextToPic(x - 35, ty, 0, colour, 0, 200, 100, LastText, ScreenPicture, true);
  };
  if (mode == 2) {
    if (e.Frame >= kFrames) {
      e.Frame = 0;
      e.CombatantId = 0;
      *c.A = 0;
      *c.B = 0;
      return;
    }
    Advance(2, entry);
    drawPicture();
    LastText = GetAbilityName(*c.A);
    if (LastText.empty()) LastText = GetAbilityName(*c.B);
    drawText(y - 60, TextColour(2, e.Frame));
  } else if (mode == 3) {
    if (!IsInnerArt(*c.C)) return;
    if (e.Frame >= kFrames) {
      e.Frame = 0;
      e.CombatantId = 0;
      *c.C = 0;
      *c.B = 0;
      return;
    }
    Advance(2, entry);
    if (*c.C == 43) drawPicture();
    LastText = GetInnerArtName(*c.C);
    drawText(y - 109, TextColour(3, e.Frame));
  }
}

bool FightPureShowCombatant(int32_t k, TPureShowCodes& codes) {
  TKFCombatant* c = qe_KFFight ? qe_KFFight->Player(k) : nullptr;
  if (!c) return false;
  codes = {&c->Id, &c->AbilityA, &c->AbilityB, &c->InnerArtC};
  return true;
}

void DrawAbilityShows(uint8_t k, int32_t x, int32_t y) {
  if (!PureShow || !qe_PureShowCombatant) return;
  TPureShowCodes c;
  if (!qe_PureShowCombatant(k, c) || !c.Id || !c.A || !c.C) return;
  const uint8_t a = *c.A;
  if ((a >= 17 && a <= 19) || (a >= 21 && a <= 33) || (a >= 59 && a <= 62)) PureShow->Draw(2, x, k, y);
  if (*c.Id < 100000000 && IsInnerArt(*c.C)) PureShow->Draw(3, x, k, y);
}
