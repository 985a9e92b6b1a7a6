// The escort agency: parcels that other players consigned to the own character (the receive list, several
// lines marked and taken at once), the agency's paid jobs, the hand-in of carried cargo and the failed
// deliveries; and consigning: the item window, the fee question, the receiver's name and the consign requests
// (the fee per piece and the runs of equal variant).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "features/trade/qe_baggrid.h"
#include "ui/qe_widget.h"

// The fee per piece: 5 % of the item's price rounded to the nearest (halves to even), at least 100.
int64_t EscortFeePerPiece(int32_t price);
// The pieces gathered for one consignment in bag order (their variants) give the runs of equal variant
// that the first `count` pieces are sent in: (variant, pieces) in sending order.
std::vector<std::pair<uint8_t, int>> EscortConsignRuns(const std::vector<uint8_t>& bagVariants, int count);
// A receive-list line: the item name padded to 25 bytes and the sender (cut to 10 bytes and ".." from 11).
std::string EscortReceiveLine(const std::string& itemName, const std::string& sender);
bool IsEscortWorkItem(uint16_t code);
// The notice of a failed delivery by the cargo's code (empty for other codes).
std::string EscortFailNotice(uint16_t code);

class ZQW_BodyGaurdListForm : public Tqe_Form {
 public:
  // receive: the parcels' window (multi-select, take button); otherwise the job list.
  explicit ZQW_BodyGaurdListForm(bool receive);
  ~ZQW_BodyGaurdListForm() override;
  static constexpr int kLeft = 250, kTop = 100, kWidth = 411, kHeight = 368, kLineHeight = 15, kLines = 14;
  static constexpr size_t kMaxLines = 240;
  bool Receive = false;
  int ListX = 38, ListY = 44;
  std::vector<std::string> Lines;
  std::vector<uint8_t> Marks;
  int Anchor = -1, TopLine = 0;
  int LineAt(int x, int y) const;
  void SetLines(std::vector<std::string> lines);
  void MouseDown(uint8_t shift, int x, int y) override;
  void RightMouseDown(uint8_t shift, int x, int y) override;
  void Take();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

// The consignment's item window: the bag's tabs and grid; a left click consigns one piece, a right click asks
// how many of that kind.
class ZQW_BodyGaurdItemForm : public TBagGridForm {
 public:
  ZQW_BodyGaurdItemForm();
  ~ZQW_BodyGaurdItemForm() override;
  bool IconPressed(TBagGridImage* icon, bool right) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

class ZQW_BodyGaurdHandle {
 public:
  ~ZQW_BodyGaurdHandle();
  uint8_t Action = 0;  // 1 consign, 2 receive, 3 jobs, 4 hand in
  uint8_t JobKind = 0;
  std::vector<int32_t> Pays;
  ZQW_BodyGaurdListForm* Form = nullptr;
  // Consigning: the item window, the gathered pieces (smaller variant first) and how many of them go.
  ZQW_BodyGaurdItemForm* ItemForm = nullptr;
  uint16_t Code = 0;
  int16_t Amount = 0;
  std::vector<uint8_t> Variants;
  int Count = 0;
  // The carried work item: the first escort cargo of bag list 3, then list 5.
  uint16_t WorkCode = 0;
  int16_t WorkAmount = 0;
  uint8_t WorkVariant = 0;
  bool FindWorkItem();
  // The fee question, then the receiver's name; the pieces are sent in runs of equal variant.
  void AskFee();
  void Consign(const std::string& receiver);
};

extern ZQW_BodyGaurdHandle* qe_BodyGaurdHandle;

void CloseEscortAgency();
// The receive request of an escort handler of action 2 (made when none exists).
void AskEscortReceiveList();
// The agency's paid jobs (action 3): the job menu in the talk window, unless cargo is carried already. The
// valuable escort first needs 100,000 combat experience, 100 fame and 100 seniority and no spent valuable
// cargo (51321 found before 50522 in bag list 3, then 5): its refusal notice, empty when it passes.
void AskEscortJobs(bool valuable);
std::string EscortValuableRefusal();
// Handing in the carried cargo (action 4).
void HandInEscortWork();
// Consigning (action 1), from the agency's effect or the portable agency: the item window opens.
bool StartEscortConsign();
// A piece of a bag list chosen in the item window: one piece, or (askCount) all of its kind with a count.
void EscortPieceChosen(int listNo, int index, bool askCount);
// Kinds 73 (parcels), 74 (a consignment to the own character), 77 sub-codes 2..6 (jobs), 107 (failures).
bool HandleEscortList(const std::string& body);
bool HandleEscortAssigned(const std::string& body);
bool HandleEscortJobs(const std::string& body);
bool HandleEscortFailed(const std::string& body);
