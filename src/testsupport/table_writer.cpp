#include "testsupport/table_writer.h"

#include <array>
#include <cstdlib>
#include <cstring>

#include <cstdio>
#include <stdexcept>

#include <jpeglib.h>

#include "platform/bytes.h"

namespace testkit {

namespace {

// Appends one fixed-size record, scrambled unless plain.
template <typename Record>
void AppendRecord(plat::ByteWriter& out, const Record& record, bool plain,
                  void (*scramble)(std::span<uint8_t, Record::kSize>)) {
  plat::ByteWriter one;
  record.ToBytes(one);
  std::array<uint8_t, Record::kSize> raw{};
  std::memcpy(raw.data(), one.Str().data(), raw.size());
  if (!plain) scramble(raw);
  out.Bytes(std::span<const uint8_t>(raw.data(), raw.size()));
}

}  // namespace

std::string ItemFileBytes(std::span<const ItemRecord> records, bool plainFirst) {
  plat::ByteWriter out;
  for (size_t i = 0; i < records.size(); ++i)
    AppendRecord(out, records[i], plainFirst && i == 0, ScrambleItemRecordBytes);
  return out.Take();
}

std::string SuitStoneFileBytes(std::span<const SuitStoneRecord> records, bool zeroEnd) {
  plat::ByteWriter out;
  for (const auto& r : records) r.ToBytes(out);
  if (zeroEnd) SuitStoneRecord{}.ToBytes(out);
  return out.Take();
}

std::string NpcFileBytes(std::span<const NpcRecord> records, bool plainFirst, bool npc4Names) {
  plat::ByteWriter out;
  for (size_t i = 0; i < records.size(); ++i) {
    NpcRecord r = records[i];
    if (npc4Names && i != 0) r.Name.insert(0, 1, '#');
    AppendRecord(out, r, plainFirst && i == 0, ScrambleNpcRecordBytes);
  }
  return out.Take();
}

std::string EffectFileBytes(std::span<const EffectRecord> records, int32_t count) {
  plat::ByteWriter out;
  out.I32(count);
  for (const auto& r : records) r.ToBytes(out);
  return out.Take();
}

std::string EffectFileBytes(std::span<const EffectRecord> records) {
  return EffectFileBytes(records, static_cast<int32_t>(records.size()));
}

std::string DayLoginFileBytes(std::span<const DayLoginItemRecord> records, int32_t count) {
  plat::ByteWriter out;
  out.I32(count);
  for (const auto& r : records) r.ToBytes(out);
  return out.Take();
}

std::string DayLoginFileBytes(std::span<const DayLoginItemRecord> records) {
  return DayLoginFileBytes(records, static_cast<int32_t>(records.size()));
}

std::string JpegBytes(std::span<const uint8_t> pixels, int width, int height, int components, int quality) {
  if (pixels.size() < static_cast<size_t>(width) * height * components)
    throw std::invalid_argument("JpegBytes: too few pixels");
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* mem = nullptr;
  unsigned long memSize = 0;
  jpeg_mem_dest(&cinfo, &mem, &memSize);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = components;
  cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 4 ? JCS_CMYK : JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(pixels.data() + static_cast<size_t>(cinfo.next_scanline) * width * components);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  std::string out(reinterpret_cast<const char*>(mem), memSize);
  jpeg_destroy_compress(&cinfo);
  std::free(mem);
  return out;
}

std::vector<uint8_t> TestPatternRgb(int width, int height) {
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
      p[0] = static_cast<uint8_t>(x * 255 / (width > 1 ? width - 1 : 1));
      p[1] = static_cast<uint8_t>(y * 255 / (height > 1 ? height - 1 : 1));
      p[2] = static_cast<uint8_t>(((x / 16) + (y / 16)) % 2 ? 220 : 30);
    }
  return rgb;
}

std::string Pic16EntryBytes(int width, int height, std::span<const uint16_t> pixels) {
  plat::ByteWriter out;
  out.I32(width).I32(height);
  for (uint16_t p : pixels) out.U16(p);
  return out.Take();
}

std::string PlainPicEntryBytes(int width, int height, std::span<const uint16_t> pixels) {
  plat::ByteWriter out;
  out.I32(width).I32(height).I32(static_cast<int32_t>(pixels.size() * 2));
  for (uint16_t p : pixels) out.U16(p);
  return out.Take();
}

std::string Mem8bitEntryBytes(int width, int height, std::span<const uint16_t> palette,
                              std::span<const uint8_t> indices) {
  plat::ByteWriter rows;
  for (int y = 0; y < height; ++y) {
    rows.U8(0);
    rows.Bytes(indices.subspan(static_cast<size_t>(y) * width, static_cast<size_t>(width)));
  }
  plat::ByteWriter out;
  out.I32(width).I32(height).I32(0).I32(0).I32(static_cast<int32_t>(palette.size() * 2));
  for (uint16_t c : palette) out.U16(c);
  out.I32(static_cast<int32_t>(rows.Size())).Bytes(rows.Str());
  return out.Take();
}

}  // namespace testkit
