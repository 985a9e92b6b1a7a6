// The safe box's deposit window (Tmef_SaveStuffForm) and the depot's deposit window (Tsov_SaveStuffForm):
// the bag's four tabs in a 5 x 4 icon grid with a scroll bar. In the safe box a left click stores one piece
// after the fee question and a right click gathers every piece of that item on the tab and asks how many; in
// porter mode (opened from the porter's choice with a destination) a left click hands an item kind to the
// porter, who carries up to three kinds to storage while the player works. The depot's window stores through
// the depot's service request, without a fee. Family 185 sub-codes 37 (the fee) and 40 (the safe box's
// window) come here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "features/trade/qe_baggrid.h"

struct Tqe_BagEntry;

// One store group: an item with its amount and variant, and how many pieces.
struct TStoreGroup {
  uint16_t Code = 0, Amount = 0;
  uint8_t Variant = 0;
  int Count = 0;
  bool operator==(const TStoreGroup&) const = default;
};

// The groups that store n pieces out of the gathered slots, in slot order: each slot with its own count
// while n exceeds it, the slot that takes the rest with what is left. A group above `maxCount` pieces goes
// as several groups of at most that many.
std::vector<TStoreGroup> StoreGroups(const std::vector<TStoreGroup>& gathered, int n, int maxCount);
// The store request's body after 0x99 0x25 (one-byte counts) and the depot's after 0x31 0x79 and its
// service byte (two-byte counts).
std::string SafeBoxStoreBody(const std::vector<TStoreGroup>& groups);
std::string DepotStoreBody(const std::vector<TStoreGroup>& groups);

using Tmef_ItemImageForStrongBox = TBagGridImage;
using Tsov_ItemImageForStrongBox = TBagGridImage;

// What both deposit windows share: the layout, the clicked piece and the gathering.
class TStrongBoxDepositForm : public TBagGridForm {
 public:
  static constexpr int kLeft = 150, kTop = 30, kWidth = 625, kHeight = 414;
  static constexpr size_t kGatherSlots = 5000;
  TStrongBoxDepositForm();

  TStoreGroup Clicked;                // the clicked piece (count unused)
  std::vector<TStoreGroup> Gathered;  // by variant, in the order first met
  int GatheredTotal = 0;
  uint8_t LowestVariant = 200;
  bool DepositOne = false;

  // Gathers every entry of bag list `listNo` with the code: one slot per variant.
  void Gather(int listNo, uint16_t code);
  // The bag entry under a bag icon of the current tab, or null.
  const Tqe_BagEntry* EntryOf(const TBagGridImage* icon) const;
  // The item checks before a deposit; a refusal shows its notice and answers true.
  bool Refused(const Tqe_BagEntry& e) const;
  // To the front as the modal window, its tabs' ranges taken from the bag anew.
  void ShowAsModal();
  virtual void Close() = 0;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

class Tmef_SaveStuffForm : public TStrongBoxDepositForm {
 public:
  Tmef_SaveStuffForm();
  ~Tmef_SaveStuffForm() override;
  static constexpr int kPorterSlots = 3, kPorterRun = 50, kPorterReserve = 1000;
  uint8_t PorterFlag = 0;
  int32_t FeePerPiece = 0;
  std::string ItemName;

  // Porter mode: opened for the porter and the porter has a destination.
  bool PorterMode() const;
  void Open(uint8_t porterFlag);
  void Close() override;
  bool IconPressed(TBagGridImage* icon, bool right) override;
  // The fee message (item code, fee per piece).
  void FeeArrived(uint16_t code, int32_t fee);
  // The yes/no answer of storing n pieces.
  void Confirm(bool yes, int n);
};

class Tsov_SaveStuffForm : public TStrongBoxDepositForm {
 public:
  Tsov_SaveStuffForm();
  ~Tsov_SaveStuffForm() override;
  uint8_t Service = 0;  // the depot's service byte (its box size)
  void Open(uint8_t service);
  void Close() override;
  bool IconPressed(TBagGridImage* icon, bool right) override;
  // The yes/no answer: one piece of the clicked item (single) or n of the gathered ones.
  void Confirm(bool yes, int n, bool single);
};

extern Tmef_SaveStuffForm* qe_SaveStuffForm;
extern Tsov_SaveStuffForm* qe_SovSaveStuffForm;

// Creates (and registers) the window when missing and opens it.
void OpenSaveStuffForm(uint8_t porterFlag);
void OpenSovSaveStuffForm(uint8_t service);
// Frees both windows at once (the game stage ends).
void DropSaveStuffForms();
// The porter's choice of where to store ("1.存放钱庄", "2.存放保险箱") in the shared list window.
void OpenPorterChoice();
// Family 185 sub-codes 37 and 40, body after the sub-code.
void HandlePorterFee(const std::string& body);
void HandlePorterOpen(const std::string& body);
void RegisterSaveStuffMessages();
