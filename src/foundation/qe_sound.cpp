#include "foundation/qe_sound.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/qe_file.h"
#include "foundation/qe_log.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/textcase.h"

TsoundForm* soundForm = nullptr;
std::string LastEffectName;
uint32_t LastEffectTime = 0;
std::string LastMusicName;
std::string PlayingMusicName;

const std::array<const char*, 7> SoundArchiveNames = {
    "Sound\\Sounds.mrg", "Sound\\Sound2.mrg",  "Sound\\Sound3.mrg", "Sound\\Sound4.mrg",
    "Sound\\Radar.mrg",  "Sound\\Lighten.mrg", "pic\\Laba.mrg",
};

namespace {

constexpr uint32_t kEffectRepeatMs = 720;
constexpr size_t kEffectNameBytes = 100;
constexpr size_t kMusicNameBytes = 15;
constexpr int64_t kMaxFormatBlock = 1024;

constexpr uint32_t FourCC(const char (&s)[5]) {
  return uint32_t(uint8_t(s[0])) | uint32_t(uint8_t(s[1])) << 8 | uint32_t(uint8_t(s[2])) << 16 |
         uint32_t(uint8_t(s[3])) << 24;
}

}  // namespace

bool ParseWaveLayout(const WaveReadAt& read, int64_t entrySize, WaveLayout& layout) {
  layout = WaveLayout{};
  uint8_t head[12];
  if (entrySize < 12 || read(0, head, 12) != 12) return false;
  plat::ByteReader riff(std::span<const uint8_t>(head, 12));
  const uint32_t riffId = riff.U32();
  riff.Skip(4);
  if (riffId != FourCC("RIFF") || riff.U32() != FourCC("WAVE")) return false;
  int64_t pos = 12;
  while (pos + 8 <= entrySize) {
    uint8_t chunk[8];
    if (read(pos, chunk, 8) != 8) break;
    plat::ByteReader in(std::span<const uint8_t>(chunk, 8));
    const uint32_t id = in.U32();
    const int64_t size = in.U32();
    if (id == 0) break;
    pos += 8;
    const int64_t left = entrySize - pos;
    if (id == FourCC("fmt ")) {
      const int64_t n = std::min({size, left, kMaxFormatBlock});
      std::vector<uint8_t> block(static_cast<size_t>(n));
      if (n > 0 && read(pos, block.data(), n) != n) break;
      layout.hasFormat = plat::ParseWaveFormatBlock(block, layout.format);
    } else if (id == FourCC("data")) {
      layout.dataStart = pos;
      layout.dataSize = std::min(size, left);
    }
    pos += size;
  }
  return layout.hasFormat;
}

bool ParseWaveLayout(std::span<const uint8_t> entry, WaveLayout& layout) {
  return ParseWaveLayout(
      [entry](int64_t offset, void* out, int64_t count) -> int64_t {
        if (offset < 0 || count < 0 || offset > static_cast<int64_t>(entry.size())) return 0;
        const int64_t n = std::min<int64_t>(count, static_cast<int64_t>(entry.size()) - offset);
        if (n > 0) std::memcpy(out, entry.data() + offset, static_cast<size_t>(n));
        return n;
      },
      static_cast<int64_t>(entry.size()), layout);
}

// ---------------------------------------------------------------------------------------------------------

Tqe_WaveStream::Tqe_WaveStream(Tqe_MrgFile& archive, int32_t entryIndex)
    : archive_(archive), entryIndex_(entryIndex), entrySize_(archive.EntrySize(entryIndex)) {}

void Tqe_WaveStream::Open() {
  if (opened_) throw EWaveStreamError("Stream has already been opened");
  opened_ = true;
  auto read = [this](int64_t offset, void* out, int64_t count) -> int64_t {
    if (offset < 0 || offset > entrySize_ || count > entrySize_ - offset) return 0;
    return archive_.ReadAt(entryIndex_, out, static_cast<int32_t>(count), static_cast<int32_t>(offset));
  };
  if (!ParseWaveLayout(read, entrySize_ < 0 ? 0 : entrySize_, layout_)) {
    layout_ = WaveLayout{};
    throw EWaveStreamError("Wave is invalid");
  }
}

size_t Tqe_WaveStream::ReadData(uint64_t offset, void* out, size_t n) {
  if (!opened_ || offset >= static_cast<uint64_t>(layout_.dataSize)) return 0;
  const uint64_t left = static_cast<uint64_t>(layout_.dataSize) - offset;
  const int32_t count = static_cast<int32_t>(std::min<uint64_t>({n, left, 1u << 30}));
  archive_.Seek(entryIndex_, static_cast<int32_t>(layout_.dataStart + static_cast<int64_t>(offset)));
  int32_t got = archive_.ReadNext(entryIndex_, out, count);
  return got > 0 ? static_cast<size_t>(got) : 0;
}

// ---------------------------------------------------------------------------------------------------------

TsoundForm::TsoundForm(std::span<const std::string> archiveNames, std::unique_ptr<plat::AudioDevice> device) {
  for (size_t i = 0; i < archives_.size(); ++i) {
    std::string name = i < archiveNames.size() ? archiveNames[i] : std::string(SoundArchiveNames[i]);
    try {
      archives_[i] = std::make_unique<Tqe_MrgFile>(name, MrgMissing::Create);
    } catch (const EMrgError& e) {
      WriteWarningLog("sound archive unusable: " + name + ": " + e.what());
      archives_[i] = std::make_unique<Tqe_MrgFile>(name, MrgMissing::Empty);
    }
  }
  device_ = device ? std::move(device) : plat::OpenAudioDevice();
  ready_ = device_ && device_->Ready();
  nextSlot_ = kFirstEffectSlot;
}

TsoundForm::~TsoundForm() {
  if (ready_) {
    StopAll();
    device_->SetMusic(nullptr, false, 1.0f);
    music_.reset();
    for (int32_t p = kLastEffectSlot; p >= 1; --p)
      if (slots_[p].wave) device_->FreeWave(slots_[p].wave);
  }
  device_.reset();
}

bool TsoundForm::ToggleEffects() {
  effectsOn_ = !effectsOn_;
  if (!effectsOn_) StopEffects();
  return effectsOn_;
}

bool TsoundForm::ToggleMusic() {
  musicOn_ = !musicOn_;
  if (!musicOn_) StopMusicStream();
  return musicOn_;
}

bool TsoundForm::FindEntry(const std::string& upperName, Tqe_MrgFile*& archive, int32_t& index) const {
  for (const auto& a : archives_) {
    if (!a) continue;
    int32_t i = a->IndexOf(upperName);
    if (i >= 0) {
      archive = a.get();
      index = i;
      return true;
    }
  }
  return false;
}

void TsoundForm::FillSlot(Slot& slot, const std::string& name, Tqe_MrgFile& archive, int32_t index) {
  slot.name = name;
  slot.wave = 0;
  std::vector<uint8_t> bytes = archive.ReadAllBytes(index);
  WaveLayout layout;
  if (!ParseWaveLayout(bytes, layout)) {
    WriteWarningLog("sound effect is not a playable wave: " + name);
    return;
  }
  std::span<const uint8_t> pcm(bytes.data() + layout.dataStart, static_cast<size_t>(layout.dataSize));
  slot.wave = device_->LoadWave(layout.format, pcm);
}

int32_t TsoundForm::LoadEffect(std::string_view name, bool looped, int32_t volume, int32_t /*frequency*/) {
  if (!ready_ || !effectsOn_) return -1;
  const std::string n = plat::AsciiUpper(name);
  Tqe_MrgFile* archive = nullptr;
  int32_t index = -1;
  if (n.empty() || !FindEntry(n, archive, index)) return -1;
  const float gain = plat::GainFromHundredthsDb(volume);
  for (int32_t p = kFirstEffectSlot; p <= kLastEffectSlot; ++p) {
    Slot& s = slots_[p];
    if (s.name.empty() || s.name == n) {
      if (s.name.empty()) FillSlot(s, n, *archive, index);
      int32_t i = FindWave(n);
      if (i >= 0) {
        slots_[i].volume = gain;
        slots_[i].looped = looped;
      }
      return i;
    }
  }
  Slot& s = slots_[nextSlot_];
  if (s.wave) device_->FreeWave(s.wave);
  s = Slot{};
  FillSlot(s, n, *archive, index);
  int32_t i = FindWave(n);
  if (i >= 0) {
    slots_[i].volume = gain;
    slots_[i].looped = looped;
  }
  nextSlot_ = nextSlot_ >= kLastEffectSlot ? kFirstEffectSlot : nextSlot_ + 1;
  return i;
}

int32_t TsoundForm::FindWave(std::string_view name) const {
  if (name.empty() || !effectsOn_) return -1;
  const std::string n = plat::AsciiUpper(name);
  for (int32_t p = 1; p <= kLastEffectSlot; ++p)
    if (slots_[p].name == n) return p;
  return -1;
}

void TsoundForm::PlayByName(std::string_view name) {
  if (!ready_) return;
  int32_t i = FindWave(name);
  if (i < 0 || !slots_[i].wave) return;
  device_->PlayWave(slots_[i].wave, slots_[i].volume, 0.0f, slots_[i].looped);
}

void TsoundForm::StopWave(int32_t index) {
  if (!ready_ || index < 1 || index > kLastEffectSlot) return;
  if (slots_[index].wave) device_->StopWave(slots_[index].wave);
}

void TsoundForm::StopByName(std::string_view name) { StopWave(FindWave(name)); }

void TsoundForm::StopEffects() {
  const bool saved = effectsOn_;
  effectsOn_ = true;
  for (int32_t p = kFirstEffectSlot; p <= kLastEffectSlot; ++p) StopByName(slots_[p].name);
  effectsOn_ = saved;
}

void TsoundForm::StopAll() {
  if (!ready_) return;
  device_->StopMusic();
  const bool savedEffects = effectsOn_, savedMusic = musicOn_;
  effectsOn_ = musicOn_ = true;
  for (int32_t p = 1; p <= kLastEffectSlot; ++p)
    if (!slots_[p].name.empty()) StopByName(slots_[p].name);
  effectsOn_ = savedEffects;
  musicOn_ = savedMusic;
}

int32_t TsoundForm::LoadMusic(std::string_view name, bool looped, int32_t volume, int32_t /*frequency*/) {
  if (!ready_ || !musicOn_) return -1;
  const std::string n = plat::AsciiUpper(name);
  Tqe_MrgFile* archive = nullptr;
  int32_t index = -1;
  if (n.empty() || !FindEntry(n, archive, index)) return -1;
  if (music_) {
    device_->SetMusic(nullptr, false, 1.0f);
    music_.reset();
  }
  auto stream = std::make_unique<Tqe_WaveStream>(*archive, index);
  try {
    stream->Open();
  } catch (const EWaveStreamError& e) {
    WriteErrorLog(std::string(e.what()) + ": " + n);
    return -1;
  }
  if (!device_->SetMusic(stream.get(), looped, plat::GainFromHundredthsDb(volume))) {
    WriteErrorLog("Wave is invalid: " + n);
    return -1;
  }
  music_ = std::move(stream);
  return index;
}

void TsoundForm::PlayMusicStream() {
  if (ready_ && music_) device_->PlayMusic();
}
void TsoundForm::StopMusicStream() {
  if (ready_) device_->StopMusic();
}
void TsoundForm::UpdateMusicStream() {
  if (ready_) device_->UpdateMusic();
}

const std::string& TsoundForm::SlotName(int32_t position) const {
  static const std::string empty;
  return position >= 1 && position <= kLastEffectSlot ? slots_[position].name : empty;
}

int32_t TsoundForm::SlotWave(int32_t position) const {
  return position >= 1 && position <= kLastEffectSlot ? slots_[position].wave : 0;
}

// ---------------------------------------------------------------------------------------------------------

void PlaySoundEffect(std::string_view name, bool noRepeat) {
  if (!soundForm || !soundForm->EffectsOn()) return;
  const std::string n = plat::AsciiUpper(name);
  if (noRepeat && n == LastEffectName && CurrentTimeMs - LastEffectTime <= kEffectRepeatMs) return;
  soundForm->LoadEffect(n, false, 0, 0);
  soundForm->PlayByName(n);
  LastEffectName = n.substr(0, std::min(n.size(), kEffectNameBytes));
  LastEffectTime = CurrentTimeMs;
}

void StopSoundEffect(std::string_view name) {
  if (soundForm) soundForm->StopByName(name);
}

void PlayMusic(std::string_view name) {
  if (!soundForm) return;
  if (!soundForm->MusicOn()) {
    PlayingMusicName.clear();
    return;
  }
  if (PlayingMusicName == name) return;
  if (!PlayingMusicName.empty()) StopMusic(PlayingMusicName);
  PlayingMusicName = std::string(name.substr(0, std::min(name.size(), kMusicNameBytes)));
  LastMusicName = PlayingMusicName;
  soundForm->LoadMusic(PlayingMusicName, true, 0, 0);
  soundForm->PlayMusicStream();
}

void StopMusic(std::string_view /*name*/) {
  if (soundForm) soundForm->StopMusicStream();
}

void ResetSoundState() {
  LastEffectName.clear();
  LastEffectTime = 0;
  LastMusicName.clear();
  PlayingMusicName.clear();
}
