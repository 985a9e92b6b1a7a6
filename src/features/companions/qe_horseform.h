// The horse windows: the menu of the own horse (`Tqe_HorseNameForm`: rename, discard), the stable
// (`Tqe_HorseForm`: up to four kept horses, one page each, collected for the mount table's fee), and the
// horse family of the player-information message (kind 172): mounting, running, the own horse's values (the
// only writer of the role's mount values), the stable list and the leap of a figure.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/qe_button.h"
#include "ui/qe_widget.h"

// One kept horse as the stable list carries it (22 bytes).
struct TStableRecord {
  static constexpr size_t kSize = 22;
  uint8_t Slot = 0;
  uint8_t Kind = 0;  // 1..6: mount-table row + 1
  std::string Name;  // at most 14 bytes
  uint16_t Stamina = 0, StaminaMax = 0;
  uint8_t Tameness = 0;
};

class Tqe_HorseNameForm : public Tqe_Form {
 public:
  Tqe_HorseNameForm();
  int32_t Chosen = 0;  // 0 rename, 1 discard
  Tqe_ModalButton* OkButton = nullptr;
  Tqe_ModalButton* CancelButton = nullptr;

  void Open();
  void Execute();
  // The item under a screen point (-1 none).
  int ItemAt(int x, int y) const;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;

 private:
  int mouseX_ = -1, mouseY_ = -1;
};

class Tqe_HorseForm : public Tqe_Form {
 public:
  static constexpr int kRecords = 4;
  Tqe_HorseForm();
  std::array<TStableRecord, kRecords> Records{};
  int32_t RecordCount = 0;
  std::array<int32_t, kRecords> Fees{};
  uint8_t FirstIndex = 0;
  int LastIndex = -1;
  int32_t Current = 0;
  uint32_t LastFrameTime = 0;
  int32_t PreviewFrame = 0;
  Tqe_Button* PreviousButton = nullptr;
  Tqe_Button* NextButton = nullptr;
  Tqe_ModalButton* CollectButton = nullptr;
  Tqe_ModalButton* CloseButton = nullptr;

  // Whole 22-byte records of the list, at most four; records of a mount kind outside 1..6 are skipped.
  void Fill(const std::string& data);
  void Open();
  void Collect();
  void Previous();
  void Next();
  // The page text ("1/2").
  std::string PageText() const;
  // The preview figure of the current record (the own body kind picks the second set).
  int32_t PreviewFigure() const;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern Tqe_HorseNameForm* qe_HorseNameForm;
extern Tqe_HorseForm* qe_HorseForm;

// The own horse was clicked for its menu.
void OpenHorseMenu();
// The stable list of sub-code 8 (after the sub-code byte): a window with at least one record, or the notice.
void ShowStable(const std::string& records);
// Kind 172 by sub-code: true for the horse sub-codes taken here (malformed bodies dropped with a warning).
bool HandleHorseMessage(const std::string& body);
void FreeHorseWindows();

// A typed name for a horse, mercenary or shark: well-formed GBK of printable characters, 1..width bytes,
// free of dirty words.
bool AcceptableCompanionName(const std::string& name, size_t width);
