#include "features/lottery/qe_cashgift.h"

#include <cmath>
#include <random>

#include "core/qe_dispatch.h"
#include "core/qe_msgbody.h"
#include "features/lottery/qe_slotmachine.h"
#include "platform/clock.h"
#include "stage/qe_scene.h"
#include "ui/qe_uiservices.h"
#include "world/qe_gditem.h"
#include "world/qe_mapctrl.h"

std::unique_ptr<TVor_LetCashGift> qe_LetCashGift;

namespace {

constexpr int kGiftOverlayOrder = 69, kGiftResetOrder = 69;
constexpr double kBounceT = 0.05 / 0.00003;

int GiftRandom(int n) {
  static std::mt19937 random{std::random_device{}()};
  return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(random);
}

struct TKindRow {
  const char* Picture;
  int W, H, SpeedLow;
};
constexpr TKindRow kKinds[8] = {{"", 0, 0, 70},           {"rmo001", 35, 25, 70}, {"rmo003", 75, 30, 70},
                                {"rmo002", 100, 65, 70},  {"wpa001", 20, 24, 300}, {"wpa002", 23, 20, 300},
                                {"wpa003", 23, 20, 300},  {"ThreeF", 0, 0, 150}};

int32_t Nearest(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

}  // namespace

TVor_CashGift::TVor_CashGift(uint8_t kind) : Kind(kind >= 1 && kind <= 7 ? kind : 1) {
  const TKindRow& k = kKinds[Kind];
  Picture = UiPictures().IndexOfPicture(k.Picture);
  FrameW = k.W;
  FrameH = k.H;
  Speed = k.SpeedLow + GiftRandom(50);
  const double a = GiftRandom(360) * 3.14159265358979323846 / 180.0;
  Dx = std::cos(a) / 100;
  Dy = std::sin(a) / 100;
}

void TVor_CashGift::AimBounce(int32_t x, int32_t y) {
  FinalX = x;
  FinalY = y;
  const int32_t dx = Nearest(3.7418 * kBounceT * Dx - 3.7418 * kBounceT * Dy);
  const int32_t dy = Nearest(3.7418 * kBounceT * Dx + 3.7418 * kBounceT * Dy);
  TargetX = x - dx;
  TargetY = y - dy;
}

void TVor_CashGift::Update(uint32_t now) {
  if (State == 0) {
    if (TargetX == OriginX && TargetY == OriginY) {
      State = 1;
      return;
    }
    const double ex = TargetX - OriginX, ey = TargetY - OriginY;
    const double d = std::sqrt(ex * ex + ey * ey);
    const double t = now - FlightStart;
    int32_t x = static_cast<int32_t>(static_cast<float>(OriginX + ex * Speed * t / (d * 2000)));
    const int32_t y = static_cast<int32_t>(static_cast<float>(OriginY + ey * Speed * t / (d * 2000)));
    if ((x + y) % 2 != 0) ++x;
    X = (TargetX >= OriginX ? x >= TargetX : x <= TargetX) ? TargetX : x;
    Y = (TargetY >= OriginY ? y >= TargetY : y <= TargetY) ? TargetY : y;
    if (X == TargetX && Y == TargetY) {
      if (Kind >= 4 && Kind <= 6) {
        State = 2;
        BounceStart = now;
      } else {
        State = 1;
      }
    }
  } else if (State == 2) {
    const double t = now - BounceStart;
    const double u = t * Dx, v = t * Dy, h = 0.05 * t - 0.00003 * t * t;
    X = TargetX + Nearest(3.7418 * u - 3.7418 * v);
    Y = TargetY + Nearest(3.7418 * u + 3.7418 * v - 3.94 * h);
    if (h < 0) {
      State = 1;
      X = FinalX;
      Y = FinalY;
    }
  }
  if (TargetY - Y < 100 && Kind >= 2 && Kind <= 3) {
    Kind = 1;
    Picture = UiPictures().IndexOfPicture("rmo001");
    FrameW = kKinds[1].W;
    FrameH = kKinds[1].H;
  }
  if (now - FrameTime > FrameInterval) {
    FrameTime = now;
    Frame = static_cast<uint8_t>((Frame + 1) % FrameCount);
  }
}

void TVor_CashGift::Draw(int viewLeft, int viewTop) const {
  if (Kind == 7) return UiDrawPicture(Picture, X - viewLeft, Y - viewTop, true);
  UiDrawPicturePart(Picture, X - viewLeft, Y - viewTop, plat::Rect{Frame * FrameW, 0, (Frame + 1) * FrameW, FrameH}, true);
}

void TVor_LetCashGift::Launch(uint8_t style, const std::string& entries, uint32_t now) {
  if (style == 0 || style > 3) style = 1;
  struct TEntry {
    uint16_t Code, X, Y;
  };
  std::vector<TEntry> list;
  // Whole entries only: an entry cut at the end is left out.
  TMsgBody in(entries);
  while (in.Remaining() >= 6 && list.size() < kMaxGifts) {
    TEntry e;
    e.Code = in.U16();
    e.X = in.U16();
    e.Y = in.U16();
    list.push_back(e);
  }
  const std::vector<uint8_t> order = ShuffledRingOrder(static_cast<uint8_t>(list.size()));
  for (size_t i = 0; i < list.size(); ++i) {
    const uint8_t kind = style == 1 ? static_cast<uint8_t>(1 + i % 3) : style == 2 ? static_cast<uint8_t>(4 + i % 3) : uint8_t{7};
    auto g = std::make_unique<TVor_CashGift>(kind);
    g->Slot = static_cast<int32_t>(i);
    g->ItemCode = static_cast<int16_t>(list[i].Code);
    const size_t p = i < order.size() && order[i] >= 1 && order[i] <= list.size() ? order[i] - 1u : i;
    g->X = list[p].X;
    g->Y = std::max(0, list[p].Y - 600);
    if (style == 2) {
      g->AimBounce(list[i].X, list[i].Y);
    } else {
      g->TargetX = list[i].X;
      g->TargetY = list[i].Y;
    }
    g->OriginX = g->X;
    g->OriginY = g->Y;
    g->FlightStart = g->FrameTime = now;
    Gifts.push_back(std::move(g));
  }
}

void TVor_LetCashGift::Update(uint32_t now) {
  bool any = false;
  for (auto& g : Gifts) {
    if (!g) continue;
    any = true;
    g->Update(now);
    if (g->State != 1) continue;
    if (qe_GdItemManager) qe_GdItemManager->AddItem(static_cast<uint16_t>(g->ItemCode), 0, static_cast<uint16_t>(g->X), static_cast<uint16_t>(g->Y), 200);
    g.reset();
  }
  if (!any) {
    FreeAll();
    Finished = true;
  }
}

void TVor_LetCashGift::Draw(int viewLeft, int viewTop) {
  for (const auto& g : Gifts)
    if (g) g->Draw(viewLeft, viewTop);
}

void TVor_LetCashGift::FreeAll() { Gifts.clear(); }

bool HandleCashGiftLaunch(const std::string& body) {
  if (body.empty() || body[0] != 4) return false;
  TMsgBody in(body, 1);
  const uint8_t style = in.U8();
  if (qe_LetCashGift) return true;  // a launch runs
  qe_LetCashGift = std::make_unique<TVor_LetCashGift>();
  qe_LetCashGift->Launch(style, in.Rest(), CurrentTimeMs);
  return true;
}

void RegisterCashGifts() {
  ChainSubcodeHandler(184, "cash-gifts", HandleCashGiftLaunch);
  RegisterScenePass(TSceneSlot::Overlays, kGiftOverlayOrder, [](Tqe_SceneCtrl&) {
    if (!qe_LetCashGift) return;
    qe_LetCashGift->Update(CurrentTimeMs);
    qe_LetCashGift->Draw(qe_MapCtrl ? qe_MapCtrl->OriginX : 0, qe_MapCtrl ? qe_MapCtrl->OriginY : 0);
    if (qe_LetCashGift->Finished) qe_LetCashGift.reset();
  });
  RegisterScenePass(TSceneSlot::MapChangeReset, kGiftResetOrder, [](Tqe_SceneCtrl&) {
    if (qe_LetCashGift) qe_LetCashGift->FreeAll();
  });
}
