#include "features/minigames/Tzu_CarveBee.h"

#include <algorithm>

#include "core/qe_fieldfmt.h"
#include "features/minigames/TVor_Number.h"
#include "features/minigames/qe_gamepics.h"
#include "foundation/qe_file.h"
#include "foundation/qe_sound.h"
#include "platform/clock.h"
#include "stage/qe_scene.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_cursor.h"

namespace {

struct TCarvePoint {
  int32_t x, y;
};
constexpr TCarvePoint kRestart[Tzu_CarveBee::kCheckpoints] = {{116, 196}, {197, 366}, {447, 404},
                                                               {254, 118}, {453, 117}, {0, 0}};
constexpr TCarvePoint kMarkAt[Tzu_CarveBee::kCheckpoints] = {{146, 136}, {258, 392}, {559, 380},
                                                              {314, 52},  {516, 46},  {750, 187}};
constexpr const char* kAcupointNames[Tzu_CarveBee::kCheckpoints] = {"委中", "列缺", "合谷", "箕门", "冲门", "血海"};
constexpr TCarvePoint kNeedleStart{0, 250};

bool CarveInside(const plat::Rect& r, int32_t x, int32_t y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

bool gCarveLifeKey = false;

}  // namespace

bool& CarveLifeKeyEnabled() { return gCarveLifeKey; }

const std::array<plat::Rect, Tzu_CarveBee::kLanes> Tzu_CarveBee::Lanes = {{
    {-30, 244, 24, 255}, {15, 249, 23, 315}, {19, 305, 73, 314}, {63, 310, 73, 375}, {71, 365, 107, 374},
    {98, 191, 107, 370}, {97, 192, 138, 201}, {129, 146, 138, 200}, {128, 148, 173, 158}, {164, 152, 173, 248},
    {124, 241, 172, 250}, {125, 240, 134, 298}, {129, 289, 203, 297}, {195, 292, 203, 333}, {126, 324, 203, 333},
    {127, 324, 136, 372}, {132, 363, 263, 372}, {253, 322, 262, 368}, {251, 323, 321, 332}, {311, 326, 320, 359},
    {277, 353, 321, 362}, {279, 357, 288, 428}, {284, 418, 452, 427}, {443, 333, 452, 422}, {399, 334, 449, 342},
    {400, 332, 409, 387}, {347, 380, 410, 388}, {347, 274, 356, 388}, {235, 275, 353, 284}, {236, 239, 245, 282},
    {195, 240, 244, 248}, {195, 196, 204, 248}, {192, 198, 277, 207}, {269, 152, 277, 204}, {227, 154, 277, 162},
    {228, 112, 237, 161}, {227, 114, 340, 123}, {331, 116, 339, 220}, {288, 214, 339, 223}, {289, 212, 298, 257},
    {292, 248, 395, 257}, {386, 251, 395, 311}, {390, 304, 455, 313}, {444, 213, 453, 308}, {379, 212, 454, 221},
    {380, 110, 389, 215}, {379, 112, 494, 121}, {485, 115, 494, 154}, {415, 148, 493, 157}, {416, 147, 425, 186},
    {419, 178, 516, 187}, {508, 182, 517, 228}, {480, 223, 516, 232}, {480, 223, 489, 361}, {485, 353, 520, 362},
    {511, 323, 520, 358}, {510, 324, 574, 333}, {566, 295, 575, 328}, {509, 297, 574, 306}, {509, 263, 519, 303},
    {509, 264, 593, 273}, {587, 233, 596, 268}, {533, 232, 594, 241}, {533, 114, 542, 237}, {534, 114, 675, 123},
    {666, 117, 675, 167}, {575, 162, 673, 171}, {574, 162, 583, 209}, {577, 201, 653, 210}}};

const std::array<plat::Rect, Tzu_CarveBee::kCheckpoints> Tzu_CarveBee::Checkpoints = {{
    {110, 193, 122, 200}, {188, 363, 204, 371}, {442, 393, 451, 405},
    {244, 114, 258, 121}, {444, 111, 461, 118}, {641, 200, 654, 210}}};

Tzu_CarveBee::Tzu_CarveBee(bool loadPictures) {
  if (loadPictures) {
    LoadJpegPicture("Pic\\VorGB2.mrg", "BeeBg", 800, 600, background_);
    Tqe_MrgFile game2("Pic\\VorGame2.mrg", MrgMissing::Empty);
    LoadGameSprite(game2, "Bee1", sideBee_);
    LoadGameSprite(game2, "Bee2", beeSheet_);
    LoadGameSprite(game2, "Bee3", lostBee_);
    LoadGameSprite(game2, "BeeWord", wordSheet_);
    LoadGameSprite(game2, "Bee4", needle_);
    Tqe_MrgFile catchPic("Pic\\CatchPic.mrg", MrgMissing::Empty);
    LoadGameSprite(catchPic, "Bee5", stingMark_);
    LoadGameSprite(catchPic, "Bee6", laneMark_);
  }
  const uint32_t now = CurrentTimeMs;
  EndTime = now + 300000;
  SecondsLeft = 300;
  OffA = FeatureRandom().Below(200);
  OffB = FeatureRandom().Below(200);
  OffC = FeatureRandom().Below(150);
  for (uint8_t k = 1; k <= 3; ++k) {
    Insects[k] = std::make_unique<Tzu_Insect>(k, loadPictures);
    Insects[k]->Visible = true;
  }
  Needle.MoveTo(kNeedleStart.x, kNeedleStart.y);
  if (qe_SceneCtrl) StopMusic(qe_SceneCtrl->GetMusicKind() == 1 ? "BAK001" : "SCENE1");
}

Tzu_CarveBee::~Tzu_CarveBee() {
  StopMusic("sg12");
  if (!qe_SceneCtrl) return;
  if (qe_SceneCtrl->GetMusicKind() == 1) {
    PlayMusic("BAK001");
    qe_SceneCtrl->MusicKind = 1;
  } else {
    PlayMusic("SCENE1");
    qe_SceneCtrl->MusicKind = 2;
  }
}

void Tzu_CarveBee::MouseDown(int button, uint8_t, int x, int y) {
  if (button != 0 || !CarveInside(Needle.grabBox, x, y)) return;
  Dragging = true;
  GrabDX = (Needle.grabBox.left + Needle.grabBox.right) / 2 - x - 55;
  GrabDY = (Needle.grabBox.top + Needle.grabBox.bottom) / 2 - y - 41;
}

void Tzu_CarveBee::MouseUp(int button, uint8_t, int, int) {
  if (button == 0) Dragging = false;
}

void Tzu_CarveBee::KeyDown(uint16_t& key, uint8_t shift) {
  constexpr uint8_t kAll = 1 | 2 | 4;  // Shift, Alt, Ctrl
  if (CarveLifeKeyEnabled() && key == 45 && (shift & kAll) == kAll && Lives < 15) ++Lives;
}

void Tzu_CarveBee::Step() {
  WantX = qe_SceneHosting.MouseX + GrabDX;
  WantY = qe_SceneHosting.MouseY + GrabDY;
  const uint32_t now = CurrentTimeMs;
  if (Dragging && (State == 0 || State == 4)) Needle.MoveTo(WantX, WantY);
  SecondsLeft = now > EndTime ? 0 : (EndTime - now) / 1000;
  const int32_t px = Needle.x, py = Needle.y;
  State = 1;
  if (!Stung)
    for (const plat::Rect& r : Lanes)
      if (CarveInside(r, px, py)) {
        State = 0;
        break;
      }
  if (!Stung) {
    for (int k = 1; k <= 3; ++k) {
      const bool hit = InsectMode == 0 ? CarveInside(BeeBox[k], px, py) : Insects[k]->HitTest(px, py);
      if (!hit) continue;
      State = 2;
      Stung = true;
      StingText = InsectMode == 0 ? "刺到蜜蜂" : k == 1 ? "刺到毒蛇" : k == 2 ? "刺到蜈蚣" : "刺到蜘蛛";
      break;
    }
  }
  for (int i = 0; i < kCheckpoints; ++i)
    if (CarveInside(Checkpoints[i], px, py)) {
      Reached[i] = true;
      State = 4;
    }
  if (SecondsLeft == 0) State = 99;
  if (std::all_of(Reached.begin(), Reached.end(), [](bool b) { return b; })) State = 88;
  if (qe_Cursor && CarveInside(Needle.grabBox, qe_SceneHosting.MouseX, qe_SceneHosting.MouseY)) qe_Cursor->SetKind(5);
  if (Ended && now > LeaveAt) {
    qe_SceneHosting.MiniGameResult = State;
    if (qe_SceneCtrl) qe_SceneCtrl->LeaveMiniGame();
  }
}

void Tzu_CarveBee::Text(int32_t x, int32_t y, const std::string& text) {
  if (qe_Chinese && qe_ScreenPic.Loaded()) qe_Chinese->DrawTextLargeToPic(x, y, 1, 0xFFE0, 0, 640, 24, text, qe_ScreenPic, true);
}

void Tzu_CarveBee::SetEnded() {
  if (Ended) return;
  Ended = true;
  LeaveAt = CurrentTimeMs + 3000;
}

void Tzu_CarveBee::Frame() {
  const uint32_t now = CurrentTimeMs;
  PlayMusic("sg12");
  if (qe_ScreenPic.Loaded() && background_.Loaded()) qe_ScreenPic.DrawFrom(10, 0, background_, false);
  if (qe_Chinese && qe_ScreenPic.Loaded())
    qe_Chinese->DrawTextToPic(220, 5, 1, 0xFFE0, 0, 640, 16, "请使用滑鼠按住金针的中间处，拖曳进行游戏", qe_ScreenPic, true);
  for (int i = 0; i < kCheckpoints; ++i) {
    if (!Reached[i]) continue;
    if (InsectMode == 0) {
      const int32_t fw = wordSheet_.Width() / 6;
      DrawGamePart(kMarkAt[i].x, kMarkAt[i].y, wordSheet_, plat::Rect{i * fw, 0, (i + 1) * fw, wordSheet_.Height() - 2});
    } else if (qe_Chinese && qe_ScreenPic.Loaded()) {
      const std::string name = kAcupointNames[i];
      qe_Chinese->DrawTextLargeToPic(kMarkAt[i].x, kMarkAt[i].y + 11, 1, 0xFFFF, 0, 14 * static_cast<int32_t>(name.size()), 14,
                                     name, qe_ScreenPic, true);
    }
  }
  if (State == 88) {
    Dragging = false;
    Text(684, 310, "刺字成功");
    FlapInterval = 50;
    FlyAway(1);
    SetEnded();
  } else if (State == 99) {
    Dragging = false;
    Text(684, 310, "时间结束");
    Text(684, 340, "刺字失败");
    FlapInterval = 10;
    FlyAway(2);
    SetEnded();
  } else if (State == 0 || State == 4) {
    SidePanel(false);
  } else {
    const int32_t mx = Needle.x + 85, my = Needle.y - 35;
    if (State == 1) DrawGamePart(mx, my, laneMark_, plat::Rect{0, 0, laneMark_.Width(), laneMark_.Height()});
    if (Stung) DrawGamePart(mx, my, stingMark_, plat::Rect{0, 0, stingMark_.Width(), stingMark_.Height()});
    if (Lives <= 1) {
      State = 77;
      Text(684, 310, "刺字失败");
      DrawGamePart(655, 355, lostBee_, plat::Rect{0, 0, lostBee_.Width(), lostBee_.Height()});
      if (Lives > 0) --Lives;
      SetEnded();
    } else {
      SidePanel(true);
      if (FaultFrames > 50) {
        --Lives;
        ResetNeedle();
        FaultFrames = 0;
      }
      ++FaultFrames;
    }
  }
  if (State == 0) {
    SoundFrames = 0;
  } else {
    const char* name = State == 1 ? "102216b" : State == 2 ? "100701b" : State == 4 ? "sg16" : State == 77 ? "230305b"
                     : State == 88 ? "sg17" : State == 99 ? "110507b" : "";
    if (SoundFrames < 30 && *name) PlaySoundEffect(name, true);
    ++SoundFrames;
  }
  for (int32_t i = 0; i < Lives; ++i) DrawBee(10 + 45 * i, 418, 1, 1);
  DrawGamePart(Needle.x, Needle.y, needle_, plat::Rect{0, 0, needle_.Width(), needle_.Height()});
  if (InsectMode == 0) MoveBees();
  else MoveInsects();
  (void)now;
}

void Tzu_CarveBee::SidePanel(bool showFaults) {
  const uint32_t now = CurrentTimeMs;
  const int32_t fw = sideBee_.Width() / 4;
  DrawGamePart(655, 355, sideBee_, plat::Rect{(SideFrame % 4) * fw, 0, (SideFrame % 4 + 1) * fw, sideBee_.Height()});
  if (showFaults) {
    if (State == 1) {
      Text(684, 280, "刺到边线");
      if (Stung) Text(684, 250, StingText);
    } else if (State == 2) {
      Text(684, 280, StingText);
    }
  }
  Text(684, 310, "剩余时间");
  auto number = [](uint32_t v) { return (v < 10 ? " " : "") + std::to_string(v); };
  Text(683, 340, number(SecondsLeft / 60));
  Text(711, 340, "分");
  Text(736, 340, number(SecondsLeft % 60));
  Text(763, 340, "秒");
  FlapInterval = SecondsLeft < 10 ? 10 : SecondsLeft < 30 ? 50 : SecondsLeft < 60 ? 100 : 150;
  if (now - SideMark > FlapInterval) {
    ++SideFrame;
    SideMark = now;
  }
}

void Tzu_CarveBee::FlyAway(int32_t step) {
  const uint32_t now = CurrentTimeMs;
  FlyY -= step;
  FlyX = 1010 - FlyY;
  const int32_t fw = sideBee_.Width() / 4;
  if (FlyX < 770)
    DrawGamePart(FlyX, FlyY, sideBee_, plat::Rect{(SideFrame % 4) * fw, 0, (SideFrame % 4 + 1) * fw, sideBee_.Height()});
  if (now - SideMark > FlapInterval) {
    ++SideFrame;
    SideMark = now;
  }
}

// Back to the furthest checkpoint passed. The last checkpoint has no restart point of its own (it is the
// lane's end): a fault after it puts the needle at the previous one instead of off the lane.
void Tzu_CarveBee::ResetNeedle() {
  Dragging = false;
  TCarvePoint at = kNeedleStart;
  for (int i = kCheckpoints - 1; i >= 0; --i)
    if (Reached[i] && (kRestart[i].x != 0 || kRestart[i].y != 0)) {
      at = kRestart[i];
      break;
    }
  Needle.MoveTo(at.x, at.y);
  DrawGamePart(Needle.x, Needle.y, needle_, plat::Rect{0, 0, needle_.Width(), needle_.Height()});
  Stung = false;
}

int32_t Tzu_CarveBee::BeeFrameW() const { return ForcedBeeW ? ForcedBeeW : beeSheet_.Width() / 8; }
int32_t Tzu_CarveBee::BeeHalfH() const { return ForcedBeeH ? ForcedBeeH : beeSheet_.Height() / 2; }

void Tzu_CarveBee::DrawBee(int32_t x, int32_t y, uint8_t direction, uint8_t wing) const {
  const int32_t fw = BeeFrameW(), hh = BeeHalfH();
  const int32_t col = (direction % 4) * 2 + (wing % 2);
  const plat::Rect src = direction < 4 ? plat::Rect{col * fw, 0, (col + 1) * fw, hh}
                                       : plat::Rect{col * fw, hh, (col + 1) * fw, beeSheet_.Height() - 2};
  if (fw > 0) DrawGamePart(x, y, beeSheet_, src);
}

void Tzu_CarveBee::MoveBees() {
  const uint32_t now = CurrentTimeMs;
  WingFrame %= 8;
  const uint8_t w = WingFrame;
  const int32_t fw = BeeFrameW(), hh = BeeHalfH();
  auto box = [&](const std::array<int32_t, 2>& b) {
    return plat::Rect{b[0] - 72, b[1] + 18, b[0] - 72 + fw - 30, b[1] + 18 + hh - 34};
  };
  bool down = carve::TrackA(CountA, OffA, BeeA[0], BeeA[1]);
  DrawBee(BeeA[0], BeeA[1], carve::DirectionA(false, down, BeeA[1]), w);
  BeeBox[1] = box(BeeA);
  down = carve::TrackB(CountB, OffB, BeeB[0], BeeB[1]);
  DrawBee(BeeB[0], BeeB[1], carve::DirectionB(false, down), static_cast<uint8_t>(w + 1));
  BeeBox[2] = box(BeeB);
  carve::TrackC(CountC, OffC, BeeC[0], BeeC[1]);
  DrawBee(BeeC[0], BeeC[1], carve::DirectionC(false, CountC), static_cast<uint8_t>(w + 2));
  BeeBox[3] = box(BeeC);
  if (now - WingMark > WingInterval) {
    ++WingFrame;
    WingMark = now;
  }
  CountA = (CountA + 1) % 820;
  CountB = (CountB + 1) % 820;
  CountC = (CountC + 1) % 520;
}

void Tzu_CarveBee::MoveInsects() {
  bool down = carve::TrackA(CountA, OffA, InsectA[0], InsectA[1]);
  Insects[1]->Direction = carve::DirectionA(true, down, InsectA[1]);
  Insects[1]->Place(InsectA[0], InsectA[1]);
  down = carve::TrackB(CountB, OffB, InsectB[0], InsectB[1]);
  Insects[2]->Direction = carve::DirectionB(true, down);
  Insects[2]->Place(InsectB[0], InsectB[1]);
  carve::TrackC(CountC, OffC, InsectC[0], InsectC[1]);
  Insects[3]->Direction = carve::DirectionC(true, CountC);
  Insects[3]->Place(InsectC[0], InsectC[1]);
  CountA = (CountA + 1) % 820;
  CountB = (CountB + 1) % 820;
  CountC = (CountC + 1) % 520;
  for (int k = 1; k <= 3; ++k) Insects[k]->Draw();
}
