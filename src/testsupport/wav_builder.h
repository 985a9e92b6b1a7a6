// Builds RIFF WAVE files for tests, fuzz seeds and sample data: "RIFF", size, "WAVE", then chunks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace testkit {

class WavBuilder {
 public:
  // A plain PCM format chunk (format tag 1).
  WavBuilder& Format(int channels, int sampleRate, int bitsPerSample);
  // A data chunk; declaredSize (when not negative) is written in place of the real size.
  WavBuilder& Data(std::string_view pcm, int64_t declaredSize = -1);
  // Any other chunk.
  WavBuilder& Chunk(std::string_view id, std::string_view bytes);
  std::string Build() const;

  // A mono 16-bit 22,050 Hz wave of n samples of one value.
  static std::string Tone(int samples, int16_t value = 1000);

 private:
  std::string chunks_;
};

}  // namespace testkit
