// The fight screen controller TRV: one object for the whole run, holding the fight screen's state that the
// shell, the scene and the world read (fight number and kind, the real-time scene, the start mark and the
// values kept for the self-created-art messages), the fight's random table and the fight picture archives
// that live with the drawing surfaces. TRV_Handle and TRV_Menu are the fight's own small control set.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fight/RV_Human.h"

class Tqe_MrgFile;
class TRV_Fight;

class TRV {
 public:
  static constexpr size_t kRandomTableBytes = 65536;
  static constexpr size_t kRandomRecordBytes = 256;
  static constexpr int kFightArchiveCount = 10;
  static const std::array<const char*, kFightArchiveCount> FightArchiveNames;

  TRV();
  ~TRV();
  TRV(const TRV&) = delete;
  TRV& operator=(const TRV&) = delete;

  // The data folder (the share root, set at every surface initialisation); fight paths are this + a name.
  std::string BasePath;
  std::vector<uint8_t> RandomTable = std::vector<uint8_t>(kRandomTableBytes, 0);
  uint16_t FightNumber = 0;
  uint8_t FightKind = 0;
  int32_t RealTimeScene = 0;
  uint32_t StartMark = 0;
  uint8_t PictureFlag = 0;
  // Values kept for the self-created-art family.
  int32_t TalkMode = 0;
  std::array<uint8_t, 9> BaseWarFlags{};
  int32_t GmPlateNumber = 0;
  int32_t KeptManId = 0;
  int32_t GmStatusValue = 0;
  uint8_t FightEntered = 0;
  uint8_t FirstFramePending = 0;
  // The fight object's reactivation mark (set by the main window's activation while a fight object exists).
  uint8_t Reactivated = 0;

  // ---- the fight engine's share of the screen
  // Set by the fight messages once the combatant data is in (with FightEntered, the two start flags).
  uint8_t FightDataArrived = 0;
  // The same flags under the engine's names.
  uint8_t& FightStarted() { return FightEntered; }
  uint8_t& CombatantsArrived() { return FightDataArrived; }
  uint8_t RequestedMode = 0;   // the participation mode asked for (6 = to watch)
  uint8_t KeepMusic = 0;       // while set the fight leaves the music alone
  uint8_t DialogueShown = 0;   // a scripted dialogue entry is shown
  int32_t NpcsLeft = 0;        // fight kind 29: NPCs left
  uint8_t NpcAiOff = 0;
  uint8_t KeyObjectScanDone = 0;
  int32_t BattleId = 0;
  int32_t SceneVariant = 0;    // the layout of the loaded battle scene
  Human SavedOwnRecord{};      // the own record kept when the server removed the own player

  // Reads "FightDat\RandomTab.Dat" (records of 256 bytes, at most 256) into the random table; a missing file
  // leaves it zero; a file that cannot be read shows "RandomTab.Dat Error" and keeps what was read.
  void LoadRandomTable();
  // Opens the ten fight picture archives under BasePath (created empty when missing).
  void OpenFightArchives();
  // Frees the fight pictures and archives (surface finalisation).
  void FreeFightPictures();
  bool ArchivesOpen() const { return !archives_.empty(); }
  // Enters a fight: makes the fight object when none exists (in the kept block), clears both start flags,
  // resets the fight's clocks and sets its entry values. Fight messages are dropped before it and after
  // LeaveFight.
  void EnterFight();
  // Leaves the fight: frees the fight object and stamps the window manager's fight end time.
  void LeaveFight();
  // Once both start flags are set: clears them, loads the battle grid and sets the fight up; then every
  // frame the fight step. Called every frame of the fight scene.
  void FightFrameLogic();
  void StartFightWhenReady();
  // Loads the battle grid of a fight scene: map size, grid extent, cell pixels and start zones.
  void LoadBattleGrid(int32_t number);
  // Overlays of a running fight after the windows, and the step of a fight that cannot be drawn: nothing to
  // do while no fight runs.
  void DrawFightOverlays();
  void StepHidden();

 private:
  std::vector<std::unique_ptr<Tqe_MrgFile>> archives_;
  // The fight object's block, kept from the first fight to the end of the program.
  void* fightBlock_ = nullptr;
  int fightCellRows_ = 252;  // grid rows and columns the block's last fight may have left non-zero
};

// The fight's control set: the command handle and the fight menu (drawn every frame while a fight shows it).
class TRV_Handle {
 public:
  uint8_t Active = 0;
};
class TRV_Menu {
 public:
  uint8_t Visible = 0;
  void Draw();
};

extern TRV* RV;
extern TRV_Handle* RV_Handle;
extern TRV_Menu* RV_Menu;

// Starts the random table the same in every client (the loader of the fight data).
void LoadRandomTable();
