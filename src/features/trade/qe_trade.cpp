#include "features/trade/qe_trade.h"

#include "core/qe_dispatch.h"
#include "features/trade/TDorn_Store.h"
#include "features/trade/TDorn_ZoneStoreRes.h"
#include "features/trade/Tsov_MonthCard.h"
#include "features/trade/ZQW_Bank.h"
#include "features/trade/ZQW_PlayerTrade.h"
#include "features/trade/ZQW_Sells.h"
#include "features/trade/qe_baggrid.h"
#include "role/qe_role.h"
#include "stage/qe_scene_effects.h"
#include "ui/qe_windowregistry.h"

namespace {

constexpr int kShopEffect = 10;
// The service effects: one kind whose command names the service (here the bank's 7, 8, 9, 10 and 40 and the
// base material shop's 37).
constexpr int kServiceEffect = 19;

template <void (*Handler)(const std::string&)>
void Register(uint8_t kind) {
  RegisterMessageHandler(kind, [](Tqe_Session&, uint8_t, const std::string& body) { Handler(body); });
}

}  // namespace

void OpenShopWindow(const std::function<void()>&) { OpenShopWindow(); }

void CloseTradeWindowsForFight() {
  CloseShopForFight();
  if (qe_BankHandle) qe_BankHandle->Close();
  CloseAuctionForFight();
}

void FreeTradeWindows() {
  if (qe_PlayerTradeHandle) qe_PlayerTradeHandle->Close();
  if (qe_BankHandle) qe_BankHandle->Close();
  qe_PortableBank = false;
  if (qe_SellsHandle) {
    DropTradeWindow(qe_SellsHandle->SelectForm);
    qe_SellsHandle->SelectForm = nullptr;
    DropTradeWindow(qe_SellsHandle->MainForm);
    qe_SellsHandle->MainForm = nullptr;
    delete qe_SellsHandle;
    qe_SellsHandle = nullptr;
  }
  if (qe_InputPriceForm) qe_InputPriceForm->Close();
  if (qe_CardMarketForm) qe_CardMarketForm->Close();
  delete qe_DornStore;
  qe_DornStore = nullptr;
  TDorn_ZoneStoreResForm* materials = qe_ZoneStoreResForm;
  qe_ZoneStoreResForm = nullptr;
  DropTradeWindow(materials);
}

void RegisterTradeFeature() {
  RegisterWindow(TFeatureWindow::Shop, [](int, const std::function<void()>& onClosed) { OpenShopWindow(onClosed); },
                 [] { return qe_DornStoreForm != nullptr; });
  Register<HandleShopGoods>(9);
  Register<HandleShopBuyResult>(10);
  Register<HandleShopSellResult>(52);
  Register<HandleSecureTradeAsk>(31);
  Register<HandleSecureTradeItems>(32);
  Register<HandleSecureTradeMoney>(33);
  Register<HandleSecureTradeDone>(34);
  Register<HandleSecureTradeStatus>(35);
  Register<HandleBankResult>(38);
  Register<HandleBankStore>(39);
  Register<HandleBankList>(40);
  Register<HandleStorageFee>(136);
  Register<HandleAuctionList>(55);
  Register<HandleAuctionResult>(56);
  Register<HandleAuctionBid>(58);
  Register<HandleAuctionState>(60);
  RegisterWindow(
      TCommandWindow::Auction, [](int) { OpenAuctionHouse(); }, [] { return qe_SellsHandle != nullptr; });
  ChainSubcodeHandler(188, "trade-points", HandleTradePoints);
  ChainSubcodeHandler(172, "trade-coins", HandleTradeCoins);
  ChainSubcodeHandler(169, "card-market", HandleCardMarket);
  ChainSubcodeHandler(181, "auction-places", HandleAuctionPlaces);
  // The map event's shop: the model first, then the open request; the effect waits until the shop closes.
  // Game-master characters (ids 71..400) open no shop.
  RegisterEffectHandler(kShopEffect, -1, [](Tqe_SceneCtrl&, Tqe_SceneCtrl::TSceneEffect& effect) {
    const int32_t own = qe_Role ? qe_Role->ownId : 0;
    if (own >= 71 && own <= 400) return true;
    OpenNpcShop(effect.Record.Command);
    return false;
  });
  // The banker's services end at once; the bank's windows and questions stay until answered or closed.
  const auto bank = [](int32_t command, void (*open)(), bool limited) {
    RegisterEffectHandler(kServiceEffect, command, [open, limited](Tqe_SceneCtrl&, Tqe_SceneCtrl::TSceneEffect&) {
      if (!limited || (qe_Role && qe_Role->RateLimitOk())) open();
      return true;
    });
  };
  bank(7, [] { AskBankDeposit(); }, false);
  bank(8, [] { OpenBankWithdrawal(0); }, false);
  bank(9, [] { ShowBankItemForm(); }, true);
  bank(10, [] { OpenBankWithdrawal(1); }, true);
  bank(40, [] { AskBankRemitName(); }, false);
  // The base material shop waits until it is left.
  RegisterEffectHandler(kServiceEffect, 37, [](Tqe_SceneCtrl&, Tqe_SceneCtrl::TSceneEffect&) {
    OpenZoneStoreRes();
    return false;
  });
}
