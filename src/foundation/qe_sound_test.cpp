#include "foundation/qe_sound.h"

#include <gtest/gtest.h>

#include "foundation/qe_file.h"
#include "platform/clock.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/data_root.h"
#include "testsupport/wav_builder.h"

namespace {

using testkit::WavBuilder;

// The silent mixing device, counting what the sound manager asks of it.
class CountingDevice : public plat::MixingAudioDevice {
 public:
  int plays = 0, loads = 0, musicSets = 0, musicPlays = 0, stops = 0;
  int LoadWave(const plat::WaveFormat& f, std::span<const uint8_t> pcm) override {
    ++loads;
    return MixingAudioDevice::LoadWave(f, pcm);
  }
  void PlayWave(int wave, float volume, float pan, bool looped) override {
    ++plays;
    MixingAudioDevice::PlayWave(wave, volume, pan, looped);
  }
  void StopWave(int wave) override {
    ++stops;
    MixingAudioDevice::StopWave(wave);
  }
  bool SetMusic(plat::MusicSource* s, bool looped, float volume) override {
    if (s) ++musicSets;
    return MixingAudioDevice::SetMusic(s, looped, volume);
  }
  void PlayMusic() override {
    ++musicPlays;
    MixingAudioDevice::PlayMusic();
  }
};

std::span<const uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("pic/keep", "");
    ResetSoundState();
    CurrentTimeMs = 10000;
  }
  void TearDown() override {
    soundForm = nullptr;
    form_.reset();
    ResetSoundState();
    CurrentTimeMs = 0;
  }
  void Make(bool effects, bool music) {
    std::vector<std::string> names(SoundArchiveNames.begin(), SoundArchiveNames.end());
    auto dev = std::make_unique<CountingDevice>();
    dev_ = dev.get();
    form_ = std::make_unique<TsoundForm>(names, std::move(dev));
    soundForm = form_.get();
    if (effects) form_->ToggleEffects();
    if (music) form_->ToggleMusic();
  }

  testkit::DataRootDir dir_;
  std::unique_ptr<TsoundForm> form_;
  CountingDevice* dev_ = nullptr;
};

TEST(WaveLayout, ChunksAreBoundedToTheEntry) {
  WaveLayout l;
  std::string tone = WavBuilder::Tone(10);
  ASSERT_TRUE(ParseWaveLayout(Bytes(tone), l));
  EXPECT_EQ(l.format.channels, 1);
  EXPECT_EQ(l.format.bitsPerSample, 16);
  EXPECT_EQ(l.dataStart, 12 + 8 + 16 + 8);
  EXPECT_EQ(l.dataSize, 20);

  std::string pcm(8, '\x10');
  std::string odd = WavBuilder().Chunk("LIST", "abc").Format(2, 44100, 8).Data(pcm, 1 << 30).Build();
  ASSERT_TRUE(ParseWaveLayout(Bytes(odd), l));  // no pad byte after the odd chunk; data size clamped
  EXPECT_EQ(l.format.channels, 2);
  EXPECT_EQ(l.dataSize, 8);

  EXPECT_FALSE(ParseWaveLayout(Bytes(WavBuilder().Data(pcm).Build()), l));  // no format
  std::string notRiff = tone;
  notRiff[0] = 'X';
  EXPECT_FALSE(ParseWaveLayout(Bytes(notRiff), l));
  std::string notWave = tone;
  notWave[8] = 'X';
  EXPECT_FALSE(ParseWaveLayout(Bytes(notWave), l));
  EXPECT_FALSE(ParseWaveLayout(Bytes(tone.substr(0, 20)), l));  // format chunk cut
  EXPECT_FALSE(ParseWaveLayout(Bytes(WavBuilder().Chunk("fmt ", "xx").Data(pcm).Build()), l));
}

TEST_F(SoundTest, RepeatGuardComparesWithTheLastEffectOnly) {
  testkit::MrgBuilder b;
  b.Add("HIT", WavBuilder::Tone(100)).Add("MISS", WavBuilder::Tone(100));
  b.WriteTo(dir_.Path() / "Sound/Sounds.mrg");
  Make(true, false);
  PlaySoundEffect("hit", true);
  EXPECT_EQ(dev_->plays, 1);
  EXPECT_EQ(LastEffectName, "HIT");
  CurrentTimeMs += 700;
  PlaySoundEffect("hit", true);
  EXPECT_EQ(dev_->plays, 1);
  EXPECT_EQ(LastEffectTime, 10000u);
  CurrentTimeMs += 21;
  PlaySoundEffect("Hit", true);
  EXPECT_EQ(dev_->plays, 2);
  PlaySoundEffect("hit", false);
  EXPECT_EQ(dev_->plays, 3);
  PlaySoundEffect("miss", true);
  PlaySoundEffect("hit", true);  // A, B, A plays all three
  EXPECT_EQ(dev_->plays, 5);
  EXPECT_EQ(dev_->loads, 2);  // each effect read once
  PlaySoundEffect("nothing", true);  // unknown names are remembered too
  EXPECT_EQ(LastEffectName, "NOTHING");
  EXPECT_EQ(dev_->plays, 5);

  form_->ToggleEffects();  // off
  PlaySoundEffect("miss", true);
  EXPECT_EQ(LastEffectName, "NOTHING");
  EXPECT_EQ(form_->FindWave("HIT"), -1);
}

TEST_F(SoundTest, SeventeenSlotsReplacedInLoadingOrder) {
  testkit::MrgBuilder b;
  const std::string tone = WavBuilder::Tone(4);
  for (int i = 1; i <= 19; ++i) b.Add("E" + std::to_string(i), tone);
  b.WriteTo(dir_.Path() / "Sound/Sound3.mrg");
  Make(true, false);
  for (int i = 1; i <= 17; ++i) EXPECT_EQ(form_->LoadEffect("e" + std::to_string(i), false, 0, 0), 3 + i);
  EXPECT_EQ(form_->SlotName(4), "E1");
  EXPECT_EQ(form_->LoadEffect("E18", false, 0, 0), 4);  // evicts the first loaded
  EXPECT_EQ(form_->FindWave("E1"), -1);
  EXPECT_EQ(form_->LoadEffect("E19", false, 0, 0), 5);
  EXPECT_EQ(form_->LoadEffect("E1", false, 0, 0), 6);
  EXPECT_EQ(form_->LoadEffect("E18", false, 0, 0), 4);  // already held: not read again
  EXPECT_EQ(dev_->loads, 20);
  EXPECT_EQ(form_->SlotName(1), "");
}

TEST_F(SoundTest, TogglingEffectsOffStopsThem) {
  testkit::MrgBuilder b;
  b.Add("LOOP", WavBuilder::Tone(20000));
  b.WriteTo(dir_.Path() / "Sound/Sounds.mrg");
  Make(true, false);
  PlaySoundEffect("loop", true);
  int wave = form_->SlotWave(4);
  ASSERT_NE(wave, 0);
  EXPECT_TRUE(dev_->WavePlaying(wave));
  EXPECT_FALSE(form_->ToggleEffects());
  EXPECT_FALSE(dev_->WavePlaying(wave));
  EXPECT_TRUE(form_->ToggleEffects());
  EXPECT_FALSE(dev_->WavePlaying(wave));
}

TEST_F(SoundTest, MusicStartsOnceAndFollowsTheSwitch) {
  testkit::MrgBuilder b;
  const std::string track = WavBuilder::Tone(50000);
  b.Add("BAK001", track).Add("SCENE1", track).Add("ABCDEFGHIJKLMNO", track).Add("BAD", "RIFFxxxxWAVE----");
  b.WriteTo(dir_.Path() / "Sound/Sound2.mrg");
  Make(false, true);
  PlayMusic("BAK001");
  PlayMusic("BAK001");
  EXPECT_EQ(dev_->musicSets, 1);
  EXPECT_TRUE(dev_->MusicPlaying());
  PlayMusic("SCENE1");
  EXPECT_EQ(dev_->musicSets, 2);
  EXPECT_EQ(PlayingMusicName, "SCENE1");
  EXPECT_EQ(LastMusicName, "SCENE1");

  StopMusic("SCENE1");
  PlayMusic("SCENE1");  // the playing name was kept: stays stopped
  EXPECT_FALSE(dev_->MusicPlaying());
  EXPECT_EQ(dev_->musicSets, 2);

  form_->ToggleMusic();  // off
  PlayMusic("SCENE1");
  EXPECT_EQ(PlayingMusicName, "");
  form_->ToggleMusic();  // on again: the same name starts
  PlayMusic("SCENE1");
  EXPECT_EQ(dev_->musicSets, 3);
  EXPECT_TRUE(dev_->MusicPlaying());

  PlayMusic("ABCDEFGHIJKLMNOP");  // 16 bytes: started by its first 15, restarted on every call
  PlayMusic("ABCDEFGHIJKLMNOP");
  EXPECT_EQ(dev_->musicSets, 5);
  EXPECT_EQ(PlayingMusicName, "ABCDEFGHIJKLMNO");

  PlayMusic("BAD");  // not a wave: logged, nothing plays, no exception
  EXPECT_EQ(dev_->musicSets, 5);
  EXPECT_FALSE(dev_->MusicPlaying());
  form_->UpdateMusicStream();
}

TEST_F(SoundTest, MusicStreamReadsFromTheEntry) {
  testkit::MrgBuilder b;
  std::string pcm;
  for (int i = 0; i < 64; ++i) pcm.push_back(static_cast<char>(i));
  b.Add("T", WavBuilder().Format(1, 8000, 8).Chunk("junk", "12345").Data(pcm, 1000).Build());
  std::filesystem::path p = b.WriteTo(dir_.Path() / "Sound/Sounds.mrg");
  Tqe_MrgFile archive(p.string());
  Tqe_WaveStream s(archive, archive.IndexOf("T"));
  EXPECT_EQ(s.DataSize(), 0u);
  s.Open();
  EXPECT_THROW(s.Open(), EWaveStreamError);
  EXPECT_EQ(s.DataSize(), 64u);
  uint8_t buf[16] = {};
  EXPECT_EQ(s.ReadData(60, buf, 16), 4u);
  EXPECT_EQ(buf[0], 60);
  EXPECT_EQ(buf[3], 63);
  EXPECT_EQ(s.ReadData(64, buf, 16), 0u);
}

TEST_F(SoundTest, NoDeviceMakesEveryCallANoOp) {
  testkit::MrgBuilder b;
  b.Add("HIT", WavBuilder::Tone(100)).Add("BAK001", WavBuilder::Tone(100));
  b.WriteTo(dir_.Path() / "Sound/Sounds.mrg");
  std::vector<std::string> names(SoundArchiveNames.begin(), SoundArchiveNames.end());
  form_ = std::make_unique<TsoundForm>(names, plat::MakeNullAudioDevice());
  soundForm = form_.get();
  EXPECT_FALSE(form_->Ready());
  EXPECT_TRUE(form_->ToggleEffects());
  EXPECT_TRUE(form_->ToggleMusic());
  EXPECT_EQ(form_->LoadEffect("HIT", false, 0, 0), -1);
  EXPECT_EQ(form_->LoadMusic("BAK001", true, 0, 0), -1);
  PlaySoundEffect("HIT", true);
  PlayMusic("BAK001");
  form_->UpdateMusicStream();
  form_->StopAll();
}

}  // namespace
