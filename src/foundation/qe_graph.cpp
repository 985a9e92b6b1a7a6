#include "foundation/qe_graph.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "foundation/qe_file.h"
#include "foundation/qe_hover.h"
#include "foundation/qe_lightpresent.h"
#include "foundation/qe_log.h"
#include "foundation/qe_pixel.h"
#include "platform/surface_changes.h"
#include "platform/bytes.h"

Tqe_PlainPic qe_ScreenPic(kScreenWidth, kScreenHeight);
Tqe_PlainPic qe_LightMap(kScreenWidth, kScreenHeight);
bool qe_IsRgb555 = false;

namespace {

constexpr int64_t kMaxPixels = int64_t{64} << 20;
constexpr int32_t kMaxSide = 1 << 24;

// The visible part of a draw: the source rectangle c and where its top-left pixel lands.
struct Clip {
  plat::Rect c;
  int32_t dstX = 0, dstY = 0;
  int64_t a = 0, b = 0;  // origin of the source area (0, 0 or srcRect's top-left)
};

// Intersects in 64 bits so that extreme positions cannot overflow.
bool ClipDraw(const Tqe_MemSur& dst, int64_t x, int64_t y, const Tqe_MemSur& src, const plat::Rect* part,
              Clip& out) {
  if (src.Pixels() == nullptr || src.Width() <= 0 || src.Height() <= 0) return false;
  const int64_t a = part ? part->left : 0, b = part ? part->top : 0;
  int64_t l = part ? part->left : 0, t = part ? part->top : 0;
  int64_t r = part ? part->right : src.Width(), bo = part ? part->bottom : src.Height();
  // inside the source
  l = std::max<int64_t>(l, 0);
  t = std::max<int64_t>(t, 0);
  r = std::min<int64_t>(r, src.Width());
  bo = std::min<int64_t>(bo, src.Height());
  // inside the destination: source pixel s lands at x + s - a
  l = std::max<int64_t>(l, a - x);
  t = std::max<int64_t>(t, b - y);
  r = std::min<int64_t>(r, a - x + dst.Width());
  bo = std::min<int64_t>(bo, b - y + dst.Height());
  if (r <= l || bo <= t) return false;
  out.c = plat::Rect{static_cast<int>(l), static_cast<int>(t), static_cast<int>(r), static_cast<int>(bo)};
  out.dstX = static_cast<int32_t>(x + l - a);
  out.dstY = static_cast<int32_t>(y + t - b);
  out.a = a;
  out.b = b;
  return true;
}

plat::Rect DstRect(const Clip& k) { return plat::MakeRect(k.dstX, k.dstY, k.c.Width(), k.c.Height()); }

// The part of the source rectangle c that holds opaque runs (empty when none does).
plat::Rect RunsWithin(const Tqe_MemSur::TOpaqueRuns& runs, const plat::Rect& c) {
  int32_t left = c.right, right = c.left, top = c.bottom, bottom = c.top;
  for (int32_t y = c.top; y < c.bottom; ++y)
    for (int32_t k = runs.RowRuns[y]; k < runs.RowRuns[y + 1]; ++k) {
      if (runs.Runs[2 * k] >= c.right) break;
      const int32_t a = std::max(c.left, runs.Runs[2 * k]), b = std::min(c.right, runs.Runs[2 * k + 1]);
      if (a >= b) continue;
      left = std::min(left, a);
      right = std::max(right, b);
      top = std::min(top, y);
      bottom = y + 1;
    }
  return top < bottom ? plat::Rect{left, top, right, bottom} : plat::Rect{};
}

void RequireLoaded(const Tqe_MemSur& pic) {
  if (pic.Pixels() == nullptr) throw EPictureError("memory not load");
}

bool Keyed(const Tqe_MemSur& source, bool useKey) { return useKey && source.UseKey(); }

// A whole picture is drawn as its part from (0, 0) to its size: the same clipping, the same pixels.
plat::Rect Whole(const Tqe_MemSur& source) { return plat::Rect{0, 0, source.Width(), source.Height()}; }

int32_t ProbeCoord(int64_t mouse, int64_t pos, int64_t origin) {
  return static_cast<int32_t>(std::clamp<int64_t>(mouse - pos + origin, INT32_MIN, INT32_MAX));
}

}  // namespace

// ---- Tqe_MemSur ----

bool Tqe_MemSur::IsKeyAt(int32_t x, int32_t y, uint16_t colour) const {
  if (x < 0 || x >= width_ || y < 0 || y >= height_ || pixels_ == nullptr) return true;
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] == colour;
}

bool Tqe_MemSur::IsKeyAtDithered(int32_t x, int32_t y, uint16_t colour) const {
  if (x < 0 || x >= width_ || y < 0 || y >= height_ || pixels_ == nullptr) return true;
  if (((x + y) & 1) == 0) return true;
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] == colour;
}

uint16_t Tqe_MemSur::PixelAt(int32_t x, int32_t y) const {
  if (x < 0 || x >= width_ || y < 0 || y >= height_ || pixels_ == nullptr) return 0;
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

plat::SurfaceView Tqe_MemSur::View() const {
  ForgetChanges();
  return OwnView();
}

void Tqe_MemSur::MarkUnchanged(uint64_t state) {
  if (record_ == nullptr) return;
  if (pixels_ == nullptr) record_->End();
  else record_->Start(state, width_, height_);
}

bool Tqe_MemSur::RestoreChanges(uint64_t stateName, const uint16_t* state) {
  if (ChangesSince(stateName) == nullptr || state == nullptr || pixels_ == nullptr) return false;
  runsFound_ = false;
  return record_->PutBack(stateName, pixels_, pitch_, state, pitch_);
}

void Tqe_MemSur::KeepOpaqueRuns() {
  keepRuns_ = true;
  runsFound_ = false;
}

Tqe_MemSur::TOpaqueRuns Tqe_MemSur::OpaqueRuns() const {
  if (!keepRuns_ || pixels_ == nullptr || !loaded_ || pixels_ != storage_.data()) return {nullptr, nullptr};
  const size_t rows = static_cast<size_t>(height_);
  if (!(runsFound_ && runsKey_ == keyColour_ && rowRuns_.size() == rows + 1)) {
    rowRuns_.assign(rows + 1, 0);
    runs_.clear();
    const uint16_t key = keyColour_;
    for (size_t y = 0; y < rows; ++y) {
      rowRuns_[y] = static_cast<int32_t>(runs_.size() / 2);
      const uint16_t* row = pixels_ + y * static_cast<size_t>(width_);
      for (int32_t x = 0; x < width_;) {
        if (row[x] == key) {
          ++x;
          continue;
        }
        int32_t end = x + 1, gap = 0;
        for (int32_t k = end; k < width_ && gap < kRunGap; ++k) {
          if (row[k] == key) {
            ++gap;
          } else {
            gap = 0;
            end = k + 1;
          }
        }
        runs_.push_back(x);
        runs_.push_back(end);
        x = end;
      }
    }
    rowRuns_[rows] = static_cast<int32_t>(runs_.size() / 2);
    runsKey_ = key;
    runsFound_ = true;
  }
  return {rowRuns_.data(), runs_.data()};
}

plat::SurfaceView Tqe_MemSur::DrawingView() {
  if (record_ == &ownChanges_) ForgetChanges();  // its own pixels are no listed surface's
  return OwnView();
}

plat::SurfaceView Tqe_MemSur::SourceView() const { return OwnView(); }

plat::SurfaceView Tqe_MemSur::OwnView() const {
  plat::SurfaceView v;
  v.pixels = pixels_;
  v.width = pixels_ ? width_ : 0;
  v.height = pixels_ ? height_ : 0;
  v.pitch = pitch_;
  v.clip = plat::Rect{0, 0, v.width, v.height};
  return v;
}

void Tqe_MemSur::Borrow(uint16_t* pixels, int32_t width, int32_t height) {
  FreePixels();
  ForgetChanges();
  if (pixels == nullptr || width < 0 || height < 0 || width > kMaxSide || height > kMaxSide) return;
  pixels_ = pixels;
  width_ = width;
  height_ = height;
  pitch_ = 2 * width;
  loaded_ = false;  // the pixels belong to someone else
}

void Tqe_MemSur::RedirectPixels(uint16_t* pixels) {
  ForgetChanges();
  if (!loaded_ || pixels == nullptr) return;
  pixels_ = pixels;
  record_ = nullptr;
}

void Tqe_MemSur::RedirectPixels(plat::Surface& onto) {
  const bool noted = plat::DrawsNoted(onto) && onto.Width() == width_ && onto.Height() == height_;
  const uint16_t* target = std::as_const(onto).Pixels();
  if (!noted || !loaded_ || target == nullptr) {
    RedirectPixels(onto.Pixels());
    return;
  }
  ForgetChanges();
  // Drawn into through the drawing routines only: the surface's record stays.
  pixels_ = const_cast<uint16_t*>(target);
  record_ = &onto.Changes();
}

void Tqe_MemSur::RestoreOwnPixels() {
  // A surface's record goes on without the picture: it notes every draw into that surface by itself.
  record_ = &ownChanges_;
  ForgetChanges();
  if (loaded_) pixels_ = storage_.data();
}

void Tqe_MemSur::FreePixels() {
  if (this == &qe_LightMap) ForgetLightMapFill();  // new pixels, possibly at the same address
  record_ = &ownChanges_;
  ForgetChanges();
  storage_.clear();
  pixels_ = nullptr;
  width_ = height_ = pitch_ = 0;
  loaded_ = false;
}

uint16_t* Tqe_MemSur::Allocate(int32_t width, int32_t height) {
  if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide ||
      static_cast<int64_t>(width) * height > kMaxPixels)
    throw EPictureError("bad picture size " + std::to_string(width) + "x" + std::to_string(height));
  FreePixels();
  storage_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) + 4, 0);  // + 8 spare bytes
  pixels_ = storage_.data();
  width_ = width;
  height_ = height;
  pitch_ = 2 * width;
  loaded_ = true;
  return pixels_;
}

// ---- Tqe_PlainPic ----

uint16_t* Tqe_PlainPic::SetSize(int32_t width, int32_t height) { return Allocate(width, height); }

bool Tqe_PlainPic::FromBgr24(std::span<const uint8_t> bgr) {
  if (pixels_ == nullptr) return false;
  ForgetChanges();
  const size_t n = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  if (bgr.size() / 3 < n) return false;
  for (size_t k = 0; k < n; ++k) {
    const uint8_t b = bgr[3 * k], g = bgr[3 * k + 1], r = bgr[3 * k + 2];
    pixels_[k] = static_cast<uint16_t>((b >> 3) | ((g >> 2) << 5) | ((r >> 3) << 11));
  }
  return true;
}

void Tqe_PlainPic::LoadFromMrg(Tqe_MrgFile& mrg, int32_t index) {
  const int32_t size = mrg.EntrySize(index);
  if (size < 0) return;
  uint8_t head[8];
  if (mrg.ReadAt(index, head, 4, 0) != 4 || mrg.ReadNext(index, head + 4, 4) != 4) {
    WriteWarningLog("picture entry too short: " + mrg.EntryName(index));
    return;
  }
  plat::ByteReader r(std::span<const uint8_t>(head, 8));
  const int32_t w = r.I32(), h = r.I32();
  if (w < 0 || h < 0 || w > kMaxSide || h > kMaxSide || 8 + 2 * static_cast<int64_t>(w) * h > size) {
    WriteWarningLog("picture entry size does not fit: " + mrg.EntryName(index));
    return;
  }
  if (w != width_ || h != height_ || pixels_ == nullptr || !loaded_) SetSize(w, h);
  ForgetChanges();
  const int32_t bytes = pitch_ * height_;
  if (bytes > 0) mrg.ReadNext(index, pixels_, bytes);
}

void Tqe_PlainPic::DrawFrom(int32_t x, int32_t y, const Tqe_MemSur& source, bool useKey) {
  DrawPartFrom(x, y, source, Whole(source), useKey);
}

void Tqe_PlainPic::DrawPartFrom(int32_t x, int32_t y, const Tqe_MemSur& source, const plat::Rect& srcRect,
                                bool useKey) {
  RequireLoaded(*this);
  Clip k;
  if (!ClipDraw(*this, x, y, source, &srcRect, k)) return;
  if (Keyed(source, useKey)) {
    DrawKeyedPart(k.c, k.dstX, k.dstY, source);
  } else {
    NoteChange(DstRect(k));
    plat::Blit(OwnView(), k.dstX, k.dstY, source.SourceView(), k.c, false, 0);
  }
}

void Tqe_PlainPic::DrawKeyedPart(const plat::Rect& c, int32_t dstX, int32_t dstY, const Tqe_MemSur& source) {
  const TOpaqueRuns runs = source.OpaqueRuns();
  if (runs.RowRuns == nullptr) {
    NoteChange(plat::MakeRect(dstX, dstY, c.Width(), c.Height()));
    BlitKeyed16(source.Pixels(), pixels_, c, dstX, dstY, source.KeyColour(), source.Pitch(), pitch_);
    return;
  }
  // Only the part that holds opaque runs can change.
  const plat::Rect t = RunsWithin(runs, c);
  if (t.Empty()) return;
  const int32_t x = dstX + t.left - c.left, y = dstY + t.top - c.top;
  NoteChange(plat::MakeRect(x, y, t.Width(), t.Height()));
  BlitKeyedRuns16(source.Pixels(), pixels_, t, x, y, source.KeyColour(), source.Pitch(), pitch_, runs.RowRuns, runs.Runs);
}

void Tqe_PlainPic::DrawTintedFrom(int32_t x, int32_t y, const Tqe_MemSur& source, uint16_t tint) {
  DrawPartTintedFrom(x, y, source, Whole(source), tint);
}

void Tqe_PlainPic::DrawPartTintedFrom(int32_t x, int32_t y, const Tqe_MemSur& source, const plat::Rect& srcRect,
                                      uint16_t tint) {
  RequireLoaded(*this);
  Clip k;
  if (!ClipDraw(*this, x, y, source, &srcRect, k)) return;
  NoteChange(DstRect(k));
  BlitTinted565(source.Pixels(), pixels_, k.c, k.dstX, k.dstY, source.KeyColour(), tint, source.Pitch(), pitch_);
}

void Tqe_PlainPic::DrawAdditiveFrom(int32_t x, int32_t y, const Tqe_MemSur& source, bool useKey) {
  DrawPartAdditive(x, y, source, Whole(source), useKey);
}

void Tqe_PlainPic::DrawPartAdditive(int32_t x, int32_t y, const Tqe_MemSur& source, const plat::Rect& srcRect,
                                    bool useKey) {
  RequireLoaded(*this);
  Clip k;
  if (!ClipDraw(*this, x, y, source, &srcRect, k)) return;
  NoteChange(DstRect(k));
  BlitAdditive565(source.Pixels(), pixels_, k.c, k.dstX, k.dstY, Keyed(source, useKey) ? source.KeyColour() : 0,
                  source.Pitch(), pitch_);
}

void Tqe_PlainPic::DrawAlphaFrom(int32_t x, int32_t y, const Tqe_MemSur& source, uint16_t alpha, bool useKey) {
  DrawPartAlphaFrom(x, y, source, alpha, Whole(source), useKey);
}

void Tqe_PlainPic::DrawPartAlphaFrom(int32_t x, int32_t y, const Tqe_MemSur& source, uint16_t alpha,
                                     const plat::Rect& srcRect, bool useKey) {
  RequireLoaded(*this);
  Clip k;
  if (!ClipDraw(*this, x, y, source, &srcRect, k)) return;
  NoteChange(DstRect(k));
  BlitAlpha565(source.Pixels(), pixels_, k.c, k.dstX, k.dstY, alpha, Keyed(source, useKey) ? source.KeyColour() : 0,
               source.Pitch(), pitch_);
}

void Tqe_PlainPic::DrawBrightFrom(int32_t x, int32_t y, const Tqe_MemSur& source, uint16_t level, bool useKey) {
  DrawPartBrightFrom(x, y, source, level, Whole(source), useKey);
}

void Tqe_PlainPic::DrawPartBrightFrom(int32_t x, int32_t y, const Tqe_MemSur& source, uint16_t level,
                                      const plat::Rect& srcRect, bool useKey) {
  RequireLoaded(*this);
  Clip k;
  if (!ClipDraw(*this, x, y, source, &srcRect, k)) return;
  NoteChange(DstRect(k));
  BlitBright565(source.Pixels(), pixels_, k.c, k.dstX, k.dstY, level, Keyed(source, useKey) ? source.KeyColour() : 0,
                source.Pitch(), pitch_);
}

void Tqe_PlainPic::DrawFromAndPick(const void* owner, int32_t mouseX, int32_t mouseY, int32_t x, int32_t y,
                                   const Tqe_MemSur& source, bool useKey) {
  DrawPartFromAndPick(owner, mouseX, mouseY, x, y, source, Whole(source), useKey);
}

void Tqe_PlainPic::DrawPartFromAndPick(const void* owner, int32_t mouseX, int32_t mouseY, int32_t x, int32_t y,
                                       const Tqe_MemSur& source, const plat::Rect& srcRect, bool useKey) {
  RequireLoaded(*this);
  Clip k;
  if (!ClipDraw(*this, x, y, source, &srcRect, k)) return;
  const bool keyed = Keyed(source, useKey);
  if (keyed) {
    DrawKeyedPart(k.c, k.dstX, k.dstY, source);
  } else {
    NoteChange(DstRect(k));
    plat::Blit(OwnView(), k.dstX, k.dstY, source.SourceView(), k.c, false, 0);
  }
  const int32_t px = ProbeCoord(mouseX, x, k.a), py = ProbeCoord(mouseY, y, k.b);
  if (keyed ? !source.IsKeyAt(px, py, source.KeyColour()) : k.c.Contains(px, py)) SetHoverTarget(owner);
}

void Tqe_PlainPic::DrawCheckerFrom(int32_t x, int32_t y, const Tqe_MemSur& source) {
  RequireLoaded(*this);
  Clip k;
  if (!ClipDraw(*this, x, y, source, nullptr, k)) return;
  NoteChange(DstRect(k));
  BlitChecker16(source.Pixels(), pixels_, k.c, k.dstX, k.dstY, 0, source.Pitch(), pitch_, (k.dstX + k.dstY) & 1);
}

void Tqe_PlainPic::DrawCheckerTintedFrom(int32_t x, int32_t y, const Tqe_MemSur& source, uint16_t tint) {
  RequireLoaded(*this);
  Clip k;
  if (!ClipDraw(*this, x, y, source, nullptr, k)) return;
  NoteChange(DstRect(k));
  BlitCheckerTinted565(source.Pixels(), pixels_, k.c, k.dstX, k.dstY, 0, tint, source.Pitch(), pitch_,
                       (k.dstX + k.dstY) & 1);
}

void Tqe_PlainPic::DrawCheckerFromAndPick(const void* owner, int32_t mouseX, int32_t mouseY, int32_t x, int32_t y,
                                          const Tqe_MemSur& source) {
  RequireLoaded(*this);
  Clip k;
  if (!ClipDraw(*this, x, y, source, nullptr, k)) return;
  NoteChange(DstRect(k));
  BlitChecker16(source.Pixels(), pixels_, k.c, k.dstX, k.dstY, 0, source.Pitch(), pitch_, (k.dstX + k.dstY) & 1);
  if (!source.IsKeyAtDithered(ProbeCoord(mouseX, x, 0), ProbeCoord(mouseY, y, 0), 0)) SetHoverTarget(owner);
}

bool Tqe_PlainPic::MakeCheckerMask(const Tqe_MemSur& source, Tqe_MemSur& target) {
  const int32_t w = source.Width(), h = source.Height();
  if (source.Pixels() == nullptr || target.Pixels() == nullptr) return false;
  if (target.Width() != w || static_cast<int64_t>(target.Width()) * target.Height() < static_cast<int64_t>(w) * h)
    return false;
  const uint16_t key = source.KeyColour();
  const uint16_t* s = source.Pixels();
  uint16_t* t = target.Pixels();
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x, ++s, ++t) *t = (*s != key && ((x + y) & 1) == 0) ? 0x0841 : 0;
  return true;
}

// ---- Tqe_Mem8bit ----

void Tqe_Mem8bit::AllocPixels() { Allocate(width_, height_); }

bool Tqe_Mem8bit::UnpackRows(int32_t width, int32_t height, std::span<const uint8_t> packed,
                             std::span<uint8_t> out) {
  if (width < 0 || height < 0 || static_cast<int64_t>(width) * height > static_cast<int64_t>(out.size()))
    return false;
  size_t j = 0, o = 0;
  for (int32_t row = 0; row < height; ++row) {
    int32_t column = 0;
    while (column < width) {
      if (j >= packed.size()) return false;
      const uint8_t c = packed[j++];
      if (c != 0) {
        if (j >= packed.size() || c > width - column) return false;
        std::memset(out.data() + o, packed[j++], c);
        o += c;
        column += c;
      } else {
        const size_t rest = static_cast<size_t>(width - column);
        if (packed.size() - j < rest) return false;
        std::memcpy(out.data() + o, packed.data() + j, rest);
        j += rest;
        o += rest;
        column = width;
      }
    }
  }
  return true;
}

void Tqe_Mem8bit::LoadFromMrg(Tqe_MrgFile& mrg, int32_t index) {
  if (mrg.EntrySize(index) < 0) return;
  auto refuse = [&](const char* why) {
    WriteWarningLog(std::string("paletted picture refused (") + why + "): " + mrg.EntryName(index));
  };
  uint8_t head[20];
  if (mrg.ReadNext(index, head, 20) != 20) return refuse("header cut short");
  plat::ByteReader h(std::span<const uint8_t>(head, 20));
  const int32_t w = h.I32(), ht = h.I32(), s1 = h.I32(), s2 = h.I32(), p = h.I32();
  if (w < 0 || ht < 0 || w > kMaxSide || ht > kMaxSide) return refuse("bad size");
  if (p < 0 || p > 512) return refuse("palette over 512 bytes");
  uint8_t paletteBytes[512] = {};
  if (p > 0 && mrg.ReadNext(index, paletteBytes, p) != p) return refuse("palette cut short");
  uint8_t qb[4];
  if (mrg.ReadNext(index, qb, 4) != 4) return refuse("rows size missing");
  const int32_t q = plat::ByteReader(std::span<const uint8_t>(qb, 4)).I32();
  const int32_t left = mrg.EntrySize(index) - mrg.Position(index);
  if (q < 0 || q > left) return refuse("rows size past the entry");
  const int64_t count = static_cast<int64_t>(w) * ht;
  // A run of two bytes gives at most 255 pixels, so more pixels than 128 per packed byte cannot be real.
  if (count > kMaxPixels || count > 128 * static_cast<int64_t>(q) + 0) return refuse("size past the rows");
  std::vector<uint8_t> packed(static_cast<size_t>(q));
  if (q > 0 && mrg.ReadNext(index, packed.data(), q) != q) return refuse("rows cut short");
  std::vector<uint8_t> indices(static_cast<size_t>(count));
  if (!UnpackRows(w, ht, packed, indices)) return refuse("run past its row or rows cut short");
  uint16_t palette[256] = {};
  const int colours = p / 2;
  plat::ByteReader pr(std::span<const uint8_t>(paletteBytes, static_cast<size_t>(p)));
  for (int k = 0; k < colours; ++k) palette[k] = pr.U16();
  for (uint8_t v : indices)
    if (v >= colours) return refuse("index past the palette");
  width_ = w;
  height_ = ht;
  Spare1 = s1;
  Spare2 = s2;
  AllocPixels();
  for (size_t k = 0; k < indices.size(); ++k) pixels_[k] = palette[indices[k]];
}

namespace {

// What the light map holds since its last fill: the level everywhere but in the rectangles lights went into.
struct TLightMapFill {
  const uint16_t* Pixels = nullptr;  // the map's pixels and size at the fill
  int32_t Width = 0, Height = 0;
  int32_t Level = -1;                // -1: unknown
  std::vector<plat::Rect> Lit;
  bool TooMany = false;              // more lights than are worth listing: the next fill paints everything
};
TLightMapFill gLightFill;
constexpr size_t kListedLights = 64;

void NoteLightMapLit(const plat::Rect& r) {
  if (gLightFill.Level < 0 || gLightFill.TooMany) return;
  if (gLightFill.Lit.size() == kListedLights) {
    gLightFill.TooMany = true;
    gLightFill.Lit.clear();
    return;
  }
  gLightFill.Lit.push_back(r);
}

// The mask centred on (cx, cy), clipped to the screen and the light map, merged by keeping the brighter level.
void MergeIntoLightMap(const Tqe_PlainPic& mask, int cx, int cy, bool doubled) {
  if (!mask.Loaded() || !qe_LightMap.Loaded()) return;
  int dx = cx - mask.Width() / 2, dy = cy - mask.Height() / 2;
  plat::Rect src{0, 0, mask.Width(), mask.Height()};
  const int w = std::min(800, qe_LightMap.Width()), h = std::min(600, qe_LightMap.Height());
  if (dx < 0) src.left -= dx, dx = 0;
  if (dy < 0) src.top -= dy, dy = 0;
  src.right = std::min(src.right, src.left + (w - dx));
  src.bottom = std::min(src.bottom, src.top + (h - dy));
  if (src.Empty()) return;
  if (doubled) BlitMaxDoubled16(mask.Pixels(), qe_LightMap.Pixels(), src, dx, dy, mask.Pitch(), qe_LightMap.Pitch());
  else BlitMax16(mask.Pixels(), qe_LightMap.Pixels(), src, dx, dy, mask.Pitch(), qe_LightMap.Pitch());
  NoteLightMapLit(plat::MakeRect(dx, dy, src.Width(), src.Height()));
}
}  // namespace

void GlowIntoLightMap(const Tqe_PlainPic& mask, int cx, int cy) { MergeIntoLightMap(mask, cx, cy, true); }
void MaxIntoLightMap(const Tqe_PlainPic& mask, int cx, int cy) { MergeIntoLightMap(mask, cx, cy, false); }

void FillLightMap(uint16_t level) {
  if (!qe_LightMap.Loaded()) return;
  TLightMapFill& f = gLightFill;
  const bool same = f.Level == level && f.Pixels == qe_LightMap.Pixels() && f.Width == qe_LightMap.Width() &&
                    f.Height == qe_LightMap.Height() && !f.TooMany;
  if (same) {
    for (const plat::Rect& r : f.Lit) plat::FillRect(qe_LightMap.View(), r, level);
  } else {
    plat::FillPixels(qe_LightMap.Pixels(), static_cast<size_t>(qe_LightMap.Width()) * qe_LightMap.Height(), level);
  }
  f.Pixels = qe_LightMap.Pixels();
  f.Width = qe_LightMap.Width();
  f.Height = qe_LightMap.Height();
  f.Level = level;
  f.Lit.clear();
  f.TooMany = false;
}

bool LightMapIsPlain(uint16_t level) {
  const TLightMapFill& f = gLightFill;
  return qe_LightMap.Loaded() && f.Level == level && f.Pixels == qe_LightMap.Pixels() &&
         f.Width == qe_LightMap.Width() && f.Height == qe_LightMap.Height() && f.Lit.empty() && !f.TooMany;
}

namespace {

// Whether the light map surely holds the level of its last fill wherever no light went in since, for the
// work picture's rows.
bool LightFillKnown(int32_t rows) {
  const TLightMapFill& f = gLightFill;
  return qe_LightMap.Loaded() && f.Level >= 0 && !f.TooMany && f.Pixels == std::as_const(qe_LightMap).Pixels() &&
         f.Width == kScreenWidth && qe_LightMap.Width() == kScreenWidth && f.Height == qe_LightMap.Height() &&
         rows <= f.Height;
}

// Per row, the columns the lights of the last fill reached: from lo[y] to hi[y] (lo >= hi: none).
void LitColumns(int32_t rows, std::vector<int32_t>& lo, std::vector<int32_t>& hi) {
  lo.assign(static_cast<size_t>(rows), kScreenWidth);
  hi.assign(static_cast<size_t>(rows), 0);
  for (const plat::Rect& lit : gLightFill.Lit) {
    const int32_t left = std::max(0, lit.left), right = std::min(kScreenWidth, lit.right);
    for (int32_t y = std::max(0, lit.top); y < std::min(rows, lit.bottom); ++y) {
      lo[static_cast<size_t>(y)] = std::min(lo[static_cast<size_t>(y)], left);
      hi[static_cast<size_t>(y)] = std::max(hi[static_cast<size_t>(y)], right);
    }
  }
}

}  // namespace

void PresentWorkPictureLit565(uint16_t* dst, int32_t dstPitch) {
  const int32_t rows = qe_ScreenPic.Height();
  const uint16_t* src = std::as_const(qe_ScreenPic).Pixels();
  const uint16_t* levels = std::as_const(qe_LightMap).Pixels();
  if (!LightFillKnown(rows)) {
    PresentLit565(src, dst, levels, 0, rows, dstPitch);
    return;
  }
  // Per row, the columns the lights reached (from `lo` to `hi`); the rest holds the fill's level.
  static std::vector<int32_t> lo, hi;
  LitColumns(rows, lo, hi);
  const uint16_t level = static_cast<uint16_t>(gLightFill.Level);
  for (int32_t y = 0; y < rows; ++y) {
    const size_t at = static_cast<size_t>(y) * kScreenWidth;
    uint16_t* d = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(dst) + static_cast<std::ptrdiff_t>(y) * dstPitch);
    const int32_t a = lo[static_cast<size_t>(y)], b = hi[static_cast<size_t>(y)];
    if (a >= b) {
      PresentLevelSpan565(src + at, level, d, kScreenWidth, 0);
      continue;
    }
    if (a > 0) PresentLevelSpan565(src + at, level, d, a, 0);
    PresentLitSpan565(src + at + a, levels + at + a, d + a, b - a, 0);
    if (b < kScreenWidth) PresentLevelSpan565(src + at + b, level, d + b, kScreenWidth - b, 0);
  }
}

void LightWorkPictureWhereItLies() {
  const int32_t rows = qe_ScreenPic.Height();
  if (!qe_ScreenPic.Loaded() || qe_ScreenPic.Width() != kScreenWidth || !qe_LightMap.Loaded() ||
      qe_LightMap.Width() != kScreenWidth || qe_LightMap.Height() < rows)
    return;
  // The drawing view keeps the record of changes of a surface the picture is drawn onto; what is lit is noted.
  const plat::SurfaceView work = qe_ScreenPic.DrawingView();
  const uint16_t* levels = std::as_const(qe_LightMap).Pixels();
  if (!LightFillKnown(rows) || gLightFill.Level != 64) {
    LightLit565InPlace(work.pixels, levels, rows, work.pitch);
    return;
  }
  // In full light only the columns the lights reached change.
  static std::vector<int32_t> lo, hi;
  LitColumns(rows, lo, hi);
  for (int32_t y = 0; y < rows; ++y) {
    const int32_t a = lo[static_cast<size_t>(y)], b = hi[static_cast<size_t>(y)];
    if (a < b) LightLitSpan565InPlace(work.Row(y) + a, levels + static_cast<size_t>(y) * kScreenWidth + a, b - a);
  }
}

void ForgetLightMapFill() {
  gLightFill.Level = -1;
  gLightFill.Lit.clear();
  gLightFill.TooMany = false;
}
