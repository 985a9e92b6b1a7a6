#include "features/housing/decor_scene.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "foundation/qe_file.h"
#include "platform/surface.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

bool FindDecorOffset(std::span<const TDecorOffset> table, int32_t id, int32_t& dx, int32_t& dy) {
  dx = dy = 0;
  for (const TDecorOffset& o : table)
    if (id >= o.from && id <= o.to) {
      dx = o.dx;
      dy = o.dy;
      return true;
    }
  return false;
}

TDecorPictureCache::TDecorPictureCache(int slots, size_t phases, uint32_t seed)
    : Phases(phases), slots_(static_cast<size_t>(slots)), ids_(static_cast<size_t>(slots), 0) {
  std::mt19937 random(seed);
  for (uint8_t& p : Phases) p = static_cast<uint8_t>(random() % 100);
}

uint16_t TDecorPictureCache::FrameOf(uint16_t id, uint8_t frames, int32_t frameCounter) {
  if (frames < 2) return id;
  uint8_t& phase = Phases[static_cast<size_t>(PhaseCursor)];
  if (frameCounter % 2 == 0) phase = static_cast<uint8_t>((phase + 1) % frames);
  const uint16_t drawn = static_cast<uint16_t>(id + phase % frames);
  PhaseCursor = (PhaseCursor + 1) % static_cast<int32_t>(Phases.size());
  return drawn;
}

bool TDecorPictureCache::SeeThroughPart(const TDecorGrid& d, int32_t object, bool mayHide, int32_t left, int32_t top,
                                        const Tqe_Mem8bit& pic, int32_t lift) {
  bool checkered = object == SeeThroughObject && SeeThrough;
  if (!checkered && mayHide && qe_Mans && qe_Mans->MyRole) {
    const int32_t px = qe_Mans->MyRole->GetX() - d.ViewX, py = qe_Mans->MyRole->GetY() - d.ViewY;
    if (px >= left && px < left + pic.Width() && py >= top && py < top + pic.Height() - 10 - lift) {
      checkered = true;
      SeeThroughObject = object;
      SeeThrough = true;
    }
  }
  return checkered;
}

void PlacePart(const TDecorGrid& d, int32_t col, int32_t row, const TDecorationIndexEntry& entry, const Tqe_Mem8bit& pic, int32_t& x,
               int32_t& y, int32_t& left, int32_t& top) {
  d.CellCentre(col, row, x, y);
  x -= d.ViewX;
  y -= d.ViewY;
  const int32_t half = pic.Width() >= 97 ? pic.Width() / 2 : 0;
  left = entry.Anchor == 0 ? x - half - 48 : entry.Anchor == 1 ? x - half : x;
  top = y - pic.Height() + 16;
}

const Tqe_Mem8bit& TDecorPictureCache::FindOrLoad(uint16_t id) {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (ids_[i] == id && id != 0) return slots_[i];
  const size_t at = static_cast<size_t>(cursor_);
  ids_[at] = id;
  slots_[at].FreePixels();
  char name[8];
  std::snprintf(name, sizeof name, "t%05u", static_cast<unsigned>(id));
  LoadPart(name, slots_[at]);
  cursor_ = (cursor_ + 1) % static_cast<int32_t>(slots_.size());
  return slots_[at];
}

void TDecorPictureCache::Load(Tqe_MrgFile& mrg, const char* name, Tqe_Mem8bit& pic) {
  const int32_t index = mrg.IndexOf(name);
  if (index < 0) return;
  mrg.Seek(index, 0);
  pic.LoadFromMrg(mrg, index);
  pic.SetUseKey(true);
}

std::string DecoratingPlayerName(int32_t id) {
  if (!qe_PlayerManager) return {};
  const int32_t i = qe_PlayerManager->IndexOfId(id);
  const Tqe_Player* p = i >= 0 ? qe_PlayerManager->GetPlayer(i) : nullptr;
  return p ? std::string(p->name) : std::string();
}

void DrawCellMark(const Tqe_Mem8bit& marks, int row, int32_t x, int32_t y) {
  if (marks.Loaded()) qe_ScreenPic.DrawPartFrom(x, y, marks, plat::MakeRect(0, 33 * row, 96, 33), true);
}

void DrawBlockedCellMarks(const TDecorGrid& d, const Tqe_Mem8bit& marks, int32_t reach, int32_t openUpTo) {
  int32_t cc = 0, cr = 0;
  d.ScreenToCell(0, 0, cc, cr);
  for (int32_t c = std::max(0, cc - reach); c <= cc + reach && c < TDecorGrid::kGridCells; ++c)
    for (int32_t r = std::max(0, cr - reach); r <= cr + reach && r < TDecorGrid::kGridCells; ++r) {
      if (!d.IsCellBlocked(c, r) && c <= openUpTo) continue;
      int32_t x = 0, y = 0;
      d.CellCentre(c, r, x, y);
      x -= d.ViewX;
      y -= d.ViewY;
      if (x > -96 && x < 896 && y > -32 && y < 632) DrawCellMark(marks, 1, x - 48, y - 16);
    }
}
