#include "windows/growth/SOV_Menu_growth_god.h"

#include <gtest/gtest.h>

#include "windows/charwin/qe_itemuse.h"
#include "windows/growth/SOV_Menu_growth_upgrade.h"
#include "core/qe_dispatch.h"
#include "testsupport/short_body.h"
#include "testsupport/itemuse_fixture.h"
#include "testsupport/ui_fakes.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

namespace {

class GuardianGodTest : public itemtest::FamilyTest {
 protected:
  void SetUp() override {
    FamilyTest::SetUp();
    InstallGrowthWindowHooks();  // over the fixture's recording hook
    UiHooks().addNotice = [](const std::string& text, int colour) {
      if (qe_NoteForm) qe_NoteForm->AddNotice(text, colour);
    };
  }
  void TearDown() override {
    if (qe_SovGodAngelPoint) qe_SovGodAngelPoint->Close();
    if (qe_SovGodAngel) qe_SovGodAngel->Close();
    menu_.ProcessQueues();
    UiHooks().addNotice = nullptr;
    FamilyTest::TearDown();
  }
  GuardianGodEntry& Slot(int i) { return stage_->GuardianGods[static_cast<size_t>(i)]; }
  // Uses the god's statue from the bag (entry 12 of list 3).
  void UseStatue(int kind) {
    Put(3, 12, static_cast<uint16_t>(37185 + kind));
    DispatchItemUse(3, 12);
  }
};

TEST_F(GuardianGodTest, EffectTexts) {
  const struct {
    int effect;
    uint8_t value;
    const char* text;
  } cases[] = {{1, 7, "49"},    {2, 7, "77"},    {3, 7, "2.8%"}, {4, 7, "2.8%"}, {5, 7, "2.1%"},
               {6, 7, "2.1%"},  {3, 0, "0%"},    {5, 0, "0%"},   {4, 10, "4.0%"}, {6, 1, "0.3%"},
               {1, 255, "1785"}, {3, 255, "102.0%"}};
  for (const auto& c : cases) EXPECT_EQ(GuardianGodEffectText(c.effect, c.value), c.text) << c.effect << " " << int(c.value);
  EXPECT_EQ(GuardianGodEffectText(0, 7), "");
  EXPECT_EQ(GuardianGodEffectText(7, 7), "");
  EXPECT_EQ(GuardianGodName(0), nullptr);
  EXPECT_STREQ(GuardianGodName(3), "哪  咤");
  EXPECT_EQ(GuardianGodFigure(7), 0);
}

TEST_F(GuardianGodTest, EventsMessageFillsBothSlots) {
  plat::ByteWriter w;
  for (int slot = 1; slot <= 2; ++slot)
    w.U8(static_cast<uint8_t>(slot == 1 ? 2 : 250)).U8(9).Bytes(std::string("\1\2\3\4\5\6")).U8(40).U8(80).U8(3).U8(8)
        .F64(slot == 1 ? 0.0 : 45000.5).U32(slot == 1 ? 7 : 0);
  const std::string body = w.Take();
  ASSERT_EQ(body.size(), 48u);
  const auto bytes = std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(body.data()), body.size());
  EXPECT_TRUE(testkit::ShortBody([&] { ReadGuardianGodEntries(*stage_, bytes.first(47)); })) << "a short body is dropped";
  EXPECT_EQ(Slot(1).Kind, 0);
  ReadGuardianGodEntries(*stage_, bytes);
  EXPECT_EQ(Slot(1).Kind, 2);
  EXPECT_EQ(Slot(1).Effects[5], 6);
  EXPECT_EQ(Slot(1).Piety, 80);
  EXPECT_EQ(Slot(1).Offerings, 8);
  EXPECT_EQ(Slot(1).PossessionValue, 7u);
  EXPECT_EQ(Slot(2).Kind, 250);
  EXPECT_DOUBLE_EQ(Slot(2).LodgingDate, 45000.5);
  stage_->SelectedGuardianGod = 2;
  EXPECT_EQ(SelectedGuardianGod(), nullptr) << "kinds 249..254 hold no god";
  stage_->SelectedGuardianGod = 3;
  EXPECT_EQ(SelectedGuardianGod(), nullptr) << "only slots 1 and 2";
  stage_->SelectedGuardianGod = 1;
  EXPECT_EQ(SelectedGuardianGod(), &Slot(1));

  // The events message's sub-code 186 reaches the same reader through the message dispatch.
  Slot(1) = {};
  RegisterGrowthHandlers();
  DispatchMessage(*stage_, 169, std::string(1, '\xBA') + body);
  EXPECT_EQ(Slot(1).Kind, 2);
}

TEST_F(GuardianGodTest, StatueOpensTheGodOfItsSlot) {
  Slot(1) = {};
  Slot(1).Kind = 250;
  Slot(2).Kind = 3;
  Slot(2).LodgingDate = 45000;
  UseStatue(3);
  EXPECT_EQ(Notices(), std::vector<std::string>{"守护神寄祀中..."});
  EXPECT_EQ(qe_SovGodAngel, nullptr);

  Clear();
  Slot(2).LodgingDate = 0;
  UseStatue(3);
  ASSERT_NE(qe_SovGodAngel, nullptr);
  EXPECT_EQ(stage_->SelectedGuardianGod, 2);
  EXPECT_EQ(menu_.ModalWindow, qe_SovGodAngel);
  EXPECT_TRUE(Notices().empty());

  Clear();
  fight_ = true;
  qe_SovGodAngel->Close();
  UseStatue(3);
  EXPECT_EQ(Notices(), std::vector<std::string>{"战斗中不能使用此物品"});
  EXPECT_EQ(qe_SovGodAngel, nullptr);
}

TEST_F(GuardianGodTest, ServicesSendTheirRequests) {
  Item(7, 37185, "鲜花", 18);
  Slot(1).Kind = 4;
  Tqe_Man& own = *qe_Mans->MyRole;
  const auto open = [this] {
    Clear();
    OpenGuardianGodWindow(1);
    return qe_SovGodAngel;
  };
  struct Case {
    const char* what;
    std::function<void()> setup;
    void (TSov_God_Angel::*action)();
    const char* notice;
    std::string sent;
    bool closes;
  };
  const std::vector<Case> cases = {
      {"piety 79", [&] { Slot(1).Piety = 79; }, &TSov_God_Angel::Possess, "虔诚度不足，神力附体失败。", "", false},
      {"piety 80", [&] { Slot(1).Piety = 80; }, &TSov_God_Angel::Possess, nullptr, "31 91 01 | ", true},
      {"already possessed", [&] { Slot(1).PossessionValue = 5; }, &TSov_God_Angel::Possess, nullptr, "", false},
      {"follow", [&] { own.FollowingGod = 0; }, &TSov_God_Angel::Follow, nullptr, "31 8F 01 | ", true},
      {"another follows", [&] { own.FollowingGod = 2; }, &TSov_God_Angel::Follow, "已有守护神跟随中", "", false},
      {"stop another", [&] { own.FollowingGod = 2; }, &TSov_God_Angel::Unfollow, "非跟随之守护神", "", false},
      {"stop this one", [&] { own.FollowingGod = 4; }, &TSov_God_Angel::Unfollow, nullptr, "31 90 01 | ", true},
      {"release", [&] { own.PossessingGod = 4; }, &TSov_God_Angel::Release, nullptr, "31 92 | ", true},
      {"release another", [&] { own.PossessingGod = 1; }, &TSov_God_Angel::Release, nullptr, "", false},
      {"no offering", [] {}, &TSov_God_Angel::Offer, "无物品可供奉", "", false},
      {"no flowers", [&] { Slot(1).Offerings = 8; }, &TSov_God_Angel::OfferFlowers, "无物品可供花", "", false},
      {"offered enough", [&] { Slot(1).Offerings = 9; }, &TSov_God_Angel::OfferFlowers, "已超过供奉次数", "", false},
      {"flowers at 8", [&] { Slot(1).Offerings = 8; Put(3, 3, 37185); }, &TSov_God_Angel::OfferFlowers, nullptr, "",
       true},
  };
  for (const Case& c : cases) {
    c.setup();
    TSov_God_Angel* w = open();
    ASSERT_NE(w, nullptr);
    (w->*c.action)();
    EXPECT_EQ(Notices(), c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{}) << c.what;
    EXPECT_EQ(Sent(), c.sent) << c.what;
    EXPECT_EQ(qe_SovGodAngel == nullptr, c.closes) << c.what;
    menu_.ProcessQueues();
  }
  EXPECT_EQ(calls_, std::vector<std::string>{"choice 0 33 "}) << "the flower list of the last case";

  // No valid slot: the buttons do nothing.
  Slot(1).Kind = 254;
  Slot(1).Piety = 100;
  Slot(1).PossessionValue = 0;
  open()->Possess();
  EXPECT_EQ(Sent(), "");
  EXPECT_NE(qe_SovGodAngel, nullptr);
}

TEST_F(GuardianGodTest, PointWindowDistributesFreePoints) {
  Slot(2).Kind = 1;
  Slot(2).Effects = {60, 0, 0, 0, 0, 68};
  Slot(2).FreePoints = 12;
  OpenGuardianGodWindow(2);
  qe_SovGodAngel->OpenPoints();
  EXPECT_EQ(qe_SovGodAngel, nullptr) << "the point window replaces the god window";
  TSov_God_Angel_Point* p = qe_SovGodAngelPoint;
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->FreePoints, 12);
  for (int i = 0; i < 9; ++i) p->AddPoint(1);
  EXPECT_EQ(p->Pending[1], 9) << "60 + 8 pending is not above 68: the ninth point still goes in";
  EXPECT_TRUE(Notices().empty());
  p->AddPoint(1);
  EXPECT_EQ(Notices(), std::vector<std::string>{"已达投点上限.."});
  EXPECT_EQ(p->Pending[1], 9);
  p->AddPoint(6);
  EXPECT_EQ(p->Pending[6], 1) << "68 is not above 68";
  p->RemovePoint(6);
  p->RemovePoint(6);
  p->AddPoint(0);
  p->AddPoint(7);
  EXPECT_EQ(p->Pending[6], 0);
  EXPECT_EQ(p->FreePoints, 3);
  p->AddPoint(2);
  p->AddPoint(2);
  p->AddPoint(2);
  p->AddPoint(2);
  EXPECT_EQ(p->Pending[2], 3) << "no free points left";
  p->Confirm();
  EXPECT_EQ(Sent(), "");
  ask_.Cancel();
  EXPECT_EQ(Sent(), "") << "no: the points stay";
  EXPECT_EQ(qe_SovGodAngelPoint, p);
  EXPECT_EQ(p->Pending[1], 9);
  p->Confirm();
  ask_.Confirm();
  EXPECT_EQ(Sent(), "31 93 02 09 03 00 00 00 00 | ");
  EXPECT_EQ(qe_SovGodAngelPoint, nullptr);

  Clear();
  Slot(2).FreePoints = 0;
  OpenGuardianGodWindow(2);
  qe_SovGodAngel->OpenPoints();
  qe_SovGodAngelPoint->AddPoint(3);
  EXPECT_EQ(qe_SovGodAngelPoint->Pending[3], 0);
  qe_SovGodAngelPoint->Confirm();
  EXPECT_EQ(qe_SovGodAngelPoint, nullptr) << "nothing pending: closes without asking";
  EXPECT_EQ(Sent(), "");
}

TEST_F(GuardianGodTest, PaintShowsTheGodOnlyForAValidSlot) {
  testkit::UiFakeText text;
  SetUiText(&text);
  Slot(1).Kind = 6;
  Slot(1).Effects = {7, 0, 7, 0, 7, 0};
  Slot(1).Experience = 50;
  Slot(1).Piety = 80;
  OpenGuardianGodWindow(1);
  qe_SovGodAngel->Paint();
  ASSERT_NE(text.Find("2.8%"), nullptr);
  EXPECT_EQ(text.Find("2.8%")->x, 610);
  EXPECT_EQ(text.Find("2.8%")->y, 140 + 24 * 3);
  ASSERT_NE(text.Find("2.1%"), nullptr);
  ASSERT_NE(text.Find("土地公"), nullptr);
  ASSERT_NE(text.Find("80/100"), nullptr);
  EXPECT_EQ(text.Find("80/100")->x, 586);
  text.calls.clear();
  Slot(1).Kind = 249;
  qe_SovGodAngel->Paint();
  EXPECT_TRUE(text.calls.empty());
  SetUiText(nullptr);
}

}  // namespace
