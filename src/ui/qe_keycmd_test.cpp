#include "ui/qe_keycmd.h"

#include <gtest/gtest.h>

#include "net/qe_msgsend.h"
#include "platform/ini.h"
#include "testsupport/sender_fakes.h"
#include "testsupport/temp_dir.h"
#include "testsupport/ui_fakes.h"
#include "testsupport/ui_input_fakes.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "ui/qe_route.h"

namespace {

struct KeyProbe : Tqe_GrBasic {
  KeyProbe() { Visible = 1; }
  std::vector<std::string> calls;
  void MouseDown(uint8_t, int, int) override { calls.push_back("down"); }
  void RightMouseDown(uint8_t, int, int) override { calls.push_back("rdown"); }
  void KeyDown(uint16_t& key, uint8_t) override { calls.push_back("key " + std::to_string(key)); }
};

// A window on the manager holding one editor; it leaves the manager when it goes (and frees its editor).
struct EditorWindow {
  EditorWindow() : editor(new Tqe_Editor(&window)) {
    window.AddChild(editor);
    qe_MenuHandler->AddWindow(&window);
  }
  ~EditorWindow() { qe_MenuHandler->RemoveWindow(&window); }
  KeyProbe window;
  Tqe_Editor* editor;
};

class KeyTest : public ::testing::Test {
 protected:
  KeyTest() {
    CreateCursor();
    qe_MsgSender = &sender;
    UiHooks().addNotice = [this](const std::string& t, int colour) { notices.push_back({t, colour}); };
    qe_GmAccounts.Clear();
  }
  ~KeyTest() override {
    qe_GmAccounts.Clear();
    qe_MsgSender = nullptr;
    DestroyCursor();
  }
  void Press(uint16_t key, uint8_t shift = 0) { Tqe_MenuRouter::KeyDown(key, shift); }
  void Release(uint16_t key, uint8_t shift = 0) { Tqe_MenuRouter::KeyUp(key, shift); }
  testkit::UiTestEnv env;
  testkit::FakeInputHooks hooks;
  testkit::FakeSendHooks sendHooks;
  Tqe_MsgSender sender;
  std::vector<std::pair<std::string, int>> notices;
  Tqe_MenuHandler& m() { return *qe_MenuHandler; }
  // The panel's chat line is the editor.
  void ShowChatLine(Tqe_Editor* editor) {
    hooks.panelShown = true;
    hooks.chatEditor = editor;
    hooks.roles[editor] = kRoleChatLine;
  }
};

TEST_F(KeyTest, OpenBigMapTakesOnlyTheFirstKey) {
  KeyProbe map;
  hooks.bigMap = &map;
  m().MapOpen = 1;
  Press(27);
  EXPECT_EQ(m().MapOpen, 0);
  ASSERT_EQ(m().HideQueue.size(), 1u);
  EXPECT_EQ(m().HideQueue[0], &map);
  EXPECT_TRUE(hooks.log.empty());  // not even the assist panel saw it
  Press(27);
  EXPECT_TRUE(hooks.Logged("system-buttons"));
}

TEST_F(KeyTest, AssistPanelKeysReachNothingElse) {
  EditorWindow window;
  Tqe_Editor* editor = window.editor;
  m().SetFocus(editor);
  hooks.assistTakes = true;
  Press('A');
  Tqe_MenuRouter::CharInput('a');  // the key's character goes where the key went: nowhere
  EXPECT_EQ(hooks.log, (std::vector<std::string>{"assist 65"}));
  EXPECT_EQ(editor->RawText, "");
  hooks.assistTakes = false;
  hooks.log.clear();
  Press(27);
  EXPECT_EQ(hooks.log.front(), "assist 27");
}

TEST_F(KeyTest, AltF4SetsTheQuitFlagAndGoesOnToF4) {
  KeyProbe slot;
  hooks.panel = hooks.panelShown = true;
  hooks.shortcutSlots[4] = &slot;
  Press(115, kAltKey);
  EXPECT_TRUE(hooks.Logged("quit"));
  EXPECT_EQ(slot.calls, (std::vector<std::string>{"down"}));
}

TEST_F(KeyTest, ShortcutKeysRespectTheArmedCursor) {
  KeyProbe slot1, slot2;
  hooks.panel = hooks.panelShown = true;
  hooks.shortcutSlots = {{1, &slot1}, {2, &slot2}};
  hooks.shortcutEntries = {{1, 1010}, {2, 555}};
  qe_Cursor->Armed = 1;
  Press(112);
  Press(113);
  EXPECT_EQ(slot1.calls.size(), 1u);  // an always-allowed entry
  EXPECT_TRUE(slot2.calls.empty());
  qe_Cursor->Armed = 0;
  Press(113);
  EXPECT_EQ(slot2.calls.size(), 1u);
  // Alt+1 presses slot 9 with the right button.
  KeyProbe slot9;
  hooks.shortcutSlots[9] = &slot9;
  Press(49, kAltKey);
  EXPECT_EQ(slot9.calls, (std::vector<std::string>{"rdown"}));
}

TEST_F(KeyTest, CtrlDigitsPressSystemButtonsOutsideFights) {
  KeyProbe button5;
  hooks.systemButtons[5] = &button5;
  Press(53, kCtrlKey);
  Release(53, kCtrlKey);
  EXPECT_EQ(button5.calls.size(), 1u);
  hooks.fight = true;
  hooks.sceneKind = 2;
  hooks.log.clear();
  Press(53, kCtrlKey);
  EXPECT_EQ(button5.calls.size(), 1u);
  // The key falls through to the routing: the fight's control set and the fight screen get it.
  EXPECT_TRUE(hooks.Logged("fight-handle-key 53"));
  EXPECT_TRUE(hooks.Logged("fight-key 53 0"));
}

TEST_F(KeyTest, ModalDialogKeysGoToItsFocusedEditorOnly) {
  KeyProbe dialog, other;
  auto* field = new KeyProbe();
  dialog.AddChild(field);
  m().AddWindow(&dialog);
  m().AddWindow(&other);
  m().SetModal(true, &dialog);
  m().SetFocus(&other);
  Press('Q');
  EXPECT_TRUE(other.calls.empty());
  m().SetFocus(field);
  Press('Q');
  EXPECT_EQ(field->calls, (std::vector<std::string>{"key 81"}));
  m().SetModal(false, nullptr);
  m().RemoveWindow(&dialog);
  m().RemoveWindow(&other);
  m().SetFocus(nullptr);
  dialog.RemoveChild(field);
  delete field;
}

// While the cursor waits in target mode a modal dialog's keys go to the chat line, so that the player can talk;
// a dialog whose editor has the focus keeps the typing (an amount asked at a table), and its caret with it.
TEST_F(KeyTest, AModalDialogsFocusedEditorKeepsTheTypingInTargetMode) {
  EditorWindow panel, dialog;
  Tqe_Editor* field = dialog.editor;
  Tqe_Editor* chat = panel.editor;
  hooks.chatEditor = chat;
  qe_Cursor->SetTargetMode(true);
  m().SetModal(true, &dialog.window);
  m().SetFocus(field);
  Press('3');
  Tqe_MenuRouter::CharInput('3');
  EXPECT_EQ(m().Focus, field);
  EXPECT_TRUE(field->Focused);
  EXPECT_EQ(field->RawText, "3");
  EXPECT_EQ(chat->RawText, "");
  m().SetFocus(&dialog.window);  // no editor of the dialog has the focus: the chat line takes the keys
  Press('Q');
  Tqe_MenuRouter::CharInput('q');
  EXPECT_EQ(m().Focus, chat);
  EXPECT_EQ(chat->RawText, "q");
  qe_Cursor->SetTargetMode(false);
  m().SetModal(false, nullptr);
  m().SetFocus(nullptr);
}

// A modal window with nothing to type into (a shop over a battle) keeps the keys that one of its widgets uses (it
// hands them back as 0); the others go on as without it: to the fight, and into a chat line that has the focus.
TEST_F(KeyTest, AModalWindowWithNothingToTypeLeavesTheOtherKeysToTheFightAndTheChatLine) {
  struct UsesQ : KeyProbe {
    void KeyDown(uint16_t& key, uint8_t shift) override {
      KeyProbe::KeyDown(key, shift);
      if (key == 'Q') key = 0;
    }
  } shop;
  m().AddWindow(&shop);
  m().SetModal(true, &shop);
  m().SetFocus(&shop);
  hooks.sceneKind = 2;
  hooks.fight = true;
  Press('A');
  EXPECT_TRUE(hooks.Logged("fight-key 65 0"));
  hooks.log.clear();
  Press('Q');
  EXPECT_FALSE(hooks.Logged("fight-key 81 0"));
  EXPECT_EQ(shop.calls, (std::vector<std::string>{"key 65", "key 81"}));
  EditorWindow panel;
  ShowChatLine(panel.editor);
  m().SetFocus(panel.editor);  // clicked while the shop is up
  Press('H');
  Tqe_MenuRouter::CharInput('h');
  EXPECT_EQ(panel.editor->RawText, "h");
  m().SetModal(false, nullptr);
  m().SetFocus(nullptr);
  m().RemoveWindow(&shop);
}

// At a decided fight's end every key is the fight's, before a chat line that a letter started in the fight: the
// leave key leaves and types nothing there.
TEST_F(KeyTest, AtADecidedFightsEndTheKeyIsTheFightsBeforeAFocusedChatLine) {
  EditorWindow panel;
  ShowChatLine(panel.editor);
  m().SetFocus(panel.editor);
  hooks.sceneKind = 2;
  hooks.fight = true;
  Press('J');
  Tqe_MenuRouter::CharInput('j');
  EXPECT_EQ(panel.editor->RawText, "j");
  hooks.fightDecided = true;
  hooks.fightUsesKeys = true;
  hooks.log.clear();
  Press('K');
  Tqe_MenuRouter::CharInput('k');
  EXPECT_TRUE(hooks.Logged("fight-key 75 0"));
  EXPECT_EQ(panel.editor->RawText, "j");
  m().SetFocus(nullptr);
}

TEST_F(KeyTest, CtrlMOpensTheBigMapExceptOnFarms) {
  KeyProbe map;
  m().AddWindow(&map);
  hooks.bigMap = &map;
  hooks.sceneMap = 9512;
  Press(77, kCtrlKey);
  Release(77, kCtrlKey);
  EXPECT_EQ(notices.back().first, "农场内无法使用地图");
  EXPECT_EQ(m().MapOpen, 0);
  hooks.sceneMap = 1000;
  Press(77, kCtrlKey);
  EXPECT_EQ(m().MapOpen, 1);
  EXPECT_EQ(m().Focus, &map);
  ASSERT_EQ(sendHooks.sent.size(), 1u);
  EXPECT_EQ(sendHooks.sent[0], "\x7A");
  m().RemoveWindow(&map);
}

TEST_F(KeyTest, GmFunctionsFollowTheirTableAndTheAccountSettings) {
  plat::IniFile ini("unused.ini", "[GmAccounts]\nGmIds=1-70, 900\nNarrowIds=5\n");
  LoadGmAccountSettings(ini);
  // The prison log's accounts keep their built-in list unless the setting names others (or none).
  for (int64_t id : {100, 127, 130, 145, 151, 311, 312, 324, 329}) EXPECT_TRUE(qe_PrisonLogIds.Contains(id)) << id;
  EXPECT_FALSE(qe_PrisonLogIds.Contains(900));
  LoadGmAccountSettings(plat::IniFile("unused.ini", "[GmAccounts]\nPrisonLogIds=\n"));
  EXPECT_TRUE(qe_PrisonLogIds.Empty());
  LoadGmAccountSettings(ini);
  hooks.gm = true;
  hooks.ownId = 900;
  m().GmFunction.function = 9;
  Press(90, kAltKey);
  ASSERT_EQ(sendHooks.sent.size(), 1u);
  EXPECT_EQ(sendHooks.sent[0], std::string("\x73\x08\x00\x00\x00\x09", 6));
  EXPECT_EQ(notices.back().first, "使用了GM 特异功能 " + GmFunctionName(9));
  EXPECT_EQ(notices.back().second, 2);
  // An account outside the lists sends nothing.
  hooks.ownId = 901;
  Press(90, kAltKey);
  EXPECT_EQ(sendHooks.sent.size(), 1u);

  struct Case {
    int f;
    bool narrow;
    std::string expected;
  };
  const std::string t("\x10\x00\x00\x00", 4);  // target 16
  for (const Case& c : std::vector<Case>{
           {5, false, "\x73" + t + std::string("\x05\x22\x01\x01", 4)},
           {8, false, "\x73" + t + "\x08" + "hi"},
           {12, false, ""},
           {12, true, "\x73" + t + std::string("\x0C\x22\x01\x07", 4)},
           {14, false, std::string("\x73\x00\x00\x00\x00\x0E", 6) + "hi"},
           {16, false, std::string("\x73\x0F\x00\x00\x00\x10", 6)},
           {18, false, "\x73" + t + "\x11"},
           {21, false, "\x73" + t + "\x14"},
           {20, false, "\x73" + t + "\x14"},
           {0, false, ""},
           {22, false, ""},
       }) {
    EXPECT_EQ(BuildGmFunctionMessage(c.f, 16, 0x122, 7, "hi", c.narrow), c.expected) << c.f;
  }
}

TEST_F(KeyTest, IdListsParseRangesAndSkipJunk) {
  TIdList list = TIdList::Parse("3-5, 10 x 7-2 12-  20;30");
  EXPECT_TRUE(list.Contains(3));
  EXPECT_TRUE(list.Contains(5));
  EXPECT_TRUE(list.Contains(10));
  EXPECT_TRUE(list.Contains(20));
  EXPECT_TRUE(list.Contains(30));
  EXPECT_FALSE(list.Contains(6));
  EXPECT_FALSE(list.Contains(7));
  EXPECT_FALSE(list.Contains(12));
  EXPECT_TRUE(TIdList::Parse("").Empty());
}

TEST_F(KeyTest, FastWalkNeedsPowerOrTheRightItem) {
  Press(74, kAltKey);
  EXPECT_EQ(notices.back().first, "内力不足");
  hooks.innerPower = 5;
  Press(74, kAltKey);
  EXPECT_TRUE(hooks.Logged("run"));
  hooks.log.clear();
  hooks.blocked = true;  // the key is used up even when a condition fails
  Press(74, kAltKey);
  EXPECT_FALSE(hooks.Logged("run"));
  EXPECT_EQ(hooks.Find("fight-handle-key"), "");
}

TEST_F(KeyTest, RemainingKeysScrollMapClearChatAndFocusTheChatEditor) {
  EditorWindow panel;
  Tqe_Editor* editor = panel.editor;
  hooks.panelShown = true;
  hooks.chatEditor = editor;
  hooks.arrowScroll = true;
  Press(38);
  EXPECT_TRUE(hooks.Logged("scroll 3"));
  Press(46);
  EXPECT_TRUE(hooks.Logged("clear-chat"));
  EXPECT_EQ(notices.back().first, "荧幕对话清除");
  Press('B');
  EXPECT_EQ(m().Focus, editor);
  Press(37, kCtrlKey);
  EXPECT_FALSE(hooks.Logged("shortcut-page 2"));  // the editor has the focus now and takes the key
  m().SetFocus(nullptr);
  Press(37, kCtrlKey);
  EXPECT_TRUE(hooks.Logged("shortcut-page 2"));
  uint16_t key = 38;
  Tqe_MenuRouter::KeyUp(key, 0);
  EXPECT_TRUE(hooks.Logged("scroll 0"));
}

// Each key press goes to one receiver and its character follows it: a key the fight screen uses types nothing
// and starts no chat line; a key no screen uses starts the chat line with its character; a focused editor
// takes the keys that type (the fight sees them no more) but not Ctrl's; a chat line that Return has emptied
// gives up the keyboard.
TEST_F(KeyTest, AKeyGoesToOneReceiverAndItsCharacterFollowsIt) {
  EditorWindow panel;
  Tqe_Editor* editor = panel.editor;
  ShowChatLine(editor);
  hooks.fight = true;
  hooks.sceneKind = 2;
  const auto type = [&](uint16_t key, uint8_t ch, uint8_t shift = 0) {
    Press(key, shift);
    Tqe_MenuRouter::CharInput(ch);
    uint16_t up = key;
    Tqe_MenuRouter::KeyUp(up, shift);
  };
  hooks.fightUsesKeys = true;
  type('A', 'a');
  EXPECT_TRUE(hooks.Logged("fight-key 65 0"));
  EXPECT_EQ(m().Focus, nullptr) << "a used key starts no chat line";
  EXPECT_EQ(editor->RawText, "");
  hooks.fightUsesKeys = false;
  type('Q', 'q');
  EXPECT_EQ(m().Focus, editor) << "an unused key starts the chat line";
  EXPECT_EQ(editor->RawText, "q");
  hooks.log.clear();
  hooks.fightUsesKeys = true;
  type('A', 'a');
  type(' ', ' ');
  EXPECT_FALSE(hooks.Logged("fight-key 65 0")) << "the focused editor takes the typing keys";
  EXPECT_EQ(editor->RawText, "qa ");
  type('A', 1, kCtrlKey);
  EXPECT_TRUE(hooks.Logged("fight-key 65 0")) << "Ctrl's keys still reach the fight";
  EXPECT_EQ(editor->RawText, "qa ");
  Tqe_MenuRouter::CharInput('z');  // text without a key (an input method's) reaches the editor
  EXPECT_EQ(editor->RawText, "qa z");
  type(13, 13);
  EXPECT_EQ(m().Focus, editor) << "a line that Return did not send keeps the keyboard";
  editor->SetText("");
  type(13, 13);
  EXPECT_EQ(m().Focus, nullptr) << "the emptied chat line gives up the keyboard";
  hooks.log.clear();
  type('A', 'a');
  EXPECT_TRUE(hooks.Logged("fight-key 65 0"));
  EXPECT_EQ(editor->RawText, "");
}

// The key that ends a screen is spent there: once the fight it left has gone, its character, its repeats and its
// release reach nothing of the town (no chat line starts, nothing is typed); the next press is the town's. A key
// that a dialog's editor took types nothing into the editor that has the focus once the dialog has gone.
TEST_F(KeyTest, TheRestOfAKeySpentOnAScreenThatHasGoneReachesNothing) {
  EditorWindow panel, dialog;
  Tqe_Editor* editor = panel.editor;
  Tqe_Editor* field = dialog.editor;
  ShowChatLine(editor);
  hooks.fight = true;
  hooks.sceneKind = 2;
  hooks.fightUsesKeys = true;
  Press('K');
  EXPECT_TRUE(hooks.Logged("fight-key 75 0"));
  // The fight is left before the key's character, its repeats and its release come.
  hooks.fight = false;
  hooks.sceneKind = 0;
  hooks.fightUsesKeys = false;
  Tqe_MenuRouter::CharInput('k');
  for (int repeat = 0; repeat < 2; ++repeat) {
    Press('K');
    Tqe_MenuRouter::CharInput('k');
  }
  Release('K');
  EXPECT_EQ(m().Focus, nullptr) << "a chat line started";
  EXPECT_EQ(editor->RawText, "");
  Press('K');
  Tqe_MenuRouter::CharInput('k');
  Release('K');
  EXPECT_EQ(m().Focus, editor) << "the next press starts the chat line";
  EXPECT_EQ(editor->RawText, "k");

  m().SetFocus(field);
  Press('Q');
  m().SetWindowVisible(&dialog.window, false);  // the dialog goes, the chat line has the focus again
  m().SetFocus(editor);
  Tqe_MenuRouter::CharInput('q');
  Release('Q');
  EXPECT_EQ(editor->RawText, "k");
}

// A key that comes with Ctrl held is a Ctrl chord for the fight even when the fight never saw Ctrl go down (it
// went down before the fight, or the command bar's opening forgot it): the fight hears Ctrl first.
TEST_F(KeyTest, AKeyWithCtrlHeldTellsTheFightCtrlIsDown) {
  hooks.fight = true;
  hooks.sceneKind = 2;
  Press('E', kCtrlKey);
  EXPECT_EQ(hooks.Find("fight-key"), "fight-key 17 0");
  EXPECT_TRUE(hooks.Logged("fight-key 69 0"));
}

// A running mini-game takes every key before a focused chat line would: the fire toad's space bar squats his
// figure and types no space into the line.
TEST_F(KeyTest, ARunningMiniGameTakesTheTypingKeysBeforeAFocusedChatLine) {
  EditorWindow panel;
  Tqe_Editor* editor = panel.editor;
  ShowChatLine(editor);
  m().SetFocus(editor);
  hooks.sceneKind = 3;
  Press(' ');
  Tqe_MenuRouter::CharInput(' ');
  EXPECT_TRUE(hooks.Logged("tool-key MiniGame 32"));
  EXPECT_EQ(editor->RawText, "");
}

}  // namespace

// Delete with the chat line focused: at a dice table (scene kind 4, the chat rows over the table) it clears the
// rows whatever the line holds; elsewhere a line holding text takes the key (it erases the character after the
// caret), while an empty line has nothing to erase and the key clears the rows. The focus stays with the line.
TEST_F(KeyTest, DeleteClearsTheChatRowsWhileTheFocusedChatLineHasNothingToErase) {
  EditorWindow panel;
  Tqe_Editor* editor = panel.editor;
  ShowChatLine(editor);
  m().SetFocus(editor);
  struct Case {
    int kind;
    std::string text;
    bool cleared;
    std::string left;
  };
  for (const Case& c : {Case{4, "", true, ""}, Case{4, "ab", true, "ab"}, Case{0, "", true, ""},
                        Case{0, "ab", false, "b"}}) {
    SCOPED_TRACE(c.kind);
    SCOPED_TRACE(c.text);
    editor->SetText(c.text);
    Press(36);  // Home: the caret before the text
    hooks.log.clear();
    hooks.sceneKind = c.kind;
    Press(46);
    EXPECT_EQ(hooks.Logged("clear-chat"), c.cleared);
    EXPECT_EQ(editor->RawText, c.left);
    EXPECT_EQ(m().Focus, editor);
  }
}
