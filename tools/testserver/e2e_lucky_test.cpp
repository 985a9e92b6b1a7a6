// The lantern riddles over real TCP on the headless display (accounts "lucky..."): the server puts the own
// character on a generated map 2808 and hangs the lanterns with their riddles; a click on the first lantern
// asks the server, whose riddle opens the quiz window, and the answer chosen there reaches the server with
// the lantern's number.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e_fixture.h"
#include "features/lottery/qe_lanterns.h"
#include "features/lottery/qe_quizbank.h"
#include "map/Dorn_EventPackWriter.h"
#include "platform/files.h"
#include "testsupport/npc_sample_maps.h"

namespace {

constexpr uint16_t kLanternColour = 0xA145, kQuizColour = 0x3A4D, kOkColour = 0x07E0, kRingColour = 0x2A69;

class E2eLuckyTest : public e2e::GameTest {
 protected:
  void SetUp() override {
    const auto prog = WriteFolder();
    testkit::MrgBuilder menu;
    for (const char* name : {"glt001", "glt002"}) menu.Add(name, e2e::SolidPicture(95, 204 * 5, kLanternColour));
    menu.Add("ash006", e2e::SolidPicture(500, 400, kQuizColour));
    menu.Add("Buy002", e2e::SolidPicture(56, 30, kOkColour));
    menu.Add("Buy003", e2e::SolidPicture(56, 30, 0x4208));
    menu.Add("m10_001", e2e::SolidPicture(720, 600, kRingColour));
    WriteArchive("pic/menu.mrg", menu);
    const std::filesystem::path share = dir_.Path() / "game" / "share";
    std::filesystem::create_directories(share / "map");
    const std::string map = std::to_string(TVor_GuessLightHandler::kMap);
    TMapEventFileSpec events;
    events.MapId = TVor_GuessLightHandler::kMap;
    plat::WriteFileAtomic(share / "map" / (map + ".evt"), WriteMapEventFile(events));
    plat::WriteFileAtomic(share / "map" / (map + ".map"), testkit::SampleMap1000Ground());
    std::vector<TQuizRecord> riddles;
    for (int i = 1; i <= 20; ++i) riddles.push_back({"riddle " + std::to_string(i), {"a", "b", "c", "d"}});
    std::filesystem::create_directories(prog / "dat");
    plat::WriteFileAtomic(prog / "dat" / "lightQAs.dat", WriteQuizBank(riddles, QuizBankKey(2)));
    StartClient(prog);
  }
  // A point of the screen showing a lantern, searched on a coarse grid; false when none shows.
  bool FindLantern(int& x, int& y) const {
    for (y = 100; y < 450; y += 10)
      for (x = 10; x < 700; x += 10)
        if (FramePixel(x, y) == kLanternColour) return true;
    return false;
  }
};

TEST_F(E2eLuckyTest, ALanternClickAsksItsRiddleAndTheAnswerReachesTheServer) {
  ASSERT_TRUE(EnterGame("lucky2"));
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return FindLantern(x, y); })) << "the lanterns of map 2808";
  Click(x + 5, y + 20);
  ASSERT_TRUE(RunUntil([&] { return !Seen(0x94).empty(); }));
  const std::string ask = Seen(0x94).back();
  ASSERT_EQ(ask.size(), 3u);
  EXPECT_EQ(ask.substr(0, 2), std::string("\x94\x0F", 2));
  const char lantern = ask[2];
  ASSERT_TRUE(RunUntil([&] { return FramePixel(180 + 250, 60 + 30) == kQuizColour; })) << "the riddle window";
  Click(180 + 38 + 100, 60 + 150 + 35 + 10);  // the second answer
  Click(180 + 110 + 20, 60 + 315 + 10);       // OK
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string{static_cast<char>(0x94), 0x10, lantern, 2}); }));
  EXPECT_TRUE(RunUntil([&] { return FramePixel(180 + 250, 60 + 30) != kQuizColour; })) << "the window goes";
}

// The treasure-box ring the server opens on entry ("luckybox..."): its open button asks the server, whose
// prize starts the light.
TEST_F(E2eLuckyTest, TheBoxRingOpensAndItsOpenButtonAsksTheServer) {
  ASSERT_TRUE(EnterGame("luckybox2"));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(200, 250) == kRingColour; })) << "the box ring at (0, 0)";
  Click(165 + 20, 343 + 15);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\xA3", 2)); }));
}

}  // namespace
