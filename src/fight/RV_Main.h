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

class Tqe_MrgFile;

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

  // Reads "FightDat\RandomTab.Dat" (records of 256 bytes, at most 256) into the random table; a missing file
  // leaves it zero; a file that cannot be read shows "RandomTab.Dat Error" and keeps what was read.
  void LoadRandomTable();
  // Opens the ten fight picture archives under BasePath (created empty when missing).
  void OpenFightArchives();
  // Frees the fight pictures and archives (surface finalisation).
  void FreeFightPictures();
  bool ArchivesOpen() const { return !archives_.empty(); }
  // Enters the fight screen.
  void EnterFight();
  // Overlays of a running fight after the windows, and the step of a fight that cannot be drawn: nothing to
  // do while no fight runs.
  void DrawFightOverlays();
  void StepHidden();

 private:
  std::vector<std::unique_ptr<Tqe_MrgFile>> archives_;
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
