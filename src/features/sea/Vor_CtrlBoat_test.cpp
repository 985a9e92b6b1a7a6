// The ship panel: the heading, wind and power arithmetic, its messages, the captain's commands and the
// gunner's reload, and the crew assignment window's stations and duty list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/sea/Vor_AllotWork.h"
#include "features/sea/Vor_CtrlBoat.h"
#include "features/sea/Vor_InvitMan.h"
#include "features/sea/Vor_SeaBoat.h"
#include "features/sea/Vor_SeaSupply.h"
#include "features/sea/qe_sea.h"
#include "net/qe_netcommon.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "testsupport/byte_text.h"
#include "testsupport/short_body.h"
#include "ui/qe_cursor.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/Vor_Editor.h"
#include "testsupport/role_fixture.h"
#include "testsupport/temp_dir.h"
#include "testsupport/warning_log_capture.h"

namespace {

TEST(ShipHeadingTest, SectorsWindTurnsAndTheSineTable) {
  struct Case {
    int angle, sector;
  };
  for (const Case& c : {Case{360, 16}, Case{0, 13}, Case{22, 13}, Case{23, 14}, Case{383, 14}, Case{90, 1}, Case{337, 11}, Case{338, 12}, Case{89, 16}})
    EXPECT_EQ(AngleToSector(c.angle), c.sector) << c.angle;
  EXPECT_DOUBLE_EQ(TableSine(270), -1.0);
  EXPECT_DOUBLE_EQ(TableSine(360), 0.0);
  EXPECT_DOUBLE_EQ(TableSine(71), 0.96);
  EXPECT_DOUBLE_EQ(TableSine(150), 0.5);
  EXPECT_DOUBLE_EQ(TableSine(361), 0.0);
  TVor_CtrlBoat panel;
  panel.WindAngle = 361;
  panel.UpdateWindSector();
  EXPECT_EQ(panel.WindSector, 8);
  for (int h = 1; h <= 16; ++h) EXPECT_EQ(panel.EffectiveHeading(h), h);
  panel.WindAngle = 210;  // sector 3
  panel.UpdateWindSector();
  ASSERT_EQ(panel.WindSector, 3);
  EXPECT_EQ(panel.EffectiveHeading(16), 8);
  for (int h = 1; h <= 7; ++h) EXPECT_EQ(panel.EffectiveHeading(h), h + 8);
  EXPECT_EQ(panel.EffectiveHeading(8), 8);
}

TEST(ShipHeadingTest, PowerWithoutWindAndAMastAgainstTheWind) {
  TVor_CtrlBoat panel;
  panel.ShipClass = 3;  // base 60
  panel.EquipmentBonus = 5;
  panel.SailsFurled = 0;
  panel.Supplies[2] = 25;
  panel.ComputePower();
  EXPECT_EQ(panel.Power, 65);  // no rowing: B + bonus
  panel.Rowing = 1;
  panel.ComputePower();
  EXPECT_EQ(panel.Power, 67);  // round(2.5) = 2
  panel.Supplies[2] = 0;
  panel.ComputePower();
  EXPECT_EQ(panel.Power, 35);
  // A mast 270 degrees off the wind pulls backwards; never below 0.
  panel.WindAngle = 270;
  panel.MastCount = 1;
  panel.MastRecords[1] = {7, 0, 200};
  panel.ComputePower();
  EXPECT_EQ(panel.Power, 0);
}

// The own man 1001 boards his own class-3 ship with two masts, the gun deck 20 and a food store.
class ShipPanelTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    testkit::RoleFixture::SetUp();
    for (const auto& [id, name] : {std::pair{1001, "Hero"}, std::pair{2002, "Mate"}, std::pair{3003, "Gunner"}})
      players.GetPlayer(players.AddPlayer(id))->SetName(name);
  }
  void TearDown() override {
    FreeSeaFeature();
    testkit::RoleFixture::TearDown();
  }
  // A short body ends the handler with the range error (the dispatcher's warning line): its sub-code is kept.
  void Sea(uint8_t sub, const std::string& rest) {
    if (testkit::ShortBody([&] { HandleSeaMessage(std::string(1, static_cast<char>(sub)) + rest); })) shortSubs.push_back(sub);
  }
  std::vector<uint8_t> shortSubs;
  static std::string Equipment() { return plat::ByteWriter().U8(4).U8(10).U8(30).U8(5).U8(11).U8(30).U8(7).U8(20).U8(40).U8(8).U8(31).U8(10).Take(); }
  void Board() {
    men.MyRole->X = 1200;
    men.MyRole->Y = 900;
    Sea(30, plat::ByteWriter().U32(1001).U8(3).U8(3).Take() + "Own" + Equipment());
    ASSERT_NE(qe_CtrlBoat, nullptr);
  }
  std::vector<std::string> Ship() const { return Sent(0x9C); }
  bool Noticed(const std::string& text) const {
    for (const auto& n : notices)
      if (n.first == text) return true;
    return false;
  }
  testkit::TempDir dir;
};

TEST_F(ShipPanelTest, BoardingLoadsTheEquipmentAndTheVoyageShowsThePanelWithTheCaptainsDuties) {
  Board();
  TVor_CtrlBoat& p = *qe_CtrlBoat;
  EXPECT_EQ(p.ShipClass, 3);
  EXPECT_FALSE(p.Visible);
  EXPECT_EQ(p.PartIds, (std::vector<std::string>{"10", "11", "20"}));
  EXPECT_EQ(p.GunParts, std::vector<int>{20});
  EXPECT_EQ(p.MastCount, 2);
  EXPECT_EQ(p.GunCount, 1);
  EXPECT_EQ(p.MaxDurability, 110);
  EXPECT_EQ(p.Crew[1].Id, 1001);
  Sea(25, std::string(1, '\x01'));
  EXPECT_TRUE(p.Visible);
  EXPECT_EQ(qe_BoatManager->AtSea, 1);
  ASSERT_EQ(Ship().size(), 1u);
  EXPECT_EQ(testkit::HexBytes(Ship()[0]), "9C 0F E9 03 00 00 01 E9 03 00 00 0A");
  // The voyage's end closes the panel.
  Sea(25, std::string(1, '\x02'));
  EXPECT_EQ(qe_CtrlBoat, nullptr);
}

TEST_F(ShipPanelTest, CaptainCommandsSendTheirRequestsAndOthersAreRefused) {
  Board();
  TVor_CtrlBoat& p = *qe_CtrlBoat;
  qe_BoatManager->OwnBoat->TargetX = qe_BoatManager->OwnBoat->TargetY = 0;
  p.Command(2);
  EXPECT_TRUE(Noticed("请先点画面，启动行驶方向"));
  qe_BoatManager->OwnBoat->TargetX = 1500;
  p.Command(2);
  p.Command(2);
  uint16_t f3 = 114;
  p.KeyDown(f3, 0);
  const std::vector<std::string> sent = Ship();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(testkit::HexBytes(sent[0]), "9C 28 02");
  EXPECT_EQ(testkit::HexBytes(sent[1]), "9C 28 01");
  EXPECT_EQ(testkit::HexBytes(sent[2]), "9C 29 01");
  EXPECT_EQ(p.CommandHints[3], "收帆");
  p.Command(5);
  EXPECT_TRUE(Noticed("没有船员可以分配工作"));
  p.Command(7);
  EXPECT_TRUE(Noticed("船内没有修复室或修复室已满"));
  // Melee: 100 px on both axes is near enough, 101 is not.
  qe_BoatManager->AddBoat(2002, 3, "Near", 1300, 1000, 100, 100);
  p.MeleeClick(1300, 1000);
  ASSERT_EQ(Ship().size(), 4u);
  EXPECT_EQ(testkit::HexBytes(Ship()[3]), "9C 21 D2 07 00 00");
  qe_BoatManager->BoatOf(2002)->X = 1301;
  p.MeleeClick(1301, 1000);
  EXPECT_TRUE(Noticed("船只太远，无法肉搏"));
  EXPECT_EQ(Ship().size(), 4u);
  // Someone else's ship: the captain's commands are refused.
  qe_BoatManager->OwnBoatId = 2002;
  notices.clear();
  p.Command(3);
  EXPECT_TRUE(Noticed("你不是船长，无法使用"));
  EXPECT_EQ(Ship().size(), 4u);
}

TEST_F(ShipPanelTest, DutiesStationsReloadAndAim) {
  testkit::WarningLogInFolder log(dir.Path());
  Board();
  TVor_CtrlBoat& p = *qe_CtrlBoat;
  Sea(31, plat::ByteWriter().U32(2002).U32(3003).Take());
  EXPECT_EQ(p.Crew[2].Name, "Mate");
  EXPECT_EQ(p.Crew[3].Name, "Gunner");
  Sea(20, plat::ByteWriter().U8(2).U32(1001).U8(10).Take());
  EXPECT_TRUE(Noticed("分配工作失败"));
  EXPECT_EQ(p.OwnAtGun, 0);
  // The captain takes gun deck 1: his slot keeps duty 0, his station shows the gun deck.
  Sea(20, plat::ByteWriter().U8(1).U32(1001).U8(10).U32(2002).U8(2).U32(3003).U8(40).Take());
  EXPECT_EQ(p.Crew[1].Duty, 0);
  EXPECT_EQ(p.OwnAtGun, 1);
  EXPECT_EQ(p.GunList[1].Id, 1001);
  EXPECT_EQ(p.MastList[2].Id, 2002);
  EXPECT_EQ(p.ShotKind, 3);
  Sea(25, std::string(1, '\x01'));
  Sea(76, plat::ByteWriter().U16(0).U16(4).U16(0).U16(0).U16(0).U16(0).Take());
  EXPECT_EQ(p.SelectedAmmunition, 2);
  const size_t before = Ship().size();
  p.LoadCannon();
  p.LoadCannon();
  EXPECT_EQ(Ship().size(), before + 2);
  EXPECT_EQ(testkit::HexBytes(Ship().back()), "9C 1E E9 03 00 00 01 02");
  Sea(50, plat::ByteWriter().U8(2).U8(1).Take());  // another gun deck: no bar
  EXPECT_EQ(p.ReloadBar, nullptr);
  Sea(50, plat::ByteWriter().U8(1).U8(1).Take());
  ASSERT_NE(p.ReloadBar, nullptr);
  p.LoadCannon();
  EXPECT_EQ(Ship().size(), before + 2);
  // The bar fills in a second; Space before that does nothing, after it takes the elevation ("7" -> 45).
  p.ElevationEditor->SetText("7");
  p.ReloadBar->Update();
  p.BeginAim();
  EXPECT_NE(p.ReloadBar, nullptr);
  CurrentTimeMs += 1000;
  p.ReloadBar->Update();
  EXPECT_EQ(p.ReloadBar->Full, 1);
  Tqe_Cursor cursor;
  qe_Cursor = &cursor;
  p.BeginAim();
  qe_Cursor = nullptr;
  EXPECT_EQ(p.ReloadBar, nullptr);
  EXPECT_EQ(p.AimAngle, 45);
  EXPECT_EQ(cursor.Kind, 46);
  // W and S keep the elevation within 15..85.
  p.ElevationEditor->SetText("85");
  uint16_t w = 87, s = 83;
  p.KeyDown(w, 0);
  EXPECT_EQ(p.ElevationEditor->RawText, "85");
  p.ElevationEditor->SetText("15");
  p.KeyDown(s, 0);
  EXPECT_EQ(p.ElevationEditor->RawText, "15");
  // They are the panel's keys (handed back as used, 0), and the chat line does not take the keyboard with them;
  // a key the panel has no use for comes back as it was.
  EXPECT_EQ(w, 0);
  EXPECT_EQ(s, 0);
  if (qe_MenuHandler) {
    EXPECT_NE(qe_MenuHandler->Focus, p.Chat.Line);
  }
  uint16_t q = 81;
  p.KeyDown(q, 0);
  EXPECT_EQ(q, 81);
  // Short bodies are dropped (the dispatcher writes the warning line).
  Sea(43, std::string("\x01", 1));
  EXPECT_EQ(shortSubs, std::vector<uint8_t>{43});
}

TEST_F(ShipPanelTest, TheCrewWindowOffersTheShipsStationsAndSendsTheDutyList) {
  Board();
  Sea(31, plat::ByteWriter().U32(2002).U32(3003).Take());
  OpenAllotWork(2);
  ASSERT_NE(qe_AllotWork, nullptr);
  TVor_AllotWork& w = *qe_AllotWork;
  EXPECT_EQ(w.FullList, (std::vector<std::string>{"第一桅杆", "第二桅杆", "第一炮舱", "待命"}));
  // A station chosen by one row leaves the others' offer.
  w.OpenChoices(2);
  w.Choose(1);
  EXPECT_EQ(w.Choice[2], "第二桅杆");
  EXPECT_EQ(w.Offered, (std::vector<std::string>{"第一桅杆", "第一炮舱", "待命"}));
  w.Confirm();
  EXPECT_EQ(qe_AllotWork, nullptr);
  ASSERT_FALSE(Ship().empty());
  // Mate on mast 2, Gunner on standby (not sent), the captain on the first mast and gun deck still offered.
  EXPECT_EQ(testkit::HexBytes(Ship().back()), "9C 0F D2 07 00 00 02 E9 03 00 00 01 E9 03 00 00 0A");
}

}  // namespace

namespace {

TEST_F(ShipPanelTest, TheSupplyWindowClampsRowsChargesAndSendsTheAdditions) {
  Board();
  role->money = 100000;
  // Kind 2: food maximum 500 (current 200), shells share a room of 100 (60 "雷火弹" aboard).
  OpenSeaSupply(2, plat::ByteWriter().U8(1).U16(500).U16(200).U8(2).U16(100).U16(20).U8(3).U16(100).U16(60).U8(4).U16(100).U16(0).Take());
  ASSERT_NE(qe_SeaSupply, nullptr);
  TVor_SeaSupply& w = *qe_SeaSupply;
  w.Editors[1]->SetText("900");
  w.ValidateRow(1);
  EXPECT_EQ(w.Text[1], "500");
  EXPECT_TRUE(Noticed("粮食已超载，上限是500"));
  notices.clear();
  w.Editors[1]->SetText("900");
  w.ValidateRow(1);
  EXPECT_TRUE(notices.empty());
  w.Editors[4]->SetText("50");
  w.ValidateRow(4);
  EXPECT_EQ(w.Text[4], "40");
  EXPECT_TRUE(Noticed("迅雷弹已超载，弹药室总置入量是100"));
  // The plus button adds 100 sailors; the minus steps by 10, then by 1 near the floor.
  w.Increase(2);
  EXPECT_EQ(w.Text[2], "100");
  w.Decrease(4);
  EXPECT_EQ(w.Text[4], "30");
  w.Confirm();
  EXPECT_EQ(qe_SeaSupply, nullptr);
  ASSERT_FALSE(Ship().empty());
  EXPECT_EQ(testkit::HexBytes(Ship().back()), "9C 1A 01 2C 01 02 50 00 04 1E 00");
  // Kind 4 of the own class-3 ship: too few sailors is refused; a change beyond 65,535 is never cut.
  qe_CtrlBoat->Supplies[2] = 10;
  qe_CtrlBoat->SailorCapacity = 100000;
  OpenSeaSupply(4, "");
  const size_t before = Ship().size();
  qe_SeaSupply->Confirm();
  EXPECT_TRUE(Noticed("水手数不足(或水手室不够)，最小需要50"));
  qe_SeaSupply->Editors[2]->SetText("70000");
  role->money = 4000000000u;
  qe_SeaSupply->Confirm();
  EXPECT_TRUE(Noticed("水手已超载，上限是65535"));
  EXPECT_EQ(Ship().size(), before);
  CloseSeaSupply();
}

}  // namespace

namespace {

TEST_F(ShipPanelTest, ClickingAnotherRowEditorChecksTheRowTypedBefore) {
  Board();
  OpenSeaSupply(2, plat::ByteWriter().U8(1).U16(500).U16(200).Take());
  ASSERT_NE(qe_SeaSupply, nullptr);
  TVor_SeaSupply& w = *qe_SeaSupply;
  TVor_Editor::SupplyClickHook = [](int tag) {
    if (qe_SeaSupply) qe_SeaSupply->EditorClicked(tag);
  };
  w.Editors[1]->MouseDown(0, 0, 0);
  EXPECT_EQ(w.EditedRow, 1);
  w.Editors[1]->SetText("");
  for (char c : std::string("9x00")) w.Editors[1]->CharInput(static_cast<uint8_t>(c));
  EXPECT_EQ(w.Editors[1]->Value(), 900);
  w.Editors[1]->MouseDown(0, 0, 0);  // the same row again: no check yet
  EXPECT_FALSE(Noticed("粮食已超载，上限是500"));
  w.Editors[2]->MouseDown(0, 0, 0);
  EXPECT_EQ(w.EditedRow, 2);
  EXPECT_EQ(w.Text[1], "500");
  EXPECT_TRUE(Noticed("粮食已超载，上限是500"));
  TVor_Editor::SupplyClickHook = nullptr;
  CloseSeaSupply();
}

}  // namespace

namespace {

TEST_F(ShipPanelTest, TheInvitationWindowListsAcceptedPlayersAndSendsThemOff) {
  Board();
  OpenInvitManGetOnShip();
  ASSERT_NE(qe_InvitManGetOnShip, nullptr);
  EXPECT_EQ(qe_InvitManGetOnShip->SeatCount, 3);
  Sea(16, plat::ByteWriter().U32(2002).U8(1).Take());
  Sea(16, plat::ByteWriter().U32(3003).U8(2).Take());
  EXPECT_TRUE(Noticed("Gunner不愿意上你的船"));
  EXPECT_EQ(qe_InvitManGetOnShip->InvitedNames, std::vector<std::string>{"Mate"});
  const size_t before = Ship().size();
  qe_InvitManGetOnShip->WithdrawAll();
  ASSERT_EQ(Ship().size(), before + 1);
  EXPECT_EQ(testkit::HexBytes(Ship().back()), "9C 1D D2 07 00 00");
  EXPECT_TRUE(qe_InvitManGetOnShip->InvitedNames.empty());
  // A picked man with a horse and a pet is refused for the pet first.
  Tqe_Man other;
  other.PetKind = 3;
  EXPECT_EQ(TVor_InvitManGetOnShip::RefusalOf(other, *men.MyRole), "宠物不能带上船");
  // OK with a listed name goes on to the crew assignment window in its first mode.
  qe_InvitManGetOnShip->AddName("Mate");
  qe_InvitManGetOnShip->OkClick();
  EXPECT_EQ(qe_InvitManGetOnShip, nullptr);
  ASSERT_NE(qe_AllotWork, nullptr);
  EXPECT_EQ(qe_AllotWork->Mode, 1);
}

}  // namespace

namespace {

TEST(SeaLogTimeTest, MonthDayHourAndQuarter) {
  EXPECT_EQ(SeaLogTimeText(3, 5, 6, 2), " 3月  5日 午时 2刻");
  EXPECT_EQ(SeaLogTimeText(12, 30, 11, 7), "12月 30日 亥时 7刻");
  EXPECT_EQ(SeaLogTimeText(10, 9, 0, 0), "10月  9日 子时 0刻");
}

// The crew pop-up lists a station's crew; a click on a listed sailor makes him the whisper target and the
// panel's channel the whisper channel. The channel button steps 0..6 and back to 0.
TEST_F(ShipPanelTest, TheCrewPopupWhispersAndTheChannelButtonCycles) {
  Board();
  TVor_CtrlBoat& panel = *qe_CtrlBoat;
  ASSERT_NE(panel.CrewPop, nullptr);
  ASSERT_NE(panel.Chat.Channel, nullptr);
  TVor_WorkerPop& pop = *panel.CrewPop;
  pop.Kind = 1;
  panel.MastList = {};
  panel.MastList[2] = {2002, "Mate", 9};
  const int x = pop.Left + 80, firstRow = pop.Top + 20 + 5;
  int32_t id = -1;
  EXPECT_EQ(pop.LineAt(x, firstRow, &id), 0) << "mast 1 has no crew";
  EXPECT_EQ(pop.LineAt(x, firstRow + 30, &id), 2);
  EXPECT_EQ(id, 2002);
  pop.MouseDown(0, x, firstRow + 30);
  EXPECT_EQ(panel.Chat.Channel->Index, 1);
  // Gun deck places 5..7 stand in the right column.
  pop.Kind = 2;
  panel.GunList = {};
  panel.GunList[6] = {3003, "Gunner", 0};
  EXPECT_EQ(pop.LineAt(pop.Left + 235, pop.Top + 15 + 20 + 3, &id), 6);
  EXPECT_EQ(pop.LineAt(pop.Left + 30, pop.Top + 15 + 20 + 3, &id), 0);
  panel.Chat.Channel->SetIndex(0);
  for (int i = 1; i <= 7; ++i) {
    panel.Chat.Channel->Step();
    EXPECT_EQ(panel.Chat.Channel->Index, i % 7) << i;
  }
}

// A key the panel has no use for, pressed while no editor has the keyboard, moves the focus to the ship's chat
// line (the key goes on to it); the panel's own keys, keys with Ctrl or Alt, keys that type nothing and keys
// pressed while another editor has the focus leave the focus where it is.
TEST_F(ShipPanelTest, AnotherKeyMovesTheFocusToTheShipsChatLine) {
  Board();
  TVor_CtrlBoat& p = *qe_CtrlBoat;
  ASSERT_NE(p.Chat.Line, nullptr);
  Tqe_MenuHandler menu;
  qe_MenuHandler = &menu;
  Tqe_Editor other(nullptr);
  Tqe_GrBasic pane(nullptr);
  struct Case {
    uint16_t key;
    uint8_t shift;
    Tqe_GrBasic* focus;
    bool toChat;
  };
  const Case cases[] = {
      {81, 0, nullptr, true},  {81, 0, &p, true},        {72, kShiftKey, nullptr, true}, {49, 0, &pane, true},
      {87, 0, nullptr, false}, {83, 0, &p, false},       {67, 0, nullptr, false},        {81, kCtrlKey, nullptr, false},
      {81, kAltKey, &p, false}, {37, 0, nullptr, false}, {46, 0, &p, false},             {81, 0, &other, false},
  };
  for (const Case& c : cases) {
    menu.SetFocus(c.focus);
    uint16_t key = c.key;
    p.KeyDown(key, c.shift);
    EXPECT_EQ(menu.Focus == p.Chat.Line, c.toChat) << "key " << c.key << " shift " << int(c.shift);
    if (c.toChat) EXPECT_EQ(key, c.key) << "the key goes on to the chat line";
  }
  qe_MenuHandler = nullptr;
}

}  // namespace
