#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/qe_wiring_sea.h"
#include "core/DGL_DirtyWord.h"
#include "features/sea/Vor_BuildStock.h"
#include "windows/chat/qe_chathooks.h"
#include "windows/charwin/qe_itemform.h"
#include "windows/hud/qe_ctrl_shortcut.h"
#include "windows/hud/qe_hud.h"
#include "net/qe_comm.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "world/qe_players.h"
#include "role/qe_role.h"
#include "role/qe_rolerecords.h"
#include "windows/chat/qe_dlgbutton.h"
#include "core/qe_gameset.h"
#include "windows/chat/qe_noteform.h"
#include "testsupport/sender_fakes.h"
#include "testsupport/stage_fixture.h"
#include "ui/qe_editor.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

namespace {

// The game stage with the own character "Hero" and the control panel.
class ChatLineTest : public testkit::GameStageTest {
 protected:
  void SetUp() override {
    GameStageTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(qe_ControlForm, nullptr);
    qe_Role->Name = "Hero";
    panel_ = qe_ControlForm;
    panel_->lastChatTime = 0;
  }
  void Type(const std::string& text, int channel) {
    panel_->SelectChannel(channel);
    panel_->ChatEditor->SetText(text);
    panel_->SubmitChat();
  }

  Tqe_ControlForm* panel_ = nullptr;
};

TEST_F(ChatLineTest, StartsOnTheWhisperChannel) { EXPECT_EQ(panel_->Channel(), 2); }

TEST_F(ChatLineTest, PaceOfTwoSeconds) {
  Type("one", 2);
  ASSERT_EQ(hooks_.sent.size(), 1u);
  CurrentTimeMs += 1999;
  Type("two", 2);
  EXPECT_EQ(hooks_.sent.size(), 1u);
  EXPECT_EQ(panel_->ChatEditor->RawText, "two");  // kept in the editor
  CurrentTimeMs += 1;
  panel_->SubmitChat();
  EXPECT_EQ(hooks_.sent.size(), 2u);
  EXPECT_EQ(panel_->ChatEditor->RawText, "");
}

TEST_F(ChatLineTest, WhisperWithNobodyNearCarriesTheLinkBlock) {
  panel_->ChatEditor->SetText("hi");
  panel_->ChatEditor->LinkCount = 1;
  panel_->ChatEditor->Links[0].Raw = {1, 2, 3, 4, 5};
  panel_->SelectChannel(2);
  panel_->SubmitChat();
  ASSERT_EQ(hooks_.sent.size(), 1u);
  EXPECT_EQ(hooks_.sent[0], std::string("\x04\x00\x01\x01\x02\x03\x04\x05hi", 10));
  ASSERT_FALSE(qe_NoteForm->Lines.empty());
  EXPECT_NE(qe_NoteForm->Lines.back().find("Hero: hi"), std::string::npos) << qe_NoteForm->Lines.back();
}

TEST_F(ChatLineTest, FourthEqualWorldLineIsRefused) {
  for (int i = 0; i < 3; ++i) {
    Type("卖剑", 0);
    CurrentTimeMs += 2000;
  }
  EXPECT_EQ(hooks_.sent.size(), 3u);
  Type("卖剑", 0);
  EXPECT_EQ(hooks_.sent.size(), 3u);
  EXPECT_EQ(LastNotice(), "换个话题吧");
  EXPECT_EQ(panel_->ChatEditor->RawText, "卖剑");
  CurrentTimeMs += 2000;
  Type("买刀", 0);
  EXPECT_EQ(hooks_.sent.size(), 4u);
  EXPECT_EQ(hooks_.sent.back(), std::string("\x02\x01\x00", 3) + "买刀");
}

TEST_F(ChatLineTest, StunAndEmptyLinesStop) {
  qe_Role->status[9] = 70;
  Type("a", 2);
  EXPECT_EQ(hooks_.sent.size(), 1u);
  CurrentTimeMs += 2000;
  qe_Role->status[9] = 71;
  Type("b", 2);
  EXPECT_EQ(hooks_.sent.size(), 1u);
  EXPECT_EQ(LastNotice(), "昏迷中......");
  qe_Role->status[9] = 0;
  Type("", 2);
  EXPECT_EQ(hooks_.sent.size(), 1u);
}

TEST_F(ChatLineTest, PrivateAndSectRefusals) {
  Type("x", 1);
  EXPECT_EQ(LastNotice(), "未选定交谈对象");
  CurrentTimeMs += 2000;
  panel_->TalkTarget = 4242;
  Type("x", 1);
  EXPECT_EQ(LastNotice(), "此人不在线上");
  EXPECT_TRUE(hooks_.sent.empty());
}

// The channels that need a sect, an organisation, a team or a chosen friend say why a line does not go, and
// keep what the player typed.
TEST_F(ChatLineTest, MembershipChannelsSayWhyAndKeepTheLine) {
  const struct {
    int channel;
    const char* why;
  } cases[] = {{3, "尚无门派"}, {4, "你未加入组织"}, {5, "你尚未加入队伍"}, {6, "请在好友名单设定交谈的朋友"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.channel);
    CurrentTimeMs += 2000;
    Type("江湖见", c.channel);
    EXPECT_EQ(LastNotice(), c.why);
    EXPECT_EQ(panel_->ChatEditor->RawText, "江湖见");
  }
  EXPECT_TRUE(hooks_.sent.empty());
}

TEST_F(ChatLineTest, HistoryWrapsAtTwenty) {
  for (int i = 0; i < 21; ++i) {
    Type("line" + std::to_string(i), 2);
    CurrentTimeMs += 2000;
  }
  EXPECT_EQ(panel_->historyIndex, 1);
  EXPECT_EQ(panel_->chatHistory[0], "line20");
  panel_->historyIndex = 0;
  panel_->RecallOlderLine();
  EXPECT_EQ(panel_->ChatEditor->RawText, "line19");
}

TEST_F(ChatLineTest, SpecialSettingsRequestAndReconnectPasswordInMemory) {
  Tqe_SpecialForm form;
  form.LoadToggles();
  form.toggles[22] = 1;
  form.toggles[1] = 1;
  const std::string pairs = form.OptionPairs();
  ASSERT_EQ(pairs.size(), 24u);
  EXPECT_EQ(pairs.substr(0, 2), std::string("\x07\x01", 2));
  EXPECT_EQ(pairs.substr(18, 2), std::string("\x0E\x02", 2));  // NPC special skills on: 2
  form.ApplySettings();
  ASSERT_EQ(hooks_.sent.size(), 1u);
  EXPECT_EQ(hooks_.sent[0].size(), 25u);
  EXPECT_EQ(hooks_.sent[0][0], '$');
  EXPECT_EQ(qe_GameSet->Options[81], 1);
  // Flipped and not applied: opening again shows the saved options.
  const uint8_t saved = form.toggles[3];
  form.toggles[3] ^= 1;
  form.LoadToggles();
  EXPECT_EQ(form.toggles[3], saved);
  // The reconnect password: upper-cased, in the stage controller's memory only.
  form.OnPasswordEntered(true, "secret9");
  EXPECT_EQ(stage_->ReconnectPassword, "SECRET9");
  form.toggles[21] = 1;
  form.OnPasswordEntered(false, "");
  EXPECT_EQ(form.toggles[21], 0);
}

TEST(ChatFilter, CutsWholeCharactersOnly) {
  DGL_DirtyWord words;
  words.Words = {"坏蛋", "AB"};
  DGL_DirtyWord* saved = qe_DirtyWord;
  qe_DirtyWord = &words;
  EXPECT_EQ(Tqe_ControlForm::FilterBadWords("你坏蛋坏蛋好", "你坏蛋坏蛋好"), "你好");
  EXPECT_EQ(Tqe_ControlForm::FilterBadWords("xABy", "XABY"), "xy");
  EXPECT_EQ(Tqe_ControlForm::FilterBadWords("xaby", "XABY"), "xaby");  // the given text holds no listed word
  EXPECT_EQ(Tqe_ControlForm::FilterBadWords("平安", "平安"), "平安");
  // "\xBB\xB5" + "\xB5\xB0" holds the bytes of "坏蛋"'s halves out of step: no cut inside a character.
  const std::string shifted = std::string("\xC4\xBB") + "坏" + "x";
  EXPECT_EQ(Tqe_ControlForm::FilterBadWords(shifted, shifted), shifted);
  qe_DirtyWord = saved;
}

}  // namespace

namespace {

TEST_F(ChatLineTest, PrivateChannelAsksForTheTargetByName) {
  ASSERT_NE(qe_SelectTalkerForm, nullptr);
  ASSERT_NE(qe_PlayerManager, nullptr);
  panel_->SelectChannel(1);
  EXPECT_TRUE(qe_SelectTalkerForm->Visible);
  const int32_t slot = qe_PlayerManager->AddPlayer(4242);
  qe_PlayerManager->GetPlayer(slot)->SetName("Lin");
  panel_->SetTalkTargetByName(true, "Nobody");
  EXPECT_EQ(LastNotice(), "Nobody 不在游戏中");
  EXPECT_NE(panel_->TalkTarget, 4242);
  qe_SelectTalkerForm->NameEditor->SetText("lin");  // names match without case
  uint16_t key = 13;
  qe_SelectTalkerForm->NameEditor->OnEnter(key, 0);
  EXPECT_FALSE(qe_SelectTalkerForm->Visible);
  EXPECT_EQ(panel_->TalkTarget, 4242);
  EXPECT_EQ(panel_->Channel(), 1);
}

}  // namespace

namespace {

TEST_F(ChatLineTest, SystemMenuSwitchesAndOpensItsWindows) {
  ASSERT_NE(qe_SysForm, nullptr);
  EXPECT_EQ(qe_SysForm->Buttons[5]->Left, 282);  // the right column begins with the password
  EXPECT_EQ(qe_SysForm->Buttons[9]->Top, 103 + 57 * 4);
  const uint8_t music = qe_GameSet->MusicOn;
  qe_SysForm->ToggleMusic();
  EXPECT_EQ(LastNotice(), music ? "音乐关闭" : "音乐打开");
  const uint8_t sound = qe_GameSet->Options[Tqe_GameSet::kOptSound];
  qe_SysForm->ToggleSound();
  EXPECT_EQ(LastNotice(), sound ? "音效关闭" : "音效打开");
  if (qe_Mans && qe_Mans->MyRole) {
    qe_Mans->MyRole->NowMap = 1802;
    qe_SysForm->OpenChangePassword();
    EXPECT_EQ(LastNotice(), "狱中不能使用任何指令");
  }
}

}  // namespace

namespace {

TEST_F(ChatLineTest, TheGameStageLendsTheRoleItsMatchFlagAndBagWindow) {
  // The role reads the match flag from the records the stage controller keeps for it: the bag refuses to
  // drop an item while a match runs.
  ASSERT_TRUE(qe_RoleRecords != nullptr);
  qe_Role->bag[0][0].itemCode = 1001;
  qe_Role->listLength[0] = 1;
  stage_->MatchFlag = 1;
  qe_Role->DropBagItem(1, 0);
  EXPECT_TRUE(LastNotice() == "比赛中无法丢弃物品");
  EXPECT_FALSE(RoleHooks().fightExists());
  stage_->MatchFlag = 0;
  EXPECT_FALSE(qe_RoleRecords->MatchFlag != 0);
  qe_Role->bag[0][0].itemCode = 0;
  qe_Role->listLength[0] = 0;
  ASSERT_NE(qe_ItemForm, nullptr);
  qe_ItemForm->Show();
  EXPECT_TRUE(RoleHooks().bagWindowFirstMode());
  RoleHooks().hideAndRefreshBagWindow();
  EXPECT_FALSE(qe_ItemForm->Visible);
}

}  // namespace

namespace {

// The restricted mode of the connection: world chat costs water above 100 combat experience, the
// organisation channel needs water, the team channel is open to all, the whisper hides the name and the
// last two channels send nothing.
class RestrictedChatTest : public ChatLineTest {
 protected:
  void SetUp() override {
    ChatLineTest::SetUp();
    comm_.AlternateSessionFlag = true;
    saved_ = qe_Commute;
    qe_Commute = &comm_;
  }
  void TearDown() override {
    qe_Commute = saved_;
    Tqe_ControlForm::ManWaterExemptHook = nullptr;
    qe_ShortcutEffects.waterDay = 0;
    ChatLineTest::TearDown();
  }
  Tqe_Commute comm_;
  Tqe_Commute* saved_ = nullptr;
};

TEST_F(RestrictedChatTest, WaterRuleOfWorldAndOrganisationChat) {
  struct Case {
    const char* name;
    int channel;
    uint32_t experience;
    uint8_t water;
    int spare;  // 0 none, 1 keeps sustenance full, 2 one-day water, 3 the man's exempt word
    bool sent;
    uint8_t waterAfter;
  };
  const Case cases[] = {
      {"world, experience 100, no water", 0, 100, 0, 0, true, 0},
      {"world, experience 101, water 4", 0, 101, 4, 0, false, 4},
      {"world, experience 101, water 5", 0, 101, 5, 0, true, 0},
      {"world, experience 101, water 9", 0, 101, 9, 0, true, 4},
      {"world, exempt without water", 0, 5000, 0, 1, true, 0},
      {"world, one-day water", 0, 5000, 9, 2, true, 9},
      {"world, the man's exempt word", 0, 5000, 9, 3, true, 9},
      {"world, the man's exempt word is no exemption", 0, 5000, 4, 3, false, 4},
      {"organisation, water 1", 4, 5000, 1, 0, false, 1},
      {"organisation, water 2: none taken", 4, 5000, 2, 0, true, 2},
      {"organisation, exempt", 4, 5000, 0, 1, true, 0},
  };
  qe_Role->SetOrganizationId(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hooks_.sent.clear();
    qe_Role->combatExperience = c.experience;
    qe_Role->sustenance = c.water;
    qe_Role->keepSustenanceFull = c.spare == 1 ? 1 : 0;
    qe_ShortcutEffects.waterDay = c.spare == 2 ? 1 : 0;
    Tqe_ControlForm::ManWaterExemptHook = nullptr;
    if (c.spare == 3) Tqe_ControlForm::ManWaterExemptHook = [] { return uint16_t{1}; };
    qe_GameSet->LastChatText.clear();
    const std::string line = "water" + std::to_string(c.water);
    Type(line, c.channel);
    CurrentTimeMs += 2000;
    ASSERT_EQ(hooks_.sent.size(), c.sent ? 1u : 0u);
    if (c.sent)
      EXPECT_EQ(hooks_.sent[0], std::string("\x02", 1) + (c.channel == 0 ? '\x01' : '\x05') +
                                    std::string(1, '\0') + line);
    else
      EXPECT_EQ(LastNotice(), "饮水度不足");
    EXPECT_EQ(qe_Role->sustenance, c.waterAfter);
    // A refusal still ends the line: it goes to the history and the editor is cleared.
    EXPECT_EQ(panel_->ChatEditor->RawText, "");
    EXPECT_EQ(panel_->chatHistory[static_cast<size_t>((panel_->historyIndex + 19) % 20)], line);
  }
}

TEST_F(RestrictedChatTest, ChannelsThatDifferFromTheNormalMode) {
  qe_Role->Name = "Hero";
  // The whisper hides the sender's name in the echo.
  Type("hi", 2);
  ASSERT_EQ(hooks_.sent.size(), 1u);
  EXPECT_EQ(hooks_.sent[0], std::string("\x04\x00\x00hi", 5));
  ASSERT_FALSE(qe_NoteForm->Lines.empty());
  EXPECT_NE(qe_NoteForm->Lines.back().find("<轻>蒙面人: hi"), std::string::npos) << qe_NoteForm->Lines.back();
  EXPECT_EQ(qe_NoteForm->Lines.back().find("Hero"), std::string::npos);
  // The team channel sends without a team.
  CurrentTimeMs += 2000;
  hooks_.sent.clear();
  Type("team", 5);
  ASSERT_EQ(hooks_.sent.size(), 1u);
  EXPECT_EQ(hooks_.sent[0], std::string("\x02\x06\x00team", 7));
  // Customer service and the ninth channel send nothing, yet the line is taken.
  for (int channel : {7, 8}) {
    CurrentTimeMs += 2000;
    hooks_.sent.clear();
    panel_->ChannelButton->Index = channel;
    panel_->ChatEditor->SetText("gm");
    panel_->SubmitChat();
    EXPECT_TRUE(hooks_.sent.empty()) << channel;
    EXPECT_EQ(panel_->ChatEditor->RawText, "") << channel;
  }
  // With the alternate server as well, the restricted mode rules: world chat is a channel request.
  comm_.UseAlternateServer = true;
  CurrentTimeMs += 2000;
  hooks_.sent.clear();
  qe_Role->combatExperience = 0;
  Type("both", 0);
  comm_.UseAlternateServer = false;
  ASSERT_EQ(hooks_.sent.size(), 1u);
  EXPECT_EQ(hooks_.sent[0][0], '\x02');
}

// In the normal mode the one-day water spares the sect chat's cost; without a spare it takes 2.
TEST_F(ChatLineTest, SectChatWaterCostIsSparedByTheOneDayWater) {
  qe_Role->SetSectId(3);
  qe_Role->sustenance = 10;
  Type("s1", 3);
  EXPECT_EQ(qe_Role->sustenance, 8);
  CurrentTimeMs += 2000;
  qe_ShortcutEffects.waterDay = 1;
  Type("s2", 3);
  qe_ShortcutEffects.waterDay = 0;
  EXPECT_EQ(qe_Role->sustenance, 8);
  EXPECT_EQ(hooks_.sent.size(), 2u);
}

}  // namespace

namespace {

// Toggle 26 (the material filter) opens the child management panel on its filter page when it is turned
// on and no such panel exists; turning it off or an existing panel opens nothing.
TEST_F(ChatLineTest, MaterialFilterToggleOpensTheFilterPageOnce) {
  struct Case {
    const char* name;
    uint8_t before;
    bool panelExists;
    int opened;
  };
  const Case cases[] = {
      {"turned on, no panel", 0, false, 1},
      {"turned on, panel exists", 0, true, 0},
      {"turned off", 1, false, 0},
  };
  Tqe_SpecialForm form;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int opened = 0;
    Tqe_SpecialForm::ChildMenuExistsHook = [&] { return c.panelExists; };
    Tqe_SpecialForm::OpenMaterialFilterPageHook = [&] { ++opened; };
    form.toggles[26] = c.before;
    const plat::Rect r = Tqe_SpecialForm::ToggleRect(26);
    form.ClickAt(form.Left + r.left + 2, form.Top + r.top + 2);
    EXPECT_EQ(form.toggles[26], c.before ? 0 : 1);
    EXPECT_EQ(opened, c.opened);
  }
  Tqe_SpecialForm::ChildMenuExistsHook = nullptr;
  Tqe_SpecialForm::OpenMaterialFilterPageHook = nullptr;
  // Without the hooks the toggle still flips and its option is saved.
  form.toggles[26] = 0;
  const plat::Rect r = Tqe_SpecialForm::ToggleRect(26);
  form.ClickAt(form.Left + r.left + 2, form.Top + r.top + 2);
  form.SaveToggles();
  EXPECT_EQ(qe_GameSet->Options[86], 1);
  qe_GameSet->Options[86] = 0;
}

}  // namespace

namespace {

TEST_F(ChatLineTest, WhisperInsideACartPutsTheLinksFirstAndShowsTheBubble) {
  ASSERT_NE(qe_ManManager->MyRole, nullptr);
  struct Case {
    uint16_t vehicle;
    bool riding;
    std::string want;
  } cases[] = {
      // Riding: 04, links, count, the passengers; not riding (or no cart code): the men around (none here).
      {5, true, std::string("\x04\x01\x01\x02\x03\x04\x05\x02\x07\x00\x00\x00\x09\x00\x00\x00hi", 18)},
      {5, false, std::string("\x04\x00\x01\x01\x02\x03\x04\x05hi", 10)},
      {0, true, std::string("\x04\x00\x01\x01\x02\x03\x04\x05hi", 10)},
  };
  for (const Case& c : cases) {
    qe_Role->vehicleCode = c.vehicle;
    Tqe_ControlForm::CartFellowPassengersHook = [&](std::vector<int32_t>& ids) {
      ids = {7, 9};
      return c.riding;
    };
    hooks_.sent.clear();
    qe_ManManager->MyRole->BubbleText.clear();
    panel_->ChatEditor->SetText("hi");
    panel_->ChatEditor->LinkCount = 1;
    panel_->ChatEditor->Links[0].Raw = {1, 2, 3, 4, 5};
    panel_->SelectChannel(2);
    panel_->SubmitChat();
    CurrentTimeMs += 2000;
    ASSERT_EQ(hooks_.sent.size(), 1u) << c.vehicle << c.riding;
    EXPECT_EQ(testkit::FakeSendHooks::Hex(hooks_.sent[0]), testkit::FakeSendHooks::Hex(c.want));
    EXPECT_EQ(qe_ManManager->MyRole->BubbleText, "hi");
  }
  Tqe_ControlForm::CartFellowPassengersHook = nullptr;
  qe_Role->vehicleCode = 0;
}

TEST_F(ChatLineTest, JailMapsOfTheCommandTableRefuseTheOpenChannels) {
  ASSERT_NE(qe_ManManager->MyRole, nullptr);
  qe_ManManager->MyRole->NowMap = 1802;
  Type("x", 0);
  EXPECT_EQ(LastNotice(), "被关在监狱内的玩家，仅能使用\"传音入密\",\"轻声细语\"和\"好友交谈\"频道");
  EXPECT_TRUE(hooks_.sent.empty());
  CurrentTimeMs += 2000;
  Type("x", 2);
  EXPECT_EQ(hooks_.sent.size(), 1u);
  CurrentTimeMs += 2000;
  qe_ManManager->MyRole->NowMap = 1803;
  Type("y", 0);
  EXPECT_EQ(hooks_.sent.size(), 2u);
}

TEST_F(ChatLineTest, AShownBoatWindowTakesTheTalkTarget) {
  const int32_t slot = qe_PlayerManager->AddPlayer(4242);
  qe_PlayerManager->GetPlayer(slot)->SetName("Lin");
  std::vector<std::string> boat;
  Tqe_ControlForm::BoatTalkTargetHook = [&](int32_t id, const std::string& name) {
    boat.push_back(std::to_string(id) + ":" + name);
    return true;
  };
  panel_->SetTalkTarget(4242);
  panel_->SetTalkTargetByName(true, "Lin");
  EXPECT_EQ(boat, (std::vector<std::string>{"4242:", "0:Lin"}));
  EXPECT_EQ(panel_->TalkTarget, 0);
  Tqe_ControlForm::BoatTalkTargetHook = [](int32_t, const std::string&) { return false; };  // not shown
  panel_->SetTalkTarget(4242);
  EXPECT_EQ(panel_->TalkTarget, 4242);
  Tqe_ControlForm::BoatTalkTargetHook = nullptr;
}

// The whisper-target prompt hands its name to a ship panel first; the control panel keeps its target.
TEST_F(ChatLineTest, TheWhisperPromptGoesToAShipPanelFirst) {
  const int32_t slot = qe_PlayerManager->AddPlayer(4242);
  qe_PlayerManager->GetPlayer(slot)->SetName("Lin");
  std::vector<std::string> ship;
  ChatHooks().shipTalkTargetByName = [&](bool, const std::string& name) {
    ship.push_back(name);
    return true;
  };
  panel_->SelectChannel(1);
  qe_SelectTalkerForm->NameEditor->SetText("lin");
  uint16_t key = 13;
  qe_SelectTalkerForm->NameEditor->OnEnter(key, 0);
  EXPECT_EQ(ship, (std::vector<std::string>{"lin"}));
  EXPECT_NE(panel_->TalkTarget, 4242);
  ChatHooks().shipTalkTargetByName = [](bool, const std::string&) { return false; };  // no ship panel shown
  panel_->SelectChannel(1);
  qe_SelectTalkerForm->NameEditor->SetText("lin");
  qe_SelectTalkerForm->NameEditor->OnEnter(key, 0);
  EXPECT_EQ(panel_->TalkTarget, 4242);
  ChatHooks().shipTalkTargetByName = nullptr;
}

}  // namespace

namespace {

// While the ship-building panel is up, the whisper prompt's name makes the panel's whisper target: an
// absent name is told on the notice strip, a present one switches the panel's chat to the whisper channel.
TEST_F(ChatLineTest, TheWhisperPromptAnswersTheShipBuildingPanel) {
  InstallSeaServices(true);
  qe_PlayerManager->GetPlayer(qe_PlayerManager->AddPlayer(4242))->SetName("Lin");
  OpenBuildStock();
  ASSERT_NE(qe_BuildStock, nullptr);
  qe_BuildStock->SetChannel(0);
  const auto answer = [](const std::string& name) {
    qe_SelectTalkerForm->ResetInput();
    qe_SelectTalkerForm->NameEditor->SetText(name);
    qe_SelectTalkerForm->Confirm();
  };
  answer("Nobody");
  EXPECT_EQ(LastNotice(), " 不在游戏中");
  EXPECT_NE(panel_->TalkTarget, 4242);
  answer("Lin");
  EXPECT_EQ(panel_->TalkTarget, 4242);
  EXPECT_EQ(qe_BuildStock->Chat.Channel->Index, 1);
  ASSERT_FALSE(qe_NoteForm->Lines.empty());
  EXPECT_NE(qe_NoteForm->Lines.back().find("交谈对象设为 Lin"), std::string::npos);
  CloseBuildStock();
  // Without the panel (and no ship panel shown) the control panel takes the name again.
  panel_->TalkTarget = 0;
  answer("Lin");
  EXPECT_EQ(panel_->TalkTarget, 4242);
  InstallSeaServices(false);
}

TEST_F(ChatLineTest, TheNinthChannelComesWithTheFeatureSwitch) {
  qe_Role->featureLevel = 0;
  panel_->SelectChannel(8);
  EXPECT_NE(panel_->Channel(), 8);
  qe_Role->featureLevel = 1;  // the enter state's feature level
  panel_->SelectChannel(8);
  ASSERT_EQ(panel_->Channel(), 8);
  panel_->ChatEditor->SetText("hi");
  panel_->SubmitChat();
  ASSERT_EQ(hooks_.sent.size(), 1u);
  EXPECT_EQ(hooks_.sent[0].substr(0, 2), std::string("\x02\x02", 2));
  qe_Role->featureLevel = 0;
}

}  // namespace
