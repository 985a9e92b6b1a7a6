// The prize-ring slot machine: nine prizes picked from three groups are laid out in a random order on a
// ring of 22 cells; the slot window runs a light around the ring that stops on the prize the server drew,
// and a won prize may be doubled by a double-up run. The window is modal while it exists.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "ui/qe_widget.h"

// The ring's 22 item codes (cell k is SlotPrizeRing[k - 1]); 0 before the first choice.
inline std::array<uint16_t, 22> SlotPrizeRing{};

// The three prize groups and how many codes the player picks of each (1, 3, 5; each pick fills 1, 2, 3 cells).
const std::vector<uint16_t>& SlotPrizeGroup(int group);
int SlotPicksOf(int group);

// The random order of a ring's entries: the numbers 1..n once each (a seedable source in tests; the
// built-in one shuffles).
inline std::function<std::vector<uint8_t>(uint8_t n)> SlotRingOrder;
std::vector<uint8_t> ShuffledRingOrder(uint8_t n);

// Confirms the picks (per group, the chosen codes in table order): false with "尚未完成,各组选项" unless
// exactly 1 + 3 + 5 are chosen; else fills the ring and queues the choice request.
bool ConfirmSlotPrizes(const std::array<std::vector<uint16_t>, 3>& picks);
// The request of the choice: 31 3F and the nine codes.
std::string SlotChoiceRequest(const std::array<std::vector<uint16_t>, 3>& picks);

// The running light: the step interval by the time since the spin started, and one step of the light.
struct TSlotLight {
  int Cells = 22;     // the ring's length
  uint8_t State = 0;  // 0 ready, 1 spinning, 2 stopped, 3 double-up running
  int Current = 1;    // the lit cell, 1..22
  int Target = 0;     // the cell of the drawn prize, 0 until a spin starts
  uint32_t SpinStart = 0, LastStep = 0;
  static uint32_t StepInterval(uint32_t elapsed);
  // Starts the spin toward the first cell holding the code; false when no cell holds it.
  bool Start(const std::array<uint16_t, 22>& ring, uint16_t code, uint32_t now);
  // Starts the spin toward cell 1..Cells.
  void StartAt(int cell, uint32_t now);
  // Steps the light; true when it stopped on this step.
  bool Step(uint32_t now);
};

class TSov_Laba : public Tqe_Form {
 public:
  static constexpr int kLeft = 230, kTop = 14;
  static const std::array<plat::Rect, 22>& Cells();  // screen squares of the cells, 60 x 60

  TSov_Laba();
  ~TSov_Laba() override;

  TSlotLight Light;
  uint8_t Choice = 0;    // 0 none, 1 left option, 2 right option
  uint8_t LampSide = 1;  // the alternating lamp of the double-up run
  uint8_t DoubleResult = 0;
  int Multiplier = 1;    // an int: doubling never wraps
  std::array<int, 22> CellPictures{};
  int StripCollect = -1, StripRight = -1, StripLeft = -1, Frame = -1, Lamp = -1, Ornament = -1;

  static void Open();
  static void StartSpin(uint16_t code);
  static void StartDoubleUp(uint8_t result);
  static void Close();
  void Activate();
  void StartClick();
  // The light and the double-up run at time now (Paint calls it with the game clock).
  void Advance(uint32_t now);

  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TSov_Laba* qe_Laba;

// The prize choice: three lists (A, B, C) of 14 visible rows with their scroll buttons; a row click picks or
// unpicks a prize within its group's limit; confirming sends the nine picks and lays out the ring.
class Tqe_ScrollButton;
class Tqe_Editor;
class TSov_Laba_Select2 : public Tqe_Form {
 public:
  static constexpr int kLeft = 150, kTop = 60, kRows = 14;

  TSov_Laba_Select2();
  ~TSov_Laba_Select2() override;

  struct TGroup {
    std::vector<std::string> Names;
    std::vector<bool> Chosen;
    int FirstRow = 0;
    int VisibleRows = 0;
    Tqe_ScrollButton* Thumb = nullptr;
  };
  std::array<TGroup, 3> Groups;
  // Three free text boxes on a staff member's window; nothing reads them.
  std::array<Tqe_Editor*, 3> StaffBoxes{};

  // Creates the window when absent, registers it and fills the lists (picks made so far stay).
  static void Open();
  void FillPrizeLists();
  void Confirm();
  static void Close();
  // The group and row of a screen point; false outside every visible row.
  bool RowAt(int x, int y, int& group, int& row) const;
  void Scroll(int group, int delta);
  void PlaceThumb(int group);

  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TSov_Laba_Select2* qe_LabaSelect;

// The slot-machine sub-codes 96..99 of the activity message (kind 50; the body starts with the sub-code):
// true when taken.
bool HandleSlotActivity(const std::string& body);
void DropSlotMachineWindows();
// The map-event effect (kind 19) that opens the prize choice.
constexpr int kSlotChoiceEffect = 96;
