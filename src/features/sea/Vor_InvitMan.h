// The crew invitation window (`TVor_InvitManGetOnShip`, global `qe_InvitManGetOnShip`, "邀人上船"): before a
// ship with seats sets out, the captain picks players on the map (sub-code 13), sees who accepted, sends
// them off again (29), and OK leads to the crew assignment window or to the set-out question.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/qe_widget.h"

class Tqe_Man;

class TVor_InvitManGetOnShip : public Tqe_Form {
 public:
  TVor_InvitManGetOnShip();
  ~TVor_InvitManGetOnShip() override;

  uint8_t SeatCount = 0;
  std::vector<std::string> InvitedNames;

  void Open();
  void AddName(const std::string& name);
  void RemoveName(const std::string& name);
  // The refusal notice for a picked man (empty when he may be invited).
  static std::string RefusalOf(const Tqe_Man& picked, const Tqe_Man& own);
  void PickPlayer(int x, int y);
  void OkClick();
  void AcceptAnswer(bool ok);
  void SetOutAnswer(bool ok);
  void WithdrawAll();
  void Close();
  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TVor_InvitManGetOnShip* qe_InvitManGetOnShip;

// Creates, registers and opens the window unless one is open.
void OpenInvitManGetOnShip();
void CloseInvitManGetOnShip();
