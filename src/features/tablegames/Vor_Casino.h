// The board-game lobby: the window in which players meet for the table games (one game type at a time,
// eight tables a page), and its small dialogs (the game list, the settings chain of opening a table). The
// lobby's server traffic is the game message (0x98) one way and kind 184 sub-codes 32..43 the other; when
// the server starts the player's table the lobby writes the table context into the scene, enters the
// game's scene mode and closes.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Vor_Menu.h"

class Tqe_Editor;
class TVor_Memo;

// What differs between the game types 1..6 (any other type: no seats, 16 tables, no title, no mode).
struct TLobbyGameInfo {
  const char* Title = "";
  uint8_t Seats = 0;
  uint8_t Tables = 16;
  int32_t SceneMode = 0;
  uint8_t TimeDialog = 0;  // the move-time dialog kind
  int32_t TimeMin = 0, TimeMax = 0;
  uint8_t StakeDialog = 0;  // 13 amount, 11 list, 0 none
};
TLobbyGameInfo LobbyGameInfo(int type);
// The stake text of types 5 and 6 (index 1..4; "" otherwise).
std::string LobbyStakeText(int type, int chipsKind, int index);
// "Qarvel币" (1), "娱乐币" (2), "" otherwise.
const char* LobbyChipsName(int chipsKind);

struct TLobbyTable {
  uint8_t Status = 0;  // 0 free, 1 being set up, 2 public, 3 private
  uint8_t SeatCount = 0;
  std::string HostName;
  std::array<int32_t, 4> SeatIds{};
  uint8_t MoveTime = 0;
  uint8_t ChipsKind = 0;
  std::string Message;
};

struct TLobbySeatAnim {
  uint32_t Mark = 0;
  uint8_t Frame = 0;
  uint16_t Delay = 0;
};

struct TLobbyPageSlot {
  uint8_t Status = 0, SeatCount = 0;
  std::array<std::string, 4> Names;
  std::array<int32_t, 4> Ids{};
  std::array<uint8_t, 4> Figures{};
  std::array<TLobbySeatAnim, 4> Anims{};
};

class TVor_Casino : public TVor_ScrollForm {
 public:
  static constexpr int kTables = 96;

  TVor_Casino();
  ~TVor_Casino() override;

  uint8_t GameType = 0;
  uint8_t Page = 1;
  uint8_t TableCount = 16;
  uint8_t SelectedTable = 0;
  uint16_t PendingTable = 0;
  uint8_t FreeToChoose = 1;
  uint8_t OwnSettings = 0;
  uint8_t JoinPossible = 0, StartPossible = 0, SelectAfterPage = 0;
  uint8_t BlinkToggle = 0;
  uint32_t JoinBlinkMark = 0, StartBlinkMark = 0;
  uint8_t CurrentChips = 0;  // the chips kind of the last entry read
  // The settings of the table being opened. The password is never logged or saved and is wiped when the
  // lobby closes.
  uint8_t SettingsAccess = 1;  // 1 public, 2 private
  std::string Password = "      ";
  uint8_t SettingsMoveTime = 0;
  int32_t Stake = 0;
  uint8_t SettingsChips = 0;
  std::string HostMessage;
  std::array<std::string, 4> PanelNames;  // seats 2, 3, 4 at 1..3
  std::vector<std::string> Players;
  std::array<TLobbyTable, kTables + 1> Tables{};  // 1..96
  std::array<TLobbyPageSlot, 9> Slots{};         // 1..8
  std::string Title;
  int32_t TablePicture = -1;
  Tqe_Button* PageUpButton = nullptr;
  Tqe_Button* PageDownButton = nullptr;
  Tqe_Button* JoinButton = nullptr;
  Tqe_Button* LeaveButton = nullptr;
  Tqe_Button* StartButton = nullptr;
  // The start button's still and blinking pictures, by the character set chosen when the lobby opened.
  const char* StartStill = "amuse09";
  const char* StartBlink = "amuse10";

  // Creates the lobby when none exists (registered with the window manager) and takes the pending game.
  static TVor_Casino* Open();
  void TakeGameType();
  int Pages() const { return TableCount / 8; }
  bool OnPage(int table) const { return table > 8 * (Page - 1) && table <= 8 * Page; }
  static int SlotOf(int table) { return table % 8 == 0 ? 8 : table % 8; }
  bool HostsTable(int table) const;
  bool HasFreeSeat(int table) const;

  // ---- the server's lobby messages (the bodies after the sub-code)
  void LoadTableList(std::string_view body);
  void TableOpened(std::string_view body);
  void AddPlayers(std::string_view body);
  void RemovePlayer(std::string_view body);
  void SeatTaken(std::string_view body);
  void SeatLeft(std::string_view body);
  void StartGame(std::string_view body);
  void TableClosed(std::string_view body);

  // ---- the player's actions
  void JoinClick();
  void LeaveClick();
  void StartClick();
  void PageUp();
  void PageDown();
  void SelectSlot(int slot);
  void SendOpenTable();
  void SendSettingsAndOpen();  // the end of the settings chain
  void Close();
  void Dismiss();
  void CloseRequested() override { Close(); }

  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void Animate();

 private:
  void FillPageSlots();
  void ClearPage();
  void ClearTable(int table);
  void SetOwnTable(int table);
  void SetSlotSeat(int slot, int seat, int32_t id);
  void CheckStartPossible(int table);
  void LeaveOwnSeat();
  void ResetPlayerView();
  void DrawTableCard(int slot, int dx, int dy) const;
  void DrawSelectedPanel(int mx, int my) const;
  void SetButtonPicture(Tqe_Button* b, const char* name);
  bool closed_ = false;
};

extern TVor_Casino* qe_VorCasino;

class TVor_CasinoMenu : public TVor_ScrollForm {
 public:
  explicit TVor_CasinoMenu(int menuKind);
  ~TVor_CasinoMenu() override;

  uint8_t MenuKind = 1;
  int32_t Chosen = -1;
  std::vector<std::string> Rows;
  std::string TitleText;
  Tqe_Button* OkButton = nullptr;
  Tqe_Button* CancelButton = nullptr;
  Tqe_Editor* Editor = nullptr;
  TVor_Memo* Memo = nullptr;
  int32_t EditorPicture = -1;
  int32_t StripPicture = -1;

  // Opens the dialog of a kind (the one before it closes), registered, filled, focused and modal.
  static TVor_CasinoMenu* Open(int menuKind);
  void FillMenu();
  // The input kinds: the typed text (the memo's lines for kind 4) taken as the dialog's answer.
  void Confirm();
  void ConfirmText(const std::string& text);
  void Cancel();
  void ChooseRow(int row);  // row from 1
  void Close();
  void CloseRequested() override { Close(); }
  bool IsInputKind() const { return MenuKind != 1 && MenuKind != 2 && MenuKind != 9 && MenuKind != 11; }
  // The row (from 1) under a screen point, 0 for none.
  int RowAt(int x, int y) const;

  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  bool closed_ = false;
  bool chose_ = false;
};

extern TVor_CasinoMenu* qe_VorCasinoMenu;

// The lobby's interfaces to the martial-art practice window, set by the app: hidden when a game starts,
// and asked whether its practice cursor comes back when the lobby closes.
struct TBoardGameHooks {
  std::function<void()> hidePracticeWindow;
  std::function<bool()> practiceCursorWanted;  // the practice window is visible and practising
};
TBoardGameHooks& BoardGameHooks();

// The game chosen in the game list, waiting for the lobby's first table list (the command bar's byte).
uint8_t& PendingLobbyGame();
// Restores the cursor mode the command bar put aside for the lobby (fromGameList: the game list closed
// without a choice, whose talk cursor comes back without looking at the role).
void RestorePutAsideCursor(bool fromGameList);
// Drops the lobby and its dialog without messages (client start and end).
void ResetBoardGameLobby();
