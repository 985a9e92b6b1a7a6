#include "features/lottery/qe_lottery.h"

#include <array>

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

// The money a purchase left; a negative amount is no money and is dropped.
void SetMoney(int32_t money) {
  if (money < 0) return WriteWarningLog("lottery money " + std::to_string(money) + " dropped");
  if (qe_Role) qe_Role->SetAttribute(kMoneyAttribute, money);
}

TLottoGroup ReadGroup(TMsgBody& in) {
  TLottoGroup g{};
  for (size_t i = 0; i < 6; ++i) g[i] = in.U8();
  return g;
}

// The draw: the period and seven numbers, all read before the windows change.
void Draw(TMsgBody& in) {
  const uint16_t period = in.U16();
  std::array<uint8_t, 7> numbers{};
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

void Drawing(TMsgBody& in) {
  switch (in.U8()) {
    case 1: {
      const uint16_t period = in.U16();
      qe_SelectNumForm->Period = period;
      return;
    }
    case 2:
      return GameChatLine("乐透讯息:第" + std::to_string(in.U16()) + "期乐透彩即将开奖", kLotteryChannel, true, -1);
    case 3: {
      const uint8_t place = in.U8(), number = in.U8();
      return GameChatLine("第" + std::to_string(place) + "个号码为：" + std::to_string(number), kLotteryChannel, true, -1);
    }
    case 4: return Draw(in);
    case 5: {
      const uint8_t closed = in.U8();
      if (closed == 0 || closed == 1) qe_SelectNumForm->SalesClosed = closed == 1;
      return;
    }
    default: return;
  }
}

void PurchaseResult(uint8_t sub, TMsgBody& in) {
  static const char* const kTexts[3][2] = {{"购买连碰包牌成功", "购买连碰包牌失败"},
                                           {"购买聪明包牌成功", "购买聪明包牌失败"},
                                           {"购买组合包牌成功", "购买组合包牌失败"}};
  const uint8_t result = in.U8();
  const int32_t money = in.I32();
  if (result == 1 || result == 2) GameNotice(kTexts[sub - 33][result - 1], 0);
  SetMoney(money);
}

}  // namespace

void HandleNumberLottery(const std::string& body) {
  if (body.empty()) return;
  const uint8_t sub = static_cast<uint8_t>(body[0]);
  if (sub < 31 || sub > 42) return;
  TMsgBody in(body, 1);
  TB_SelectNumForm::Open();
  TB_SelectNumForm& form = *qe_SelectNumForm;
  switch (sub) {
    case 31: {
      in.Need(12);
      form.OwnPickCount = in.U16();
      SetMoney(in.I32());
      GameNotice("购买玩家选号成功", 0);
      GameNotice("您的玩家选号已有" + std::to_string(form.OwnPickCount) + "组", 0);
      form.AddGroup(ReadGroup(in));
      return;
    }
    case 32:
      in.Need(8);
      form.ComputerPickCount = in.U16();
      SetMoney(in.I32());
      in.Skip(2);
      GameNotice("购买电脑选号成功", 0);
      GameNotice("您的电脑选号已有" + std::to_string(form.ComputerPickCount) + "组", 0);
      // Whole groups only: a group cut at the end is left out.
      while (in.Remaining() >= 6) form.AddGroup(ReadGroup(in));
      return;
    case 33:
    case 34:
    case 35: return PurchaseResult(sub, in);
    case 36: {
      const uint16_t firstPeriod = in.U16(), n = in.U16();
      in.Need(size_t{n} * 39);
      TB_Num_Gift_Form::Open();
      return qe_NumGiftForm->SetDrawResults(firstPeriod, n, in.Rest());
    }
    case 37: return Drawing(in);
    case 38: {
      const uint16_t period = in.U16();
      const uint8_t type = in.U8();
      const uint16_t n = in.U16();
      TB_Num_Gift_Form::Open();
      if (qe_LotteryAnim && qe_LotteryAnim->Visible && qe_DataForm)
        return qe_DataForm->ShowPurchases(period, type, n, in.Rest());
      return qe_NumGiftForm->ShowPurchases(period, type, n, in.Rest());
    }
    case 39: {
      static const char* const kClaims[5] = {"自选号码兑奖成功", "电脑号码兑奖成功", "连碰包牌兑奖成功",
                                             "聪明包牌兑奖成功", "组合包牌兑奖成功"};
      // A six-byte head, then the claims of 33 bytes each; without a whole claim there is nothing to say.
      if (in.Remaining() < 6) return;
      in.Skip(6);
      while (in.Remaining() >= 33) {
        const uint8_t kind = in.U8();
        in.Skip(32);
        if (kind >= 1 && kind <= 5) GameNotice(kClaims[kind - 1], 0);
      }
      return;
    }
    case 40:
      return GameNotice("第" + std::to_string(in.U16()) + "期的奖已经兑过了", 0);
    case 41: {
      const uint16_t period = in.U16();
      in.Need(56);
      TB_Num_Gift_Form::Open();
      return qe_NumGiftForm->ShowPrizePool(period, in.Rest());
    }
    case 42:
      in.Need(16);
      for (size_t i = 0; i < 4; ++i) LottoExchangeCounts[i] = in.I32();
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
