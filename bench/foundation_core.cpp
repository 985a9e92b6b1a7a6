// Hot paths of the foundation core against their physical limit, in one run:
// - PresentLit565 of the 800 x 600 work picture through the light map, against a plain copy of the same
//   960,000 bytes (goal: at most 3x the copy);
// - the present of a whole picture at one level (the town's hour away from the lights, PresentLevelSpan565 a
//   row at a time): a dim level (36, night), whose channels need no clipping, and a bright one (72, whose
//   channels are clipped), against the same copy;
// - LzssDecode of a realistic block (text and picture data), against the format's plain decoding loop
//   (BM_LzssReferenceLoop; goal: at most a fifth of its time, read from share_of_plain_loop of
//   BM_LzssDecodeByThePlainLoop, which runs the two by turns) and memcpy of the output size. A copy's 4x is
//   out of reach: every item's flag bit, and every match's source, lies behind the items before it, so the
//   decoding walks the items one after another (13.4x memcpy, 0.14x the plain loop, measured together);
// - keyed and additive draws of a 64 x 96 figure picture, against a plain copy of the same pixels;
// - keyed draws of a mostly transparent sprite sheet's cell, through its opaque runs against every pixel;
// - a firework particle's 16 x 16 frame put down as a masked block (PutMaskedBlock16, packed with AVX2 or
//   SSE2), against the plain loop it replaces (PutMaskedBlock16Plain; items are pixels).
// - a figure frame's palette indices turned into colours (a 160 x 120 frame, Tfyrmem8bit::Expand, packed with
//   AVX-512 where the processor has it), against the plain lookup loop it replaces (items are pixels).
// Compare bytes_per_second (or items_per_second, in pixels) of each routine with its Copy partner.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "foundation/qe_frame.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_lzss.h"
#include "foundation/qe_pixel.h"
#include "testsupport/lzss_encoder.h"

namespace bench_foundation_core {

constexpr size_t kScreenPixels = 800 * 600;

std::vector<uint16_t> Noise(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint16_t> v(n);
  for (auto& p : v) p = static_cast<uint16_t>(rng());
  return v;
}

void BM_PresentLit565(benchmark::State& state) {
  auto src = Noise(kScreenPixels, 1);
  std::vector<uint16_t> levels(kScreenPixels);
  std::mt19937 rng(2);
  for (auto& l : levels) l = static_cast<uint16_t>(32 + rng() % 128);
  std::vector<uint16_t> dst(kScreenPixels);
  for (auto _ : state) {
    PresentLit565(src.data(), dst.data(), levels.data(), 0x0841, 600, 1600);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kScreenPixels * 2);
}
BENCHMARK(BM_PresentLit565);

void BM_PresentLevel565(benchmark::State& state) {
  auto src = Noise(kScreenPixels, 1);
  std::vector<uint16_t> dst(kScreenPixels);
  const auto level = static_cast<uint16_t>(state.range(0));
  for (auto _ : state) {
    for (size_t y = 0; y < 600; ++y) PresentLevelSpan565(src.data() + y * 800, level, dst.data() + y * 800, 800, 0);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kScreenPixels * 2);
}
BENCHMARK(BM_PresentLevel565)->Arg(36)->Arg(72);

void BM_PresentCopy(benchmark::State& state) {
  auto src = Noise(kScreenPixels, 1);
  std::vector<uint16_t> dst(kScreenPixels);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), kScreenPixels * 2);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kScreenPixels * 2);
}
BENCHMARK(BM_PresentCopy);

// A map-like mix: lines of event text and an 8-bit picture with flat areas, gradients and noise.
std::string RealisticData() {
  std::string data;
  std::mt19937 rng(3);
  for (int k = 0; data.size() < 256 * 1024; ++k)
    data += "[事件" + std::to_string(k % 97) + "] 走到 (" + std::to_string(rng() % 400) + "," +
            std::to_string(rng() % 300) + ") 对话 NPC" + std::to_string(rng() % 50) + "\r\n";
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 1024; ++x) {
      uint8_t v = (x / 64 + y / 64) % 3 == 0 ? 0 : static_cast<uint8_t>((x + y) / 8);
      if ((x * 7 + y * 13) % 29 == 0) v = static_cast<uint8_t>(rng());
      data.push_back(static_cast<char>(v));
    }
  return data;
}

void BM_LzssDecode(benchmark::State& state) {
  const std::string data = RealisticData();
  const auto packed = testkit::LzssEncode(data, true);
  std::vector<uint8_t> out(data.size());
  for (auto _ : state) {
    int32_t n = LzssDecode(static_cast<int32_t>(packed.size()), packed.data(), out.data(),
                           static_cast<int32_t>(out.size()));
    benchmark::DoNotOptimize(n);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
  state.counters["packed_ratio"] = static_cast<double>(packed.size()) / static_cast<double>(data.size());
}
BENCHMARK(BM_LzssDecode);

// The format's plain decoding loop: a 4,096-byte ring, blank at first, written from 4,078 on, one flag bit
// per item, every output byte also stored into the ring. Each match reads what earlier items wrote, so no
// decoder gets far from this serial walk over the items: it is the measure LzssDecode is held against.
int32_t ReferenceLzssDecode(const uint8_t* in, int32_t inLength, uint8_t* out, int32_t outCapacity) {
  uint8_t ring[kLzssRingSize];
  std::memset(ring, 0x20, sizeof ring);
  int r = kLzssRingSize - kLzssMaxMatch;
  int32_t j = inLength >= 8 && LzssUnpackedSize(in) != 0 ? 8 : 0, i = 0;
  unsigned flags = 0;
  for (;;) {
    if (((flags >>= 1) & 0x100) == 0) {
      if (j >= inLength) break;
      flags = in[j++] | 0xFF00u;
    }
    if (flags & 1) {
      if (j >= inLength || i >= outCapacity) break;
      const uint8_t c = in[j++];
      out[i++] = c;
      ring[r] = c;
      r = (r + 1) & (kLzssRingSize - 1);
      continue;
    }
    if (j + 1 >= inLength) break;
    const int p = in[j] | ((in[j + 1] & 0xF0) << 4);
    const int n = (in[j + 1] & 0x0F) + 3;
    j += 2;
    for (int k = 0; k < n && i < outCapacity; ++k) {
      const uint8_t c = ring[(p + k) & (kLzssRingSize - 1)];
      out[i++] = c;
      ring[r] = c;
      r = (r + 1) & (kLzssRingSize - 1);
    }
  }
  return i;
}

void BM_LzssReferenceLoop(benchmark::State& state) {
  const std::string data = RealisticData();
  const auto packed = testkit::LzssEncode(data, true);
  std::vector<uint8_t> out(data.size());
  for (auto _ : state) {
    int32_t n = ReferenceLzssDecode(packed.data(), static_cast<int32_t>(packed.size()), out.data(),
                                    static_cast<int32_t>(out.size()));
    benchmark::DoNotOptimize(n);
    benchmark::ClobberMemory();
  }
  if (std::memcmp(out.data(), data.data(), data.size()) != 0) state.SkipWithError("the reference loop decoded wrong bytes");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_LzssReferenceLoop);

void BM_LzssCopy(benchmark::State& state) {
  const std::string data = RealisticData();
  std::vector<uint8_t> out(data.size());
  for (auto _ : state) {
    std::memcpy(out.data(), data.data(), data.size());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_LzssCopy);

// LzssDecode and the plain loop by turns on the same block into the same output, so that both see the same
// cache, clock speed and machine load: each iteration times one pass of each (the order swapped every other
// iteration) and keeps the decoder's share of the pair. share_of_plain_loop is the median share over the
// iterations (goal: at most 0.2); the iteration time is the decoder's pass.
void BM_LzssDecodeByThePlainLoop(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const std::string data = RealisticData();
  const auto packed = testkit::LzssEncode(data, true);
  std::vector<uint8_t> out(data.size());
  const int32_t packedLength = static_cast<int32_t>(packed.size()), capacity = static_cast<int32_t>(out.size());
  auto decode = [&] {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(LzssDecode(packedLength, packed.data(), out.data(), capacity));
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(Clock::now() - start).count();
  };
  auto plain = [&] {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(ReferenceLzssDecode(packed.data(), packedLength, out.data(), capacity));
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(Clock::now() - start).count();
  };
  std::vector<double> shares;
  bool decodeFirst = true;
  for (auto _ : state) {
    double d = 0, p = 0;
    if (decodeFirst) {
      d = decode();
      p = plain();
    } else {
      p = plain();
      d = decode();
    }
    decodeFirst = !decodeFirst;
    state.SetIterationTime(d);
    shares.push_back(p > 0 ? d / p : 0);
  }
  auto right = [&] { return std::memcmp(out.data(), data.data(), data.size()) == 0; };
  plain();
  if (!right()) state.SkipWithError("the plain loop decoded wrong bytes");
  decode();
  if (!right()) state.SkipWithError("LzssDecode decoded wrong bytes");
  std::sort(shares.begin(), shares.end());
  state.counters["share_of_plain_loop"] = shares.empty() ? 0 : shares[shares.size() / 2];
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_LzssDecodeByThePlainLoop)->UseManualTime();

// A 64 x 96 figure picture: an opaque ellipse on the key colour 0.
void MakeFigure(Tqe_PlainPic& fig) {
  fig.SetSize(64, 96);
  std::mt19937 rng(4);
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 64; ++x) {
      const double dx = (x - 32) / 30.0, dy = (y - 48) / 46.0;
      fig.Pixels()[y * 64 + x] = dx * dx + dy * dy <= 1.0 ? static_cast<uint16_t>(1 + rng() % 65535) : 0;
    }
  fig.SetUseKey(true);
  fig.SetKeyColour(0);
}

template <int Kind>
void BM_FigureDraw(benchmark::State& state) {
  Tqe_PlainPic fig, screen;
  MakeFigure(fig);
  screen.SetSize(800, 600);
  int k = 0;
  for (auto _ : state) {
    const int x = (k * 37) % 700, y = (k * 53) % 480;
    ++k;
    if (Kind == 0) screen.DrawFrom(x, y, fig, false);         // plain copy of the rows
    if (Kind == 1) screen.DrawFrom(x, y, fig, true);          // keyed
    if (Kind == 2) screen.DrawAdditiveFrom(x, y, fig, true);  // additive
    benchmark::DoNotOptimize(screen.Pixels());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 64 * 96);
}
BENCHMARK_TEMPLATE(BM_FigureDraw, 0)->Name("BM_FigureCopy");
BENCHMARK_TEMPLATE(BM_FigureDraw, 1)->Name("BM_FigureKeyed");
BENCHMARK_TEMPLATE(BM_FigureDraw, 2)->Name("BM_FigureAdditive");

// A cell of a sprite sheet of five 227 x 252 cells side by side (a hole's cover of the poison game: a 47 x 72
// block in the middle, the rest the key colour), drawn keyed cell by cell: through every pixel of the cell,
// and through the sheet's opaque runs (Tqe_MemSur::KeepOpaqueRuns). Items are the cells' pixels.
template <bool kRuns>
void BM_SheetCellKeyed(benchmark::State& state) {
  Tqe_PlainPic sheet, screen;
  sheet.SetSize(5 * 227, 252);
  for (int c = 0; c < 5; ++c)
    for (int y = 90; y < 162; ++y)
      for (int x = 90; x < 137; ++x) sheet.Pixels()[y * 5 * 227 + c * 227 + x] = static_cast<uint16_t>(0x4A49 + 0x0841 * c);
  sheet.SetUseKey(true);
  sheet.SetKeyColour(0);
  if (kRuns) sheet.KeepOpaqueRuns();
  screen.SetSize(800, 600);
  int k = 0;
  for (auto _ : state) {
    const int c = k++ % 5;
    screen.DrawPartFrom(40 + 110 * c, 20 + 60 * c, sheet, plat::Rect{c * 227, 0, c * 227 + 227, 252}, true);
    benchmark::DoNotOptimize(screen.Pixels());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 227 * 252);
}
BENCHMARK_TEMPLATE(BM_SheetCellKeyed, false)->Name("BM_SheetCellKeyed");
BENCHMARK_TEMPLATE(BM_SheetCellKeyed, true)->Name("BM_SheetCellKeyedRuns");

// 1,024 particle frames of 16 x 16 a pass, spread over an 800 x 600 picture, one in three pixels transparent.
template <bool kPacked>
void BM_MaskedBlock(benchmark::State& state) {
  std::mt19937 rng(5);
  std::vector<uint16_t> colour(256), mask(256);
  for (size_t i = 0; i < 256; ++i) {
    mask[i] = rng() % 3 == 0 ? 0 : 0xFFFF;
    colour[i] = mask[i] ? static_cast<uint16_t>(rng()) : 0;
  }
  auto screen = Noise(kScreenPixels, 6);
  std::vector<size_t> places(1024);
  for (auto& p : places) p = (rng() % (600 - 16)) * 800 + rng() % (800 - 16);
  for (auto _ : state) {
    for (size_t p : places) {
      if (kPacked) PutMaskedBlock16(screen.data() + p, 1600, colour.data(), mask.data(), 0, 16);
      else PutMaskedBlock16Plain(screen.data() + p, 1600, colour.data(), mask.data(), 0, 16);
    }
    benchmark::DoNotOptimize(screen.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 1024 * 256);
}
BENCHMARK_TEMPLATE(BM_MaskedBlock, true)->Name("BM_MaskedBlock16");
BENCHMARK_TEMPLATE(BM_MaskedBlock, false)->Name("BM_MaskedBlock16Plain");

template <bool kPacked>
void BM_FrameExpand(benchmark::State& state) {
  constexpr int32_t kW = 160, kH = 120;
  std::mt19937 rng(9);
  std::vector<uint8_t> frame(static_cast<size_t>(kW) * kH);
  for (auto& b : frame) b = static_cast<uint8_t>(rng());
  std::array<uint16_t, 256> palette{};
  for (auto& c : palette) c = static_cast<uint16_t>(rng());
  Tfyrmem8bit expander;
  expander.SetCapacity(kW, kH);
  std::vector<uint16_t> plain(frame.size());
  for (auto _ : state) {
    if (kPacked) {
      expander.Expand(0, 0, 0, kW, kH, frame, palette, 0);
      benchmark::DoNotOptimize(expander.Pixels());
    } else {
      for (size_t i = 0; i < frame.size(); ++i) plain[i] = palette[frame[i]];
      benchmark::DoNotOptimize(plain.data());
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kW * kH);
}
BENCHMARK_TEMPLATE(BM_FrameExpand, true)->Name("BM_FrameExpand");
BENCHMARK_TEMPLATE(BM_FrameExpand, false)->Name("BM_FrameExpandPlain");

}  // namespace bench_foundation_core
