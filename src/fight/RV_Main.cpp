#include "fight/RV_Main.h"

#include <algorithm>
#include <exception>
#include <new>

#include "martial/ZQW_KF_Unit.h"
#include "fight/RV_BattleScene.h"
#include "fight/RV_EntrySteps.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Overlays.h"
#include "fight/RV_Rules.h"
#include "fight/RV_Screen.h"
#include "fight/RV_Setup.h"
#include "fight/RV_Step.h"
#include "foundation/qe_file.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_log.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/clock.h"
#include "platform/system.h"
#include "role/qe_role.h"
#include "core/qe_notice.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_route.h"

TRV* RV = nullptr;
TRV_Handle* RV_Handle = nullptr;
TRV_Menu* RV_Menu = nullptr;

namespace {

// The timed yes/no dialog is waiting while it is the modal window: a mouse-down on its cancel button
// answers it with cancel.
void CancelWaitingTimedQuestion() {
  TVor_OKCancelForm* d = qe_VorOKCancelForm;
  if (!d || !d->CancelButton || !qe_MenuHandler || qe_MenuHandler->ModalWindow != d) return;
  d->CancelButton->MouseDown(0, 0, 0);
}

}  // namespace

void (*TRV::TimedQuestionCancel)() = CancelWaitingTimedQuestion;
void (*TRV::CloseWindowsHook)() = nullptr;
uint64_t (*TRV::AvailableMemoryHook)() = nullptr;
void (*TRV::MemoryNotice)(const std::string& text) = [](const std::string& text) { GameNotice(text, 0); };

TRV::TRV() = default;

TRV::~TRV() {
  if (ActiveFight) {
    KeepMusic = 1;  // the program is ending: no music to put back
    TRV_Fight::Destroy(ActiveFight);
    ActiveFight = nullptr;
  }
  if (fightBlock_) ::operator delete(fightBlock_, std::align_val_t{alignof(TRV_Fight)});
}

void TRV::LoadRandomTable() {
  auto path = plat::ResolveExisting(BasePath.empty() ? std::string(".") : BasePath, "FightDat\\RandomTab.Dat");
  if (!path) return;
  std::string bytes;
  if (!plat::ReadWholeFile(*path, bytes)) {
    plat::ShowMessageBox("RandomTab.Dat Error");
    return;
  }
  const size_t records = std::min<size_t>(bytes.size() / kRandomRecordBytes, 256);
  std::copy_n(bytes.begin(), records * kRandomRecordBytes, RandomTable.begin());
}

void TRV::LoadScreenSettings() {
  GmAccounts = {};
  TestKongFuId = 0;
  auto path = plat::ResolveExisting(BasePath.empty() ? std::string(".") : BasePath, "setting\\Setting.ini");
  if (!path) return;
  plat::IniFile ini(*path);
  const int32_t high = ini.ReadInteger("GmAccounts", "High", 0);
  if (high > 0) {
    GmAccounts.High = high;
    GmAccounts.WideLow = std::max(1, ini.ReadInteger("GmAccounts", "WideLow", 1));
    GmAccounts.NarrowLow = std::max(GmAccounts.WideLow, ini.ReadInteger("GmAccounts", "NarrowLow", GmAccounts.WideLow));
  }
  GmAccounts.CoordinateTestId = ini.ReadInteger("GmAccounts", "CoordinateTest", 0);
  TestKongFuId = ini.ReadInteger("KongFuId", "Test_KongFuId", 0);
}

bool TRV::IsMemoryShort(uint8_t notify) {
  if (ActiveFight) return false;
  const uint64_t available = AvailableMemoryHook ? AvailableMemoryHook() : plat::AvailableMemoryBytes();
  const bool shortOfMemory = available < 4000000;
  if (shortOfMemory && notify == 1 && MemoryNotice) MemoryNotice(" 所剩记忆体不足");
  return shortOfMemory;
}

void TRV::ClearEventValues() { EventValues = {}; }

void TRV::CloseWindowsForFight() {
  if (!CloseWindowsHook) return;
  try {
    CloseWindowsHook();
  } catch (const std::exception& e) {
    WriteWarningLog(std::string("closing windows for a fight: ") + e.what());
  }
}

bool TRV::EnterFight() {
  if (FightKind == 12 && TimedQuestionCancel) TimedQuestionCancel();
  GainTextStep = 0;
  CloseWindowsForFight();
  // A chat line left with the keyboard (and nothing typed) gives it up: the fight's keys are the player's from
  // the first one, the any-key of its end included.
  Tqe_MenuRouter::LeaveIdleChatLine();
  EngineFlags.Flag = 0;
  EngineFlags.Count = 0;
  RunFightEntrySteps(*this);
  if (!ActiveFight) {
    try {
      if (!fightBlock_) {
        fightBlock_ = ::operator new(sizeof(TRV_Fight), std::align_val_t{alignof(TRV_Fight)});
        fightCellRows_ = 252;
      }
      ActiveFight = TRV_Fight::Create(fightBlock_, fightCellRows_);
    } catch (const std::exception& e) {
      WriteWarningLog(std::string("fight object not made: ") + e.what());
      ActiveFight = nullptr;
      FightEntered = FightDataArrived = FirstFramePending = 0;
      return false;
    }
  }
  TRV_Fight& f = *ActiveFight;
  // The scene picture the fight draws into (made once, the screen's size).
  if (!qe_ScreenPic.Loaded()) qe_ScreenPic.SetSize(800, 600);
  FightTalkShown = 0;
  FightEntered = 0;
  FightDataArrived = 0;
  FirstFramePending = 1;
  LoadMarkPictures();
  ClearEventValues();
  f.SpecialAttackHotKey = f.UltimateArtHotKey = 0;
  // Every new fight starts with the role's carry value and no attribute effect on the own combatant.
  f.CarryValue = qe_Role ? qe_Role->FightCarryValue : 0;
  std::fill(std::begin(f.OwnEffects), std::end(f.OwnEffects), uint8_t{0});
  EventEffects = {};
  EventValue = 0;
  Kind28EffectTimes = {};
  ResetFightScreenState();
  // Fight objects are reused for a second entry: the previous battle's scripted roles, talk and AI go.
  std::fill(std::begin(f.StartNpcPlacements), std::end(f.StartNpcPlacements), StartNpcPlacement{});
  std::fill(std::begin(f.Dialogue), std::end(f.Dialogue), ::DialogueEntry{});
  std::fill(std::begin(f.AiBlocks), std::end(f.AiBlocks), CombatantAiBlock{});
  const bool many = FightKind == 5 || (FightKind >= 11 && FightKind <= 15) || FightKind == 28 || FightKind == 29;
  f.ScanCount = many ? 250 : 50;
  if (FightKind == 3 && BattleId == 21208) f.ScanCount = 55;
  if (FightKind == 3 && ((BattleId >= 5601 && BattleId <= 5603) || (BattleId >= 16015 && BattleId <= 16017)))
    f.ScanCount = 250;
  TargetSlots.fill(-1);
  TargetSlots[0] = 0;
  f.MouseX = 400;
  f.MouseY = 300;
  ResetFightClocks(f);
  SceneOffsetX = SceneOffsetY = 0;
  HideOverlays = 0;
  SummonMarkFrame = 0;
  SkipNextOwnEffect = 0;
  RoundFlag = 0;
  ThinkerFlag = 0;
  SnakeShown = 0;
  PillAsked = 0;
  ClearCombatantLinks();
  BuildMergedCombatantList(f);
  return true;
}

void TRV::LeaveFight() {
  RunFightLeaveSteps(*this);
  if (qe_MenuHandler) qe_MenuHandler->FightEndTime = CurrentTimeMs;
  EngineFlags = {};
  MovingPicShown = 0;
  for (auto& p : MarkPictures) p.reset();
  if (ActiveFight) {
    if (KFManager) KFManager->StopAllEffects();  // the skill effects go with the fight
    TRV_Fight* f = ActiveFight;
    ActiveFight = nullptr;
    fightCellRows_ = f->CellRowsUsed;
    TRV_Fight::Destroy(f);
  }
  ClearMarkers();
  FreeBattleScenePictures();
}

void TRV::StartFightWhenReady() {
  if (!ActiveFight || !FightEntered || !FightDataArrived) return;
  FightEntered = 0;
  FightDataArrived = 0;
  TRV_Fight& f = *ActiveFight;
  if (f.SetUpDone) return;
  const uint8_t kind = f.FightKind;
  if (kind == 3) {
    const std::string path = BasePath + "rol\\" + std::to_string(f.SceneId) + ".xxx";
    if (ScriptFlag == 1 && (f.SceneId == 19002 || f.SceneId == 19003)) {
      LoadBattleScene(path);
      ScriptValue = 0;
    } else {
      LoadScriptedBattle(path);
    }
    CopyStartNpcPlacements(f);
  } else if (!(kind == 0 || kind == 2 || kind == 16)) {
    LoadBattleGrid(f.SceneId);
  }
  SetUpFightFromData(f);
  PlaceSceneObjects(f);
  PlaceFixedObjects(f);
  LayOutGroundItems(f);
  PlaceFixedObstacles(f);
  const uint8_t mode = f.ParticipantMode;
  if (ThinkerFlag && !(mode == 5 || mode == 6 || mode == 8 || mode == 14 || mode == 20))
    for (uint8_t k : {217, 210, 218, 219}) SendAction(k, 0, 0);
  if (mode == 5 || mode == 6 || mode == 8) SendAction(238, 0, 0);
  if (kind == 11 || kind == 13 || kind == 15 || kind == 29) SendAction(227, 0, 0);
}

void TRV::FightFrameLogic() {
  StartFightWhenReady();
  if (ActiveFight && ActiveFight->SetUpDone) {
    RunFightFrame(*ActiveFight);
    if (ActiveFight) UpdateResultMarks(*ActiveFight);
  }
  FightFirstFrameSetup();
}

void TRV::FightFirstFrameSetup() {
  if (!FirstFramePending) return;
  FirstFramePending = 0;
  if (!ActiveFight) return;
  TRV_Fight& f = *ActiveFight;
  if (f.FightKind == 14 && f.SceneId == 1739700) {
    static constexpr int kCells[4][2] = {{35, 32}, {52, 53}, {51, 37}, {38, 51}};
    for (const auto& c : kCells) UpdateFightCellMarkList(f, c[0], c[1], 2, 1, false);
  } else if (f.FightKind == 14 && f.SceneId == 1739900) {
    for (int x = 40; x <= 45; ++x)
      for (int y = 37; y <= 42; ++y) UpdateFightCellMarkList(f, x, y, 1, static_cast<uint16_t>(RandInt(42)), false);
    if (!WarSmallPictures[5]) LoadWarModePictures();
  } else if (f.FightKind == 27 || f.FightKind == 28 || f.FightKind == 29 || f.FightKind == 31) {
    CenterFightView(f, f.Players[0].PixelOffsetX, f.Players[0].PixelOffsetY);
  }
}

void LoadRandomTable() {
  if (RV) RV->LoadRandomTable();
}
