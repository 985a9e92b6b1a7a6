// Loading and drawing of the two map kinds: the tile-map ground engine and the scene-map handler.
#include <algorithm>
#include <cstring>
#include <exception>
#include <string>
#include <utility>

#include "foundation/qe_file.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_log.h"
#include "map/qe_ground.h"
#include "map/qe_mapfile.h"

namespace {

constexpr int32_t kViewW = 800, kViewH = 600;
// Standing objects and elements are listed when their picture may reach into the view by this margin.
constexpr int32_t kListMargin = 400;

bool Overlaps(int32_t x, int32_t y, int32_t w, int32_t h) { return x < kViewW && y < kViewH && x + w > 0 && y + h > 0; }

}  // namespace

TMapPictureCache::TMapPictureCache(std::string archive) : archiveName_(std::move(archive)) {}
TMapPictureCache::~TMapPictureCache() = default;

void TMapPictureCache::Clear() {
  ++generation_;
  pictures_.clear();
  archive_.reset();
  ground_.clear();
  groundLooked_.clear();
}

const Tqe_PlainPic* TMapPictureCache::GetGround(uint16_t number) {
  if (number < groundLooked_.size() && groundLooked_[number]) return ground_[number];
  if (number >= groundLooked_.size()) {
    groundLooked_.resize(static_cast<size_t>(number) + 1, false);
    ground_.resize(static_cast<size_t>(number) + 1, nullptr);
  }
  ground_[number] = Get("g" + std::to_string(number));
  groundLooked_[number] = true;
  return ground_[number];
}

const Tqe_PlainPic* TMapPictureCache::Get(const std::string& entry) {
  auto it = pictures_.find(entry);
  if (it != pictures_.end()) return it->second.get();
  if (!archive_) {
    try {
      archive_ = std::make_unique<Tqe_MrgFile>(archiveName_, MrgMissing::Empty);
    } catch (const std::exception& e) {
      WriteWarningLog(archiveName_ + ": " + e.what());
      archive_ = nullptr;
    }
  }
  std::unique_ptr<Tqe_PlainPic> pic;
  const int32_t index = archive_ ? archive_->IndexOf(entry) : -1;
  if (index >= 0) {
    pic = std::make_unique<Tqe_PlainPic>();
    pic->LoadFromMrg(*archive_, index);
    if (!pic->Loaded()) pic.reset();
    else {
      pic->SetUseKey(true);
      pic->SetKeyColour(0);
    }
  }
  const Tqe_PlainPic* result = pic.get();
  pictures_[entry] = std::move(pic);
  return result;
}

bool TKeptGround::PutBack(int32_t vx, int32_t vy, uint64_t key) {
  const size_t screenPixels = static_cast<size_t>(qe_ScreenPic.Width()) * static_cast<size_t>(qe_ScreenPic.Height());
  if (!valid_ || vx != vx_ || vy != vy_ || key != key_ || width_ != qe_ScreenPic.Width() ||
      height_ != qe_ScreenPic.Height() || pixels_.size() != screenPixels || !qe_ScreenPic.Loaded())
    return false;
  // Since the kept ground was last put down whole, the scene picture (or the surface it is drawn onto)
  // changed only where it was drawn into, when its record of changes holds: only those places are put back.
  if (qe_ScreenPic.RestoreChanges(state_, pixels_.data())) {
#ifndef NDEBUG
    // Every draw over the ground must have been noted: the picture is the kept ground again.
    const uint16_t* now = std::as_const(qe_ScreenPic).Pixels();
    if (std::memcmp(now, pixels_.data(), screenPixels * sizeof(uint16_t)) == 0) return true;
    size_t at = 0;
    while (now[at] == pixels_[at]) ++at;
    WriteErrorLog("kept ground: a draw over it was not noted, at (" + std::to_string(at % width_) + ", " +
                  std::to_string(at / width_) + ")");
#else
    return true;
#endif
  }
  std::memcpy(qe_ScreenPic.Pixels(), pixels_.data(), screenPixels * sizeof(uint16_t));
  qe_ScreenPic.MarkUnchanged(state_);
  return true;
}

void TKeptGround::Keep(bool keep, int32_t vx, int32_t vy, uint64_t key) {
  valid_ = keep && qe_ScreenPic.Loaded();
  if (!valid_) return;
  const Tqe_PlainPic& screen = qe_ScreenPic;
  pixels_.assign(screen.Pixels(), screen.Pixels() + static_cast<size_t>(screen.Width()) * static_cast<size_t>(screen.Height()));
  vx_ = vx;
  vy_ = vy;
  width_ = screen.Width();
  height_ = screen.Height();
  key_ = key;
  state_ = plat::NewPixelState();
  qe_ScreenPic.MarkUnchanged(state_);
}

const plat::ChangeRecord* TKeptGround::ChangesSince(int32_t vx, int32_t vy) const {
  if (!valid_ || vx != vx_ || vy != vy_ || !qe_ScreenPic.Loaded() || width_ != qe_ScreenPic.Width() ||
      height_ != qe_ScreenPic.Height())
    return nullptr;
  return qe_ScreenPic.ChangesSince(state_);
}

// ---- the tile-map ground engine

TDorn_Draw::TDorn_Draw() { sea_.assign(kSeaBitmapBytes, 0xFF); }
TDorn_Draw::~TDorn_Draw() = default;

TMapPictureCache& TDorn_Draw::Pictures() {
  if (!pictures_) pictures_ = std::make_unique<TMapPictureCache>("map\\tiles.mrg");
  return *pictures_;
}

bool TDorn_Draw::LoadMap(const std::string& mapIdText) {
  int32_t id = 0;
  for (char c : mapIdText) {
    if (c < '0' || c > '9' || id > 99999) return LoadMap(-1);
    id = id * 10 + (c - '0');
  }
  return LoadMap(mapIdText.empty() ? -1 : id);
}

bool TDorn_Draw::LoadMap(int32_t mapId) {
  MapId = mapId;
  TTileMapFile map;
  std::string error;
  std::vector<uint8_t> bytes;
  // The file name comes from the map number only.
  const std::string name = "map\\" + std::to_string(mapId) + ".map";
  if (mapId >= 0 && ReadDataFileLimited(name, bytes, kMaxMapFileBytes, error) && ReadTileMapFile(bytes, map, error)) {
    SetMap(map);
    MapId = mapId;
    return true;
  }
  WriteWarningLog(name + ": " + error);
  SetSize(0, 0);
  ground_.clear();
  objects_.clear();
  composed_.Forget();
  anyKept_ = false;
  coversKnown_ = false;
  StartColumn = StartRow = 0;
  return false;
}

void TDorn_Draw::SetMap(const TTileMapFile& map) {
  SetSize(map.Columns * 3, map.Rows * 3);
  TakeBlocked(map.Blocked);
  ground_ = map.Ground;
  ground_.resize(static_cast<size_t>(tileColumns_) * tileRows_, 0);
  if (map.SeaBits.size() == kSeaBitmapBytes) sea_ = map.SeaBits;
  objects_.clear();
  for (uint8_t layer = 0; layer < 4; ++layer)
    for (const auto& o : map.Layers[layer]) objects_.push_back({o.Picture, o.Column, o.Row, static_cast<uint8_t>(layer + 1)});
  StartColumn = map.StartColumn;
  StartRow = map.StartRow;
  composed_.Forget();
  anyKept_ = false;
  coversKnown_ = false;
}

void TDorn_Draw::LoadSeaZoneBits() {
  std::vector<uint8_t> bytes;
  std::string error;
  if (!ReadDataFileLimited("dat\\9857.sbk", bytes, kSeaBitmapBytes, error) || bytes.size() != kSeaBitmapBytes) {
    WriteWarningLog("dat\\9857.sbk: " + (error.empty() ? std::string("short") : error));
    return;
  }
  sea_ = bytes;
  sea_[8736] = 0;
  for (size_t i = 9216; i <= 9219; ++i) sea_[i] = 0;
}

void TDorn_Draw::DrawObject(int32_t vx, int32_t vy, const TObject& o) {
  const Tqe_PlainPic* pic = Pictures().Get("o" + std::to_string(o.Picture));
  if (!pic) return;
  const int32_t x = o.Column * kTileSize - vx;
  const int32_t y = (o.Row + 1) * kTileSize - pic->Height() - vy;
  if (Overlaps(x, y, pic->Width(), pic->Height())) qe_ScreenPic.DrawFrom(x, y, *pic, true);
}

void TDorn_Draw::DrawGround(int32_t vx, int32_t vy) {
  const int32_t c0 = std::max(0, vx / kTileSize), r0 = std::max(0, vy / kTileSize);
  const int32_t c1 = std::min(tileColumns_ - 1, (vx + kViewW) / kTileSize);
  const int32_t r1 = std::min(tileRows_ - 1, (vy + kViewH) / kTileSize);
  for (int32_t r = r0; r <= r1; ++r)
    for (int32_t c = c0; c <= c1; ++c) {
      // A walk grid sized without a loaded map has no ground tiles.
      const size_t at = static_cast<size_t>(r) * static_cast<size_t>(tileColumns_) + static_cast<size_t>(c);
      const uint16_t g = at < ground_.size() ? ground_[at] : 0;
      if (!g) continue;
      if (const Tqe_PlainPic* pic = Pictures().GetGround(g))
        qe_ScreenPic.DrawFrom(c * kTileSize - vx, r * kTileSize - vy, *pic, false);
    }
  for (const TObject& o : objects_) {
    const int32_t x = o.Column * kTileSize - vx, y = (o.Row + 1) * kTileSize - vy;
    if (x < -kListMargin || x > kViewW + kListMargin || y < -kListMargin || y > kViewH + kListMargin) continue;
    if (o.Layer == 1) DrawObject(vx, vy, o);
  }
}

void TDorn_Draw::DrawGroundAndListObjects(int32_t vx, int32_t vy, std::vector<TListedObject>& out) {
  DrawGroundAndListObjects(vx, vy, out, false);
}

void TDorn_Draw::DrawGroundAndListObjects(int32_t vx, int32_t vy, std::vector<TListedObject>& out, bool keepStanding) {
  out.clear();
  const bool still = vx == lastVx_ && vy == lastVy_;
  lastVx_ = vx;
  lastVy_ = vy;
  for (size_t i = 0; i < objects_.size(); ++i) {
    const TObject& o = objects_[i];
    if (o.Layer != 2) continue;
    const int32_t x = o.Column * kTileSize - vx, y = (o.Row + 1) * kTileSize - vy;
    if (x < -kListMargin || x > kViewW + kListMargin || y < -kListMargin || y > kViewH + kListMargin) continue;
    out.push_back({static_cast<int32_t>(i), o.Column, o.Row});
  }
  const bool covers = GroundCoversView(vx, vy);
  // The ground kept with the standing objects in it is another picture than the one without them.
  const uint64_t key = Pictures().Generation() << 1 | (keepStanding ? 1u : 0u);
  if (!covers || !composed_.PutBack(vx, vy, key)) {
    DrawGround(vx, vy);
    // The view stood still since the last frame: it may well stand still in the next ones too.
    const bool keep = covers && still;
    std::fill(kept_.begin(), kept_.end(), 0);
    kept_.resize(objects_.size(), 0);
    keptBox_.resize(objects_.size());
    anyKept_ = false;
    if (keep && keepStanding) {
      // The listed objects in the draw list's order. Objects whose foot lies at one place come there in an
      // order that depends on what else is listed, and objects past the list's numbers are not listed: the
      // frame draws those itself.
      std::vector<TListedObject> order;
      for (const TListedObject& o : out)
        if (o.Index <= 3599) order.push_back(o);
      std::stable_sort(order.begin(), order.end(), [](const TListedObject& a, const TListedObject& b) {
        return a.Row < b.Row || (a.Row == b.Row && a.Column < b.Column);
      });
      for (size_t n = 0; n < order.size(); ++n) {
        const auto samePlace = [&](size_t m) { return m < order.size() && order[m].Row == order[n].Row && order[m].Column == order[n].Column; };
        if (samePlace(n + 1) || (n > 0 && samePlace(n - 1))) continue;
        KeepObject(vx, vy, static_cast<size_t>(order[n].Index));
      }
      for (uint8_t layer = 3; layer <= 4; ++layer)
        for (size_t i = 0; i < objects_.size(); ++i)
          if (objects_[i].Layer == layer) KeepObject(vx, vy, i);
      anyKept_ = true;
    }
    composed_.Keep(keep, vx, vy, key);
    if (!keep) anyKept_ = false;
  }
}

void TDorn_Draw::DropKeptObjects(int32_t vx, int32_t vy) {
  if (!anyKept_) return;
  composed_.Forget();
  std::fill(kept_.begin(), kept_.end(), 0);
  anyKept_ = false;
  DrawGround(vx, vy);
}

void TDorn_Draw::KeepObject(int32_t vx, int32_t vy, size_t index) {
  const TObject& o = objects_[index];
  DrawObject(vx, vy, o);
  kept_[index] = 1;
  keptBox_[index] = {};
  if (const Tqe_PlainPic* pic = Pictures().Get("o" + std::to_string(o.Picture))) {
    const int32_t x = o.Column * kTileSize - vx;
    const int32_t y = (o.Row + 1) * kTileSize - pic->Height() - vy;
    keptBox_[index] = plat::Rect{x, y, x + pic->Width(), y + pic->Height()};
  }
}

bool TDorn_Draw::KeptAsDrawn(int32_t vx, int32_t vy, size_t index) {
  if (!anyKept_ || index >= kept_.size() || !kept_[index]) return false;
  const plat::ChangeRecord* changes = composed_.ChangesSince(vx, vy);
  return changes && !changes->ChangedIn(keptBox_[index]);
}

bool TDorn_Draw::GroundCoversView(int32_t vx, int32_t vy) {
  if (!qe_ScreenPic.Loaded() || qe_ScreenPic.Width() > kViewW || qe_ScreenPic.Height() > kViewH) return false;
  if (vx < 0 || vy < 0) return false;
  // The answer holds while the map and its pictures stay as they are.
  const uint64_t generation = Pictures().Generation();
  if (coversKnown_ && vx == coversVx_ && vy == coversVy_ && generation == coversGeneration_) return covers_;
  coversKnown_ = true;
  coversVx_ = vx;
  coversVy_ = vy;
  coversGeneration_ = generation;
  covers_ = false;
  // The tiles under the view's first and last pixel; each is drawn whole from its corner.
  const int32_t c0 = vx / kTileSize, r0 = vy / kTileSize;
  const int32_t c1 = (vx + kViewW - 1) / kTileSize, r1 = (vy + kViewH - 1) / kTileSize;
  if (c1 >= tileColumns_ || r1 >= tileRows_) return false;
  for (int32_t r = r0; r <= r1; ++r)
    for (int32_t c = c0; c <= c1; ++c) {
      const size_t at = static_cast<size_t>(r) * static_cast<size_t>(tileColumns_) + static_cast<size_t>(c);
      const uint16_t g = at < ground_.size() ? ground_[at] : 0;
      if (!g) return false;
      const Tqe_PlainPic* pic = Pictures().GetGround(g);
      if (!pic || !pic->Pixels() || pic->Width() < kTileSize || pic->Height() < kTileSize) return false;
    }
  covers_ = true;
  return true;
}

void TDorn_Draw::DrawMapObject(int32_t vx, int32_t vy, int32_t, int32_t objectIndex) {
  if (objectIndex < 0 || static_cast<size_t>(objectIndex) >= objects_.size()) return;
  if (KeptAsDrawn(vx, vy, static_cast<size_t>(objectIndex))) return;
  DrawObject(vx, vy, objects_[static_cast<size_t>(objectIndex)]);
}

int32_t TDorn_Draw::WorkObjectKind(uint16_t p) {
  if (p >= 3545 && p <= 3549) return 1;
  if (p >= 3558 && p <= 3571) return 2;
  if (p >= 3555 && p <= 3557) return 3;
  if (p == 3544) return 4;
  return -1;
}

void TDorn_Draw::PickWorkObject(int32_t x, int32_t y) {
  WorkZoneKind = -1;
  ZoneIndex = 0;
  int32_t fields = 0;
  for (size_t i = 0; i < objects_.size(); ++i) {
    const TObject& o = objects_[i];
    const int32_t kind = WorkObjectKind(o.Picture);
    if (kind < 0) continue;
    if (kind == 4) ++fields;
    const Tqe_PlainPic* pic = Pictures().Get("o" + std::to_string(o.Picture));
    if (!pic) continue;
    const int32_t left = o.Column * kTileSize, top = (o.Row + 1) * kTileSize - pic->Height();
    if (x < left || y < top || x >= left + pic->Width() || y >= top + pic->Height()) continue;
    WorkZoneKind = kind;
    ZoneIndex = kind == 4 ? fields : static_cast<int32_t>(i) + 1;
  }
}

void TDorn_Draw::DrawLayer(int32_t vx, int32_t vy, uint8_t layer) {
  for (size_t i = 0; i < objects_.size(); ++i)
    if (objects_[i].Layer == layer && !KeptAsDrawn(vx, vy, i)) DrawObject(vx, vy, objects_[i]);
}

void TDorn_Draw::DrawThirdLayer(int32_t vx, int32_t vy) { DrawLayer(vx, vy, 3); }
void TDorn_Draw::DrawFourthLayer(int32_t vx, int32_t vy) { DrawLayer(vx, vy, 4); }

// ---- the scene-map handler

ZQW_SceneHandle::ZQW_SceneHandle() = default;
ZQW_SceneHandle::~ZQW_SceneHandle() = default;

TMapPictureCache& ZQW_SceneHandle::Pictures() {
  if (!pictures_) pictures_ = std::make_unique<TMapPictureCache>("map\\scene.mrg");
  return *pictures_;
}

bool ZQW_SceneHandle::LoadScene(int32_t mapId) {
  TSceneMapFile map;
  std::string error;
  std::vector<uint8_t> bytes;
  const std::string name = "map\\" + std::to_string(mapId) + ".scn";
  if (mapId >= 0 && ReadDataFileLimited(name, bytes, kMaxMapFileBytes, error) && ReadSceneMapFile(bytes, map, error)) {
    SetScene(mapId, map);
    return true;
  }
  WriteWarningLog(name + ": " + error);
  MapId = mapId;
  SetSize(0, 0);
  Elements.clear();
  return false;
}

void ZQW_SceneHandle::SetScene(int32_t mapId, const TSceneMapFile& map) {
  MapId = mapId;
  SetSize(map.Columns, map.Rows);
  TakeBlocked(map.Blocked);
  composed_.Forget();
  Elements.clear();
  for (const auto& e : map.Elements) Elements.push_back({e.Layer, e.Name, e.State, e.X, e.Y, e.Width, e.Height});
  if (pictures_) pictures_->Clear();
}

const Tqe_PlainPic* ZQW_SceneHandle::GroundPicture() { return Pictures().Get("s" + std::to_string(MapId)); }

namespace {

// An element whose picture may reach into the view.
bool NearView(const ZQW_SceneHandle::TElement& e, int32_t vx, int32_t vy) {
  return Overlaps(e.X - vx - kListMargin, e.Y - vy - kListMargin, e.Width + 2 * kListMargin, e.Height + 2 * kListMargin);
}

}  // namespace

uint64_t ZQW_SceneHandle::GroundKey(int32_t vx, int32_t vy, const Tqe_PlainPic* ground) {
  uint64_t key = 1469598103934665603ull;
  const auto mix = [&key](uint64_t v) { key = (key ^ v) * 1099511628211ull; };
  mix(static_cast<uint64_t>(static_cast<uint32_t>(MapId)));
  mix(Pictures().Generation());
  mix(reinterpret_cast<uintptr_t>(ground));
  for (size_t i = 0; i < Elements.size(); ++i) {
    const TElement& e = Elements[i];
    if (e.Layer != 2) continue;
    if (!NearView(e, vx, vy)) continue;
    mix(i);
    mix(static_cast<uint64_t>(static_cast<uint32_t>(e.X)) << 32 | static_cast<uint32_t>(e.Y));
    mix(static_cast<uint64_t>(e.State) << 1 | (e.Hidden ? 1u : 0u));
    mix(std::hash<std::string>{}(e.Name));
  }
  return key;
}

void ZQW_SceneHandle::DrawGroundAndListObjects(int32_t vx, int32_t vy, std::vector<int32_t>& out) {
  out.clear();
  const bool still = vx == lastVx_ && vy == lastVy_;
  lastVx_ = vx;
  lastVy_ = vy;
  const Tqe_PlainPic* ground = GroundPicture();
  // The ground picture is drawn opaque: where it holds the whole view nothing under it shows.
  const bool covers = ground && ground->Pixels() && qe_ScreenPic.Loaded() && vx >= 0 && vy >= 0 &&
                      vx + qe_ScreenPic.Width() <= ground->Width() && vy + qe_ScreenPic.Height() <= ground->Height();
  const uint64_t key = covers ? GroundKey(vx, vy, ground) : 0;
  if (!covers || !composed_.PutBack(vx, vy, key)) {
    if (ground) qe_ScreenPic.DrawFrom(-vx, -vy, *ground, false);
    for (size_t i = 0; i < Elements.size(); ++i) {
      const TElement& e = Elements[i];
      if (e.Layer != 2) continue;
      if (!NearView(e, vx, vy)) continue;
      DrawElement(vx, vy, 0, -1, static_cast<int32_t>(i));
    }
    composed_.Keep(covers && still, vx, vy, key);
  }
  for (size_t i = 0; i < Elements.size(); ++i) {
    const TElement& e = Elements[i];
    if (e.Layer != 3) continue;
    if (!NearView(e, vx, vy)) continue;
    out.push_back(static_cast<int32_t>(i));
  }
}

void ZQW_SceneHandle::DrawElement(int32_t vx, int32_t vy, int32_t, int32_t state, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= Elements.size()) return;
  const TElement& e = Elements[static_cast<size_t>(index)];
  if (e.Hidden) return;
  const int32_t s = state < 0 ? e.State : state;
  const Tqe_PlainPic* pic = Pictures().Get(s == 0 ? e.Name : e.Name + "_" + std::to_string(s));
  if (!pic) return;
  const int32_t x = e.X - vx, y = e.Y - vy;
  if (Overlaps(x, y, pic->Width(), pic->Height())) qe_ScreenPic.DrawFrom(x, y, *pic, true);
}

void ZQW_SceneHandle::DrawTopElements(int32_t vx, int32_t vy) {
  for (uint8_t layer = 4; layer <= 5; ++layer)
    for (size_t i = 0; i < Elements.size(); ++i)
      if (Elements[i].Layer == layer) DrawElement(vx, vy, 0, -1, static_cast<int32_t>(i));
}

std::string ZQW_SceneHandle::GetElementInfo(int32_t x, int32_t y, int32_t& rx, int32_t& ry, int32_t index) const {
  rx = ry = 0;
  if (index < 0 || static_cast<size_t>(index) >= Elements.size()) return "0";
  const TElement& e = Elements[static_cast<size_t>(index)];
  rx = e.X - x;
  ry = e.Y + e.Height - y;
  return e.Name;
}

void ZQW_SceneHandle::ApplyTownCells(const std::vector<uint32_t>& values, int32_t last) {
  struct TFixedPlace {
    int32_t element;
    uint32_t picture;
    int32_t x, y;
  };
  static constexpr TFixedPlace kFixed[] = {
      {55, 2100608, 250, 1192},  {45, 2100008, 320, 880},   {48, 2100608, 683, 1072}, {17, 2200606, 126, 461},
      {17, 2200607, 108, 460},   {17, 2200608, 118, 462},   {17, 2200609, 108, 460},  {52, 2200008, 1260, 990},
      {54, 2200608, 1638, 1328},
  };
  const size_t n = std::min({values.size(), Elements.size(), static_cast<size_t>(std::max(last + 1, 0))});
  for (const TFixedPlace& f : kFixed)
    if (static_cast<size_t>(f.element) < n && values[static_cast<size_t>(f.element)] == f.picture) {
      Elements[static_cast<size_t>(f.element)].X = f.x;
      Elements[static_cast<size_t>(f.element)].Y = f.y;
    }
  for (size_t i = 0; i < n; ++i) {
    TElement& e = Elements[i];
    const uint32_t v = values[i];
    if (v > 21001 && v < 2200807) {
      e.Name = std::to_string(v);
      e.State = 0;
      e.Hidden = false;
    } else {
      e.Hidden = v != 2;
    }
  }
}
