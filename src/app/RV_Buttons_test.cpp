#include <algorithm>
#include <fstream>

#include "fight/RV_Buttons.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_Rules.h"
#include "fight/RV_testfixture.h"
#include "foundation/qe_itemdb.h"
#include "role/qe_hudstate.h"
#include "platform/files.h"
#include "core/qe_dispatch.h"
#include "testsupport/test_stage.h"

namespace {

class FightButtonTest : public FightTest {
 protected:
  // The command bar's and the control panel's state (each points its pointer at itself while it lives).
  Tqe_CommandBarState commandForm;
  Tqe_ControlPanelState controlForm;

  void WriteLayout(const std::string& name, const std::vector<std::pair<int32_t, int32_t>>& records,
                   size_t extraBytes = 0) {
    std::string bytes;
    for (const auto& [x, y] : records)
      for (int32_t v : {x, y})
        for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * k)) & 0xFF));
    bytes.append(extraBytes, '\x01');
    const auto path = plat::ResolveForWrite(dataDir, name);
    std::filesystem::create_directories(path->parent_path());
    std::ofstream(*path, std::ios::binary) << bytes;
    plat::ForgetDirectoryCache();
  }
  std::string ReadOwnLayout() {
    plat::ForgetDirectoryCache();
    const auto p = plat::ResolveExisting(dataDir, OwnButtonLayoutName());
    std::string bytes;
    if (p) plat::ReadWholeFile(*p, bytes);
    return bytes;
  }
  static int32_t Long(const std::string& b, size_t at) {
    return static_cast<int32_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
                                static_cast<uint8_t>(b[at + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24);
  }
};

TEST_F(FightButtonTest, FirstFightTakesTheDefaultLayoutAndWritesTheOwnFile) {
  std::vector<std::pair<int32_t, int32_t>> def(35, {0, 0});
  def[0] = {5, 5};
  def[1] = {100, 200};
  WriteLayout("FightDat\\BtDefine.dat", def);
  TRV_Fight& f = Enter();
  ApplyFightCommandAvailability(f);
  EXPECT_EQ(f.CommandButtons[1].X, 100);
  EXPECT_EQ(f.CommandButtons[22].X, 30);
  EXPECT_EQ(f.CommandButtons[26].Y, 440);
  EXPECT_EQ(f.CommandButtons[34].X, 700);
  EXPECT_EQ(f.CommandButtons[31].X, 94);
  const std::string own = ReadOwnLayout();
  ASSERT_EQ(own.size(), 280u);
  EXPECT_EQ(Long(own, 0), kOwnId);
  EXPECT_EQ(Long(own, 8), 100);
  EXPECT_EQ(Long(own, 12), 200);
}

TEST_F(FightButtonTest, LayoutOfAnotherOwnerIsNeitherUsedNorOverwritten) {
  std::vector<std::pair<int32_t, int32_t>> other(35, {9, 9});
  other[0] = {4242, 0};
  WriteLayout(OwnButtonLayoutName(), other);
  std::vector<std::pair<int32_t, int32_t>> def(35, {0, 0});
  def[1] = {100, 200};
  WriteLayout("FightDat\\BtDefine.dat", def);
  TRV_Fight& f = Enter();
  ApplyFightCommandAvailability(f);
  EXPECT_EQ(f.CommandButtons[1].X, 100);
  SaveFightButtonLayout(f);  // a drag would save: the other owner's file stays
  EXPECT_EQ(Long(ReadOwnLayout(), 0), 4242);
}

TEST_F(FightButtonTest, OwnLayoutReadsAtMost35RecordsAndBrokenDefaultKeepsPositions) {
  std::vector<std::pair<int32_t, int32_t>> own(40, {7, 8});
  own[0] = {kOwnId, 0};
  WriteLayout(OwnButtonLayoutName(), own, 3);
  TRV_Fight& f = Enter();
  ApplyFightCommandAvailability(f);
  EXPECT_EQ(f.CommandButtons[34].X, 7);
  EXPECT_EQ(f.CommandButtons[22].X, 7);
  // A default file that ends inside a record: the message box, and nothing is taken from it.
  TRV_Fight& g = f;
  for (auto& b : g.CommandButtons) b.X = 3;
  WriteLayout(OwnButtonLayoutName(), {{1, 1}});
  WriteLayout("FightDat\\BtDefine.dat", {{0, 0}, {55, 66}}, 5);
  ::testing::internal::CaptureStderr();
  LoadFightButtonLayout(g);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("BtDefine.dat Error"), std::string::npos);
  EXPECT_EQ(g.CommandButtons[1].X, 3);
}

TEST_F(FightButtonTest, FailedSaveIsAWarningAndTheSetUpCompletes) {
  std::filesystem::create_directories(dataDir / "prlfile" / ("Btn" + std::to_string(role->CharacterId) + ".prl"));
  plat::ForgetDirectoryCache();
  TRV_Fight& f = Enter();
  ApplyFightCommandAvailability(f);  // the own "file" is a folder: reading and saving fail quietly
  EXPECT_EQ(f.CommandButtons[1].Enabled, 1);
}

TEST_F(FightButtonTest, AvailabilityByKind) {
  TRV_Fight& f = Enter(15);
  ApplyFightCommandAvailability(f);
  EXPECT_EQ(f.CommandButtons[2].Caption.Str(), std::string("撞击城墙(A)"));
  EXPECT_EQ(f.CommandButtons[5].Enabled, 0);
  EXPECT_EQ(f.CommandButtons[1].Enabled, 1);
  EXPECT_EQ(f.CommandButtons[8].Enabled, 0);
  EXPECT_EQ(f.CommandButtons[34].Enabled, 0);
  f.FightKind = 13;
  f.SceneId = 100;
  ApplyFightCommandAvailability(f);
  EXPECT_EQ(f.CommandButtons[10].Enabled, 1);
  EXPECT_EQ(f.CommandButtons[4].Enabled, 0);
  EXPECT_EQ(f.CommandButtons[2].Caption.Str(), std::string("一般攻击(A)"));
  commandForm.PeaceState = 1;
  SetModeButtonCaption(f);
  EXPECT_EQ(f.CommandButtons[34].Caption.Str(), std::string("服务(L)"));
  // Fight kind 14 on scene 211400: the control panel's lock disables every command button.
  f.FightKind = 14;
  f.SceneId = 211400;
  ApplyFightCommandAvailability(f);
  EXPECT_EQ(f.CommandButtons[1].Enabled, 1);
  EXPECT_EQ(f.CommandButtons[2].Enabled, 0);
  controlForm.LockFlag = 1;
  ApplyFightCommandAvailability(f);
  EXPECT_EQ(f.CommandButtons[1].Enabled, 0);
  EXPECT_EQ(f.CommandButtons[34].Enabled, 0);
}

// The events message's sub-code 189 sets the peace state that names button 34; a body without the state is
// dropped; other sub-codes go on down the chain.
TEST_F(FightButtonTest, EventsMessageSetsThePeaceState) {
  testkit::TTestStage stage;  // its handlers first: the test's chain goes on top
  TDispatchHandler saved = DispatchTable()[169].Handler;
  int passedOn = 0;
  RegisterMessageHandler(169, [&](Tqe_Session&, uint8_t, const std::string&) { ++passedOn; });
  RegisterFightRoleHandlers();
  RegisterFightRoleHandlers();  // a second registration adds nothing
  const auto send = [&](const std::string& body) { DispatchTable()[169].Handler(*stage, 169, body); };
  send(std::string("\xBD\x02", 2));
  EXPECT_EQ(commandForm.PeaceState, 2);
  TRV_Fight& f = Enter();
  SetModeButtonCaption(f);
  EXPECT_EQ(f.CommandButtons[34].Caption.Str(), std::string("全体(L)"));
  send(std::string("\xBD", 1));
  EXPECT_EQ(commandForm.PeaceState, 2);
  EXPECT_EQ(passedOn, 0);
  send(std::string("\xBE\x01", 2));
  EXPECT_EQ(passedOn, 1);
  EXPECT_EQ(commandForm.PeaceState, 2);
  DispatchTable()[169].Handler = saved;
}

TEST_F(FightButtonTest, ArtsServeTheirButtons) {
  TRV_Fight& f = Enter();
  auto slots = role->status.begin() + 31;  // the equipped arts, slot 0..14
  slots[5] = 1201;   // inner power: button 17 shows 7 entries
  slots[12] = 1301;  // serves no button
  slots[2] = 1401;   // a weapon art of class 12 only
  slots[0] = 1402;
  slots[14] = 5506;  // an ultimate art that never suits: hidden weapon button
  RecountFightCommandSkills(f);
  EXPECT_EQ(f.CommandButtons[17].SkillCount, 7);
  EXPECT_EQ(f.CommandButtons[3].SkillCount, 0);
  EXPECT_EQ(f.CommandButtons[27].SkillCount, 0);
  EXPECT_EQ(f.CommandButtons[4].SkillCount, 1);
  EXPECT_EQ(f.CommandButtons[21].SkillCount, 10);
  // With a weapon of class 12 the slot-2 art serves button 3; 5522 suits weapon 15903.
  const uint16_t savedIndex = ItemCodeIndex[12001];
  const uint8_t savedKind = ItemTable[7].Kind;
  ItemCodeIndex[12001] = 7;
  ItemTable[7].Kind = 2;
  role->FightWeaponWord = 12001;
  RecountFightCommandSkills(f);
  EXPECT_EQ(f.CommandButtons[3].SkillCount, 1);
  EXPECT_EQ(f.CommandButtons[3].Skills[1].SkillId, 1401);
  ItemCodeIndex[12001] = savedIndex;
  ItemTable[7].Kind = savedKind;
  slots[1] = 5522;
  role->FightWeaponWord = 15903;
  RecountFightCommandSkills(f);
  EXPECT_EQ(f.CommandButtons[27].SkillCount, 1);
  // Sect fight: sect 19 counts only arts of school 19.
  f.FightKind = 10;
  role->SetSectId(19);
  std::fill_n(slots, 15, int16_t{0});
  slots[8] = 1901;
  slots[9] = 1001;
  RecountFightCommandSkills(f);
  EXPECT_EQ(f.CommandButtons[5].SkillCount, 1);
  EXPECT_EQ(f.CommandButtons[6].SkillCount, 0);
}

TEST_F(FightButtonTest, HitTests) {
  TRV_Fight& f = Enter();
  f.CommandButtons[3].Enabled = 1;
  f.CommandButtons[3].X = 100;
  f.CommandButtons[3].Y = 100;
  f.MouseX = 124 + 24;  // exactly 24 from the centre
  f.MouseY = 124;
  EXPECT_EQ(FindCommandButtonUnderMouse(f), 0);
  f.MouseX = 124 + 23;
  EXPECT_EQ(FindCommandButtonUnderMouse(f), 3);
  f.CommandButtons[3].Enabled = 0;
  EXPECT_EQ(FindCommandButtonUnderMouse(f), 0);
  f.CommandButtons[26].X = 10;
  f.CommandButtons[26].Y = 10;
  f.MouseX = 312;
  f.MouseY = 20;
  EXPECT_FALSE(IsOverCommandButton(f, 26));
  f.MouseX = 311;
  EXPECT_TRUE(IsOverCommandButton(f, 26));
  // Choice entries: the border line between two entries is in neither.
  f.PendingCommand = 3;
  f.CommandButtons[3].SkillCount = 3;
  f.MouseX = 130;
  f.MouseY = 100 + 20 * 1 + 15;
  EXPECT_EQ(FindChoiceEntryUnderMouse(f), 0);
  f.MouseY += 1;
  EXPECT_EQ(FindChoiceEntryUnderMouse(f), 2);
  f.CommandButtons[3].SkillCount = 0;
  EXPECT_EQ(FindChoiceEntryUnderMouse(f), 0);
  BattleCell& c = f.Cell(5, 5);
  c.PixelX = 900;
  c.OnScreen = 1;
  EXPECT_FALSE(IsCellOnScreen(f, 5, 5));
  EXPECT_EQ(c.OnScreen, 0);
  c.PixelX = 899;
  c.PixelY = -32;
  EXPECT_TRUE(IsCellOnScreen(f, 5, 5));
  EXPECT_TRUE(IsPointNearScreen(f, -200, 799));
  EXPECT_FALSE(IsPointNearScreen(f, 1000, 0));
}

}  // namespace
