// The word lottery, family 181 and the prize games on any bodies, table-driven: a selector byte picks the
// kind (151 range 0, 164, 165, 166, 181, 50, 169, 184, 190) and two length bytes the body's size; the
// windows that the bodies open then run a few frames on a moving clock, and the quiz bank reader reads the
// rest of the input as a bank file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz_dispatch.h"
#include "features/lottery/qe_boxes.h"
#include "features/lottery/qe_cashgift.h"
#include "features/lottery/qe_family181.h"
#include "features/lottery/qe_lanterns.h"
#include "features/lottery/qe_lottery.h"
#include "features/lottery/qe_poke.h"
#include "features/lottery/qe_quiz.h"
#include "features/lottery/qe_slotmachine.h"
#include "features/lottery/qe_ticketslot.h"
#include "features/lottery/qe_zodiac.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "ui/qe_menu.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  auto role = std::make_unique<Tqe_Role>(1001, "Hero");
  qe_Role = role.get();
  if (input[0] & 1) TVor_Laba::OpenOnce(1 + static_cast<uint8_t>(input[0]) % 10);
  size_t pos = 1;
  for (int i = 0; i < 8 && pos + 3 <= input.size(); ++i) {
    const uint8_t kind = static_cast<uint8_t>(input[pos]) % 9;
    const size_t n = static_cast<uint8_t>(input[pos + 1]) | static_cast<size_t>(static_cast<uint8_t>(input[pos + 2]) & 1) << 8;
    pos += 3;
    const std::string body = input.substr(pos, n);
    pos += std::min(n, input.size() - pos);
    fuzzkit::AsDispatched([&] {
      switch (kind) {
        case 0: HandleSmsResult(body); break;
        case 1: HandleWordLotteryBought(body); break;
        case 2: HandleWordLotteryDraw(body); break;
        case 3: HandleWordLotteryLine(body); break;
        case 4: HandleFamily181(body); break;
        case 5:
          HandleSlotActivity(body) || HandlePokeActivity(body) || HandleBoxActivity(body);
          break;
        case 6:
          HandleZodiacMessage(body) || HandleTicketPrize169(body);
          break;
        case 7:
          HandleCashGiftLaunch(body) || HandleQuiz184(body);
          break;
        default: HandleTicketPrize190(body); break;
      }
    });
  }
  Tqe_MenuHandler manager;
  for (int t = 0; t < 4; ++t) {
    CurrentTimeMs += 900;
    if (qe_Laba) qe_Laba->Advance(CurrentTimeMs);
    if (qe_OnlineLaba) qe_OnlineLaba->Advance(CurrentTimeMs);
    if (qe_WotLaba) qe_WotLaba->Advance(CurrentTimeMs);
    if (qe_TicketLaba) qe_TicketLaba->Advance(CurrentTimeMs);
    if (qe_BallForm) qe_BallForm->Update(manager);
    if (qe_LetCashGift) qe_LetCashGift->Update(CurrentTimeMs);
  }
  ReadQuizBank(input.substr(std::min<size_t>(pos, input.size())), 0x5A);
  DropLotteryWindows();
  qe_Role = nullptr;
  return 0;
}
