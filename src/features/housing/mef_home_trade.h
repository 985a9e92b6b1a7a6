// The house trade confirmation (another player offers the player his house to rent, 188/11, or his lot to
// buy, 188/35: OK or Cancel sends the answer) and the authorised names of a piece of furniture (188/7,
// 187/9; display only, 12 names a page).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/qe_widget.h"

class TMsgBody;

class Tmef_TradeAnsForm : public Tqe_Form {
 public:
  static constexpr int kLeft = 300, kTop = 200, kWidth = 194, kHeight = 133;
  Tmef_TradeAnsForm();
  ~Tmef_TradeAnsForm() override;
  int16_t LotKey = 0;  // the floor map of a rent offer, the area id of a buy offer
  int32_t Price = 0;
  uint32_t OwnerId = 0;
  uint8_t LotNo = 0;
  std::string OwnerName, Address;
  void Open(int16_t lotKey, uint32_t ownerId, uint8_t lotNo, int32_t price);
  void Accept();
  void Refuse();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

class Tmef_PermitFriListForm : public Tqe_Form {
 public:
  static constexpr int kLeft = 290, kTop = 85, kWidth = 260, kHeight = 350, kPage = 12;
  Tmef_PermitFriListForm();
  ~Tmef_PermitFriListForm() override;
  int32_t FirstVisible = 0, VisibleCount = 0, NameCount = 0;
  uint8_t OrganisationFlag = 0;
  std::vector<std::string> Names;
  void Open();
  void ScrollUp();
  void ScrollDown();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern Tmef_TradeAnsForm* qe_HomeTradeAnsForm;
extern Tmef_PermitFriListForm* qe_HomePermitListForm;

// The offers' handlers, reading the body after the sub-code; a short body ends them with the range error.
void OpenRentOffer(TMsgBody& in);
void OpenBuyOffer(TMsgBody& in);
// The names' handler from the flag on: 188/7 (u16, flag, names) and 187/9 (object index, flag, names).
void OpenPermitList(TMsgBody& in);
void CloseHomeTradeAnsForm();
void CloseHomePermitList();
void FreeHomeTradeWindows();
