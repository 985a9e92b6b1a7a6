// The costume list (`Tmef_CutBBInfoForm`, "变装列表"): a costume item's looks, one picked and previewed as a
// moving figure, then asked of the server for the player himself or for his child; the used item leaves the
// bag. Lists 1..5 come from items 58012..58016, lists 6 (male looks) and 7 (female looks) from item 48018.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/qe_widget.h"

class Tqe_Button;

class Tmef_CutBBInfoForm : public Tqe_Form {
 public:
  static constexpr int kChildMode = 10;
  Tmef_CutBBInfoForm();
  ~Tmef_CutBBInfoForm() override;

  Tqe_Button* ConfirmButton = nullptr;
  Tqe_Button* CloseButton = nullptr;
  int32_t Mode = 0;
  uint32_t LastFrameTime = 0;
  int32_t PreviewFrame = 0;
  uint8_t ListKind = 1;
  uint8_t Selected = 0;  // 1-based, 0 = nothing selected

  // list 100 opens list 6, 200 list 7, else the list itself.
  void Open(int list, int mode);
  void Close();
  void Confirm();
  // The entry (1-based) whose rectangle holds the window-relative point, 0 when none.
  int EntryAt(int x, int y) const;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;

  static const std::vector<std::string>& Names(int list);
  static const std::vector<int32_t>& Figures(int list);
};

extern Tmef_CutBBInfoForm* qe_CutBBInfoForm;
// Makes the window when there is none, registers it and opens it. The variant byte of the used item is kept
// for the request (the player's own item use stores it before it calls; the child's page passes it).
void OpenCostumeList(int list, int mode, int variant = -1);
void FreeCostumeList();
