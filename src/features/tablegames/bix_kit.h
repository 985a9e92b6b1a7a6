// The light controls of the four-seat tables and the shark games: a message box with two buttons and the two
// result windows built on it (chess-tile mahjong, card game), a picture button, the feeling panel through
// which players send emotion animations and phrases to the table, a two-digit countdown, and TrimSpaces.
//
// None of them is a window of the window manager: the owning game calls Update (draw) and Tick (logic) from
// its Frame and Step and passes a mouse press to the control that is the window manager's hover target
// (each control's MouseDown answers whether the target was its own). Pictures are entries of
// "pic\BixGame.mrg" (paletted, black transparent), drawn into the scene picture at screen coordinates.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "features/minigames/qe_game_hud.h"
#include "foundation/qe_graph.h"
#include "ui/qe_bix.h"
#include "ui/qe_light.h"

class Tqe_MenuHandler;
class Tqe_MrgFile;

inline constexpr const char* kBixGameArchive = "pic\\BixGame.mrg";

// Removes every byte of code 0x20 or less and every full-width blank pair 0xA1 0x40 from both ends. The
// walk goes by characters: a double-byte character whose trail byte is 0xA1 is never taken for a blank.
std::string TrimSpaces(std::string_view text);

// The hover target of the window manager when it is a light control (not a widget); nullptr otherwise.
const void* BixHoverTarget();

// Two-digit countdown ("Str_Num": ten 55 x 55 digit cells side by side).
class TBix_Num {
 public:
  // mode 0: a late tick subtracts every whole second that passed; mode 1: one second per tick.
  explicit TBix_Num(int mode, Tqe_MrgFile* archive = nullptr);
  ~TBix_Num();

  uint16_t X = 0, Y = 0;
  int16_t Width = 0, Height = 0;  // stored, not used for drawing
  uint8_t Mode = 0;
  std::unique_ptr<Tqe_Mem8bit> Picture;
  std::array<plat::Rect, 10> Digits{};
  uint32_t Mark = 0;
  int32_t Value = 0;
  std::function<void()> OnTimeout;
  uint8_t Running = 0;

  void SetRect(int x, int y, int width, int height);
  void Start(int32_t seconds);
  void Tick();
  void Update(Tqe_MenuHandler* manager = nullptr);
  void Stop() { Running = 0; }
  // Where Update draws the digits of the value: (digit, x) pairs (none outside 1..99).
  std::vector<std::pair<int, int>> DigitPlaces() const;
};

// A picture button with faces (cells of its picture) and an optional hint.
class TBix_GameBtn {
 public:
  // With an archive and an entry the picture is that entry; without an archive the window picture of that
  // name is only looked up and the button draws nothing. useFaces: two faces, rect and the cell right of it.
  TBix_GameBtn(Tqe_MrgFile* archive, bool useFaces, const plat::Rect& rect, const std::string& entry);
  ~TBix_GameBtn();

  uint32_t PressTime = 0;
  uint8_t Face = 0;
  int16_t X = 0, Y = 0, Width = 0, Height = 0;
  uint8_t Pressed = 0, Hovered = 0;
  std::unique_ptr<Tqe_Mem8bit> Picture;
  int32_t UiPicture = -1;
  std::vector<plat::Rect> Faces;
  uint32_t Tag = 0;
  uint8_t Kind = 1;  // 0 fires at mouse-down, 1 momentary, 2 highlight
  uint8_t Enabled = 1;
  std::function<void(uint32_t tag)> OnClick;
  uint8_t Visible = 1;
  uint8_t HintEnabled = 0;
  std::function<void(uint32_t tag)> OnHint;

  void SetRect(int x, int y, int width, int height);
  void MouseDown();
  void Update(Tqe_MenuHandler* manager);
  void Draw();
};

// The message box: a picture, two light buttons, name lines and amount texts.
class TBix_MsgForm {
 public:
  TBix_MsgForm();
  virtual ~TBix_MsgForm();

  std::unique_ptr<Tqe_Mem8bit> Picture;
  uint16_t X = 302, Y = 228;
  int16_t Width = 196, Height = 144;
  uint8_t Shown = 0;
  std::unique_ptr<TB_SGameBtn> FirstButton, SecondButton;
  std::vector<TBix_StrList> Lines;        // names, status texts
  std::vector<TBix_StrList> SecondTexts;  // amounts

  void SetRect(int x, int y, int width, int height);
  // mode 1: at (form x + 75, form y + 31 + 26 n); mode 2: at (0, 30 + 25 n); other modes: text only.
  void AddLine(const std::string& text, const std::string& amountText, int mode);
  void ClearLines();
  void Show() { Shown = 1; }
  void Hide() { Shown = 0; }
  virtual void Draw();
  virtual void Update(Tqe_MenuHandler* manager);
  // Passes the press to the button under the mouse; false when the hover target is not one of its buttons.
  bool MouseDown(int button, int x, int y);
  bool Owns(const void* hover) const;
  // A button from the kit's archive at (x, y), w x h, of the given kind and click.
  static std::unique_ptr<TB_SGameBtn> MakeButton(Tqe_MrgFile* archive, const std::string& entry, int x, int y,
                                                 int w, int h, int kind, std::function<void()> click);

 protected:
  // The result windows' "again" and "over" buttons and their countdown, whose end is "over".
  void CreateResultButtons(std::unique_ptr<TBix_Num>& countdown, const std::function<void()>& again,
                           const std::function<void()>& over);
};

// The result window of the chess-tile mahjong.
class TBix_ScoreForm : public TBix_MsgForm {
 public:
  TBix_ScoreForm();
  ~TBix_ScoreForm() override;

  std::unique_ptr<Tqe_Mem8bit> WinMark, DealtInMark, DrawMark;  // "Btn_fu", "Btn_gun", "Str_draw"
  uint8_t Kind = 0;  // 1 win, 2 win with a dealt-in player, 3 drawn game
  std::unique_ptr<TBix_Num> Countdown;
  std::vector<TBix_StrList> FanLines;
  std::string TotalText;
  int32_t TotalX = 0, TotalY = 0, TotalWidth = 0, TotalHeight = 0;
  // What the running table tells the window: its table number and its stakes.
  uint8_t TableNumber = 0;
  int32_t BaseChips = 0, ChipsPerTai = 0;
  std::function<void()> OnAgain;  // the table goes to its "play again" state

  void CreateButtons();
  using TBix_MsgForm::Show;
  void Show(int kind, int tai, uint8_t fanBits);
  void Draw() override;
  void Update(Tqe_MenuHandler* manager) override;
  void Tick();
  void Again();
  void Over();
};

// The result window of the card game.
class TBix_PScoreForm : public TBix_MsgForm {
 public:
  TBix_PScoreForm();
  ~TBix_PScoreForm() override;

  std::unique_ptr<Tqe_Mem8bit> DoubleMark;  // "F_X2"
  std::unique_ptr<TBix_Num> Countdown;
  std::array<int32_t, 3> Doublings{};
  uint8_t TableNumber = 0;  // set by the card game

  void CreateButtons();
  using TBix_MsgForm::Show;
  // The result body: winner id, gain, then up to three 10-byte loser records (read by the bytes present).
  void Show(std::string_view body);
  void Draw() override;
  void Update(Tqe_MenuHandler* manager) override;
  void Tick();
  void Again();
  void Over();
};

// The feeling panel: eight buttons and per seat nine animations shown in a speech bubble.
class TBix_Feeling {
 public:
  static constexpr int kFeelings = 9;
  // The hint phrase of feeling button 1..8 ("" outside).
  static const char* Phrase(int feeling);

  explicit TBix_Feeling(int layout, Tqe_MrgFile* archive = nullptr);
  ~TBix_Feeling();

  std::unique_ptr<Tqe_Mem8bit> Panel;
  std::array<std::unique_ptr<TBix_GameBtn>, 8> Buttons;
  uint8_t Layout = 0, LastSeat = 0, LastFeeling = 0;
  int32_t PanelX = 0, PanelY = 0;
  int32_t BubbleX = 0, BubbleY = 0;
  uint32_t ShowTime = 0;
  uint16_t BubbleDuration = 3000;
  uint8_t SeatCount = 0;
  std::vector<std::unique_ptr<TBix_Ani>> Animations;  // 9 per seat, seat-major
  std::vector<std::pair<int32_t, int32_t>> BubblePositions;
  std::vector<std::unique_ptr<Tqe_Mem8bit>> BubbleFrames;
  std::function<void(int feeling)> OnFeeling;

  void Place(int x, int y);
  void Click(uint32_t tag);
  void Show(int seat, int feeling);
  void Update(Tqe_MenuHandler* manager);
  void DrawHint(uint32_t tag);
  // The animation of a seat (1..) and feeling (1..9); nullptr outside.
  TBix_Ani* Animation(int seat, int feeling) const;
  // Passes the press to the feeling button under the mouse; false when none is the hover target.
  bool MouseDown(int button, int x, int y);
};

// Where a four-seat table's win and dealt-in marks stand: on the seat (1 own, 2 right, 3 top, 4 left) whose
// frame's top-left lies at (seatX, seatY), over its portrait, so that the tiles or cards shown beside the seat
// stay in view.
std::pair<int, int> BixSeatMarkPlace(int seatX, int seatY);

// The control panel as a table found it: the tables reach down to the foot of the game area, and fold the
// panel's rows and the chat pane away while they run as every such game does.
using TBix_TableHudKeeper = TGameHudKeeper;

// The shared instances of the four-seat tables (nullptr when absent). The tables create the confirmation
// box and the result window when absent and free them in their destructors.
extern TBix_MsgForm* qe_BixConfirmForm;
extern TBix_ScoreForm* qe_BixScoreForm;
extern TBix_PScoreForm* qe_BixPScoreForm;
extern TBix_Feeling* qe_BixFeeling;
// Frees the shared instances (client start and stop).
void ResetBixKit();
