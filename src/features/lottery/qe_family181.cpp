#include "features/lottery/qe_family181.h"

#include "core/qe_dispatch.h"
#include "core/qe_gameset.h"
#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "core/qe_rankunion.h"
#include "features/lottery/qe_lanterns.h"
#include "features/lottery/qe_quiz.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "stage/qe_scene_hosting.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_inputhooks.h"
#include "ui/qe_button.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"
#include "world/qe_players.h"

namespace {

constexpr uint8_t kWordLineOption = 25;
constexpr uint8_t kWordLineChannel = 8;
constexpr uint8_t kAuctionChannel = 14;

bool KnownName(int32_t id, std::string& name) {
  if (!qe_PlayerManager) return false;
  const int32_t i = qe_PlayerManager->IndexOfId(id);
  const Tqe_Player* p = i >= 0 ? qe_PlayerManager->GetPlayer(i) : nullptr;
  if (!p) return false;
  name = p->GetName();
  return true;
}

// A screen cursor from the program folder, used in target mode with the action clock started.
void TargetCursor(int kind, const char* file) {
  qe_ScreenCursors.LoadFile(kind, file);
  if (qe_Cursor) {
    qe_Cursor->SetKind(kind);
    qe_Cursor->SetTargetMode(true);
  }
  InputHooks().SetTimedActionStart(CurrentTimeMs);
  InputHooks().SetTimedActionFlag(true);
}

void ShowRenameCancel(bool on) {
  if (qe_TextInputForm && qe_TextInputForm->CancelButton) qe_TextInputForm->CancelButton->Visible = on ? 1 : 0;
}

bool IsPrintableText(const std::string& text) {
  if (text.empty()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<uint8_t>(text[i]);
    if (c >= 0x80) {
      if (i + 1 >= text.size()) return false;
      ++i;
    } else if (c <= 0x20 || c == 0x7F) {
      return false;
    }
  }
  return true;
}

// Sub-code 6: the rest's summary and what the night did to the status words.
void RestEnded(TMsgBody& in) {
  in.Need(12);
  const uint16_t energy = in.U16();
  const uint32_t qi = in.U32();
  const uint16_t spirit = in.U16();
  if (qe_Role) {
    qe_Role->energy = energy;
    qe_Role->qi = static_cast<int32_t>(qi);
    qe_Role->spirit = spirit;
  }
  const uint16_t w = in.U16();
  const uint16_t v = in.U16();
  // The status words are signed 16-bit: a value out of their range ends the message here.
  if (w > 52767 || v >= 32768) return WriteWarningLog("message 181/6 with status " + std::to_string(w) + "/" + std::to_string(v) + " ended");
  if (qe_Role) {
    if (w != 20000) qe_Role->status[5] = static_cast<int16_t>(w - 20000);
    if (v != 0) qe_Role->status[9] = static_cast<int16_t>(v);
    qe_Role->RefreshStatusFlags();
  }
  GameNotice("休息结束，目前的精：" + std::to_string(energy) + "  气：" + std::to_string(qi) + "  神：" + std::to_string(spirit), 0);
  if (w != 20000 && v == 0) GameNotice("因为被小毒虫咬到以致中毒", 0);
  if (w == 20000 && v != 0) GameNotice("刚刚睡觉时受到风寒现在昏迷中", 0);
  // Both changed: the summary says enough.
}

const char* const kChannelNumerals[10] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};

}  // namespace

void AnswerPairPractice(bool ok, int32_t inviterId) {
  if (qe_MsgSender) qe_MsgSender->SendKind94(2, static_cast<uint32_t>(inviterId), std::string(), ok ? 1 : 2);
}

TFamily181Hooks& Family181Hooks() {
  static TFamily181Hooks hooks;
  return hooks;
}

std::string OrgFightSlotText(int slot) {
  static const char* const kSlots[5] = {"00:00°01:30", "16:00°17:30", "18:00°19:30", "20:00°21:30", "22:00°23:30"};
  return slot >= 1 && slot <= 5 ? kSlots[slot - 1] : "";
}

void HandleSmsResult(const std::string& body) {
  TMsgBody in(body);
  const uint8_t result = in.U8();
  const uint32_t points = in.U32();
  if (result == 1) GameNotice("简讯发送成功  剩余点数:" + std::to_string(points) + "点", 0);
  if (result == 2) GameNotice("简讯发送失败  剩余点数:" + std::to_string(points) + "点", 0);
}

void HandleWordLotteryBought(const std::string& body) {
  TMsgBody in(body);
  const uint16_t code = in.U16();
  const int16_t amount = in.I16();
  const uint8_t variant = in.U8();
  const uint32_t money = in.U32();
  WordLotteryValue = in.U32();
  if (qe_Role) qe_Role->money = money;
  GameNotice("您已经成功购得字花", 0);
  if (qe_Role) qe_Role->AddBagItem(code, amount, 0, variant);
}

void HandleWordLotteryDraw(const std::string& body) {
  const uint32_t money = TMsgBody(body).U32();
  const int64_t gain = int64_t{money} - (qe_Role ? int64_t{qe_Role->money} : 0);
  if (qe_Role) qe_Role->money = money;
  GameNotice(gain <= 0 ? std::string("您未中奖") : "本期字花开奖您共赢得" + std::to_string(gain) + "元", 0);
  if (!qe_Role) return;
  for (int i = Tqe_Role::kListSize - 1; i >= 0; --i)
    if (qe_Role->Entry(3, i).Code() == kWordLotteryTicket) qe_Role->DropBagEntry(3, i);
}

void HandleWordLotteryLine(const std::string& body) {
  if (!qe_GameSet || !qe_GameSet->Options[kWordLineOption]) return;
  GameChatLine("<字花>: " + body, kWordLineChannel, true, -1);
}

void AskForcedRename() {
  if (!qe_TextInputForm) return;
  qe_TextInputForm->AskText("您的姓名跟其他的玩家重复，必须更名", RenameAnswer);
  ShowRenameCancel(false);
}

void RenameAnswer(bool ok, const std::string& text) {
  if (!ok) return ShowRenameCancel(true);
  const std::string name = CutGbkText(text, 16);
  const size_t a = name.find_first_not_of(' '), b = name.find_last_not_of(' ');
  const std::string trimmed = a == std::string::npos ? std::string() : name.substr(a, b - a + 1);
  const auto& accepted = Family181Hooks().nameAccepted;
  if (IsPrintableText(name) && trimmed != "系统" && (!accepted || accepted(name))) {
    if (qe_MsgSender) qe_MsgSender->SendKind94(18, 0, name, 0);
    return ShowRenameCancel(true);
  }
  GameNotice("请输入正确玩家姓名", 0);
  AskForcedRename();
}

void HandleFamily181(const std::string& body) {
  TMsgBody in(body);
  const uint8_t sub = in.U8();
  std::string name;
  switch (sub) {
    case 1: {
      const int32_t id = in.I32();
      if (!KnownName(id, name) || !qe_OKCancelForm) return;
      if (qe_CommandForm) qe_CommandForm->PendingValue = id;
      // The answer carries the id of the player who asked.
      qe_OKCancelForm->Ask(id, name + "问你现在要一起修练玉女心经吗？", AnswerPairPractice);
      return;
    }
    case 2: return TargetCursor(78, "cursor\\cur31_02.ani");
    case 3:
      if (KnownName(in.I32(), name)) GameNotice(name + "拒绝与你修练玉女心经", 0);
      return;
    case 4:
      if (Family181Hooks().closePractice) Family181Hooks().closePractice();
      return;
    case 5:
      switch (in.U8()) {
        case 1:
          TargetCursor(66, "cursor\\cur40_02.ani");
          return GameNotice("休息中...", 0);
        case 2: return GameNotice("要隔30分钟", 0);
        default: return;
      }
    case 6: return RestEnded(in);
    case 7:
      switch (in.U8()) {
        case 1:
          TargetCursor(60, "cursor\\cur40_02.ani");
          return GameNotice("过夜休息...", 0);
        case 2: return GameNotice("休息失败", 0);
        default: return;
      }
    case 8:
      switch (in.U8()) {
        case 1:
          if (qe_Role) {
            qe_Role->energy = qe_Role->energyMax;
            qe_Role->qi = qe_Role->qiMax;
            qe_Role->spirit = qe_Role->spiritMax;
            qe_Role->innerPower = qe_Role->innerPowerMax;
            qe_Role->satiety = 100;
            qe_Role->sustenance = 100;
          }
          return GameNotice("结束休息,你感到精神饱满.", 0);
        case 2: return GameNotice("休息失败", 0);
        default: return;
      }
    case 12: {
      int slot = in.U8();
      const uint8_t result = in.U8();
      if (slot < 1 || slot > 10) return;
      if (slot > 5) slot -= 5;
      return GameNotice(OrgFightSlotText(slot) + "  " + (result == 1 ? "预定成功" : "不能预定"), 0);
    }
    case 16:
      if (in.U8() == 1) {
        qe_SceneHosting.MiniGameSuccess = 1;
        GameNotice("成功", 0);
      } else {
        qe_SceneHosting.MiniGameSuccess = 0;
      }
      if (qe_SceneCtrl) qe_SceneCtrl->LeaveMiniGame();
      return;
    case 24:
      if (in.U8() == 1) {
        if (qe_MapCtrl) qe_MapCtrl->StartScreenFlash();
      } else {
        GameNotice("你猜错了！", 0);
      }
      return;
    case 26: {
      const uint8_t channel = in.U8();
      if (channel < 1 || channel > 10) return;
      const std::string text = in.Rest();
      return GameChatLine("拍卖讯息：你所查询的「" + text + "」物品，目前在第" + kChannelNumerals[channel - 1] + "频道拍卖",
                          kAuctionChannel, true, -1);
    }
    case 27:
      if (in.U8() != 1) return GameNotice("设定查询拍卖物品失败", 0);
      if (qe_Role) qe_Role->money = in.U32();
      return GameNotice("设定查询拍卖物品成功，等候系统佳音", 0);
    case 28: return GameNotice("更名成功", 0);
    case 29:
      GameNotice("此名字已有人使用", 0);
      return AskForcedRename();
    case 31: return AskForcedRename();
    case 30: {
      const int32_t id = in.I32();
      const std::string newName = in.Rest();
      if (!qe_PlayerManager) return;
      const int32_t i = qe_PlayerManager->IndexOfId(id);
      Tqe_Player* p = i >= 0 ? qe_PlayerManager->GetPlayer(i) : nullptr;
      if (!p) return;
      p->SetName(newName);
      if (!qe_Mans) return;
      const int32_t slot = qe_Mans->IndexOfId(id);
      if (Tqe_Man* m = slot >= 0 ? qe_Mans->GetMan(slot) : nullptr) m->SetName(p->GetName());
      return;
    }
    case 33:
      if (qe_MsgSender) qe_MsgSender->SendQueued(std::string(reinterpret_cast<const char*>(kFixedAnswer181), sizeof kFixedAnswer181));
      return;
    case 35:
      if (qe_RankUnion) qe_RankUnion->Read(in.Rest());
      return;
    case 15:
      if (!qe_QuizForm) TVor_StitchQA::Ensure().LoadBank(1, in.Rest());
      return;
    case 18:
      TVor_StitchQA::Close();
      return ClearGuessLights();
    case 17: case 19: case 20: case 21: case 23: case 25:
      return HandleLanternMessage(sub, in.Rest());
    case 22: {
      const uint8_t lantern = in.U8();
      if (qe_QuizForm || QuizLantern.Current == 0 || lantern != QuizLantern.Current) return;
      // The riddle is the one the clicked lantern holds now.
      if (TVor_GuessLight* l = qe_GuessLights ? qe_GuessLights->Lantern(QuizLantern.Current) : nullptr)
        QuizLantern.Riddle = static_cast<uint16_t>(l->RiddleNumber);
      TVor_StitchQA::Ensure().LoadBank(2, in.Rest());
      return;
    }
    case 9: case 10: case 11: case 32: case 34:
      return;  // the base-war, auction and ranking windows take these in front of this base
    default: return;  // 0, 13, 14 and above 35
  }
}

void RegisterFamily181Handlers() {
  RegisterSmsLotteryHandler(0, [](Tqe_Session&, uint8_t, const std::string& b) { HandleSmsResult(b); });
  RegisterMessageHandler(164, [](Tqe_Session&, uint8_t, const std::string& b) { HandleWordLotteryBought(b); });
  RegisterMessageHandler(165, [](Tqe_Session&, uint8_t, const std::string& b) { HandleWordLotteryDraw(b); });
  RegisterMessageHandler(166, [](Tqe_Session&, uint8_t, const std::string& b) { HandleWordLotteryLine(b); });
  // Under the sub-code links other features put in front of the family (the base-war days, the NPC talk).
  RegisterBaseMessageHandler(181, [](Tqe_Session&, uint8_t, const std::string& b) { HandleFamily181(b); });
}
