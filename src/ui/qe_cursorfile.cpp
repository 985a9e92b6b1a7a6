#include "ui/qe_cursorfile.h"

#include <algorithm>
#include <cstdlib>

#include "platform/bytes.h"
#include "platform/surface_changes.h"

namespace {

// One jiffy of the animation header is 1/60 s.
uint32_t JiffiesToMs(uint32_t jiffies) {
  uint64_t ms = static_cast<uint64_t>(jiffies) * 1000u / 60u;
  return ms > 60000u ? 60000u : static_cast<uint32_t>(ms);
}

uint16_t To565(uint8_t r, uint8_t g, uint8_t b) { return plat::Rgb565(r, g, b); }

// A device-independent bitmap of an icon entry: the header, a palette, the colour rows and the mask rows,
// both bottom-up; the header's height counts both.
std::optional<TCursorFrame> ReadDib(std::span<const uint8_t> data, int hotX, int hotY) {
  if (data.size() >= 8 && data[0] == 0x89 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G') {
    return std::nullopt;  // PNG frames are not used by the program's cursors
  }
  plat::ByteReader r(data);
  uint32_t headerSize = r.U32();
  int32_t width = r.I32();
  int32_t height2 = r.I32();
  r.U16();  // planes
  uint16_t bits = r.U16();
  uint32_t compression = r.U32();
  r.U32();  // image size
  r.U32();
  r.U32();
  uint32_t colorsUsed = r.U32();
  if (r.Failed() || headerSize < 40 || headerSize > data.size()) return std::nullopt;
  if (compression != 0) return std::nullopt;
  if (width <= 0 || width > kCursorMaxSide || height2 <= 0 || height2 > 2 * kCursorMaxSide) return std::nullopt;
  int height = height2 / 2;
  if (height <= 0) return std::nullopt;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return std::nullopt;
  r.Seek(headerSize);
  std::vector<uint16_t> palette;
  if (bits <= 8) {
    uint32_t n = colorsUsed ? colorsUsed : (1u << bits);
    if (n > 256) return std::nullopt;
    palette.resize(n);
    for (uint32_t i = 0; i < n; ++i) {
      uint8_t b = r.U8(), g = r.U8(), rr = r.U8();
      r.U8();
      palette[i] = To565(rr, g, b);
    }
    if (r.Failed()) return std::nullopt;
  }
  const size_t colorStride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
  const size_t maskStride = ((static_cast<size_t>(width) + 31) / 32) * 4;
  const size_t colorStart = r.Pos();
  const size_t maskStart = colorStart + colorStride * static_cast<size_t>(height);
  const bool haveMask = maskStart + maskStride * static_cast<size_t>(height) <= data.size();
  if (maskStart > data.size()) return std::nullopt;
  if (bits != 32 && !haveMask) return std::nullopt;

  TCursorFrame f;
  f.width = width;
  f.height = height;
  f.hotX = std::clamp(hotX, 0, width - 1);
  f.hotY = std::clamp(hotY, 0, height - 1);
  f.pixels.assign(static_cast<size_t>(width) * height, 0);
  f.opaque.assign(static_cast<size_t>(width) * height, 0);
  bool anyAlpha = false;
  std::vector<uint8_t> alpha;
  if (bits == 32) alpha.assign(f.pixels.size(), 0);
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = data.data() + colorStart + colorStride * static_cast<size_t>(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      uint16_t c = 0;
      size_t i = static_cast<size_t>(y) * width + x;
      switch (bits) {
        case 1: c = palette.size() > 1 ? palette[(row[x / 8] >> (7 - x % 8)) & 1] : 0; break;
        case 4: {
          uint8_t v = (row[x / 2] >> (x % 2 ? 0 : 4)) & 15;
          c = v < palette.size() ? palette[v] : 0;
          break;
        }
        case 8: c = row[x] < palette.size() ? palette[row[x]] : 0; break;
        case 24: c = To565(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]); break;
        case 32:
          c = To565(row[x * 4 + 2], row[x * 4 + 1], row[x * 4]);
          alpha[i] = row[x * 4 + 3];
          if (alpha[i]) anyAlpha = true;
          break;
      }
      f.pixels[i] = c;
    }
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      size_t i = static_cast<size_t>(y) * width + x;
      if (bits == 32 && anyAlpha) {
        f.opaque[i] = alpha[i] >= 128 ? 1 : 0;
      } else if (haveMask) {
        const uint8_t* mrow = data.data() + maskStart + maskStride * static_cast<size_t>(height - 1 - y);
        bool transparent = (mrow[x / 8] >> (7 - x % 8)) & 1;
        f.opaque[i] = transparent ? 0 : 1;
      } else {
        f.opaque[i] = 1;
      }
    }
  }
  return f;
}

// The icon directory; the entry nearest to 32x32 is read.
std::optional<TCursorFrame> ReadIconDirectory(std::span<const uint8_t> data) {
  plat::ByteReader r(data);
  uint16_t reserved = r.U16();
  uint16_t type = r.U16();
  uint16_t count = r.U16();
  if (r.Failed() || reserved != 0 || (type != 1 && type != 2) || count == 0) return std::nullopt;
  int best = -1;
  int bestScore = 0;
  int hotX = 0, hotY = 0;
  uint32_t bestSize = 0, bestOffset = 0;
  for (int i = 0; i < count && i < 64; ++i) {
    int w = r.U8();
    int h = r.U8();
    r.U8();
    r.U8();
    uint16_t a = r.U16();
    uint16_t b = r.U16();
    uint32_t size = r.U32();
    uint32_t offset = r.U32();
    if (r.Failed()) break;
    if (w == 0) w = 256;
    if (h == 0) h = 256;
    if (offset > data.size() || size > data.size() - offset || size == 0) continue;
    int score = std::abs(w - 32) + std::abs(h - 32);
    if (best < 0 || score < bestScore) {
      best = i;
      bestScore = score;
      bestSize = size;
      bestOffset = offset;
      hotX = type == 2 ? a : 0;
      hotY = type == 2 ? b : 0;
    }
  }
  if (best < 0) return std::nullopt;
  return ReadDib(data.subspan(bestOffset, bestSize), hotX, hotY);
}

struct Chunk {
  std::string id;
  std::span<const uint8_t> body;
};

// The chunks of a RIFF body in order; stops at the first chunk that does not fit.
std::vector<Chunk> ReadChunks(std::span<const uint8_t> data) {
  std::vector<Chunk> out;
  plat::ByteReader r(data);
  while (r.Remaining() >= 8 && out.size() < 4096) {
    std::string id = r.Text(4);
    uint32_t size = r.U32();
    if (size > r.Remaining()) break;
    out.push_back({id, data.subspan(r.Pos(), size)});
    r.Skip(size + (size & 1) <= r.Remaining() ? size + (size & 1) : r.Remaining());
  }
  return out;
}

}  // namespace

const TCursorFrame* TCursorImage::FrameAt(uint32_t elapsedMs) const {
  if (frames.empty()) return nullptr;
  if (steps.empty()) return &frames[0];
  uint64_t total = 0;
  for (const Step& s : steps) total += s.durationMs;
  if (total == 0) return &frames[steps[0].frame < frames.size() ? steps[0].frame : 0];
  uint64_t t = elapsedMs % total;
  for (const Step& s : steps) {
    if (t < s.durationMs) return &frames[s.frame < frames.size() ? s.frame : 0];
    t -= s.durationMs;
  }
  return &frames[0];
}

std::optional<TCursorImage> ParseCurFile(std::span<const uint8_t> data) {
  auto frame = ReadIconDirectory(data);
  if (!frame) return std::nullopt;
  TCursorImage img;
  img.frames.push_back(std::move(*frame));
  img.steps.push_back({0, 0});
  return img;
}

std::optional<TCursorImage> ParseAniFile(std::span<const uint8_t> data) {
  if (data.size() < 12) return std::nullopt;
  plat::ByteReader r(data);
  if (r.Text(4) != "RIFF") return std::nullopt;
  uint32_t riffSize = r.U32();
  if (r.Text(4) != "ACON") return std::nullopt;
  size_t bodySize = std::min<size_t>(riffSize >= 4 ? riffSize - 4 : 0, data.size() - 12);
  std::vector<Chunk> chunks = ReadChunks(data.subspan(12, bodySize));

  bool haveHeader = false;
  uint32_t frameCount = 0, stepCount = 0, jifRate = 0, flags = 0;
  std::vector<uint32_t> rates, sequence;
  TCursorImage img;
  for (const Chunk& c : chunks) {
    if (c.id == "anih") {
      plat::ByteReader h(c.body);
      uint32_t size = h.U32();
      frameCount = h.U32();
      stepCount = h.U32();
      h.U32();  // width
      h.U32();  // height
      h.U32();  // bit count
      h.U32();  // planes
      jifRate = h.U32();
      flags = h.U32();
      if (h.Failed() || size < 36) return std::nullopt;
      haveHeader = true;
    } else if (c.id == "rate" || c.id == "seq ") {
      plat::ByteReader v(c.body);
      std::vector<uint32_t>& list = c.id == "rate" ? rates : sequence;
      while (v.Remaining() >= 4 && list.size() < kCursorMaxSteps) list.push_back(v.U32());
    } else if (c.id == "LIST" && c.body.size() >= 4) {
      std::string type(reinterpret_cast<const char*>(c.body.data()), 4);
      if (type != "fram") continue;
      for (const Chunk& f : ReadChunks(c.body.subspan(4))) {
        if (f.id != "icon") continue;
        if (img.frames.size() >= kCursorMaxFrames) return std::nullopt;
        auto frame = ReadIconDirectory(f.body);
        if (!frame) return std::nullopt;
        img.frames.push_back(std::move(*frame));
      }
    }
  }
  if (!haveHeader || (flags & 1) == 0 || img.frames.empty()) return std::nullopt;
  if (frameCount == 0 || frameCount > img.frames.size()) frameCount = static_cast<uint32_t>(img.frames.size());
  if (stepCount == 0 || stepCount > kCursorMaxSteps) stepCount = sequence.empty() ? frameCount : static_cast<uint32_t>(sequence.size());
  if (stepCount > kCursorMaxSteps) return std::nullopt;
  for (uint32_t i = 0; i < stepCount; ++i) {
    uint32_t frame = i < sequence.size() ? sequence[i] : (sequence.empty() ? i : 0);
    if (frame >= img.frames.size()) return std::nullopt;
    uint32_t rate = i < rates.size() ? rates[i] : jifRate;
    img.steps.push_back({frame, JiffiesToMs(rate)});
  }
  return img;
}

std::optional<TCursorImage> ParseCursorFile(std::span<const uint8_t> data) {
  if (data.size() >= 4 && data[0] == 'R' && data[1] == 'I' && data[2] == 'F' && data[3] == 'F') {
    return ParseAniFile(data);
  }
  return ParseCurFile(data);
}

void DrawCursorFrame(plat::SurfaceView dst, const TCursorFrame& frame, int x, int y) {
  if (!dst.Valid()) return;
  const int left = x - frame.hotX;
  const int top = y - frame.hotY;
  for (int row = 0; row < frame.height; ++row) {
    int dy = top + row;
    if (dy < dst.clip.top || dy >= dst.clip.bottom) continue;
    uint16_t* out = dst.Row(dy);
    for (int col = 0; col < frame.width; ++col) {
      int dx = left + col;
      if (dx < dst.clip.left || dx >= dst.clip.right) continue;
      size_t i = static_cast<size_t>(row) * frame.width + col;
      if (frame.opaque[i]) out[dx] = frame.pixels[i];
    }
  }
  plat::NoteDrawn(dst, plat::Intersect(plat::MakeRect(left, top, frame.width, frame.height), dst.clip));
}
