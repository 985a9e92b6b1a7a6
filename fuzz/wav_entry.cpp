// RIFF WAVE entries: the chunk walk stays inside the entry and the data it reports lies inside it; a
// playable result loads into the mixer.
#include <cstdint>
#include <vector>

#include "foundation/qe_sound.h"
#include "platform/audio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> entry(data, data + size);
  WaveLayout layout;
  if (!ParseWaveLayout(entry, layout)) return 0;
  if (layout.dataStart < 0 || layout.dataSize < 0 ||
      layout.dataStart + layout.dataSize > static_cast<int64_t>(entry.size()))
    __builtin_trap();
  static plat::MixingAudioDevice device;
  const int wave = device.LoadWave(layout.format, std::span<const uint8_t>(entry).subspan(
                                                      static_cast<size_t>(layout.dataStart),
                                                      static_cast<size_t>(layout.dataSize)));
  device.FreeWave(wave);
  return 0;
}
