// The stage controller's shell messages that serve shared windows and the server's checks: the top-ten
// board, the talk text, the list windows, the server's counter, the data-file checksums, card top-up
// results, the retail-disc question, the area-map markers, the month-fee family,
// the body-length echo and the fight forwards; and the service results of kind 26.
//
// Every handler here stops at its first missing field and keeps what it did before (the dispatcher logs the
// short body); counts are clamped by the bytes left before anything is stored.
#include <algorithm>
#include <string>

#include "features/assist/qe_assistform.h"
#include "fight/RV_Messages.h"
#include "foundation/qe_log.h"
#include "foundation/qe_textnum.h"
#include "windows/hud/qe_hud.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_org.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "windows/account/qe_form4.h"
#include "app/qe_forms.h"
#include "core/qe_msgbody.h"
#include "app/qe_shellmsg_hooks.h"
#include "app/qe_stage.h"
#include "app/qe_stage_shellmsg.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"

using shellmsg::Notice;

namespace {

constexpr uint32_t kCounterStepMs = 5000;

void ShowBox(const std::string& text) {
  if (qe_MessageForm) qe_MessageForm->ShowText(text);
  else WriteEventLog("message: " + text);
}

}  // namespace

// ---- kind 57 ----

void Tqe_StageCtrl::HandleTenBoard(const std::string& body) {
  if (qe_VorTenBoard) return;  // a board is open: the message is dropped
  TMsgBody in(body);
  const uint8_t kind = in.U8();
  auto* board = new TVor_TenBoard(kind);
  qe_VorTenBoard = board;
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(board);
  // The rows left when the body ends stay empty with value 0. A row cut short ends the rows too (with a
  // warning), and the board is still shown: an open board that never shows would drop every later board.
  for (size_t row = 0; row < 10 && !in.AtEnd(); ++row) {
    const size_t n = in.PeekU8();
    if (n + 1 > in.Remaining()) {
      WriteWarningLog("top-ten board row " + std::to_string(row) + " cut short");
      break;
    }
    board->Names[row] = in.Text8();
    if (in.AtEnd()) break;
    if (in.Remaining() < 8) {
      WriteWarningLog("top-ten board value " + std::to_string(row) + " cut short");
      break;
    }
    board->Values[row] = in.I64();
  }
  board->Show();
}

// ---- kinds 94, 115, 121, 144 ----

void Tqe_StageCtrl::HandleTalkWindow(const std::string& body) {
  if (qe_TalkForm) qe_TalkForm->SetQuestion(body);
}

void Tqe_StageCtrl::HandleListWindow(uint8_t kind, const std::string& body) {
  if (ShellMsgHooks().fillListForm) ShellMsgHooks().fillListForm(kind, 0, body);
}

// ---- kind 137 ----

void Tqe_StageCtrl::HandleEchoRequest(const std::string& body) {
  TMsgBody in(body);
  const uint8_t sub = in.U8();
  if (sub == 1) {
    ServerCounter = in.U32();
    ServerCounterMark = CurrentTimeMs;
    ServerCounterRunning = 1;
  } else if (sub == 2) {
    if (qe_MsgSender) qe_MsgSender->SendServerCounter(ServerCounter);
  }
}

void Tqe_StageCtrl::AdvanceServerCounter() {
  if (!ServerCounterRunning) return;
  const uint32_t elapsed = CurrentTimeMs - ServerCounterMark;
  if (elapsed < kCounterStepMs) return;
  const uint32_t steps = elapsed / kCounterStepMs;
  ServerCounter += steps;
  ServerCounterMark += steps * kCounterStepMs;
}

// ---- kind 142 ----

void Tqe_StageCtrl::HandleChecksumRequest(const std::string& body) {
  TMsgBody in(body);
  const uint8_t mode = in.U8();
  const std::string report = DataFileChecksumReport(mode);
  if (qe_MsgSender) qe_MsgSender->SendChecksumReport(mode, report);
}

// ---- kind 146 ----

void Tqe_StageCtrl::HandleCardTopUpResult(const std::string& body) {
  if (Stage == 1) return;
  // Missing fields read as 0 or an empty card number.
  plat::ByteReader in(body);
  const uint8_t result = in.U8();
  const uint32_t points = in.U32();
  ReportCardTopUpResult(in.Text16(), result, points);
}

// ---- kind 148 ----

void Tqe_StageCtrl::HandleDiscPlayerAsk(const std::string& body) {
  TMsgBody in(body);
  DiscRequestNumber = in.U32();
  if (in.U8() == 0) return;
  if (qe_TextInputForm)
    qe_TextInputForm->AskText("请输入给你正式版游戏光碟的玩家ID", [](bool ok, const std::string& answer) {
      if (qe_StageCtrl) qe_StageCtrl->AnswerDiscGiver(ok, answer);
    });
}

// ---- kind 149 ----

void Tqe_StageCtrl::HandleMapWindow(const std::string& body) {
  if (!qe_DornMapForm) return;
  qe_DornMapForm->ReadMemberMarks(body);
  if (ShellMsgHooks().updateSmallMapMarkers) ShellMsgHooks().updateSmallMapMarkers();
}

// ---- kind 157 ----

void Tqe_StageCtrl::HandleMonthFeeConvert(const std::string& body) {
  TMsgBody in(body);
  switch (in.U8()) {
    case 1: {
      const plat::LocalDateTime now = plat::LocalNow();
      const bool fromJune2003 = now.year > 2003 || (now.year == 2003 && now.month >= 6);
      if (fromJune2003) {
        if (qe_OKCancelForm)
          qe_OKCancelForm->AskStr("", "点数确定要转成月费吗？", [](bool ok, const std::string&) {
            if (qe_StageCtrl) qe_StageCtrl->AnswerMonthFee(ok);
          });
      } else if (ShellMsgHooks().fillListForm) {
        ShellMsgHooks().fillListForm(255, 114, std::string());
      }
      break;
    }
    case 2:
      ShowBox("剩余点数不足以转成月费");
      break;
    case 3:
      if (qe_Role) qe_Role->keepSustenanceFull = 1;
      break;
    case 4:
      if (qe_Role) qe_Role->keepSustenanceFull = 0;
      break;
    case 5:
      Notice("你已服用过千年灵蛇胆");
      break;
    case 6:
      // The organisation-war list: the organisations that hold the nine bases.
      if (qe_OrgManager) qe_OrgManager->ReadBaseTable(body);
      break;
    default:
      break;
  }
}

// ---- kind 255 and the fight forwards ----

void Tqe_StageCtrl::HandleDebugLength(const std::string& body) { ShowBox(std::to_string(body.size())); }

void Tqe_StageCtrl::HandleFightForward(uint8_t kind, const std::string& body) {
  HandleFightMessage(kind, body);
}

// ---- kind 26 ----

namespace {

void CloseEscort() {
  if (ShellMsgHooks().closeEscort) ShellMsgHooks().closeEscort();
}

void HideTalkWindow() {
  if (!qe_TalkForm) return;
  if (qe_MenuHandler) qe_MenuHandler->SetWindowVisible(qe_TalkForm, false);
  else qe_TalkForm->SetVisible(false);
}

void UntickCompose() {
  if (Form3 && Form3->ComposeRunning) Form3->SetComposeChecked(false);
}

const char* FixedServiceText(uint8_t code) {
  switch (code) {
    case 5: return "没有新信件";
    case 7: return "钱不够,无法发信";
    case 9: return "Server空间已满,寄件失败";
    case 10: return "已有驿站信件";
    case 11: return "您送错地方了";
    case 12: return "无法领取";
    case 14: return "托镖成功";
    case 15: return "托镖失败,对方镖物满";
    case 16: return "您没有任何物品";
    case 17: return "托镖失败,您的钱不够";
    case 18: return "托镖失败,没有这个玩家";
    case 19: return "托镖失败,Server储存槽已满";
    case 20: return "您的身上已经有打工物品";
    case 21: return "您送错镖局了";
    case 22: return "您的押金不够喔";
    case 23: return "没有举荐值";
    case 24: return "创立组织失败";
    case 25: return "非帮主";
    case 26: return "非帮众";
    case 27: return "组织位阶已满";
    case 28: return "钱不够";
    case 29: return "不在线上";
    case 31: return "订立组规成功";
    case 32: return "订立组规失败";
    case 33: return "本身的组织位阶不够高";
    case 34: return "组织人数满额";
    case 35: return "已经是其他组织的成员";
    case 36: return "组织领导人不能对自己下脱离";
    case 37: return "已经撤销罢免权";
    case 38: return "7日内不能加入任何组织";
    case 39: return "空间或负重不足";
    case 40: return "对方未开启参战开关";
    case 41: return "等级或原料不够,无法合成";
    case 42: return "可以学习的特殊武功已经满了";
    case 43: return "无法学习";
    case 44: return "此内功无特殊附属能力";
    case 46: return "对方无PK值";
    case 47: return "没有这个玩家";
    case 48: return "条件不合无法修练内力";
    case 49: return "参战人数已满";
    case 50: return "导师人数满";
    case 51: return "推举导师失败";
    case 52: return "设定成为导师";
    case 53: return "不再当导师";
    case 54: return "此人目前未担任导师";
    case 55: return "组织名称已经有人用过";
    case 56: return "字花张数已达最大值";
    case 57: return "此时刻不可买字花";
    case 58: return "字花已过期";
    case 59: return "此期字花尚未开奖";
    case 60: return "本字花摊尚在筹备中";
    // The rescued player goes to the jail keeper NPC of this client's world.
    case 61: return "玩家救出成功，该玩家将会传送至狱卒老王处";
    case 62: return "离商人太远";
    case 63: return "掷骰中,没有办法删人";
    case 64: return "没有这个组织";
    case 65: return "宣战的条件不足";
    case 66: return "求援的条件不足";
    case 67: return "一日游戏时间只能宣战一次";
    case 68: return "组织钱不够";
    case 69: return "被宣战的组织或在战争中才能求援";
    case 70: return "组织战中的宣战者不能求援";
    case 71: return "已经设定求援的对象";
    case 72: return "双方非同盟的组织";
    case 73: return "组织帮主不在线上";
    case 74: return "战争中的组织不能向其他组织要求同盟";
    case 75: return "只能预约一场婚礼";
    case 76: return "已婚者不能预约婚礼";
    case 77: return "没有预约任何婚礼或婚礼已经结束,所以就没有礼品";
    case 78: return "要有二枚结婚戒指才能预约时间";
    case 79: return "进入结婚礼堂缴交礼金200元";
    case 80:
      return "喔喔...我们大辽怕产品被人独占垄断，所以规定每个人能卖的限额只有十件，请等一段时间后再来此做生意";
    case 103: return "刊登失败";
    default: return nullptr;
  }
}

}  // namespace

void Tqe_StageCtrl::HandleServiceResult(const std::string& body) {
  TMsgBody in(body);
  const uint8_t code = in.U8();
  auto& hooks = ShellMsgHooks();
  switch (code) {
    case 3: Notice("信件已成功寄给：" + in.Rest()); return;
    case 4: Notice("对方信箱已满,无法寄信给：" + in.Rest()); return;
    case 8: Notice("寄件失败,查无以下玩家：" + in.Rest()); return;
    case 100: Notice(in.Rest()); return;
    case 101:
      if (hooks.setFightItemFlag) hooks.setFightItemFlag();
      return;
    case 102: shellmsg::ChatLine(in.Rest(), 10); return;
    case 104: {
      const std::string text = in.Rest();
      Notice(text);
      if (Form3 && Form3->ComposeRunning) {
        ++Form3->ComposeSuccessCount;
        Form3->ComposeSuccessLabel =
            "成功：" + std::to_string(Form3->ComposeSuccessCount);
      }
      return;
    }
    case 105:
    case 106:
      Notice(in.Rest());
      UntickCompose();
      return;
    default:
      break;
  }
  const char* text = FixedServiceText(code);
  if (!text) return;  // codes without a notice are ignored
  switch (code) {
    case 14: {
      // The notice follows the items' leaving the bag, so a short body leaves both out.
      const uint8_t count = in.U8();
      const uint16_t item = in.U16();
      const uint16_t amount = in.U16();
      const uint8_t variant = in.U8();
      if (qe_Role) qe_Role->RemoveBagItems(item, static_cast<int16_t>(amount), count, 0, variant);
      break;
    }
    default:
      break;
  }
  Notice(text);
  switch (code) {
    case 5:
      if (hooks.mailButtonNoNewMail) hooks.mailButtonNoNewMail();
      break;
    case 11:
      HideTalkWindow();
      if (hooks.closeEscort && hooks.closeEscort()) break;
      if (hooks.freePostOffice) hooks.freePostOffice();
      break;
    case 12: case 20: case 21:
      CloseEscort();
      break;
    case 15:
      if (qe_TalkForm && qe_TalkForm->Visible) HideTalkWindow();
      CloseEscort();
      break;
    case 16: case 17: case 18: case 19: case 22:
      HideTalkWindow();
      CloseEscort();
      break;
    case 39:
      if (hooks.shopSetSecondFlag) hooks.shopSetSecondFlag();
      if (hooks.stopAutoUseMode1) hooks.stopAutoUseMode1();
      break;
    case 41:
      if (hooks.clearComposeChooserBusy) hooks.clearComposeChooserBusy();
      UntickCompose();
      break;
    case 58:
      if (qe_Role) {
        const auto& list = qe_Role->bag[2];
        for (int i = 0; i < Tqe_Role::kListSize; ++i)
          if (list[static_cast<size_t>(i)].Code() == 40322 && list[static_cast<size_t>(i)].State() == 0)
            qe_Role->DropBagEntry(3, i);
      }
      break;
    case 62:
      if (qe_SceneCtrl) qe_SceneCtrl->PopEffect();
      break;
    case 68:
      UntickCompose();
      break;
    case 79:
      if (qe_Role) qe_Role->money = qe_Role->money <= 200 ? 0 : qe_Role->money - 200;
      break;
    default:
      break;
  }
}
