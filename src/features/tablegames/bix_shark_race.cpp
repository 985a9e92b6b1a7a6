#include "features/tablegames/bix_shark_race.h"

#include <algorithm>
#include <cmath>

#include "core/qe_dispatch.h"
#include "core/qe_fieldfmt.h"
#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/companions/qe_sharkarena.h"
#include "features/minigames/qe_minigames.h"
#include "features/tablegames/bix_kit.h"
#include "features/tablegames/bix_shark_games.h"
#include "foundation/qe_file.h"
#include "foundation/qe_log.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_bix.h"
#include "ui/qe_light.h"

TBix_SharkRace* TBix_SharkRace::Instance = nullptr;

namespace {

constexpr uint8_t kRaceKind = 172;
constexpr size_t kSetUpEntry = 14, kProgressEntry = 15, kFinishEntry = 8;
constexpr double kMaxSpeedValue = 100000.0;
const char* const kRaceNumerals[10] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};

void RaceWarn(uint8_t subCode, const std::string& what) {
  WriteWarningLog("kind 172 sub-code " + std::to_string(subCode) + ": " + what);
}

std::string RaceNumeral(int n) { return n >= 1 && n <= 10 ? kRaceNumerals[n - 1] : std::to_string(n); }

bool SaneSpeed(double v) { return std::isfinite(v) && v >= 0 && v <= kMaxSpeedValue; }

void RaceText(int x, int y, uint16_t colour, int wrap, int lineHeight, const std::string& text) {
  if (qe_Chinese && ScenePicture().Loaded())
    qe_Chinese->DrawTextLargeToPic(x, y, 0, colour, 0, wrap, lineHeight, text, ScenePicture(), true);
}

std::unique_ptr<Tqe_Mem8bit> RacePicture(const char* name) {
  Tqe_MrgFile mrg(kSharkArchive, MrgMissing::Empty);
  return LoadArchivePicture(mrg, name);
}

uint32_t OwnCharacterId() { return qe_Role ? static_cast<uint32_t>(qe_Role->ownId) : 0; }

}  // namespace

int32_t SharkRaceRemaining(int stage, int distance) {
  int32_t r = 4000 - stage * 1000 - static_cast<int32_t>(std::rint(distance * 1.6666666666666667));
  return r - (r % 500) + 500;
}

TBix_SharkRace::TBix_SharkRace() {
  Instance = this;
  static const char* const names[5] = {"F_S_Threshold", "F_S_Deep", "F_S_Deep", "F_S_Shoal", "F_S_destination"};
  static const uint8_t kinds[5] = {0, 1, 1, 1, 0};
  for (int i = 0; i < 5; ++i) {
    TBix_GameUnit& s = Segments[static_cast<size_t>(i)];
    s.Create(names[i], 3, TSharkOwner::Race);
    s.Place(85, 0, 630, 470, 1, kinds[i]);
    s.Speed = 6;
  }
  FrameOverlay = RacePicture("F_S_BF");
  Countdown = std::make_unique<TBix_Num>(0);
  Countdown->SetRect(400, 235, 55, 55);
  Countdown->OnTimeout = [this] { StartRace(); };
  Countdown->Start(5);
  Phase = 1;
  Segment = 0;
  Gate.Create("A_S_Paling", 8, TSharkOwner::Race);
  Gate.Place(407, 95, 148, 296, 0, 7);
  for (int i = 0; i < 4; ++i) {
    TBix_GameUnit& b = Balls[static_cast<size_t>(i)];
    b.Create("A_S_EndBall", 8, TSharkOwner::Race);
    b.Place(155, 95 + 65 * i, 62, 61, 0, 8);
    b.FrameInterval = 300 + static_cast<uint32_t>(FeatureRandom().Below(200));
    b.Speed = 200;
  }
  for (TBix_GameUnit& o : Obstacles) {
    o.Create("F_S_Branch1", 1, TSharkOwner::Race);
    o.Place(0, 0, 0, 0, 1, 2);
    o.Speed = 5;
  }
  {
    Tqe_MrgFile mrg(kSharkArchive, MrgMissing::Empty);
    BiteAnimation = std::make_unique<TBix_Ani>(mrg, "A_S_Atk", 16, 1);
  }
  BiteAnimation->Mode = 2;
  BiteFlash = RacePicture("F_S_AniF");
  BallsPushed = 0;
  JumpTarget = -1;
}

TBix_SharkRace::~TBix_SharkRace() {
  if (Instance == this) Instance = nullptr;
}

int TBix_SharkRace::IndexOfRacer(uint32_t id) const {
  for (int i = 0; i < RacerCount; ++i)
    if (Racers[static_cast<size_t>(i)].Id == id) return i;
  return -1;
}

int32_t TBix_SharkRace::LaneY(int lane, int count) const {
  if (Phase == 1 || Phase == 4) return 90 + lane * (270 / (count + 1)) - 12;
  if (Phase == 3) return 90 + lane * (290 / (count + 1)) - 12;
  return -12;
}

void TBix_SharkRace::FreezeRacers() {
  for (auto& s : RacerSprites) s->Frozen = 1;
}

TBix_GameUnit* TBix_SharkRace::Own() {
  return OwnRacing && OwnIndex < RacerSprites.size() ? RacerSprites[OwnIndex].get() : nullptr;
}

void TBix_SharkRace::StartRace() {
  Phase = 2;
  for (auto& s : RacerSprites) {
    s->FrameInterval = static_cast<uint32_t>(650 - s->Speed);
    s->Pace = 200;
  }
}

void TBix_SharkRace::ApplyMessage(uint8_t subCode, std::string_view body) {
  TMsgBody in(body);
  switch (subCode) {
    case 28: return SetUp(body);
    case 31: {
      const uint32_t id = in.U32();
      const int i = IndexOfRacer(id);
      if (i < 0) return;
      Racers[static_cast<size_t>(i)].GaveUp = 1;
      GameNotice(Racers[static_cast<size_t>(i)].Name + "放弃比赛！", 0);
      return;
    }
    case 32: return Progress(body);
    case 33: return Finish(body);
    case 36: {
      const uint32_t id = in.U32();
      if (const int i = IndexOfRacer(id); i >= 0) JumpTarget = i;
      return;
    }
    case 37: {
      const uint32_t biter = in.U32(), bitten = in.U32();
      if (BiteAnimation) BiteAnimation->Start(230, 75, 100, 0);
      const int a = IndexOfRacer(biter), b = IndexOfRacer(bitten);
      if (a >= 0 && b >= 0)
        GameNotice(Racers[static_cast<size_t>(b)].Name + " 遭 " + Racers[static_cast<size_t>(a)].Name + "咬伤速度减慢", 0);
      return;
    }
    default: return;
  }
}

void TBix_SharkRace::SetUp(std::string_view body) {
  TMsgBody course(body);
  const uint8_t segments[3] = {course.U8(), course.U8(), course.U8()};
  Racers = {};
  RacerCount = 0;
  OwnIndex = 0;
  OwnRacing = false;
  for (size_t i = 0; i < 3; ++i) CourseSegments[i] = segments[i];
  const uint32_t own = OwnCharacterId();
  size_t at = 3;
  for (; at + kSetUpEntry <= body.size() && RacerCount < kMaxRacers; at += kSetUpEntry) {
    TMsgBody in(body, at);
    TRacerRecord r;
    r.Stage = static_cast<uint8_t>(CourseSegments[0]);
    r.Lane = in.U8();
    r.Id = in.U32();
    r.Colour = in.U8();
    r.SpeedValue = in.F64();
    if (!SaneSpeed(r.SpeedValue)) {
      RaceWarn(28, "racer speed refused");
      continue;
    }
    if (IndexOfRacer(r.Id) >= 0) {
      RaceWarn(28, "racer listed twice");
      continue;
    }
    r.Name = SharkArenaMemberName(r.Id);
    if (own != 0 && r.Id == own) {
      OwnIndex = static_cast<uint8_t>(RacerCount);
      OwnRacing = true;
    }
    Racers[static_cast<size_t>(RacerCount++)] = r;
  }
  if (at < body.size()) RaceWarn(28, "racer entries past the whole ones dropped");
  RacerSprites.clear();
  JumpAnimations.clear();
  const int n = RacerCount;
  if (n == 0) {
    Phase = 1;
    return;
  }
  Tqe_MrgFile mrg(kSharkArchive, MrgMissing::Empty);
  for (int i = 0; i < n; ++i) {
    const TRacerRecord& r = Racers[static_cast<size_t>(i)];
    const std::string picture = SharkColourPicture(r.Colour);
    auto s = std::make_unique<TBix_GameUnit>();
    s->Create(picture, 8, TSharkOwner::Race);
    s->Place(580, LaneY(r.Lane, n), 123, 50, 0, 6);
    s->Pace = 100;
    s->PaceScale = r.SpeedValue * 2;
    RacerSprites.push_back(std::move(s));
    auto jump = std::make_unique<TBix_Ani>(mrg, picture + "J", 16, 1);
    jump->Mode = 2;
    JumpAnimations.push_back(std::move(jump));
  }
  Phase = 1;
}

void TBix_SharkRace::Progress(std::string_view body) {
  const int n = RacerCount;
  if (n == 0 || RacerSprites.size() != static_cast<size_t>(n)) return;
  for (size_t at = 0; at + kProgressEntry <= body.size(); at += kProgressEntry) {
    TMsgBody in(body, at);
    const uint32_t id = in.U32();
    const double speed = in.F64();
    const uint8_t stage = in.U8();
    const uint16_t distance = in.U16();
    const int i = IndexOfRacer(id);
    if (i < 0) {
      if (at == 0) return;  // nothing changes
      break;
    }
    if (!SaneSpeed(speed)) {
      RaceWarn(32, "racer speed refused");
      continue;
    }
    TRacerRecord& r = Racers[static_cast<size_t>(i)];
    r.SpeedValue = speed;
    r.Stage = stage;
    r.Distance = distance;
    TBix_GameUnit& s = *RacerSprites[static_cast<size_t>(i)];
    s.PaceScale = speed;
    uint32_t interval = speed < 30 ? 200 : speed < 40 ? 175 : speed < 50 ? 150 : speed < 60 ? 125 : 100;
    s.FrameInterval = interval - static_cast<uint32_t>(FeatureRandom().Below(25));
  }
  const TRacerRecord* own = OwnRacing ? &Racers[OwnIndex] : nullptr;
  const int ownStage = own ? own->Stage : 0, ownDistance = own ? own->Distance : 0;
  Remaining = SharkRaceRemaining(ownStage, ownDistance);
  for (int i = 0; i < n; ++i) {
    TRacerRecord& r = Racers[static_cast<size_t>(i)];
    int rank = 1;
    for (int k = 0; k < n; ++k) {
      const TRacerRecord& o = Racers[static_cast<size_t>(k)];
      if (k == i || o.GaveUp) continue;
      if (o.Stage > r.Stage || (o.Stage == r.Stage && o.Distance > r.Distance)) ++rank;
    }
    r.Rank = static_cast<uint8_t>(rank);
  }
  if (own) OwnRank = own->Rank;
  TBix_GameUnit* ownSprite = Own();
  if (Phase == 1 || Phase == 2) {
    Phase = 3;
    if (ownSprite) ownSprite->Frozen = 0;
    for (int i = 0; i < n; ++i)
      RacerSprites[static_cast<size_t>(i)]->Launch(715, LaneY(Racers[static_cast<size_t>(i)].Lane, n), 0);
  }
  const uint8_t previous = Segment;
  if (ownStage >= 1 && ownStage <= 3) {
    const int32_t next = CourseSegments[static_cast<size_t>(ownStage - 1)];
    if (next >= 0 && next <= 4) Segment = static_cast<uint8_t>(next);
  }
  if (Segment != previous) {
    if (ownSprite) ownSprite->Frozen = 0;
    for (int i = 0; i < n; ++i) {
      const TRacerRecord& r = Racers[static_cast<size_t>(i)];
      const int32_t x = r.Stage == ownStage ? 715 + ownDistance - r.Distance : r.Stage > ownStage ? -38 : 838;
      RacerSprites[static_cast<size_t>(i)]->Launch(x, LaneY(r.Lane, n), 0);
    }
    if (Segment != 1)
      for (TBix_GameUnit& o : Obstacles) o.Visible = 0;
  }
  const bool following = ownSprite && ownSprite->Frozen;
  for (int i = 0; i < n; ++i) {
    const TRacerRecord& r = Racers[static_cast<size_t>(i)];
    TBix_GameUnit& s = *RacerSprites[static_cast<size_t>(i)];
    const bool isOwn = own && i == OwnIndex;
    if (following) {
      if (!isOwn) {
        s.Tx = ownSprite->Cx - (r.Distance - ownDistance);
        s.PaceScale = std::fabs(r.SpeedValue - own->SpeedValue);
        s.Pace = s.PaceScale > 10 ? static_cast<int32_t>(10000 / s.PaceScale) : 10000;
      }
    } else {
      s.Tx = r.GaveUp ? 838 : 715 - r.Distance;
      s.PaceScale = r.SpeedValue;
      s.Pace = 90;
    }
    if (own && !isOwn && r.Stage != ownStage) {
      s.Tx = r.Stage < ownStage ? 838 : -38;
      s.PaceScale = r.SpeedValue;
      s.Pace = 90;
    }
  }
}

void TBix_SharkRace::Finish(std::string_view body) {
  const int n = RacerCount;
  Phase = 4;
  for (int i = 0; i < n && static_cast<size_t>(i) < RacerSprites.size(); ++i) {
    TBix_GameUnit& s = *RacerSprites[static_cast<size_t>(i)];
    s.Launch(715, LaneY(Racers[static_cast<size_t>(i)].Lane, n), 0);
    s.Pace = 100;
    s.PaceScale = Racers[static_cast<size_t>(i)].SpeedValue * 5;
  }
  Segment = 4;
  FinishTime = CurrentTimeMs;
  ResultLines.assign(static_cast<size_t>(n + 3), std::string());
  std::array<bool, kMaxRacers> seen{};
  int k = 0;
  for (size_t at = 0; at + kFinishEntry <= body.size(); at += kFinishEntry) {
    TMsgBody in(body, at);
    const uint32_t id = in.U32();
    const uint16_t wins = in.U16(), losses = in.U16();
    const int i = IndexOfRacer(id);
    if (i < 0 || seen[static_cast<size_t>(i)]) continue;
    seen[static_cast<size_t>(i)] = true;
    if (k == 0 && static_cast<size_t>(i) < RacerSprites.size()) RacerSprites[static_cast<size_t>(i)]->PaceScale += 20;
    std::string name = Racers[static_cast<size_t>(i)].Name;
    if (name.size() < 17) name.append(17 - name.size(), ' ');
    ResultLines[static_cast<size_t>(k)] = "第" + RaceNumeral(k + 1) + "名" + "  " + name + "  " + std::to_string(wins) + "胜" +
                                          std::to_string(losses) + "负";
    ++k;
  }
  const TSharkArenaStake& stake = SharkArenaStake();
  if (stake.Kind != 0 && !ResultLines.empty())
    ResultLines.back() = std::string("恭喜第一名获得") + (stake.Kind == 2 ? "娱乐币" : "Qarvel币") + "  " +
                         std::to_string(static_cast<int64_t>(stake.Amount) * k) + "两";
}

void TBix_SharkRace::SwimIn(TBix_GameUnit& s, int32_t steerBelowX) {
  s.Tx -= 5;
  if (s.X > steerBelowX) s.Ty = s.Cy < 210 ? s.Cy + 1 : s.Cy - 1;
  s.Move();
  if (s.X < 97) FreezeRacers();
}

void TBix_SharkRace::Step() {
  if (Segment != 0) Segments[Segment].Move();
  switch (Phase) {
    case 1:
      Countdown->Tick();
      for (auto& s : RacerSprites) s->Move();
      break;
    case 2:
      for (auto& s : RacerSprites) SwimIn(*s, 385);
      Gate.Move();
      break;
    case 3: {
      if (TBix_GameUnit* own = Own(); own && own->X < 338) own->Frozen = 1;
      if (JumpTarget >= 0 && static_cast<size_t>(JumpTarget) < RacerSprites.size()) {
        const TBix_GameUnit& s = *RacerSprites[static_cast<size_t>(JumpTarget)];
        if (s.X < 375) {
          TBix_Ani& a = *JumpAnimations[static_cast<size_t>(JumpTarget)];
          a.Start(s.X - a.FrameWidth / 2, s.Y - a.FrameHeight / 2, 100, 0);
          JumpTarget = -1;
        }
      }
      for (auto& s : RacerSprites) s->Move();
      if (Segment == 1) SpawnObstacles();
      break;
    }
    case 4: {
      if (CurrentTimeMs - FinishTime > 7000) {
        if (qe_SceneCtrl) qe_SceneCtrl->LeaveMiniGame();
        return;
      }
      for (auto& s : RacerSprites) SwimIn(*s, 185);
      if (!BallsPushed)
        for (auto& s : RacerSprites)
          if (s->X < Balls[0].X + Balls[0].W) BallsPushed = 1;
      for (int i = 0; i < 4; ++i) {
        TBix_GameUnit& b = Balls[static_cast<size_t>(i)];
        if (BallsPushed) b.Tx = b.Cx - (i == 0 || i == 3 ? 1 : 2);
        b.Move();
      }
      break;
    }
    default: break;
  }
}

void TBix_SharkRace::SpawnObstacles() {
  for (int slot = 0; slot < 5; ++slot) {
    TBix_GameUnit& o = Obstacles[static_cast<size_t>(slot)];
    if (o.Visible) continue;
    if (FeatureRandom().Below(6) != 0) continue;
    const int roll = FeatureRandom().Below(12) + 1;
    if (roll == 7 || roll == 9) {
      o.Spawn(97, 45 + FeatureRandom().Below(315), 113, 40, 1, "F_S_Branch2");
      o.Tag = 2;
    } else if (roll == 8 || roll == 10) {
      o.Spawn(97, 45 + FeatureRandom().Below(242), 40, 113, 1, "F_S_Branch3");
      o.Tag = 3;
    } else {
      break;
    }
  }
  for (TBix_GameUnit& o : Obstacles) o.Move();
}

void TBix_SharkRace::Frame() {
  Segments[Segment].Draw();
  const int n = static_cast<int>(RacerSprites.size());
  switch (Phase) {
    case 1:
      Countdown->Update();
      for (auto& s : RacerSprites) s->Draw();
      Gate.Draw();
      break;
    case 2:
      for (auto& s : RacerSprites) s->Draw();
      Gate.Draw();
      break;
    case 3: {
      for (int i = 0; i < n; ++i) {
        TBix_GameUnit& s = *RacerSprites[static_cast<size_t>(i)];
        TBix_Ani& jump = *JumpAnimations[static_cast<size_t>(i)];
        if (jump.Running && s.Visible) jump.Update();
        else s.Draw();
        if (kArea.Contains(s.Cx - 24, s.Cy - 12))
          RaceText(s.Cx - 24, s.Cy - 12, OwnRacing && i == OwnIndex ? 0xF800 : 0xFE04, 640, 20,
                   std::to_string(Racers[static_cast<size_t>(i)].Rank));
      }
      if (Segment == 1)
        for (TBix_GameUnit& o : Obstacles) o.Draw();
      RaceText(208, 420, 0xF800, 640, 20,
               std::string("目前名次：") + "第" + RaceNumeral(OwnRank) + "名" + "  " + "距离终点：" + std::to_string(Remaining));
      if (BiteAnimation && BiteAnimation->Running) {
        BiteAnimation->Update();
        if (BiteFlash && ScenePicture().Loaded()) ScenePicture().DrawFrom(225, 70, *BiteFlash, true);
      }
      break;
    }
    case 4:
      for (int i = 0; i < n; ++i)
        if (!Racers[static_cast<size_t>(i)].GaveUp) RacerSprites[static_cast<size_t>(i)]->Draw();
      for (TBix_GameUnit& b : Balls) b.Draw();
      for (size_t b = 0; b < ResultLines.size(); ++b)
        RaceText(164, 90 + 30 * static_cast<int>(b), 2047, 512, 20, ResultLines[b]);
      break;
    default: break;
  }
  if (FrameOverlay && ScenePicture().Loaded()) ScenePicture().DrawFrom(85, 0, *FrameOverlay, true);
}

// ---- the messages and the registration

bool HandleSharkRaceMessage(const std::string& body) {
  if (body.empty()) return false;
  const auto sub = static_cast<uint8_t>(body[0]);
  if (sub != 28 && sub != 31 && sub != 32 && sub != 33 && sub != 36 && sub != 37) return false;
  if (sub == 28) {
    if (!TBix_SharkRace::Instance && qe_SceneCtrl) qe_SceneCtrl->EnterMiniGame(59);
    CloseSharkArenaForRace();
  }
  if (TBix_SharkRace::Instance) TBix_SharkRace::Instance->ApplyMessage(sub, std::string_view(body).substr(1));
  return true;
}

void RegisterSharkGames() {
  MiniGameRegistry().SetGame({57}, [](int32_t) -> TSceneGame* { return TBix_TrainShark::Instance ? nullptr : new TBix_TrainShark(); });
  MiniGameRegistry().SetGame({58}, [](int32_t) -> TSceneGame* { return TBix_SharkGame::Instance ? nullptr : new TBix_SharkGame(); });
  MiniGameRegistry().SetGame({59}, [](int32_t) -> TSceneGame* { return TBix_SharkRace::Instance ? nullptr : new TBix_SharkRace(); });
  ChainSubcodeHandler(kRaceKind, "tablegames-shark-race", HandleSharkRaceMessage);
  // What no link of the player-information message took is dropped with a line in the warning log.
  RegisterBaseMessageHandler(kRaceKind, [](Tqe_Session&, uint8_t, const std::string& body) {
    if (body.empty()) return WriteWarningLog("kind 172: empty body, message dropped");
    RaceWarn(static_cast<uint8_t>(body[0]), "not handled, message dropped");
  });
}

bool SharkRaceShown() { return SharkArenaShown(); }

void InstallSharkGames(bool on) {
  SharkRaceRunning() = on ? +[] { return TBix_SharkRace::Instance != nullptr; } : nullptr;
}
