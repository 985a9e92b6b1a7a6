#include "features/assist/ZQW_GMForm.h"

#include <algorithm>

#include "core/qe_notice.h"
#include "features/assist/ZQW_ShowAtrForm.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "net/qe_sendhooks.h"
#include "role/qe_role.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_keycmd.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "map/qe_ground.h"
#include "stage/qe_scene.h"
#include "world/qe_man.h"
#include "world/qe_npcmanager.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

ZQW_GMForm* qe_GMForm = nullptr;

namespace {

int32_t gSharedTarget = 0;
int32_t gChosenMan = 0;
uint8_t gMonitorFlag = 0;

int32_t OwnRoleId() { return qe_Role ? qe_Role->ownId : 0; }

constexpr int kLines = 22;
constexpr int kNumberMax = 2147483647;

// The three columns of command lines: the full column, the rename column and the limited column.
const char* const kFullColumn[kLines] = {
    "禁言", "解言", "跳到身边", "断线", "锁帐号", "查询同场景玩家ID", "查玩家IP", "抓某人到身边",
    "帮玩家改名字(无此权限)", "查询玩家被锁状况", "关人", "放人", "要物品", "删组织", "查玩家ID", "查玩家属性",
    "查玩家被关状况", "观战", "\xB8\xD1\xC2\xEA", "地表透明", "\xBE\xD4\xB0\xAB\xB4\xA1\xBC\xD1", "查询实战经验"};
const char* const kRenameColumn[kLines] = {
    "禁言", "解言", "跳到身边", "断线", "锁帐号", "查询同场景玩家ID", "查玩家IP", "抓某人到身边", "帮玩家改名字",
    "查询玩家被锁状况", "关人", "放人", "无", "无", "查玩家ID", "查玩家属性", "查玩家被关状况", "观战",
    "\xB8\xD1\xC2\xEA", "地表透明", "\xBE\xD4\xB0\xAB\xB4\xA1\xBC\xD1", "查询实战经验"};
const char* const kLimitedColumn[kLines] = {"禁言(无此权限)",
                                            "解言(无此权限)",
                                            "跳到身边",
                                            "断线",
                                            "锁帐号(无此权限)",
                                            "查询同场景玩家ID",
                                            "查玩家IP",
                                            "抓某人到身边",
                                            "帮玩家改名字(无此权限)",
                                            "查询玩家被锁状况(无此权限)",
                                            "关人(无此权限)",
                                            "放人(无此权限)",
                                            "无",
                                            "无",
                                            "查玩家ID",
                                            "查玩家属性",
                                            "查玩家被关状况",
                                            "观战",
                                            "\xB8\xD1\xC2\xEA(无此权限)",
                                            "地表透明",
                                            "\xBE\xD4\xB0\xAB\xB4\xA1\xBC\xD1",
                                            "查询实战经验"};

bool In(std::initializer_list<int> set, int code) { return std::find(set.begin(), set.end(), code) != set.end(); }

// Whether the own id may use command `code` (the line number, 1-based); refusals say so, except for the
// query-only accounts, which are refused without a word.
bool CommandAllowed(int32_t own, int code) {
  const TGmAccountSettings& g = qe_GmAccounts;
  if (g.everyCommandIds.Contains(own)) return true;
  if (g.queryOnlyIds.Contains(own)) return In({3, 6, 7, 16}, code);
  const bool refused = g.renameColumnIds.Contains(own) ? In({1, 2, 5, 10, 11, 12, 19}, code)
                                                       : In({1, 2, 5, 9, 10, 11, 12, 19}, code);
  if (refused) GameNotice("无此权限", 0);
  return !refused;
}

TSendHooks& Hooks() { return SendHooks(); }

void SendCommand(int32_t target, int code) {
  if (qe_MsgSender) qe_MsgSender->SendGmCommand(static_cast<uint32_t>(target), code);
  // The parameter text goes with one request only.
  if (qe_GMForm) qe_GMForm->ParameterText.clear();
}

void AskNumber(const std::string& prompt, TNumberHandler handler) {
  if (qe_TextInputForm) qe_TextInputForm->AskNumber(prompt, kNumberMax, std::move(handler));
}

void AskText(const std::string& prompt, TTextHandler handler) {
  if (qe_TextInputForm) qe_TextInputForm->AskText(prompt, std::move(handler));
}

std::string ManName(int32_t id) {
  if (!qe_PlayerManager) return {};
  const Tqe_Player* p = qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfId(id));
  return p ? p->name : std::string();
}

}  // namespace

int32_t& GmSharedTarget() { return gSharedTarget; }
int32_t& GmChosenMan() { return gChosenMan; }
uint8_t& GmMonitorFlag() { return gMonitorFlag; }

void BuildGmCommandLines(int32_t own, std::vector<std::string>& lines) {
  const TGmAccountSettings& g = qe_GmAccounts;
  const char* const* column = kRenameColumn;
  if (g.fullColumnIds.Contains(own)) column = kFullColumn;
  else if (g.renameColumnIds.Contains(own)) column = kRenameColumn;
  else if (g.gmWindowIds.Contains(own)) column = kLimitedColumn;
  lines.assign(column, column + kLines);
}

ZQW_GMForm::ZQW_GMForm() : ZQW_ListFrame(223, 322) {
  const int32_t own = OwnRoleId();
  BuildGmCommandLines(own, Lines);
  LineCount = kLines;
  MonitorMode = qe_GmAccounts.monitorIds.Contains(own) ? 1 : 0;
}

ZQW_GMForm::~ZQW_GMForm() {
  if (qe_GMForm == this) qe_GMForm = nullptr;
}

void ZQW_GMForm::PaintTitle() {
  if (qe_Chinese)
    qe_Chinese->DrawTextLarge(Left + 35, Top + 15, 0, 0x07FF, 0, 240, 24, "QarvelGM特异功能", UiBackSurface(), true);
}

void ZQW_GMForm::Choose(int index) {
  int code = index + 1;
  const int32_t own = OwnRoleId();
  if (!CommandAllowed(own, code)) return;
  if (code == 6) code = 22;
  else if (code >= 7) code -= 1;
  Command = static_cast<uint8_t>(code);
  switch (code) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 10: case 11: case 18: case 21:
      AskNumber("请输入玩家ID", [code](bool ok, int n) {
        if (qe_GMForm) qe_GMForm->IdStep(code, ok, n);
      });
      return;
    case 9: case 16:
      SendCommand(index, code);
      if (qe_MenuHandler) {
        qe_MenuHandler->SetModal(false, this);
        qe_MenuHandler->QueueFree(this);
      }
      return;
    case 12:
      AskNumber("请输入ID", [](bool ok, int n) {
        if (!ok || n < 0 || !qe_GMForm) return;
        qe_GMForm->GiveItemTarget = n;
        qe_GMForm->GiveItemSteps();
        if (qe_MsgSender) qe_MsgSender->SendGmCommandArg(static_cast<uint32_t>(GmSharedTarget()), 12, n);
      });
      return;
    case 13:
      AskText("请输入组织名称", [](bool ok, const std::string& name) {
        if (ok && qe_MsgSender) qe_MsgSender->SendGmCommandText(static_cast<uint32_t>(GmSharedTarget()), 13, name);
      });
      return;
    case 14:
      AskText("请输入玩家姓名", [](bool ok, const std::string& name) {
        if (!ok || !qe_GMForm) return;
        qe_GMForm->ParameterText = name;
        SendCommand(GmSharedTarget(), 14);
      });
      return;
    case 15:
      if (MonitorMode) {
        AskNumber("请输入监控时间(分钟)", [](bool ok, int minutes) {
          if (!ok || minutes < 0 || !qe_GMForm) return;
          qe_GMForm->MonitorMinutes = minutes;
          AskNumber("    请输入玩家ID        （Monitor）", [](bool ok2, int n) {
            if (qe_GMForm) qe_GMForm->IdStep(15, ok2, n);
          });
        });
      } else {
        AskNumber("请输入玩家ID", [](bool ok, int n) {
          if (qe_GMForm) qe_GMForm->IdStep(15, ok, n);
        });
      }
      return;
    case 17:
      AskNumber("请输入玩家ID", [](bool ok, int n) {
        if (ok && n >= 0) GmWatchFight(n);
      });
      return;
    case 19:
      GmGroundTransparency(own);
      return;
    case 20:
      if (!qe_GmAccounts.fightSlotIds.Contains(own)) return;
      AskNumber("请输入场次号码", [](bool ok, int n) {
        if (qe_GMForm) qe_GMForm->IdStep(20, ok, n);
      });
      return;
    case 22: {
      if (!MonitorMode) return;
      ZQW_ShowAtrForm& view = ShowAtrForm();
      view.ClearLines();
      for (int32_t id : MenOnOwnMap())
        view.AddLine("玩家ID:" + std::to_string(id) + "  \xBC\xCA\xBA\xD9:" + ManName(id));
      view.LineCount = static_cast<int32_t>(view.Lines.size());
      view.ShowList();
      return;
    }
    default:
      return;
  }
}

void ZQW_GMForm::IdStep(int code, bool ok, int n) {
  if (!ok || n < 0) {
    // Only the fight slot answers a cancel: its slot is given back.
    if (code == 20 && qe_MsgSender) qe_MsgSender->SendKind96Short(3, 0xFFFF);
    return;
  }
  switch (code) {
    case 8:
      GmSharedTarget() = n;
      AskText("请输入新名字", [](bool ok2, const std::string& name) {
        if (!ok2 || !qe_GMForm) return;
        qe_GMForm->ParameterText = name;
        SendCommand(GmSharedTarget(), 8);
      });
      return;
    case 10:
      GmSharedTarget() = n;
      AskNumber("请输入天数(3 or 7)", [](bool ok2, int days) {
        if (!ok2 || days < 0 || days > 255 || !qe_MsgSender) return;
        qe_MsgSender->SendGmPrison(static_cast<uint32_t>(GmSharedTarget()), 10, days);
      });
      return;
    case 5:
      GmSharedTarget() = n;
      AskNumber("请输入锁帐号时间(分钟)", [](bool ok2, int minutes) {
        if (!ok2 || minutes < 0 || minutes > 65535 || !qe_MsgSender) return;
        qe_MsgSender->SendGmCommandArg(static_cast<uint32_t>(GmSharedTarget()), 5, minutes);
      });
      return;
    case 15:
      GmMonitorFlag() = 1;
      MonitoredPlayer = n;
      break;
    case 3:
      JumpTarget = n;
      break;
    default:
      break;
  }
  int sent = code;
  if (code == 18) sent = 17;
  else if (code == 21) sent = 20;
  SendCommand(n, sent);
  if (code == 20 && qe_MsgSender) qe_MsgSender->SendKind96Short(3, static_cast<uint32_t>(n) & 0xFFFF);
}

void ZQW_GMForm::GiveItemSteps() {
  AskNumber("请输入物品名称", [](bool ok, int item) {
    if (!ok || !qe_GMForm) return;
    // Item codes are 16-bit: a larger answer sends nothing.
    if (item < 0 || item > 65535) return WriteWarningLog("give-item code outside 0..65535 refused");
    qe_GMForm->GiveItemCode = item;
    AskNumber("请选择数量", [](bool ok2, int count) {
      if (!ok2 || !qe_GMForm) return;
      if (count < 0 || count > 255) return WriteWarningLog("give-item count outside 0..255 refused");
      if (qe_MsgSender)
        qe_MsgSender->SendGmCommandWord(static_cast<uint32_t>(qe_GMForm->GiveItemTarget), 12, qe_GMForm->GiveItemCode,
                                        count);
    });
  });
}

void OpenGmWindow() {
  GmMonitorFlag() = 0;
  if (!qe_GMForm) {
    qe_GMForm = new ZQW_GMForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_GMForm);
  }
  qe_GMForm->ShowList();
}

std::string GmParameterText() { return qe_GMForm ? qe_GMForm->ParameterText : std::string(); }

bool GmWindowHasTarget() { return qe_GMForm && qe_GMForm->JumpTarget != 0; }
int32_t GmWindowTarget() { return qe_GMForm ? qe_GMForm->JumpTarget : 0; }

bool GmTimerSettings(int32_t& minutes, int32_t& targetId) {
  if (!qe_GMForm || !GmMonitorFlag()) return false;
  minutes = qe_GMForm->MonitorMinutes;
  targetId = qe_GMForm->MonitoredPlayer;
  return true;
}

void GmWatchFight(int32_t id) {
  Hooks().RememberGmTarget(static_cast<uint32_t>(id));
  Hooks().RememberGmCommand(17);
  // The fight of that player is prepared for watching (fight kind 6) and asked for.
  if (!qe_SceneCtrl) return;
  qe_SceneCtrl->PrepareFight(static_cast<uint32_t>(id), 1, 6, 2, 1, 0);
  qe_SceneCtrl->SendPreparedFight(0);
}

void GmGroundTransparency(int32_t own) {
  Hooks().RememberGmCommand(19);
  if (qe_GmAccounts.fightSlotIds.Contains(own)) qe_MapTransparencySwitch = qe_MapTransparencySwitch ? 0 : 1;
  if (!qe_GmAccounts.monitorIds.Contains(own)) return;
  ZQW_SceneHandle::GmDisplaySwitch = ZQW_SceneHandle::GmDisplaySwitch ? 0 : 1;
  qe_NpcHideSwitch = qe_NpcHideSwitch == 1 ? 0 : 1;
  if (qe_NPCManager) qe_NPCManager->ReapplyShowRules();
}
