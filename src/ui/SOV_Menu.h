// Small single-instance windows of the SOV module: the feeding amount input, the New Year greeting card, a
// confirmation window with three uses (a stunt point, the two fight settings, the slot machine's big-or-small
// bet), the maze map with the pieces found, and a short two-step picture that sends its request when it ends.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/qe_button.h"
#include "ui/qe_editor.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_widget.h"

extern const std::array<std::array<const char*, 7>, 6> GreetingCards;  // nullptr marks an empty line

class TInputEditForm : public Tqe_Form {
 public:
  TInputEditForm();
  ~TInputEditForm() override;

  Tqe_Button* OkButton = nullptr;
  Tqe_Button* CancelButton = nullptr;
  Tqe_Editor* Editor = nullptr;

  void Show();
  void Confirm();
  void Close();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

class TSov_ReadBeatifyCard : public Tqe_Form {
 public:
  TSov_ReadBeatifyCard();
  ~TSov_ReadBeatifyCard() override;

  uint8_t Card = 1;  // 1..6

  void Show();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

class Tsov_OkCancelForm : public Tqe_Form {
 public:
  Tsov_OkCancelForm();
  ~Tsov_OkCancelForm() override;

  Tqe_Button* OkButton = nullptr;
  Tqe_Button* CancelButton = nullptr;
  Tqe_CloseButton* CloseButton = nullptr;
  uint8_t Mode = 0;     // 0 stunt point, 1 fight settings, 2 bet
  uint8_t Compact = 0;  // 1 short layout
  int32_t Value = 0;
  uint8_t SavedReinforce = 0, SavedActive = 0;
  uint8_t ButtonsShown = 1;

  void Open(int mode, int compact, int32_t value);
  // The fight-settings opener: keeps the control panel's two settings, then opens with (1, 1, 0).
  void OpenFightSettings();
  void Confirm();
  void Cancel();
  plat::Rect OptionRow(int i) const;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

class Tsov_ShowMap : public Tqe_Form {
 public:
  Tsov_ShowMap();
  ~Tsov_ShowMap() override;

  std::array<int32_t, 18> Pieces{};

  void Update(Tqe_MenuHandler& manager) override;
};

class TSov_ShowBmp : public Tqe_Form {
 public:
  TSov_ShowBmp();
  ~TSov_ShowBmp() override;

  uint32_t StartTime = 0;
  int32_t FirstPicture = -1, SecondPicture = -1, Sheet = -1;
  uint8_t Mode = 0;
  bool Finished = false;

  void Show(int mode);
  void Finish();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TInputEditForm* qe_InputEditForm;
extern TSov_ReadBeatifyCard* qe_SovReadBeatifyCard;
extern Tsov_OkCancelForm* qe_SovOkCancelForm;
extern Tsov_ShowMap* qe_SovShowMap;
extern TSov_ShowBmp* qe_SovShowBmp;
