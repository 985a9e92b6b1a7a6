#include "ui/qe_keycmd.h"

#include <cstdlib>

#include "net/qe_comm.h"
#include "net/qe_msgsend.h"
#include "platform/ini.h"
#include "platform/input.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "ui/qe_inputhooks.h"
#include "ui/qe_menu.h"
#include "ui/qe_route.h"
#include "ui/qe_screenshot.h"
#include "ui/qe_uiservices.h"

TGmAccountSettings qe_GmAccounts;

namespace {

void KeycmdNotice(const std::string& text, int colour = 0) {
  if (UiHooks().addNotice) UiHooks().addNotice(text, colour);
}

void QueueRaw(const std::string& message) {
  if (qe_MsgSender) {
    qe_MsgSender->SendQueued(message);
  } else if (qe_Commute) {
    qe_Commute->QueueMessage(message);
  }
}

void PressDown(Tqe_GrBasic* w) {
  if (w) w->MouseDown(0, w->Left, w->Top);
}
void PressRight(Tqe_GrBasic* w) {
  if (w) w->RightMouseDown(0, w->Left, w->Top);
}

std::string Long(int32_t v) { return Tqe_MsgSender::PackLong(static_cast<uint32_t>(v)); }
std::string KeycmdWord(int32_t v) { return Tqe_MsgSender::PackWord(static_cast<uint32_t>(v)); }
std::string Byte(int v) { return std::string(1, static_cast<char>(v & 0xFF)); }

// The headquarters test answer "scene-seconds".
void TakeHqAnswer(bool ok, const std::string& text) {
  if (!ok || !qe_MenuHandler) return;
  size_t dash = text.find('-');
  qe_MenuHandler->GmHqScene = std::atoi(text.substr(0, dash).c_str());
  qe_MenuHandler->GmHqSeconds = dash == std::string::npos ? 0 : std::atoi(text.substr(dash + 1).c_str());
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Account lists

void LoadGmAccountSettings(const plat::IniFile& ini) {
  constexpr std::string_view kSection = "GmAccounts";
  qe_GmAccounts.gmIds = TIdList::Parse(ini.ReadString(kSection, "GmIds"));
  qe_GmAccounts.narrowIds = TIdList::Parse(ini.ReadString(kSection, "NarrowIds"));
  qe_GmAccounts.wideDebugIds = TIdList::Parse(ini.ReadString(kSection, "WideDebugIds"));
  qe_GmAccounts.debugOverlayIds = TIdList::Parse(ini.ReadString(kSection, "DebugOverlayIds"));
  qe_GmAccounts.hqMasterIds = TIdList::Parse(ini.ReadString(kSection, "HqMasterIds"));
  qe_GmAccounts.spectatorIds = TIdList::Parse(ini.ReadString(kSection, "SpectatorIds"));
  qe_GmAccounts.npcHideIds = TIdList::Parse(ini.ReadString(kSection, "NpcHideIds"));
  qe_GmAccounts.everyCommandIds = TIdList::Parse(ini.ReadString(kSection, "EveryCommandIds"));
  qe_GmAccounts.gmWindowIds = TIdList::Parse(ini.ReadString(kSection, "GmWindowIds"));
  qe_GmAccounts.fullColumnIds = TIdList::Parse(ini.ReadString(kSection, "FullColumnIds"));
  qe_GmAccounts.renameColumnIds = TIdList::Parse(ini.ReadString(kSection, "RenameColumnIds"));
  qe_GmAccounts.queryOnlyIds = TIdList::Parse(ini.ReadString(kSection, "QueryOnlyIds"));
  qe_GmAccounts.fightSlotIds = TIdList::Parse(ini.ReadString(kSection, "FightSlotIds"));
  qe_GmAccounts.monitorIds = TIdList::Parse(ini.ReadString(kSection, "MonitorIds"));
  qe_PrisonLogIds = ini.ValueExists(kSection, "PrisonLogIds") ? TIdList::Parse(ini.ReadString(kSection, "PrisonLogIds"))
                                                               : DefaultPrisonLogIds();
}

// ---------------------------------------------------------------------------------------------------------
// GM special functions

std::string GmFunctionName(int function) {
  static const char* kNames[22] = {
      "",         "查询玩家", "传送玩家", "召唤玩家", "踢出玩家", "设定数值", "隐身",     "现身",
      "系统公告", "全服存档", "设定参数", "开关功能", "设定属性", "修改名称", "全服广播", "清除状态",
      "重载资料", "战斗纪录", "取回物品", "除错显示", "冻结玩家", "解冻玩家",
  };
  return function >= 1 && function <= 21 ? kNames[function] : std::string();
}

std::string BuildGmFunctionMessage(int f, int32_t target, int32_t value, uint8_t byteValue, const std::string& text,
                                   bool narrow) {
  const std::string head(1, '\x73');
  switch (f) {
    case 5: return head + Long(target) + Byte(5) + KeycmdWord(value) + Byte(1);
    case 8: return head + Long(target) + Byte(8) + text;
    case 9: return head + Long(8) + Byte(9);
    case 12: return narrow ? head + Long(target) + Byte(12) + KeycmdWord(value) + Byte(byteValue) : std::string();
    case 13: return narrow ? head + Long(target) + Byte(13) + text : std::string();
    case 14: return head + Long(0) + Byte(14) + text;
    case 16: return head + Long(15) + Byte(16);
    case 18:
    case 21: return head + Long(target) + Byte(f - 1);
    case 1: case 2: case 3: case 4: case 6: case 7: case 11: case 15: case 20:
      return head + Long(target) + Byte(f);
    default: return {};
  }
}

void RunGmSpecialFunction() {
  if (!qe_MenuHandler) return;
  const auto& g = qe_MenuHandler->GmFunction;
  Tqe_InputHooks& h = InputHooks();
  const int f = g.function;
  const std::string notice = "使用了GM 特异功能 " + GmFunctionName(f);
  const int32_t own = h.OwnId();
  switch (f) {
    case 10:
      if (qe_MsgSender) qe_MsgSender->SendGmCommandArg(static_cast<uint32_t>(g.target), 10, g.value);
      KeycmdNotice(notice, 2);
      return;
    case 17:
      if (qe_MsgSender) qe_MsgSender->SendGmCommandText(static_cast<uint32_t>(g.target), 17, h.FightRecord());
      KeycmdNotice(notice, 2);
      return;
    case 19:
      if (qe_GmAccounts.wideDebugIds.Contains(own)) h.ToggleDebugDrawing(0);
      if (qe_GmAccounts.narrowIds.Contains(own)) h.ToggleDebugDrawing(1);
      KeycmdNotice(notice, 2);
      return;
    default:
      break;
  }
  std::string message =
      BuildGmFunctionMessage(f, g.target, g.value, g.byteValue, g.text, qe_GmAccounts.narrowIds.Contains(own));
  if (message.empty()) return;
  QueueRaw(message);
  KeycmdNotice(notice, 2);
}

// ---------------------------------------------------------------------------------------------------------
// Key presses

namespace {

Tqe_GrBasic* TopWindowOf(Tqe_GrBasic* w) {
  while (w && w->Parent) w = w->Parent;
  return w;
}

// The keys that make a character (without Ctrl or Alt): the printable keys, Space, Back, Tab and Return. With an
// editor or memo focused they are its keys alone.
bool KeyMakesCharacter(uint16_t key, uint8_t shift) {
  if (shift & (kCtrlKey | kAltKey)) return false;
  const auto k = static_cast<plat::Key>(key);
  return plat::KeyTextChar(k, shift) != 0 || k == plat::Key::Back || k == plat::Key::Tab || k == plat::Key::Return;
}

// The focused editor or memo (or the widget of the modal window that has the focus) takes the key: the key's
// characters are typed there. A chat line that Return has sent (it stands empty) gives up the keyboard, so that
// the next key is the game's again (a fight's, the war battle's, the ship panel's); in the town the next key that
// no screen uses starts a new chat line.
void KeyToFocus(Tqe_MenuHandler& m, Tqe_GrBasic* focus, uint16_t& key, uint8_t shift, bool leaveSentChatLine) {
  const bool enter = key == 13;
  m.KeyTypes = 1;
  m.KeyTarget = focus;
  focus->KeyDown(key, shift);
  if (leaveSentChatLine && enter && m.Focus == focus) Tqe_MenuRouter::LeaveIdleChatLine();
}

// A chat line with nothing in it (none typed yet, or sent by Return): Delete has nothing there to erase.
bool EmptyChatLine(Tqe_GrBasic* w) {
  const auto* line = dynamic_cast<const Tqe_Editor*>(w);
  return line && line->RawText.empty() && (InputHooks().WidgetRoles(w) & kRoleChatLine);
}

// Esc goes first to the visible window under the mouse (a full-screen page holds the mouse everywhere),
// then to the window of the focused widget.
bool EscapeTakenByWindow(Tqe_MenuHandler& m) {
  for (Tqe_GrBasic* w : {TopWindowOf(m.HoverWidget()), TopWindowOf(m.Focus)})
    if (w && w->Visible && w->TakeEscape()) return true;
  return false;
}

}  // namespace

void Tqe_MenuRouter::KeyDown(uint16_t& key, uint8_t shift) {
  if (!qe_MenuHandler) return;
  Tqe_MenuHandler& m = *qe_MenuHandler;
  Tqe_InputHooks& h = InputHooks();
  Tqe_Cursor* c = qe_Cursor;
  // What is left of a key's press once the screen it was pressed on has given way (its repeats after it left
  // the fight) goes nowhere: it is spent there.
  if (!(key >= 16 && key <= 18)) {
    const TInputScreen screen = Tqe_MenuRouter::Screen();
    if (key == m.HeldKey && screen != m.HeldKeyScreen) {
      m.KeyTypes = 0;
      m.KeyTarget = nullptr;
      return;
    }
    if (key != m.HeldKey) {
      m.HeldKey = key;
      m.HeldKeyScreen = screen;
    }
  }
  // Each key press decides once where it goes; its characters are typed only where an editor took the key.
  m.KeyTypes = 0;
  m.KeyTarget = nullptr;

  // 1, 2. the stage controller
  if (!h.StageExists() || h.StageClosing()) return;
  if (h.Stage() == 0) {
    h.LeaveStage();
    return;
  }
  // 3. the map windows opened by their keys close first
  if (m.MapOpen || m.ShowMapOpen) {
    if (m.MapOpen) {
      m.MapOpen = 0;
      if (Tqe_GrBasic* w = h.BigMapWindow()) m.QueueHide(w);
    }
    if (m.ShowMapOpen) {
      m.ShowMapOpen = 0;
      if (Tqe_GrBasic* w = h.MazeMapWindow()) m.QueueHide(w);
    }
    return;
  }
  // 4. the assist panel
  if (h.AssistHotKey(key, shift)) return;

  // 5. the hot keys
  const bool alt = shift & kAltKey, ctrl = shift & kCtrlKey;
  const bool game = h.Stage() == 3;
  const bool fight = h.FightRunning();
  const bool scene = h.SceneExists();
  const bool gm = h.GameMaster();
  const int32_t own = h.OwnId();
  const int sk = scene ? h.SceneKind() : -1;

  if (key == 27 && game && EscapeTakenByWindow(m)) return;
  if (key == 27 && game) {
    h.ToggleSystemButtons();
    h.ToggleMiniButton();
    h.ToggleShortcutRows();
    if (h.ChatViewCounter() == 1) h.SetChatViewCounter(2);
    h.CycleChatView();
    if (fight && h.FightWarKind() == 19) h.WarWindowEsc();
    return;
  }
  if (key == 115 && alt) h.SetQuitFlag();  // goes on to the F4 row
  if (key == 32 && alt) {
    h.ChatDisplayModeCycle();
    return;
  }
  if (key == 77 && ctrl && !fight) {
    if (h.SceneMap() / 100 == 95) {
      KeycmdNotice("农场内无法使用地图");
    } else {
      m.MapOpen = 1;
      if (Tqe_GrBasic* w = h.BigMapWindow()) m.SetFocus(w);
      h.ResetBigMapPage();
      if (qe_MsgSender) qe_MsgSender->SendKind7A();
    }
    return;
  }
  if (key == 80 && alt && scene) {
    TakeScreenshot();
    return;
  }
  if (key == 74 && alt && scene) {
    if (sk == 0 && !fight && !h.OwnManBlocked() && !h.OnShip() && !h.RidingCart() && !m.Modal &&
        !(c && c->Armed)) {
      if (h.FastWalkValue(0) == 45307 || h.FastWalkValue(1) == 26099 || h.InnerPower() > 4) {
        h.SetRunFlag();
        if (Tqe_GrBasic* w = h.ControlPanelWindow()) m.SetFocus(w);
      } else {
        KeycmdNotice("内力不足");
      }
    }
    return;
  }
  if (key == 84 && alt && gm && scene) {
    if (h.GmWindowHasTarget() && qe_MsgSender) qe_MsgSender->SendGmCommand(static_cast<uint32_t>(h.GmWindowTarget()), 3);
    return;
  }
  if (key == 90 && alt && gm && qe_GmAccounts.IsGm(own)) RunGmSpecialFunction();  // goes on
  if (key == 17 && c && c->Kind == 10) {
    c->SetKind(2);
    return;
  }
  if (key >= 112 && key <= 123 && alt && fight) {
    h.SelectFightSkillHotKey(key, 0);
    return;
  }
  if (key >= 112 && key <= 123 && ctrl && fight) {
    h.FightHotKey(key);
    return;
  }
  // While the ship panel stands in for the control panel, F1..F6 are its commands (below).
  if (key >= 112 && key <= 119 && h.ControlPanelExists() && !(key <= 117 && h.ShipControlShown())) {
    const int n = key - 111;
    Tqe_GrBasic* slot = h.ShortcutSlot(n);
    const int entry = h.ShortcutEntry(n);
    if (entry == 1010 || entry == 2024) {
      PressDown(slot);
    } else if (!(c && (c->Armed || c->TargetMode || c->Kind == 22)) && !m.Modal && h.ControlPanelShown()) {
      PressDown(slot);
    }
    return;
  }
  if (key == 120 && gm) {
    if (qe_GmAccounts.IsGm(own)) {
      h.OpenGmWindow();
      h.ClearDebugValues();
      return;
    }
    if (qe_GmAccounts.debugOverlayIds.Contains(own)) h.FlipDebugOverlay();  // goes on
  }
  if (key == 121 && gm && scene && qe_GmAccounts.IsGm(own)) {
    if (qe_TextInputForm) {
      qe_TextInputForm->AskText("场景号码-X-Y", [](bool ok, const std::string& text) {
        if (ok) InputHooks().SceneJump(text);
      });
    }
    return;
  }
  if (key == 122 && gm && scene && qe_GmAccounts.IsGm(own)) {
    if (qe_TextInputForm) {
      qe_TextInputForm->AskNumber("EvtNO:", 999999999, [](bool ok, int number) {
        if (ok) InputHooks().EventPackNumber(number);
      });
    }
    if (!fight) return;
  }
  if (key == 123 && game) {
    if (gm) h.ReloadTestSettings();
    h.AssistToggleShow();
    return;
  }
  if (key >= 49 && key <= 54 && alt && game && h.ControlPanelShown()) {
    PressRight(h.ShortcutSlot(9 + (key - 49)));
    return;
  }
  if ((key == 55 || key == 56) && alt && game && h.ControlPanelShown()) {
    PressRight(h.ShortcutSlot(15 + (key - 55)));
    return;
  }
  if (key >= 49 && key <= 53 && ctrl && !fight && !h.PracticeWindowOpen() && !m.Modal) {
    PressDown(h.SystemButton(key - 48));
    return;
  }
  if ((key == 35 || key == 36) && gm && qe_GmAccounts.hqMasterIds.Contains(own) && !fight) {
    if (key == 35) {
      if (qe_TextInputForm) qe_TextInputForm->AskText("总坛场景-秒数", TakeHqAnswer);
    } else if (qe_MsgSender) {
      qe_MsgSender->SendGmHeadquarters();
    }
    return;
  }

  // 6. the routing of the remaining keys
  h.FightHandleKeyDown(key, shift);
  if (sk == 10) h.ToolKeyDown(TSceneTool::KFDemo, key, shift);
  if (m.Modal && m.ModalWindow) {
    // A dialog whose editor has the focus takes the typing (an amount, a name): its caret shows there.
    const bool dialogTyping = Tqe_MenuRouter::TakesTyping(m.Focus) && m.ModalWindow->Contains(m.Focus);
    if (c && c->TargetMode && c->CursorMode != 3 && !dialogTyping) {
      if (Tqe_GrBasic* editor = h.ControlPanelChatEditor()) {
        if (m.Focus != editor) m.SetFocus(editor);
        KeyToFocus(m, editor, key, shift, false);
      }
      return;
    }
    if (dialogTyping) {
      KeyToFocus(m, m.Focus, key, shift, false);
      return;
    }
    // A modal window holds the clicks on other windows; its keys are the ones it has a use for. A widget of it
    // that uses a key hands it back as 0; any other key goes on as without the window (a window such as the war
    // shop, with nothing to type into, leaves the chat line and the game's keys to the player).
    if (m.Focus && m.ModalWindow->Contains(m.Focus)) {
      m.Focus->KeyDown(key, shift);
      if (key == 0) return;
    }
  }
  // A running mini-game takes every key (the fire toad's space bar too), before a focused editor would.
  if (sk == 3) {
    h.ToolKeyDown(TSceneTool::MiniGame, key, shift);
    if (key == 46) {
      h.ClearChat();
      KeycmdNotice("荧幕对话清除");
    }
    return;
  }
  // A dice table (scene kind 4) draws the whole screen as a mini-game does, the chat rows over it: Delete
  // clears them there too, even while the chat line holds the focus.
  if (sk == 4 && key == 46) {
    h.ClearChat();
    KeycmdNotice("荧幕对话清除");
    return;
  }
  // At a decided fight's end every key is the fight's (its banner asks for one to leave the battlefield): a chat
  // line that a letter started during the fight, typed on or erased, types none of it.
  const bool decided = sk == 2 && fight && h.FightDecided();
  if (decided) {
    h.FightKeyDown(key, 0);
    if (key == 0) return;
  }
  // A focused editor or memo takes the keys that type before any other screen sees them: a player typing a
  // line is not interrupted by the game's keys (W and S of the ship panel, the war battle's A ...).
  if (Tqe_MenuRouter::TakesTyping(m.Focus) && KeyMakesCharacter(key, shift)) {
    KeyToFocus(m, m.Focus, key, shift, true);
    return;
  }
  // From here a screen that uses the key hands it back as 0: it goes nowhere else and types nothing.
  if (sk == 2 && fight && !decided) {
    // A key that comes with Ctrl held is a Ctrl chord for the fight whether or not the fight saw Ctrl go down:
    // it went down before the fight began, or the command bar's opening forgot it.
    if ((shift & kCtrlKey) && key != 17) {
      uint16_t ctrlKey = 17;
      h.FightKeyDown(ctrlKey, 0);
    }
    h.FightKeyDown(key, key == 65 && (shift & kShiftKey) ? 1 : 0);
    if (key == 0) return;
  }
  if (key == 17 && scene) h.SetControlPanelCtrl(true);
  if (h.ShipControlShown()) {
    Tqe_GrBasic* ship = h.ShipControlWindow();
    if (ship) {
      ship->KeyDown(key, shift);
      if (key == 0 || m.Focus == ship) return;
    }
  }
  // A focused chat line takes Delete while it holds text; an empty one leaves it to clear the screen's chat rows
  // (below), and keeps the focus.
  if (Tqe_MenuRouter::TakesTyping(m.Focus) && !(key == 46 && EmptyChatLine(m.Focus))) {
    KeyToFocus(m, m.Focus, key, shift, true);
    return;
  }
  if (ctrl && h.ControlPanelShown()) {
    int move = -1;
    switch (key) {
      case 33: move = 0; break;
      case 34: move = 1; break;
      case 37: move = 2; break;
      case 38: move = 4; break;
      case 39: move = 3; break;
      case 40: move = 5; break;
      default: break;
    }
    if (move >= 0) {
      h.ShortcutPage(move);
      return;
    }
  }
  const bool arrow = key >= 37 && key <= 40;
  auto editorDirection = [&] { return key == 38 ? 1 : key == 40 ? 2 : key == 37 ? 3 : 4; };
  if (sk == 5 && arrow) h.ToolMove(TSceneTool::BuildStock, editorDirection());
  if (arrow) {
    if (!h.RoleExists() || h.RideValue() == 0 || h.RideValue() >= 500) {
      int scroll = 0;
      if (h.ArrowKeysScrollMap()) scroll = key == 38 ? 3 : key == 40 ? 1 : key == 37 ? 4 : 2;
      h.SetMapScroll(scroll);
      if (sk == 7 || sk == 9) h.ToolMove(TSceneTool::DecorationEditor, editorDirection());
      if (sk == 12) h.ToolMove(TSceneTool::SeaZoneEditor, editorDirection());
    }
    return;
  }
  if (key == 46) {
    h.ClearChat();
    KeycmdNotice("荧幕对话清除");
    return;
  }
  if (!ctrl && !Tqe_MenuRouter::TakesTyping(m.Focus) && sk != 5 && h.ControlPanelShown()) {
    if (Tqe_GrBasic* editor = h.ControlPanelChatEditor()) {
      m.SetFocus(editor);
      m.KeyTypes = 1;  // the key's character starts the line
      m.KeyTarget = editor;
    }
  }
}
