// The house's item cabinet and book case: the grant, contents, store and take answers of kind 187, the
// store refusals, the requests with the object number, the book case's manual places, and short bodies.
#include "features/housing/mef_home_cabinet.h"

#include <gtest/gtest.h>

#include <string>

#include "core/qe_dispatch.h"
#include "features/housing/mef_home_ctrl.h"
#include "features/housing/qe_housing.h"
#include "testsupport/role_fixture.h"
#include "testsupport/temp_dir.h"
#include "testsupport/test_session.h"
#include "testsupport/warning_log_capture.h"
#include "ui/qe_scroll.h"

namespace {

std::string CbB(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}
std::string CbW(uint16_t v) { return CbB({v & 0xFF, v >> 8}); }
// One contents entry of 187/6: code, amount, variant.
std::string CbEntry(uint16_t code, uint16_t amount, uint8_t variant) { return CbW(code) + CbW(amount) + CbB({variant}); }

class HomeCabinetTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    ClearDispatchHandlers();
    RegisterHousingFeature();
    // Object 3 is a large cabinet, 5 a small one, 1 a large book case, 2 a small one, 4 a bed.
    Tmef_homeHandle::FurnitureKindHook = [](uint8_t index) {
      static constexpr int kinds[] = {10, 14, 3, 30, 6};
      return index < 5 ? kinds[index] : 0;
    };
  }
  void TearDown() override {
    FreeHousingWindows();
    Tmef_homeHandle::FurnitureKindHook = nullptr;
    ClearDispatchHandlers();
    RoleFixture::TearDown();
  }
  void Furniture(const std::string& body) { DispatchMessage(session, 187, body); }
  bool Noticed(const std::string& text) const {
    for (const auto& n : notices)
      if (n.first == text) return true;
    return false;
  }
  // Presses an icon and lets it go (where does not matter).
  static void Press(TCabinetIcon* icon) {
    icon->Paint();
    icon->MouseDown(0, 0, 0);
    icon->MouseUp(0, 0, 0);
  }
  testkit::TTestSession session;
  testkit::TempDir dir;
};

TEST_F(HomeCabinetTest, ItemCabinetOpensStoresTakesAndCloses) {
  Furniture(CbB({5, 3, 1}));
  ASSERT_NE(qe_PlayerBoxHandle, nullptr);
  ASSERT_NE(qe_PlayerBoxItemForm, nullptr);
  EXPECT_TRUE(qe_PlayerBoxItemForm->Visible);
  EXPECT_EQ(Sent(0x9D), std::vector<std::string>{CbB({0x9D, 6, 3})});
  EXPECT_EQ(HomeHandle().FurnitureNumber, 3);

  Furniture(CbB({6, 3}) + CbEntry(11001, 2, 7) + CbEntry(11002, 1, 0));
  EXPECT_EQ(qe_PlayerBoxHandle->Count, 2);
  EXPECT_EQ(qe_PlayerBoxHandle->Place(1, 0)->ItemCode, 11002);
  EXPECT_EQ(qe_PlayerBoxItemForm->CabinetBar->Max, 4);  // forty places: four rows of scrolling

  // Tab 3 refuses 48012, 48013, 48015 and manuals; 48014 is stored into the first empty place.
  Put(3, 0, 48013);
  Put(3, 1, 48014, 0, 4, 9);
  Put(3, 2, 57001);
  SOV_PlayerBoxItemForm& w = *qe_PlayerBoxItemForm;
  w.SelectTab(3);
  hooks.sent.clear();
  Press(w.BagIcons[0]);
  EXPECT_TRUE(Noticed("此物品不可存放"));
  Press(w.BagIcons[2]);
  EXPECT_TRUE(Noticed("秘笈手札只能存放于书柜"));
  EXPECT_TRUE(Sent(0x9D).empty());
  Press(w.BagIcons[1]);
  EXPECT_EQ(Sent(0x9D), std::vector<std::string>{CbB({0x9D, 7, 3}) + CbEntry(48014, 4, 9)});
  EXPECT_EQ(qe_PlayerBoxHandle->Count, 3);
  EXPECT_EQ(qe_PlayerBoxHandle->Place(2, 0)->ItemCode, 48014);

  // Taking sends the place's item and empties it; the count falls with the server's answer.
  hooks.sent.clear();
  Press(w.CabinetIcons[0]);
  EXPECT_EQ(Sent(0x9D), std::vector<std::string>{CbB({0x9D, 8, 3}) + CbEntry(11001, 2, 7)});
  EXPECT_EQ(qe_PlayerBoxHandle->Place(0, 0)->ItemCode, 0);
  EXPECT_EQ(qe_PlayerBoxHandle->Count, 3);
  Furniture(CbB({8, 3}) + CbEntry(11001, 2, 7));
  EXPECT_EQ(qe_PlayerBoxHandle->Count, 2);
  EXPECT_TRUE(Noticed("您已经成功提出长剑"));
  Furniture(CbB({7, 3}) + CbW(48014) + CbW(4));
  EXPECT_TRUE(Noticed("您已经成功存入"));

  // An empty place starts nothing and sends nothing.
  hooks.sent.clear();
  Press(w.CabinetIcons[0]);
  EXPECT_TRUE(Sent(0x9D).empty());

  // The close box: the handle goes, then the close request.
  for (int i = 0; i < w.Children.Count(); ++i)
    if (auto* b = dynamic_cast<Tqe_Button*>(w.Children.Get(i)); b && b->Left == 570 && b->OnClick) {
      b->OnClick();
      break;
    }
  EXPECT_EQ(qe_PlayerBoxHandle, nullptr);
  EXPECT_EQ(qe_PlayerBoxItemForm, nullptr);
  EXPECT_EQ(Sent(0x9D), std::vector<std::string>{CbB({0x9D, 0x0E, 3})});
}

TEST_F(HomeCabinetTest, FullCabinetAndSmallCabinet) {
  Furniture(CbB({5, 5, 1}));
  std::string body = CbB({6, 5});
  for (int i = 0; i < 41; ++i) body += CbEntry(11001, 1, 0);
  {
    testkit::WarningLogInFolder log(dir.Path());
    Furniture(body);  // the 41st entry has no place
    EXPECT_NE(log.Text().find("forty places"), std::string::npos);
  }
  EXPECT_EQ(qe_PlayerBoxHandle->Count, 40);
  EXPECT_EQ(qe_PlayerBoxItemForm->CabinetBar->Max, 0);  // twenty places, no scrolling
  Put(1, 0, 11002);
  hooks.sent.clear();
  Press(qe_PlayerBoxItemForm->BagIcons[0]);
  EXPECT_TRUE(Sent(0x9D).empty());  // forty stored: nothing happens
}

TEST_F(HomeCabinetTest, GrantAnswersAndShortBodies) {
  players.GetPlayer(players.AddPlayer(4242))->SetName("Other");
  Furniture(CbB({5, 3, 2}) + CbW(4242) + CbW(0));
  EXPECT_TRUE(Noticed("Other正在使用此家俱"));
  Furniture(CbB({5, 3, 3}));
  EXPECT_TRUE(Noticed("您无权使用此柜"));
  EXPECT_EQ(qe_PlayerBoxHandle, nullptr);

  const std::string bad[] = {CbB({5}), CbB({5, 3}), CbB({5, 3, 2, 1}), CbB({5, 4, 1}), CbB({6}),
                             CbB({6, 3, 1, 2}), CbB({7, 3, 1}), CbB({8, 3, 1, 0, 1})};
  testkit::WarningLogInFolder log(dir.Path());
  for (const std::string& b : bad) Furniture(b);
  EXPECT_EQ(log.Count("message 187 "), static_cast<int>(std::size(bad)));
  EXPECT_EQ(qe_PlayerBoxHandle, nullptr);
  EXPECT_TRUE(Sent(0x9D).empty());
}

TEST_F(HomeCabinetTest, BookCaseOffersTheFirstSixManualsOfBagListThree) {
  const uint16_t codes[] = {57001, 11001, 33557, 33635, 57002, 57003, 57004, 57005};
  for (int i = 0; i < 8; ++i) Put(3, i, codes[i], 0, 1, static_cast<uint8_t>(i));
  struct {
    int code;
    bool manual;
  } cases[] = {{57000, false}, {57700, false}, {33557, true}, {33635, true}, {56001, true}, {33552, false}};
  for (const auto& c : cases) EXPECT_EQ(SOV_PlayerBookHandle::IsManual(c.code), c.manual) << c.code;

  Furniture(CbB({5, 2, 1}));  // kind 14: a small book case
  ASSERT_NE(qe_PlayerBookHandle, nullptr);
  const auto& m = qe_PlayerBookHandle->Manuals;
  EXPECT_EQ(m[0].ItemCode, 57001);
  EXPECT_EQ(m[1].ItemCode, 33557);
  EXPECT_EQ(m[5].ItemCode, 57004);  // 57005 is the seventh manual
  Furniture(CbB({6, 2}) + CbEntry(56002, 1, 0));
  EXPECT_EQ(qe_PlayerBookItemForm->CaseBar->Max, 0);

  hooks.sent.clear();
  Press(qe_PlayerBookItemForm->ManualIcons[1]);
  EXPECT_EQ(Sent(0x9D), std::vector<std::string>{CbB({0x9D, 7, 2}) + CbEntry(33557, 1, 2)});
  EXPECT_EQ(m[1].ItemCode, 0);
  EXPECT_EQ(qe_PlayerBookHandle->Count, 2);

  // A confirmed take refills the first empty manual place.
  Furniture(CbB({8, 2}) + CbEntry(56002, 1, 0));
  EXPECT_EQ(m[1].ItemCode, 56002);
  EXPECT_EQ(qe_PlayerBookHandle->Count, 1);
}

}  // namespace
