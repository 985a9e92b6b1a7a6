// The sea headquarters' depot list (`TMVB_InquireDepotForm`, global `qe_InquireDepotForm`): per facility the
// pieces placed (from the kept layout) and the devices in stock (from the server's depot data).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/qe_widget.h"

class Tqe_Button;

class TMVB_InquireDepotForm : public Tqe_Form {
 public:
  TMVB_InquireDepotForm();
  ~TMVB_InquireDepotForm() override;

  Tqe_Button* CloseButton = nullptr;
  Tqe_Button* PageUpButton = nullptr;
  Tqe_Button* PageDownButton = nullptr;
  std::array<std::string, 20> Rows{};
  uint8_t Page = 0;
  std::array<uint16_t, 5> Placed{}, Remaining{}, Total{};

  void CountPlaced(std::string_view layout);
  void ReadDevices(std::string_view body);
  void BuildRows();
  void PageDown();
  void PageUp();
  void Show();
  static void Close();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TMVB_InquireDepotForm* qe_InquireDepotForm;

// The command bar's depot command on map 2885 (it sends 0xA6 06 itself): the window made when absent.
void OpenInquireDepot();
void FreeInquireDepot();
