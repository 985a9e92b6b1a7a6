// The lottery's server messages on any bodies, table-driven: the first byte chooses which windows exist
// before the messages (purchase, prize, draw, exchange, gift and trade windows), then a selector byte picks
// the sub-code (11..50) and two length bytes the body's size; the draw window then runs a few frames on a
// moving clock, and everything is freed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz_dispatch.h"
#include "features/lottery/qe_lottery.h"
#include "features/lottery/qe_lottery_cards.h"
#include "features/lottery/qe_lottery_draw.h"
#include "features/lottery/qe_lottery_exchange.h"
#include "features/lottery/qe_lottery_prize.h"
#include "features/lottery/qe_lottery_select.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "ui/qe_menu.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  auto role = std::make_unique<Tqe_Role>(1001, "Hero");
  qe_Role = role.get();
  const uint8_t present = static_cast<uint8_t>(input[0]);
  LottoTradeMode = present >> 7;
  if (present & 1) TB_SelectNumForm::Open();
  if (present & 2) TB_Num_Gift_Form::Open();
  if (present & 4) TB_LotteryAnim::Open();
  if (present & 8) TSov_Lotto2::OpenAndFill();
  if (present & 16) TB_ChangeGiftForm::EnsureCreated();
  if (present & 32) TB_ChangeWordForm::EnsureCreated();
  size_t pos = 1;
  for (int i = 0; i < 8 && pos + 3 <= input.size(); ++i) {
    const uint8_t sub = static_cast<uint8_t>(11 + static_cast<uint8_t>(input[pos]) % 40);
    const size_t n = static_cast<uint8_t>(input[pos + 1]) | static_cast<size_t>(static_cast<uint8_t>(input[pos + 2]) & 3) << 8;
    pos += 3;
    const std::string body = std::string(1, static_cast<char>(sub)) + input.substr(pos, n);
    pos += std::min(n, input.size() - pos);
    if (sub <= 30)
      fuzzkit::AsDispatched([&] { HandleLotteryCard(body); });
    else
      fuzzkit::AsDispatched([&] { HandleNumberLottery(body); });
  }
  if (qe_SelectNumForm) qe_SelectNumForm->DrainWorker(100);
  if (qe_LotteryAnim) {
    Tqe_MenuHandler manager;
    for (int t = 0; t < 4; ++t) {
      CurrentTimeMs += 700;
      qe_LotteryAnim->Update(manager);
    }
  }
  DropLotteryWindows();
  qe_Role = nullptr;
  return 0;
}
