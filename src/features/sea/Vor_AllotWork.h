// The crew assignment window (`TVor_AllotWork`, global `qe_AllotWork`): one row per crew member of the ship
// panel with a drop-down of the stations the ship's parts provide (masts, gun decks, repair rooms and
// "待命"); OK sends the duty list (sub-code 15). Mode 1 opens before the ship sets out and asks to set out
// after OK; mode 2 opens from the panel's "分配" command.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/qe_widget.h"

class TVor_AllotWorkPop : public Tqe_PopForm {
 public:
  TVor_AllotWorkPop();
  int TopLine = 0;
  int ItemCount = 0;
  void Scroll(int delta);
  plat::Rect LineRect(int j) const;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

class TVor_AllotWork : public Tqe_Form {
 public:
  explicit TVor_AllotWork(int mode);
  ~TVor_AllotWork() override;

  uint8_t Mode = 2;
  std::vector<std::string> FullList, Offered;
  std::array<std::string, 8> Choice{};  // rows 2..7
  int CurrentRow = 2;
  TVor_AllotWorkPop* Pop = nullptr;

  // The station text of a mast (1), gun deck (2) or repair room (3) n, and its duty code.
  static std::string StationText(int kind, int n);
  static int DutyOfText(const std::string& text);

  void Fill();
  void OpenChoices(int row);
  void Choose(int index);
  void RestoreChoices();
  void ResetChoices();
  // The duty list of OK: the crew's rows, then the captain's first mast, gun deck and repair room.
  std::string DutyList() const;
  void Confirm();
  void SetOutAnswer(bool ok);
  void Close();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TVor_AllotWork* qe_AllotWork;

// Creates, registers and fills the window (an open one is closed first).
void OpenAllotWork(int mode);
void CloseAllotWork();
