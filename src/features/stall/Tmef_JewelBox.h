// The treasure box "聚宝盒": up to 30 kinds of special items of the fourth bag list, at most 5 pieces of each.
// The server opens the window with the box's content (kind 188 sub-code 79); the player puts pieces in from
// the grid (0x9E 0x41) and takes them out from the list (0x9E 0x42); the server decides every change.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/qe_widget.h"

class TVor_Grid;
class Tqe_Button;
class Tqe_ScrollButton;

struct TJewelBoxEntry {
  uint16_t ItemCode = 0;  // 0: empty
  uint8_t Count = 0;
  std::string Name;
  int32_t Weight = 0;
};

class Tmef_JewelBox : public Tqe_Form {
 public:
  Tmef_JewelBox();
  ~Tmef_JewelBox() override;
  static constexpr int kLeft = 277, kTop = 24, kWidth = 383, kHeight = 460;
  static constexpr int kEntries = 30, kMaxPieces = 5, kLines = 6, kThumbTop = 280, kThumbBottom = 412;

  std::array<TJewelBoxEntry, kEntries> Box{};
  uint8_t EntryCount = 0;
  int32_t FirstLine = 0;
  int32_t LinesShown = 0;
  int32_t Selected = -1;
  int32_t ThumbStep = 222;
  int32_t ChosenEntry = -1;
  TVor_Grid* Grid = nullptr;
  Tqe_ScrollButton* Thumb = nullptr;

  // Reads the 3-byte entries (u16 code, u8 count) of the box.
  void Fill(const std::string& entries);
  void ScrollBy(int delta);
  void ThumbMoved();
  int LineAt(int x, int y) const;
  // A click on a grid cell holding `code`: asks how many pieces to put in.
  void PutIn(uint16_t code);
  // A left click on list line `line` (0..5): asks how many pieces to take out.
  void TakeOut(int line);
  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern Tmef_JewelBox* qe_JewelBox;

// Kind 188 sub-code 79 (false for other sub-codes).
bool HandleJewelBoxMessage(const std::string& body);
void CloseJewelBox();
// The codes of the fourth bag list the box's grid offers.
bool JewelBoxOffers(uint16_t code);
