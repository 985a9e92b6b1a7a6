#include "platform/audio.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace plat {
namespace {

std::vector<uint8_t> ConstantPcm16(int frames, int channels, int16_t value) {
  std::vector<uint8_t> b;
  for (int i = 0; i < frames * channels; ++i) {
    b.push_back(static_cast<uint8_t>(value & 0xFF));
    b.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
  }
  return b;
}

std::vector<int16_t> MixFrames(MixingAudioDevice& d, int frames) {
  std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 12345);
  d.Mix(out.data(), frames);
  return out;
}

TEST(AudioFormat, ParsesPcmFormatBlocksAndRefusesOthers) {
  // tag 1, 2 channels, 22050 Hz, byte rate, block align 4, 16 bits
  const uint8_t good[16] = {1, 0, 2, 0, 0x22, 0x56, 0, 0, 0x88, 0x58, 1, 0, 4, 0, 16, 0};
  WaveFormat f;
  ASSERT_TRUE(ParseWaveFormatBlock(good, f));
  EXPECT_EQ(f.channels, 2);
  EXPECT_EQ(f.sampleRate, 22050);
  EXPECT_EQ(f.bitsPerSample, 16);

  uint8_t adpcm[16];
  std::memcpy(adpcm, good, 16);
  adpcm[0] = 2;
  EXPECT_FALSE(ParseWaveFormatBlock(adpcm, f));
  uint8_t bits24[16];
  std::memcpy(bits24, good, 16);
  bits24[14] = 24;
  EXPECT_FALSE(ParseWaveFormatBlock(bits24, f));
  EXPECT_FALSE(ParseWaveFormatBlock(std::span<const uint8_t>(good, 15), f));

  EXPECT_FLOAT_EQ(GainFromHundredthsDb(0), 1.0f);
  EXPECT_FLOAT_EQ(GainFromHundredthsDb(-10000), 0.0f);
  EXPECT_NEAR(GainFromHundredthsDb(-2000), 0.1f, 1e-6);
}

TEST(AudioMixer, PlaysConvertedWaveWithPanAndEndsTheVoice) {
  MixingAudioDevice d;
  // 22050 Hz mono, 100 frames -> about 200 output frames.
  const int w = d.LoadWave({1, 16, 22050}, ConstantPcm16(100, 1, 8000));
  ASSERT_GT(w, 0);
  d.PlayWave(w, 1.0f, -1.0f, false);  // fully left
  EXPECT_TRUE(d.WavePlaying(w));
  auto out = MixFrames(d, 150);
  EXPECT_NEAR(out[0], 8000, 2);
  EXPECT_EQ(out[1], 0);
  EXPECT_NEAR(out[149 * 2], 8000, 2);
  out = MixFrames(d, 100);
  EXPECT_EQ(out[99 * 2], 0);  // the voice has ended within 200 frames
  EXPECT_FALSE(d.WavePlaying(w));

  // Two voices of one wave add up; StopWave stops both; a freed wave no longer plays.
  d.PlayWave(w, 0.5f, 0.0f, true);
  d.PlayWave(w, 0.5f, 0.0f, true);
  out = MixFrames(d, 10);
  EXPECT_NEAR(out[0], 8000, 2);
  EXPECT_NEAR(out[1], 8000, 2);
  d.StopWave(w);
  EXPECT_FALSE(d.WavePlaying(w));
  out = MixFrames(d, 10);
  EXPECT_EQ(out[0], 0);
  d.FreeWave(w);
  d.PlayWave(w, 1.0f, 0.0f, false);
  EXPECT_FALSE(d.WavePlaying(w));

  // 8-bit stereo: 0xC0 is +0.5, 0x40 is -0.5; saturation keeps the sum in range.
  const std::vector<uint8_t> pcm8 = {0xC0, 0x40, 0xC0, 0x40};
  const int w8 = d.LoadWave({2, 8, 44100}, pcm8);
  ASSERT_GT(w8, 0);
  for (int i = 0; i < 3; ++i) d.PlayWave(w8, 1.0f, 0.0f, false);
  out = MixFrames(d, 2);
  EXPECT_EQ(out[0], 32767);
  EXPECT_EQ(out[1], -32768);

  EXPECT_EQ(d.LoadWave({3, 16, 22050}, ConstantPcm16(10, 1, 1)), 0);
  EXPECT_EQ(d.LoadWave({1, 16, 22050}, std::vector<uint8_t>{1}), 0);  // no whole frame
}

class ConstantSource : public MusicSource {
 public:
  ConstantSource(WaveFormat f, size_t bytes, uint8_t fill) : f_(f), data_(bytes, fill) {}
  WaveFormat Format() const override { return f_; }
  uint64_t DataSize() const override { return data_.size(); }
  size_t ReadData(uint64_t offset, void* out, size_t n) override {
    ++reads;
    if (offset >= data_.size()) return 0;
    n = std::min<size_t>(n, data_.size() - offset);
    std::memcpy(out, data_.data() + offset, n);
    return n;
  }
  int reads = 0;

 private:
  WaveFormat f_;
  std::vector<uint8_t> data_;
};

TEST(AudioMixer, MusicStreamRefillsLoopsAndEnds) {
  MixingAudioDevice d;
  // One second of 44.1 kHz 16-bit mono, every sample 0x1010.
  ConstantSource looped({1, 16, 44100}, 44100 * 2, 0x10);
  ASSERT_TRUE(d.SetMusic(&looped, true, 1.0f));
  EXPECT_FALSE(d.MusicPlaying());
  d.UpdateMusic();
  EXPECT_EQ(d.MusicBufferedFrames(), 0u);  // nothing is read while stopped
  d.PlayMusic();
  EXPECT_TRUE(d.MusicPlaying());
  const size_t full = static_cast<size_t>(AudioDevice::kOutputRate) * AudioDevice::kMusicBufferMs / 1000;
  // Two seconds (within a few frames): the one-second track wrapped around.
  EXPECT_NEAR(static_cast<double>(d.MusicBufferedFrames()), static_cast<double>(full), 4.0);
  auto out = MixFrames(d, 1000);
  EXPECT_EQ(out[0], 0x1010);
  EXPECT_EQ(out[1], 0x1010);
  EXPECT_NEAR(static_cast<double>(d.MusicBufferedFrames()), static_cast<double>(full - 1000), 4.0);
  d.UpdateMusic();
  EXPECT_NEAR(static_cast<double>(d.MusicBufferedFrames()), static_cast<double>(full), 4.0);
  d.StopMusic();
  EXPECT_FALSE(d.MusicPlaying());
  out = MixFrames(d, 10);
  EXPECT_EQ(out[0], 0);

  // A short track that is not looped plays out and stops by itself.
  ConstantSource once({2, 16, 22050}, 100 * 4, 0x08);
  ASSERT_TRUE(d.SetMusic(&once, false, 1.0f));
  d.PlayMusic();
  EXPECT_NEAR(static_cast<double>(d.MusicBufferedFrames()), 200.0, 2.0);
  MixFrames(d, 1000);
  EXPECT_FALSE(d.MusicPlaying());

  // An invalid format is refused and nothing plays.
  ConstantSource bad({1, 12, 22050}, 100, 0);
  EXPECT_FALSE(d.SetMusic(&bad, true, 1.0f));
  d.PlayMusic();
  EXPECT_FALSE(d.MusicPlaying());
}

TEST(AudioMixer, NullDeviceDoesNothing) {
  auto d = MakeNullAudioDevice();
  EXPECT_FALSE(d->Ready());
  EXPECT_EQ(d->LoadWave({1, 16, 22050}, ConstantPcm16(10, 1, 1)), 0);
  d->PlayWave(1, 1.0f, 0.0f, false);
  EXPECT_FALSE(d->WavePlaying(1));
  ConstantSource s({1, 16, 22050}, 100, 0);
  d->SetMusic(&s, true, 1.0f);
  d->PlayMusic();
  d->UpdateMusic();
  EXPECT_FALSE(d->MusicPlaying());
  EXPECT_EQ(s.reads, 0);
}

}  // namespace
}  // namespace plat
