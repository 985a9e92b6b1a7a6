// The prize rings the server fills: the online slot game (22 item icons around a small panel) and the
// treasure boxes opened with keys (18 big cells around the screen, with raise, automatic and lucky modes),
// and the treasure-box ranking. The server sends the prizes, the client lays them out in a random order, and
// the server's draw runs the light to the first cell holding that prize.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "features/lottery/qe_slotmachine.h"
#include "ui/qe_scroll.h"
#include "ui/qe_widget.h"

struct TPrizeEntry {
  uint8_t Kind = 0;
  uint16_t Code = 0;
  uint8_t Amount = 0;
  bool operator==(const TPrizeEntry&) const = default;
};

inline std::array<TPrizeEntry, 22> OnlineSlotRing{};
inline std::array<TPrizeEntry, 18> TreasureBoxRing{};
// The box mode, a word of the role that the item use sets: 37333 golden key, 37509 lucky item, anything
// else normal (0 without a role).
uint16_t BoxMode();
void SetBoxMode(uint16_t mode);
constexpr uint16_t kSilverKey = 37199, kGoldKey = 37198, kGoldenKey = 37333, kBox = 37197, kLuckyItem = 37509,
                   kLuckyUnit = 37505;

// Lays the entries of a prize body (4 bytes each: kind, code, amount) out on the ring in a random order:
// at most `read` entries are read, cells whose entry did not come stay empty.
template <size_t N>
void SetUpPrizeRing(std::array<TPrizeEntry, N>& ring, const std::string& entries, size_t read);
// The first cell (1..N) holding the entry, 0 when none.
template <size_t N>
int FindPrizeCell(const std::array<TPrizeEntry, N>& ring, const TPrizeEntry& entry) {
  for (size_t i = 0; i < N; ++i)
    if (ring[i] == entry) return static_cast<int>(i) + 1;
  return 0;
}

class THV_Online_Laba : public Tqe_Form {
 public:
  static constexpr int kLeft = 310, kTop = 150;
  static const std::array<plat::Rect, 22>& CellRects();

  THV_Online_Laba();
  ~THV_Online_Laba() override;

  TSlotLight Light;
  uint8_t SpinCount = 0;
  int Frame = -1, Panel = -1, TakeButton = -1;
  int LastHovered = -1;

  static void Open();
  static void Close();
  void Activate();
  void StartClick();
  void Advance(uint32_t now);
  // The item tooltip of a cell (0..21), shown once while the mouse stays on it.
  void ShowCellTip(int cell);

  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

class TWOT_Laba : public Tqe_Form {
 public:
  static const std::array<plat::Rect, 18>& CellRects();

  TWOT_Laba();
  ~TWOT_Laba() override;

  TSlotLight Light;
  uint8_t SpinCount = 0;
  bool OpenPressed = false, RaisePressed2 = false, RaisePressed = false, Automatic = false;
  int SilverKeys = 0, GoldKeys = 0, GoldenKeys = 0;
  int LuckyEntry = -1;
  std::string LuckyText;
  int LuckyAmount = 0;
  int Overlay = -1, Frame = -1;
  std::array<int, 6> Strips{};
  int LastHovered = -1;

  static void Open();
  static void Close();
  void Activate();
  void CountKeys();
  // The buttons 1..6 of the table: open, open with raise (or the lucky item), play again, raise, collect,
  // automatic; each does nothing outside the states it is offered in.
  void Press(int button);
  // The screen point of button 1..6 in the current mode; false when the mode has no such button.
  bool ButtonPoint(int button, int& x, int& y) const;
  void Advance(uint32_t now);
  // The item tooltip of the cell under the point (shown once per cell, hidden off the ring).
  void HoverCell(int x, int y);

  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

struct TKeyKingRecord {
  uint32_t Value1 = 0, Value2 = 0;
  int32_t Opened = 0;
  std::string Player, Server;  // empty player: an empty record
};
inline std::array<TKeyKingRecord, 20> KeyKingTable{};

class TWOT_KeyKing : public Tqe_Form {
 public:
  static constexpr int kLeft = 280, kTop = 40, kRows = 14;

  TWOT_KeyKing();
  ~TWOT_KeyKing() override;

  static constexpr int kThumbMin = 42, kThumbMax = 345;
  int FirstRow = 0;
  uint16_t OwnCount = 0;
  int Inner = -1;
  Tqe_ScrollButton* Thumb = nullptr;

  void Show();
  static void Close();
  void Scroll(int delta);
  // The thumb follows the first row; dragging it sets the first row.
  void PlaceThumb();
  void ThumbMoved();

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern THV_Online_Laba* qe_OnlineLaba;
extern TWOT_Laba* qe_WotLaba;
extern TWOT_KeyKing* qe_KeyKing;

// The sub-codes 112, 113, 115, 116, 119 and 120 of the activity message (the body starts with the
// sub-code): true when taken.
bool HandleBoxActivity(const std::string& body);
void DropBoxWindows();
