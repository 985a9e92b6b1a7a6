// The sound manager: sound effects and background music from RIFF WAVE entries of seven sound archives.
// Effects are loaded whole into 17 slots (positions 4..20, replaced in the order they were first loaded) and
// played through the platform sound device, any number of overlapping copies; music is streamed from its
// archive entry through the device's music stream, refilled once a tick by the stage controller.
// With no sound device every play, stop and load does nothing.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/audio.h"

class Tqe_MrgFile;

// A wave entry that cannot be streamed ("Wave is invalid", "Stream has already been opened").
class EWaveStreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where the parts of a RIFF WAVE entry lie. Offsets are from the entry's start.
struct WaveLayout {
  plat::WaveFormat format;
  bool hasFormat = false;   // a "fmt " chunk was seen and holds plain PCM
  int64_t dataStart = 0;
  int64_t dataSize = 0;     // clamped to the entry's end
};

// Reads `count` bytes at `offset` of the entry into out; returns the bytes read.
using WaveReadAt = std::function<int64_t(int64_t offset, void* out, int64_t count)>;

// Walks the chunks of a RIFF WAVE entry of entrySize bytes: "RIFF" at 0 and "WAVE" at 8, then 8-byte chunk
// headers (id, size) from offset 12 until a zero id or the entry's end; "fmt " gives the format, "data" the
// sample data (a size past the entry's end is clamped), other chunks are skipped. False when the entry is not
// RIFF WAVE or has no usable "fmt " chunk.
bool ParseWaveLayout(const WaveReadAt& read, int64_t entrySize, WaveLayout& layout);
bool ParseWaveLayout(std::span<const uint8_t> entry, WaveLayout& layout);

// A music track streamed from its archive entry.
class Tqe_WaveStream : public plat::MusicSource {
 public:
  Tqe_WaveStream(Tqe_MrgFile& archive, int32_t entryIndex);
  // Parses the entry's header. Raises EWaveStreamError "Stream has already been opened" on a second call
  // and "Wave is invalid" when the entry is not a RIFF WAVE entry with a PCM format.
  void Open();
  bool Opened() const { return opened_; }

  plat::WaveFormat Format() const override { return layout_.format; }
  uint64_t DataSize() const override { return opened_ ? static_cast<uint64_t>(layout_.dataSize) : 0; }
  size_t ReadData(uint64_t offset, void* out, size_t n) override;

 private:
  Tqe_MrgFile& archive_;
  int32_t entryIndex_;
  int32_t entrySize_;
  bool opened_ = false;
  WaveLayout layout_;
};

class TsoundForm {
 public:
  static constexpr int32_t kFirstEffectSlot = 4;
  static constexpr int32_t kLastEffectSlot = 20;

  // Opens the seven archives in order (even without a sound device) and takes the device; nullptr opens
  // the system's sound output. Both switches start off.
  TsoundForm(std::span<const std::string> archiveNames, std::unique_ptr<plat::AudioDevice> device = nullptr);
  ~TsoundForm();
  TsoundForm(const TsoundForm&) = delete;
  TsoundForm& operator=(const TsoundForm&) = delete;

  bool Ready() const { return ready_; }
  bool ToggleEffects();
  bool ToggleMusic();
  bool EffectsOn() const { return effectsOn_; }
  bool MusicOn() const { return musicOn_; }

  // Makes the effect ready and returns its index (its slot position 4..20), or -1.
  int32_t LoadEffect(std::string_view name, bool looped, int32_t volume, int32_t frequency);
  // The index of the slot holding the upper-cased name; -1 for an empty or unknown name, and for every name
  // while effects are off.
  int32_t FindWave(std::string_view name) const;
  void PlayByName(std::string_view name);
  void StopWave(int32_t index);
  void StopByName(std::string_view name);
  void StopEffects();
  void StopAll();

  // Puts a track into the music stream; the entry index, or -1 (not ready, music off, no archive has it, or
  // the entry is not a playable wave, which is written to the error log).
  int32_t LoadMusic(std::string_view name, bool looped, int32_t volume, int32_t frequency);
  void PlayMusicStream();
  void StopMusicStream();
  void UpdateMusicStream();

  // The slot's name (empty while unused), positions 1..20 (tests).
  const std::string& SlotName(int32_t position) const;
  int32_t NextSlot() const { return nextSlot_; }
  plat::AudioDevice* Device() { return device_.get(); }
  // The wave handle of a slot position (0 when none).
  int32_t SlotWave(int32_t position) const;

 private:
  struct Slot {
    std::string name;
    int wave = 0;
    bool looped = false;
    float volume = 1.0f;
  };
  bool FindEntry(const std::string& upperName, Tqe_MrgFile*& archive, int32_t& index) const;
  void FillSlot(Slot& slot, const std::string& name, Tqe_MrgFile& archive, int32_t index);

  std::array<std::unique_ptr<Tqe_MrgFile>, 7> archives_;
  int32_t nextSlot_ = kFirstEffectSlot;
  bool effectsOn_ = false;
  bool musicOn_ = false;
  std::array<Slot, 21> slots_;  // positions 1..20 (0 unused)
  bool ready_ = false;
  std::unique_ptr<plat::AudioDevice> device_;
  std::unique_ptr<Tqe_WaveStream> music_;
};

// The seven sound archives, in search order.
extern const std::array<const char*, 7> SoundArchiveNames;

// The one sound manager (absent until the client shell creates it; every routine below then does nothing).
extern TsoundForm* soundForm;

// Unit-wide state of the routines below.
extern std::string LastEffectName;    // at most 100 bytes, upper case
extern uint32_t LastEffectTime;
extern std::string LastMusicName;     // at most 15 bytes
extern std::string PlayingMusicName;  // at most 15 bytes

// Plays an effect once; with noRepeat, the same name again within 720 ms of the last play does nothing.
void PlaySoundEffect(std::string_view name, bool noRepeat);
void StopSoundEffect(std::string_view name);
// Starts a track looping unless it is already the playing one.
void PlayMusic(std::string_view name);
// Stops the music stream; the playing name is kept, so a later PlayMusic of the same name does not restart.
void StopMusic(std::string_view name);
// Forgets the unit-wide state (tests).
void ResetSoundState();
