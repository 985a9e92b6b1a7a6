// The inlay and strengthening window (`TBix_Inlay`): an item and a material dragged from a filtered copy of
// the bag into two slots, then one request to the server. Modes: 1 attribute inlay, 2 special-weapon
// strengthening, 3 weapon and armour inlay, 4 stone strengthening (stays open, shows the stone's level pips
// and effects and takes the server's result).
#pragma once

#include <cstdint>
#include <string>

#include "ui/qe_widget.h"

class TVor_Grid;
class Tqe_Button;
struct TVor_GridCell;

class TBix_Inlay : public Tqe_Form {
 public:
  explicit TBix_Inlay(uint8_t mode);
  ~TBix_Inlay() override;

  uint8_t Mode = 1;
  TVor_Grid* BagGrid = nullptr;
  TVor_Grid* EquipSlot = nullptr;
  TVor_Grid* MaterialSlot = nullptr;
  Tqe_Button* ConfirmButton = nullptr;
  Tqe_Button* CloseButton = nullptr;
  // Mode 4: the stone's table position (1-based, -1 none), its highest level and the pip row's x offset.
  int32_t StonePosition = -1;
  int32_t StoneMaxLevel = 0;
  int32_t PipOffset = 0;
  struct TLevelText {
    std::string Text;
    int32_t X = 0, Y = 0, Wrap = 0;
  };
  TLevelText CurrentText, NextText;

  // Closes the window there is, builds one of the mode (1..4; others do nothing), adds and shows it.
  static void OpenMode(int mode);
  static void Close();
  // Focus and modal state.
  void Show();
  // The filtered bag: which bag entries the mode lists.
  void LoadBag();
  static bool ListedInMode(int mode, int bagList, uint16_t code);
  bool AcceptEquipment(uint16_t code, uint16_t value);
  bool AcceptMaterial(uint16_t code);
  bool AcceptIntoBag(int index);
  void Confirm();
  void ShowLevelTexts(int32_t level);
  // The server's strengthening result (kind 169 sub-code 210).
  void ShowStrengthenResult(uint8_t result, uint8_t newLevel);
  // The slot cells (nullptr when the grid has none).
  TVor_GridCell* EquipCell() const;
  TVor_GridCell* MaterialCell() const;
  static const char* Title(int mode);

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TBix_Inlay* qe_BixInlay;
