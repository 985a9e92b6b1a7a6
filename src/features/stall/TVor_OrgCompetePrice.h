// The organisation bases' bidding: the bidding list of a base (kind 180 sub-code 1) and the notices of a
// bid's result and of a bid that was outbid (sub-codes 2, 3).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/qe_widget.h"

// The name of base 1..8; empty outside.
std::string BaseName(int base);

class TVor_OrgCompetePrice : public Tqe_Form {
 public:
  TVor_OrgCompetePrice();
  ~TVor_OrgCompetePrice() override;
  static constexpr int kLeft = 105, kTop = 65, kWidth = 599, kHeight = 422, kRows = 11;
  std::string Title;
  std::vector<std::string> Rows, Prices;
  int TopRow = 0, Selected = -1;
  void Fill(int base, const std::vector<std::pair<std::string, int64_t>>& entries);
  void Scroll(int delta);
  int RowAt(int x, int y) const;
  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TVor_OrgCompetePrice* qe_OrgCompetePrice;

void CloseOrgCompetePrice();
// Kind 180 sub-codes 1..4, 11 and 12; true for those (malformed ones dropped with a warning line).
bool HandleBaseBidding(const std::string& body);
// Kind 180 sub-codes 11 (the headquarters cabinet stored the bank handle's item, which leaves the bag) and
// 12 (an item was taken out of it); 11 does nothing while there is no bank handle.
void HandleCabinetResult(uint8_t sub);
