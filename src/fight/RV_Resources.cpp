// The fight screen's pictures: the elements made from the fight picture archives when the drawing surface
// is set up, the sea-monster elements, and the pictures loaded on demand for particular fights. Archives
// are open only while a loader runs; a missing archive reads as empty and is never created.
#include <memory>
#include <string>

#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "foundation/qe_cachepic.h"
#include "foundation/qe_file.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_log.h"

const std::array<const char*, TRV::kElementCount> TRV::ElementNames = {
    "Chip2",   "Table2",   "bone",    "Obj0",    "092",     "048",     "110",     "TalkWin2", "T010",
    "arrow1",  "aBone",    "B10200",  "B11200",  "Table4",  "217",     "Chip2g",  "Table5a",  "Table6a",
    "Tiger",   "Bk916",    "Beast1",  "Bar1",    "Break3",  "Table7",  "003",     "Table8",   "Table9",
    "LifeBtn1", "Life05",  "Life06",  "Life07",  "Table10", "KBut28",  "cwugon29", "Status9", "t00920",
    "t00921",  "t00922",   "t00923",  "nBArt1",  "nBArt2",  "nBArt3",  "nBArt4",  "nBArt5",   "nBArt6",
    "Twelve1", "Twelve2",  "Twelve21", "Twelve22", "Twelve23", "Twelve24", "Twelve25", "Table30s", "Twelve13",
    "Twelve14", "Twelve15", "Twelve16", "Twelve17", "Twelve18", "Twelve19", "Twelve20", "Twelve12", "m9_004"};

const std::array<const char*, 9> TRV::SeaMonsterElementNames = {"Dinosaur", "Taco",   "Taco1", "Taco2", "Taco3",
                                                                 "Lizard",   "Wood",   "Smoke", "Fire"};

namespace {

// The archives the elements are searched in, by rank. Ranks 2, 3 and 12 belong to the martial-art effects
// and the scene; they are opened here as well, read-only, for the time of the loading.
constexpr std::array<const char*, 13> kSearchOrder = {
    "FightPic\\FightP2.mrg", "pic\\KongFu.mrg",       "pic\\ScenePic.mrg",    "Pic\\FightO.mrg",
    "Pic\\Twelve.mrg",       "Pic\\FightN.mrg",       "Pic\\Tenth.mrg",       "FightPic\\FightM.mrg",
    "FightPic\\FightP3.mrg", "FightPic\\Fight3t.mrg", "FightPic\\Chip2g.mrg", "pic\\KongFu3.mrg",
    "FightPic\\FightPic.mrg"};
constexpr int kScenePicRank = 2;
// The war mode's hero pictures: entries "Hero1".."Hero4" of this archive.
constexpr const char* kHeroArchive = "pic\\Hero.mrg";

std::unique_ptr<Tqe_MrgFile> OpenArchive(const std::string& name) {
  try {
    return std::make_unique<Tqe_MrgFile>(name, MrgMissing::Empty);
  } catch (const std::exception& e) {
    WriteWarningLog("fight archive unusable: " + name + ": " + e.what());
    return nullptr;
  }
}

// A paletted picture of the named entry, or nullptr when the archive lacks it or it does not load.
std::unique_ptr<Tqe_Mem8bit> LoadPicture(Tqe_MrgFile* mrg, const std::string& entry) {
  if (!mrg) return nullptr;
  const int32_t index = mrg->IndexOf(entry);
  if (index < 0) return nullptr;
  auto pic = std::make_unique<Tqe_Mem8bit>();
  mrg->Seek(index, 0);
  pic->LoadFromMrg(*mrg, index);
  if (!pic->Loaded()) return nullptr;
  pic->SetUseKey(true);
  return pic;
}

using Archives = std::array<std::unique_ptr<Tqe_MrgFile>, kSearchOrder.size()>;

std::unique_ptr<TMyImage> MakeElement(const std::string& name, Archives& archives) {
  auto e = std::make_unique<TMyImage>();
  e->Name = name;
  e->StoreIndex = qe_CachePicDB ? qe_CachePicDB->IndexOfPicture(name) : -1;
  for (auto& a : archives) {
    if (!a) continue;
    const int32_t index = a->IndexOf(name);
    if (index < 0) continue;
    e->Picture = std::make_unique<Tqe_Mem8bit>();
    a->Seek(index, 0);
    e->Picture->LoadFromMrg(*a, index);
    return e;
  }
  Tqe_MrgFile* scene = archives[kScenePicRank].get();
  if (scene && scene->EntryCount > 0) {
    e->Picture = std::make_unique<Tqe_Mem8bit>();
    scene->Seek(0, 0);
    e->Picture->LoadFromMrg(*scene, 0);
  }
  return e;
}

}  // namespace

TMyImage* TRV::Element(std::string_view name) const {
  for (const auto& e : Elements)
    if (e && e->Name == name) return e.get();
  return nullptr;
}

void TRV::LoadFightPictures() {
  Archives archives;
  for (size_t i = 0; i < kSearchOrder.size(); ++i) archives[i] = OpenArchive(kSearchOrder[i]);
  for (int i = 0; i < kElementCount; ++i) Elements[i] = MakeElement(ElementNames[i], archives);
}

void TRV::LoadSeaMonsterPictures() {
  Archives archives;
  archives[7] = OpenArchive("FightPic\\FightM.mrg");
  for (size_t i = 0; i < SeaMonsterElementNames.size(); ++i)
    if (!Elements[kElementCount + i]) Elements[kElementCount + i] = MakeElement(SeaMonsterElementNames[i], archives);
}

void TRV::FreeFightPictures() {
  for (auto& e : Elements) e.reset();
}

void TRV::LoadMarkPictures() {
  auto mrg = OpenArchive("pic\\Thirteen.mrg");
  for (int k = 1; k <= 7; ++k) {
    auto pic = LoadPicture(mrg.get(), "Thirteen" + std::to_string(k) + "s");
    MarkPictures[k] = pic ? std::move(pic) : std::make_unique<Tqe_Mem8bit>();
  }
}

void TRV::LoadSnakePictures() {
  SnakeShown = 1;
  auto mrg = OpenArchive("pic\\twelve2.mrg");
  for (int k = 1; k <= 4; ++k) {
    auto pic = LoadPicture(mrg.get(), "Snake" + std::to_string(k));
    SnakePictures[k] = pic ? std::move(pic) : std::make_unique<Tqe_Mem8bit>();
  }
  SnakeCounter = 0;
}

void TRV::LoadTwelve9Picture() {
  auto mrg = OpenArchive("pic\\twelve2.mrg");
  if (Twelve9Picture) return;
  auto pic = LoadPicture(mrg.get(), "twelve_9");
  if (!pic) return;
  Twelve9Picture = std::move(pic);
  Twelve9Frame = 1;
}

void TRV::LoadWarModePictures() {
  if (!ActiveFight) return;
  const TRV_Fight& f = *ActiveFight;
  if (!(f.FightKind == 19 || f.SceneId == 1736603 || f.SceneId == 1739900)) return;
  {
    auto mrg = OpenArchive("pic\\twelve.mrg");
    for (int k = 31; k <= 62; ++k)
      if (!WarPictures[k]) WarPictures[k] = LoadPicture(mrg.get(), "twelve" + std::to_string(k));
  }
  {
    auto mrg = OpenArchive("pic\\twelve2.mrg");
    for (int k = 1; k <= 9; ++k)
      if (!WarSmallPictures[k]) WarSmallPictures[k] = LoadPicture(mrg.get(), "twelve_" + std::to_string(k));
  }
  {
    auto mrg = OpenArchive(kHeroArchive);
    for (int k = 1; k <= 4; ++k)
      if (!HeroPictures[k]) HeroPictures[k] = LoadPicture(mrg.get(), "Hero" + std::to_string(k));
  }
}

void TRV::ClearMarkers() { Markers = {}; }
