#include "ui/qe_screenshot.h"

#include <gtest/gtest.h>

#include "platform/bytes.h"
#include "platform/files.h"
#include "testsupport/temp_dir.h"
#include "testsupport/ui_fakes.h"
#include "testsupport/ui_input_fakes.h"
#include "ui/qe_keycmd.h"
#include "ui/qe_route.h"

namespace {

using M = TScreenshotMasks;

class ScreenshotTest : public ::testing::Test {
 protected:
  ScreenshotTest() {
    SetUiProgramFolder(dir.Path());
    SOV_PhCamera::SaltSource = [] { return 7; };
    front.Fill(plat::Rgb565(255, 0, 0));
    hooks.front = &front;
    hooks.serverAddress = "10.1.2.3";
    hooks.ownId = 4242;
    hooks.ownName = "abc";
    hooks.ownX = 1000;
    hooks.ownY = 800;
    hooks.ownMap = 1000;
    hooks.viewLeft = 600;
    hooks.viewTop = 500;
    hooks.offsetX = 3;
    hooks.offsetY = 4;
  }
  ~ScreenshotTest() override {
    SOV_PhCamera::SaltSource = nullptr;
    SetUiProgramFolder({});
    qe_GmAccounts.Clear();
  }
  int32_t Id(uint32_t stored) const { return M::Unmask(stored, 49 + M::kIdOffset, M::kIdMask); }
  int32_t X(uint32_t stored) const { return M::Unmask(stored, 7 + M::kXOffset, M::kXMask); }
  int32_t Y(uint32_t stored) const { return M::Unmask(stored, 7 + M::kYOffset, M::kYMask); }

  testkit::TempDir dir;
  testkit::UiTestEnv env;
  testkit::FakeInputHooks hooks;
  plat::Surface front{800, 600};
};

TEST_F(ScreenshotTest, AltPWritesTheNextFreeNumberAndItsRecord) {
  for (const char* name : {"bmp10001.bmp", "BMP10002.bmp", "bmp10003.BMP"}) dir.Write(name, "x");
  plat::ForgetDirectoryCache();
  uint16_t key = 80;
  Tqe_MenuRouter::KeyDown(key, kAltKey);
  const std::string bmp = dir.Read("bmp10004.bmp");
  ASSERT_EQ(bmp.size(), 54u + 800u * 600u * 3u);
  plat::ByteReader r(bmp);
  EXPECT_EQ(r.Text(2), "BM");
  r.Seek(18);
  EXPECT_EQ(r.I32(), 800);
  EXPECT_EQ(r.I32(), 600);
  r.U16();
  EXPECT_EQ(r.U16(), 24);
  // The bottom-right pixel (first row of the file is the bottom row) is red with the mark in the low bits.
  const size_t last = 54 + 799 * 3;
  EXPECT_EQ(static_cast<uint8_t>(bmp[last + 2]) & 0xFE, 0xFE);
  EXPECT_EQ(static_cast<uint8_t>(bmp[last]) & 1, ScreenshotMarkBit(799, 599, 0));
  EXPECT_EQ(static_cast<uint8_t>(bmp[last + 1]) & 1, ScreenshotMarkBit(799, 599, 1));
  // The date at (0, 0) and the server at (0, 16) in blue.
  const auto* server = env.text.Find("10.1.2.3");
  ASSERT_NE(server, nullptr);
  EXPECT_EQ(server->y, 16);
  EXPECT_EQ(server->fore, 0x001F);
  EXPECT_EQ(dir.Read("bmp10004.psf").size(), static_cast<size_t>(kScreenshotRecordSize));
  EXPECT_EQ(qe_PhCamera, nullptr);  // the writer freed itself
}

TEST_F(ScreenshotTest, RecordOnAnEmptyTileMap) {
  auto* camera = new SOV_PhCamera();
  qe_PhCamera = camera;
  hooks.serverTime = "12:00";
  dir.Write("a.b/other.bmp", "x");
  camera->Write(dir.Path() / "a.b" / "shot.bmp", 1, plat::LocalDateTime{2026, 5, 6, 7, 8, 9});
  EXPECT_EQ(qe_PhCamera, nullptr);
  auto entries = ReadScreenshotRecord(dir.Read("a.b/shot.psf"));  // only the extension changes
  ASSERT_TRUE(entries);
  const auto& e = *entries;
  EXPECT_EQ(M::Unmask(e[0].a, M::kSaltOffset, M::kSaltMask), 7);
  EXPECT_EQ(M::Unmask(e[0].b, M::kKindOffset, M::kKindMask), 1);
  EXPECT_TRUE(e[0].c == 202 || e[0].c == 193);
  EXPECT_EQ(e[1].name, "3.2.1.01");
  EXPECT_EQ(Id(e[3].a), 1000);
  EXPECT_EQ(X(e[3].b), 1003);
  EXPECT_EQ(Y(e[3].c), 804);
  EXPECT_EQ(e[3].name, "00:21");
  EXPECT_EQ(Id(e[4].a), 4242);
  EXPECT_EQ(X(e[4].b), 400);
  EXPECT_EQ(Y(e[4].c), 300);
  EXPECT_EQ(e[4].name, "cba");  // a three-letter name, last letter first
  for (int i = 5; i < kScreenshotEntryCount; ++i) {
    EXPECT_TRUE(e[i].a == 0 && e[i].b == 0 && e[i].c == 0 && e[i].name.empty()) << i;
  }
}

TEST_F(ScreenshotTest, PeopleInViewAndFightCombatants) {
  hooks.men = {{4242, 1000, 1000, 800, false, "own"},   {1, 1000, 1399, 800, false, "near"},
               {2, 1000, 1400, 800, false, "far"},      {3, 1000, 1010, 810, true, "hidden"},
               {4, 2000, 1010, 810, false, "elsewhere"}};
  hooks.npcs = {{true, 900, 700, 55, "npc"}, {false, 900, 700, 56, "unseen"}};
  SOV_PhCamera camera;
  auto people = camera.ListPeopleInView();
  ASSERT_EQ(people.size(), 2u);
  EXPECT_EQ(people[0].id, 1);
  EXPECT_EQ(people[0].x, 799);
  EXPECT_EQ(people[1].id, 100000055);

  // In the fight scene with capture kind 2 the own combatant takes entry 4 and is not repeated.
  hooks.sceneKind = 2;
  hooks.combatants = {{true, false, 77, 3, 4, "foe"}, {true, false, 4242, 1, 2, "me"}, {true, true, 78, 0, 0, "x"},
                      {false, false, 79, 0, 0, "y"}};
  auto entries = ReadScreenshotRecord(camera.BuildRecord(2, {}));
  ASSERT_TRUE(entries);
  EXPECT_EQ(Id((*entries)[4].a), 4242);
  EXPECT_EQ(X((*entries)[4].b), 1);
  EXPECT_EQ((*entries)[4].name, "em");
  EXPECT_EQ(Id((*entries)[5].a), 77);
  EXPECT_EQ((*entries)[6].a, 0u);
  // Any other case: an empty record.
  EXPECT_TRUE(camera.BuildRecord(1, {}).empty());
}

TEST_F(ScreenshotTest, SpectatorFolderNameIsSanitised) {
  EXPECT_EQ(SanitiseFolderName("a/b\\c:..d"), "a_b_c__d");
  EXPECT_EQ(SanitiseFolderName(".."), "_");
  EXPECT_EQ(SanitiseFolderName(""), "_");
  EXPECT_EQ(SanitiseFolderName("服务器"), "服务器");  // GBK trail bytes are never taken for separators
  EXPECT_EQ(SanitiseFolderName(std::string("\x81\x5C", 2)), std::string("\x81\x5C", 2));

  dir.Write("server.ini", "../../evil*10.1.2.3*x\n");
  plat::ForgetDirectoryCache();
  qe_GmAccounts.spectatorIds = TIdList::Parse("4242");
  hooks.fight = true;
  hooks.fightKind = 6;
  hooks.fightNumber = 12;
  hooks.sceneKind = 2;
  auto file = TakeScreenshot();
  ASSERT_TRUE(file);
  const std::string folder = file->parent_path().filename().string();
  EXPECT_EQ(file->parent_path().parent_path(), dir.Path());
  EXPECT_EQ(folder.find('/'), std::string::npos);
  EXPECT_EQ(folder.find(".."), std::string::npos);
  EXPECT_EQ(file->filename().string(), folder + "_10001.bmp");
}

}  // namespace
