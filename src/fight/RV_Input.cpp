#include "fight/RV_Input.h"

#include <array>
#include <algorithm>
#include <cctype>

#include "fight/RV_Buttons.h"
#include "fight/RV_Click.h"
#include "fight/RV_Commands.h"
#include "fight/RV_Draw.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "fight/RV_RoleAccess.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_Rules.h"
#include "fight/RV_Screen.h"
#include "fight/RV_Setup.h"
#include "fight/RV_Use.h"
#include "fight/RV_Pick.h"
#include "net/qe_msgsend.h"
#include "core/qe_notice.h"

namespace {

// The common guard of the martial-art hot keys: true when they may act.
bool HotKeysAllowed(const TRV_Fight& f) {
  const Human& own = f.Players[0];
  if (In(f.PendingCommand, 12, 15) || HumanPose(own) != 0) return false;
  return f.FightKind != 9 && f.FightKind != 19;
}

void AnnounceArt(int32_t art) {
  const std::string name = qe_FightServices.SkillName ? qe_FightServices.SkillName(art) : std::string();
  GameNotice("选用" + name, 0);
}

bool OwnIsOwnMan(const TRV_Fight& f) { return f.Players[0].Id < 100000000 && f.Players[0].Id == OwnManIdForFight(); }

}  // namespace

int FightCommandOfKey(uint16_t key) {
  switch (key) {
    case 'A': return 2;
    case 'C': return 32;
    case 'D': return 16;
    case 'E': return 10;
    case 'F': return 27;
    case 'G': return 7;
    case 'H': return 19;
    case 'I': return 17;
    case 'J': return 18;
    case 'L': return 34;
    case 'M': return 6;
    case 'P': return 5;
    case 'R': return 9;
    case 'S': return 3;
    case 'T': return 4;
    case 'V': return 33;
    case 'W': return 1;
    case 'X': return 31;
    case 'Z': return 30;
    default: return 0;
  }
}

void SelectWugonHotKey(uint16_t key) {
  if (!ActiveFight || key < 112 || key > 123) return;
  TRV_Fight& f = *ActiveFight;
  if (!HotKeysAllowed(f)) return;
  const TFightScreenHooks& h = qe_FightScreenHooks;
  const uint16_t weapon = OwnFightWeaponWord();
  const int row = h.WeaponHotKeyRow ? h.WeaponHotKeyRow(weapon) : WeaponHotKeyRow(weapon);
  const int32_t code = h.WugonHotKey ? h.WugonHotKey(row, key - 112) : 0;
  if (code == 0) {
    GameNotice("无此武功热键", 0);
    return;
  }
  AnnounceArt(code);
  if (qe_MsgSender) qe_MsgSender->SendSelectWugon(row, code);
  qe_FightScreen.SkillKeyFlags[0] = 1;
}

void SelectFightSkillHotKey(uint16_t key, int slotKind) {
  if (!ActiveFight) return;
  TRV_Fight& f = *ActiveFight;
  if (!HotKeysAllowed(f) || !HasUltimateArt(f)) return;
  int slot = 0;
  if (slotKind == 0) slot = In(key, 112, 123) ? key - 112 : 0;
  else if (slotKind == 2) slot = 1;
  else if (slotKind == 3) slot = 2;
  const int32_t skill = qe_FightScreenHooks.FightHotKeySkill ? qe_FightScreenHooks.FightHotKeySkill(slot) : 0;
  if (skill == 0) {
    GameNotice("无此武功热键", 0);
    return;
  }
  if (skill == -1) {
    GameNotice("手上武器不符", 0);
    return;
  }
  AnnounceArt(skill);
  if (qe_MsgSender) qe_MsgSender->SendSelectWugon(16, skill);
  qe_FightScreen.SkillKeyFlags[1] = 1;
}

namespace {

// The keys that are only held for a chord (Shift, Ctrl, Alt, the lock and Windows keys): no "any key".
bool IsModifierKey(uint16_t key) { return In(key, 16, 18) || key == 20 || key == 91 || key == 92 || key == 144 || key == 145; }

// The banner of a decided fight asks for a key to leave ("按键盘任何键离开战场"): the end codes that show it, a
// second after the end was decided.
bool LeavePromptShown(const TRV_Fight& f) {
  const int end = f.EndCode;
  const bool prompting = In(end, 1, 5) || In(end, 7, 32) || In(end, 34, 999);
  return prompting && f.EndTimer && f.EndTimer->ElapsedMs() >= 1001;
}

}  // namespace

bool FightInputKeyDown(uint16_t key, int shiftA) {
  if (!ActiveFight || !RV) return false;
  bool used = false;
  TRV_Fight& f = *ActiveFight;
  TFightScreenState& s = qe_FightScreen;
  if (key == 17) {
    RV->CtrlHeld = 1;
    const int cx = f.CursorCellX, cy = f.CursorCellY;
    if (!s.RangeShown && cx <= kGridMax && cy <= kGridMax && f.Cell(cy, cx).MoveMark) s.RangeShown = 1;
  }
  switch (key) {
    case 37: f.ScrollLeftHeld = 1; break;
    case 38: f.ScrollUpHeld = 1; break;
    case 39: f.ScrollRightHeld = 1; break;
    case 40: f.ScrollDownHeld = 1; break;
    default: break;
  }
  bool skipToEnd = false;
  if (shiftA == 1 && AreBoostCommandsAvailable(f)) {
    if (OwnIsOwnMan(f) && f.ParticipantMode != 6) return false;
    skipToEnd = true;
  }
  if (!skipToEnd) {
    static constexpr std::array<uint16_t, 9> kWarKeys = {'A', 'B', 'D', 'F', 'G', 'I', 'O', 'S', 'W'};
    const bool warKey = f.FightKind == 19 && std::find(kWarKeys.begin(), kWarKeys.end(), key) != kWarKeys.end();
    if (warKey) {
      // The war battle's own keys (attack, move, skills ...) are the war window's, whatever it makes of them.
      if (qe_FightScreenHooks.WarModeKey) qe_FightScreenHooks.WarModeKey(key);
      used = true;
    } else {
      used = FightCommandHotKey(key);
    }
  }
  if (!ActiveFight) return used;
  if (f.EndCode != 0 && f.FightKind != 14) {
    s.EndFlag = 1;
    // Any key at a decided fight's end is the fight's: once the banner asks for a key it leaves the fight as a
    // click on the banner does (the end is reported at once rather than after the 15 s countdown).
    if (!IsModifierKey(key)) {
      used = true;
      if (LeavePromptShown(f)) f.LeaveRequested = 1;
    }
    f.DecideRequested = 1;
    DecideFightOutcome(f);
  }
  if (!ActiveFight) return used;
  if (key == 122 && f.ParticipantMode == 6) {
    f.EndCode = 33;
    s.EndReady = 1;
    DecideFightOutcome(f);
    used = true;
  }
  const int32_t own = f.Players[0].Id;
  const bool debugOn = qe_FightScreenHooks.DebugOverlayOn && qe_FightScreenHooks.DebugOverlayOn();
  if (IsFightTestAccount(own) || (debugOn && IsSpecialTestMan(own))) {
    if (key == 45) RV->SendAction(245, 1, 0);
    if (key == 19) s.TestPause = s.TestPause ? 0 : 1;
  }
  return used;
}

bool FightCommandHotKey(uint16_t key) {
  TRV_Fight& f = *ActiveFight;
  const Human& own = f.Players[0];
  // A decided fight takes no more commands (its bar and marks are gone).
  if (f.ParticipantMode == 6 || f.EndCode != 0 || !IsOwnGaugeFull(f) || HumanPose(own) != 0 || !RV->CtrlHeld || f.PanelStage != 1 ||
      In(f.PendingCommand, 12, 15)) {
    GmTargetIdKey(key);
    return false;
  }
  int c = FightCommandOfKey(key);
  if (OwnMapNumber() == 2807 && (In(c, 4, 6) || c == 9 || c == 10)) return false;
  if (f.FightKind == 19 && c != 1 && c != 2) return false;
  if (In(c, 30, 33) && !IsSpecialCommandAvailable(f, c - 29)) c = 0;
  if (c == 27 && !HasUltimateArt(f)) c = 0;
  if (c != 0 && qe_FightScreen.StateBlock) {
    GameNotice("此状态下无法使用热键", 0);
    c = 0;
  }
  if (f.FightKind == 15 && !(In(c, 1, 4) || c == 10)) return false;
  if (c != 0) {
    f.PendingCommand = 0;
    MarkReachForMode(f, 3, 0);
    f.PressedCommand = static_cast<uint8_t>(c);
    f.PendingCommand = static_cast<uint8_t>(c);
    ExecuteFightCommand(f, 1);
  }
  if (ActiveFight) GmTargetIdKey(key);
  return c != 0;
}

bool ParseFightTargetId(std::string_view text, int32_t& id) {
  if (text.empty() || text.size() > 9) return false;
  int32_t v = 0;
  for (char ch : text) {
    if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
    v = v * 10 + (ch - '0');
  }
  id = v;
  return true;
}

void GmTargetIdKey(uint16_t key) {
  if (!ActiveFight || !RV) return;
  TRV_Fight& f = *ActiveFight;
  if (!RV->IsNarrowGmId(f.Players[0].Id)) return;
  TFightScreenState& s = qe_FightScreen;
  const TFightScreenHooks& h = qe_FightScreenHooks;
  if (s.TargetIdState == 1) {
    std::string text = h.TargetIdText ? h.TargetIdText() : std::string();
    if (!text.empty() && !std::isdigit(static_cast<unsigned char>(text.front()))) {
      text.erase(0, 1);
      if (h.SetTargetIdText) h.SetTargetIdText(text);
    }
    int32_t id = 0;
    if (ParseFightTargetId(text, id)) s.TargetIdState = id;
    else GameNotice("输入ID不正确", 0);
  }
  if (RV->CtrlHeld && key == 90) {
    if (h.AskTargetId) h.AskTargetId("输入目标者ID");
    s.TargetIdState = 1;
    RV->CtrlHeld = 0;
  }
}

void FightInputKeyUp(uint16_t key) {
  if (!ActiveFight || !RV) return;
  TRV_Fight& f = *ActiveFight;
  switch (key) {
    case 37: f.ScrollLeftHeld = 0; break;
    case 38: f.ScrollUpHeld = 0; break;
    case 39: f.ScrollRightHeld = 0; break;
    case 40: f.ScrollDownHeld = 0; break;
    case 17:
      RV->CtrlHeld = 0;
      qe_FightScreen.RangeShown = 0;
      break;
    default: break;
  }
}

void FightInputMouse(int event, int32_t x, int32_t y, int button) {
  if (!ActiveFight) return;
  TRV_Fight& f = *ActiveFight;
  TFightScreenState& s = qe_FightScreen;
  switch (event) {
    case 0:
      if (s.SkillKeyFlags[0] || s.SkillKeyFlags[1]) return;
      HandleFightCellClick(f, x, y, button);
      break;
    case 1:
      // The click that an art choice swallowed is over: the next one reaches the battle again.
      s.SkillKeyFlags[0] = s.SkillKeyFlags[1] = 0;
      OnFightMouseUp(f);
      break;
    case 2:
      // The pressed button and the cursor cell follow the mouse.
      OnFightMouseMove(f, x, y);
      break;
    case 3: {
      const int32_t n = f.Players[0].LinkedNpcIndex;
      if (n < 0 || n >= 250 || !f.Npcs[n].InUse) return;
      if (f.Npcs[n].CellX != f.CursorCellX || f.Npcs[n].CellY != f.CursorCellY) return;
      if (qe_FightScreenHooks.OpenMercenaryList) qe_FightScreenHooks.OpenMercenaryList();
      break;
    }
    default: break;
  }
}
