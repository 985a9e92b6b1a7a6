#include "testsupport/ui_input_cursors.h"

#include "platform/bytes.h"

namespace testkit {

std::string BuildCurFile(const CurSpec& spec) {
  const int w = spec.width, h = spec.height;
  const int bpp = spec.bits == 32 ? 4 : 3;
  const size_t colorStride = ((static_cast<size_t>(w) * bpp * 8 + 31) / 32) * 4;
  const size_t maskStride = ((static_cast<size_t>(w) + 31) / 32) * 4;
  plat::ByteWriter dib;
  dib.U32(40).U32(static_cast<uint32_t>(w)).U32(static_cast<uint32_t>(h * 2)).U16(1).U16(static_cast<uint16_t>(spec.bits));
  dib.U32(0).U32(0).U32(0).U32(0).U32(0).U32(0);
  for (int y = h - 1; y >= 0; --y) {
    std::string row(colorStride, '\0');
    for (int x = 0; x < w; ++x) {
      CursorPixel p = spec.pixel(x, y);
      row[static_cast<size_t>(x) * bpp] = static_cast<char>(p.b);
      row[static_cast<size_t>(x) * bpp + 1] = static_cast<char>(p.g);
      row[static_cast<size_t>(x) * bpp + 2] = static_cast<char>(p.r);
      if (bpp == 4) row[static_cast<size_t>(x) * 4 + 3] = static_cast<char>(p.opaque ? 255 : 0);
    }
    dib.Bytes(row);
  }
  for (int y = h - 1; y >= 0; --y) {
    std::string row(maskStride, '\0');
    for (int x = 0; x < w; ++x) {
      if (!spec.pixel(x, y).opaque) row[static_cast<size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
    }
    dib.Bytes(row);
  }
  const std::string image = dib.Take();
  plat::ByteWriter out;
  out.U16(0).U16(2).U16(1);
  out.U8(static_cast<uint8_t>(w >= 256 ? 0 : w)).U8(static_cast<uint8_t>(h >= 256 ? 0 : h)).U8(0).U8(0);
  out.U16(static_cast<uint16_t>(spec.hotX)).U16(static_cast<uint16_t>(spec.hotY));
  out.U32(static_cast<uint32_t>(image.size())).U32(22);
  out.Bytes(image);
  return out.Take();
}

namespace {
void Chunk(plat::ByteWriter& out, const char* id, const std::string& body) {
  out.Bytes(std::string_view(id, 4)).U32(static_cast<uint32_t>(body.size())).Bytes(body);
  if (body.size() & 1) out.U8(0);
}
}  // namespace

std::string BuildAniFile(const AniSpec& spec) {
  const uint32_t steps = spec.sequence.empty() ? static_cast<uint32_t>(spec.frames.size())
                                               : static_cast<uint32_t>(spec.sequence.size());
  plat::ByteWriter anih;
  anih.U32(36).U32(static_cast<uint32_t>(spec.frames.size())).U32(steps).U32(0).U32(0).U32(0).U32(0);
  anih.U32(spec.jifRate).U32(spec.flags);
  plat::ByteWriter body;
  body.Bytes(std::string_view("ACON", 4));
  Chunk(body, "anih", anih.Take());
  if (!spec.rates.empty()) {
    plat::ByteWriter r;
    for (uint32_t v : spec.rates) r.U32(v);
    Chunk(body, "rate", r.Take());
  }
  if (!spec.sequence.empty()) {
    plat::ByteWriter s;
    for (uint32_t v : spec.sequence) s.U32(v);
    Chunk(body, "seq ", s.Take());
  }
  plat::ByteWriter list;
  list.Bytes(std::string_view("fram", 4));
  for (const std::string& f : spec.frames) Chunk(list, "icon", f);
  Chunk(body, "LIST", list.Take());
  plat::ByteWriter out;
  Chunk(out, "RIFF", body.Take());
  return out.Take();
}

}  // namespace testkit
