#include "features/minigames/ZQW_FireToad.h"

#include <algorithm>
#include <string>

#include "core/qe_fieldfmt.h"
#include "core/qe_notice.h"
#include "platform/clock.h"
#include "ui/qe_cursor.h"

using namespace scenegames_b;

const std::array<std::string_view, 48> FireToadMap = {
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.XXXXXXXX",
    "XXX...........XXXXXXXXXXXXXXXXXXXXXXXXXX..................XXXXXX",
    "................XXXXXXXXX.XXXXXXXXXX..........................XX",
    ".................XXXXXXX......XX..........XXXXXXXXXXXXXXXX......",
    "......X.XX...X.......X...............XXXXXX......XXXXXXXXXXX....",
    ".......XXXXXXXXX....................X..............XXXXXXXXXX...",
    "..........XXXXXXX........XXXXXXXXXXX......X..........XXXXXXXX...",
    "X...........XXXXXXXXX.XXXXXXXXXXXXX....XXXXXXXXXX.......XXXX....",
    "XXX....X......XXXXXXXXXXXXXXXXXXXXX....XXXXXXXXXX...............",
    "XXXXXXXXX........XXXXXXXXXXXXXXXXXX....XXXXXXXXXXXXXX........XXX",
    "XXX.....XX..................XXXXXXXX....XXXXXXXXXXXXXXXXXXXXXXXX",
    "XX...........................XXXXXXXX..................XXXXXXXXX",
    "XX..........XXXX..X.............XXXXXX....................XXXXXX",
    "XX......XXXXXXXXXXXXXXXXXXXX......XX.XX...................XXXXXX",
    "XX.......XXXXXXXXXXXXXXXXXXXXX.......XXXXXXXXXXXXXXXXX....XXXXXX",
    "XXX.......XXX..XXXXXXXX...XXXXXX....XX.XXXXXXXXXXXXXX....XXXXXXX",
    "XXXXX..................................XXXXXXXXX......XXXXXXXXXX",
    "XXXXXXX................................XXXXXX.........XXXXXXXXXX",
    "XXXXXXXX......X........XX.X..XXXXX...XXXXXX.......X....XX.XXXXXX",
    "XXXXXXXX.....XXXXXXXXXXXXXXXXXXXX.....XX......XXXXXXXX.....XXXXX",
    "XXXXXXXX.............X......XXXX...XX.XX.....XXXXXXXX.......XXXX",
    "XXXXXXXXX..XX......................XXXXX.....XXXXXXXX.........XX",
    "XXXXXXXXXXXXXX......................XXXXXXX....XXXXXXXXXXXX....X",
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXX.XXXX.....X.XXXX...................X",
    "XXXX.......XXXXXXXXXXXXXXXXXX.X.XXX.......XXXXX................X",
    "X.................XXXX.XXX.........XXX......XXXXXXXXXXXXXXX...XX",
    "X.....................................XXX....XXXXXXXXXXXXXX....X",
    "X...........................XXXXXX.......XX..XXXXXXXXXXXX......X",
    "X....X.XXXXXXXX......XX..XXXXXXXXXXXX..........XXXXXXXX.....XXXX",
    "X.....XXXXXXXXXXXXXXXXX...XXXXXXXXXXXXX.XX.....XXXXXXX....XXXXXX",
    "XX.....XXXXXXXXXXXXXXXX................X.....X.XXXXXXX....XXXXXX",
    "XX......XX.......X.........................XXXXXXXXXXXX.....XXXX",
    "XXXX.....................................XXXXXXXXXXXXX.........X",
    "XXXXX............X.....XXXXXXXXXXXXXXXXXXXXXXXXXXXXX...........X",
    "XXXXX.....XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX...........X",
    "XXXXXX....XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.......XX",
    "XXXXXX....XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXX....XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXX....XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXX....XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXX......XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXX.....XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXX......XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
};

namespace {

constexpr uint32_t kToadLimitSeconds = 120;
constexpr int32_t kBatDx[8] = {-4, 4, 0, -4, 0, 4, -4, 4};
constexpr int32_t kBatDy[8] = {-4, 0, 4, 0, -4, 4, 4, -4};
// The cave's picture (640 x 480 at (80, 10)): a bat at its right bound (x 720) shows only as far as the cave.
constexpr int32_t kCaveLeft = 80, kCaveTop = 10, kCaveRight = 720, kCaveBottom = 490;

uint32_t SystemTick() { return static_cast<uint32_t>(plat::MonotonicMs()); }

bool Overlap(const plat::Rect& a, const plat::Rect& b) {
  return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

// Text style 2 of the game draws as style 1.
void ToadText(int32_t x, int32_t y, const std::string& text, int32_t wrap) { LargeText(x, y, text, 0xFFE0, wrap, 30, 1); }

}  // namespace

ZQW_FireToadHandle::ZQW_FireToadHandle() {
  FeatureRandom().Seed(CurrentTimeMs);
  BuildCells();
  {
    TGameArchive jpg("pic\\ToadBG.mrg");
    for (size_t i = 0; i < backgrounds_.size(); ++i) jpg.Jpeg("BG0" + std::to_string(i + 1), 640, 480, backgrounds_[i]);
  }
  TGameArchive mrg("pic\\ToadPic.mrg");
  for (size_t i = 0; i < toadFrames_.size(); ++i) mrg.Sprite("Toad0" + std::to_string(i), toadFrames_[i]);
  mrg.Sprite("ManWalk", walkPicture_);
  mrg.Sprite("ManSquat", squatPicture_);
  mrg.Sprite("Fall", fallPicture_);
  mrg.Sprite("bat", batPicture_);
  bats[0].direction = 1;
  bats[1].direction = 2;
  for (TBat& b : bats) {
    b.x = FeatureRandom().Below(720) + 300;
    b.y = FeatureRandom().Below(480) + 100;
    b.box = plat::Rect{b.x + 8, b.y + 4, b.x + 45, b.y + 17};
  }
  footX = manX + 19;
  footY = manY + 35;
  bodyBox = plat::Rect{manX + 8, manY + 3, manX + 30, manY + 27};
  startTick = SystemTick();
}

ZQW_FireToadHandle::~ZQW_FireToadHandle() { qe_ScreenCursors.Select(0, CurrentTimeMs); }

void ZQW_FireToadHandle::BuildCells() {
  for (int32_t c = 1; c <= 64; ++c)
    for (int32_t r = 1; r <= 48; ++r) {
      TCell& cell = cells[static_cast<size_t>(c - 1)][static_cast<size_t>(r - 1)];
      cell.rect = plat::Rect{c * 10 + 70, r * 10, c * 10 + 80, r * 10 + 10};
      cell.fire = FireToadMap[static_cast<size_t>(r - 1)][static_cast<size_t>(c - 1)] == 'X';
    }
}

void ZQW_FireToadHandle::KeyDown(uint16_t& key, uint8_t) {
  if (motion == 2) return;
  switch (key) {
    case 32: pose = 1; break;
    case 37: direction = 2, motion = 1; break;
    case 38: direction = 1, motion = 1; break;
    case 39: direction = 4, motion = 1; break;
    case 40: direction = 3, motion = 1; break;
    default: break;
  }
}

void ZQW_FireToadHandle::KeyUp(uint16_t& key, uint8_t) {
  if (motion != 2 && key == 32) pose = 0;
}

void ZQW_FireToadHandle::MouseDown(int button, uint8_t, int, int) {
  if (button == 0) pose = 1;
}

void ZQW_FireToadHandle::MouseUp(int button, uint8_t, int, int) {
  if (button == 0) pose = 0;
}

void ZQW_FireToadHandle::MoveBat(TBat& bat) {
  bat.turnTimer.Start();
  if (bat.turnTimer.Expired(500)) bat.direction = FeatureRandom().Below(8);
  const int32_t d = std::clamp(bat.direction, 0, 7);
  bat.x = std::clamp(bat.x + kBatDx[d], 80, 720);
  bat.y = std::clamp(bat.y + kBatDy[d], 30, 450);
  bat.box = plat::Rect{bat.x + 8, bat.y + 4, bat.x + 45, bat.y + 17};
}

void ZQW_FireToadHandle::StartFall() {
  pose = 2;
  motion = 2;
  won = false;
  fallTimer_.Start();
}

void ZQW_FireToadHandle::Frame() {
  const uint32_t now = CurrentTimeMs;
  backgroundTimer_.Start();
  if (backgroundTimer_.Expired(300)) backgroundIndex = backgroundIndex % 3 + 1;
  Draw(80, 10, backgrounds_[static_cast<size_t>(std::clamp(backgroundIndex, 1, 3) - 1)], false);
  toadTimer_.Start();
  if (toadTimer_.Expired(200)) toadFrame = toadFrame % 4 + 1;
  if (pose == 0) {
    walkTimer_.Start();
    if (walkTimer_.Expired(200)) walkFrame = (walkFrame + 1) % 4;
    if (motion == 1) {
      if (direction == 1) manY -= 2;
      else if (direction == 2) manX -= 2;
      else if (direction == 3) manY += 2;
      else if (direction == 4) manX += 2;
    }
    const int32_t row = motion == 1 ? direction - 1 : 0;
    DrawPart(manX, manY, walkPicture_, plat::Rect{walkFrame * 45, row * 45, walkFrame * 45 + 45, row * 45 + 45});
  } else if (pose == 1) {
    const int32_t row = direction - 1;
    DrawPart(manX, manY, squatPicture_, plat::Rect{0, row * 45, 45, row * 45 + 45});
  } else if (fallTimer_.Elapsed() < 2000) {
    Draw(manX + 5, manY + 5, fallPicture_);
  }
  Draw(toadX, toadY, toadFrames_[static_cast<size_t>(std::clamp(toadFrame, 1, 4) - 1)]);
  footX = manX + 19;
  footY = manY + 35;
  bodyBox = plat::Rect{manX + 8, manY + 3, manX + 30, manY + 27};
  // The foot on a cell's inner part (its 1-pixel border counts for no cell); off the grid there is no fire.
  if (footX >= 80 && footY >= 10) {
    const int32_t c = (footX - 70) / 10, r = footY / 10;
    if (c >= 1 && c <= 64 && r >= 1 && r <= 48) {
      const TCell& cell = cells[static_cast<size_t>(c - 1)][static_cast<size_t>(r - 1)];
      const plat::Rect inner{cell.rect.left + 1, cell.rect.top + 1, cell.rect.right - 1, cell.rect.bottom - 1};
      if (cell.fire && Inside(inner, footX, footY)) ++burnCount;
    }
  }
  for (TBat& b : bats) {
    MoveBat(b);
    b.frameTimer.Start();
    if (b.frameTimer.Expired(80)) b.frame = (b.frame + 1) % 4;
    plat::Rect src{b.frame * 60, 0, b.frame * 60 + 60, 35};
    src.left += std::max(0, kCaveLeft - b.x);
    src.top += std::max(0, kCaveTop - b.y);
    src.right -= std::max(0, b.x + 60 - kCaveRight);
    src.bottom -= std::max(0, b.y + 35 - kCaveBottom);
    if (src.left < src.right && src.top < src.bottom)
      DrawPart(std::max(b.x, kCaveLeft), std::max(b.y, kCaveTop), batPicture_, src);
  }
  if (Inside(toadBox, footX, footY)) {
    motion = 2;
    won = true;
  }
  for (const TBat& b : bats)
    if (Overlap(bodyBox, b.box) && pose != 1) StartFall();
  if (burnCount > 2) StartFall();
  ToadText(130, 8, "以方向键控制主角寻找火蟾蜍", 350);
  ToadText(130, 37, "按空白键躲避蝙蝠的攻击", 300);
  const uint32_t elapsed = (SystemTick() - startTick) / 1000;
  if (elapsed >= kToadLimitSeconds) {
    motion = 2;
    won = false;
  }
  if (motion != 2) shownRemaining_ = static_cast<int32_t>(kToadLimitSeconds - elapsed);
  ToadText(550, 8, "剩余时间:", 300);
  ToadText(680, 8, std::to_string(shownRemaining_), 300);
  if (motion != 2) return;
  // The outcome is the one of the first game-over frame.
  if (!endMarked) {
    endMarked = true;
    endTime = now;
    decidedWon_ = won;
  }
  ToadText(300, 250, decidedWon_ ? "闯 关 成 功" : "闯 关 失 败", 300);
  if (now - endTime > 3000) {
    if (decidedWon_) {
      qe_SceneHosting.MiniGameResult = 1;
    } else {
      qe_SceneHosting.MiniGameResult = 0;
      GameNotice("被火烧伤...路人救至破庙...", 0);
    }
    LeaveGame();
  }
}
