// The character sprite store: everything needed to draw people and other figures. Player figures are a
// body and up to three gear layers (the art of worn items, drawn with gear palettes); NPC-style figures are
// drawn whole. Decoded frames live in three caches (bodies, gear layers, whole figures), each replaced
// round-robin and trimmed to a byte budget. One instance exists for the whole program (`mainrole`).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "foundation/qe_figcache.h"
#include "platform/surface.h"

class Tqe_MrgFile;
class Tqe_PlainPic;
class Tfyrmem8bit;

// A required figure data file (a gear palette file) is missing or unreadable.
class ESpriteFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One gear palette record: a name (tag + art code, upper case, at most 6 characters) and six palettes.
struct GearPalette {
  std::string name;
  std::array<std::array<uint16_t, 256>, 6> colors{};
};
constexpr int32_t kGearPaletteRecordBytes = 3079;
constexpr int32_t kGearPaletteRoom = 561;

// Reads the records of one gear palette file into out (at most out.size() records). Returns the number of
// whole records the file holds that were read; records beyond the room are not read.
int32_t ParseGearPaletteFile(std::span<const uint8_t> file, std::span<GearPalette> out);

// The gear codes of one item code: female first, then male (at most 6 characters each).
struct ItemGearCode {
  std::array<char, 6> female{};
  uint8_t femaleLength = 0;
  std::array<char, 6> male{};
  uint8_t maleLength = 0;
  std::string_view Female() const { return {female.data(), femaleLength}; }
  std::string_view Male() const { return {male.data(), maleLength}; }
};

class Tmainrole {
 public:
  static constexpr int32_t kBodySlots = 420, kBodyUsed = 400;
  static constexpr int32_t kGearSlots = 400, kGearUsed = 300;
  static constexpr int32_t kNpcSlots = 550, kNpcUsed = 300;

  // Builds the store: tint tables, expander, empty caches, gear palettes, item gear codes, archives.
  // Raises ESpriteFileError when a required palette file is missing.
  Tmainrole();
  ~Tmainrole();
  Tmainrole(const Tmainrole&) = delete;
  Tmainrole& operator=(const Tmainrole&) = delete;

  std::vector<BodySlot> BodyCache;  // kBodySlots records, the first kBodyUsed take part
  std::vector<GearSlot> GearCache;
  std::vector<NpcSlot> NpcCache;
  int32_t BodyNext = 0, GearNext = 0, NpcNext = 0;
  FigureFrameHead FrameTable;  // the records of the entry being loaded
  std::vector<GearPalette> GearPalettes;  // kGearPaletteRoom records
  struct ExpanderDeleter {
    void operator()(Tfyrmem8bit* e) const;
  };
  std::unique_ptr<Tfyrmem8bit, ExpanderDeleter> Expander;
  std::array<std::unique_ptr<Tqe_MrgFile>, 15> BoyArchives;
  std::array<std::unique_ptr<Tqe_MrgFile>, 14> GirlArchives;
  std::array<std::unique_ptr<Tqe_MrgFile>, 35> NpcArchives;
  std::unique_ptr<Tqe_MrgFile> HorseArchive;
  int32_t NpcBytes = 0, NpcBudget = 0, BodyBytes = 0, BodyBudget = 0, GearBytes = 0, GearBudget = 0;
  int32_t PaletteCount = 0;
  std::vector<ItemGearCode> ItemGearCodes;  // 65,536 entries by item code
  // The entries looked for and found in none of the archives (opened once, with the store, and never
  // changed), so that a figure drawn without them does not look for them again every frame.
  std::unordered_set<uint64_t> AbsentEntries;

  // The budgets the client shell sets by the machine's memory level (0..3).
  void SetBudgetsByMemoryLevel(int32_t memoryLevel);

  // Gear codes.
  void LoadItemGearCodes();
  void SetItemGearCode(uint16_t itemCode, std::string_view female, std::string_view male);
  // The art code (at most 4 characters, empty when the item has no art for the body kind) and the palette
  // variant (characters 5 and 6 as a decimal number; 0 when the code is shorter, -1 when they are not
  // digits).
  void GetGearCode(uint16_t itemCode, int32_t bodyKind, std::string& artCode, int32_t& paletteVariant) const;
  void FindGearPalette(int32_t slot, std::string_view name);

  // Loaders: the slot holding that direction, or -1. A slot index stays valid until the next call of any
  // loader of the same cache.
  void LoadBodyFrames(int32_t bodyKind, int32_t action, int32_t direction, int32_t variant, int32_t& slot);
  void LoadGearFrames(int32_t bodyKind, int32_t action, int32_t direction, uint16_t itemCode, int32_t& slot,
                      int32_t& paletteVariant);
  void LoadNpcFrames(int32_t figureId, int32_t action, int32_t direction, int32_t& slot);
  void FreeBodySlot(int32_t slot);
  void FreeGearSlot(int32_t slot);
  void FreeNpcSlot(int32_t slot);
  void TrimBodyCache();
  void TrimGearCache();
  void TrimNpcCache();

  // The archive holding a body kind's frames for an action (nullptr when the kind has none).
  Tqe_MrgFile* BodyArchive(int32_t bodyKind, int32_t action) const;

  // Drawing of men (full and three-quarter size) into a picture; hover tag `man`.
  void DrawMan(int32_t x, int32_t y, const void* man, int32_t bodyKind, int32_t action, int32_t direction,
               int32_t frame, int16_t (&wornItems)[3], Tqe_PlainPic& pic, int32_t tint, bool hideBody,
               bool drawUnderlay, bool drawLayers, int32_t reserved, uint8_t underlayKind, uint8_t shadowLift);
  void DrawManSmall(int32_t x, int32_t y, const void* man, int32_t bodyKind, int32_t action, int32_t direction,
                    int32_t frame, int16_t (&wornItems)[3], Tqe_PlainPic& pic, int32_t tint, bool hideBody,
                    bool drawUnderlay, bool drawLayers, int32_t reserved, uint8_t underlayKind,
                    uint8_t shadowLift);
  static void TransformFigureId(int32_t& bodyKind);

  // Drawing of whole figures.
  void DrawNpcFrame(int32_t x, int32_t y, const void* tag, int32_t figure, int32_t action, int32_t direction,
                    int32_t frame, Tqe_PlainPic& pic, int32_t tint, int32_t checker);
  void DrawNpcFrameSmall(int32_t x, int32_t y, const void* tag, int32_t figure, int32_t action, int32_t direction,
                         int32_t frame, Tqe_PlainPic& pic, int32_t tint, int32_t checker);
  void DrawFigure(int32_t x, int32_t y, const void* tag, int32_t figure, int32_t action, int32_t direction,
                  int32_t frame, Tqe_PlainPic& pic, int32_t tint, int32_t checker, bool drawFigure, bool drawShadow,
                  uint8_t markKind, uint8_t shadowLift);
  void DrawFigureSmall(int32_t x, int32_t y, const void* tag, int32_t figure, int32_t action, int32_t direction,
                       int32_t frame, Tqe_PlainPic& pic, int32_t tint, int32_t checker, bool drawFigure,
                       bool drawShadow, uint8_t markKind, uint8_t shadowLift);
  void DrawFigureSmallFaded(int32_t x, int32_t y, const void* tag, int32_t figure, int32_t action,
                            int32_t direction, int32_t frame, Tqe_PlainPic& pic, int32_t tint, int32_t checker,
                            bool drawFigure, bool drawShadow, int32_t reserved);

  // Previews in windows: drawn onto the display's back surface, clipped to clipRect (a rectangle whose
  // right equals its left means no clipping). Never set a hover target.
  void DrawManInRect(int32_t x, int32_t y, const void* tag, int32_t bodyKind, int32_t action, int32_t direction,
                     int32_t frame, int16_t (&wornItems)[3], plat::SurfaceView display, const plat::Rect& clipRect,
                     int32_t tint, bool hideBody);
  void DrawNpcFigureInRect(int32_t x, int32_t y, const void* tag, int32_t figure, int32_t action,
                           int32_t direction, int32_t frame, plat::SurfaceView display, const plat::Rect& clipRect,
                           int32_t tint);

 private:
  void InitFigureDrawing();
  void LoadPalettes();
  void OpenArchives();
  // Expands frame `frame` of a set at (x, y) and draws it into pic with key 0 and hover tag.
  template <int M>
  bool DrawSetFrame(const FrameSet<M>& set, int32_t frame, const uint16_t* palette, int32_t x, int32_t y,
                    int32_t tint, int32_t checker, bool small, const void* tag, Tqe_PlainPic& pic);
  template <int M>
  void PreviewSetFrame(const FrameSet<M>& set, int32_t frame, const uint16_t* palette, int32_t x, int32_t y,
                       int32_t tint, plat::SurfaceView display, const plat::Rect& clipRect);
  // The body and the three worn layers of a man in drawing order: each loaded frame set goes to draw with its
  // palette (the body unless hideBody, the worn layers when gearLayers).
  void ForEachManLayer(int32_t bodyKind, int32_t action, int32_t direction, const int16_t (&wornItems)[3],
                       bool hideBody, bool gearLayers,
                       const std::function<void(const FrameSet<kBodyFramesPerDirection>&, const uint16_t*)>& draw);
  void DrawManLayers(int32_t x, int32_t y, const void* man, int32_t bodyKind, int32_t action, int32_t direction,
                     int32_t frame, int16_t (&wornItems)[3], Tqe_PlainPic& pic, int32_t tint, bool hideBody,
                     bool drawUnderlay, bool drawLayers, uint8_t underlayKind, uint8_t shadowLift, bool small);
  void DrawFigureAt(int32_t x, int32_t y, const void* tag, int32_t figure, int32_t action, int32_t direction,
                    int32_t frame, Tqe_PlainPic& pic, int32_t tint, int32_t checker, bool drawFigure,
                    bool drawShadow, uint8_t markKind, uint8_t shadowLift, bool small);
  int32_t FindNpcSlot(int32_t figure, int32_t& action, int32_t direction, int32_t& frame);
};

// The one store of the program (created by the client shell at display initialisation; absent before).
extern Tmainrole* mainrole;
