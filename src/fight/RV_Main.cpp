#include "fight/RV_Main.h"

#include <algorithm>
#include <exception>

#include "foundation/qe_file.h"
#include "foundation/qe_log.h"
#include "platform/files.h"
#include "platform/system.h"

TRV* RV = nullptr;
TRV_Handle* RV_Handle = nullptr;
TRV_Menu* RV_Menu = nullptr;

const std::array<const char*, TRV::kFightArchiveCount> TRV::FightArchiveNames = {
    "FightPic\\FightPic.mrg", "FightPic\\FightP2.mrg", "FightPic\\Chip2g.mrg", "FightPic\\Fight3t.mrg",
    "FightPic\\FightP3.mrg",  "FightPic\\FightM.mrg",  "Pic\\Tenth.mrg",        "Pic\\FightN.mrg",
    "Pic\\Twelve.mrg",        "Pic\\FightO.mrg"};

TRV::TRV() = default;
TRV::~TRV() = default;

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
  FirstFramePending = 1;
  FightEntered = 0;
}

void TRV::DrawFightOverlays() {}
void TRV::StepHidden() {}

void TRV_Menu::Draw() {}

void LoadRandomTable() {
  if (RV) RV->LoadRandomTable();
}
