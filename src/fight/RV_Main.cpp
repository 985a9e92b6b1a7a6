#include "fight/RV_Main.h"

#include <algorithm>
#include <exception>

#include "fight/RV_Fight.h"
#include "fight/RV_Rules.h"
#include "fight/RV_Setup.h"
#include "fight/RV_Step.h"
#include "foundation/qe_file.h"
#include "foundation/qe_log.h"
#include "platform/files.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/system.h"
#include "ui/qe_menu.h"

TRV* RV = nullptr;
TRV_Handle* RV_Handle = nullptr;
TRV_Menu* RV_Menu = nullptr;

const std::array<const char*, TRV::kFightArchiveCount> TRV::FightArchiveNames = {
    "FightPic\\FightPic.mrg", "FightPic\\FightP2.mrg", "FightPic\\Chip2g.mrg", "FightPic\\Fight3t.mrg",
    "FightPic\\FightP3.mrg",  "FightPic\\FightM.mrg",  "Pic\\Tenth.mrg",        "Pic\\FightN.mrg",
    "Pic\\Twelve.mrg",        "Pic\\FightO.mrg"};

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

void TRV::OpenFightArchives() {
  archives_.clear();
  for (const char* name : FightArchiveNames) {
    try {
      archives_.push_back(std::make_unique<Tqe_MrgFile>(name, MrgMissing::Create));
    } catch (const std::exception& e) {
      WriteWarningLog(std::string("fight archive unusable: ") + name + ": " + e.what());
      archives_.push_back(std::make_unique<Tqe_MrgFile>(name, MrgMissing::Empty));
    }
  }
}

void TRV::FreeFightPictures() { archives_.clear(); }

void TRV::EnterFight() {
  if (!ActiveFight) {
    if (!fightBlock_) {
      fightBlock_ = ::operator new(sizeof(TRV_Fight), std::align_val_t{alignof(TRV_Fight)});
      fightCellRows_ = 252;
    }
    ActiveFight = TRV_Fight::Create(fightBlock_, fightCellRows_);
  }
  TRV_Fight& f = *ActiveFight;
  FightEntered = 0;
  FightDataArrived = 0;
  FirstFramePending = 1;
  f.MouseX = 400;
  f.MouseY = 300;
  ResetFightClocks(f);
  const bool many = FightKind == 5 || (FightKind >= 11 && FightKind <= 15) || FightKind == 28 || FightKind == 29;
  f.ScanCount = many ? 250 : 50;
  if (FightKind == 3 && BattleId == 21208) f.ScanCount = 55;
  if (FightKind == 3 && ((BattleId >= 5601 && BattleId <= 5603) || (BattleId >= 16015 && BattleId <= 16017)))
    f.ScanCount = 250;
  for (Human& h : f.Players) h.LinkedNpcIndex = -1;
  for (Human& h : f.Npcs) {
    h.LinkedNpcIndex = -1;
    h.OwnerId = 0;
  }
  BuildMergedCombatantList(f);
}

void TRV::LeaveFight() {
  if (qe_MenuHandler) qe_MenuHandler->FightEndTime = CurrentTimeMs;
  if (!ActiveFight) return;
  TRV_Fight* f = ActiveFight;
  ActiveFight = nullptr;
  fightCellRows_ = f->CellRowsUsed;
  TRV_Fight::Destroy(f);
}

void TRV::StartFightWhenReady() {
  if (!ActiveFight || !FightEntered || !FightDataArrived) return;
  FightEntered = 0;
  FightDataArrived = 0;
  TRV_Fight& f = *ActiveFight;
  if (f.SetUpDone) return;
  if (!(f.FightKind == 0 || f.FightKind == 2 || f.FightKind == 3 || f.FightKind == 16)) LoadBattleGrid(f.SceneId);
  if (f.FightKind == 3) CopyStartNpcPlacements(f);
  SetUpFightFromData(f);
  PlaceSceneObjects(f);
  PlaceFixedObjects(f);
  LayOutGroundItems(f);
  PlaceFixedObstacles(f);
  if (!f.IsSpectatorMode()) {
    for (uint8_t kind : {217, 210, 218, 219}) SendFightAction(f, kind, 0, 0);
  } else {
    SendFightAction(f, 238, 0, 0);
  }
  if (f.FightKind == 11 || f.FightKind == 13 || f.FightKind == 15 || f.FightKind == 29)
    SendFightAction(f, 227, 0, 0);
}

void TRV::FightFrameLogic() {
  StartFightWhenReady();
  if (ActiveFight && ActiveFight->SetUpDone) RunFightFrame(*ActiveFight);
  FirstFramePending = 0;
}

namespace {

// A battle scene as this program keeps it until the scene handler loads scenes: up to ten layouts, each its
// four edges (map pixels, i16), its grid size (u8) and (size + 1) x (size + 1) cells of four bytes (in-play,
// start side, ground, special), the cell's x the outer index.
struct TBattleLayout {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  int size = -1;
  std::vector<uint8_t> cells;
};

bool ReadBattleLayout(const std::string& bytes, int variant, TBattleLayout& out) {
  plat::ByteReader r(bytes);
  const int count = r.U8();
  if (r.Failed() || count > 10 || variant < 0 || variant >= count) return false;
  for (int i = 0; i <= variant; ++i) {
    TBattleLayout l;
    l.left = r.I16();
    l.top = r.I16();
    l.right = r.I16();
    l.bottom = r.I16();
    l.size = r.U8();
    const size_t n = static_cast<size_t>(l.size + 1) * static_cast<size_t>(l.size + 1) * 4;
    if (r.Failed() || l.size > kGridMax || r.Remaining() < n) return false;
    l.cells.resize(n);
    r.Bytes(l.cells.data(), n);
    if (i == variant) out = std::move(l);
  }
  return true;
}

}  // namespace

void TRV::LoadBattleGrid(int32_t number) {
  if (!ActiveFight) return;
  TRV_Fight& f = *ActiveFight;
  const uint8_t kind = f.FightKind;
  std::string name;
  const bool byHundreds = kind == 1 || kind == 6 || kind == 7 || kind == 8 || kind == 10 || kind == 12 ||
                          kind == 14 || (kind >= 17 && kind <= 27) || kind == 29 || kind == 31 || kind == 32;
  const bool scene9601 = number >= 9601 && number <= 9603;
  if (byHundreds && !scene9601) {
    SceneVariant = number % 100;
    name = std::to_string(number / 100);
  } else if (kind == 5 || kind == 11 || kind == 12 || kind == 15 || (kind == 13 && scene9601)) {
    name = std::to_string(number);
  } else if (kind == 13) {
    SceneVariant = 0;
    name = std::to_string(number / 100);
  } else {
    return;
  }
  if (kind == 5) SceneVariant = 0;
  const std::string root = BasePath.empty() ? std::string(".") : BasePath;
  auto path = plat::ResolveExisting(root, "FightDat\\Scene" + name + ".bgd");
  std::string bytes;
  TBattleLayout layout;
  if (!path || !plat::ReadWholeFile(*path, bytes) || !ReadBattleLayout(bytes, SceneVariant, layout)) {
    WriteWarningLog("battle scene " + name + " missing or unreadable");
    return;
  }
  f.MapPixelWidth = layout.right - layout.left + 100;
  f.MapPixelHeight = layout.bottom - layout.top + 100;
  LayOutCellPixels(f);
  for (int y = 0; y <= f.GridExtent; ++y)
    for (int x = 0; x <= f.GridExtent; ++x) {
      StartZoneCell& z = f.StartZones[y][x];
      if (y > layout.size || x > layout.size) {
        z = StartZoneCell{};
        continue;
      }
      const uint8_t* c = &layout.cells[(static_cast<size_t>(x) * (layout.size + 1) + y) * 4];
      z.InField = c[0];
      z.StartSide = c[1];
      z.EscapePoint = c[2];
      z.Terrain = c[3];
    }
}

void TRV::DrawFightOverlays() {}
void TRV::StepHidden() {}

void TRV_Menu::Draw() {}

void LoadRandomTable() {
  if (RV) RV->LoadRandomTable();
}
