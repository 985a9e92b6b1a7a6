// Writers of the record tables in the program's own file formats: the item, suit-stone, NPC, effect and
// day-login files. The tests build their fixtures with them and the sample-data maker writes its data folder
// with them; the scramble constants come from the readers' format constants, so what is written here loads.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "foundation/CommonOperator.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_npcdb.h"

namespace testkit {

// An item file: every record in its stored (scrambled) form. With plainFirst the first record is written as
// given: the reader leaves slot 0, the no-item record, as it was read.
std::string ItemFileBytes(std::span<const ItemRecord> records, bool plainFirst = true);
// A suit-stone file of the given records, followed by a zero record when zeroEnd is set.
std::string SuitStoneFileBytes(std::span<const SuitStoneRecord> records, bool zeroEnd = true);

// An NPC file: every record in its stored (scrambled) form, the first one as given when plainFirst is set.
// With npc4Names every name after the first gets the leading byte that the reader of "Dat\Npc4.Dat" removes
// (so such a name holds at most 19 bytes of its own).
std::string NpcFileBytes(std::span<const NpcRecord> records, bool plainFirst = true, bool npc4Names = false);

// The counted files: a signed 32-bit count (the number of records unless another is given) and the records.
std::string EffectFileBytes(std::span<const EffectRecord> records);
std::string EffectFileBytes(std::span<const EffectRecord> records, int32_t count);
std::string DayLoginFileBytes(std::span<const DayLoginItemRecord> records);
std::string DayLoginFileBytes(std::span<const DayLoginItemRecord> records, int32_t count);

// A baseline JPEG of width x height pixels. pixels holds components bytes per pixel, rows without gaps: 3 for
// red, green, blue; 1 for grey; 4 for CMYK (a picture the reader refuses). quality 1..100.
std::string JpegBytes(std::span<const uint8_t> pixels, int width, int height, int components, int quality = 90);
// Red, green, blue test pixels that differ from pixel to pixel (a gradient with a few sharp edges).
std::vector<uint8_t> TestPatternRgb(int width, int height);
// Plain 16-bit picture entries: int32 width, int32 height, RGB565 pixels (and, with the byte count, the
// layout of the UI archives: int32 width, int32 height, int32 byte count, pixels).
std::string Pic16EntryBytes(int width, int height, std::span<const uint16_t> pixels);
std::string PlainPicEntryBytes(int width, int height, std::span<const uint16_t> pixels);

// A paletted picture entry: int32 width, int32 height, two spare int32, palette (byte count and RGB565
// colours), packed rows (byte count and rows, each stored literally: 0 followed by the row's indices).
std::string Mem8bitEntryBytes(int width, int height, std::span<const uint16_t> palette,
                              std::span<const uint8_t> indices);

}  // namespace testkit
