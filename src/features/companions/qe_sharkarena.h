// The shark arena ("斗鱼场"): the lobby list of up to five race tables (`TBix_SharkRaceMenu`) and the table
// window where the seated players get ready and the owner starts the race (`TBix_SmallMenu`), with the
// arena sub-codes of the player-information message (kind 172) and the requests they send (kind 0x9F).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/qe_button.h"
#include "ui/qe_widget.h"

struct TArenaTableEntry {
  static constexpr size_t kSize = 14;
  uint16_t Table = 0;  // 1..5 (0 none)
  uint8_t State = 0;   // 1: race running
  uint32_t Owner = 0;  // 0: table gone
  uint8_t Seated = 0, Maximum = 0;
  uint8_t Currency = 0;  // 1 money, 2 entertainment coins
  uint32_t Stake = 0;
  // Reads 14 bytes; false when fewer are there.
  bool Read(std::string_view bytes);
};

struct TArenaSeat {
  uint32_t Player = 0;
  std::string SharkName;
  uint16_t Wins = 0, Losses = 0;
  uint8_t Ready = 0;
};

struct TArenaTableRecord {
  static constexpr size_t kSize = 144;
  TArenaTableEntry Entry;
  std::array<TArenaSeat, 5> Seats;
  bool Read(std::string_view bytes);
};

struct TArenaCell {
  std::string Text;
  int X = 0, Y = 0;
  int Offset = 0;
  uint16_t Colour = 0x0841;
};

class TBix_SmallMenu;

class TBix_SharkRaceMenu : public Tqe_Form {
 public:
  TBix_SharkRaceMenu();
  ~TBix_SharkRaceMenu() override;

  std::array<TArenaTableEntry, 5> Tables{};
  int Count = 0;
  std::array<std::array<TArenaCell, 4>, 6> Cells{};
  int Hovered = 0, SelectedRow = 0;
  bool OkPressable = false;
  uint8_t BlinkPhase = 0;
  uint32_t BlinkTime = 0;
  int SelectedIndex = -1;
  uint16_t RequestTable = 0;
  uint8_t RequestMaximum = 0, RequestCurrency = 0;
  bool ClosedByServer = false;
  TBix_SmallMenu* TableWindow = nullptr;
  Tqe_Button* OkButton = nullptr;

  void ResetRows();
  void FillTableList(std::string_view body, bool withBody);
  void UpdateTable(std::string_view body);
  int FindTable(int table) const;
  // The list row 1..5 at a screen point (0 none).
  int RowAt(int screenX, int screenY) const;
  void SelectRow(int row);
  void JoinOrOpen();
  void HandleMessage(uint8_t subCode, std::string_view body);
  void Close();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;

 private:
  void AskMaximum();
  void AskCurrency();
  void AskStake();
  void ShowOk(bool blinkFace);
};

class TBix_SmallMenu : public Tqe_Form {
 public:
  explicit TBix_SmallMenu(TBix_SharkRaceMenu* arena);

  TBix_SharkRaceMenu* Arena = nullptr;
  TArenaTableRecord Record;
  std::array<std::array<TArenaCell, 3>, 5> Rows{};
  bool IsOwner = false, AllReady = false, MayReady = false;
  int HoveredSeat = -1;
  int RowsShown = 0;
  bool ClosedByServer = false;
  bool IsOpen = false;  // between Open and Close (a hide is only queued)
  uint8_t BlinkPhase = 0;
  uint32_t BlinkTime = 0;
  Tqe_Button* ReadyButton = nullptr;

  void ResetRows();
  void Open(std::string_view body);
  void CheckAllReady();
  void PressReadyOrStart();
  void Close();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void RightMouseDown(uint8_t shift, int x, int y) override;

 private:
  void SetButtonFace(int face);
};

extern TBix_SharkRaceMenu* qe_SharkRaceMenu;

// What the race game takes from the arena: the stake of the open table (kind 0: none) and the members.
struct TSharkArenaStake {
  uint8_t Kind = 0;
  uint32_t Amount = 0;
};
TSharkArenaStake& SharkArenaStake();
// The name of the arena table's member with that id ("" when none or no window).
std::string SharkArenaMemberName(uint32_t id);
// The scene's shark keeper: refused without a shark or when it is hungry; else 9F 13 and the empty list.
void EnterSharkArena();
// Kind 172's arena sub-codes (23..27, 29, 30, 34, 35): true when taken. Ignored while a race runs (the
// race answers `SharkRaceRunning`).
bool HandleSharkArenaMessage(const std::string& body);
// Set by the race game: true while it runs.
bool (*&SharkRaceRunning())();
// Sub-code 28: both windows marked closed by the server and closed.
void CloseSharkArenaForRace();
// The own man goes from map 8208 to 8206: the arena closes.
void SharkArenaMapChange(int32_t oldMap, int32_t newMap);
// The arena window or its table window is shown (the system buttons of tags up to 3 are refused).
bool SharkArenaShown();
void FreeSharkArenaWindows();
