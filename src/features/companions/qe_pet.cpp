#include "features/companions/qe_pet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/qe_notice.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_itempic.h"
#include "foundation/qe_sprite.h"
#include "map/qe_diamondgrid.h"
#include "map/qe_scenestate.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_uiservices.h"
#include "world/qe_groundhooks.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"
#include "world/qe_pathfind.h"
#include "world/qe_worldhelp.h"

namespace {

struct TPetRow {
  int32_t picture;
  // Variant A (scene kind 0 and other; kinds 1, 6, 8), variant B (kinds 0, 1, 6, 8, other): x, y, height.
  std::array<std::array<int16_t, 3>, 2> a;
  std::array<std::array<int16_t, 3>, 5> b;
};

// Rows of kinds 52001..52019.
const std::array<TPetRow, 19> kPetRows = {{
    {20504, {{{20, 10, 10}, {20, 10, 10}}}, {{{-20, -45, 10}, {-20, -17, 10}, {-20, -17, 10}, {-20, -17, 10}, {-20, -45, 10}}}},
    {20502, {{{18, 10, 10}, {18, 10, 10}}}, {{{-18, -45, 10}, {-18, -17, 10}, {-18, -17, 10}, {-18, -17, 10}, {-18, -45, 10}}}},
    {20500, {{{15, 5, 15}, {15, 5, 15}}}, {{{-15, -50, 15}, {-15, -15, 15}, {-15, -15, 15}, {-15, -15, 15}, {-15, -50, 15}}}},
    {20501, {{{15, -25, 40}, {15, 5, 25}}}, {{{-15, -75, 40}, {-15, -15, 25}, {-15, -15, 25}, {-15, -15, 25}, {-15, -75, 40}}}},
    {20503, {{{18, 5, 20}, {18, 5, 20}}}, {{{-18, -45, 20}, {-18, -17, 20}, {-18, -17, 20}, {-18, -17, 20}, {-18, -45, 20}}}},
    {20505, {{{25, 15, 25}, {25, 15, 25}}}, {{{-25, -60, 25}, {-25, -20, 25}, {-25, -20, 25}, {-25, -20, 25}, {-25, -60, 25}}}},
    {20506, {{{15, -26, 40}, {15, 5, 25}}}, {{{-15, -80, 40}, {-15, -20, 25}, {-15, -20, 25}, {-15, -20, 25}, {-15, -80, 40}}}},
    {20511, {{{20, 10, 10}, {20, 10, 10}}}, {{{-20, -45, 10}, {-20, -17, 10}, {-20, -17, 10}, {-20, -17, 10}, {-20, -45, 10}}}},
    {20507, {{{20, 5, 10}, {20, 5, 10}}}, {{{-20, -50, 10}, {-20, -17, 10}, {-20, -17, 10}, {-20, -50, 10}, {-20, -50, 10}}}},
    {20508, {{{20, 10, 10}, {20, 10, 10}}}, {{{-20, -45, 10}, {-20, -17, 10}, {-20, -17, 10}, {-20, -45, 10}, {-20, -45, 10}}}},
    {20509, {{{20, 10, 10}, {20, 10, 10}}}, {{{-20, -45, 10}, {-20, -17, 10}, {-20, -17, 10}, {-20, -45, 10}, {-20, -45, 10}}}},
    {20510, {{{30, -30, -10}, {30, -30, -10}}}, {{{-30, -30, -10}, {-25, -17, -10}, {-25, -17, -10}, {-25, -45, -10}, {-25, -45, -10}}}},
    {20512, {{{23, -35, 20}, {23, -35, 20}}}, {{{-25, -35, 20}, {-20, -35, 20}, {-20, -35, 20}, {-20, -35, 20}, {-25, -35, 20}}}},
    {20513, {{{20, 10, 10}, {20, 10, 10}}}, {{{-20, -45, 10}, {-20, -17, 10}, {-20, -17, 10}, {-20, -45, 10}, {-20, -45, 10}}}},
    {20514, {{{20, 10, 10}, {20, 10, 10}}}, {{{-20, -18, 10}, {-20, -17, 10}, {-20, -17, 10}, {-20, -18, 10}, {-20, -18, 10}}}},
    {20515, {{{20, 10, 10}, {20, 10, 10}}}, {{{-20, -45, 10}, {-20, -17, 10}, {-20, -17, 10}, {-20, -45, 10}, {-20, -45, 10}}}},
    {20516, {{{20, 10, 10}, {20, 10, 10}}}, {{{-20, -58, 10}, {-20, -30, 10}, {-20, -30, 10}, {-20, -45, 10}, {-20, -45, 10}}}},
    {20517, {{{20, 10, 10}, {20, 10, 10}}}, {{{-20, -45, 10}, {-20, -17, 10}, {-20, -17, 10}, {-20, -45, 10}, {-20, -45, 10}}}},
    {20518, {{{15, -25, 40}, {30, 20, 25}}}, {{{15, -25, 40}, {30, 20, 25}, {30, 20, 25}, {30, 20, 25}, {15, -25, 40}}}},
}};

const char* const kPetLines[7][7] = {
    {"你好！你好！", "来！来！来！我们一起玩！", "啦~~啦~~啦~~心情好，唱唱歌。", "祝~~世界和平~~~", "主人！我好喜欢你！",
     "能做你的Q宝，真的好幸福喔！", "主人！主人！我爱你唷！"},
    {"我是最Q的Q宝，要多多爱护我喔！", "你在看我水汪汪的大眼睛吗？", "我看起来可爱吗？", "好困喔", "好想出去玩！",
     "偷偷..睡一下…….", "有没有刺激的事情发生？"},
    {"呜~~呜~~呜~~主人都欺负我！", "今天的天空，看起来特别blue！", "为什么要这样伤害我的心？", "我的主人一点都不了解我。",
     "呜………主人都不让我出去玩！", "唉~~我心里的忧郁，主人都不明白。", "!@#$%^&*"},
    {"看什么！想PK吗？", "不要摸我！我会咬人！", "气死我！吼~~吼~~吼~~~~", "如果想讨打，你可以再靠近我。",
     "做你的Q宝真的有够悲哀的~~~", "还吵！小心我咬你喔！", "!@#$%^&*"},
    {"我病了！我觉得好难过喔！", "我的头晕晕的！不想吃东西！", "我觉得好累！主人我们可不可以休息一下？",
     "呜~~~都是主人没照顾好我，害我生病了！", "不要跟我说话,我不舒服", "医生呢? 医生在那里", "!@#$%^&*"},
    {"我好饿！我好饿！", "我好几餐没吃了！", "咕噜~~咕噜~~Q宝饿饿….", "主人！我们什么时候可以吃饭？", "吼~~给我食物，不然咬你！",
     "主人大大，你今天还没喂我喔！", "主人，我还不算胖，为什么不给我吃呢？"},
    {"？？？", "呀～呀～呀～", "汪！汪！汪！", "沙..沙..沙...", "吼！！！", "叽！吱！叽！", "嘶～嘶～嘶～"},
};

const char* const kPetCries[9] = {"呼～呼～呼", "呼噜.. 呼噜..", "吼！！！", "吼！！！", "嗷！嗷！嗷！ ",
                                  "? ? ?",     "呦～呦～呦",     "咩..咩..咩...", "沙..沙..沙..."};

int32_t BubbleOffsetY(int32_t kind, int32_t previous) {
  switch (kind) {
    case 52004: return -55;
    case 52007: case 52019: return -78;
    case 52003: case 52014: return -88;
    case 52006: return -98;
    case 52002: case 52005: return -108;
    case 52011: return -130;
    default: return kind >= 52001 && kind <= 52019 ? -110 : previous;
  }
}

int SceneKind() { return CurrentSceneKind(); }

bool OwnerOnCart(const Tqe_Man* owner) { return owner && owner->CartId != 0; }

}  // namespace

bool PetKindRow(int32_t kind, uint8_t variant, int sceneKind, int32_t& picture, int32_t& ox, int32_t& oy,
                int32_t& height) {
  if (kind < 52001 || kind > 52019) return false;
  const TPetRow& r = kPetRows[static_cast<size_t>(kind - 52001)];
  picture = r.picture;
  const std::array<int16_t, 3>* t = nullptr;
  if (variant == 0) {
    t = &r.a[sceneKind == 1 || sceneKind == 6 || sceneKind == 8 ? 1 : 0];
  } else {
    const int col = sceneKind == 0 ? 0 : sceneKind == 1 ? 1 : sceneKind == 6 ? 2 : sceneKind == 8 ? 3 : 4;
    t = &r.b[static_cast<size_t>(col)];
  }
  ox = (*t)[0];
  oy = (*t)[1];
  height = (*t)[2];
  return true;
}

int32_t PetPictureOfKind(int32_t kind) {
  return kind >= 52001 && kind <= 52019 ? kPetRows[static_cast<size_t>(kind - 52001)].picture : 0;
}

int PetGrowthStage(int32_t growth) {
  if (growth >= 100000) return 2;
  if (growth >= 80000) return 3;
  if (growth >= 40000) return 4;
  if (growth >= 10000) return 1;
  return 0;
}

const char* PetLine(int group, int line) {
  if (group < 0 || group > 6 || line < 0 || line > 6) return "";
  return kPetLines[group][line];
}
const char* PetCry(int index) { return index >= 0 && index < 9 ? kPetCries[index] : ""; }

uint32_t& PetAwayStartTime() {
  static uint32_t start = 0;
  return start;
}

Tzu_Pet* OwnPet() { return qe_Mans && qe_Mans->MyRole ? qe_Mans->MyRole->Pet : nullptr; }

Tzu_Pet::Tzu_Pet(Tqe_Man* owner) : Owner(owner) {
  LastNeedsTick = CurrentTimeMs;
  WalkStart = LastFrameTime = CurrentTimeMs;
}

bool Tzu_Pet::IsOwn() const { return Owner && qe_Mans && qe_Mans->MyRole == Owner; }

void Tzu_Pet::SetKind(int32_t kind) { SetKindVariant(kind, static_cast<uint8_t>(GroundRandom(2)), SceneKind()); }

void Tzu_Pet::SetKindVariant(int32_t kind, uint8_t variant, int sceneKind) {
  Kind = kind;
  int32_t picture = 0, ox = 0, oy = 0, h = 0;
  if (!PetKindRow(kind, variant, sceneKind, picture, ox, oy, h)) return;
  Variant = variant ? 1 : 0;
  Picture = picture;
  PlaceX = ox;
  PlaceY = oy;
  Height = h;
  BubbleDy = BubbleOffsetY(kind, BubbleDy);
}

void Tzu_Pet::PlaceBeside(int32_t x, int32_t y, int sceneKind, int32_t& px, int32_t& py) const {
  const int d = Owner ? Owner->Direction : 0;
  const int32_t ox = PlaceX, oy = PlaceY, h = Height;
  px = x;
  py = y;
  if (sceneKind == 0) {
    switch (d) {
      case 0: px = x - 2 * ox; py = y - 3 * h / 2; break;
      case 4: px = x - 2 * ox; py = y - h; break;
      case 1: case 5: px = x - ox; py = y + oy; break;
      case 2: case 6: px = x; py = y + oy; break;
      default: px = x + ox; py = y + oy; break;
    }
  } else if (sceneKind == 1 || sceneKind == 6 || sceneKind == 8) {
    switch (d) {
      case 0: px = x - 3 * ox; py = y - 3 * h / 2; break;
      case 4: px = x - 3 * ox; py = y - h; break;
      case 1: case 5: px = x - 2 * ox; py = y + 2 * oy; break;
      case 2: case 6: px = x; py = y + 3 * oy; break;
      default: px = x + 2 * ox; py = y + 2 * oy; break;
    }
  }
}

void Tzu_Pet::FollowTo(int32_t x, int32_t y) {
  int32_t px = 0, py = 0;
  PlaceBeside(x, y, SceneKind(), px, py);
  WalkTo(px, py);
}

void Tzu_Pet::StandBesideOwner() {
  if (!Owner) return;
  X = Owner->GetX();
  Y = Owner->GetY();
  FollowTo(X, Y);
  X = StartX = TargetX;
  Y = StartY = TargetY;
  Direction = static_cast<uint8_t>(Owner->Direction & 7);
  Walking = 0;
}

void Tzu_Pet::WalkTo(int32_t x, int32_t y) {
  x = std::clamp(x, 0, 65535);
  y = std::clamp(y, 0, 65535);
  const int kind = SceneKind();
  if ((kind == 0 || kind == 1) && qe_MapCtrl && WalkGridLoaded(kind)) {
    uint16_t fx = static_cast<uint16_t>(x), fy = static_cast<uint16_t>(y);
    if (qe_MapCtrl->FindFreeSpot(fx, fy, 50)) {
      x = fx;
      y = fy;
    }
  }
  // On the diamond grids a place the own man cannot reach nearby becomes the cell he stands on.
  const Tqe_Man* own = qe_Mans ? qe_Mans->MyRole : nullptr;
  const TDiamondGrid* grid = kind == 6 || kind == 8 ? DiamondGridOf(kind) : nullptr;
  if (grid && qe_MapCtrl && own &&
      !qe_MapCtrl->IsNearReachable(static_cast<uint16_t>(x), static_cast<uint16_t>(y), own->X, own->Y))
    grid->SnapToCell(own->X, own->Y, x, y);
  TargetX = x;
  TargetY = y;
  StartX = X;
  StartY = Y;
  WalkStart = CurrentTimeMs;
  Direction = static_cast<uint8_t>(Tqe_Man::DirectionTo(X, Y, x, y) & 7);
  Walking = 1;
}

void Tzu_Pet::Stop() {
  TargetX = StartX = X;
  TargetY = StartY = Y;
  WalkStart = CurrentTimeMs;
  Walking = 0;
}

void Tzu_Pet::Update() {
  const uint32_t now = CurrentTimeMs;
  TickNeeds();
  int32_t v = 40;
  if (Owner) v += ManHooks().GroupSpeed(*Owner, Owner->Speed);
  if (Walking) {
    const int64_t dx = TargetX - StartX, dy = TargetY - StartY;
    if (dx == 0 && dy == 0) {
      Walking = 0;
      return;
    }
    if (dx < -3000 || dx >= 3000 || dy < -3000 || dy >= 3000) {
      X = TargetX;
      Y = TargetY;
      Walking = 0;
      return;
    }
    const int64_t t = static_cast<int64_t>(now - WalkStart);
    const double dist = std::sqrt(static_cast<double>(dx * dx + dy * dy));
    int32_t nx = static_cast<int32_t>(std::trunc(StartX + static_cast<double>(dx * v * t) / (dist * 2000.0)));
    int32_t ny = static_cast<int32_t>(std::trunc(StartY + static_cast<double>(dy * v * t) / (dist * 2000.0)));
    if ((nx + ny) % 2 != 0 && nx + ny > 0) ++nx;
    nx = dx >= 0 ? std::min(nx, TargetX) : std::max(nx, TargetX);
    ny = dy >= 0 ? std::min(ny, TargetY) : std::max(ny, TargetY);
    const auto restart = [&] {
      StartX = X;
      StartY = Y;
      WalkStart = now;
    };
    if (X <= TargetX ? nx >= X : nx < X) X = nx;
    else restart();
    if (Y <= TargetY ? ny >= Y : ny < Y) Y = ny;
    else restart();
    if (X == TargetX && Y == TargetY) Walking = 0;
  }
  const int32_t interval = Walking ? 26000 / std::max(v, 1) : FrameInterval;
  if (FrameInterval != 0 && static_cast<int64_t>(now - LastFrameTime) > interval) {
    LastFrameTime = now;
    if (++Frame >= FrameCount) Frame = 0;
  }
  if (BubbleShown && now - BubbleStart > 2000) {
    BubbleShown = 0;
    BubbleText.clear();
  }
  // Away: the pet wanders off in its direction until it is out of sight.
  if (Away && !OutOfSight && (SceneKind() == 0 || SceneKind() == 1)) {
    static const int16_t steps[8][2] = {{0, -30}, {-40, -30}, {-40, 0}, {-40, 30}, {0, 30}, {40, 30}, {40, 0}, {40, -30}};
    // A new step once the last one is walked, so that the pet keeps moving at its speed.
    if (!Walking) StepOnGrid(SceneKind(), X + steps[Direction & 7][0], Y + steps[Direction & 7][1]);
  }
}

void Tzu_Pet::StepOnGrid(int kind, int32_t tx, int32_t ty) {
  // The finder's window over the view: scene maps 41 x 31 cells of 20 px, tile maps 51 x 39 of 16 px; the
  // pet must stay in the band of cells 3..15 (scene) or 3..19 (tile).
  const bool scene = kind == 1;
  const int32_t cell = scene ? 20 : 16, columns = scene ? 41 : 51, rows = scene ? 31 : 39, band = scene ? 15 : 19;
  static Tqe_FindPath finders[2];
  Tqe_FindPath& finder = finders[scene ? 1 : 0];
  if (finder.Columns != columns) {
    finder.Init(columns, rows);
    finder.SetCapacity(columns * rows);
  }
  const int32_t oc = qe_MapCtrl ? qe_MapCtrl->OriginX / cell : 0, orow = qe_MapCtrl ? qe_MapCtrl->OriginY / cell : 0;
  const TCell from{X / cell - oc, Y / cell - orow}, to{tx / cell - oc, ty / cell - orow};
  if (from == to) return WalkTo(tx, ty);
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < columns; ++c)
      finder.SetCell({c, r}, IsWalkCellBlocked(kind, {c + oc, r + orow}) ? Tqe_FindPath::kBlocked : int16_t{0});
  if (from.Column < 3 || from.Column > band || from.Row < 3 || from.Row > band) {
    OutOfSight = 1;
    return;
  }
  finder.TraceLine(from, to);
  const int32_t n = finder.PathCount;
  if (n > 1 && finder.Path[static_cast<size_t>(n - 1)] == to) return WalkTo(tx, ty);
  if (finder.GetCell(to) == Tqe_FindPath::kBlocked) {
    OutOfSight = 1;
    if (n >= 2) WalkTo(tx, ty);
    return;
  }
  if (finder.FindPath(from, to) || n >= 2) WalkTo(tx, ty);
}

void Tzu_Pet::SayInChat(const std::string& text, int kind) {
  const uint8_t channel = kind == 0 ? 11 : kind == 1 ? 14 : 10;
  GameChatLine("<Q宝讯息>" + text, channel, true, -1);
}

void Tzu_Pet::TickNeeds() {
  if (!IsOwn() || !qe_Role || !qe_Role->SelectedPet()) return;
  Tqe_Role& r = *qe_Role;
  const uint32_t now = CurrentTimeMs;
  if (now - LastNeedsTick > NeedsInterval) {
    uint8_t s = r.GetPetSatiety();
    if (!Seclusion) {
      if (s > 0) --s;
      if (s > 0) --s;
      r.SetPetByte(&Tqe_PetSlot::satiety, s);
      Satiety = s;
    }
    if (s == 0) {
      const uint8_t m = r.GetPetMoodPoints(), t = r.GetPetTameness();
      if (m > 0) r.SetPetByte(&Tqe_PetSlot::moodPoints, static_cast<uint8_t>(m - 1));
      if (t > 0) r.SetPetByte(&Tqe_PetSlot::tameness, static_cast<uint8_t>(t - 1));
      MoodValue = r.GetPetMoodPoints();
      Tameness = r.GetPetTameness();
    }
    if (!Seclusion) {
      const std::string name = r.GetPetName();
      if (s < 31) {
        GameNotice(name + "需要喂食......", 0);
        if (s == 0) SayInChat(name + "饿到快生病了!", 2);
      } else if (s <= 50) {
        SayInChat(name + "肚子饿了......", 1);
      }
      const int f = static_cast<int>(r.GetPetFatigue() * 100 / 200);
      if (f >= 60 && f <= 89) {
        SayInChat(name + "宠物看起来有点疲倦!", 1);
      } else if (f >= 90 && f <= 99) {
        SayInChat(name + "宠物看起来很累的样子", 1);
        GameNotice("宠物需要休息........  宠物需要休息........", 0);
      } else if (f == 100) {
        SayInChat(name + "宠物累到快要生病!", 2);
      }
    }
    LastNeedsTick = now;
  }
  const uint8_t m = r.GetPetMoodPoints();
  if (m <= 100) {
    const uint8_t code = m < 25 ? 3 : m < 50 ? 4 : m <= 75 ? 0 : 2;
    r.SetPetByte(&Tqe_PetSlot::mood, code);
    Mood = code;
  }
}

uint32_t Tzu_Pet::ErrandWait(int level, int speed) {
  // A level and speed of 0 together wait the longest errand.
  const int sum = level + speed;
  int w = sum <= 0 ? 278 : static_cast<int>(std::lround(2500.0 / sum));
  w = std::clamp(w, 10, 278);
  return static_cast<uint32_t>(w) * 1000 + 2000;
}

bool Tzu_Pet::IsAwayOver(uint32_t start) {
  const uint32_t now = CurrentTimeMs;
  const int64_t since = static_cast<int64_t>(now - start);
  bool over = false;
  if (PlayTimer) {
    over = Play && (ElapsedAway > 22000 || since > 22000 - ElapsedAway);
  } else {
    int level = 0;
    for (int i = 0; i < 6; ++i)
      if (Errands[static_cast<size_t>(i)]) {
        level = qe_Role ? Tqe_Role::PetSkillLevel(qe_Role->GetPetSkillExp(i + 1)) : 0;
        break;
      }
    const int speed = qe_Role ? qe_Role->GetPetSpeed() : 0;
    const int64_t d = ErrandWait(level, speed);
    over = ElapsedAway > d || since > d - ElapsedAway;
  }
  if (over && Rearm) {
    AwayWatchStart = now;
    Rearm = 0;
  }
  return over;
}

bool Tzu_Pet::OwnerShowsPet() const {
  if (!Owner) return false;
  if ((Owner->StatusByte1 & 63) == 10) return false;
  if (OwnerOnCart(Owner)) return false;
  if (!IsOwn() && Owner->AppearHold && CurrentTimeMs - Owner->AppearHoldStart < 2000) return false;
  const Tqe_Man* own = qe_Mans ? qe_Mans->MyRole : nullptr;
  if (own && own->NowMap >= 17011 && own->NowMap <= 17090) return false;
  return true;
}

void Tzu_Pet::Draw(int32_t vx, int32_t vy) {
  // The own pet's absence is over: the server hears of it every 3,000 ms until it ends the absence.
  if (!Seclusion && Away && PetAwayStartTime() != 0 && IsOwn() && IsAwayOver(PetAwayStartTime()) &&
      CurrentTimeMs - AwayWatchStart >= 3000) {
    Rearm = 1;
    AwayWatchStart = CurrentTimeMs;
    if (qe_MsgSender) qe_MsgSender->SendKind9722();
  }
  if (X - vx > 900 || X - vx < -100 || Y - vy > 600 || Y - vy < 0) OutOfSight = 1;
  if (!Away) OutOfSight = 0;
  if ((OutOfSight && Away) || Seclusion) return;
  if (Returning && Owner) {
    X = Owner->X + 250;
    Y = Owner->Y + 250;
    Returning = 0;
    ReturnNotice = 1;
    ReturnTime = CurrentTimeMs;
    FollowTo(Owner->X, Owner->Y);
  }
  if (!OwnerShowsPet() || !mainrole || Picture <= 0) return;
  const int kind = SceneKind();
  const int action = Walking ? 1 : 2;
  const bool small = kind == 0 || (qe_SceneCtrl && qe_SceneCtrl->SmallFigures != 0);
  if (kind != 0 && kind != 1 && kind != 6 && kind != 8) return;
  if (small)
    mainrole->DrawFigureSmall(X - vx, Y - vy, this, Picture, action, Direction, Frame, qe_ScreenPic, 0, 0, true, true,
                              0, 0);
  else
    mainrole->DrawFigure(X - vx, Y - vy, this, Picture, action, Direction, Frame, qe_ScreenPic, 0, 0, true, true, 0,
                         0);
  // The two glowing kinds shine at night (double hours 10..1).
  const uint8_t hour = qe_SceneState ? qe_SceneState->DoubleHour : 0;
  if ((Picture == 20507 || Picture == 20508) && (hour <= 1 || hour >= 10) && (kind == 0 || kind == 1)) {
    const int stage = PetGrowthStage(qe_Role ? qe_Role->GetPetGrowth() : 0);
    DrawHalo(stage, X - vx, Y - (kind == 0 ? 20 : 50) - vy);
  }
}

void Tzu_Pet::DrawHalo(int stage, int32_t x, int32_t y) const {
  const Tqe_Man* own = qe_Mans ? qe_Mans->MyRole : nullptr;
  if (stage < 1 || stage > 4 || !qe_SceneState || !own || qe_SceneState->MapId != own->NowMap) return;
  GlowIntoLightMap(qe_LightMasks[static_cast<size_t>(stage - 1)][Frame & 1u], x, y);
}

void Tzu_Pet::DrawOverlay(int32_t vx, int32_t vy) const {
  if (!qe_Chinese) return;
  plat::SurfaceView dst = UiBackSurface();
  if (!BubbleText.empty()) {
    const int32_t bx = X + BubbleDx - vx, by = Y + BubbleDy - vy;
    qe_Chinese->DrawText(bx + 10, by + 8, 1, 0x07FF, 0, 128, 18, Name, dst, true);
    qe_Chinese->DrawText(bx + 6, by + 26, 1, 0xFFFF, 0, 168, 18, BubbleText, dst, true);
  }
  if (IsOwn() && ReturnNotice) {
    auto* self = const_cast<Tzu_Pet*>(this);
    const uint32_t e = CurrentTimeMs - ReturnTime;
    if (e >= 15000) {
      self->ReturnNotice = 0;
      return;
    }
    self->FacePicture = UiPictures().IndexOfPicture(GoodSpirits ? "ptface1" : "ptface2");
    const int32_t sx = X - vx, sy = Y - vy;
    const int32_t frame = static_cast<int32_t>((e / 200) % 4);
    UiDrawPicturePart(FacePicture, sx - 50, sy - 125, plat::Rect{frame * 88, 0, frame * 88 + 88, 88}, true);
    if (e % 2 == 0)
      qe_Chinese->DrawText(sx - 65, sy - 145, 1, 0xFFFF, 0, 128, 18,
                           GoodSpirits ? "Q宝回来了精神看起来很不错" : "Q宝回来了精神看起来不是很好!", dst, true);
  }
}

void Tzu_Pet::DrawHoverPlate(int32_t vx, int32_t vy) const {
  if (!qe_Chinese) return;
  plat::SurfaceView dst = UiBackSurface();
  const bool own = IsOwn() && qe_Role && qe_Role->SelectedPet();
  const int s = own ? qe_Role->GetPetSatiety() : 100;
  const uint16_t colour = s <= 30 ? 0xF800 : s <= 50 ? 0xFFE0 : 0x07E0;
  const int32_t x = X - vx - 4 * static_cast<int32_t>(Name.size()), y = Y - vy - 68;
  qe_Chinese->DrawText(x, y, 1, colour, 0, 200, 15, Name, dst, true);
  if (!own) return;
  qe_Chinese->DrawText(x, y - 40, 1, 0xFFE0, 0, 200, 15, "饱食度" + std::to_string(qe_Role->GetPetSatiety()), dst, true);
  qe_Chinese->DrawText(x, y - 20, 1, 0xFFE0, 0, 200, 15, "疲劳值" + std::to_string(qe_Role->GetPetFatigue()), dst, true);
}

std::string Tzu_Pet::ChooseLine() const {
  if (IsOwn()) {
    int group = 1;
    const uint8_t health = qe_Role ? qe_Role->GetPetHealth() : Health;
    const uint8_t satiety = qe_Role ? qe_Role->GetPetSatiety() : Satiety;
    const uint8_t mood = qe_Role ? qe_Role->GetPetMood() : Mood;
    if (health == 1) group = 4;
    else if (satiety < 50) group = 5;
    else if (mood == 2) group = 0;
    else if (mood == 4) group = 2;
    else if (mood == 3) group = 3;
    return PetLine(group, GroundRandom(7));
  }
  const int index = Kind - 52001;
  if (index >= 10 && index <= 18) return PetCry(index - 10);
  if (index >= 0 && index <= 6) return PetLine(6, index);
  return {};
}

void Tzu_Pet::ShowBubble(const std::string& text) {
  BubbleDy = BubbleOffsetY(Kind, BubbleDy);
  BubbleDx = -53;
  BubbleShown = 1;
  BubbleStart = CurrentTimeMs;
  BubbleText = text;
}

void Tzu_Pet::Speak() {
  if (OwnerOnCart(Owner)) return;
  const std::string line = ChooseLine();
  if (!line.empty()) ShowBubble(line);
}

void SendItemOnManRequest(const Tqe_Man& man, uint8_t sub, uint8_t variant) {
  if (!qe_MsgSender) return;
  const auto id = static_cast<uint32_t>(man.Id);
  qe_MsgSender->SendKind9896(std::string{static_cast<char>(sub), '\0', static_cast<char>(variant),
                                         static_cast<char>(id & 0xFF), static_cast<char>((id >> 8) & 0xFF),
                                         static_cast<char>((id >> 16) & 0xFF), static_cast<char>(id >> 24)});
}
