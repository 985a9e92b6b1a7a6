// The command bar's pages 5 (the player's organisation) and 6 (sect, account and system functions).
#include "windows/hud/qe_ctrl_dispatch.h"
#include "windows/hud/qe_hud.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_org.h"
#include "world/qe_players.h"
#include "role/qe_role.h"
#include "text/qe_chinesetype.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "ui/qe_inputhooks.h"
#include "ui/qe_menu.h"
#include "ui/Vor_Menu.h"

namespace {

void CtrlDispatchOrgSend(const std::string& m) {
  if (qe_MsgSender) qe_MsgSender->SendQueued(m);
}

std::string CtrlDispatchOrgBytes2(uint8_t a, uint8_t b) { return std::string{static_cast<char>(a), static_cast<char>(b)}; }

void AskText(const std::string& prompt, std::function<void(bool, const std::string&)> handler) {
  if (qe_TextInputForm) qe_TextInputForm->AskText(prompt, std::move(handler));
}

void AskNumber(const std::string& prompt, std::function<void(bool, int)> handler) {
  if (qe_TextInputForm) qe_TextInputForm->AskNumber(prompt, 0, std::move(handler));
}

void CtrlDispatchOrgAsk(const std::string& prompt, std::function<void(bool, int)> handler) {
  if (qe_OKCancelForm) qe_OKCancelForm->Ask(0, prompt, std::move(handler));
}

// The name input dialog (kind k) asks the prompt; the handler gets an empty text on cancel.
void AskVorText(int kind, const std::string& prompt, std::function<void(bool, const std::string&)> handler) {
  if (qe_VorTextInputForm) return;
  qe_VorTextInputForm = new TVor_TextInputForm(kind);
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_VorTextInputForm);
  qe_VorTextInputForm->AskText(prompt, [handler](bool ok, const std::string* text) {
    handler(ok, text ? *text : std::string());
  });
}

}  // namespace

void Tqe_CommandForm::RunOrgCommand(int32_t id) {
  Tqe_CommandWorld& w = CommandWorld();
  Tqe_Role* role = qe_Role;
  if (!role) return;
  Tqe_OrgManager* orgs = qe_OrgManager;
  const bool busy = w.OwnBusy();
  const int rank = orgs ? orgs->GetOwnRank() : -1;
  const Tqe_Player* ownPlayer = role->OwnPlayer();
  const bool member = ownPlayer ? ownPlayer->orgId != 0 : role->GetOrganizationId() != 0;
  const uint32_t since = static_cast<uint32_t>(CurrentTimeMs - LastOrgQueryTime);
  auto orgText = [orgs](void (Tqe_OrgManager::*h)(bool, const std::string&)) {
    return [orgs, h](bool ok, const std::string& t) {
      if (qe_OrgManager == orgs && orgs) (orgs->*h)(ok, t);
    };
  };
  auto orgNumber = [orgs](void (Tqe_OrgManager::*h)(bool, int32_t)) {
    return [orgs, h](bool ok, int n) {
      if (qe_OrgManager == orgs && orgs) (orgs->*h)(ok, n);
    };
  };
  switch (id) {
    case 5000:
      if (busy) return;
      if (role->fame < 20) return w.Notice("名声要20以上才能推举");
      return AskText("请输入你要推举的人名字", orgText(&Tqe_OrgManager::NominateByName));
    case 5001:
      if (busy) return;
      if (rank == 1) return w.Notice("你已经创立过");
      if (role->fame < 150) return w.Notice("名声要150以上");
      if (role->attribute250 < 30) return w.Notice("举荐值尚少" + std::to_string(30 - role->attribute250));
      return AskText("请输入组织的名称", orgText(&Tqe_OrgManager::CreateByName));
    case 5002:
      if (since < 5000u || w.Exists(TCommandWindow::OrgRule)) return;
      if (rank != 1) return w.Notice("第一位阶才能订立");
      CtrlDispatchOrgSend(std::string("\x24\x05\x02", 3));
      CtrlDispatchOrgSend(CtrlDispatchOrgBytes2('Q', 3));
      LastOrgQueryTime = CurrentTimeMs;
      return;
    case 5003:
      if (rank != 1) return w.Notice("组织位阶是帮主才能让位");
      return AskText("请输入让位给谁的名字", orgText(&Tqe_OrgManager::HandOverByName));
    case 5004:
      if (busy) return;
      if (rank != 1) return w.Notice("非帮主");
      return AskText("请输入欲宣战的组织名字(对方若接战，会扣掉组织金钱20万元，不接战则扣一万元)",
                     [form = this](bool ok, const std::string& t) {
          if (qe_CommandForm == form) form->OnDeclareWarEntered(ok, t);
        });
    case 5005:
      if (rank != 1) return w.Notice("非帮主");
      return AskText("请输入欲求援的组织名字(对方)", [form = this](bool ok, const std::string& t) {
          if (qe_CommandForm == form) form->OnAskAidEntered(ok, t);
        });
    case 5006:
      if (rank != 1) return w.Notice("非帮主");
      return AskText("请输入欲谈和的组织名字", [form = this](bool ok, const std::string& t) {
          if (qe_CommandForm == form) form->OnPeaceEntered(ok, t);
        });
    case 5007:
    case 5008:
      if (id == 5007 && busy) return;
      if (rank != 1) return w.Notice("非帮主");
      if (id == 5007)
        return AskVorText(1, "请输入欲结盟的组织名字", [form = this](bool ok, const std::string& t) {
          if (qe_CommandForm == form) form->OnAllianceEntered(ok, t);
        });
      return AskVorText(1, "请输入欲解除结盟的组织名字",
                        [form = this](bool ok, const std::string& t) {
          if (qe_CommandForm == form) form->OnEndAllianceEntered(ok, t);
        });
    case 5009:
    case 5012:
      if (busy) return;
      if (rank != 1) return w.Notice(id == 5009 ? "第一位阶才能指定" : "第一位阶才能赠与封号");
      if (orgs && Tqe_OrgManager::OpenRankEditorHook)
        Tqe_OrgManager::OpenRankEditorHook(id == 5009 ? 2 : 1, orgText(id == 5009 ? &Tqe_OrgManager::ChangeRank
                                                                                   : &Tqe_OrgManager::GiveTitle));
      return;
    case 5010:
      if (busy) return;
      if (rank != 1) return w.Notice("第一位阶才能领钱");
      return AskNumber("请输入要提钱的数目", orgNumber(&Tqe_OrgManager::WithdrawMoney));
    case 5011:
      if (rank != 1) return w.Notice("非帮主");
      return CtrlDispatchOrgAsk("寄信给全组织人员，每人每封信需花费组织的钱一百两，确定要寄给全组织人员吗？",
                 [form = this](bool ok, int v) {
          if (qe_CommandForm == form) form->OnMailAllMembersAnswer(ok, v);
        });
    case 5013:
      if (busy) return;
      if (rank < 1 || rank > 4) return w.Notice("无权招收帮众");
      return AskText("请输入要招收的帮众名字", orgText(&Tqe_OrgManager::RecruitByName));
    case 5014:
      if (rank < 1 || rank > 4) return w.Notice("无权开除帮众");
      return w.Open(TCommandWindow::ExpelGang, 0);
    case 5015:
      if (busy) return;
      if (!member) return w.Notice("你不是组织成员");
      return AskNumber("请输入要捐钱的数目", orgNumber(&Tqe_OrgManager::DonateMoney));
    case 5016:
      if (busy) return;
      if (rank == 1) return w.Notice("帮主不能脱离组织");
      if (role->GetOrganizationId() == 0) return w.Notice("你未加入组织");
      return CtrlDispatchOrgSend(CtrlDispatchOrgBytes2('Q', 1));
    case 5017:
      if (w.OnlineTimeUnits() < 9600) return w.Notice("上线时间未满200小时...");
      if (busy) return;
      if (!member) return w.Notice("你未加入组织");
      if (rank == 1) return w.Notice("帮主无罢免权");
      return CtrlDispatchOrgAsk("你确定要罢免帮主？", [form = this](bool ok, int v) {
          if (qe_CommandForm == form) form->OnDeposeLeaderAnswer(ok, v);
        });
    case 5018:
      if (!member) return w.Notice("你未加入组织");
      if (rank == 1) return w.Notice("帮主无罢免权");
      return CtrlDispatchOrgSend(CtrlDispatchOrgBytes2('R', 2));
    case 5019:
      if (since < 1000u || w.Exists(TCommandWindow::OrgManOnLine)) return;
      if (!member) return w.Notice("你未加入组织");
      CtrlDispatchOrgSend(CtrlDispatchOrgBytes2('Q', 4));
      LastOrgQueryTime = CurrentTimeMs;
      return;
    case 5020:
      if (!member) return w.Notice("你不属于任何组织,无法使用此功能");
      if (rank < 1 || rank > 4) return w.Notice("你在组织里的位阶不够,无法使用此指令");
      return CtrlDispatchOrgSend(CtrlDispatchOrgBytes2(0x4F, 0x07));
    case 5021:
      if (since < 1000u || w.Exists(TCommandWindow::ViewOrgRank)) return;
      if (!member) return w.Notice("你未加入组织");
      CtrlDispatchOrgSend(std::string("\x24\x05\x01", 3));
      CtrlDispatchOrgSend(CtrlDispatchOrgBytes2('Q', 2));
      LastOrgQueryTime = CurrentTimeMs;
      return;
    case 5022:
      if (since < 1000u) return;
      if (!member) return w.Notice("你未加入组织");
      CtrlDispatchOrgSend(std::string(1, '\x8C'));
      LastOrgQueryTime = CurrentTimeMs;
      return;
    case 5023:
      if (!member) return w.Notice("你未加入组织");
      if (qe_MsgSender) qe_MsgSender->SendKind93(1, 0, std::string());
      return;
    case 5024:
      if (busy || since < 2000u) return;
      if (!member) return w.Notice("你未加入组织");
      if (rank > 2 || rank < 1) return w.Notice("二阶以上才能布置");
      if (w.SceneKind() != 6) return w.Notice("必须在总坛内才可布置");
      qe_ScreenCursors.LoadFile(65, "cursor\\cur40_02.ani");
      if (qe_Cursor) {
        qe_Cursor->SetKind(65);
        qe_Cursor->SetTargetMode(true);
      }
      w.Open(TCommandWindow::HqDepot, 65);  // the headquarters decoration request of the housing subsystem
      LastOrgQueryTime = CurrentTimeMs;
      return;
    case 5025: {
      const int m = w.OwnMap();
      if (m == 2885) {
        w.Open(TCommandWindow::HqDepot, 0);
        return CtrlDispatchOrgSend(CtrlDispatchOrgBytes2(0xA6, 6));
      }
      if (m / 100 == 96 || m / 100 == 97) {
        if (qe_MsgSender) qe_MsgSender->SendKind93(6, m, std::string());
        return;
      }
      return w.Notice("在总坛内才能查询");
    }
    case 5026:
      if (busy) return;
      if (!member) return w.Notice("你不属于任何组织,无法使用此功能");
      if (rank != 1) return w.Notice("非帮主无法使用此指令");
      return w.Open(TCommandWindow::OrgMerge, 2);
    case 5027:
      if (!member) return w.Notice("你不属于任何组织,无法使用此功能");
      if (rank != 1) return w.Notice("非帮主无法使用此指令");
      // The password is typed in the hidden editor and handed on once; it is never shown, kept or logged.
      if (qe_TextInputForm) {
        Tqe_TextInputForm* dialog = qe_TextInputForm;
        dialog->AskText("欲解散组织请输入密码", [dialog](bool ok, const std::string& password) {
          if (ok && !password.empty() && Tqe_CommandForm::DissolveHook) Tqe_CommandForm::DissolveHook(password);
          if (qe_TextInputForm == dialog) {
            dialog->PasswdEditor->Clear();
            dialog->PasswdEditor->SetVisible(false);
            dialog->Editor->SetVisible(true);
          }
        });
        dialog->Editor->SetVisible(false);
        dialog->PasswdEditor->SetVisible(true);
        if (qe_MenuHandler) qe_MenuHandler->SetFocus(dialog->PasswdEditor);
      }
      return;
    case 5028: {
      if (!orgs) return;
      const int16_t ownOrg = static_cast<int16_t>(role->GetOrganizationId());
      for (int slot = 1; slot <= 8; ++slot) {
        if (ownOrg == 0 || orgs->baseTable[static_cast<size_t>(slot)] != ownOrg) continue;
        if (rank != 1) return w.Notice("您不是帮主,无法使用此指令");
        if (w.Exists(TCommandWindow::PriceInput)) return;
        if (w.HqUpgraded(slot)) w.Open(TCommandWindow::PriceInput, slot);
        return;
      }
      return w.Notice("未拥有总坛,或未升级,不能使用此指令");
    }
    default: return;
  }
}

void Tqe_CommandForm::RunSystemCommand(int32_t id) {
  Tqe_CommandWorld& w = CommandWorld();
  Tqe_Role* role = qe_Role;
  if (!role) return;
  const bool busy = w.OwnBusy();
  switch (id) {
    case 8000: {
      if (busy) return;
      const Tqe_Player* own = role->OwnPlayer();
      const uint16_t sect = own ? own->sectId : role->GetSectId();
      if (sect == 0) return w.Notice("你不属于任何门派");
      if (cmdlink::LeadsOwnSect()) return w.Notice("掌门人不能叛派");
      return w.Open(TCommandWindow::DeleteRole, 2);
    }
    case 8001:
      return AskText("请输入新的外号", [form = this](bool ok, const std::string& t) {
          if (qe_CommandForm == form) form->OnNicknameEntered(ok, t);
        });
    case 8002:
      if (w.MatchFlag()) return w.Notice("比赛中无法使用本指令");
      if (w.SceneMap() == 7110) return w.Notice("此地无法拍卖");
      if (w.AtSea()) return w.Notice("出海无法使用此指令");
      if (w.Exists(TCommandWindow::Auction)) return;
      return w.Open(TCommandWindow::Auction, 0);
    case 8003: return w.Open(TCommandWindow::DeleteRole, 1);
    case 8004:
      if (w.TradeBlock()) return;
      if (w.MatchFlag()) return w.Notice("比赛中无法使用本指令");
      if (!w.GameOption(67)) return w.Notice("请先打开安全交易开关");
      if (w.ActionForbidden(3)) return;
      return ArmPick(6, &Tqe_CommandForm::SafeTradePick);
    case 8005:
      return AskText("请输入授权捡自己尸体的人姓名(取消授权请输入自己名字)",
                     [form = this](bool ok, const std::string& t) {
          if (qe_CommandForm == form) form->OnCorpsePermitEntered(ok, t);
        });
    case 8006: return w.Open(TCommandWindow::NewInfo, 0);
    case 8007: {
      const int32_t v = w.AccountValue();
      if (v >= 301 && v <= 400) {
        if (w.PaymentWord() & 8u) return w.Open(TCommandWindow::MonthCard, 0);
        return w.Notice("充值功能暂时未开放");
      }
      return w.Open(TCommandWindow::SelectRecharge, 0);
    }
    case 8008:
      return w.ChatLine("系统讯息: 剩下点数:" + std::to_string(role->Points) + "    可玩期限：永久免费");
    case 8009:
      if (!HasWeddingInvitation()) return w.Notice("身上没有喜帖");
      return w.Open(TCommandWindow::Invitation, 0);
    case 8010: return w.Open(TCommandWindow::DeathNotices, 0);
    case 8011:
      if (role->money <= 9999) return w.Notice("钱不够");
      return AskVorText(4,
                        "请输入要查询的拍卖物品名称(若某拍卖频道正在拍卖你要查询的物品，系统会通知你，效用直到下线，"
                        "费用一万。输入0取消上次查询，不收费)",
                        [form = this](bool ok, const std::string& t) {
          if (qe_CommandForm == form) form->OnLookUpItemEntered(ok, t);
        });
    case 8012:
      ServiceMailFlag = 1;
      return w.Open(TCommandWindow::ServiceMail, 0);
    case 8013: return w.Open(TCommandWindow::Music, 0);
    case 8014:
      if (w.AlternateFlag()) return;
      if (w.MallLoaded()) return w.Open(TCommandWindow::Mall, 0);
      return CtrlDispatchOrgSend(std::string("\xC1\x06\x02", 3));
    case 8015:
      if (w.AlternateFlag()) return;
      if (w.PrizesLoaded()) return w.Open(TCommandWindow::TrainingPrizes, 0);
      return CtrlDispatchOrgSend(std::string("\xC1\x06\x01", 3));
    case 8016: return w.Open(TCommandWindow::DayLogin, 0);
    case 8017: return w.Open(TCommandWindow::ItemExchange, 0);
    case 8018: return w.Open(TCommandWindow::Reminders, 0);
    case 8019:
      if (w.Exists(TCommandWindow::QuizScore) || w.AlternateFlag()) return;
      return w.Open(TCommandWindow::QuizScore, 0);
    case 8020: {
      const int32_t next = ChineseType == 1 ? 0 : 1;
      try {
        SetChineseType(static_cast<uint16_t>(next));
      } catch (const std::exception& e) {
        WriteErrorLog(std::string("character set change: ") + e.what());
      }
      ChineseType = next;
      return w.ChatLine(next == 0 ? "系统讯息: 已转化为简体汉字,部分功能需要重启后游戏后才能生效！"
                                  : "系统讯息: 已转化为繁体汉字,部分功能需要重启后游戏后才能生效！");
    }
    case 8021: return w.Open(TCommandWindow::LightEffects, 0);
    case 8022: return w.Open(TCommandWindow::SystemBag, 0);
    case 8023: return InputHooks().AssistToggleShow();
    case 8024: return w.Open(TCommandWindow::PillTimers, 0);
    default: return;
  }
}

void Tqe_CommandForm::ContinueAfterRulesHelp() {
  Tqe_CommandWorld& w = CommandWorld();
  switch (HelpAction) {
    case 3:
      if (!w.Exists(TCommandWindow::SectWindow)) w.Open(TCommandWindow::SectWindow, 0);
      return;
    default:
      // Taking apprentices (1) and seeking a master (2) have no command of their own yet: nothing follows.
      return;
  }
}
