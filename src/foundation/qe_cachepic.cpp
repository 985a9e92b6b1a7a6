#include "foundation/qe_cachepic.h"

#include <algorithm>
#include <cstring>

#include "foundation/qe_bytes.h"
#include "foundation/qe_file.h"
#include "foundation/qe_log.h"
#include "foundation/qe_pixel.h"
#include "platform/bytes.h"
#include "platform/textcase.h"

Tqe_CachePicDB* qe_CachePicDB = nullptr;
int32_t qe_PictureWorkSize = 1000000;
QrPictureStream* qe_QrPictureStreams[2] = {nullptr, nullptr};

namespace {

// The archives in index order; the first is the name given to the store.
constexpr const char* kArchiveNames[Tqe_CachePicDB::kArchiveCount] = {
    nullptr,           "pic\\menu2.mrg",   "pic\\menu3.mrg",   "pic\\menu4.mrg",    "pic\\menu5.mrg",
    "pic\\menu6.mrg",  "pic\\menu7.mrg",   "pic\\menu8.mrg",   "pic\\menu9.mrg",    "pic\\menu10.mrg",
    "pic\\rtmenu1.mrg", "pic\\rtmenu2.mrg", "pic\\KComMrg.mrg", "pic\\KComMrg4.mrg", "pic\\smap.mrg",
};
constexpr int kFirstPalettedArchive = 12;  // KComMrg and KComMrg4
constexpr int kLastPalettedArchive = 13;
// The look-up order by archive number: menu7 comes before menu6.
constexpr int kSearchOrder[Tqe_CachePicDB::kArchiveCount] = {0, 1, 2, 3, 4, 6, 5, 7, 8, 9, 10, 11, 12, 13, 14};

// Header of a 16-bit picture: int32 width, int32 height, int32 byte count.
struct PicHeader {
  int32_t width = 0, height = 0, bytes = 0;
};

bool ValidHeader(const PicHeader& h, int32_t poolBytes) {
  return h.width > 0 && h.height > 0 && static_cast<int64_t>(h.width) * h.height * 2 <= poolBytes &&
         static_cast<int64_t>(h.bytes) == static_cast<int64_t>(h.width) * h.height * 2;
}

}  // namespace

Tqe_CachePicDB::Tqe_CachePicDB(std::string_view menuArchiveName)
    : records_(kMaxPictures), slots_(kMaxPictures), warned_(kMaxPictures) {
  for (int k = 0; k < kArchiveCount; ++k) {
    archives_[k] = std::make_unique<Tqe_MrgFile>(k == 0 ? menuArchiveName : std::string_view(kArchiveNames[k]));
    paletted_[k] = k >= kFirstPalettedArchive && k <= kLastPalettedArchive;
    counts_[k] = archives_[k]->EntryCount;
    bases_[k] = total_;
    total_ += counts_[k];
  }
  if (total_ > kMaxPictures - 3)
    throw ERangeError("the UI picture archives hold " + std::to_string(total_) + " pictures; at most 4497 fit");
  pictureByFoldedName_.reserve(static_cast<size_t>(total_));
  for (int k : kSearchOrder)
    for (int32_t e = 0; e < counts_[k]; ++e)
      pictureByFoldedName_.emplace(plat::GbkLower(archives_[k]->EntryName(e)), bases_[k] + e);
  pages1_ = std::make_unique<Tqe_MrgFile>("pic\\newinfo.mrg");
  pages2_ = std::make_unique<Tqe_MrgFile>(qe_ShareRoot.find("share") != std::string::npos ? "pic\\newinfo2.mrg"
                                                                                            : "newinfo2.mrg");
  poolBytes_ = static_cast<int32_t>(std::min<int64_t>(2 * static_cast<int64_t>(std::max(qe_PictureWorkSize, 0)),
                                                       0x7FFFFFF0));
  poolBytes_ &= ~1;
  pool_.assign(static_cast<size_t>(poolBytes_) / 2 + 4, 0);  // 8 spare bytes
  BuildFrameParts();
}

Tqe_CachePicDB::~Tqe_CachePicDB() = default;

void Tqe_CachePicDB::CheckIndex(int32_t index) const {
  if (index < 0 || index >= kMaxPictures)
    throw ERangeError("UI picture index " + std::to_string(index) + " out of range");
}

void Tqe_CachePicDB::WarnOnce(int32_t index, const std::string& text) {
  if (warned_[static_cast<size_t>(index)]) return;
  warned_[static_cast<size_t>(index)] = true;
  WriteWarningLog(text);
}

int32_t Tqe_CachePicDB::IndexOfPicture(std::string_view name) const {
  RecentName* recent = nullptr;
  if (!name.empty() && name.size() <= std::tuple_size_v<decltype(RecentName::name)>) {
    uint32_t h = 2166136261u;
    for (const char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    recent = &recentNames_[(h ^ (h >> 16)) % recentNames_.size()];
    if (recent->length == name.size() && std::memcmp(recent->name.data(), name.data(), name.size()) == 0)
      return recent->index;
  }
  const auto it = pictureByFoldedName_.find(plat::GbkLower(name));
  const int32_t index = it == pictureByFoldedName_.end() ? -1 : it->second;
  if (recent) {
    std::memcpy(recent->name.data(), name.data(), name.size());
    recent->length = static_cast<uint8_t>(name.size());
    recent->index = index;
  }
  return index;
}

int32_t Tqe_CachePicDB::IndexOfPage(std::string_view name) const {
  int32_t e = pages1_->IndexOf(name);
  if (e >= 0) return e;
  e = pages2_->IndexOf(name);
  return e >= 0 ? pages1_->EntryCount + e : -1;
}

int32_t Tqe_CachePicDB::FramePartPicture(int32_t set, int32_t style, int32_t part) const {
  if (set < 0 || set > 1 || style < 0 || style > 4 || part < 1 || part > 16)
    throw ERangeError("frame part (" + std::to_string(set) + ", " + std::to_string(style) + ", " +
                      std::to_string(part) + ") out of range");
  return frameParts_[set][style][part - 1];
}

void Tqe_CachePicDB::BuildFrameParts() {
  static constexpr const char* kPrefix[2] = {"hbd", "hgd"};
  static constexpr const char* kStyle[5] = {"00", "10", "20", "30", ""};
  for (int s = 0; s < 2; ++s)
    for (int t = 0; t < 5; ++t)
      for (int p = 1; p <= 16; ++p) {
        std::string name = std::string(kPrefix[s]) + kStyle[t] + (p <= 5 ? std::to_string(p) : "");
        int32_t e = archives_[0]->IndexOf(name);
        if (e < 0) {
          e = archives_[1]->IndexOf(name);
          if (e >= 0) e += bases_[1];
        }
        frameParts_[s][t][p - 1] = e;
      }
  static constexpr const char* kStyle4[2][4] = {{"hbd40", "hgd4001", "hbd50", "hbd5001"},
                                                {"hgd6", "hgd6001", "hgd7", "hgd7001"}};
  for (int s = 0; s < 2; ++s)
    for (int p = 1; p <= 16; ++p) {
      std::string name = p <= 4 ? std::string(kStyle4[s][p - 1])
                                : std::string(s == 0 ? "Nhb0" : "Nhg0") + std::to_string(p);
      frameParts_[s][4][p - 1] = IndexOfPicture(name);
    }
}

bool Tqe_CachePicDB::Touch(int32_t index) {
  PictureRecord& r = records_[index];
  if (r.PixelPos < 0) return LoadPixels(index);
  PictureSlot& s = slots_[r.Slot];
  s.UseCounter = s.UseCounter > 0 ? std::min(s.UseCounter + 1, kMaxUseCounter) : 2;
  return true;
}

int32_t Tqe_CachePicDB::AllocPixels(int32_t byteCount) {
  if (byteCount < 0) return -1;
  if (byteCount > poolBytes_ - usedBytes_) CompactPool();
  if (byteCount > poolBytes_ - usedBytes_) return -1;
  return usedBytes_;
}

bool Tqe_CachePicDB::LoadPixels(int32_t index) {
  CheckIndex(index);
  if (records_[index].PixelPos >= 0) return true;
  int archive = -1;
  int32_t entry = -1;
  QrPictureStream* qr = nullptr;
  for (int k = 0; k < kArchiveCount; ++k)
    if (index >= bases_[k] && index < bases_[k] + counts_[k]) {
      archive = k;
      entry = index - bases_[k];
      break;
    }
  if (archive < 0) {
    if (index == QrPicture1Index()) qr = qe_QrPictureStreams[0];
    else if (index == QrPicture2Index()) qr = qe_QrPictureStreams[1];
    if (qr == nullptr) return false;  // names no picture, or its stream is absent
  }

  PicHeader h;
  std::string qrPixels;
  if (qr != nullptr) {
    plat::ByteReader in(std::string_view(qr->Data).substr(std::min(qr->Position, qr->Data.size())));
    h.width = in.I32();
    h.height = in.I32();
    h.bytes = in.I32();
    if (in.Failed() || !ValidHeader(h, poolBytes_) || in.Remaining() < static_cast<size_t>(h.bytes)) {
      WriteWarningLog("QR picture " + std::to_string(index) + ": damaged picture stream");
      return false;
    }
  } else if (paletted_[archive]) {
    Tqe_MrgFile& mrg = *archives_[archive];
    work8_.FreePixels();
    mrg.Seek(entry, 0);
    work8_.LoadFromMrg(mrg, entry);
    if (!work8_.Loaded()) return false;  // the loader wrote its warning line
    h.width = work8_.Width();
    h.height = work8_.Height();
    h.bytes = h.width * h.height * 2;
    if (!ValidHeader(h, poolBytes_)) return false;
  } else {
    Tqe_MrgFile& mrg = *archives_[archive];
    uint8_t head[12] = {};
    mrg.ReadAt(entry, head, 4, 0);
    mrg.ReadNext(entry, head + 4, 4);
    mrg.ReadNext(entry, head + 8, 4);
    plat::ByteReader in(std::span<const uint8_t>(head, 12));
    h.width = in.I32();
    h.height = in.I32();
    h.bytes = in.I32();
    if (!ValidHeader(h, poolBytes_) ||
        static_cast<int64_t>(mrg.EntrySize(entry)) < 12 + static_cast<int64_t>(h.bytes)) {
      WarnOnce(index, "UI picture " + mrg.EntryName(entry) + " of " + mrg.FileName() +
                          ": size and byte count do not match");
      return false;
    }
  }

  const int32_t pos = AllocPixels(h.bytes);
  if (pos < 0) {
    const std::string name = archive >= 0 ? archives_[archive]->EntryName(entry) : std::to_string(index);
    WarnOnce(index, "UI picture " + name + " (" + std::to_string(h.bytes) + " bytes) does not fit the picture pool (" +
                        std::to_string(poolBytes_ - usedBytes_) + " of " + std::to_string(poolBytes_) +
                        " bytes free)");
    return false;
  }
  uint16_t* dst = pool_.data() + pos / 2;
  if (qr != nullptr) {
    std::memcpy(dst, qr->Data.data() + qr->Position + 12, static_cast<size_t>(h.bytes));
    qr->Position = 0;  // a later load reads the same picture again
  } else if (paletted_[archive]) {
    std::memcpy(dst, work8_.Pixels(), static_cast<size_t>(h.bytes));
  } else if (archives_[archive]->ReadNext(entry, dst, h.bytes) != h.bytes) {
    return false;
  }

  PictureRecord& r = records_[index];
  r.PixelPos = pos;
  r.ByteCount = h.bytes;
  r.Slot = slotCount_;
  PictureSlot& s = slots_[slotCount_];
  s.Surface.reset();
  s.OpaqueRows.clear();
  s.AllRowsOpaque = false;
  s.PictureIndex = index;
  s.Width = h.width;
  s.Height = h.height;
  s.UseCounter = 2;
  usedBytes_ += h.bytes;
  ++slotCount_;
  return true;
}

void Tqe_CachePicDB::FreeSlotSurface(PictureSlot& slot) {
  if (!slot.Surface) return;
  slot.Surface.reset();
  slot.OpaqueRows.clear();
  slot.AllRowsOpaque = false;
  SurfaceBytes -= slot.Width * slot.Height * 2;
}

void Tqe_CachePicDB::ForgetPicture(int32_t index) {
  if (!InPool(index)) return;
  slots_[records_[index].Slot].UseCounter = -1;
  CompactPool();
}

void Tqe_CachePicDB::CompactPool() {
  int32_t used = 0, shift = 0, kept = slotCount_, j = -1;
  for (int32_t s = 0; s < slotCount_; ++s) {
    PictureSlot& slot = slots_[s];
    PictureRecord& r = records_[slot.PictureIndex];
    if (slot.UseCounter == -1) {
      FreeSlotSurface(slot);
      r.PixelPos = -1;
      shift += r.ByteCount;
      --kept;
      if (j < 0) j = s;
    } else {
      used += r.ByteCount;
      if (j >= 0) {
        std::memmove(pool_.data() + (r.PixelPos - shift) / 2, pool_.data() + r.PixelPos / 2,
                     static_cast<size_t>(r.ByteCount));
        r.PixelPos -= shift;
        r.Slot = j;
        slots_[j] = std::move(slot);
        ++j;
      }
    }
  }
  slotCount_ = kept;
  usedBytes_ = used;
}

plat::Rect Tqe_CachePicDB::PictureRect(int32_t index) const {
  const PictureSlot& s = SlotOf(index);
  return plat::Rect{0, 0, s.Width, s.Height};
}

void Tqe_CachePicDB::DrawPictureToPic(int32_t index, Tqe_PlainPic& target, int32_t x, int32_t y, bool transparent) {
  CheckIndex(index);
  if (!Touch(index)) return;
  CopyToPic(index, target, x, y, PictureRect(index), transparent);
}

void Tqe_CachePicDB::DrawPicturePartToPic(int32_t index, Tqe_PlainPic& target, int32_t x, int32_t y,
                                          const plat::Rect& src, bool transparent) {
  CheckIndex(index);
  if (!Touch(index)) return;
  CopyToPic(index, target, x, y, src, transparent);
}

void Tqe_CachePicDB::CopyToPic(int32_t index, Tqe_PlainPic& target, int32_t x, int32_t y, const plat::Rect& src,
                               bool transparent) {
  if (!InPool(index) || !target.Loaded()) return;
  const plat::Rect pic = PictureRect(index);
  plat::Rect c = plat::Intersect(src, pic);
  // The rectangle, clipped to the picture, has its corner at (x, y): source pixel (sx, sy) lands on
  // (x + sx - left, y + sy - top). Then clip to the target.
  const int32_t ox = x - c.left, oy = y - c.top;
  c = plat::Intersect(c, plat::Rect{-ox, -oy, target.Width() - ox, target.Height() - oy});
  if (c.Empty()) return;
  const uint16_t* pixels = PoolPixels(index);
  if (transparent) {
    BlitKeyed16(pixels, target.Pixels(), c, ox + c.left, oy + c.top, 0, pic.right * 2, target.Pitch());
  } else {
    for (int32_t row = c.top; row < c.bottom; ++row)
      std::memcpy(target.Pixels() + static_cast<size_t>(oy + row) * target.Width() + ox + c.left,
                  pixels + static_cast<size_t>(row) * pic.right + c.left, static_cast<size_t>(c.Width()) * 2);
  }
}

bool Tqe_CachePicDB::IsPictureOpaqueAt(int32_t index, int32_t x, int32_t y) const {
  if (index < 0) return false;
  return PixelAt(index, x, y) != 0;
}

uint16_t Tqe_CachePicDB::PixelAt(int32_t index, int32_t x, int32_t y) const {
  CheckIndex(index);
  if (!InPool(index)) return 0;
  const PictureSlot& s = SlotOf(index);
  if (x < 0 || y < 0 || x >= s.Width || y >= s.Height) return 0;
  return PoolPixels(index)[static_cast<size_t>(y) * s.Width + x];
}
