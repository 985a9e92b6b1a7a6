// The UI picture store: every picture that windows, buttons and panels draw. Fifteen picture archives are
// joined into one index space of at most 4500 pictures; a caller looks a picture up once by name and then
// draws it by index. A picture's RGB565 pixels are read on its first draw into one pixel pool shared with the
// other recently used pictures; pictures not drawn for a while are dropped when the pool runs full.
//
// This unit holds the index, the pool, loading, compaction, draws into in-memory pictures, the pixel
// queries, the page index and the frame-part table; qe_picsur.cpp holds the draws onto surfaces, the
// surface budget, the per-frame ageing and the full-screen pages of the same class.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/qe_graph.h"
#include "foundation/qe_jpeg.h"
#include "platform/surface.h"

class Tqe_MrgFile;

// A memory stream holding one picture in the 16-bit entry layout (int32 width, int32 height, int32 byte
// count, RGB565 pixels) read from its position; the payment windows' QR-code manager owns two of them.
struct QrPictureStream {
  std::string Data;
  size_t Position = 0;
};
// The two QR picture streams, set by their owner while it exists (absent by default: the two QR pictures
// then have no pixels and draw nothing).
extern QrPictureStream* qe_QrPictureStreams[2];

// Pixel pool size: the pool holds 2 x qe_PictureWorkSize bytes. Set by the main form from the memory level
// before the store is made.
extern int32_t qe_PictureWorkSize;

struct PictureRecord {
  int32_t PixelPos = -1;  // byte position of the pixels in the pool; -1 while not loaded
  int32_t ByteCount = 0;
  int32_t Slot = 0;       // the picture's slot while loaded
};

struct PictureSlot {
  std::unique_ptr<plat::Surface> Surface;  // made on the first draw onto a surface
  // Per row of the picture on Surface: 1 where the row has no pixel of the key colour, so that a keyed draw
  // copies it as it is.
  std::vector<uint8_t> OpaqueRows;
  int32_t PictureIndex = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  // 2 when loaded, raised by draws up to kMaxUseCounter, lowered once a frame down to -1 (expired).
  int32_t UseCounter = 0;
  // Every row of OpaqueRows is 1 (a window's plain background, a button strip): a keyed draw is a plain copy.
  bool AllRowsOpaque = false;
};

class Tqe_CachePicDB {
 public:
  static constexpr int32_t kMaxPictures = 4500;
  // The highest use counter: a picture drawn many times a frame (a tiled border piece) expires at most this
  // many frames after its last draw, so what closed windows drew leaves the pool within a second.
  static constexpr int32_t kMaxUseCounter = 50;
  static constexpr int kArchiveCount = 15;
  static constexpr int32_t kPageBytes = 800 * 600 * 2;

  // Opens the 15 picture archives (the first by the name given, the others under the data root) and the two
  // page archives, computes the index space, allocates the pool and builds the frame-part table. More than
  // 4497 pictures in all raise ERangeError.
  explicit Tqe_CachePicDB(std::string_view menuArchiveName);
  ~Tqe_CachePicDB();
  Tqe_CachePicDB(const Tqe_CachePicDB&) = delete;
  Tqe_CachePicDB& operator=(const Tqe_CachePicDB&) = delete;

  // ---- look-up ----
  // The picture index of an entry name, -1 when no archive holds it (menu7 is searched before menu6).
  int32_t IndexOfPicture(std::string_view name) const;
  // The page index of an entry of the two page archives; -1 when neither holds the name.
  int32_t IndexOfPage(std::string_view name) const;
  // The frame-part table: set 0..1, style 0..4, part 1..16; ERangeError outside.
  int32_t FramePartPicture(int32_t set, int32_t style, int32_t part) const;
  int32_t QrPicture1Index() const { return total_ + 1; }
  int32_t QrPicture2Index() const { return total_ + 2; }

  // ---- drawing into in-memory pictures (the rectangle's top-left corner lands at (x, y)) ----
  // An index outside 0..4499 raises ERangeError; a picture that cannot be loaded draws nothing.
  void DrawPictureToPic(int32_t index, Tqe_PlainPic& target, int32_t x, int32_t y, bool transparent);
  void DrawPicturePartToPic(int32_t index, Tqe_PlainPic& target, int32_t x, int32_t y, const plat::Rect& src,
                            bool transparent);

  // ---- pixel queries of pooled pixels (a picture not in the pool answers false and 0) ----
  bool IsPictureOpaqueAt(int32_t index, int32_t x, int32_t y) const;  // false for a negative index
  uint16_t PixelAt(int32_t index, int32_t x, int32_t y) const;        // ERangeError outside 0..4499

  // ---- the pool ----
  // Loads a picture into the pool and the next slot. False (nothing loaded, a warning line) when the
  // picture names nothing, its entry is damaged or it does not fit the pool even after compaction.
  bool LoadPixels(int32_t index);
  // Room for byteCount bytes at the end of the pool (compacting when needed): its position, or -1.
  int32_t AllocPixels(int32_t byteCount);
  void CompactPool();
  void BuildFrameParts();
  // Drops a picture's pooled pixels (and its surface), so that its next draw reads it again: the QR
  // pictures when their streams are replaced.
  void ForgetPicture(int32_t index);

  // ---- drawing onto surfaces (qe_picsur.cpp) ----
  // A negative index draws nothing; an index above 4499 raises ERangeError.
  void DrawPicture(int32_t index, plat::Surface& target, int32_t x, int32_t y, bool transparent);
  void DrawPicturePart(int32_t index, plat::Surface& target, int32_t x, int32_t y, const plat::Rect& src,
                       bool transparent);
  void DrawPictureStretched(int32_t index, plat::Surface& target, const plat::Rect& dst, const plat::Rect& src,
                            bool transparent);
  // The 800 x 600 page at (0, 0), opaque. A page that names nothing or cannot be decoded draws nothing.
  void DrawPage(int32_t page, plat::Surface& target);
  // The picture's top-left 36 x 36 into qe_DragSurface (nothing while that surface is absent).
  void PutPictureOnDragSurface(int32_t index);
  void TrimSurfaces();
  void AgeCounters();
  // Copies of pooled pixels into a locked surface (its view), converted when qe_IsRgb555 is set.
  void CopyToLocked(int32_t index, const plat::SurfaceView& target, int32_t x, int32_t y, bool transparent);
  void CopyPartToLocked(int32_t index, const plat::SurfaceView& target, int32_t x, int32_t y, const plat::Rect& src,
                        bool transparent);
  void StretchToLocked(int32_t index, const plat::SurfaceView& target, const plat::Rect& dst, const plat::Rect& src,
                       bool transparent);

  int32_t SurfaceBytes = 0;
  int32_t SurfaceBudget = 0;
  bool DirectMode = false;

  // ---- state, for the windows that need it and for tests ----
  int32_t Total() const { return total_; }
  int32_t Base(int archive) const { return bases_.at(archive); }  // archive 0..14 in index order
  const PictureRecord& Record(int32_t index) const { return records_.at(index); }
  const PictureSlot& Slot(int32_t slot) const { return slots_.at(slot); }
  int32_t SlotCount() const { return slotCount_; }
  int32_t UsedBytes() const { return usedBytes_; }
  int32_t PageIndex() const { return pageIndex_; }
  int32_t PageCounter() const { return pageCounter_; }
  bool HasPageSurface() const { return pageSurface_ != nullptr; }

 private:
  // Loads or re-touches a picture before a draw; false when it cannot be loaded.
  bool Touch(int32_t index);
  // True when the picture's pixels are in the pool.
  bool InPool(int32_t index) const { return index >= 0 && index < kMaxPictures && records_[index].PixelPos >= 0; }
  uint16_t* PoolPixels(int32_t index) { return pool_.data() + records_[index].PixelPos / 2; }
  const uint16_t* PoolPixels(int32_t index) const { return pool_.data() + records_[index].PixelPos / 2; }
  const PictureSlot& SlotOf(int32_t index) const { return slots_[records_[index].Slot]; }
  void CheckIndex(int32_t index) const;
  // A warning line about a picture that cannot be loaded, written once for each picture: its draws go on
  // trying every frame.
  void WarnOnce(int32_t index, const std::string& text);
  // The draws after the picture has been touched.
  void CopyToPic(int32_t index, Tqe_PlainPic& target, int32_t x, int32_t y, const plat::Rect& src, bool transparent);
  void DrawTouchedPart(int32_t index, plat::Surface& target, int32_t x, int32_t y, const plat::Rect& src,
                       bool transparent);
  void FreeSlotSurface(PictureSlot& slot);
  // Makes the surface of the picture's slot (colour key 0, the picture copied in) and counts its bytes.
  void BuildSlotSurface(int32_t index);
  // The picture's rectangle src clipped to the picture, or the whole picture.
  plat::Rect PictureRect(int32_t index) const;
  void CopyRectToLocked(int32_t index, const plat::SurfaceView& target, int32_t x, int32_t y, plat::Rect src,
                        bool transparent);
  void CopyPageToView(const plat::SurfaceView& target);
  bool DecodePage(int32_t page);

  std::array<std::unique_ptr<Tqe_MrgFile>, kArchiveCount> archives_;
  std::array<bool, kArchiveCount> paletted_{};
  std::array<int32_t, kArchiveCount> bases_{};
  std::array<int32_t, kArchiveCount> counts_{};
  int32_t total_ = 0;
  std::unique_ptr<Tqe_MrgFile> pages1_;
  std::unique_ptr<Tqe_MrgFile> pages2_;

  std::vector<PictureRecord> records_;
  std::vector<PictureSlot> slots_;
  std::vector<bool> warned_;  // by picture index: its load failure has been logged
  int32_t slotCount_ = 0;
  plat::LargeBuffer<uint16_t> pool_;  // 2 x qe_PictureWorkSize usable bytes and 8 spare
  int32_t poolBytes_ = 0;
  int32_t usedBytes_ = 0;
  Tqe_Mem8bit work8_;
  int32_t frameParts_[2][5][16] = {};

  TIJL_JpgToBmp jpeg_;
  Tqe_PlainPic pagePicture_;
  std::unique_ptr<plat::Surface> pageSurface_;
  int32_t pageIndex_ = -1;
  int32_t pageCounter_ = 0;
  int32_t failedPage_ = -1;    // a page whose decode failed (not retried until another page is drawn)
  bool pageNeedsFill_ = false;
  // Every entry name of the 15 archives, folded to lower case, to the index of the first picture of that name
  // in the look-up order (the archives' names never change once opened).
  std::unordered_map<std::string, int32_t> pictureByFoldedName_;
  // The names last looked up, as they were asked for, with their indexes (a window or the fireworks ask for
  // the same few names frame after frame): one small table that stays in the nearer caches.
  struct RecentName {
    std::array<char, 23> name{};
    uint8_t length = 0xFF;  // 0xFF: an empty cell
    int32_t index = -1;
  };
  mutable std::array<RecentName, 32> recentNames_{};
};

// The store of the current surfaces (made at every surface initialisation, nullptr otherwise).
extern Tqe_CachePicDB* qe_CachePicDB;
