#include <gtest/gtest.h>

#include "windows/charwin/qe_itemuse_family.h"
#include "windows/charwin/qe_travel.h"
#include "testsupport/kf_effect_slots_fixture.h"
#include "net/qe_comm.h"
#include "net/qe_msgsend.h"
#include "platform/socket.h"
#include "testsupport/sender_fakes.h"
#include "map/qe_scenestate.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "world/qe_man.h"

namespace kftest {
namespace {

struct Drawn {
  bool figure;
  int32_t code, x, y, action;
  bool small;
};

class TravelTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    qe_MenuHandler = &menu_;
    qe_MsgSender = &sender_;
    ResetTravelRoleAccess();
    CurrentTimeMs = 100000;
    own_ = qe_Mans->MyRole;
    own_->X = 400;
    own_->Y = 300;
    qe_ManFigureDrawer = [this](const Tqe_Man&, bool figure, int32_t code, bool small, int32_t x, int32_t y,
                                int32_t action) { drawn_.push_back({figure, code, x, y, action, small}); };
  }
  void TearDown() override {
    qe_ManFigureDrawer = nullptr;
    ResetTravelRoleAccess();
    qe_MsgSender = nullptr;
    qe_MenuHandler = nullptr;
    EffectTest::TearDown();
  }
  void Pictures() {
    AddPicture("KongFu3.mrg", "179", SolidPicture(150, 150 * 15, 0x0841));
    AddPicture("KongFu.mrg", "002", SolidPicture(150, 150 * 12, 0x0020));
    AddPicture("KongFu4.mrg", "242", SolidPicture(180, 180 * 16, 0x0020));
    OpenArchives();
  }
  // Runs the man's frames every 20 ms up to `ms` after now.
  void RunFor(Tqe_Man& man, uint32_t ms) {
    for (uint32_t t = 0; t < ms; t += 20) {
      CurrentTimeMs += 20;
      man.UpdateTravelEffect();
    }
  }

  Tqe_MenuHandler menu_;
  Tqe_MsgSender sender_;
  testkit::FakeSendHooks hooks_;
  Tqe_Man* own_ = nullptr;
  std::vector<Drawn> drawn_;
};

TEST_F(TravelTest, OwnArrivalIsReportedOnceAndTheLockEndsAfterTenSeconds) {
  Pictures();
  own_->SetCastState(0);  // server kind 0: effect kind 3
  EXPECT_EQ(own_->Travel.Kind, 3);
  EXPECT_EQ(own_->Action, 5);
  EXPECT_EQ(menu_.Modal, 1);
  RunFor(*own_, 3100);
  EXPECT_TRUE(hooks_.sent.empty());
  RunFor(*own_, 200);  // frame 12 of the second picture
  ASSERT_EQ(hooks_.sent.size(), 1u);
  EXPECT_EQ(hooks_.sent[0], std::string("\x99\x21\x00", 3));
  RunFor(*own_, 6600);
  EXPECT_EQ(own_->Travel.On, 1);
  RunFor(*own_, 200);  // past 9,999 ms
  EXPECT_EQ(hooks_.sent.size(), 1u);
  EXPECT_EQ(own_->Travel.On, 0);
  EXPECT_EQ(own_->Action, 0);
  EXPECT_EQ(menu_.Modal, 0);
  EXPECT_EQ(own_->Y, 300);
}

TEST_F(TravelTest, ArrivalOfNineGatesSendsThePlaceUnlessASlotIsRemembered) {
  Pictures();
  qe_TravelRole.TravelPlace = 59;
  own_->SetCastState(1);  // kind 0, 16 frames
  RunFor(*own_, 3700);
  ASSERT_EQ(hooks_.sent.size(), 1u);
  EXPECT_EQ(hooks_.sent[0].substr(0, 3), std::string("\x99\x1E\x3B", 3));
  RunFor(*own_, 7000);
  hooks_.sent.clear();
  hooks_.pendingAction = 4;
  own_->SetCastState(3);  // kind 2, silent with a remembered slot
  RunFor(*own_, 10100);
  EXPECT_TRUE(hooks_.sent.empty());
  EXPECT_EQ(own_->Travel.On, 0);
}

TEST_F(TravelTest, MissingArchivesStillRunOnTime) {
  OpenArchives();  // no picture archive on disk
  own_->SetCastState(2);
  EXPECT_EQ(own_->Action, 5);
  EXPECT_EQ(own_->Travel.Ring, nullptr);
  RunFor(*own_, 3300);
  EXPECT_EQ(hooks_.sent.size(), 1u);
  RunFor(*own_, 7000);
  EXPECT_EQ(hooks_.sent.size(), 1u);
  EXPECT_EQ(own_->Travel.On, 0);
  EXPECT_EQ(menu_.Modal, 0);
}

TEST_F(TravelTest, UnknownKindsDoNotStartAndOtherFiguresEndQuietly) {
  Pictures();
  own_->StartTravelEffect(1, 4);
  EXPECT_EQ(own_->Travel.On, 0);
  own_->SetCastState(9);
  EXPECT_EQ(own_->Travel.On, 0);
  Tqe_Man* other = qe_Mans->GetMan(qe_Mans->AddMan(88));
  other->X = 1400;  // squared distance 1,000,000: no sound
  other->Y = 300;
  other->SetCastState(2);
  EXPECT_EQ(menu_.Modal, 0);
  RunFor(*other, 9900);
  EXPECT_EQ(other->Travel.On, 1);
  RunFor(*other, 200);
  EXPECT_EQ(other->Travel.On, 0);
  EXPECT_TRUE(hooks_.sent.empty());
  // A running effect is not started again by the server.
  own_->SetCastState(2);
  const uint32_t start = own_->Travel.StartTime;
  CurrentTimeMs += 500;
  own_->SetCastState(2);
  EXPECT_EQ(own_->Travel.StartTime, start);
}

TEST_F(TravelTest, RiseAndDrawing) {
  Pictures();
  own_->SetCastState(2);  // kind 1, "乾坤诀"
  RunFor(*own_, 1500);
  // sin(1500 / 3000 x pi / 2) x 100 = 70.7
  EXPECT_EQ(own_->Travel.DrawnY, 300 - 71);
  own_->DrawTravelEffect(100, 100, 0);
  ASSERT_EQ(drawn_.size(), 1u);
  EXPECT_EQ(drawn_[0].y, 200 - 71);
  EXPECT_EQ(drawn_[0].x, 300);
  // The ring is added centred on the base point.
  EXPECT_EQ(qe_ScreenPic.PixelAt(300, 200), 0x0841);
  EXPECT_EQ(qe_ScreenPic.PixelAt(224, 200), 0);
  RunFor(*own_, 1300);  // second picture frame 8: the figure has vanished
  drawn_.clear();
  own_->DrawTravelEffectSmall(100, 100, 0);
  EXPECT_TRUE(drawn_.empty());
}

TEST_F(TravelTest, TransformedFigures) {
  own_->Transformed = 1;
  struct Case {
    int32_t code;
    uint8_t action;
    bool figure;
    int32_t drawnCode;
    int32_t drawnAction;
  };
  own_->SetBodyKind(3);
  for (const Case& c : {Case{41500, 1, false, 3, 1}, Case{500, 8, false, 3, 8}, Case{20001, 7, true, 20001, 2},
                        Case{7, 7, false, 7, 7}}) {
    drawn_.clear();
    own_->ShownFigure = c.code;
    own_->DrawTransformed(0, 0, c.action);
    ASSERT_EQ(drawn_.size(), 1u) << c.code;
    EXPECT_EQ(drawn_[0].figure, c.figure) << c.code;
    EXPECT_EQ(drawn_[0].code, c.drawnCode) << c.code;
    EXPECT_EQ(drawn_[0].action, c.drawnAction) << c.code;
  }
  // 41109 blinks to 41110 once every 200 ms.
  own_->ShownFigure = 41109;
  own_->BlinkTime = CurrentTimeMs;
  std::vector<int32_t> codes;
  for (int i = 0; i < 24; ++i) {
    drawn_.clear();
    CurrentTimeMs += 20;
    own_->DrawTransformedSmall(0, 0, 0);
    codes.push_back(drawn_.at(0).code);
  }
  EXPECT_EQ(std::count(codes.begin(), codes.end(), 41110), 2);
  EXPECT_EQ(codes[10], 41110);
  EXPECT_TRUE(drawn_[0].small);
  drawn_.clear();
  own_->DrawCompanionFigure(0, 0, 7);
  EXPECT_EQ(drawn_.at(0).code, 20507);
  EXPECT_EQ(drawn_[0].x, 350);
  EXPECT_EQ(drawn_[0].y, 275);
  EXPECT_EQ(drawn_[0].action, 2);
}

// The man's own drawing picks the figure: a special look through the transformed drawing, the rising figure
// of a running teleport effect, and the companion figure beside him.
TEST_F(TravelTest, TheManDrawingDrawsSpecialLookTeleportAndCompanion) {
  Tqe_SceneState scene;
  scene.SceneKind = 0;
  Tqe_SceneState* saved = qe_SceneState;
  qe_SceneState = &scene;
  own_->SpecialLook = 1;
  own_->SpecialLookFigure = 10102;
  own_->Draw(100, 100);
  ASSERT_EQ(drawn_.size(), 1u);
  EXPECT_TRUE(drawn_[0].figure);
  EXPECT_EQ(drawn_[0].code, 10102);
  EXPECT_TRUE(drawn_[0].small);  // tile maps draw three-quarter figures
  EXPECT_EQ(drawn_[0].x, 300);
  EXPECT_EQ(drawn_[0].y, 200);

  own_->SpecialLook = 0;
  own_->CompanionFlag = 1;
  drawn_.clear();
  own_->Draw(100, 100);
  ASSERT_EQ(drawn_.size(), 1u);
  EXPECT_EQ(drawn_[0].code, 20507);
  EXPECT_EQ(drawn_[0].x, 250);

  own_->CompanionFlag = 0;
  Pictures();
  own_->SetCastState(2);
  RunFor(*own_, 1500);
  drawn_.clear();
  own_->Draw(100, 100);
  ASSERT_EQ(drawn_.size(), 1u);
  EXPECT_FALSE(drawn_[0].figure);
  EXPECT_EQ(drawn_[0].y, 200 - 71);
  qe_SceneState = saved;
}

TEST_F(TravelTest, AuraLoadsThreeSlotsAndAgainReplacesThem) {
  AddPicture("KongFu3.mrg", "217", SolidPicture(10, 10, 1));
  AddPicture("KongFu.mrg", "117", SolidPicture(12, 12, 1));
  OpenArchives();
  own_->LoadAuraEffect();
  EXPECT_EQ(own_->Auras.Pictures[0]->Width(), 10);
  EXPECT_FALSE(own_->Auras.Pictures[1]->Loaded());  // "218" missing
  EXPECT_EQ(own_->Auras.Pictures[2]->Width(), 12);
  EXPECT_EQ(own_->Auras.Times[2], CurrentTimeMs);
  const Tqe_Mem8bit* first = own_->Auras.Pictures[0].get();
  own_->LoadAuraEffect();
  EXPECT_NE(own_->Auras.Pictures[0].get(), first);
  EXPECT_EQ(own_->Auras.Pictures[0]->Width(), 10);
}

// ---- travel items and destinations

TEST_F(TravelTest, TravelPlacesAndRefusals) {
  EXPECT_EQ(IndexOfTravelPlace("光明顶"), 59);
  EXPECT_EQ(IndexOfTravelPlace("光明顶 "), 0);
  EXPECT_EQ(IndexOfTravelPlace("五毒城"), 75);
  TravelPlaceChosen1(true, "光明顶 ");
  EXPECT_EQ(Notices().back(), "您无法传送到此处");
  EXPECT_TRUE(hooks_.sent.empty());
  TravelPlaceChosen3(true, "扬州");
  EXPECT_EQ(qe_TravelRole.TravelPlace, 6);
  ASSERT_EQ(hooks_.sent.size(), 1u);
  EXPECT_EQ(hooks_.sent[0], std::string("\x99\x22\x03", 3));
  RememberedPointAnswered(true, 1);
  EXPECT_EQ(hooks_.sent.back(), std::string("\x99\x1F\x00", 3));

  struct Case {
    uint16_t map;
    std::function<void()> set;
    const char* notice;  // nullptr: allowed
  };
  Tqe_Horse* horse = reinterpret_cast<Tqe_Horse*>(&menu_);
  const std::vector<Case> cases = {
      {10, [] {}, nullptr},
      {6460, [] {}, nullptr},
      {10332, [] {}, "此场景无法使用此物品"},
      {2, [] {}, "此场景无法使用此物品"},
      {10, [&] { own_->CartId = 3; }, "坐马车时无法使用此物品"},
      {10, [&] { own_->AtSea = 1; }, "坐船时无法使用此物品"},
      {10, [&] { own_->Horse = horse; }, "带马时无法使用此物品"},
      {10, [&] { role_->equipSlots[0].itemCode = static_cast<int16_t>(51020); },
       "运镖时无法使用此物品"},
      {10, [&] { role_->equipSlots[0].itemCode = static_cast<int16_t>(51100); },
       nullptr},
  };
  for (const Case& c : cases) {
    ResetTravelRoleAccess();
    own_->Horse = nullptr;
    own_->CartId = 0;
    own_->AtSea = 0;
    role_->equipSlots[0].itemCode = 0;
    ClearNotices();
    own_->NowMap = c.map;
    c.set();
    EXPECT_EQ(CanUseTravelItem(), c.notice == nullptr) << c.map;
    if (c.notice) {
      EXPECT_EQ(Notices().back(), c.notice) << c.map;
    }
  }
  own_->Horse = nullptr;
  own_->CartId = 0;
  own_->AtSea = 0;
  role_->equipSlots[0].itemCode = 0;
}

}  // namespace
}  // namespace kftest

namespace kftest {
namespace {

TEST_F(TravelTest, TravelMessagesOfFamily185) {
  Pictures();
  Tqe_OKCancelForm ask;
  qe_OKCancelForm = &ask;
  HandleTravelMessage(31, std::string("\x01", 1));
  EXPECT_EQ(Notices().back(), "已成功记忆这个地点");
  HandleTravelMessage(32, std::string("\x00\x00\x05\x00\x06\x00", 6));
  EXPECT_EQ(Notices().back(), "无记忆任何点");
  HandleTravelMessage(32, std::string("\x09\x00\x05\x00\x06\x00", 6));
  EXPECT_EQ(ask.Prompt, "确定要传送到上一个记忆点吗？");
  qe_OKCancelForm = nullptr;
  HandleTravelMessage(33, std::string("\x4D\x00\x00", 3));  // short: dropped
  EXPECT_EQ(own_->Travel.On, 0);
  HandleTravelMessage(33, std::string("\x4D\x00\x00\x00\x02", 5));  // own man 77, server kind 2
  EXPECT_EQ(own_->Travel.On, 1);
  EXPECT_EQ(own_->Travel.Kind, 1);
  EXPECT_EQ(menu_.Modal, 1);
  // The remembered places go whole to the travel memory's choice list (kind 8).
  const auto saved = ItemUseHooks().fillChoiceForm;
  std::string seen;
  ItemUseHooks().fillChoiceForm = [&](int flag, int kind, const std::string& text) {
    seen = std::to_string(flag) + "/" + std::to_string(kind) + ":" + text;
  };
  HandleTravelMessage(48, std::string("\x02\x09\x00", 3));
  EXPECT_EQ(seen, std::string("0/8:\x02\x09\x00", 7));
  ItemUseHooks().fillChoiceForm = saved;
  HandleTravelMessage(48, "x");  // no list filler: nothing happens
}

}  // namespace
}  // namespace kftest
