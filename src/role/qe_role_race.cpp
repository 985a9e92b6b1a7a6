// The race event of map 6457: the marker picture of the current track step and the computer runners at their
// start places, drawn with the own man while the race is shown. The events message fills the role's race
// values; the role keeps the pictures and the frame counters.
#include <exception>
#include <string>

#include "foundation/qe_file.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_log.h"
#include "foundation/qe_sprite.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "ui/qe_light.h"

namespace {

constexpr int32_t kComputerRunnerBase = 100000000;
constexpr const char* kRaceArchive = "pic\\Aspect.mrg";

// The track table. Each track's first step is known (track 1 runs all 75 steps); the steps past it stay
// "no step" (picture 255) until the track data is filled in, so the marker shows at the start only.
struct TRaceTrackTable {
  Tqe_Role::TRaceStep steps[Tqe_Role::kRaceTracks][Tqe_Role::kRaceSteps];
  TRaceTrackTable() {
    steps[0][0] = {7392, 2352, 3};
    steps[1][0] = {6816, 2352, 9};
    steps[2][0] = {7728, 2448, 7};
    steps[3][0] = {7728, 2448, 7};
  }
};
const TRaceTrackTable& RaceTracks() {
  static const TRaceTrackTable table;
  return table;
}

constexpr int32_t kStartX = 7104;
constexpr int32_t kStartY[Tqe_Role::kRaceRunners] = {2208, 2256, 2304, 2352, 2400, 2448, 2496};

std::unique_ptr<Tqe_MrgFile> OpenRaceArchive() {
  try {
    return std::make_unique<Tqe_MrgFile>(kRaceArchive, MrgMissing::Empty);
  } catch (const std::exception& e) {
    WriteWarningLog(std::string("race pictures unusable: ") + e.what());
    return nullptr;
  }
}

}  // namespace

Tqe_Role::TRaceStep Tqe_Role::RaceTrackStep(int track, int step) {
  if (track < 1 || track > kRaceTracks || step < 1 || step > kRaceSteps) return {};
  return RaceTracks().steps[track - 1][step - 1];
}

std::pair<int32_t, int32_t> Tqe_Role::RaceStartPlace(int place) {
  if (place < 1 || place > kRaceRunners) return {0, 0};
  return {kStartX, kStartY[place - 1]};
}

void Tqe_Role::LoadRacePictures() {
  std::unique_ptr<Tqe_MrgFile> archive;
  for (int i = 0; i < kRacePictures; ++i) {
    auto& slot = racePictures[static_cast<size_t>(i)];
    if (slot) continue;
    if (!archive && !(archive = OpenRaceArchive())) break;
    std::unique_ptr<Tqe_Mem8bit> pic = LoadArchivePicture(*archive, "Aspect_" + std::to_string(i));
    if (pic && pic->Loaded()) slot = std::move(pic);
  }
  raceFrameA = 0;
  raceFrameB = 0;
  raceStep = 1;
  raceFrameTime = CurrentTimeMs;
}

void Tqe_Role::DrawRaceMarker(int32_t cameraX, int32_t cameraY) {
  const uint32_t now = CurrentTimeMs;
  if (now - raceFrameTime >= 100) {
    raceFrameA = static_cast<uint8_t>(raceFrameA >= 3 ? 0 : raceFrameA + 1);
    raceFrameB = static_cast<uint8_t>(raceFrameB >= 1 ? 0 : raceFrameB + 1);
    raceFrameTime = now;
  }
  const TRaceStep step = RaceTrackStep(raceTrack, raceStep);
  if (step.picture > 12) return;
  if (step.x < cameraX || step.x > cameraX + 800 || step.y < cameraY || step.y > cameraY + 540) return;
  const auto& pic = racePictures[step.picture];
  if (!pic || !qe_ScreenPic.Loaded()) return;
  // Picture 0: two frames of 162 x 95; pictures 1..12: four frames of 102 x 68, side by side.
  const int w = step.picture == 0 ? 162 : 102, h = step.picture == 0 ? 95 : 68;
  const int frame = step.picture == 0 ? raceFrameB : raceFrameA;
  qe_ScreenPic.DrawPartFrom(step.x - cameraX, step.y - cameraY, *pic, plat::Rect{frame * w, 0, frame * w + w, h},
                            true);
}

void Tqe_Role::DrawRaceRunners(int32_t cameraX, int32_t cameraY) {
  if (raceStep > 1) return;
  if (raceShown == 0) return;
  const bool entering = raceRunnersEntering != 0;
  if (entering && raceRunnerOffset > 230) return;
  for (int place = 1; place <= kRaceRunners; ++place) {
    const int32_t id = raceRunners[static_cast<size_t>(place - 1)].id;
    if (id <= kComputerRunnerBase) continue;
    // Leaving the start, odd places run east and even places west; standing at the start they face the way
    // they will run.
    const bool odd = place % 2 == 1;
    const int32_t dx = entering ? (odd ? raceRunnerOffset : -raceRunnerOffset) : 0;
    const auto [x, y] = RaceStartPlace(place);
    if (mainrole && qe_ScreenPic.Loaded())
      mainrole->DrawFigureSmall(x + dx - cameraX, y - cameraY, this, id - kComputerRunnerBase, entering ? 1 : 2,
                                odd ? 6 : 2, entering ? raceFrameA : 0, qe_ScreenPic, 0, 0, true, true, 0, 0);
  }
  if (entering) raceRunnerOffset = static_cast<uint8_t>(raceRunnerOffset + 20);
}

void Tqe_Role::DrawOwnRaceSteps(int32_t cameraX, int32_t cameraY) {
  if (raceShown == 0) return;
  DrawRaceMarker(cameraX, cameraY);
  DrawRaceRunners(cameraX, cameraY);
}

bool Tqe_Role::RacerHorseKind(int32_t manId, int& horseKind) const {
  if (manId == 0) return false;  // empty entries hold id 0
  for (const TRaceRunner& r : raceRunners)
    if (r.id == manId) {
      horseKind = r.horseKind;
      return true;
    }
  return false;
}
