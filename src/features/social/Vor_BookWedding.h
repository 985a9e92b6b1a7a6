// The wedding booking window: a calendar of eight game days of four slots each, with the names of the
// players who booked a slot and their wedding's three prize items. In mode 1 the player books one free slot
// (2000 taels, sent on OK as 8A 02 <tick>), or cancels the booking he made in the window before sending it;
// mode 2 only shows the table. Opened by the wedding message (kind 174, sub-codes 1 and 16).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/qe_button.h"
#include "ui/qe_widget.h"

class TVor_BookWedding : public Tqe_Form {
 public:
  static constexpr int kDays = 8, kSlots = 4, kCells = kDays * kSlots;
  static constexpr int kRecordSize = 37;
  struct TCell {
    std::string Name;
    std::string Line1, Line2;
    std::string Gifts;  // the three prize items' names joined by "_"
  };

  TVor_BookWedding();
  ~TVor_BookWedding() override;

  uint32_t BaseTick = 0;
  int Mode = 1;  // 1 edit, 2 view only
  std::array<TCell, kCells> Cells{};
  std::array<std::string, kDays> Headers{};
  int BookedCell = -1;  // booked in this window and not sent yet
  int FoundCell = -1;   // the player's booking found at opening
  bool HadBooking = false;
  Tqe_Button* OkButton = nullptr;
  Tqe_Button* CancelButton = nullptr;

  static int CellOf(int day, int slot) { return day * kSlots + slot; }
  // The header of day column i for the base tick ("12月30日", one-digit numbers with a leading blank).
  static std::string HeaderOf(uint32_t baseTick, int column);
  // A name split into two display lines of at most 8 bytes, never inside a character.
  static void SplitName(const std::string& name, std::string& line1, std::string& line2);
  // Whether a free cell may still be booked, or a cell booked in this window cancelled, at period p (0..11).
  static bool Bookable(int day, int slot, int period);
  static bool Cancellable(int day, int slot, int period);
  // The cell under the window-relative point (-1 none).
  static int CellAt(int x, int y);

  // Reads the base tick and the booking records (after the sub-code), fills the table and opens modally.
  void Open(int mode, const std::string& data);
  // OK: in mode 1 a booking made in this window is sent; then the window closes.
  void Confirm();
  // Ends the modal state and frees the window at the window manager's next pass.
  void Close();
  void ClickCell(int cell);
  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  void Refocus();
  int mouseX_ = -1, mouseY_ = -1;
};

extern TVor_BookWedding* qe_VorBookWedding;
// The booking state the command bar keeps for the wedding: set while the player's own booking stands in the
// booking table last opened.
extern bool qe_WeddingBooked;

// The wedding message (kind 174): the booking sub-codes 1, 2, 3 and 16, the gift window (2, 9), the delivery
// list and the card (4, 10), the proposal (5), the wedding, refusal and invitation notices (6, 7, 8), the
// fireworks (13), the divorce question and its result (11, 12), the spouse and partner names (14, 15), the
// vow question (17) and the referral bonus (18, 19).
void HandleWeddingMessage(const std::string& body);
