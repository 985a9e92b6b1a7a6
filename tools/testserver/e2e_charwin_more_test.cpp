// The special-item choice lists over real TCP on the headless display: the server sends the light-foot
// art's remembered places (family 185, sub-code 48); the list opens at its place, and a player's click on
// its first row asks the server for the fast walk (62 05).
#include <gtest/gtest.h>

#include <string>

#include "e2e_fixture.h"
#include "testserver.h"
#include "windows/chat/qe_noteform.h"

namespace {

std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

class E2eCharwinMoreTest : public e2e::GameTest {
 protected:
  void SetUp() override {
    const auto prog = WriteFolder();
    testkit::MrgBuilder menu;
    menu.Add("cwugon1", e2e::SolidPicture(274, 184, kListBody));
    WriteArchive("pic/menu.mrg", menu);
    StartClient(prog);
  }
  // The light-foot list's background ("cwugon1" of the sample data) at a point below its rows.
  static constexpr int kProbeX = 290 + 250, kProbeY = 115 + 170;
  static constexpr uint16_t kListBody = 0x52AA;
  size_t FastWalks() const {
    size_t n = 0;
    for (const auto& m : server_->Seen()) n += m.size() >= 2 && m[0] == 0x62 && m[1] == 0x05;
    return n;
  }
};

TEST_F(E2eCharwinMoreTest, RememberedPlacesOpenTheLightFootListAndItsFirstRowWalksFast) {
  ASSERT_TRUE(GameTest::EnterGame());
  ASSERT_TRUE(RunUntil([&] { return qe_NoteForm != nullptr; }));
  Ticks(5);
  ASSERT_NE(FramePixel(kProbeX, kProbeY), kListBody);
  server_->Push(185, Bytes({48, 0xE8, 0x03, 100, 0, 200, 0}));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(kProbeX, kProbeY) == kListBody; }));
  EXPECT_EQ(FastWalks(), 0u);
  // Row 1 "加速行走": text left 30, text top 80 in the window at (290, 115).
  Click(290 + 30 + 10, 115 + 80 + 8);
  ASSERT_TRUE(RunUntil([&] { return FastWalks() == 1; }));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(kProbeX, kProbeY) != kListBody; })) << "the list closes on a choice";
}

}  // namespace
