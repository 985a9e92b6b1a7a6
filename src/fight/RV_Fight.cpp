#include "fight/RV_Fight.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <random>
#include <sstream>

#include "fight/RV_Buttons.h"
#include "fight/RV_KFLink.h"
#include "fight/RV_Main.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_Setup.h"
#include "fight/RV_Pick.h"
#include "martial/SOV_PureShow.h"
#include "martial/ZQW_KF_Unit.h"
#include "foundation/qe_sound.h"
#include "net/qe_comm.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "role/qe_role.h"
#include "map/qe_scenestate.h"
#include "world/qe_world.h"

TRV_Fight* ActiveFight = nullptr;
TFightTestSettings qe_FightTestSettings;
TFightServices qe_FightServices;

namespace {

// The music playing before the fight, put back when it ends; lives as long as the program.
std::string g_musicBeforeFight;

std::mt19937& RandomSource() {
  static std::mt19937 source{std::random_device{}()};
  return source;
}

}  // namespace

int32_t RandInt(int32_t n) {
  if (n <= 0) return 0;
  return static_cast<int32_t>(RandomSource()() % static_cast<uint32_t>(n));
}

void SeedRandInt(uint32_t seed) { RandomSource().seed(seed); }

TRV_Fight::TRV_Fight(int cellRows) {
  // Everything but the grid is cleared whole; of the grid only the rows and columns the last fight used.
  auto* base = reinterpret_cast<unsigned char*>(static_cast<TRV_FightData*>(this));
  constexpr size_t kCellsAt = offsetof(TRV_FightData, Cells);
  constexpr size_t kCellsEnd = kCellsAt + sizeof(TRV_FightData::Cells);
  std::memset(base, 0, kCellsAt);
  std::memset(base + kCellsEnd, 0, sizeof(TRV_FightData) - kCellsEnd);
  const size_t n = static_cast<size_t>(std::clamp(cellRows, 0, 252));
  for (size_t r = 0; r < n; ++r) std::memset(static_cast<void*>(&Cells[r][0]), 0, n * sizeof(BattleCell));
}

TRV_Fight::~TRV_Fight() = default;

TRV_Fight* TRV_Fight::Create(void* block, int cellRows) {
  auto* f = new (block) TRV_Fight(cellRows);
  const double now = FightNowDays();
  f->MercenaryController = new TNpcCtrl();
  f->FightClock = new TGTime(now);
  f->AnimTimer = new TGTime(now);
  f->EndTimer = new TGTime(now);
  f->DialogueTimer = new TGTime(now);
  f->StepTimer = new TGTime(now);
  f->Stopwatch = new KTime();
  f->CountdownText = new TJumpTimeText();
  for (auto& b : f->CommandButtons) b.Timer = new TGTime(now);
  f->Players[0].GaugeTimer = new TGTime(now);
  for (auto& n : f->Npcs) n.GaugeTimer = new TGTime(now);
  for (auto& p : f->Players) p.LinkedNpcIndex = -1;
  for (auto& n : f->Npcs) n.LinkedNpcIndex = -1;
  // The kind the fight-start record named (the preparation writes it again with the other start fields).
  if (RV) f->FightKind = RV->FightKind;
  if (!(RV && RV->KeepMusic)) SwitchFightMusic(*f, 2);
  f->EscortFight = 0;
  f->AttackReportLock = 0;
  ResetFightState(*f);
  AttachKFFightLink(*f);  // the martial-arts rules see this fight
  return f;
}

void TRV_Fight::Destroy(TRV_Fight* f) {
  if (!f) return;
  DetachKFFightLink(f);
  if (qe_Role && qe_Role->LeaveCheckValue >= 10000 && OwnCheckItemCount(58494, 0, 1) && qe_Commute) {
    qe_Commute->QueueMessage(std::string("1") + '\x0F');
  }
  if (qe_SceneState) {
    if (qe_SceneState->FightWeather == 1) qe_SceneState->WeatherOn = 1;
    if (qe_SceneState->FightWeather == 2) qe_SceneState->WeatherOn = 0;
    qe_SceneState->FightWeather = 0;
  }
  if (!f->SavedControlCaption.empty() && qe_FightServices.SetPlaceCaption)
    qe_FightServices.SetPlaceCaption(f->SavedControlCaption);
  delete f->MercenaryController;
  for (TGTime* t : {f->FightClock, f->AnimTimer, f->EndTimer, f->DialogueTimer, f->StepTimer, f->EventTimer1,
                    f->EventTimer2, f->EventTimer3, f->EventTimer4})
    delete t;
  delete f->Stopwatch;
  delete f->CountdownText;
  for (auto& b : f->CommandButtons) delete b.Timer;
  delete f->Players[0].GaugeTimer;
  for (auto& n : f->Npcs) delete n.GaugeTimer;
  for (auto& p : f->Players) {
    delete p.SectSkillTimer;
    delete p.StatusImage;
    delete p.FirearmTimer;
    p.SectSkillTimer = nullptr;
    p.StatusImage = nullptr;
    p.FirearmTimer = nullptr;
  }
  // The ability show goes and the combatant-state list is emptied (the effect players stay until
  // FreeAllEffects, which leaving the fight calls).
  TSOV_PureShow::Release();
  if (KFManager) KFManager->ClearFightSkillLevels();
  if (!(RV && RV->KeepMusic)) SwitchFightMusic(*f, 1);
  f->~TRV_Fight();
}

void ResetFightState(TRV_Fight& f) {
  if (qe_FightTestSettings.TestSwitch && IsSpecialTestMan(0) && !(RV && RV->RequestedMode == 6)) f.TestManFlag = 1;
  f.PlacedItemCode = 0;
  std::memset(f.EventValues, 0, sizeof f.EventValues);
  f.SavedControlCaption.clear();
  f.Players[0].SectCharging = 0;
  for (int i = 0; i < 30; ++i) f.CellMarks1[i] = f.CellMarks2[i] = f.CellMarks3[i] = FightCellMark{};
  f.CellMarkCount1 = f.CellMarkCount2 = f.CellMarkCount3 = 0;
}

void StartFightCountdown(uint8_t kind, int32_t seconds) {
  if (ActiveFight && ActiveFight->CountdownText) ActiveFight->CountdownText->Start(kind, seconds);
}

void ResetFightClocks(TRV_Fight& f) {
  f.DialogueOffset = 0;
  f.LastActionTime = -1000;
  for (TGTime* t : {f.FightClock, f.AnimTimer, f.EndTimer, f.DialogueTimer, f.StepTimer})
    if (t) t->Restart();
  f.MapOriginX = f.MapOriginY = 0;
  f.GridOriginX = f.MapPixelWidth / 2 - 96;
  f.GridOriginY = -(f.MapPixelHeight / 2);
  f.GridExtent = FightGridSize(f.MapPixelHeight);
  if (RV) RV->DialogueShown = 0;
}

void (*qe_FightMusicPlayer)(std::string_view name) = PlayMusic;

void SwitchFightMusic(TRV_Fight& f, int step) {
  if (step == 2) {
    g_musicBeforeFight = PlayingMusicName;
    const bool fight3 = KindIn(f.FightKind, {3, 5, 6, 7, 9, 10, 11, 12, 13, 15, 18, 19, 22, 23, 24, 25, 26, 28, 29,
                                             31, 32});
    qe_FightMusicPlayer(fight3 ? "Fight3" : "Fight");
  } else if (step == 1) {
    const int map = qe_SceneState ? qe_SceneState->MapId : 0;
    qe_FightMusicPlayer(map / 100 == 98 ? std::string_view("sea") : std::string_view(g_musicBeforeFight));
  }
}

namespace {
FightCellMark* MarkList(TRV_Fight& f, int list, int32_t*& count) {
  switch (list) {
    case 1: count = &f.CellMarkCount1; return f.CellMarks1;
    case 2: count = &f.CellMarkCount2; return f.CellMarks2;
    case 3: count = &f.CellMarkCount3; return f.CellMarks3;
    default: count = nullptr; return nullptr;
  }
}
}  // namespace

int FindFightCellMark(TRV_Fight& f, int list, int x, int y) {
  int32_t* count = nullptr;
  FightCellMark* marks = MarkList(f, list, count);
  if (!marks) return -1;
  // Only the entries in use (0..count - 1) are searched.
  const int n = std::clamp<int32_t>(*count, 0, 100);
  for (int i = 0; i < n; ++i)
    if (marks[i].CellX == x && marks[i].CellY == y) return i;
  return -1;
}

void UpdateFightCellMarkList(TRV_Fight& f, int x, int y, int list, uint16_t value, bool remove) {
  int32_t* count = nullptr;
  FightCellMark* marks = MarkList(f, list, count);
  if (!marks) return;
  const int n = std::clamp<int32_t>(*count, 0, 100);
  if (!remove) {
    if (n >= 100) return;
    marks[n] = FightCellMark{1, value, x, y};
    *count = n + 1;
    return;
  }
  const int i = FindFightCellMark(f, list, x, y);
  if (i < 0) return;
  marks[i] = marks[n - 1];
  marks[n - 1] = FightCellMark{};
  *count = n - 1;
}

uint8_t FightRandomDraw(const TRV_Fight& f, uint8_t index, uint8_t n) {
  if (n == 0) return 0;
  const uint32_t s = (static_cast<uint32_t>(index) + static_cast<uint32_t>(f.RandomCursor)) % 256;
  const uint8_t value = RV ? RV->RandomTable[s * 256 + s] : 0;
  return static_cast<uint8_t>(value % n);
}

bool IsRealTimeBattle() {
  return qe_Role && qe_Role->RealTimeBattle && !(ActiveFight && ActiveFight->FightKind == 11);
}

bool qe_RealTimeBattleShown() { return ActiveFight != nullptr && IsRealTimeBattle(); }

bool IsLargeBattle(const TRV_Fight& f) {
  return KindIn(f.FightKind, {5, 11, 13, 15}) || (f.SceneId >= 9601 && f.SceneId <= 9603);
}

bool IsEscortRobber(const TRV_Fight& f) {
  return f.EscortFight && OwnCheckItemCount(51323, 0, 1);
}

void LoadFightTestSettings(const std::string& programFolder) {
  qe_FightTestSettings = TFightTestSettings{};
  qe_InnerPowerTestManId = 0;
  const std::string root = programFolder.empty() ? std::string(".") : programFolder;
  auto path = plat::ResolveExisting(root, "setting\\Setting.ini");
  if (!path) return;
  const plat::IniFile ini(*path);
  qe_FightTestSettings.TestSwitch = ini.ReadBool("FightTest", "Switch", false);
  // The test man for whom the inner-power button lists nine entries (none by default).
  qe_InnerPowerTestManId = ini.ReadInteger("FightTest", "InnerPowerManId", 0);
  auto readIds = [&ini](const char* key, std::vector<int32_t>& out) {
    std::stringstream ids(ini.ReadString("FightTest", key));
    for (std::string item; std::getline(ids, item, ',');) {
      char* end = nullptr;
      const long id = std::strtol(item.c_str(), &end, 10);
      if (end != item.c_str() && id > 0 && id < 100000000) out.push_back(static_cast<int32_t>(id));
    }
  };
  readIds("ManIds", qe_FightTestSettings.TestManIds);
  readIds("TraceManIds", qe_FightTestSettings.TraceManIds);
}

bool IsSpecialTestMan(int32_t manId) {
  if (!qe_FightTestSettings.TestSwitch) return false;
  if (manId == 0) manId = qe_ManManager ? qe_ManManager->OwnId() : 0;
  const auto& ids = qe_FightTestSettings.TestManIds;
  return std::find(ids.begin(), ids.end(), manId) != ids.end();
}
