#include "foundation/qe_picsur.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/qe_bytes.h"
#include "foundation/qe_cachepic.h"
#include "foundation/qe_file.h"
#include "foundation/qe_log.h"
#include "foundation/qe_pixel.h"
#include "platform/surface_changes.h"

plat::Surface* qe_DragSurface = nullptr;
void (*qe_PassFormAgeHook)() = nullptr;

PictureSurfaceSettings PictureSurfaceSettingsOfLevel(int32_t videoMemoryLevel) {
  switch (videoMemoryLevel) {
    case 0: return {430080, true};
    case 1: return {1572864, false};
    default: return {5242880, false};
  }
}

namespace {

// Copies rows [top, bottom) of the columns [left, right) of src to dst with their corner at (ox + left,
// oy + top). Window pictures are drawn over a frame that has pushed them out of the nearer caches, and their
// rows lie far apart: each row's source and target are asked for a few rows ahead, so that the rows arrive
// while earlier ones are copied.
void CopyRows(const plat::Surface& src, const plat::SurfaceView& dst, int32_t ox, int32_t oy, int32_t left,
              int32_t right, int32_t top, int32_t bottom) {
  constexpr int32_t kRowsAhead = 6;
  const size_t srcStride = static_cast<size_t>(src.Pitch() / 2);
  const size_t bytes = static_cast<size_t>(right - left) * sizeof(uint16_t);
  const auto ask = [&](int32_t r) {
    const uint16_t* s = src.Pixels() + static_cast<size_t>(r) * srcStride + left;
    const uint16_t* d = dst.At(ox + left, oy + r);
    __builtin_prefetch(s);
    __builtin_prefetch(s + (bytes / 2 - 1));
    __builtin_prefetch(d, 1);
    __builtin_prefetch(d + (bytes / 2 - 1), 1);
  };
  for (int32_t r = top; r < std::min(bottom, top + kRowsAhead); ++r) ask(r);
  for (int32_t r = top; r < bottom; ++r) {
    if (r + kRowsAhead < bottom) ask(r + kRowsAhead);
    std::memcpy(dst.At(ox + left, oy + r), src.Pixels() + static_cast<size_t>(r) * srcStride + left, bytes);
  }
  plat::NoteDrawn(dst, plat::Rect{ox + left, oy + top, ox + right, oy + bottom});
}

// Draws srcRect of a picture surface with its corner at (x, y) of dst, clipped to both; keyed draws leave
// out the surface's key colour (through the four-pixel keyed copy), except on the rows marked opaque (1 in
// opaqueRows, by row of the surface), which hold no key pixel and are copied as they are, as every row is
// when all are marked.
void DrawSurface(const plat::Surface& src, const plat::SurfaceView& dst, int32_t x, int32_t y,
                 const plat::Rect& srcRect, bool keyed, const std::vector<uint8_t>& opaqueRows, bool allOpaque) {
  if (!dst.Valid()) return;
  const plat::Rect s = plat::Intersect(srcRect, plat::Rect{0, 0, src.Width(), src.Height()});
  const int32_t ox = x - srcRect.left, oy = y - srcRect.top;
  const plat::Rect clip = plat::Intersect(dst.clip, plat::Rect{0, 0, dst.width, dst.height});
  const plat::Rect c = plat::Intersect(s, plat::Rect{clip.left - ox, clip.top - oy, clip.right - ox, clip.bottom - oy});
  if (c.Empty()) return;
  if (!keyed || allOpaque) {
    CopyRows(src, dst, ox, oy, c.left, c.right, c.top, c.bottom);
    return;
  }
  const auto opaque = [&](int32_t row) {
    return static_cast<size_t>(row) < opaqueRows.size() && opaqueRows[static_cast<size_t>(row)] != 0;
  };
  for (int32_t row = c.top; row < c.bottom;) {
    const bool copy = opaque(row);
    int32_t end = row + 1;
    while (end < c.bottom && opaque(end) == copy) ++end;
    if (copy) {
      CopyRows(src, dst, ox, oy, c.left, c.right, row, end);
    } else {
      BlitKeyed16(src.Pixels(), dst.pixels, plat::Rect{c.left, row, c.right, end}, ox + c.left, oy + row,
                  src.ColorKey(), src.Pitch(), dst.pitch);
    }
    row = end;
  }
}

}  // namespace

void Tqe_CachePicDB::CopyRectToLocked(int32_t index, const plat::SurfaceView& target, int32_t x, int32_t y,
                                      plat::Rect src, bool transparent) {
  if (!InPool(index) || !target.Valid()) return;
  const plat::Rect pic = PictureRect(index);
  src = plat::Intersect(src, pic);
  // The rectangle's corner lands at (x, y); clip to the target's clip rectangle.
  const int32_t ox = x - src.left, oy = y - src.top;
  const plat::Rect clip = target.clip;
  plat::Rect c = plat::Intersect(src, plat::Rect{clip.left - ox, clip.top - oy, clip.right - ox, clip.bottom - oy});
  if (c.Empty()) return;
  const uint16_t* pixels = PoolPixels(index);
  if (transparent) {
    if (qe_IsRgb555)
      BlitKeyed565To555(pixels, target.pixels, c, ox + c.left, oy + c.top, 0, pic.right * 2, target.pitch);
    else
      BlitKeyed16(pixels, target.pixels, c, ox + c.left, oy + c.top, 0, pic.right * 2, target.pitch);
    return;
  }
  for (int32_t row = c.top; row < c.bottom; ++row)
    CopyRow16(target.At(ox + c.left, oy + row), pixels + static_cast<size_t>(row) * pic.right + c.left, c.Width(),
              qe_IsRgb555);
}

void Tqe_CachePicDB::CopyToLocked(int32_t index, const plat::SurfaceView& target, int32_t x, int32_t y,
                                  bool transparent) {
  if (!InPool(index)) return;
  CopyRectToLocked(index, target, x, y, PictureRect(index), transparent);
}

void Tqe_CachePicDB::CopyPartToLocked(int32_t index, const plat::SurfaceView& target, int32_t x, int32_t y,
                                      const plat::Rect& src, bool transparent) {
  CopyRectToLocked(index, target, x, y, src, transparent);
}

void Tqe_CachePicDB::StretchToLocked(int32_t index, const plat::SurfaceView& target, const plat::Rect& dst,
                                     const plat::Rect& src, bool transparent) {
  if (!InPool(index) || !target.Valid()) return;
  const int32_t sw = src.Width(), sh = src.Height(), dw = dst.Width(), dh = dst.Height();
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
  const plat::Rect pic = PictureRect(index);
  const uint16_t* pixels = PoolPixels(index);
  const plat::Rect c = plat::Intersect(dst, target.clip);
  for (int32_t ty = c.top; ty < c.bottom; ++ty) {
    const int32_t j = ty - dst.top;
    const int32_t py = src.top + static_cast<int32_t>(static_cast<int64_t>(j) * sh / dh);
    if (py < 0 || py >= pic.bottom) continue;
    uint16_t* row = target.Row(ty);
    for (int32_t tx = c.left; tx < c.right; ++tx) {
      const int32_t i = tx - dst.left;
      const int32_t px = src.left + static_cast<int32_t>(static_cast<int64_t>(i) * sw / dw);
      if (px < 0 || px >= pic.right) continue;
      const uint16_t p = pixels[static_cast<size_t>(py) * pic.right + px];
      if (transparent && p == 0) continue;
      row[tx] = qe_IsRgb555 ? Rgb565To555(p) : p;
    }
  }
  plat::NoteDrawn(target, c);
}

void Tqe_CachePicDB::DrawPicture(int32_t index, plat::Surface& target, int32_t x, int32_t y, bool transparent) {
  if (index < 0) return;
  CheckIndex(index);
  if (!Touch(index)) return;
  DrawTouchedPart(index, target, x, y, PictureRect(index), transparent);
}

void Tqe_CachePicDB::DrawPicturePart(int32_t index, plat::Surface& target, int32_t x, int32_t y,
                                     const plat::Rect& src, bool transparent) {
  if (index < 0) return;
  CheckIndex(index);
  if (!Touch(index)) return;
  DrawTouchedPart(index, target, x, y, src, transparent);
}

void Tqe_CachePicDB::BuildSlotSurface(int32_t index) {
  PictureSlot& slot = slots_[records_[index].Slot];
  auto surface = std::make_unique<plat::Surface>(slot.Width, slot.Height);
  surface->SetColorKey(0);
  surface->Lock();
  CopyToLocked(index, surface->View(), 0, 0, false);
  surface->Unlock();
  // The rows without a key pixel (most rows of a window's background): keyed draws copy them.
  const plat::Rect pic = PictureRect(index);
  slot.OpaqueRows.assign(static_cast<size_t>(std::max(0, pic.bottom)), 0);
  for (int32_t row = 0; row < pic.bottom && row < surface->Height(); ++row) {
    const uint16_t* p = surface->Pixels() + static_cast<size_t>(row) * (surface->Pitch() / 2);
    const int32_t w = std::min(pic.right, surface->Width());
    slot.OpaqueRows[static_cast<size_t>(row)] = std::find(p, p + w, surface->ColorKey()) == p + w ? 1 : 0;
  }
  slot.AllRowsOpaque = !slot.OpaqueRows.empty() &&
                       std::find(slot.OpaqueRows.begin(), slot.OpaqueRows.end(), 0) == slot.OpaqueRows.end();
  slot.Surface = std::move(surface);
  SurfaceBytes += slot.Width * slot.Height * 2;
}

void Tqe_CachePicDB::DrawTouchedPart(int32_t index, plat::Surface& target, int32_t x, int32_t y,
                                     const plat::Rect& src, bool transparent) {
  PictureSlot& slot = slots_[records_[index].Slot];
  if (!slot.Surface) {
    if (records_[index].ByteCount + SurfaceBytes > SurfaceBudget) {
      if (DirectMode) {
        target.Lock();
        CopyPartToLocked(index, target.View(), x, y, src, transparent);
        target.Unlock();
        return;
      }
      TrimSurfaces();
    }
    BuildSlotSurface(index);
  }
  const plat::Rect part = plat::Intersect(src, PictureRect(index));
  if (part.Empty()) return;
  DrawSurface(*slot.Surface, target.View(), x, y, part, transparent, slot.OpaqueRows, slot.AllRowsOpaque);
}

void Tqe_CachePicDB::DrawPictureStretched(int32_t index, plat::Surface& target, const plat::Rect& dst,
                                          const plat::Rect& src, bool transparent) {
  if (index < 0) return;
  CheckIndex(index);
  if (!Touch(index)) return;
  PictureSlot& slot = slots_[records_[index].Slot];
  if (!slot.Surface) {
    if (records_[index].ByteCount + SurfaceBytes > SurfaceBudget) {
      if (DirectMode) {
        target.Lock();
        StretchToLocked(index, target.View(), dst, src, transparent);
        target.Unlock();
        return;
      }
      TrimSurfaces();
    }
    BuildSlotSurface(index);
  }
  // Source pixels outside the picture are not drawn: the stretch reads only inside the picture.
  if (src.Empty() || dst.Empty()) return;
  target.Lock();
  StretchToLocked(index, target.View(), dst, src, transparent);
  target.Unlock();
}

void Tqe_CachePicDB::PutPictureOnDragSurface(int32_t index) {
  if (qe_DragSurface == nullptr) return;
  DrawPicturePart(index, *qe_DragSurface, 0, 0, plat::Rect{0, 0, 36, 36}, false);
}

void Tqe_CachePicDB::TrimSurfaces() {
  for (int32_t s = 0; s < slotCount_; ++s)
    if (slots_[s].Surface && slots_[s].UseCounter <= 0) FreeSlotSurface(slots_[s]);
  if (pageSurface_ && pageCounter_ <= 0) {
    pageSurface_.reset();
    SurfaceBytes -= kPageBytes;
  }
}

void Tqe_CachePicDB::AgeCounters() {
  for (int32_t s = 0; s < slotCount_; ++s)
    if (slots_[s].UseCounter >= 0) --slots_[s].UseCounter;
  if (pageIndex_ != -1 && pageCounter_ >= 0) --pageCounter_;
  if (pageSurface_ && pageCounter_ == -1) {
    pageSurface_.reset();
    SurfaceBytes -= kPageBytes;
  }
  if (qe_PassFormAgeHook) qe_PassFormAgeHook();
}

bool Tqe_CachePicDB::DecodePage(int32_t page) {
  const int32_t first = pages1_->EntryCount;
  bool opened = page < first ? jpeg_.OpenEntry(page, *pages1_) : jpeg_.OpenEntry(page - first, *pages2_);
  const plat::Rect region = jpeg_.ClippedRegion(plat::Rect{0, 0, 800, 600});
  if (!opened || !jpeg_.DecodeRect(qe_BgrBuffer, sizeof qe_BgrBuffer, region)) {
    if (opened || jpeg_.LastError() != TIJL_JpgToBmp::kErrData)
      WriteErrorLog("page " + std::to_string(page) + ": " + TIJL_JpgToBmp::ErrorText(jpeg_.LastError()));
    return false;
  }
  // The page picture is made with the first page; a page smaller than 800 x 600 fills its top-left and the
  // rest stays black.
  if (!pagePicture_.Loaded()) pagePicture_.SetSize(800, 600);
  std::fill(pagePicture_.Pixels(), pagePicture_.Pixels() + 800 * 600, 0);
  const size_t rowBytes = TIJL_JpgToBmp::RowBytes(region.Width());
  for (int32_t y = 0; y < region.Height(); ++y) {
    const uint8_t* p = qe_BgrBuffer + static_cast<size_t>(y) * rowBytes;
    uint16_t* out = pagePicture_.Pixels() + static_cast<size_t>(y) * 800;
    for (int32_t x = 0; x < region.Width(); ++x, p += 3)
      out[x] = static_cast<uint16_t>((p[0] >> 3) | ((p[1] >> 2) << 5) | ((p[2] >> 3) << 11));
  }
  return true;
}

void Tqe_CachePicDB::CopyPageToView(const plat::SurfaceView& target) {
  if (!target.Valid() || !pagePicture_.Loaded()) return;
  const plat::Rect c = plat::Intersect(plat::Rect{0, 0, 800, 600}, target.clip);
  for (int32_t y = c.top; y < c.bottom; ++y)
    CopyRow16(target.At(c.left, y), pagePicture_.Pixels() + static_cast<size_t>(y) * 800 + c.left, c.Width(),
              qe_IsRgb555);
}

void Tqe_CachePicDB::DrawPage(int32_t page, plat::Surface& target) {
  if (page < 0 || page >= pages1_->EntryCount + pages2_->EntryCount) return;
  if (page == pageIndex_) {
    pageCounter_ = pageCounter_ > 0 ? std::min(pageCounter_ + 1, kMaxUseCounter) : 2;
  } else {
    // A page that failed to decode is not decoded again every frame; it draws nothing.
    if (page == failedPage_) return;
    if (!DecodePage(page)) {
      failedPage_ = page;
      pageIndex_ = -1;
      return;
    }
    failedPage_ = -1;
    pageIndex_ = page;
    pageCounter_ = 2;
    pageNeedsFill_ = true;
  }
  if (DirectMode) {
    target.Lock();
    CopyPageToView(target.View());
    target.Unlock();
    return;
  }
  if (!pageSurface_) {
    if (SurfaceBytes + kPageBytes > SurfaceBudget) TrimSurfaces();
    pageSurface_ = std::make_unique<plat::Surface>(800, 600);
    SurfaceBytes += kPageBytes;
    pageNeedsFill_ = true;
  }
  if (pageNeedsFill_) {
    pageSurface_->Lock();
    CopyPageToView(pageSurface_->View());
    pageSurface_->Unlock();
    pageNeedsFill_ = false;
  }
  pageSurface_->DrawTo(target.View(), 0, 0, false);
}
