#include "windows/hud/B_JPG_Animation.h"

#include <gtest/gtest.h>

#include <map>

#include "windows/hud/qe_ctrl_dispatch.h"
#include "platform/clock.h"
#include "testsupport/data_root.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"
#include "testsupport/ui_fakes.h"
#include "ui/qe_menu.h"

namespace {

std::string SolidJpeg(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> px;
  for (int i = 0; i < w * h; ++i) px.insert(px.end(), {r, g, b});
  return testkit::JpegBytes(px, w, h, 3, 95);
}

// Red, green and blue parts of an RGB565 pixel on 0..31/63/31.
int Red(uint16_t p) { return p >> 11; }
int Green(uint16_t p) { return (p >> 5) & 63; }
int Blue(uint16_t p) { return p & 31; }

struct PictureSequenceTest : ::testing::Test {
  testkit::UiTestEnv env;
  testkit::DataRootDir root;
  std::vector<int> ended;

  void WriteArchives(const std::map<std::string, std::string>& frames) {
    testkit::MrgBuilder anim;
    for (const auto& [name, bytes] : frames) anim.Add(name, bytes);
    anim.WriteTo(std::filesystem::path(root.Root()) / "pic" / "smlanti.mrg");
    const std::vector<uint16_t> palette{0, 0x07E0};
    std::vector<uint8_t> indices(254 * 194, 1);
    indices[0] = 0;  // the key colour shows through
    testkit::MrgBuilder menu;
    menu.Add("antibg", testkit::Mem8bitEntryBytes(254, 194, palette, indices));
    menu.WriteTo(std::filesystem::path(root.Root()) / "pic" / "VorGame4.mrg");
  }
  TB_JPGAnim& Opened(uint8_t sequence) {
    TB_JPGAnim::Open(qe_JPGAnim, sequence);
    EXPECT_NE(qe_JPGAnim, nullptr);
    qe_JPGAnim->OnEnd = [this](int last) { ended.push_back(last); };
    return *qe_JPGAnim;
  }
  ~PictureSequenceTest() override {
    TB_JPGAnim::Close();
    if (qe_MenuHandler) qe_MenuHandler->ProcessQueues();
  }
};

TEST_F(PictureSequenceTest, FrameNamesByEdition) {
  const struct {
    uint8_t sequence;
    bool simplified;
    size_t index;
    const char* name;
  } cases[] = {
      {0, false, 0, "T10001"},   {0, false, 38, "T10039"},  {0, false, 39, "T10040"}, {0, true, 39, "G10040"},
      {0, true, 47, "G10048"},   {0, true, 48, "T10049"},   {0, false, 99, "T10100"}, {0, false, 156, "T10157"},
      {1, false, 0, "T20001"},   {1, false, 233, "T20234"}, {1, true, 234, "G20235"}, {1, false, 234, "T20235"},
      {1, true, 235, "T20236"},  {1, false, 238, "T20239"},
  };
  for (const auto& c : cases) {
    const auto names = TB_JPGAnim::FrameNames(c.sequence, c.simplified);
    EXPECT_EQ(names.size(), c.sequence == 0 ? 157u : 239u);
    ASSERT_LT(c.index, names.size());
    EXPECT_EQ(names[c.index], c.name) << int(c.sequence) << " " << c.index;
  }
}

// How long each frame index stays, stepping the clock one millisecond at a time (a frame moves on once more
// than its interval has passed, so it stays interval + 1 ms).
std::vector<uint32_t> StayTimes(testkit::UiTestEnv& env, TB_JPGAnim& w, std::vector<int>& ended) {
  std::vector<uint32_t> stays;
  uint32_t since = CurrentTimeMs;
  int frame = w.CurrentFrame;
  for (int ms = 0; ms < 40000 && ended.empty(); ++ms) {
    env.Advance(1);
    w.Advance();
    if (!ended.empty() || w.CurrentFrame != frame) {
      stays.push_back(CurrentTimeMs - since);
      since = CurrentTimeMs;
      frame = w.CurrentFrame;
    }
  }
  return stays;
}

TEST_F(PictureSequenceTest, SequenceZeroTiming) {
  WriteArchives({{"T10001", SolidJpeg(240, 180, 255, 0, 0)}});
  TB_JPGAnim& w = Opened(0);
  EXPECT_EQ(w.Frames.size(), 157u);
  const std::vector<uint32_t> stays = StayTimes(env, w, ended);
  ASSERT_EQ(stays.size(), 157u) << "every frame shows once, the last one ends the sequence";
  for (size_t i = 0; i < stays.size(); ++i) {
    const uint32_t want = i >= 128 && i <= 132 ? 61 : i == 156 ? 1001 : 131;
    EXPECT_EQ(stays[i], want) << "index " << i;
  }
  EXPECT_EQ(ended, std::vector<int>{156});
  EXPECT_EQ(qe_JPGAnim, nullptr) << "the pop-up closes after OnEnd";
}

TEST_F(PictureSequenceTest, SequenceOneTiming) {
  WriteArchives({});
  TB_JPGAnim& w = Opened(1);
  const std::vector<uint32_t> stays = StayTimes(env, w, ended);
  ASSERT_EQ(stays.size(), 239u);
  const std::map<size_t, uint32_t> special{{171, 61}, {202, 61}, {203, 116}, {234, 1501}, {235, 116}, {238, 1001}};
  for (const auto& [i, want] : special) EXPECT_EQ(stays[i], want) << "index " << i;
  EXPECT_EQ(stays[0], 116u);
  EXPECT_EQ(ended, std::vector<int>{238});
}

TEST_F(PictureSequenceTest, DamagedAndMissingFramesKeepThePreviousPicture) {
  std::string damaged = SolidJpeg(240, 180, 0, 0, 255);
  damaged.resize(damaged.size() / 3);
  WriteArchives({{"T10001", SolidJpeg(240, 180, 255, 0, 0)},
                 {"T10002", damaged},
                 {"T10003", "not a picture"},
                 // T10004 is missing
                 {"T10005", SolidJpeg(300, 200, 0, 0, 255)},
                 {"T10006", SolidJpeg(100, 50, 0, 255, 0)}});
  TB_JPGAnim& w = Opened(0);
  const auto pixel = [&](int x, int y) { return w.FramePicture.PixelAt(x, y); };
  EXPECT_GT(Red(pixel(120, 90)), 28);
  for (int frame = 2; frame <= 4; ++frame) {
    env.Advance(131);
    w.Advance();
    EXPECT_EQ(w.CurrentFrame, frame - 1) << "time goes on";
    EXPECT_GT(Red(pixel(239, 179)), 28) << "frame " << frame << " keeps the first picture";
    EXPECT_LT(Blue(pixel(0, 0)), 4);
  }
  env.Advance(131);
  w.Advance();
  EXPECT_GT(Blue(pixel(239, 179)), 28) << "a bigger picture is cut to the frame area";
  EXPECT_EQ(w.FramePicture.Width(), 240);
  EXPECT_EQ(w.FramePicture.Height(), 180);
  env.Advance(131);
  w.Advance();
  EXPECT_GT(Green(pixel(50, 25)), 56) << "a smaller picture fills the top-left part";
  EXPECT_EQ(pixel(150, 100), 0);
}

TEST_F(PictureSequenceTest, PaintDrawsBackgroundAndFrame) {
  WriteArchives({{"T10001", SolidJpeg(240, 180, 255, 0, 0)}});
  Opened(0);
  env.back.Fill(0x1111);
  env.Frame();
  EXPECT_EQ(env.back.GetPixel(273, 130), 0x1111) << "the background's key colour is transparent";
  EXPECT_EQ(env.back.GetPixel(275, 131), 0x07E0);
  EXPECT_GT(Red(env.back.GetPixel(280, 137)), 28) << "the frame at left + 7, top + 7";
  EXPECT_GT(Red(env.back.GetPixel(519, 316)), 28);
  EXPECT_EQ(env.back.GetPixel(520, 317), 0x07E0);
  TB_JPGAnim* first = qe_JPGAnim;
  TB_JPGAnim::Open(qe_JPGAnim, 1);
  EXPECT_EQ(qe_JPGAnim, first) << "opening again does not restart";
  EXPECT_EQ(qe_JPGAnim->Sequence, 0);
}

// The self-castration command plays sequence 0 first; its end runs the castration check.
class RecordingWorld : public Tqe_CommandWorld {
 public:
  std::vector<TCommandWindow> opened;
  void Open(TCommandWindow window, int mode) override {
    opened.push_back(window);
    if (window == TCommandWindow::PictureSequence) Tqe_CommandWorld::Open(window, mode);
  }
};

TEST_F(PictureSequenceTest, CastrationCommandPlaysTheSequenceFirst) {
  WriteArchives({});
  RecordingWorld world;
  SetCommandWorld(&world);
  CommandWorld().Open(TCommandWindow::PictureSequence, 0);
  ASSERT_NE(qe_JPGAnim, nullptr);
  EXPECT_TRUE(qe_MenuHandler->ModalWindow == nullptr) << "modal without a modal window";
  for (int i = 0; i < 400 && qe_JPGAnim; ++i) {
    env.Advance(100);
    qe_JPGAnim->Advance();
  }
  EXPECT_EQ(qe_JPGAnim, nullptr);
  EXPECT_EQ(world.opened, (std::vector<TCommandWindow>{TCommandWindow::PictureSequence, TCommandWindow::Castration}));
  SetCommandWorld(nullptr);
}

}  // namespace
