#include "foundation/qe_itempic.h"

#include <algorithm>
#include <cstdio>

#include "foundation/qe_file.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "foundation/qe_picsur.h"
#include "foundation/qe_pixel.h"
#include "platform/bytes.h"

int32_t qe_IconSlotCount = 100;
int32_t qe_GroundSlotCount = 40;
ItemPicDisplay qe_ItemPicDisplay;
Tqe_DXSurItemDB* qe_DXSurItemDB = nullptr;

std::array<std::array<Tqe_PlainPic, 2>, 4> qe_LightMasks;
Tqe_Mem8bit qe_BodyPicture;
Tqe_PlainPic qe_BodyPictureSmall;

namespace {

constexpr int32_t kIcon = 36;
constexpr int32_t kBig = 120;

std::string NumberedName(const char* prefix, uint16_t number) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%s%.5d", prefix, static_cast<int>(number));
  return buf;
}

void MakeKeyed(Tqe_MemSur& pic) {
  pic.SetUseKey(true);
  pic.SetKeyColour(0);
}

}  // namespace

Tqe_DXSurItemDB::Tqe_DXSurItemDB(bool iconAtlas) : atlasOn_(iconAtlas) {
  const int32_t icons = std::clamp(qe_IconSlotCount, 1, kMaxIconSlots);
  const int32_t ground = std::clamp(qe_GroundSlotCount, 1, kMaxGroundSlots);
  bigPicture_.SetSize(kBig, kBig);
  bigSurface_ = std::make_unique<plat::Surface>(kBig, kBig);
  if (atlasOn_) {
    atlas_ = std::make_unique<plat::Surface>(720, ((icons + 19) / 20) * kIcon);
    atlas_->SetColorKey(0);
  }
  icons_ = std::vector<IconSlot>(static_cast<size_t>(icons));
  for (auto& s : icons_) {
    s.Picture.SetSize(kIcon, kIcon);
    MakeKeyed(s.Picture);
  }
  ground_ = std::vector<GroundSlot>(static_cast<size_t>(ground));
  for (auto& s : ground_) {
    s.Picture.SetSize(kIcon, kIcon);
    s.SmallPicture.SetSize(27, 27);
    MakeKeyed(s.Picture);
    MakeKeyed(s.SmallPicture);
  }
}

Tqe_DXSurItemDB::~Tqe_DXSurItemDB() = default;

void Tqe_DXSurItemDB::OpenArchives(std::string_view archive0) {
  archives_[0] = std::make_unique<Tqe_MrgFile>(archive0);
  archives_[1] = std::make_unique<Tqe_MrgFile>("pic\\add.mrg");
  for (int k = 2; k < kArchiveCount; ++k)
    archives_[k] = std::make_unique<Tqe_MrgFile>("pic\\add" + std::to_string(k) + ".mrg");
}

int32_t Tqe_DXSurItemDB::FindEntry(std::string_view name, int32_t& archive) const {
  for (int k = kArchiveCount - 1; k >= 0; --k) {
    if (!archives_[k]) continue;
    int32_t e = archives_[k]->IndexOf(name);
    if (e >= 0) {
      archive = k;
      return e;
    }
  }
  archive = -1;
  return -1;
}

int32_t Tqe_DXSurItemDB::FindIconSlot(uint16_t code) const {
  for (size_t s = 0; s < icons_.size(); ++s)
    if (icons_[s].Code == 0 || icons_[s].Code == code) return static_cast<int32_t>(s);
  return -1;
}

int32_t Tqe_DXSurItemDB::FindGroundSlot(uint16_t code) const {
  for (size_t s = 0; s < ground_.size(); ++s)
    if (ground_[s].Code == 0 || ground_[s].Code == code) return static_cast<int32_t>(s);
  return -1;
}

int32_t Tqe_DXSurItemDB::ChooseIconSlot(uint16_t code) {
  int32_t s = FindIconSlot(code);
  if (s >= 0 && icons_[s].Code == code && code != 0) return s;
  if (s < 0) {
    iconCursor_ = iconCursor_ + 1 >= IconSlotCount() ? 0 : iconCursor_ + 1;
    s = iconCursor_;
  } else {
    iconCursor_ = s;
  }
  icons_[s].Code = code;
  LoadIcon(s, code);
  if (atlasOn_) PutIconOnAtlas(s);
  return s;
}

int32_t Tqe_DXSurItemDB::ChooseGroundSlot(uint16_t code) {
  int32_t s = FindGroundSlot(code);
  if (s >= 0 && ground_[s].Code == code && code != 0) return s;
  if (s < 0) {
    groundCursor_ = groundCursor_ + 1 >= GroundSlotCount() ? 0 : groundCursor_ + 1;
    s = groundCursor_;
  } else {
    groundCursor_ = s;
  }
  ground_[s].Code = code;
  LoadGroundPicture(s, code);
  return s;
}

bool Tqe_DXSurItemDB::LoadSquare(std::string_view name, Tqe_PlainPic& pic) {
  int32_t archive = -1;
  const int32_t e = name.empty() ? -1 : FindEntry(name, archive);
  if (e >= 0) {
    Tqe_MrgFile& mrg = *archives_[archive];
    uint8_t head[8] = {};
    mrg.ReadAt(e, head, 8, 0);
    plat::ByteReader in(std::span<const uint8_t>(head, 8));
    const int32_t w = in.I32(), h = in.I32();
    if (w == kIcon && h == kIcon && mrg.EntrySize(e) >= 8 + kIcon * kIcon * 2) {
      pic.LoadFromMrg(mrg, e);
      return true;
    }
    WriteWarningLog("item picture " + std::string(name) + " is not a 36 x 36 picture");
  }
  // A picture in no archive, or not a whole icon, leaves the slot transparent.
  std::fill(pic.Pixels(), pic.Pixels() + kIcon * kIcon, 0);
  return false;
}

void Tqe_DXSurItemDB::LoadIcon(int32_t slot, uint16_t code) {
  LoadSquare(NumberedName("bm", ItemRecordOfCode(code).BigPicture), icons_.at(slot).Picture);
}

void Tqe_DXSurItemDB::LoadGroundPicture(int32_t slot, uint16_t code) {
  GroundSlot& g = ground_.at(slot);
  LoadSquare(ItemRecordOfCode(code).SmallPicture, g.Picture);
  ShrinkThreeQuarters(g.Picture, g.SmallPicture);
  g.SilhouetteKind = 0;  // a silhouette of the previous item no longer fits
}

void Tqe_DXSurItemDB::PutIconOnAtlas(int32_t slot) {
  if (!atlas_) return;
  const Tqe_PlainPic& pic = icons_.at(slot).Picture;
  atlas_->Lock();
  plat::SurfaceView v = atlas_->View();
  const int32_t cx = (slot % 20) * kIcon, cy = (slot / 20) * kIcon;
  for (int32_t row = 0; row < kIcon; ++row)
    CopyRow16(v.At(cx, cy + row), pic.Pixels() + row * kIcon, kIcon, qe_IsRgb555);
  atlas_->Unlock();
}

void Tqe_DXSurItemDB::CopyIconTo(int32_t slot, const plat::SurfaceView& view, int32_t x, int32_t y, bool keyed) {
  const Tqe_PlainPic& pic = icons_[slot].Picture;
  const plat::Rect c = plat::Intersect(plat::Rect{0, 0, kIcon, kIcon},
                                       plat::Rect{view.clip.left - x, view.clip.top - y, view.clip.right - x,
                                                  view.clip.bottom - y});
  if (c.Empty()) return;
  if (keyed) {
    if (qe_IsRgb555)
      BlitKeyed565To555(pic.Pixels(), view.pixels, c, x + c.left, y + c.top, 0, kIcon * 2, view.pitch);
    else
      BlitKeyed16(pic.Pixels(), view.pixels, c, x + c.left, y + c.top, 0, kIcon * 2, view.pitch);
    return;
  }
  for (int32_t row = c.top; row < c.bottom; ++row)
    CopyRow16(view.At(x + c.left, y + row), pic.Pixels() + row * kIcon + c.left, c.Width(), qe_IsRgb555);
}

void Tqe_DXSurItemDB::DrawIcon(int32_t x, int32_t y, uint16_t code, bool transparent) {
  const int32_t s = ChooseIconSlot(code);
  plat::Surface* back = qe_ItemPicDisplay.BackSurface;
  if (back == nullptr) return;
  if (atlas_) {
    atlas_->DrawTo(back->View(), x, y, plat::MakeRect((s % 20) * kIcon, (s / 20) * kIcon, kIcon, kIcon),
                   transparent);
    return;
  }
  back->Lock();
  CopyIconTo(s, back->View(), x, y, true);  // without the atlas colour 0 is always transparent
  back->Unlock();
}

void Tqe_DXSurItemDB::PutIconOnDragSurface(uint16_t code) {
  const int32_t s = ChooseIconSlot(code);
  if (qe_DragSurface == nullptr) return;
  if (atlas_) {
    atlas_->DrawTo(qe_DragSurface->View(), 0, 0, plat::MakeRect((s % 20) * kIcon, (s / 20) * kIcon, kIcon, kIcon),
                   false);
    return;
  }
  qe_DragSurface->Lock();
  CopyIconTo(s, qe_DragSurface->View(), 0, 0, false);
  qe_DragSurface->Unlock();
}

void Tqe_DXSurItemDB::DrawDragIcon(int32_t x, int32_t y) {
  plat::Surface* primary = qe_ItemPicDisplay.PrimarySurface;
  if (primary == nullptr || qe_DragSurface == nullptr) return;
  int32_t px = qe_ItemPicDisplay.WindowLeft + x, py = qe_ItemPicDisplay.WindowTop + y;
  if (qe_ItemPicDisplay.WindowHasBorder) {
    px += 3;
    py += 25;
  }
  qe_DragSurface->DrawTo(primary->View(), px, py, plat::Rect{0, 0, kIcon, kIcon}, true);
}

bool Tqe_DXSurItemDB::DecodeBig(uint16_t code, Tqe_PlainPic& target) {
  int32_t archive = -1;
  const int32_t e = FindEntry(NumberedName("jg", ItemRecordOfCode(code).BigPicture), archive);
  if (e < 0) return false;
  if (!jpeg_.OpenEntry(e, *archives_[archive])) {
    WriteErrorLog("item picture " + archives_[archive]->EntryName(e) + ": " +
                  TIJL_JpgToBmp::ErrorText(jpeg_.LastError()));
    return false;
  }
  const plat::Rect region = jpeg_.ClippedRegion(plat::Rect{0, 0, kBig, kBig});
  if (!jpeg_.DecodeRect(qe_BgrBuffer, sizeof qe_BgrBuffer, region)) return false;  // logged by the decoder
  if (target.Width() != kBig || target.Height() != kBig || !target.Loaded()) target.SetSize(kBig, kBig);
  // A picture smaller than 120 x 120 fills the top-left; the rest is transparent.
  std::fill(target.Pixels(), target.Pixels() + kBig * kBig, 0);
  const size_t rowBytes = TIJL_JpgToBmp::RowBytes(region.Width());
  for (int32_t y = 0; y < region.Height(); ++y) {
    const uint8_t* p = qe_BgrBuffer + static_cast<size_t>(y) * rowBytes;
    uint16_t* out = target.Pixels() + y * kBig;
    for (int32_t x = 0; x < region.Width(); ++x, p += 3)
      out[x] = static_cast<uint16_t>((p[0] >> 3) | ((p[1] >> 2) << 5) | ((p[2] >> 3) << 11));
  }
  return true;
}

bool Tqe_DXSurItemDB::LoadBigPicture(uint16_t code, Tqe_PlainPic& target) { return DecodeBig(code, target); }

void Tqe_DXSurItemDB::DrawBigPicture(int32_t x, int32_t y, uint16_t code) {
  if (code != lastBigCode_ || code == 0) {
    if (!DecodeBig(code, bigPicture_)) {
      lastBigCode_ = 0;  // nothing to show; the next draw tries again
      return;
    }
    bigSurface_->Lock();
    plat::SurfaceView v = bigSurface_->View();
    for (int32_t row = 0; row < kBig; ++row)
      CopyRow16(v.Row(row), bigPicture_.Pixels() + row * kBig, kBig, qe_IsRgb555);
    bigSurface_->Unlock();
    lastBigCode_ = code;
  }
  if (qe_ItemPicDisplay.BackSurface) bigSurface_->DrawTo(qe_ItemPicDisplay.BackSurface->View(), x, y, false);
}

void Tqe_DXSurItemDB::DrawPictureRect(int32_t x, int32_t y, const plat::Rect& src, const Tqe_MemSur& source) {
  plat::Surface* back = qe_ItemPicDisplay.BackSurface;
  if (back == nullptr || !source.Loaded()) return;
  plat::Rect s = plat::Intersect(src, plat::Rect{0, 0, source.Width(), source.Height()});
  back->Lock();
  plat::SurfaceView v = back->View();
  const int32_t ox = x - s.left, oy = y - s.top;
  const plat::Rect c = plat::Intersect(s, plat::Rect{v.clip.left - ox, v.clip.top - oy, v.clip.right - ox,
                                                     v.clip.bottom - oy});
  if (!c.Empty()) {
    if (qe_IsRgb555)
      BlitKeyed565To555(source.Pixels(), v.pixels, c, ox + c.left, oy + c.top, 0, source.Pitch(), v.pitch);
    else
      BlitKeyed16(source.Pixels(), v.pixels, c, ox + c.left, oy + c.top, 0, source.Pitch(), v.pitch);
  }
  back->Unlock();
}

bool Tqe_DXSurItemDB::DrawGroundItem(int32_t mouseX, int32_t mouseY, int32_t x, int32_t y, uint16_t code) {
  const GroundSlot& g = ground_[ChooseGroundSlot(code)];
  qe_ScreenPic.DrawFrom(x, y, g.Picture, true);
  return g.Picture.IsKeyAt(mouseX - x, mouseY - y, 0);
}

bool Tqe_DXSurItemDB::DrawGroundItemSmall(int32_t mouseX, int32_t mouseY, int32_t x, int32_t y, uint16_t code) {
  const GroundSlot& g = ground_[ChooseGroundSlot(code)];
  qe_ScreenPic.DrawFrom(x, y, g.SmallPicture, true);
  return g.SmallPicture.IsKeyAt(mouseX - x, mouseY - y, 0);
}

void Tqe_DXSurItemDB::DrawGroundItemAt(int32_t x, int32_t y, uint16_t code) {
  const GroundSlot& g = ground_[ChooseGroundSlot(code)];
  qe_ScreenPic.DrawFrom(x - 18, y - 18, g.Picture, true);
}

void Tqe_DXSurItemDB::DrawGroundShadow(uint8_t kind, uint16_t code, int32_t x, int32_t y) {
  if (kind != 1 && kind != 2) return;
  int32_t s = -1;
  for (size_t i = 0; i < ground_.size(); ++i)
    if (ground_[i].Code == code && code != 0) {
      s = static_cast<int32_t>(i);
      break;
    }
  if (s < 0) return;  // only items already in the ring; nothing is loaded
  GroundSlot& g = ground_[s];
  if (g.SilhouetteKind != kind) {
    if (!g.Silhouette) {
      g.Silhouette = std::make_unique<Tqe_PlainPic>();
      MakeKeyed(*g.Silhouette);
    }
    const Tqe_PlainPic& from = kind == 1 ? g.Picture : g.SmallPicture;
    g.Silhouette->SetSize(from.Width(), from.Height());
    if (g.Silhouette->MakeCheckerMask(from, *g.Silhouette)) g.SilhouetteKind = kind;
  }
  if (g.SilhouetteKind == kind) qe_ScreenPic.DrawFrom(x, y, *g.Silhouette, true);
}

void ShrinkThreeQuarters(const Tqe_MemSur& source, Tqe_PlainPic& target) {
  const int32_t w = source.Width(), h = source.Height();
  const int32_t tw = w - (w + 1) / 4, th = h - (h + 1) / 4;
  if (!source.Loaded() || tw <= 0 || th <= 0) return;
  if (target.Width() != tw || target.Height() != th || !target.Loaded()) target.SetSize(tw, th);
  for (int32_t i = 0; i < h; ++i) {
    if (i % 4 == 3) continue;
    const uint16_t* src = source.Pixels() + static_cast<size_t>(i) * w;
    uint16_t* dst = target.Pixels() + static_cast<size_t>(i - i / 4) * tw;
    for (int32_t j = 0; j < w; ++j)
      if (j % 4 != 3) dst[j - j / 4] = src[j];
  }
}

void LoadFixedScenePictures() {
  {
    Tqe_MrgFile masks("pic\\mask.mrg");
    for (int k = 0; k < 4; ++k)
      for (int m = 0; m < 2; ++m) {
        qe_LightMasks[k][m].LoadFromMrg(masks, 2 * k + m);
        MakeKeyed(qe_LightMasks[k][m]);
      }
  }
  {
    Tqe_MrgFile fight("FightPic\\FightPic.mrg");
    const int32_t e = fight.IndexOf("bone");
    fight.Seek(e, 0);
    qe_BodyPicture.LoadFromMrg(fight, e);
    MakeKeyed(qe_BodyPicture);
  }
  ShrinkThreeQuarters(qe_BodyPicture, qe_BodyPictureSmall);
  MakeKeyed(qe_BodyPictureSmall);
}
