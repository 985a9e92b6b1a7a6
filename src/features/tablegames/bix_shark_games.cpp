#include "features/tablegames/bix_shark_games.h"

#include "core/qe_fieldfmt.h"
#include "core/qe_notice.h"
#include "features/companions/qe_sharkmenu.h"
#include "features/tablegames/bix_kit.h"
#include "foundation/qe_file.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "stage/qe_scene.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_bix.h"
#include "ui/qe_light.h"

TBix_TrainShark* TBix_TrainShark::Instance = nullptr;
TBix_SharkGame* TBix_SharkGame::Instance = nullptr;

namespace {

// A report of the shark games: kind 0x9F, the sub-code and its byte.
void SharkReport(const std::string& bytes) {
  if (qe_MsgSender) qe_MsgSender->SendKind9F(bytes);
}

void SharkGameText(int x, int y, uint16_t colour, uint8_t style, int wrap, int lineHeight, const std::string& text) {
  if (qe_Chinese && ScenePicture().Loaded())
    qe_Chinese->DrawTextLargeToPic(x, y, style, colour, 0, wrap, lineHeight, text, ScenePicture(), true);
}

void DrawOverlay(const std::unique_ptr<Tqe_Mem8bit>& picture) {
  if (picture && ScenePicture().Loaded()) ScenePicture().DrawFrom(85, 0, *picture, true);
}

std::unique_ptr<Tqe_Mem8bit> BixPicture(const char* name) {
  Tqe_MrgFile mrg(kSharkArchive, MrgMissing::Empty);
  return LoadArchivePicture(mrg, name);
}

}  // namespace

std::string SharkColourPicture(int colour) {
  static const char* const names[4] = {"A_S_Black", "A_S_Blue", "A_S_Green", "A_S_Red"};
  return colour >= 1 && colour <= 4 ? names[colour - 1] : "";
}

bool SharkCornerIn(const plat::Rect& box, const plat::Rect& r) {
  return box.Contains(r.left, r.top) || box.Contains(r.right, r.top) || box.Contains(r.left, r.bottom) ||
         box.Contains(r.right, r.bottom);
}

// ---- training

TBix_TrainShark::TBix_TrainShark() {
  Instance = this;
  Background.Create("F_S_Shoal", 3, TSharkOwner::Train);
  Background.Place(85, 0, 630, 470, 1, 0);
  FrameOverlay = BixPicture("F_S_BF");
  for (TBix_GameUnit& b : Bombs) {
    b.Create("f_S_Bomb", 1, TSharkOwner::Train);
    b.Place(0, 0, 28, 25, 1, 2);
    b.Visible = 0;
  }
  const std::string picture = SharkColourPicture(SharkRecord().Kind);
  Shark.Create(picture, 8, TSharkOwner::Train);
  Shark.Place(268, 243, 123, 50, 600, 3);
  {
    Tqe_MrgFile mrg(kSharkArchive, MrgMissing::Empty);
    Jump = std::make_unique<TBix_Ani>(mrg, picture + "J", 16, 1);
  }
  Jump->Mode = 2;
  Jump->OnEnd = [this] { JumpEnded(); };
  Countdown = std::make_unique<TBix_Num>(1);
  Countdown->SetRect(400, 235, 55, 55);
  Countdown->Start(30);
}

TBix_TrainShark::~TBix_TrainShark() {
  if (Instance == this) Instance = nullptr;
}

void TBix_TrainShark::Step() {
  Background.Move();
  if (!Over) SpawnBombs();
  Countdown->Tick();
  if (Jumping) Jump->Step();
  else Shark.Move();
  if (Countdown->Value == 0) {
    if (Over) {
      if (CurrentTimeMs - EndTime > 3000) {
        if (qe_SceneCtrl) qe_SceneCtrl->LeaveMiniGame();
        return;
      }
    } else {
      Finish();
    }
  }
  if (Jumping || CollisionsOff) return;
  for (TBix_GameUnit& b : Bombs) {
    if (b.Visible != 1 || !HitsShark({b.X, b.Y, b.X + b.W, b.Y + b.H})) continue;
    b.Visible = 0;
    GameNotice("误触炸弹", 0);
    SharkReport("\x0A");
    ++Hits;
    --Launched;
  }
}

void TBix_TrainShark::SpawnBombs() {
  const int32_t t = Countdown->Value;
  const int limit = std::clamp((40 - t) / 2 + 1, 0, kBombs);
  const int32_t launchSpeed = (40 - t) / 15 + 2;
  if (Launched != limit) {
    for (int slot = 1; slot <= limit; ++slot) {
      TBix_GameUnit& b = Bombs[static_cast<size_t>(slot - 1)];
      if (b.Visible != 0 || FeatureRandom().Below(6) != 0) continue;
      const int32_t y = FeatureRandom().Below(330) + 45, x = 85;
      if (BombOverlaps(slot, limit, x, y)) continue;
      b.Launch(x, y, launchSpeed);
      ++Launched;
    }
  }
  for (TBix_GameUnit& b : Bombs) b.Move();
}

bool TBix_TrainShark::BombOverlaps(int slot, int limit, int32_t x, int32_t y) const {
  const TBix_GameUnit& own = Bombs[static_cast<size_t>(slot - 1)];
  const plat::Rect r{x, y, x + own.W, y + own.H};
  for (int k = 1; k <= limit; ++k) {
    const TBix_GameUnit& b = Bombs[static_cast<size_t>(k - 1)];
    if (k == slot || b.Visible != 1) continue;
    if (SharkCornerIn({b.X, b.Y, b.X + b.W, b.Y + b.H}, r)) return true;
  }
  return false;
}

bool TBix_TrainShark::HitsShark(const plat::Rect& r) const {
  return SharkCornerIn({Shark.X, Shark.Y + 10, Shark.X + Shark.W, Shark.Y + Shark.H - 10}, r);
}

void TBix_TrainShark::MouseDown(int button, uint8_t, int, int) {
  if (button != 1 || Jumping) return;
  Jumping = 1;
  Jump->Start(Shark.X - Jump->FrameWidth / 2, Shark.Y - Jump->FrameHeight / 2, 100, 0);
}

void TBix_TrainShark::MouseMove(uint8_t, int x, int y) {
  if (kWater.Contains(x, y) && !Shark.Frozen) {
    Shark.Tx = x;
    Shark.Ty = y;
  }
}

void TBix_TrainShark::Frame() {
  Background.Draw();
  for (TBix_GameUnit& b : Bombs) b.Draw();
  if (Jumping) Jump->Update();
  else Shark.Draw();
  Countdown->Update();
  if (Over) SharkGameText(316, 235, 2047, 0, 240, 24, "误触炸弹数:" + std::to_string(Hits));
  DrawOverlay(FrameOverlay);
}

void TBix_TrainShark::Finish() {
  for (TBix_GameUnit& b : Bombs) b.Frozen = 1;
  Shark.Frozen = 1;
  Over = 1;
  EndTime = CurrentTimeMs;
  CollisionsOff = 1;
  SharkReport(std::string("\x0B") + static_cast<char>(Hits & 0xFF));
}

// ---- feeding

namespace {

struct TFallingItem {
  const char* picture;
  int32_t w, h;
  uint8_t kind;
};

const TFallingItem& ItemOfRoll(int roll) {
  static const TFallingItem items[4] = {
      {"F_S_Leg", 43, 95, 1}, {"F_S_Fish", 26, 73, 2}, {"F_S_Meet", 40, 40, 3}, {"F_S_BombB", 42, 37, 4}};
  if (roll <= 3) return items[0];
  if (roll <= 5) return items[1];
  if (roll == 6) return items[2];
  return items[3];
}

}  // namespace

TBix_SharkGame::TBix_SharkGame() {
  Instance = this;
  FrameOverlay = BixPicture("F_S_BF");
  Background = BixPicture("F_S_GetBack");
  Catcher.Create("A_S_Get", 8, TSharkOwner::Feed);
  Catcher.Place(315, 322, 116, 136, 400, 5);
  for (TBix_GameUnit& item : Items) {
    item.Create("", 1, TSharkOwner::Feed);
    item.Kind = 4;
    item.Visible = 0;
  }
  Countdown = std::make_unique<TBix_Num>(1);
  Countdown->SetRect(400, 235, 55, 55);
  Countdown->Start(60);
}

TBix_SharkGame::~TBix_SharkGame() {
  if (Instance == this) Instance = nullptr;
}

void TBix_SharkGame::Step() {
  if (!Ended) {
    Catcher.Move();
    Countdown->Tick();
    SpawnItem();
    for (TBix_GameUnit& item : Items) item.Move();
  }
  if (Countdown->Value != 0) return;
  if (!Ended) return Finish();
  if (CurrentTimeMs - EndTime > 3000 && qe_SceneCtrl) qe_SceneCtrl->LeaveMiniGame();
}

void TBix_SharkGame::SpawnItem() {
  if (CurrentTimeMs - LastSpawn < 100) return;
  const int32_t t = Countdown->Value;
  int limit = 5, base = 4;
  if (t > 40) limit = 3, base = 2;
  else if (t > 20) limit = 4, base = 3;
  int32_t speed = FeatureRandom().Below(3) + base;
  for (int slot = 1; slot <= limit; ++slot) {
    TBix_GameUnit& item = Items[static_cast<size_t>(slot - 1)];
    if (item.Visible) continue;
    if (FeatureRandom().Below(6) == 0) speed += FeatureRandom().Below(3);
    const TFallingItem& kind = ItemOfRoll(FeatureRandom().Below(9) + 1);
    const int32_t x = FeatureRandom().Below(600 - kind.w) + 97;
    if (ItemOverlaps(slot, limit, {x, 12, x + kind.w, 12 + kind.h})) continue;
    item.Spawn(x, 12, kind.w, kind.h, speed, kind.picture);
    item.Tag = kind.kind;
    LastSpawn = CurrentTimeMs;
    return;
  }
}

bool TBix_SharkGame::ItemOverlaps(int slot, int limit, const plat::Rect& r) const {
  for (int k = 1; k <= limit; ++k) {
    const TBix_GameUnit& b = Items[static_cast<size_t>(k - 1)];
    if (k == slot || b.Visible != 1) continue;
    if (SharkCornerIn({b.X, b.Y, b.X + b.W, b.Y + b.H}, r)) return true;
  }
  return false;
}

bool TBix_SharkGame::IsCaught(const plat::Rect& r) const {
  return SharkCornerIn({Catcher.X + 25, Catcher.Y + 20, Catcher.X + 75, Catcher.Y + 40}, r);
}

void TBix_SharkGame::Caught(uint8_t kind) {
  static const int32_t points[5] = {0, 1, 3, 5, -10};
  if (kind < 1 || kind > 4) return;
  Score = kind == 4 ? std::max(0, Score - 10) : Score + points[kind];
  SharkReport(std::string("\x0E") + static_cast<char>(kind));
  Catcher.Frame = 2;
}

void TBix_SharkGame::Frame() {
  DrawOverlay(Background);
  if (!Ended) {
    Catcher.Draw();
    for (TBix_GameUnit& item : Items) item.Draw();
    Countdown->Update();
    for (TBix_GameUnit& item : Items) {
      if (item.Visible != 1 || !IsCaught({item.X, item.Y, item.X + item.W, item.Y + item.H})) continue;
      item.Visible = 0;
      Caught(item.Tag);
    }
  }
  DrawOverlay(FrameOverlay);
  if (Ended) {
    SharkGameText(352, 150, 0xFE04, 1, 200, 60, Won ? "游戏胜利" : "游戏失败");
    SharkGameText(352, 350, 0xFE04, 1, 200, 60, "得到" + std::to_string(Score) + "分");
    if (EndAnimation) EndAnimation->Update();
  } else {
    SharkGameText(105, 20, 0xF800, 1, 200, 60, std::to_string(Score));
  }
}

void TBix_SharkGame::MouseMove(uint8_t, int x, int y) {
  if (kArea.Contains(x, y) && !Catcher.Frozen) Catcher.Tx = x;
}

void TBix_SharkGame::Finish() {
  Won = Score >= 30 ? 1 : 0;
  {
    Tqe_MrgFile mrg(kSharkArchive, MrgMissing::Empty);
    EndAnimation = std::make_unique<TBix_Ani>(mrg, Won ? "A_S_Win" : "A_S_Lost", Won ? 8 : 1, 1);
  }
  EndAnimation->Mode = Won ? 1 : 3;
  EndAnimation->Start(283, 191, Won ? 300 : 2400, Won ? 0 : 2400);
  SharkReport(std::string("\x0F") + static_cast<char>(Score & 0xFF));
  Countdown->Value = 0;
  for (TBix_GameUnit& item : Items) item.Frozen = 1;
  Catcher.Frozen = 1;
  Ended = 1;
  EndTime = CurrentTimeMs;
}
