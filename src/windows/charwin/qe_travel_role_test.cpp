// The travel code's questions answered by the role, the own man, the scene and the cursor.
#include <gtest/gtest.h>

#include "windows/charwin/qe_travel.h"
#include "windows/chat/qe_noteform.h"
#include "core/qe_notice.h"
#include "stage/qe_scene.h"
#include "testsupport/kf_martial_fixture.h"
#include "ui/qe_cursor.h"

namespace kftest {
namespace {

// The game's notices go to the fixture's notice strip.
class NoteFormSink : public Tqe_NoticeSink {
 public:
  void AddNotice(const std::string& text, int colour) override {
    if (qe_NoteForm) qe_NoteForm->AddNotice(text, colour);
  }
  void AddChatLine(const std::string&, uint8_t, bool, int32_t) override {}
};

class TravelRoleTest : public MartialTest {
 protected:
  void SetUp() override {
    MartialTest::SetUp();
    ResetTravelRoleAccess();
    SetNoticeSink(&sink_);
  }
  void TearDown() override {
    DropNoticeSink(&sink_);
    ResetTravelRoleAccess();
    ForgetSceneTable();
    MartialTest::TearDown();
  }
  NoteFormSink sink_;
};

TEST_F(TravelRoleTest, QuestionsAreAnsweredByTheirOwners) {
  EXPECT_FALSE(qe_TravelRole.HasEscortGoods());
  EXPECT_FALSE(qe_TravelRole.RidesCarriage());
  EXPECT_FALSE(qe_TravelRole.AboardBoat());
  EXPECT_FALSE(qe_TravelRole.IsActionForbidden(4));  // no scene
  EXPECT_EQ(qe_TravelRole.ItemShortcutSlot(), 255);  // no cursor
  // Escort cargo in bag list 3, the own man's carriage and boat.
  role_->bag[2][0].itemCode = static_cast<int16_t>(47040);
  role_->listLength[2] = 1;
  EXPECT_TRUE(qe_TravelRole.HasEscortGoods());
  Tqe_Man& own = men_->OwnMan();
  own.CartId = 3;
  EXPECT_TRUE(qe_TravelRole.RidesCarriage());
  own.AtSea = 1;
  EXPECT_TRUE(qe_TravelRole.AboardBoat());
  // The scene forbids action 4 and says so.
  Tqe_SceneCtrl scene(77, "Me");
  qe_SceneCtrl = &scene;
  scene.Forbidden = 1u << 4;
  EXPECT_TRUE(qe_TravelRole.IsActionForbidden(4));
  EXPECT_FALSE(qe_TravelRole.IsActionForbidden(3));
  EXPECT_EQ(Notices().size(), 1u);
  qe_SceneCtrl = nullptr;
  // The cursor's shortcut slot of the item in use, and clearing that slot.
  Tqe_Cursor cursor;
  qe_Cursor = &cursor;
  cursor.ShortcutSlot = 2;
  EXPECT_EQ(qe_TravelRole.ItemShortcutSlot(), 2);
  qe_Cursor = nullptr;
  role_->shortcutSlots[2].itemCode = static_cast<int16_t>(48022);
  qe_TravelRole.RemoveShortcut(2);
  EXPECT_EQ(role_->shortcutSlots[2].itemCode, 0);
  qe_TravelRole.RemoveShortcut(200);  // outside the bar: nothing
  // Map names come from the scene table.
  SetSceneTable({{1001, 0, "扬州", 1, 0, 0, 0}});
  EXPECT_EQ(qe_TravelRole.MapName(1001), "扬州");
  EXPECT_EQ(qe_TravelRole.MapName(1002), "");
}

}  // namespace
}  // namespace kftest
