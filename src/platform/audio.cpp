#include "platform/audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

#include "platform/bytes.h"

namespace plat {

bool WaveFormat::Valid() const {
  return (channels == 1 || channels == 2) && (bitsPerSample == 8 || bitsPerSample == 16) && sampleRate > 0 &&
         sampleRate <= 384000;
}

bool ParseWaveFormatBlock(std::span<const uint8_t> b, WaveFormat& out) {
  if (b.size() < 16) return false;
  ByteReader in(b);
  if (in.U16() != 1) return false;  // PCM only
  WaveFormat f;
  f.channels = static_cast<int>(in.U16());
  const uint32_t rate = in.U32();
  f.sampleRate = rate > 384000 ? 0 : static_cast<int>(rate);
  in.Skip(6);  // bytes per second and block alignment
  f.bitsPerSample = static_cast<int>(in.U16());
  if (!f.Valid()) return false;
  out = f;
  return true;
}

float GainFromHundredthsDb(int volume) {
  if (volume >= 0) return 1.0f;
  if (volume <= -10000) return 0.0f;
  return static_cast<float>(std::pow(10.0, volume / 2000.0));
}

namespace {

constexpr int kRate = AudioDevice::kOutputRate;

float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

// Sample frames of a PCM format turned into float stereo.
void DecodeFrames(const WaveFormat& f, const uint8_t* p, size_t frames, std::vector<float>& out) {
  out.reserve(out.size() + frames * 2);
  const int bpf = f.BytesPerFrame();
  for (size_t i = 0; i < frames; ++i, p += bpf) {
    float ch[2];
    for (int c = 0; c < f.channels; ++c) {
      if (f.bitsPerSample == 8) {
        ch[c] = (static_cast<int>(p[c]) - 128) / 128.0f;
      } else {
        const int16_t s = static_cast<int16_t>(p[c * 2] | (p[c * 2 + 1] << 8));
        ch[c] = s / 32768.0f;
      }
    }
    if (f.channels == 1) ch[1] = ch[0];
    out.push_back(ch[0]);
    out.push_back(ch[1]);
  }
}

int16_t ToS16(float v) {
  const float s = v * 32768.0f;
  if (s >= 32767.0f) return 32767;
  if (s <= -32768.0f) return -32768;
  return static_cast<int16_t>(std::lrintf(s));
}

// Linear-interpolating rate converter for float stereo frames, fed in pieces.
class Resampler {
 public:
  explicit Resampler(int fromRate) : step_(static_cast<double>(fromRate) / kRate) {}

  // Appends converted frames (as int16 stereo) to out.
  void Feed(const std::vector<float>& frames, std::vector<int16_t>& out) {
    src_.insert(src_.end(), frames.begin(), frames.end());
    Drain(out, false);
  }
  // Converts what is left, holding the last frame at the end.
  void Flush(std::vector<int16_t>& out) { Drain(out, true); }

 private:
  void Drain(std::vector<int16_t>& out, bool flush) {
    const size_t n = src_.size() / 2;
    if (n == 0) return;
    while (true) {
      const size_t i = static_cast<size_t>(pos_);
      if (i >= n) break;
      if (i + 1 >= n && !flush) break;
      const double t = pos_ - static_cast<double>(i);
      for (int c = 0; c < 2; ++c) {
        const float a = src_[i * 2 + c];
        const float b = i + 1 < n ? src_[(i + 1) * 2 + c] : a;
        out.push_back(ToS16(static_cast<float>(a + (b - a) * t)));
      }
      pos_ += step_;
    }
    // Drop the frames wholly behind the position (keep the one interpolation needs).
    size_t drop = std::min(static_cast<size_t>(pos_), flush ? n : n - 1);
    src_.erase(src_.begin(), src_.begin() + static_cast<std::ptrdiff_t>(drop * 2));
    pos_ -= static_cast<double>(drop);
  }

  double step_;
  double pos_ = 0.0;
  std::vector<float> src_;
};

struct Voice {
  int wave = 0;
  std::shared_ptr<const std::vector<int16_t>> data;  // int16 stereo at the output rate
  size_t frame = 0;
  float gainL = 1.0f, gainR = 1.0f;
  bool looped = false;
};

class NullAudioDevice final : public AudioDevice {
 public:
  bool Ready() const override { return false; }
  int LoadWave(const WaveFormat&, std::span<const uint8_t>) override { return 0; }
  void FreeWave(int) override {}
  void PlayWave(int, float, float, bool) override {}
  void StopWave(int) override {}
  void StopAllWaves() override {}
  bool WavePlaying(int) const override { return false; }
  bool SetMusic(MusicSource*, bool, float) override { return false; }
  void SetMusicVolume(float) override {}
  void PlayMusic() override {}
  void StopMusic() override {}
  void UpdateMusic() override {}
  bool MusicPlaying() const override { return false; }
};

}  // namespace

struct MixingAudioDevice::Impl {
  // Shared with the mixing (audio) thread: guarded by mu.
  mutable std::mutex mu;
  std::map<int, std::shared_ptr<const std::vector<int16_t>>> waves;
  std::vector<Voice> voices;
  std::vector<int16_t> ring;  // music frames, int16 stereo
  size_t ringHead = 0;        // first frame
  size_t ringFrames = 0;      // frames held
  bool musicPlaying = false;
  bool musicSourceDone = false;  // no more data will be added (a non-looped track ran out)
  float musicVolume = 1.0f;
  std::vector<float> mixScratch;

  // Game thread only.
  int nextWave = 1;
  MusicSource* source = nullptr;
  WaveFormat musicFormat;
  bool musicLooped = false;
  uint64_t musicOffset = 0;
  std::unique_ptr<Resampler> musicResampler;

  static constexpr size_t kRingCapacity = static_cast<size_t>(kRate) * (AudioDevice::kMusicBufferMs + 500) / 1000;

  Impl() : ring(kRingCapacity * 2) {}

  void ResetMusicLocked() {
    ringHead = 0;
    ringFrames = 0;
    musicPlaying = false;
    musicSourceDone = false;
  }
};

MixingAudioDevice::MixingAudioDevice() : impl_(std::make_unique<Impl>()) {}
MixingAudioDevice::~MixingAudioDevice() = default;

int MixingAudioDevice::LoadWave(const WaveFormat& format, std::span<const uint8_t> pcm) {
  if (!format.Valid()) return 0;
  const size_t frames = pcm.size() / static_cast<size_t>(format.BytesPerFrame());
  if (frames == 0) return 0;
  std::vector<float> f;
  DecodeFrames(format, pcm.data(), frames, f);
  auto data = std::make_shared<std::vector<int16_t>>();
  if (format.sampleRate == kRate) {
    data->reserve(f.size());
    for (float v : f) data->push_back(ToS16(v));
  } else {
    Resampler r(format.sampleRate);
    data->reserve(static_cast<size_t>(static_cast<double>(frames) * kRate / format.sampleRate + 2) * 2);
    r.Feed(f, *data);
    r.Flush(*data);
  }
  if (data->empty()) return 0;
  std::lock_guard lock(impl_->mu);
  const int id = impl_->nextWave++;
  impl_->waves[id] = std::move(data);
  return id;
}

void MixingAudioDevice::FreeWave(int wave) {
  std::lock_guard lock(impl_->mu);
  std::erase_if(impl_->voices, [&](const Voice& v) { return v.wave == wave; });
  impl_->waves.erase(wave);
}

void MixingAudioDevice::PlayWave(int wave, float volume, float pan, bool looped) {
  std::lock_guard lock(impl_->mu);
  auto it = impl_->waves.find(wave);
  if (it == impl_->waves.end()) return;
  const float v = Clamp01(volume);
  const float p = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
  Voice voice;
  voice.wave = wave;
  voice.data = it->second;
  voice.gainL = v * std::min(1.0f, 1.0f - p);
  voice.gainR = v * std::min(1.0f, 1.0f + p);
  voice.looped = looped;
  impl_->voices.push_back(std::move(voice));
}

void MixingAudioDevice::StopWave(int wave) {
  std::lock_guard lock(impl_->mu);
  std::erase_if(impl_->voices, [&](const Voice& v) { return v.wave == wave; });
}

void MixingAudioDevice::StopAllWaves() {
  std::lock_guard lock(impl_->mu);
  impl_->voices.clear();
}

bool MixingAudioDevice::WavePlaying(int wave) const {
  std::lock_guard lock(impl_->mu);
  return std::any_of(impl_->voices.begin(), impl_->voices.end(), [&](const Voice& v) { return v.wave == wave; });
}

bool MixingAudioDevice::SetMusic(MusicSource* source, bool looped, float volume) {
  {
    std::lock_guard lock(impl_->mu);
    impl_->ResetMusicLocked();
    impl_->musicVolume = Clamp01(volume);
  }
  impl_->source = nullptr;
  impl_->musicResampler.reset();
  impl_->musicOffset = 0;
  if (!source) return true;
  const WaveFormat f = source->Format();
  if (!f.Valid()) return false;
  impl_->source = source;
  impl_->musicFormat = f;
  impl_->musicLooped = looped;
  return true;
}

void MixingAudioDevice::SetMusicVolume(float volume) {
  std::lock_guard lock(impl_->mu);
  impl_->musicVolume = Clamp01(volume);
}

void MixingAudioDevice::PlayMusic() {
  if (!impl_->source) return;
  {
    std::lock_guard lock(impl_->mu);
    impl_->musicPlaying = true;
  }
  UpdateMusic();
}

void MixingAudioDevice::StopMusic() {
  {
    std::lock_guard lock(impl_->mu);
    impl_->ResetMusicLocked();
  }
  impl_->musicOffset = 0;
  impl_->musicResampler.reset();
}

void MixingAudioDevice::UpdateMusic() {
  Impl& m = *impl_;
  if (!m.source) return;
  size_t room;
  {
    std::lock_guard lock(m.mu);
    if (!m.musicPlaying || m.musicSourceDone) return;
    const size_t target = static_cast<size_t>(kRate) * kMusicBufferMs / 1000;
    room = m.ringFrames < target ? target - m.ringFrames : 0;
  }
  if (room == 0) return;
  if (!m.musicResampler) m.musicResampler = std::make_unique<Resampler>(m.musicFormat.sampleRate);

  const size_t bpf = static_cast<size_t>(m.musicFormat.BytesPerFrame());
  const uint64_t dataSize = m.source->DataSize() / bpf * bpf;
  std::vector<int16_t> converted;
  std::vector<uint8_t> raw;
  std::vector<float> decoded;
  bool done = false;
  bool wrappedWithoutData = false;
  while (converted.size() / 2 < room && !done) {
    // Source frames needed for the room left, plus a little for the interpolation.
    const size_t wantOut = room - converted.size() / 2;
    size_t wantSrc = static_cast<size_t>(static_cast<double>(wantOut) * m.musicFormat.sampleRate / kRate) + 2;
    wantSrc = std::min<size_t>(wantSrc, 16384);
    uint64_t left = m.musicOffset < dataSize ? dataSize - m.musicOffset : 0;
    if (left < bpf) {
      if (m.musicLooped && dataSize >= bpf && !wrappedWithoutData) {
        m.musicOffset = 0;
        wrappedWithoutData = true;  // guards against a source that gives nothing even from its start
        continue;
      }
      done = true;
      break;
    }
    const size_t bytes = static_cast<size_t>(std::min<uint64_t>(left, wantSrc * bpf));
    raw.resize(bytes);
    size_t got = m.source->ReadData(m.musicOffset, raw.data(), bytes);
    got = std::min(got, bytes) / bpf * bpf;
    if (got == 0) {
      // A read failure ends the track.
      done = true;
      break;
    }
    wrappedWithoutData = false;
    m.musicOffset += got;
    decoded.clear();
    DecodeFrames(m.musicFormat, raw.data(), got / bpf, decoded);
    m.musicResampler->Feed(decoded, converted);
  }
  if (done) m.musicResampler->Flush(converted);

  std::lock_guard lock(m.mu);
  if (!m.musicPlaying) return;
  const size_t cap = Impl::kRingCapacity;
  size_t frames = std::min(converted.size() / 2, cap - m.ringFrames);
  for (size_t i = 0; i < frames; ++i) {
    const size_t at = (m.ringHead + m.ringFrames + i) % cap;
    m.ring[at * 2] = converted[i * 2];
    m.ring[at * 2 + 1] = converted[i * 2 + 1];
  }
  m.ringFrames += frames;
  if (done) m.musicSourceDone = true;
}

bool MixingAudioDevice::MusicPlaying() const {
  std::lock_guard lock(impl_->mu);
  return impl_->musicPlaying;
}

size_t MixingAudioDevice::MusicBufferedFrames() const {
  std::lock_guard lock(impl_->mu);
  return impl_->ringFrames;
}

void MixingAudioDevice::Mix(int16_t* out, int frames) {
  if (frames <= 0) return;
  Impl& m = *impl_;
  std::lock_guard lock(m.mu);
  std::vector<float>& acc = m.mixScratch;  // kept between calls: no allocation once it has grown
  acc.assign(static_cast<size_t>(frames) * 2, 0.0f);
  for (Voice& v : m.voices) {
    const std::vector<int16_t>& d = *v.data;
    const size_t len = d.size() / 2;
    for (int i = 0; i < frames; ++i) {
      if (v.frame >= len) {
        if (!v.looped) break;
        v.frame = 0;
      }
      acc[static_cast<size_t>(i) * 2] += d[v.frame * 2] * v.gainL;
      acc[static_cast<size_t>(i) * 2 + 1] += d[v.frame * 2 + 1] * v.gainR;
      ++v.frame;
    }
  }
  std::erase_if(m.voices, [](const Voice& v) { return !v.looped && v.frame >= v.data->size() / 2; });
  if (m.musicPlaying) {
    const size_t cap = Impl::kRingCapacity;
    const size_t n = std::min(static_cast<size_t>(frames), m.ringFrames);
    for (size_t i = 0; i < n; ++i) {
      const size_t at = (m.ringHead + i) % cap;
      acc[i * 2] += m.ring[at * 2] * m.musicVolume;
      acc[i * 2 + 1] += m.ring[at * 2 + 1] * m.musicVolume;
    }
    m.ringHead = (m.ringHead + n) % cap;
    m.ringFrames -= n;
    if (m.ringFrames == 0 && m.musicSourceDone) m.musicPlaying = false;
  }
  for (size_t i = 0; i < acc.size(); ++i) {
    const float s = acc[i];
    out[i] = s >= 32767.0f ? 32767 : s <= -32768.0f ? -32768 : static_cast<int16_t>(std::lrintf(s));
  }
}

namespace {

class SdlAudioDevice final : public MixingAudioDevice {
 public:
  ~SdlAudioDevice() override {
    if (dev_) SDL_CloseAudioDevice(dev_);
    if (inited_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Open() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // SIGINT and SIGTERM are the program's own (end_signals.h)
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      std::fprintf(stderr, "sound: no audio: %s\n", SDL_GetError());
      return false;
    }
    inited_ = true;
    SDL_AudioSpec want{};
    want.freq = kOutputRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    dev_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts to the device's own format
    if (dev_ == 0) {
      std::fprintf(stderr, "sound: cannot open the audio device: %s\n", SDL_GetError());
      return false;
    }
    SDL_PauseAudioDevice(dev_, 0);
    return true;
  }

 private:
  static void Callback(void* user, Uint8* stream, int len) {
    auto* self = static_cast<SdlAudioDevice*>(user);
    self->Mix(reinterpret_cast<int16_t*>(stream), len / 4);
  }

  SDL_AudioDeviceID dev_ = 0;
  bool inited_ = false;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenAudioDevice() {
  auto dev = std::make_unique<SdlAudioDevice>();
  if (!dev->Open()) return MakeNullAudioDevice();
  return dev;
}

std::unique_ptr<AudioDevice> MakeNullAudioDevice() { return std::make_unique<NullAudioDevice>(); }

}  // namespace plat
