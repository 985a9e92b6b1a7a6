#include "features/minigames/Tmef_PassRiver.h"

#include <algorithm>
#include <string>

#include "platform/clock.h"
#include "text/qe_chinesetype.h"

using namespace scenegames_b;

const std::array<Tmef_PassRiver::TSpot, 8> Tmef_PassRiver::LeftBankSpots = {
    {{93, 323}, {163, 363}, {90, 220}, {145, 255}, {200, 290}, {255, 325}, {310, 360}, {365, 390}}};
const std::array<Tmef_PassRiver::TSpot, 8> Tmef_PassRiver::RightBankSpots = {
    {{580, 0}, {650, 30}, {375, -5}, {430, 10}, {500, 65}, {565, 85}, {610, 120}, {655, 150}}};

namespace {

constexpr uint32_t kRiverLimitMs = 120000;
constexpr const char* kRiverRules[] = {
    "河边有一个木筏，一次可以上去两个人，但是只有师父、师母、大侠可以移动木筏，游戏目的只有一个，就是将所有人都带到对岸去，不过有三点需要注意。",
    "1.当大侠跟大盗不在同一边时，大盗会伤害与他同一边的任何人。",
    "2.当师父看见师母不在的时候，会趁机教训男弟子。",
    "3.当师母看见师父不在的时候，会趁机教训女弟子。"};

}  // namespace

Tmef_PassRiver::Tmef_PassRiver() {
  {
    TGameArchive jpg("pic\\VorGB3.mrg");
    jpg.Jpeg("GMIST", 640, 480, intro_);
    jpg.Jpeg("RBG", 800, 600, river_);
  }
  TGameArchive mrg("pic\\VorGame4.mrg");
  for (size_t i = 0; i < people.size(); ++i) {
    mrg.Sprite("LRole" + std::to_string(i + 1), people[i].leftPicture);
    mrg.Sprite("RRole" + std::to_string(i + 1), rightPictures_[i]);
    MoveTo(people[i], LeftBankSpots[i].x, LeftBankSpots[i].y);
  }
  for (size_t i = 0; i < hitPictures_.size(); ++i) mrg.Sprite("Hit" + std::to_string(i + 1), hitPictures_[i]);
  mrg.Sprite("RFight", fightPicture_);
  mrg.Sprite("RBoat", raftPicture_);
  sailFromWindow_ = IsSimplifiedMode(false);
  if (!sailFromWindow_) mrg.Sprite("RPButton", sailPicture_);
  startTime = CurrentTimeMs;
}

void Tmef_PassRiver::MoveTo(RiverPerson& p, int32_t x, int32_t y) {
  p.x = x;
  p.y = y;
  p.box = plat::Rect{x, y, x + 50, y + 100};
}

bool Tmef_PassRiver::CanSail() const {
  if (!seat1Taken && !seat2Taken) return false;
  return people[0].aboard || people[2].aboard || people[5].aboard;
}

bool Tmef_PassRiver::CheckViolation() {
  const auto same = [&](int a, int b) { return people[a].onLeft == people[b].onLeft; };
  bool broken = false;
  if (!same(0, 1)) {
    for (int i = 2; i <= 7 && !broken; ++i) broken = same(i, 1);
    if (broken) banditStrikes = 1;
  }
  if (!broken && !same(5, 2) && (same(6, 2) || same(7, 2))) {
    broken = true;
    masterStrikes = 1;
  }
  if (!broken && !same(2, 5) && (same(3, 5) || same(4, 5))) {
    broken = true;
    wifeStrikes = 1;
  }
  if (!broken) return false;
  ruleBroken = 1;
  qe_SceneHosting.MiniGameResult = 0;
  return true;
}

bool Tmef_PassRiver::AllAcross() {
  for (const RiverPerson& p : people)
    if (!p.onRight) return false;
  // A failure already decided stays decided.
  if (!failed && !ruleBroken) qe_SceneHosting.MiniGameResult = 1;
  return true;
}

// The person on the raft's bank a click at (x, y) takes, -1 for none. The click places (each person's whole
// picture box) overlap on the near bank, so a click takes one person only: the one drawn on top whose figure
// lies under the point, else, of those whose place holds the point, the one whose figure is nearest to it.
int Tmef_PassRiver::PersonUnder(int x, int y) const {
  int best = -1;
  long bestDistance = 0;
  for (size_t i = 0; i < people.size(); ++i) {
    const RiverPerson& p = people[i];
    if (!Inside(p.box, x, y) || !(toRight ? p.onRight : p.onLeft)) continue;
    const Tqe_Mem8bit& picture = p.facesRight ? rightPictures_[i] : p.leftPicture;
    const long distance = InkDistance(picture, x - p.x, y - p.y, p.box);
    // People are drawn in role order: a later one lies over an earlier one.
    if (best < 0 || distance <= bestDistance) best = static_cast<int>(i), bestDistance = distance;
  }
  return best;
}

// The squared distance from (lx, ly) in the picture to its nearest drawn (unkeyed) pixel, 0 on one. A picture
// that draws nothing counts its place's middle as its figure.
long Tmef_PassRiver::InkDistance(const Tqe_Mem8bit& picture, int lx, int ly, const plat::Rect& box) {
  long best = -1;
  if (picture.Loaded()) {
    for (int py = 0; py < picture.Height(); ++py)
      for (int px = 0; px < picture.Width(); ++px) {
        if (picture.UseKey() && picture.PixelAt(px, py) == picture.KeyColour()) continue;
        const long d = static_cast<long>(px - lx) * (px - lx) + static_cast<long>(py - ly) * (py - ly);
        if (best < 0 || d < best) best = d;
        if (best == 0) return 0;
      }
  }
  if (best >= 0) return best;
  const int mx = (box.right - box.left) / 2, my = (box.bottom - box.top) / 2;
  return static_cast<long>(mx - lx) * (mx - lx) + static_cast<long>(my - ly) * (my - ly);
}

void Tmef_PassRiver::MouseDown(int, uint8_t, int x, int y) {
  started = 1;
  if (AllAcross() || ruleBroken || CheckViolation() || failed) return;
  if (sailing) return;
  const int who = PersonUnder(x, y);
  if (who >= 0 && !(BoatFull() && !people[static_cast<size_t>(who)].aboard)) {
    const size_t i = static_cast<size_t>(who);
    RiverPerson& p = people[i];
    if (!p.aboard) {
      if (seat1Taken) {
        MoveTo(p, seat2.x, seat2.y);
        p.seat = 2;
        seat2Taken = 1;
      } else {
        MoveTo(p, seat1.x, seat1.y);
        p.seat = 1;
        seat1Taken = 1;
      }
      p.aboard = 1;
    } else {
      const TSpot spot = toRight ? RightBankSpots[i] : LeftBankSpots[i];
      MoveTo(p, spot.x, spot.y);
      p.aboard = 0;
      p.facesRight = toRight;
      (p.seat == 2 ? seat2Taken : seat1Taken) = 0;
      p.seat = 0;
    }
  }
  if (Inside(kSailBox, x, y)) {
    if (CanSail()) {
      noDriver = 0;
      sailing = 1;
      toRight = toRight ? 0 : 1;
    } else {
      noDriver = 1;
    }
  }
}

// The raft moves 8 pixels every 30 ms; the people aboard count on the bank it heads for.
void Tmef_PassRiver::RaftStep() {
  if (!sailing) return;
  if ((toRight && raftX > 385) || (!toRight && raftX < 135)) {
    sailing = 0;
    return;
  }
  stepWatch_.Start();
  if (!stepWatch_.Expired(30)) return;
  raftX += toRight ? 8 : -8;
  seat1 = {raftX + 25, raftY + 55};
  seat2 = {raftX + 110, raftY + 55};
  for (RiverPerson& p : people) {
    if (!p.aboard) continue;
    const TSpot s = p.seat == 2 ? seat2 : seat1;
    MoveTo(p, s.x, s.y);
    p.onLeft = toRight ? 0 : 1;
    p.onRight = toRight ? 1 : 0;
  }
}

void Tmef_PassRiver::DrawPunishment() {
  const bool odd = (CurrentTimeMs & 1) != 0;
  const auto strike = [&](const Tqe_Mem8bit& pic, plat::Rect first, plat::Rect second) {
    if (!odd) {
      DrawPart(600, 250, pic, first);
    } else {
      DrawPart(600, 250, pic, second);
      Draw(600, 305, fightPicture_);
    }
  };
  const auto same = [&](int a, int b) { return people[a].onLeft == people[b].onLeft; };
  if (banditStrikes) {
    strike(hitPictures_[0], {0, 0, 74, 111}, {74, 0, 148, 111});
    for (int i = 2; i <= 7; ++i)
      if (same(i, 1)) {
        Draw(570, 330, rightPictures_[i]);
        break;
      }
  } else if (masterStrikes) {
    strike(hitPictures_[2], {0, 0, 80, 116}, {78, 0, 160, 116});
    if (same(6, 2)) Draw(570, 345, rightPictures_[6]);
    else if (same(7, 2)) Draw(570, 345, rightPictures_[7]);
  } else if (wifeStrikes) {
    strike(hitPictures_[1], {0, 0, 78, 128}, {80, 0, 156, 128});
    if (same(3, 5)) Draw(570, 340, rightPictures_[3]);
    else if (same(4, 5)) Draw(570, 340, rightPictures_[4]);
  }
}

void Tmef_PassRiver::Frame() {
  const uint32_t now = CurrentTimeMs;
  if (!started) {
    Draw(80, 0, intro_, false);
    Text(340, 120, "游戏说明", 0x07FF, 520);
    // The opening sentence takes three lines (150, 180, 210); the three rules follow it, one line each: the
    // first rule is 522 pixels long in the outlined style, so its lines wrap at 540 rather than 520, where its
    // closing mark would fall onto the second rule's line.
    for (int i = 0; i < 4; ++i) Text(150, i == 0 ? 150 : 210 + 30 * i, kRiverRules[i], 0x07FF, i == 0 ? 520 : 540);
    Text(280, 330, "请点选滑鼠开始游戏……", 0xF81F, 520);
    startTime = now;
    return;
  }
  RaftStep();
  Draw(80, 0, river_, false);
  Draw(raftX, raftY, raftPicture_);
  if (sailFromWindow_) DrawWindowPicture("RPBtns", 436, 435);
  else Draw(436, 435, sailPicture_);
  for (size_t i = 0; i < people.size(); ++i)
    Draw(people[i].x, people[i].y, people[i].facesRight ? rightPictures_[i] : people[i].leftPicture);
  if (noDriver) Text(450, 10, "船上没有人会开船", 0xFFE0, 300);
  if (!ruleBroken && CheckViolation()) {
    failed = 1;
    failTime = now;
  }
  const bool across = !failed && AllAcross();
  // Everyone across stops the clock: the time limit cannot turn the success into a failure.
  if (across && !successTime_) successTime_ = now ? now : 1;
  if (!failed && !across && now - startTime > kRiverLimitMs) {
    failed = 1;
    failTime = now;
    qe_SceneHosting.MiniGameResult = 0;
  }
  // The end stops the seconds where it came: they do not run on under "闯关失败".
  const uint32_t clock = failed ? failTime : across ? successTime_ : now;
  const uint32_t seconds = std::min<uint32_t>((clock - startTime) / 1000, 120);
  LargeText(380, 10, std::to_string(120 - seconds), 0xFFE0, 300);
  if (failed) {
    LargeText(325, 250, "闯关失败", 0xFFE0, 300);
    if (now - failTime > 3000) {
      SendEndMessagesAndLeave();
      return;
    }
  }
  DrawPunishment();
  if (across) {
    LargeText(325, 250, "闯关成功", 0xFFE0, 300);
    successWatch_.Start();
    if (successWatch_.Expired(6000)) SendEndMessagesAndLeave();
  }
}
