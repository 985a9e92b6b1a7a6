// Figure frame files and the slot records of the sprite store's three frame caches.
//
// A figure frame file (an archive entry) is: int32 F (number of frame records, n = F div 8 frames for each
// of the 8 directions), a 256-colour RGB565 palette, F 12-byte frame records (offsetX, offsetY, width,
// height, end of the frame's packed bytes), then the frames' LZSS streams back to back. The entries are
// outside input: every count, size and end is checked before anything is allocated, and each frame must
// unpack to exactly width x height palette indices.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/bytes.h"

struct FrameRecord {
  int16_t offsetX = 0;   // added to the anchor x to place the frame's left edge
  int16_t offsetY = 0;   // added to the anchor y to place the top edge
  uint16_t width = 0;
  uint16_t height = 0;
  int32_t end = 0;       // offset from the start of the packed area just past this frame's packed bytes
};

constexpr int32_t kFigureMinRecords = 8;
constexpr int32_t kFigureMaxRecords = 201;             // the store's frame table holds 201 records
constexpr int32_t kFigureHeadBytes = 4 + 512;          // F and the palette
constexpr int32_t kFrameRecordBytes = 12;
constexpr int32_t kFigureMaxFramePixels = 700 * 700;   // the frame expander's capacity
constexpr int32_t kBodyFramesPerDirection = 15;
constexpr int32_t kNpcFramesPerDirection = 20;

// The head of a figure frame file: record count, palette and frame records.
struct FigureFrameHead {
  int32_t recordCount = 0;  // F
  std::array<uint16_t, 256> palette{};
  std::array<FrameRecord, kFigureMaxRecords> records{};
};

// Reads F, the palette and the F records. False (and nothing trusted) when F is outside 8..201 or the data
// ends early.
bool ParseFigureFrameHead(plat::ByteReader& in, FigureFrameHead& head);

// The part of the packed area that holds one direction.
struct FigureDirectionRange {
  int32_t first = 0;   // index of the direction's first record
  int32_t count = 0;   // n, frames of the direction
  int32_t start = 0;   // offset of its packed bytes in the packed area
  int32_t size = 0;    // number of its packed bytes
  int32_t total = 0;   // unpacked bytes of all its frames
};

// Checks the direction's records: n within maxFrames, frame ends not decreasing and inside packedSize
// (the bytes of the packed area present in the entry), each frame within the expander's capacity.
bool FigureDirectionOf(const FigureFrameHead& head, int32_t direction, int32_t maxFrames, int64_t packedSize,
                       FigureDirectionRange& range);

// The decoded frames of one direction: palette indices back to back, one record and one start per frame.
template <int MaxFrames>
struct FrameSet {
  std::array<FrameRecord, MaxFrames> records{};
  std::array<uint32_t, MaxFrames> starts{};  // start of each frame inside pixels
  std::unique_ptr<uint8_t[]> pixels;
  int32_t frameCount = 0;  // frames held; a frame at or beyond it draws nothing
  int32_t bytes = 0;       // size of the pixels block
  // Names these pixels for as long as the program runs: every decoded set gets a number of its own (0 for
  // a set that holds nothing), so that copies made from its frames can be told apart from another set's.
  uint64_t serial = 0;
  // Where the frame expander last found each frame's expanded copy (its own note, see ExpandAndDraw).
  mutable std::array<uint32_t, MaxFrames> keptHints{};

  // The palette indices of frame k, or nullptr when the set does not hold it.
  const uint8_t* Frame(int32_t k) const {
    if (k < 0 || k >= frameCount || !pixels) return nullptr;
    return pixels.get() + starts[k];
  }
  const FrameRecord* Record(int32_t k) const { return (k < 0 || k >= frameCount) ? nullptr : &records[k]; }
};

// Decodes the direction's frames from its packed bytes (range.size bytes) into set. False when a frame does
// not unpack to exactly width x height bytes; set is then left empty.
template <int MaxFrames>
bool DecodeFigureDirection(const FigureFrameHead& head, const FigureDirectionRange& range,
                           std::span<const uint8_t> packed, FrameSet<MaxFrames>& set);

// A whole entry at once (fuzzing, tools): head, range and frames of one direction.
template <int MaxFrames>
bool DecodeFigureEntry(std::span<const uint8_t> entry, int32_t direction, FigureFrameHead& head,
                       FrameSet<MaxFrames>& set);

// Cache slots. A key field of 0 marks an empty slot.
struct BodySlot {
  uint8_t bodyKind = 0;
  uint8_t action = 0;
  uint8_t direction = 0;
  uint8_t variant = 0;  // 0 regular, 1 shadow
  FrameSet<kBodyFramesPerDirection> set;
  std::array<uint16_t, 256> palette{};
  bool Empty() const { return bodyKind == 0; }
};

struct GearSlot {
  uint8_t bodyKind = 0;
  uint8_t action = 0;
  uint8_t direction = 0;
  std::string artCode;  // at most 4 characters
  FrameSet<kBodyFramesPerDirection> set;
  int32_t paletteIndex = 0;  // the gear palette record to draw with
  bool Empty() const { return bodyKind == 0; }
};

struct NpcSlot {
  int32_t figureId = 0;
  uint8_t action = 0;
  uint8_t direction = 0;
  FrameSet<kNpcFramesPerDirection> set;
  std::array<uint16_t, 256> palette{};
  bool Empty() const { return figureId == 0; }
};

// Decimal text of n with leading zeros to 4 digits ("0007"); longer numbers unchanged.
std::string ZeroPad4(int32_t n);

// Entry names. Empty when the body kind has no frames.
std::string BodyEntryName(int32_t bodyKind, int32_t variant, int32_t action);
std::string GearEntryName(int32_t bodyKind, std::string_view artCode, int32_t action);
std::string NpcEntryName(int32_t figureId, int32_t action);
// The gear palette tag of a body kind ("M1", "G3", "F7"); empty when the kind has no frames.
std::string GearPaletteTag(int32_t bodyKind);

// NPC action suffixes, actions 1..6 ("w", "s", "a", "", "w-s", "s-s").
extern const std::array<const char*, 7> NpcActionSuffix;

// The order in which the 35 NPC archives are searched, as indexes into the store's NpcArchives.
extern const std::array<uint8_t, 35> NpcArchiveSearchOrder;
