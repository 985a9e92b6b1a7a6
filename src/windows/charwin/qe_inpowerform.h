// The inner-power ratio window: ten options from "一成功力" to "十成功力"; OK with a new choice sends it and
// stores it in the role (global qe_InpowerForm).
#pragma once

#include <cstdint>

#include "ui/qe_widget.h"

class Tqe_ModalButton;

class Tqe_InpowerForm : public Tqe_Form {
 public:
  Tqe_InpowerForm();
  uint8_t Choice = 0;
  Tqe_ModalButton* OkButton = nullptr;
  Tqe_ModalButton* CancelButton = nullptr;

  static const char* const kOptions[10];
  void LoadRatio();
  // The option (1..10) under a window-relative point, 0 when none.
  static int OptionAt(int x, int y);
  void OnOkClick();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

extern Tqe_InpowerForm* qe_InpowerForm;

// The command's opening: refused for game-master ids; otherwise created once, loaded and queued for showing.
void OpenInpowerForm();
