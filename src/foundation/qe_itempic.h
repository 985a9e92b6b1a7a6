// The item picture store: the 36 x 36 icon of every item (bags, shops, grids, the dragged item), its
// 120 x 120 big picture (the item information window) and the picture of the item lying on the ground (36 x 36
// on scene maps, 27 x 27 on tile maps). The item record names the pictures; they live in eleven item
// archives. Icons and ground pictures are kept in two rings of slots; the big picture keeps only the last one.
// The unit also holds the fixed scene pictures: four pairs of light masks and the bodies lying on the ground.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/qe_graph.h"
#include "foundation/qe_jpeg.h"
#include "platform/surface.h"

class Tqe_MrgFile;

// Ring sizes, set by the stage controller from the video-memory level before the store is made.
extern int32_t qe_IconSlotCount;    // at most 200
extern int32_t qe_GroundSlotCount;  // at most 80

// Where the store draws: the frame's back surface, the primary surface (what is on the screen, for the
// dragged icon) and the main window's place. Filled by the main form with its surfaces; a draw whose surface
// is absent does nothing.
struct ItemPicDisplay {
  plat::Surface* BackSurface = nullptr;
  plat::Surface* PrimarySurface = nullptr;
  int32_t WindowLeft = 0;
  int32_t WindowTop = 0;
  bool WindowHasBorder = false;
};
extern ItemPicDisplay qe_ItemPicDisplay;

struct IconSlot {
  uint16_t Code = 0;  // 0 = empty
  Tqe_PlainPic Picture;
};

struct GroundSlot {
  uint16_t Code = 0;
  Tqe_PlainPic Picture;       // 36 x 36
  Tqe_PlainPic SmallPicture;  // 27 x 27
  uint8_t SilhouetteKind = 0;  // 0 none, 1 made from the 36 x 36 picture, 2 from the 27 x 27
  std::unique_ptr<Tqe_PlainPic> Silhouette;
};

class Tqe_DXSurItemDB {
 public:
  static constexpr int32_t kMaxIconSlots = 200;
  static constexpr int32_t kMaxGroundSlots = 80;
  static constexpr int kArchiveCount = 11;

  explicit Tqe_DXSurItemDB(bool iconAtlas);
  ~Tqe_DXSurItemDB();
  Tqe_DXSurItemDB(const Tqe_DXSurItemDB&) = delete;
  Tqe_DXSurItemDB& operator=(const Tqe_DXSurItemDB&) = delete;

  // Opens archive 0 by the name given, "pic\add.mrg" and "pic\add2.mrg".."pic\add10.mrg".
  void OpenArchives(std::string_view archive0);

  void DrawIcon(int32_t x, int32_t y, uint16_t code, bool transparent);
  void PutIconOnDragSurface(uint16_t code);
  // The dragged icon on the primary surface at window coordinates (x, y).
  void DrawDragIcon(int32_t x, int32_t y);
  // The item's 120 x 120 picture on the back surface, opaque. A picture that is in no archive or cannot be
  // decoded draws nothing (never the previous item's picture).
  void DrawBigPicture(int32_t x, int32_t y, uint16_t code);
  // Decodes the item's big picture into target (made 120 x 120); false, target unchanged, when it is in no
  // archive or cannot be decoded.
  bool LoadBigPicture(uint16_t code, Tqe_PlainPic& target);
  void DrawPictureRect(int32_t x, int32_t y, const plat::Rect& src, const Tqe_MemSur& source);
  // The ground picture into qe_ScreenPic at (x, y); true when the mouse point is off the picture or on a
  // transparent pixel.
  bool DrawGroundItem(int32_t mouseX, int32_t mouseY, int32_t x, int32_t y, uint16_t code);
  bool DrawGroundItemSmall(int32_t mouseX, int32_t mouseY, int32_t x, int32_t y, uint16_t code);
  void DrawGroundItemAt(int32_t x, int32_t y, uint16_t code);
  void DrawGroundShadow(uint8_t kind, uint16_t code, int32_t x, int32_t y);

  // The entry of a name, searching archives 10 down to 0; -1 (archive -1) when none holds it.
  int32_t FindEntry(std::string_view name, int32_t& archive) const;
  int32_t FindIconSlot(uint16_t code) const;
  int32_t FindGroundSlot(uint16_t code) const;
  // The ring slot of an item, loading it when it is new (replacing the oldest when the ring is full).
  int32_t ChooseIconSlot(uint16_t code);
  int32_t ChooseGroundSlot(uint16_t code);
  void LoadIcon(int32_t slot, uint16_t code);
  void LoadGroundPicture(int32_t slot, uint16_t code);
  void PutIconOnAtlas(int32_t slot);

  // State, for tests and the windows that need it.
  int32_t IconSlotCount() const { return static_cast<int32_t>(icons_.size()); }
  int32_t GroundSlotCount() const { return static_cast<int32_t>(ground_.size()); }
  const IconSlot& Icon(int32_t slot) const { return icons_.at(slot); }
  const GroundSlot& Ground(int32_t slot) const { return ground_.at(slot); }
  const plat::Surface* Atlas() const { return atlas_.get(); }
  const Tqe_PlainPic& BigPicture() const { return bigPicture_; }
  uint16_t LastBigCode() const { return lastBigCode_; }

 private:
  // Loads a 36 x 36 picture entry by name into pic; false (pic cleared to transparent) when it is in no
  // archive or is not a whole 36 x 36 picture.
  bool LoadSquare(std::string_view name, Tqe_PlainPic& pic);
  bool DecodeBig(uint16_t code, Tqe_PlainPic& target);
  void CopyIconTo(int32_t slot, const plat::SurfaceView& view, int32_t x, int32_t y, bool keyed);

  std::array<std::unique_ptr<Tqe_MrgFile>, kArchiveCount> archives_;
  std::vector<IconSlot> icons_;
  std::vector<GroundSlot> ground_;
  int32_t iconCursor_ = 0;
  int32_t groundCursor_ = 0;
  bool atlasOn_ = false;
  std::unique_ptr<plat::Surface> atlas_;
  Tqe_PlainPic bigPicture_;
  std::unique_ptr<plat::Surface> bigSurface_;
  uint16_t lastBigCode_ = 0;
  TIJL_JpgToBmp jpeg_;
};

// The store of the game stage (nullptr outside it).
extern Tqe_DXSurItemDB* qe_DXSurItemDB;

// The fixed scene pictures: four pairs of light masks ("pic\mask.mrg" entries 0..7), the bodies lying on
// the ground ("bone" of "FightPic\FightPic.mrg", four 160 x 72 cells side by side) and their three-quarter
// copy (four 120 x 54 cells).
extern std::array<std::array<Tqe_PlainPic, 2>, 4> qe_LightMasks;
extern Tqe_Mem8bit qe_BodyPicture;
extern Tqe_PlainPic qe_BodyPictureSmall;
// Loads them; the start-up calls it once the folder roots are settled.
void LoadFixedScenePictures();
// Three-quarter copy: rows and columns 3, 7, 11, ... of source are dropped (source row i goes to row
// i - i div 4, column j to column j - j div 4).
void ShrinkThreeQuarters(const Tqe_MemSur& source, Tqe_PlainPic& target);
