// The secure trade between two players: the trade handle with both sides' offers (the server echoes every
// offer to both sides; items leave the bag only on its echo, money only on its money echo), the trade window
// (bag grid, the two offers, money, confirm and withdraw), and the trade's server messages (kinds 31-35, the
// offered points 188/93 and coins 172/51, the role's coins 172/50).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "features/trade/qe_baggrid.h"
#include "ui/qe_button.h"

struct TTradeSlot {
  int16_t code = 0;  // 0 = empty
  int16_t amount = 0;
  uint8_t variant = 0;
  uint8_t flag = 0;
  bool tookBagEntry = false;  // the echo took the item out of the bag (own slots)
};

// One of the three amount buttons (money, points, coins): the frame of its state from its picture strip, then
// the button; its hint, after the mouse rests on it, on a yellow strip at the button's place.
class ZQW_TradeMoneyButton : public Tqe_Button {
 public:
  using Tqe_Button::Tqe_Button;
  void Paint() override;
  void ShowHint() override;
};

class ZQW_PlayerTradeItemForm;

class ZQW_PlayerTradeHandle {
 public:
  static constexpr int kSlots = 12;
  std::array<TTradeSlot, kSlots> Own{};
  std::array<TTradeSlot, kSlots> Partner{};
  int32_t OwnCount = 0;
  int32_t PartnerCount = 0;
  uint32_t OwnMoney = 0;      // the own offered money as the server confirmed it
  uint32_t PartnerMoney = 0;  // the partner's offered money as the server reported it
  int32_t PartnerId = 0;      // bound by the opening message
  std::string OwnName, PartnerName;
  std::string Status;

  // Makes the trade window (registered, shown, modal) and takes the own name.
  void Create();
  // The names of both sides; the partner is the side that is not the own character.
  void SetNames(int32_t askerId, int32_t targetId);
  static std::string NameOf(int32_t id);
  void AddOwnOffer(int16_t code, int16_t amount, uint8_t variant);
  void RemoveOwnOffer(int16_t code, int16_t amount, uint8_t variant);
  void AddPartnerOffer(int16_t code, int16_t amount, uint8_t variant);
  void RemovePartnerOffer(int16_t code, int16_t amount, uint8_t variant);
  // The money echo of the own side: the new offer replaces the old one in the role's money.
  void ConfirmOwnMoney(uint32_t amount);
  // Every own slot whose echo took a bag entry goes back into the bag (state 0).
  void ReturnOwnOffer();
  // The partner's money and items into the own money and bag.
  void TakePartnerOffer();
  void AskFinalConfirm();
  void OnFinalAnswer(bool yes);
  // Gives back the confirmed money and the own offer, frees the window (through the queue) and the handle.
  void Close();
};

class ZQW_PlayerTradeItemForm : public TBagGridForm {
 public:
  ZQW_PlayerTradeItemForm();
  ~ZQW_PlayerTradeItemForm() override;
  static constexpr int kLeft = 150, kTop = 30, kWidth = 549, kHeight = 433;
  Tqe_Button* ConfirmButton = nullptr;
  Tqe_Button* WithdrawButton = nullptr;
  Tqe_Button* MoneyButton = nullptr;
  Tqe_Button* PointsButton = nullptr;
  Tqe_Button* CoinsButton = nullptr;
  Tqe_Button* CloseButton = nullptr;
  uint16_t OwnPoints = 0, PartnerPoints = 0;
  uint32_t OwnCoins = 0, PartnerCoins = 0;
  int NumBoxPicture = -1;

  TGridItem GridItem(int kind, int column, int row) const override;
  void OnItemDrop(TBagGridImage* source, Tqe_GrBasic* target) override;
  // The confirm button: trade state 1; without the ghost item left in the bag an idle little ghost leaves.
  void Confirm();
  void OfferItem(uint16_t code, int16_t amount, uint8_t variant);
  void WithdrawItem(int column, int row);
  // The bag entry of the current tab through the offer checks; sends the offer.
  void OfferBagEntry(int index);
  void AskMoney();
  void OnMoneyEntered(bool ok, int n);
  void AskPoints();
  void OnPointsEntered(bool ok, int n);
  void AskCoins();
  void OnCoinsEntered(bool ok, int n);
  static std::string ConvertName(const std::string& name);
  // The amount prompt: the heading and the range "0~<value><unit>" with 10 - length div 2 spaces in front.
  static std::string AmountPrompt(const std::string& heading, uint64_t value, const std::string& unit);
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern ZQW_PlayerTradeHandle* qe_PlayerTradeHandle;
extern ZQW_PlayerTradeItemForm* qe_PlayerTradeItemForm;
// The role's amusement coins as the server last sent them (172/50).
extern uint32_t qe_AmusementCoins;

// Server messages (bodies without the kind byte); malformed bodies are dropped with a warning line.
void HandleSecureTradeAsk(const std::string& body);     // 31
void HandleSecureTradeItems(const std::string& body);   // 32
void HandleSecureTradeMoney(const std::string& body);   // 33
void HandleSecureTradeDone(const std::string& body);    // 34
void HandleSecureTradeStatus(const std::string& body);  // 35
// Sub-codes of the family messages: 188/93 offered points, 172/51 offered coins, 172/50 the role's coins.
bool HandleTradePoints(const std::string& body);
bool HandleTradeCoins(const std::string& body);
