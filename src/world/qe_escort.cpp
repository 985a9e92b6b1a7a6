#include "world/qe_escort.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/qe_graph.h"
#include "foundation/qe_hover.h"
#include "foundation/qe_npcdb.h"
#include "foundation/qe_sprite.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "map/qe_scenestate.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_uiservices.h"
#include "world/qe_groundhooks.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"
#include "world/qe_mount.h"
#include "world/qe_worldhelp.h"

const std::array<const char*, 20> ValuableCaravanNames = {
    "从西夏到大理的贵重镖车大队",         "从西夏到华山山脚小茶店的贵重镖车大队", "从西夏到衡山山脚小茶店的贵重镖车大队",
    "从大理到华山山脚小茶店的贵重镖车大队", "从大理到衡山山脚小茶店的贵重镖车大队", "从大理到西夏的贵重镖车大队",
    "从京城到华山的贵重镖车大队",         "从京城到衡山的贵重镖车大队",         "从京城到西夏的贵重镖车大队",
    "从京城到大理的贵重镖车大队",         "从华山到京城的贵重镖车大队",         "从衡山到京城的贵重镖车大队",
    "从西夏到京城的贵重镖车大队",         "从大理到京城的贵重镖车大队",         "从华山到大理的贵重镖车大队",
    "从华山到西夏的贵重镖车大队",         "从华山到衡山的贵重镖车大队",         "从衡山到大理的贵重镖车大队",
    "从衡山到西夏的贵重镖车大队",         "从衡山到华山的贵重镖车大队",
};

const std::array<const char*, 30> PassengerLines = {
    "我来自西夏", "我来自大理", "我来自华山山脚", "我来自衡山山脚", "我来自京城",
    "我正要去西夏", "我正要去大理", "我正要去华山山脚", "我正要去衡山山脚", "我正要去京城",
    "麻烦你送我去西夏", "麻烦你送我去大理", "麻烦你送我去华山山脚", "麻烦你送我去衡山山脚", "麻烦你送我去京城",
    "没想到到西夏的路上，风景真不错", "没想到到大理的路上，风景真不错", "没想到到华山的路上，风景真不错",
    "没想到到衡山的路上，风景真不错", "没想到到京城的路上，风景真不错",
    "还有多久到西夏？我有要紧事啊", "还有多久到大理？我有要紧事啊", "还有多久到华山山脚？我有要紧事啊",
    "还有多久到衡山山脚？我有要紧事啊", "还有多久到京城?我有要紧事啊",
    "今天天气真好！", "你看起来很强的样子，值得人信赖", "走得好累啊，真想休息一下", "真想早点到达目的地",
    "这么久没回去了，好想念我的故乡呀",
};

const std::array<const char*, 16> SeasonLines = {
    "春天的天气真暖和，是个游山玩水的好天气", "春天百花齐放，别忘了停下脚步来欣赏风景", "已经春天了，怎么还是有点冷",
    "最近天气不太稳定，各地都在打春雷",       "好热的夏天呀，真想喝杯茶休息一下",       "夏天还是要到海边看星星最好呀",
    "炎炎夏日，好想找个地方小睡一番",         "今天是阳光普照的好天气，趁机会把自己晒黑", "已经秋天了，难怪有点寒意",
    "今年的枫叶很漂亮哦，要不要一起去赏枫",   "秋天到了，记得出门多带件衣服",           "秋风清，秋月明，又到中秋了",
    "快下雪了，天气会越来起冷",               "这么冷的天气，老天爷真是不给人好日子过",
    "手都快冻僵了，快到京城喝杯热酒暖暖身子", "冬季万物凋零，令人感叹人生的无奈、世道的无情呀",
};

const std::array<const char*, 12> FestivalLines = {
    "快要过年了，得赶快去采购一些年货才行",
    "恭喜发财，新年快乐，祝你早日名扬Qarvel江湖",
    "又过了一年，今年也要好好的努力",
    "元宵节又快到了，得先想好几个灯谜",
    "我得快去买灯笼、吃元宵、猜灯谜，过个好元宵节了",
    "元宵过了，今年的年节也过了，有点寂寞...",
    "过几天就端午了，好想吃粽子哦",
    "今天是端午节，别忘了吃粽子、喝雄黄酒、赏龙舟",
    "粽子吃太多了，肚子不太舒服",
    "天气有点凉了，再过几天就是中秋节了",
    "人有悲欢离合，月有阴晴圆缺，中秋节快乐",
    "中秋又过了，今年有赏到月亮吗?",
};

const std::array<const char*, 4> MartialLines = {
    "武学之道，永无止尽，必须时时修练",
    "Qarvel武林中，卧虎藏龙，谁也不敢自称武功天下第一",
    "传说中，数百年前有一位号称剑魔的Varnholt高人，打遍天下无敌手",
    "听说有位精通奇门五行的武学高人住在东方海上孤岛",
};

std::string EscortCartName(int i) {
  static constexpr const char* kPlaces[12] = {"大理",     "华山山脚", "衡山山脚", "西夏", "华山山脚", "衡山山脚",
                                              "大理",     "西夏",     "衡山山脚", "大理", "西夏",     "华山山脚"};
  if (i < 0 || i > 35) return {};
  const char* tier = i < 12 ? "镖车" : i < 24 ? "镖车队" : "镖车大队";
  return std::string("到") + kPlaces[i % 12] + "的" + tier;
}

std::string EscortCartName2(int i) {
  static constexpr const char* kPlaces[8] = {"华山", "衡山", "西夏", "大理", "京城", "京城", "京城", "京城"};
  if (i < 0 || i > 23) return {};
  const char* tier = i < 8 ? "镖车" : i < 16 ? "镖车队" : "镖车大队";
  return std::string("到") + kPlaces[i % 8] + "的" + tier;
}

namespace {

bool EscortIn(int32_t v, int32_t a, int32_t b) { return v >= a && v <= b; }

constexpr int32_t kMercenaryFigures[10] = {10136, 10020, 10215, 10317, 10320, 10238, 10291, 10078, 10386, 10058};
constexpr int32_t kPartnerKinds[11] = {10119, 27018, 38041, 38050, 38083, 38374, 38458, 38554, 56011, 56323, 56410};

std::string PassengerScheme(const Tqe_Car& car, int r, int origin, int town) {
  if (r <= 2) {
    if (car.OwnedByOwnMan()) {
      const int g = GroundHooks().GetItemWearGrade(car.Kind);
      if (g < 0 || g > 2) return {};
      return PassengerLines[static_cast<size_t>(10 + 5 * g + town)];
    }
    return PassengerLines[static_cast<size_t>(5 + town)];
  }
  if (r == 3) return PassengerLines[static_cast<size_t>(origin)];
  return PassengerLines[static_cast<size_t>(21 + r)];
}

}  // namespace

// ---- Tqe_Car ----

Tqe_Car::Tqe_Car(Tqe_Man* owner) : TFollowerFigure(owner) {}

bool Tqe_Car::OwnedByOwnMan() const { return Owner && qe_Mans && qe_Mans->MyRole == Owner; }

void Tqe_Car::SetKind(int32_t k) {
  NameColour = 0xFFFF;
  Kind = k;
  auto set = [this](int cls, int32_t figure, std::string name) {
    FollowerClass = cls;
    Figure = figure;
    Name = std::move(name);
  };
  if (EscortIn(k, 47085, 47090)) set(0, 42101, ValuableCaravanNames[static_cast<size_t>(k - 47085)]);
  else if (EscortIn(k, 47147, 47160)) set(0, 42101, ValuableCaravanNames[static_cast<size_t>(k - 47141)]);
  else if (EscortIn(k, 47037, 47060)) set(1, 42101, EscortCartName(k - 47037));
  else if (EscortIn(k, 47115, 47130)) set(1, 42101, EscortCartName2(k - 47115));
  else if (EscortIn(k, 47061, 47072)) set(2, 42102, EscortCartName(k - 47037));
  else if (EscortIn(k, 47131, 47138)) set(2, 42102, EscortCartName2(k - 47115));
  else if (k == 47161) set(2, 42102, EscortCartName2(21));
  else if (EscortIn(k, 51019, 51030) || EscortIn(k, 51313, 51320)) set(3, 10517, "少妇");
  else if (EscortIn(k, 51031, 51042) || EscortIn(k, 51305, 51312)) set(4, 10382, "富豪");
  else if (EscortIn(k, 51043, 51054) || EscortIn(k, 51297, 51304) || k == 51501) set(5, 10398, "官绅");
  else if (EscortIn(k, 51204, 51209) || EscortIn(k, 51283, 51296)) set(6, 10398, "有钱官绅");
  else if (EscortIn(k, 43001, 43010)) {
    FollowerClass = 7;
    Figure = kMercenaryFigures[k - 43001];
  } else if (std::find(std::begin(kPartnerKinds), std::end(kPartnerKinds), k) != std::end(kPartnerKinds) ||
             EscortIn(k, 59000, 59100)) {
    const NpcRecord& r = NpcTable[FindNpcRecord(static_cast<uint16_t>(k))];
    set(EscortIn(k, 59000, 59100) ? 9 : 8, r.Figure, r.Name);
  }
}

bool Tqe_Car::IsValuableEscort() const {
  return EscortIn(Kind, 47085, 47090) || EscortIn(Kind, 47147, 47161) || Kind == 51051 || EscortIn(Kind, 51283, 51296);
}

int32_t Tqe_Car::GetOwnerTargetId() const { return Owner ? Owner->GetAttackTargetId() : -1; }

void Tqe_Car::Follow(int32_t tx, int32_t ty) {
  if (!Owner) return;
  int count = 0, slot = 0;
  switch (FollowerClass) {
    case 7: Owner->GetCart2Slot(count, slot); break;
    case 8: Owner->GetCart3Slot(count, slot); break;
    case 9: Owner->GetCart4Slot(count, slot); break;
    default: Owner->GetCart1Slot(count, slot); break;
  }
  HeadFor(count, slot, tx, ty);
  Walking = 1;
}

void Tqe_Car::Halt() {
  StopWalk();
  Walking = 0;
}

void Tqe_Car::Tick() {
  const int32_t s = (Owner ? Owner->GetEffectiveSpeed() : 0) + 20;
  if (Walking == 1 && StepWalk(s, true) != TWalk::Going) Walking = 0;
  if (FrameInterval != 0) AdvanceFrame(Walking == 1 ? static_cast<uint32_t>(26000 / std::max(s, 1)) : FrameInterval);
  if (BubbleShown && CurrentTimeMs - BubbleStart > 2000) {
    BubbleShown = 0;
    BubbleText.clear();
  }
}

void Tqe_Car::DrawFigure(int32_t vx, int32_t vy) const {
  if (!Owner || !mainrole) return;
  if (!OwnedByOwnMan() && Owner->AppearHold == 1 && CurrentTimeMs < Owner->AppearHoldStart + 2000) return;
  if (qe_Mans && qe_Mans->MyRole && EscortIn(qe_Mans->MyRole->NowMap, 17011, 17090)) return;
  if ((Owner->StatusByte1 & 63) == 10) return;
  if (FollowerClass == 7 && Owner->CartId != 0) return;
  if (FollowerClass == 9 && (Owner->CartId != 0 || Owner->AtSea != 0)) return;
  const int pose = Walking == 1 ? 1 : 2;
  // The follower drawing of the carts is the three-quarter figure until the sprite store has its own.
  auto small = [&] {
    mainrole->DrawFigureSmall(X - vx, Y - vy, this, Figure, pose, Direction, Frame, qe_ScreenPic, 0, 0, true, true, 0,
                              0);
  };
  auto full = [&] {
    mainrole->DrawFigure(X - vx, Y - vy, this, Figure, pose, Direction, Frame, qe_ScreenPic, 0, 0, true, true, 0, 0);
  };
  const int kind = CurrentSceneKind();
  if (kind == 0) {
    if (FollowerClass <= 2 && (!qe_SceneState || qe_SceneState->MapId >= 9000)) return;
    small();
  } else if (kind == 1 || kind == 6 || kind == 8) {
    if (FollowerClass <= 2) return;
    if (GroundHooks().SmallFigures()) small();
    else full();
  }
}

void Tqe_Car::DrawLabel(int32_t vx, int32_t vy) {
  if (FollowerClass <= 2) {
    const int g = GroundHooks().GetItemWearGrade(Kind);
    if (g == 0) NameColour = 0x07E0;
    else if (g == 1) NameColour = 0xFFE0;
    else if (g == 2) NameColour = 0xF800;
  }
  if (!qe_Chinese) return;
  qe_Chinese->DrawText(X - vx - 4 * static_cast<int32_t>(Name.size()), Y - vy - 118, 0, NameColour, 0, 200, 15, Name,
                       UiBackSurface(), true);
}

void Tqe_Car::ShowBubble(const std::string& text) {
  BubbleDx = -83;
  BubbleDy = -118;
  BubbleShown = 1;
  BubbleStart = CurrentTimeMs;
  BubbleText = text;
}

void Tqe_Car::DrawBubble(int32_t vx, int32_t vy) const {
  if (BubbleText.empty() || !qe_Chinese) return;
  const int32_t bx = X + BubbleDx - vx, by = Y + BubbleDy - vy;
  plat::SurfaceView dst = UiBackSurface();
  qe_Chinese->DrawText(bx + 10, by + 8, 0, 0x07FF, 0, 128, 18, GetName(), dst, true);
  qe_Chinese->DrawText(bx + 6, by + 26, 0, 0xFFFF, 0, 168, 18, BubbleText, dst, true);
}

void Tqe_Car::Click() {
  if (FollowerClass == 7 && Owner && Owner->CartId != 0) return;
  std::string line;
  switch (FollowerClass) {
    case 3:
    case 4:
    case 5: line = EscortIn(Kind, 51019, 51054) ? PassengerLine() : CapitalPassengerLine(); break;
    case 6:
      if (EscortIn(Kind, 51204, 51209)) line = GentryLine(1);
      else if (EscortIn(Kind, 51283, 51296)) line = GentryLine(2);
      break;
    case 7: line = MercenaryLine(); break;
    default: break;
  }
  if (!line.empty()) ShowBubble(line);
}

std::string Tqe_Car::PassengerLine() const {
  static constexpr int kTown[12] = {1, 2, 3, 0, 2, 3, 1, 0, 3, 1, 0, 2};
  const int d = ((Kind - 51019) % 12 + 12) % 12;
  const int r = GroundRandom(9);
  if (r == 8) return {};
  return PassengerScheme(*this, r, d / 3, kTown[d]);
}

std::string Tqe_Car::CapitalPassengerLine() const {
  static constexpr int kOrigin[8] = {4, 4, 4, 4, 2, 3, 0, 1};
  static constexpr int kTown[8] = {2, 3, 0, 1, 4, 4, 4, 4};
  const int r = GroundRandom(9);
  if (Kind == 51501) {
    if (r == 3 || (r <= 2 && OwnedByOwnMan())) return "我来自扬州";
    return PassengerScheme(*this, r, 0, 4);
  }
  const int d = ((Kind - 51297) % 8 + 8) % 8;
  return PassengerScheme(*this, r, kOrigin[d], kTown[d]);
}

std::string Tqe_Car::GentryLine(int mode) const {
  const int r = GroundRandom(9);
  if (mode == 1) {
    static constexpr int kTown[6] = {1, 2, 3, 2, 3, 0};
    const int d = ((Kind - 51204) % 6 + 6) % 6;
    return PassengerScheme(*this, r, d <= 2 ? 0 : 1, kTown[d]);
  }
  static constexpr int kOrigin[14] = {4, 4, 4, 4, 2, 3, 0, 1, 2, 2, 2, 3, 3, 3};
  static constexpr int kTown[14] = {2, 3, 0, 1, 4, 4, 4, 4, 0, 1, 3, 0, 1, 2};
  const int d = ((Kind - 51283) % 14 + 14) % 14;
  return PassengerScheme(*this, r, kOrigin[d], kTown[d]);
}

std::string Tqe_Car::MercenaryLine() const {
  std::srand(CurrentTimeMs);
  const int r = GroundRandom(OwnedByOwnMan() ? 7 : 9);
  int m = 0, day = 0;
  GroundHooks().GameDate(m, day);
  m = std::clamp(m, 0, 11);
  const int q = m / 3;
  if (r <= 2) return SeasonLines[static_cast<size_t>(4 * q + GroundRandom(4))];
  if (r <= 4) {
    const int i = GroundRandom(3);
    switch (m) {
      case 0:
        if (day == 0) return SeasonLines[static_cast<size_t>(i)];
        if (day == 1) return FestivalLines[1];
        if (day <= 8) return FestivalLines[2];
        if (day <= 14) return FestivalLines[3];
        if (day == 15) return FestivalLines[4];
        return FestivalLines[5];
      case 3: return day >= 6 ? FestivalLines[6] : SeasonLines[static_cast<size_t>(4 + i)];
      case 4: return day <= 3 ? FestivalLines[6] : day == 4 ? FestivalLines[7] : FestivalLines[8];
      case 7: return day <= 13 ? FestivalLines[9] : day == 14 ? FestivalLines[10] : FestivalLines[11];
      case 11: return FestivalLines[0];
      default: {
        const int j = GroundRandom(5);
        return j == 4 ? PassengerLines[25] : SeasonLines[static_cast<size_t>(4 * q + j)];
      }
    }
  }
  if (r <= 6) return MartialLines[static_cast<size_t>(GroundRandom(4))];
  return "我是" + (Owner ? Owner->GetName() : std::string()) + "的" + "保镖";
}

void Tqe_Car::OpenMercenaryWindow() {
  if (FollowerClass != 7 || !OwnedByOwnMan() || Owner->CartId != 0) return;
  TGroundHooks& h = GroundHooks();
  if (h.SelectedMercenary() == 0) {
    GroundNotice("目前无佣兵跟随,无法使用此指令");
    return;
  }
  TGroundHooks::TMercenary m = h.Mercenary();
  if (m.Name.size() > 10) m.Name.resize(10);
  h.OpenMercenaryWindow(m, h.FightExists());
  if (qe_MsgSender) qe_MsgSender->SendKind97Sub1A();
}

// ---- drawing passes ----

void DrawFollowerEntry(const TDrawEntry& e, int32_t vx, int32_t vy) {
  if (e.Kind != TDrawKind::Figure || !e.Object) return;
  if (e.Index == kDrawTagCar) static_cast<const Tqe_Car*>(e.Object)->DrawFigure(vx, vy);
  else if (e.Index == kDrawTagHorse) static_cast<const Tqe_Horse*>(e.Object)->DrawFigure(vx, vy);
}

void DrawFollowerBubbles(int32_t vx, int32_t vy) {
  if (!qe_Mans) return;
  for (int32_t i = 0; i < qe_Mans->UsedCount; ++i) {
    const Tqe_Man* m = qe_Mans->GetMan(i);
    if (!m) continue;
    for (const Tqe_Car* c : {m->Cart1, m->Cart2, m->Cart3, m->Cart4})
      if (c) c->DrawBubble(vx, vy);
  }
}

// ---- the man hooks of the carts and the mount ----

namespace {
Tqe_Car*& CartOf(Tqe_Man& man, int which) {
  switch (which) {
    case 2: return man.Cart2;
    case 3: return man.Cart3;
    case 4: return man.Cart4;
    default: return man.Cart1;
  }
}
}  // namespace

void TManHooks::FollowersWalk(Tqe_Man& man, int32_t x, int32_t y, bool) {
  for (Tqe_Car* c : {man.Cart1, man.Cart2, man.Cart3, man.Cart4})
    if (c) c->Follow(x, y);
  if (man.Horse && !man.Riding) man.Horse->Follow(x, y);
}

void TManHooks::FollowersStop(Tqe_Man& man) {
  if (man.Cart1) man.Cart1->Halt();
  if (man.Cart2) man.Cart2->Halt();
  if (man.Horse && !man.Riding) man.Horse->Halt();
}

void TManHooks::FollowersTick(Tqe_Man& man) {
  for (Tqe_Car* c : {man.Cart1, man.Cart2, man.Cart3, man.Cart4}) {
    if (!c) continue;
    try {
      c->Tick();
    } catch (...) {
    }
  }
  if (man.Horse) {
    try {
      man.Horse->Tick();
    } catch (...) {
    }
  }
}

void TManHooks::FreeFollowers(Tqe_Man& man) {
  for (int which = 1; which <= 4; ++which) DetachCart(man, which);
  FreeMount(man);
}

void TManHooks::AttachCart(Tqe_Man& man, int which, int32_t kind, const std::string& name) {
  if (which < 1 || which > 4) return;
  DetachCart(man, which);
  auto* car = new Tqe_Car(&man);
  car->SetKind(kind);
  if (which == 2) car->SetName(name);
  car->X = car->TargetX = car->StartX = man.X;
  car->Y = car->TargetY = car->StartY = man.Y;
  car->WalkClock = car->FrameTime = CurrentTimeMs;
  CartOf(man, which) = car;
}

void TManHooks::DetachCart(Tqe_Man& man, int which) {
  Tqe_Car*& c = CartOf(man, which);
  if (!c) return;
  if (qe_MapCtrl) qe_MapCtrl->ForgetObject(c);
  if (qe_HoverTarget == c) ClearHoverTarget();
  delete c;
  c = nullptr;
}

void TManHooks::CreateMount(Tqe_Man& man, int32_t kind) {
  if (kind < 0 || kind >= static_cast<int32_t>(MountTable.size())) return;
  FreeMount(man);
  auto* h = new Tqe_Horse(&man);
  h->SetKind(kind);
  const int body = man.GetBodyKind();
  if ((body >= 6 && body <= 8) || (body >= 132 && body <= 134))
    h->Figure = MountTable[static_cast<size_t>(kind)].Figure + 6;
  h->X = h->TargetX = h->StartX = man.X;
  h->Y = h->TargetY = h->StartY = man.Y;
  man.Horse = h;
}

void TManHooks::RideMount(Tqe_Man& man) {
  if (man.Horse) man.Horse->Ride();
}

void TManHooks::HaltMount(Tqe_Man& man) {
  if (man.Horse) man.Horse->Halt();
}

void TManHooks::FreeMount(Tqe_Man& man) {
  if (!man.Horse) return;
  if (qe_MapCtrl) qe_MapCtrl->ForgetObject(man.Horse);
  if (qe_HoverTarget == man.Horse) ClearHoverTarget();
  delete man.Horse;
  man.Horse = nullptr;
}

void TManHooks::AddFollowersToDrawList(Tqe_Man& man) {
  if (!qe_MapCtrl) return;
  for (const Tqe_Car* c : {man.Cart1, man.Cart2, man.Cart3, man.Cart4})
    if (c) qe_MapCtrl->AddToDrawList(c, TDrawKind::Figure, c->X, c->Y, kDrawTagCar);
  if (const Tqe_Horse* h = man.Horse) {
    if (man.Riding) qe_MapCtrl->AddToDrawList(h, TDrawKind::Figure, man.X - 1, man.Y, kDrawTagHorse);
    else qe_MapCtrl->AddToDrawList(h, TDrawKind::Figure, h->X, h->Y, kDrawTagHorse);
  }
}
