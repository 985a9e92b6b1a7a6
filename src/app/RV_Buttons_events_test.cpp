// The fight's role handlers on the dispatcher: the events message reaches them through the stage
// controller's handler chain.
#include <string>

#include "core/qe_dispatch.h"
#include "fight/RV_Buttons.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_testfixture.h"
#include "role/qe_hudstate.h"
#include "testsupport/short_body.h"
#include "testsupport/test_stage.h"

namespace {

class FightButtonTest : public FightTest {
 protected:
  // The command bar's and the control panel's state (each points its pointer at itself while it lives).
  Tqe_CommandBarState commandForm;
  Tqe_ControlPanelState controlForm;
};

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
  EXPECT_TRUE(testkit::ShortBody([&] { send(std::string("\xBD", 1)); })) << "no peace state: the body is short";
  EXPECT_EQ(commandForm.PeaceState, 2);
  EXPECT_EQ(passedOn, 0);
  send(std::string("\xBE\x01", 2));
  EXPECT_EQ(passedOn, 1);
  EXPECT_EQ(commandForm.PeaceState, 2);
  DispatchTable()[169].Handler = saved;
}

}  // namespace
