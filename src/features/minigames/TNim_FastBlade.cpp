#include "features/minigames/TNim_FastBlade.h"

#include <algorithm>
#include <cstdio>

#include "core/qe_fieldfmt.h"
#include "platform/clock.h"

using namespace scenegames_b;

namespace {

plat::Rect Cell50(int d) { return plat::Rect{50 * d, 0, 50 * d + 50, 50}; }

// The arrow keys' directions: 0 up, 1 down, 2 left, 3 right; -1 another key.
int BladeDirection(uint16_t key) {
  switch (key) {
    case 0x26: return 0;
    case 0x28: return 1;
    case 0x25: return 2;
    case 0x27: return 3;
    default: return -1;
  }
}

}  // namespace

TNim_FastBlade::TNim_FastBlade() {
  {
    TGameArchive jpg("pic\\VorGB3.mrg");
    jpg.Jpeg("QKBG", 640, 480, background_);
  }
  TGameArchive mrg("pic\\VorGame4.mrg");
  mrg.Sprite("QKLeft", left_);
  mrg.Sprite("QKRight", right_);
  mrg.Sprite("QKPStop", opponentStop_);
  mrg.Sprite("QKNStop", playerStop_);
  mrg.Sprite("QKBarr", arrowStrip_);
  mrg.Sprite("QKInBG", inputBoard_);
  mrg.Sprite("QKIN", slotMarks_);
  mrg.Sprite("QKOarr", typedArrows_);
  mrg.Sprite("QKPAtck1", opponentWindUp_);
  mrg.Sprite("QKPAtck2", opponentBlowPic_);
  mrg.Sprite("QKNDefe", playerHit_);
  mrg.Sprite("QKNAtck1", playerWindUp_);
  mrg.Sprite("QKNAtck2", playerBlowPic_);
  mrg.Sprite("QKPDefe", opponentHit_);
  mrg.Sprite("QKBlood", blood_);
  const uint32_t now = CurrentTimeMs;
  spinTime = boutStart = opponentStrikeTime = now;
  NewArrows();
}

void TNim_FastBlade::NewArrows() {
  if (wins == 5 || lives == 0) {
    spinning = 0;
    return;
  }
  for (uint8_t& a : arrows) a = static_cast<uint8_t>(FeatureRandom().Below(4));
  spinning = 1;
}

void TNim_FastBlade::RunTimer(int which) {
  const uint32_t now = CurrentTimeMs;
  // A strike: three blows of a 250-ms wind-up and a 250-ms blow.
  const auto strike = [&](uint8_t& strikes, uint8_t& blow, uint32_t& time) {
    if (blow && now - time > 250) {
      strikes = 0;
      blow = 0;
      ++strikePhases;
      time = now;
    }
    if (!blow && now - time > 250) {
      blow = 1;
      time = now;
      ++strikePhases;
    }
    if (strikePhases == 2 || strikePhases == 4) {
      blow = 0;
      strikes = 1;
    }
  };
  switch (which) {
    case 1: strike(opponentStrikes, opponentBlow, opponentStrikeTime); break;
    case 2: strike(playerStrikes, playerBlow, playerStrikeTime); break;
    case 3:
      if (now - deadlineStart > 3000) {
        inputOpen = 0;
        deadlineMissed = 1;
        deadlineRunning = 0;
      }
      break;
    case 4:
      if (now - bloodTime > 1000) {
        boutOver = 1;
        bloodShown = 0;
      }
      break;
    case 5:
      if (now - endTime > 3000) LeaveGame();
      break;
    default: break;
  }
}

void TNim_FastBlade::Step() {
  const uint32_t now = CurrentTimeMs;
  if (spinning) {
    if (now - spinTime > 60) {
      for (uint8_t& a : arrows) a = static_cast<uint8_t>((a + 1) % 4);
      spinTime = now;
    }
    deadlineStart = now;
    deadlineRunning = 1;
    countdownTime = now;
  }
  if (now - boutStart > 4000) {
    spinning = 0;
    boutStart = now;
  }
  if (opponentStrikes) RunTimer(1);
  if (playerStrikes) RunTimer(2);
  if (deadlineRunning) {
    RunTimer(3);
    if (!spinning) timerShown = 1;
  }
  if (deadlineMissed) {
    opponentStrikes = 1;
    timerShown = typedShown = inputOpen = 0;
    --lives;
    opponentStrikeTime = now;
    deadlineMissed = 0;
  }
  if (bloodShown) RunTimer(4);
  if (boutOver) {
    if (wins >= 5 || lives <= 0) {
      if (wins >= 5) {
        outcome = 1;
        qe_SceneHosting.MiniGameResult = 1;
        playerBlow = 0;
      } else {
        outcome = 2;
        qe_SceneHosting.MiniGameResult = 0;
      }
      gameOver = 1;
      opponentStrikes = playerStrikes = spinning = 0;
      if (endTimePending) {
        endTime = now;
        endTimePending = 0;
      }
    } else {
      NewArrows();
      spinning = 1;
      timerShown = opponentStrikes = inputOpen = playerStrikes = playerBlow = boutOver = deadlineRunning = 0;
      boutStart = opponentStrikeTime = now;
      typedCount = 0;
      strikePhases = 0;
      countdown = 3.0f;
    }
  }
  if (gameOver) RunTimer(5);
}

void TNim_FastBlade::KeyDown(uint16_t& key, uint8_t) {
  if (!inputOpen || typedCount > 7) return;
  const int d = BladeDirection(key);
  if (d < 0) return;
  if (d == arrows[static_cast<size_t>(typedCount)]) {
    typed[static_cast<size_t>(typedCount)] = static_cast<uint8_t>(d);
    ++typedCount;
    typedShown = 1;
    inputOpen = 0;  // the next frame opens it again: one key per frame
    if (typedCount == 8) {
      deadlineRunning = inputOpen = opponentStrikes = timerShown = typedShown = 0;
      playerStrikes = 1;
      ++wins;
    }
    return;
  }
  deadlineRunning = opponentBlow = inputOpen = timerShown = typedShown = 0;
  opponentStrikes = 1;
  --lives;
  opponentStrikeTime = CurrentTimeMs;
}

void TNim_FastBlade::DrawBars() {
  const int32_t w = std::clamp(wins, 0, 5), l = std::clamp(lives, 0, 5);
  DrawPart(85 + 54 * w, 29, left_, plat::Rect{54 * w, 0, 269, 18});
  if (l > 0) DrawPart(430, 29, right_, plat::Rect{0, 0, 54 * l, 18});
}

void TNim_FastBlade::Frame() {
  const uint32_t now = CurrentTimeMs;
  Draw(74, 4, background_, false);
  DrawBars();
  if (timerShown) {
    DrawPart(128, 141, inputBoard_, plat::Rect{0, 0, 545, 50});
    DrawPart(128, 141, slotMarks_, Cell50(1));
    inputOpen = 1;
    if (now - countdownTime > 80) {
      countdown -= 0.0938f;
      countdownTime = now;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(countdown));
    LargeText(364, 204, text, 0xFFE0, 300, 20, 0, 0xF800, false);
  }
  if (typedShown) {
    for (int32_t i = 0; i < typedCount && i < 8; ++i) {
      DrawPart(128 + 71 * i, 141, typedArrows_, Cell50(typed[static_cast<size_t>(i)]));
      DrawPart(128 + 71 * i, 141, slotMarks_, Cell50(0));
    }
    if (typedCount < 8) DrawPart(128 + 71 * typedCount, 141, slotMarks_, Cell50(1));
  }
  for (int i = 0; i < 8; ++i) DrawPart(128 + 71 * i, 73, arrowStrip_, Cell50(arrows[static_cast<size_t>(i)]));
  const auto bloodAt = [&](int32_t x, int32_t y) {
    for (int i = 0; i < 3; ++i) DrawPart(x, y, blood_, plat::Rect{188 * i, 0, 188 * i + 188, 204});
    bloodShown = 1;
    bloodTime = now;
  };
  if (opponentStrikes) {
    if (opponentBlow) {
      Draw(114, 149, opponentBlowPic_);
      Draw(264, 189, playerHit_);
      DrawBars();
      bloodAt(404, 194);
    } else {
      Draw(124, 149, opponentWindUp_);
    }
  }
  if (playerStrikes) {
    if (playerBlow) {
      Draw(264, 189, playerBlowPic_);
      Draw(124, 149, opponentHit_);
      DrawBars();
      bloodAt(194, 204);
    } else {
      Draw(264, 189, playerWindUp_);
    }
  }
  if (!playerBlow && !opponentStrikes) Draw(124, 149, opponentStop_);
  if (!playerStrikes && !opponentBlow) Draw(264, 189, playerStop_);
  // The countdown and the result stand on their red back colour, whatever lies under them.
  if (outcome == 1) LargeText(364, 204, "Winer!", 0x001F, 300, 20, 0, 0xF800, false);
  else if (outcome == 2) LargeText(364, 204, "Loser!", 0x001F, 300, 20, 0, 0xF800, false);
}
