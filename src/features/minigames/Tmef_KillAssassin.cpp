#include "features/minigames/Tmef_KillAssassin.h"

#include <algorithm>
#include <string>

#include "core/qe_fieldfmt.h"
#include "net/qe_comm.h"
#include "platform/clock.h"

using namespace scenegames_b;

const std::array<std::array<Tmef_KillAssassin::TFrameSpot, 5>, 3> Tmef_KillAssassin::AssassinFrameSpots = {{
    {{{280, 80}, {380, 110}, {280, 140}, {340, 160}, {170, 160}}},
    {{{380, 80}, {300, 110}, {380, 140}, {360, 170}, {290, 225}}},
    {{{340, 80}, {420, 110}, {340, 140}, {410, 170}, {425, 175}}},
}};

namespace {

// The two halves of each kind's attack picture (wind-up, strike).
constexpr plat::Rect kAttackHalves[3][2] = {{{0, 0, 421, 215}, {421, 0, 842, 215}},
                                            {{0, 0, 404, 266}, {404, 0, 808, 266}},
                                            {{0, 0, 323, 264}, {323, 0, 646, 264}}};
// The kill blood's offset from the frame-5 spot, per kind.
constexpr int32_t kKillBlood[3][2] = {{300, 0}, {250, 25}, {200, 25}};
constexpr plat::Rect kBloodFirst{0, 0, 144, 94}, kBloodSecond{144, 0, 288, 94};
constexpr int32_t kJumpTop = 217 - 15 * 200;

}  // namespace

Tmef_KillAssassin::Tmef_KillAssassin(int32_t mode) : mode_(mode) {
  {
    TGameArchive jpg("pic\\VorGB3.mrg");
    jpg.Jpeg("KABG", 800, 600, background_);
    for (size_t i = 0; i < road_.size(); ++i) jpg.Jpeg("BGMove" + std::to_string(i + 1), 800, 600, road_[i]);
  }
  TGameArchive mrg("pic\\VorGame4.mrg");
  for (size_t i = 0; i < hero_.size(); ++i) mrg.Sprite("Killer" + std::to_string(i + 1), hero_[i]);
  const char* prefixes[3] = {"Assa", "Assb", "Assc"};
  const plat::Rect boxes[3] = {{245, 40, 376, 155}, {245, 80, 359, 206}, {60, 80, 263, 204}};
  for (size_t k = 0; k < kinds.size(); ++k) {
    kinds[k].spots = AssassinFrameSpots[k];
    const TFrameSpot s5 = kinds[k].spots[4];
    kinds[k].hitBox = {s5.x + boxes[k].left, s5.y + boxes[k].top, s5.x + boxes[k].right, s5.y + boxes[k].bottom};
    for (size_t f = 0; f < 5; ++f) mrg.Sprite(prefixes[k] + std::to_string(f + 1), kinds[k].pictures[f]);
  }
  mrg.Sprite("HideW", weapon_);
  mrg.Sprite("Blooding", bloodPicture_);
  kind = static_cast<uint8_t>(FeatureRandom().Below(3));
  startTime = CurrentTimeMs;
}

void Tmef_KillAssassin::MouseDown(int, uint8_t, int x, int y) {
  const uint32_t now = CurrentTimeMs;
  if (started) {
    ++clickCount;
    if (clickCount >= 2) return;  // one click per assassin after the starting click
  }
  started = 1;
  if (ended) return;
  if (!heroHit) {
    attacking = 1;
    attackTime = now;
    if (Inside(kJumpBox, x, y)) {
      jumpWatch_.Start();
      jumping = 1;
    }
  }
  // Only the wind-up of kinds 0 and 1 can be cut down.
  if (frame == 5 && !struck && kind <= 1 && now - attackStart <= 500 && Inside(kinds[kind].hitBox, x, y)) {
    ++kills;
    done = 1;
    doneTime = now;
    blood = 1;
    bloodWatch_.Restart();
  }
}

void Tmef_KillAssassin::DrawAssassin(uint32_t now) {
  if (ended || done) return;
  AssassinKind& k = kinds[kind];
  if (!atAttack) {
    attackStart = now;
    approachWatch_.Start();
    if (approachWatch_.Expired(300)) ++frame;
  }
  if (frame <= 4) {
    if (frame == 0) frame = 1;
    Draw(k.spots[frame - 1].x, k.spots[frame - 1].y, k.pictures[frame - 1]);
    return;
  }
  atAttack = 1;
  if (now - attackStart > 1500) {
    done = 1;
    doneTime = now;
  }
  const TFrameSpot s5 = k.spots[4];
  if (now - attackStart <= 500) {
    DrawPart(s5.x, s5.y, k.pictures[4], kAttackHalves[kind][0]);
    return;
  }
  struck = 1;
  heroHit = 1;
  hitWatch_.Restart();
  DrawPart(s5.x, s5.y, k.pictures[4], kAttackHalves[kind][1]);
  if (kind == 2 && !weaponFlying) {
    weaponWatch_.Restart();
    weaponStart_ = now;
    weaponFlying = 1;
  }
}

void Tmef_KillAssassin::DrawSwordsman(uint32_t now) {
  if (jumping) {
    Draw(heroX, heroY, hero_[1]);
    jumpWatch_.Start();
    if (!falling) {
      if (jumpWatch_.Expired(20)) {
        heroY -= 200;
        if (heroY <= kJumpTop) falling = 1;
      }
    } else if (jumpWatch_.Expired(260)) {
      heroY += 1000;
      if (heroY >= 217) {
        heroY = 217;
        jumping = falling = heroHit = 0;  // a strike taken in the air does no harm
      }
    }
  } else if (attacking) {
    if (kind == 0) DrawPart(heroX, heroY - 250, hero_[2], {488, 0, 976, 478});
    else if (kind == 1) DrawPart(heroX, heroY + 45, hero_[4], {618, 0, 1236, 228});
    else DrawPart(heroX, heroY - 80, hero_[3], {588, 0, 1176, 350});
    if (now - attackTime > 500) attacking = 0;
  } else {
    runWatch_.Start();
    DrawPart(heroX, heroY, hero_[0], runWatch_.Expired(130) ? plat::Rect{0, 0, 264, 265} : plat::Rect{264, 0, 528, 265});
  }
  // Struck on the ground: the run is lost 300 ms after the strikes stop.
  if (heroHit && !jumping && !ended) {
    DrawPart(heroX + 200, heroY + 25, bloodPicture_, hitWatch_.Elapsed() < 20 ? kBloodSecond : kBloodFirst);
    if (hitWatch_.Elapsed() >= 300) {
      heroHit = 0;
      ended = 1;
      endTime = now;
      failed = 1;
      qe_SceneHosting.MiniGameResult = 0;
    }
  }
}

void Tmef_KillAssassin::Frame() {
  const uint32_t now = CurrentTimeMs;
  Draw(80, 0, background_, false);
  if (!started) {
    Text(240, 200,
         "奔跑的路上会有数量众多的刺客过来袭击，要看准时机挥剑攻击才可以打倒刺客，遇到射暗器的刺客，点选自己则可以跳跃闪开",
         0xFFE0, 330);
    Text(280, 330, "请点选滑鼠开始游戏……", 0xF81F, 200);
    startTime = now;
    clickCount = 0;
    return;
  }
  roadWatch_.Start();
  if (roadWatch_.Expired(60)) roadFrame = static_cast<uint8_t>((roadFrame + 1) % 3);
  Draw(80, 259, road_[roadFrame], false);
  if (blood) {
    if (bloodWatch_.Elapsed() >= 200) {
      blood = 0;
    } else {
      const TFrameSpot s5 = kinds[kind].spots[4];
      DrawPart(s5.x + kKillBlood[kind][0], s5.y + kKillBlood[kind][1], bloodPicture_, kBloodFirst);
    }
  }
  DrawAssassin(now);
  if (done && doneTime != 0 && now - doneTime > 1000) {
    clickCount = 0;
    done = 0;
    atAttack = 0;
    frame = 0;
    kind = static_cast<uint8_t>(FeatureRandom().Below(3));
    doneTime = 0;
    struck = 0;
  }
  if (weaponFlying) {
    if (now - weaponStart_ >= 500) {
      weaponX = 292;
      weaponY = 255;
      weaponFlying = 0;
    } else {
      if (weaponWatch_.Expired(100)) {
        weaponX -= 52;
        weaponY += 20;
        weaponWatch_.Restart();
      }
      DrawPart(weaponX, weaponY, weapon_, (now & 1) == 0 ? plat::Rect{0, 0, 66, 32} : plat::Rect{66, 0, 132, 32});
    }
  }
  DrawSwordsman(now);
  if (!ended && kills >= 10) {
    ended = 1;
    endTime = now;
    failed = 0;
    qe_SceneHosting.MiniGameResult = 1;
  }
  Text(100, 15, "砍杀人数: " + std::to_string(kills), 0xFFE0, 300);
  if (!ended && now - startTime > 60000) {
    ended = 1;
    endTime = now;
    failed = 1;
    qe_SceneHosting.MiniGameResult = 0;
  }
  // The seconds stop where the run ended: they do not run on under its outcome.
  const uint32_t clock = ended ? endTime : now;
  LargeText(380, 10, std::to_string(60 - std::min<uint32_t>((clock - startTime) / 1000, 60)), 0xFFE0, 300);
  if (!ended) return;
  LargeText(325, 250, failed ? "闯关失败" : "闯关成功", 0xFFE0, 300);
  if (now - endTime > 3000) Finish();
}

// Mode 61 during the event's report phase: "1|", the event's three values and 1 for a failure, 0 for a
// success; no table-style end messages.
void Tmef_KillAssassin::Finish() {
  if (mode_ == 61 && qe_SceneHosting.EventPhase() == 3) {
    if (qe_Commute) {
      std::string m = "1|";
      for (uint16_t v : qe_SceneHosting.EventGameParams) {
        m += static_cast<char>(v & 0xFF);
        m += static_cast<char>(v >> 8);
      }
      m += static_cast<char>(failed ? 1 : 0);
      qe_Commute->QueueMessage(m);
    }
    LeaveGame();
    return;
  }
  SendEndMessagesAndLeave();
}
