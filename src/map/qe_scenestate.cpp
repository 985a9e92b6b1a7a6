#include "map/qe_scenestate.h"

#include <optional>

#include "core/qe_notice.h"
#include "foundation/qe_file.h"
#include "foundation/qe_log.h"
#include "map/qe_mapfile.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "platform/files.h"

Tqe_SceneState* qe_SceneState = nullptr;
void (*qe_FightPreparedHook)(const Tqe_SceneState::TFightPrep& prep) = nullptr;

// Night is dark, noon is unchanged (64).
const std::array<uint8_t, 12> kLightByDoubleHour = {36, 36, 42, 50, 58, 64, 64, 64, 60, 52, 46, 40};
const std::array<const char*, 8> kForbiddenActionNames = {"使用物品", "交易", "切磋", "摆摊",
                                                          "组队",     "骑乘", "传送", "使用轻功"};

namespace {

std::optional<std::vector<TSceneInfo>>& Table() {
  static std::optional<std::vector<TSceneInfo>> table;
  return table;
}

}  // namespace

// ---- scene table

void SetSceneTable(std::vector<TSceneInfo> table) { Table() = std::move(table); }
void ForgetSceneTable() { Table().reset(); }

TSceneInfo SceneInfoOf(int32_t mapId) {
  if (!Table()) {
    std::vector<TSceneInfo> table;
    std::vector<uint8_t> bytes;
    std::vector<TSceneTableRecord> records;
    std::string error;
    if (ReadDataFileLimited("dat\\scene.tab", bytes, 1u << 20, error) && ReadSceneTableFile(bytes, records, error)) {
      for (auto& r : records) table.push_back({r.MapId, r.Kind, r.Name, r.Music, r.SmallFigures, r.Weather, r.Forbidden});
    } else {
      WriteWarningLog("dat\\scene.tab: " + error);
    }
    Table() = std::move(table);
  }
  for (const TSceneInfo& t : *Table())
    if (t.MapId == mapId) return t;
  TSceneInfo info;
  info.MapId = static_cast<uint16_t>(mapId);
  if (mapId >= 9600 && mapId <= 9799) info.Kind = 6;
  else if (plat::ResolveExisting(qe_ShareRoot, "map\\" + std::to_string(mapId) + ".scn")) info.Kind = 1;
  return info;
}

// ---- the state

int32_t Tqe_SceneState::GameTime() const {
  return GameTimeBase + static_cast<int32_t>((CurrentTimeMs - GameClockStart) / kQuarterMs);
}

bool Tqe_SceneState::IsActionForbidden(int action) {
  if (action < 0 || action > 7 || !(Forbidden & (1u << action))) return false;
  GameNotice(std::string("此场景无法") + kForbiddenActionNames[static_cast<size_t>(action)], 0);
  return true;
}

void Tqe_SceneState::QueueEffect(const TDorn_Effect& effect, int32_t eventId, int32_t source,
                                 const void* sourceObject, int32_t value) {
  TSceneEffect e;
  e.Effect = effect.Id;
  e.Source = source;
  e.Record = effect;
  e.EventId = eventId;
  e.SourceObject = sourceObject;
  e.Value = value;
  Effects.push_back(e);
  EventRunning = true;
}

// ---- fights

void Tqe_SceneState::PrepareFight(uint32_t target, uint8_t b1, uint8_t fightKind, uint8_t b2, uint8_t flag,
                                  uint8_t b3) {
  static uint32_t seed = 0x2545F491u;
  seed = seed * 1103515245u + 12345u + CurrentTimeMs;
  NextFight = TFightPrep{};
  NextFight.Target = flag == 0 ? target + 100000000u : target;
  NextFight.Setup = {b1, b2, flag, b3, static_cast<uint8_t>(SceneKind), fightKind};
  NextFight.ValueA = static_cast<uint32_t>(MapId);
  NextFight.ValueB = seed >> 8;
  FightRequested = true;
  if (qe_FightPreparedHook) qe_FightPreparedHook(NextFight);
}

void Tqe_SceneState::PrepareFightScene(int32_t v1, int32_t v2, int32_t v3, int32_t v4, int32_t v5) {
  PrepareFight(static_cast<uint32_t>(v1), 1, static_cast<uint8_t>(v2), static_cast<uint8_t>(v3),
               static_cast<uint8_t>(v4), static_cast<uint8_t>(v5));
}

void Tqe_SceneState::SendPreparedFight(int32_t mapWord) {
  NextFight.WordA = static_cast<uint16_t>(mapWord);
  if (qe_MsgSender)
    qe_MsgSender->SendFightRequest(NextFight.Target, NextFight.Setup, NextFight.ValueA, NextFight.ValueB,
                                   NextFight.WordA, NextFight.WordB);
}
