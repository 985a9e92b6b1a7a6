#include "features/lottery/qe_lottery.h"

#include <array>
#include <string_view>

#include "core/qe_dispatch.h"
#include "core/qe_gameset.h"
#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/lottery/ZQW_LotteryHandle.h"
#include "features/lottery/qe_boxes.h"
#include "features/lottery/qe_cashgift.h"
#include "features/lottery/qe_family181.h"
#include "features/lottery/qe_lanterns.h"
#include "features/lottery/qe_poke.h"
#include "features/lottery/qe_quiz.h"
#include "features/lottery/qe_ticketslot.h"
#include "features/lottery/qe_zodiac.h"
#include "features/lottery/qe_slotmachine.h"
#include "features/lottery/qe_lottery_cards.h"
#include "features/lottery/qe_lottery_draw.h"
#include "features/lottery/qe_lottery_exchange.h"
#include "features/lottery/qe_lottery_prize.h"
#include "features/lottery/qe_lottery_select.h"
#include "fight/RV_Fight.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "stage/qe_scene_effects.h"
#include "ui/Vor_Menu.h"
#include "windows/charwin/qe_itemform.h"

namespace {

constexpr int32_t kServiceEffect = 19;
constexpr int kWorkerDrainOrder = 151;
constexpr uint8_t kShowDrawOption = 82;
constexpr uint8_t kLotteryChannel = 12;
constexpr uint8_t kMoneyAttribute = 60;

void Dropped(uint8_t sub, size_t size) {
  WriteWarningLog("lottery message 151/" + std::to_string(sub) + " of " + std::to_string(size) + " bytes dropped");
}

// The money a purchase left; a negative amount is no money and is dropped.
void SetMoney(int32_t money) {
  if (money < 0) return WriteWarningLog("lottery money " + std::to_string(money) + " dropped");
  if (qe_Role) qe_Role->SetAttribute(kMoneyAttribute, money);
}

TLottoGroup GroupAt(std::string_view b, size_t at) {
  TLottoGroup g{};
  TMsgBody in(b, at);
  for (size_t i = 0; i < 6; ++i) g[i] = in.U8();
  return g;
}

void Draw(std::string_view b) {
  const uint16_t period = TMsgBody(b, 1).U16();
  std::array<uint8_t, 7> numbers{};
  TMsgBody in(b, 3);
  for (size_t i = 0; i < 7; ++i) numbers[i] = in.U8();
  TB_SelectNumForm& form = *qe_SelectNumForm;
  if (period == form.Period) {
    form.SalesClosed = true;
    if (qe_NumGiftForm) TB_Num_Gift_Form::Close();
    form.StopWorker();
    form.Hide();
  }
  const bool animate = qe_GameSet && qe_GameSet->Options[kShowDrawOption] != 0 && !ActiveFight;
  if (!animate) return AnnounceLotteryDraw(period, numbers);
  if (!qe_LotteryAnim) TB_LotteryAnim::Open();
  qe_LotteryAnim->Start();
  if (qe_MsgSender) qe_MsgSender->SendKindA2Sub1B(period);
  qe_LotteryAnim->SetResult(period, numbers);
}

void Drawing(std::string_view b) {
  if (b.empty()) return Dropped(37, b.size());
  switch (static_cast<uint8_t>(b[0])) {
    case 1:
      if (b.size() < 3) return Dropped(37, b.size());
      qe_SelectNumForm->Period = TMsgBody(b, 1).U16();
      return;
    case 2:
      if (b.size() < 3) return Dropped(37, b.size());
      return GameChatLine("乐透讯息:第" + std::to_string(TMsgBody(b, 1).U16()) + "期乐透彩即将开奖", kLotteryChannel, true, -1);
    case 3:
      if (b.size() < 3) return Dropped(37, b.size());
      return GameChatLine("第" + std::to_string(static_cast<uint8_t>(b[1])) + "个号码为：" +
                              std::to_string(static_cast<uint8_t>(b[2])),
                          kLotteryChannel, true, -1);
    case 4:
      if (b.size() < 10) return Dropped(37, b.size());
      return Draw(b);
    case 5:
      if (b.size() < 2) return Dropped(37, b.size());
      if (b[1] == 0 || b[1] == 1) qe_SelectNumForm->SalesClosed = b[1] == 1;
      return;
    default: return;
  }
}

void PurchaseResult(uint8_t sub, std::string_view b) {
  static const char* const kTexts[3][2] = {{"购买连碰包牌成功", "购买连碰包牌失败"},
                                           {"购买聪明包牌成功", "购买聪明包牌失败"},
                                           {"购买组合包牌成功", "购买组合包牌失败"}};
  if (b.size() < 5) return Dropped(sub, b.size());
  const uint8_t result = static_cast<uint8_t>(b[0]);
  if (result == 1 || result == 2) GameNotice(kTexts[sub - 33][result - 1], 0);
  SetMoney(TMsgBody(b, 1).I32());
}

}  // namespace

void HandleNumberLottery(const std::string& body) {
  if (body.empty()) return;
  const uint8_t sub = static_cast<uint8_t>(body[0]);
  const std::string_view b = std::string_view(body).substr(1);
  if (sub < 31 || sub > 42) return;
  TB_SelectNumForm::Open();
  TB_SelectNumForm& form = *qe_SelectNumForm;
  switch (sub) {
    case 31:
      if (b.size() < 12) return Dropped(sub, b.size());
      form.OwnPickCount = TMsgBody(b, 0).U16();
      SetMoney(TMsgBody(b, 2).I32());
      GameNotice("购买玩家选号成功", 0);
      GameNotice("您的玩家选号已有" + std::to_string(form.OwnPickCount) + "组", 0);
      form.AddGroup(GroupAt(b, 6));
      return;
    case 32:
      if (b.size() < 8) return Dropped(sub, b.size());
      form.ComputerPickCount = TMsgBody(b, 0).U16();
      SetMoney(TMsgBody(b, 2).I32());
      GameNotice("购买电脑选号成功", 0);
      GameNotice("您的电脑选号已有" + std::to_string(form.ComputerPickCount) + "组", 0);
      for (size_t at = 8; at + 6 <= b.size(); at += 6) form.AddGroup(GroupAt(b, at));
      return;
    case 33:
    case 34:
    case 35: return PurchaseResult(sub, b);
    case 36: {
      if (b.size() < 4) return Dropped(sub, b.size());
      const uint16_t n = TMsgBody(b, 2).U16();
      if (b.size() - 4 < size_t{n} * 39) return Dropped(sub, b.size());
      TB_Num_Gift_Form::Open();
      return qe_NumGiftForm->SetDrawResults(TMsgBody(b, 0).U16(), n, b.substr(4));
    }
    case 37: return Drawing(b);
    case 38: {
      if (b.size() < 5) return Dropped(sub, b.size());
      TB_Num_Gift_Form::Open();
      const uint16_t period = TMsgBody(b, 0).U16(), n = TMsgBody(b, 3).U16();
      const uint8_t type = static_cast<uint8_t>(b[2]);
      if (qe_LotteryAnim && qe_LotteryAnim->Visible && qe_DataForm)
        return qe_DataForm->ShowPurchases(period, type, n, b.substr(5));
      return qe_NumGiftForm->ShowPurchases(period, type, n, b.substr(5));
    }
    case 39: {
      static const char* const kClaims[5] = {"自选号码兑奖成功", "电脑号码兑奖成功", "连碰包牌兑奖成功",
                                             "聪明包牌兑奖成功", "组合包牌兑奖成功"};
      for (size_t at = 6; at + 33 <= b.size(); at += 33) {
        const uint8_t kind = static_cast<uint8_t>(b[at]);
        if (kind >= 1 && kind <= 5) GameNotice(kClaims[kind - 1], 0);
      }
      return;
    }
    case 40:
      if (b.size() < 2) return Dropped(sub, b.size());
      return GameNotice("第" + std::to_string(TMsgBody(b, 0).U16()) + "期的奖已经兑过了", 0);
    case 41:
      if (b.size() < 2 + 56) return Dropped(sub, b.size());
      TB_Num_Gift_Form::Open();
      return qe_NumGiftForm->ShowPrizePool(TMsgBody(b, 0).U16(), b.substr(2));
    case 42:
      if (b.size() < 16) return Dropped(sub, b.size());
      for (size_t i = 0; i < 4; ++i) LottoExchangeCounts[i] = TMsgBody(b, 4 * i).I32();
      return TSov_Lotto2::OpenAndFill();
    default: return;
  }
}

void RegisterLotteryFeature() {
  RegisterFamily181Handlers();
  ChainSubcodeHandler(50, "slot-machine", HandleSlotActivity);
  ChainSubcodeHandler(50, "poke-game", HandlePokeActivity);
  ChainSubcodeHandler(50, "treasure-boxes", HandleBoxActivity);
  RegisterZodiac();
  RegisterCashGifts();
  RegisterLanterns();
  ChainSubcodeHandler(184, "quiz-banks", HandleQuiz184);
  ChainSubcodeHandler(190, "ticket-slot-prize", HandleTicketPrize190);
  ChainSubcodeHandler(169, "ticket-slot-prize", HandleTicketPrize169);
  RegisterSmsLotteryHandler(1, [](Tqe_Session&, uint8_t, const std::string& body) { HandleLotteryCard(body); });
  RegisterSmsLotteryHandler(2, [](Tqe_Session&, uint8_t, const std::string& body) { HandleNumberLottery(body); });
  // 19/99: the purchase window, waiting until it closes.
  RegisterEffectHandler(kServiceEffect, 99, [](Tqe_SceneCtrl&, Tqe_SceneCtrl::TSceneEffect&) {
    TB_SelectNumForm::Open();
    qe_SelectNumForm->EffectHeld = true;
    qe_SelectNumForm->ShowOwnPick();
    return false;
  });
  // 19/100: the prize window, waiting until it closes.
  RegisterEffectHandler(kServiceEffect, 100, [](Tqe_SceneCtrl&, Tqe_SceneCtrl::TSceneEffect&) {
    TB_Num_Gift_Form::Open();
    qe_NumGiftForm->EffectHeld = true;
    qe_NumGiftForm->Show();
    return false;
  });
  // 19/27: the three-number ticket; the effect ends at once.
  RegisterEffectHandler(kServiceEffect, 27, [](Tqe_SceneCtrl&, Tqe_SceneCtrl::TSceneEffect&) {
    ZQW_LotteryHandle::Open();
    return true;
  });
  // 19/96: the slot machine's prize choice; the effect ends at once.
  RegisterEffectHandler(kServiceEffect, kSlotChoiceEffect, [](Tqe_SceneCtrl&, Tqe_SceneCtrl::TSceneEffect&) {
    TSov_Laba_Select2::Open();
    return true;
  });
  RegisterScenePass(TSceneSlot::Frame, kWorkerDrainOrder, [](Tqe_SceneCtrl&) {
    if (qe_SelectNumForm) qe_SelectNumForm->DrainWorker();
  });
}

void InstallLotteryHooks(bool on) {
  Tqe_ItemInfoForm::OnlineLabaHook = on ? std::function<bool()>([] { return qe_OnlineLaba != nullptr; }) : nullptr;
  Tqe_ItemInfoForm::LotteryDrawHook = on ? std::function<int()>([] { return qe_SelectNumForm ? int{qe_SelectNumForm->Period} : 0; })
                                         : nullptr;
}

void DropLotteryWindows() {
  // Leaving the game releases no effect: the effect queue goes with the scene.
  DropLotteryCardWindows();
  DropSlotMachineWindows();
  DropPokeWindow();
  DropBoxWindows();
  DropZodiacWindows();
  DropTicketSlot();
  qe_LetCashGift.reset();
  DropQuizWindow();
  ClearGuessLights();
  DropGlobalWindow(qe_Lotto2);
  DropGlobalWindow(qe_LotteryHandle);
  DropGlobalWindow(qe_DataForm);
  DropGlobalWindow(qe_LotteryAnim);
  DropGlobalWindow(qe_NumGiftForm);
  FreeSelectNumForm();
}
