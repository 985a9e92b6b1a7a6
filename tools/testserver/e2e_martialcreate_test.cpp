// The self-created arts over real TCP on the sample data: the account "selfart" meets the first set's
// needs and the server opens the creation: the creation window shows at (280, 130); the player picks the
// ordinary art in its list and goes on to the category step, whose cancel button closes it without a
// request. The server's light preview (sub-code 9) puts the demonstration panel on the screen, and the end
// of the creation (sub-code 10) takes it away.
#include <gtest/gtest.h>

#include <string>

#include "e2e_sample_fixture.h"

namespace {

class E2eMartialCreateTest : public e2e::SampleGameTest {
 protected:
  static constexpr uint16_t kWindowBody = 0x52AA;  // the sample creation window's colour
  static constexpr uint16_t kListBody = 0xDEDB;    // the sample choice list's colour
  static constexpr uint16_t kPanelBody = 0x4A49;   // the sample demonstration panel's colour
  bool WindowShown() const { return FramePixel(280 + 10, 130 + 160) == kWindowBody; }
};

TEST_F(E2eMartialCreateTest, CreationWindowStepsAndThePreviewPanel) {
  LogIn("selfart");
  ASSERT_TRUE(RunUntil([&] { return WindowShown(); }, 5000)) << "step 1 at (280, 130)";
  // The drop-down button opens the list at the window's corner plus (44, 105); its first line is the
  // ordinary art.
  Click(280 + 213 + 8, 130 + 86 + 10);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(280 + 44 + 160, 130 + 105 + 60) == kListBody; }));
  Click(280 + 44 + 20, 130 + 105 + 22 + 8);
  Wait(3);
  Click(280 + 67 + 24, 130 + 135 + 10);  // OK: step 2 in the same place
  Wait(3);
  EXPECT_TRUE(WindowShown()) << "step 2";
  Click(280 + 157 + 24, 130 + 135 + 10);  // cancel
  ASSERT_TRUE(RunUntil([&] { return !WindowShown(); }));
  EXPECT_TRUE(Seen(0x96).empty()) << "the cancel of steps 1 and 2 sends nothing";

  // The server's preview of another player's combined art, then the end of the creation.
  const std::string preview{'\x09', '\x3F', '\x42', '\x0F', '\x00', '\x00', '\x00', '\x00', '\x00',
                            '\x05', '\x55', '\x0A', '\x5A', '\x03'};
  server_->Push(182, preview);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(565 + 100, 10 + 200) == kPanelBody; })) << "the demonstration panel";
  server_->Push(182, std::string{'\x0A', '\x01'});
  ASSERT_TRUE(RunUntil([&] { return FramePixel(565 + 100, 10 + 200) != kPanelBody; })) << "the creation ended";
}

}  // namespace
