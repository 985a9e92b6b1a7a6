// The sound device: short waves played from memory (any number of voices, each with volume and pan) and one
// music stream fed from a source object and refilled once per tick. Everything is mixed by our own mixer,
// which the SDL audio callback pulls; the mixer output is 44,100 Hz, 16-bit stereo.
//
// Opening may fail (no sound card, SDL_AUDIODRIVER=dummy in CI): OpenAudioDevice then hands back the null
// device, whose Ready() is false and whose every call does nothing. Callers never need to check Ready()
// before calling, only to decide whether to do work that is useful only for playback.
//
// Threading: every call is made from the game thread. The music source is read only inside UpdateMusic (on
// the game thread), never from the audio callback.
//
// Typical use (the sound manager):
//   auto dev = plat::OpenAudioDevice();
//   int w = dev->LoadWave(fmt, pcm);        // once per effect slot; 0 when it could not be loaded
//   dev->PlayWave(w, 1.0f, 0.0f, false);    // every play starts another voice of the same wave
//   dev->StopWave(w);                       // stops every voice of that wave
//   dev->FreeWave(w);                       // stops it and forgets it
//   dev->SetMusic(&stream, true, 1.0f);     // the source stays owned by the caller
//   dev->PlayMusic();  ... once a tick: dev->UpdateMusic();   ...   dev->StopMusic(); dev->SetMusic(nullptr,..)
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace plat {

// The layout of PCM sample data (the "fmt " block of a RIFF WAVE file, PCM only): 8-bit unsigned or
// 16-bit signed little-endian samples, 1 or 2 channels interleaved, any sample rate (converted on play).
struct WaveFormat {
  int channels = 1;        // 1 or 2
  int bitsPerSample = 16;  // 8 or 16
  int sampleRate = 22050;  // samples per second per channel, 1..384,000

  bool Valid() const;
  int BytesPerFrame() const { return channels * bitsPerSample / 8; }
};

// Reads a format block as stored in a WAVE "fmt " chunk (format tag 1 = PCM, channels, rate, ..., bits).
// False for anything but plain PCM with 1-2 channels and 8 or 16 bits, or a block shorter than 16 bytes.
bool ParseWaveFormatBlock(std::span<const uint8_t> block, WaveFormat& out);

// DirectSound-style volume (hundredths of a decibel, 0 = full, -10,000 = silent) as a linear gain 0..1.
float GainFromHundredthsDb(int volume);

// Where the music stream's sample data comes from. The device reads it only inside UpdateMusic.
class MusicSource {
 public:
  virtual ~MusicSource() = default;
  virtual WaveFormat Format() const = 0;
  virtual uint64_t DataSize() const = 0;  // bytes of sample data
  // Copies up to n bytes of sample data starting at byte `offset` of the data; returns the bytes copied
  // (0 at or past the end, or on a read failure, which ends the track).
  virtual size_t ReadData(uint64_t offset, void* out, size_t n) = 0;
};

class AudioDevice {
 public:
  static constexpr int kOutputRate = 44100;  // the mixer's rate; output is 16-bit stereo
  static constexpr int kMusicBufferMs = 2000;  // how far ahead UpdateMusic fills the music buffer

  virtual ~AudioDevice() = default;

  // True when a real device (or the silent mixing device of tests) is open.
  virtual bool Ready() const = 0;

  // Converts a PCM buffer to the mixer's format and keeps it. Returns a wave handle (> 0), or 0 when not
  // ready, the format is invalid or the buffer holds no whole sample frame. A trailing partial frame is
  // ignored.
  virtual int LoadWave(const WaveFormat& format, std::span<const uint8_t> pcm) = 0;
  // Stops every voice of the wave and forgets it; unknown handles are ignored.
  virtual void FreeWave(int wave) = 0;
  // Starts a new voice of the wave (earlier voices keep playing). volume: linear gain 0..1;
  // pan: -1 left .. 0 centre .. +1 right. A looped voice plays until stopped.
  virtual void PlayWave(int wave, float volume, float pan, bool looped) = 0;
  // Stops every voice of the wave.
  virtual void StopWave(int wave) = 0;
  // Stops every voice of every wave (the music stream is left alone).
  virtual void StopAllWaves() = 0;
  // True while at least one voice of the wave plays.
  virtual bool WavePlaying(int wave) const = 0;

  // Attaches the music source (not owned; nullptr detaches it). Stops what was playing and empties the
  // buffer. looped: the data starts again from its beginning at its end. False when the source's format is
  // invalid (the stream is then detached).
  virtual bool SetMusic(MusicSource* source, bool looped, float volume) = 0;
  virtual void SetMusicVolume(float volume) = 0;
  // Starts (or resumes) the stream: fills the buffer once and lets the mixer play it.
  virtual void PlayMusic() = 0;
  // Stops the stream and rewinds it to the data's start; the source stays attached.
  virtual void StopMusic() = 0;
  // Refills the music buffer up to kMusicBufferMs ahead; call once per tick. Does nothing while stopped.
  virtual void UpdateMusic() = 0;
  // True while the stream plays (a non-looped track stops by itself once its data has been heard).
  virtual bool MusicPlaying() const = 0;
};

// Opens the system's sound output through SDL. When that fails, logs a line to stderr and hands back the
// null device.
std::unique_ptr<AudioDevice> OpenAudioDevice();
// The device that does nothing (Ready() is false).
std::unique_ptr<AudioDevice> MakeNullAudioDevice();

// The mixer behind the real device. Made directly, it is a device with no sound output, for tests:
// Ready() is true and the test pulls the mixed output itself with Mix.
class MixingAudioDevice : public AudioDevice {
 public:
  MixingAudioDevice();
  ~MixingAudioDevice() override;

  bool Ready() const override { return true; }
  int LoadWave(const WaveFormat& format, std::span<const uint8_t> pcm) override;
  void FreeWave(int wave) override;
  void PlayWave(int wave, float volume, float pan, bool looped) override;
  void StopWave(int wave) override;
  void StopAllWaves() override;
  bool WavePlaying(int wave) const override;
  bool SetMusic(MusicSource* source, bool looped, float volume) override;
  void SetMusicVolume(float volume) override;
  void PlayMusic() override;
  void StopMusic() override;
  void UpdateMusic() override;
  bool MusicPlaying() const override;

  // Mixes `frames` stereo frames (2 * frames samples) of output into out, overwriting it. The SDL audio
  // callback calls this; tests call it in place of the callback. Safe against the game-thread calls above.
  void Mix(int16_t* out, int frames);
  // Frames waiting in the music buffer (tests).
  size_t MusicBufferedFrames() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace plat
