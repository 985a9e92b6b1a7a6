// The trade messages on any bodies, table-driven: the first byte chooses which handles are open (the
// shop, the bank in one of its modes, the auction house, the reward bag), then up to six messages follow,
// each a selector byte (the kind and, for the family kinds, its sub-code) and a length byte before the
// body. The own character carries money and two bag entries so that the readers reach their bag updates.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/qe_stage.h"
#include "features/reward/ZQW_BackHandle.h"
#include "features/trade/TDorn_Store.h"
#include "features/trade/Tsov_MonthCard.h"
#include "features/trade/ZQW_Bank.h"
#include "features/trade/ZQW_PlayerTrade.h"
#include "features/trade/ZQW_Sells.h"
#include "role/qe_role.h"

namespace fuzz_trade_messages {

struct TTradeMessage {
  uint8_t kind;
  int sub;  // -1: the body is the fuzzer's from its first byte
};

constexpr TTradeMessage kMessages[] = {
    {9, -1},  {10, -1}, {31, -1},  {32, -1}, {33, -1},   {34, -1},  {35, -1},  {38, -1},  {39, -1},
    {40, -1}, {52, -1}, {55, -1},  {56, -1}, {58, -1},   {60, -1},  {136, -1}, {93, 1},   {169, 105},
    {172, 50}, {172, 51}, {181, 32}, {188, 93}, {188, -1}, {93, -1}, {169, -1},
};

void CloseAll() {
  if (qe_PlayerTradeHandle) qe_PlayerTradeHandle->Close();
  if (qe_BankHandle) qe_BankHandle->Close();
  if (qe_SellsHandle) {
    CloseAuctionForFight();
    delete qe_SellsHandle;
    qe_SellsHandle = nullptr;
  }
  CloseRewardBag();
  delete qe_BackHandle;
  qe_BackHandle = nullptr;
  if (qe_InputPriceForm) qe_InputPriceForm->Close();
  if (qe_CardMarketForm) qe_CardMarketForm->Close();
  delete qe_DornStore;
  qe_DornStore = nullptr;
  delete qe_DornStoreForm;
  qe_DornStoreForm = nullptr;
}

}  // namespace fuzz_trade_messages

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fuzz_trade_messages;
  if (size < 1) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  static Tqe_StageCtrl* stage = new Tqe_StageCtrl();  // registers the game's handlers once
  auto role = std::make_unique<Tqe_Role>(10001, "Hero");
  qe_Role = role.get();
  role->money = 5000;
  role->AddBagItem(11001, 0, 0, 3);
  role->AddBagItem(16013, 5, 0, 0);
  const uint8_t open = static_cast<uint8_t>(input[0]);
  if (open & 1) qe_DornStore = new TDorn_Store();
  if (open & 2) GetBankHandle().Mode = (open >> 4) % 3 - 1;
  if (open & 4) qe_SellsHandle = new ZQW_SellsHandle();
  if (open & 8) OpenRewardBag();
  size_t pos = 1;
  for (int i = 0; i < 6 && pos + 2 <= input.size(); ++i) {
    const TTradeMessage& m = kMessages[static_cast<uint8_t>(input[pos]) % std::size(kMessages)];
    const size_t n = static_cast<uint8_t>(input[pos + 1]);
    pos += 2;
    std::string body = input.substr(pos, n);
    pos += body.size();
    if (m.sub >= 0) body.insert(body.begin(), static_cast<char>(m.sub));
    stage->Dispatch(m.kind, body);
  }
  CloseAll();
  qe_Role = nullptr;
  return 0;
}
