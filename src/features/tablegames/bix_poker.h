// The four-seat card-shedding table "步步高升" (lobby game type 6, scene mode 56): the model of the table,
// the server's kind-184 messages 199..206 and its leave notice (198, game type 6), the player's actions and
// the requests they send, and the table's screen and mouse input. Seat 1 is always the own player; seats
// 2..4 follow in the server's order (2 right, 3 top, 4 left).
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "features/tablegames/bix_kit.h"
#include "features/tablegames/bix_poker_cards.h"
#include "foundation/qe_graph.h"
#include "platform/surface.h"
#include "stage/qe_scene_hosting.h"

class TBix_Ani;
class TBix_Num;
class TBix_Feeling;
class TBix_GameBtn;

struct TPokerPoint {
  int x = 0, y = 0;
};

struct TBix_PokerMan {
  int32_t PlayerId = 0;
  std::string Chips;        // decimal text for the chips hint
  int32_t Avatar = 0;       // 0 none, 1..18
  std::string Name;
  plat::Rect AvatarRect{};
  uint8_t AvatarHovered = 0;
  plat::Rect PlateRect{};
  uint8_t PlateHovered = 0;
  std::array<uint8_t, 14> Cards{};     // slots 1..13 (only the own seat holds values)
  std::array<plat::Rect, 14> Places{};  // slots 1..13
  std::array<uint8_t, 14> Selected{};  // slots 1..13
  std::array<uint8_t, 5> Played{};     // the seat's last play
  uint8_t PlayedCount = 0;
  uint8_t CardsLeft = 13;
};

class TBix_Poker : public TSceneGame {
 public:
  // withScreen false: no pictures, buttons or windows (the rule and message tests); the countdown, the
  // feeling panel and the animations still run.
  explicit TBix_Poker(bool withScreen = true);
  ~TBix_Poker() override;

  static constexpr int32_t kMode = 56;
  static constexpr uint8_t kGameType = 6;
  static constexpr int32_t X0 = 265, Y0 = 0, Width = 535, Height = 482;

  uint8_t State = 0;  // 0 waiting, 1 shuffling, 2 dealing, 3 playing, 4 result, 5 turned card shown
  uint8_t TableNumber = 0;
  uint8_t Currency = 0;  // 1 "Qarvel币", 2 "娱乐币"
  int32_t StakePerCard = 0;
  int32_t TurnSeconds = 0;
  bool MyTurn = false;
  uint32_t TurnSeat = 0;
  int32_t FirstDealSeat = 1;
  int32_t LeadPlayer = 0;
  uint8_t LastType = 0, LastStrength = 0, LastSuit = 0;
  int32_t LastPlaySeat = 0;
  bool Flash = false;
  uint32_t EventTime = 0;
  int32_t DeckCount = 52;
  bool DealReportPending = true;
  int32_t TurnedCard = 0;
  std::array<TBix_PokerMan, 5> Seats{};  // 1..4
  std::unique_ptr<TBix_Num> Countdown;

  // ---- rules and actions
  int SeatOfId(int32_t id) const;
  static void SortHand(std::span<uint8_t> cards) { PokerSortHand(cards); }
  // Checks the cards against the table and sends the play when it is allowed.
  bool CheckAndPlay(std::span<const uint8_t> cards);
  void Reset();
  void Play();
  void Pass();
  void ClearSelection();
  void OnTurnTimeout();
  void AskLeave();
  void ConfirmLeave();
  void CancelLeave();
  void OnFeeling(int feeling);
  void OnWashEnd();
  bool HoldsCard(uint8_t value) const;

  // ---- server messages (the body after the sub-code byte)
  void ReadTable(std::string_view body);
  void ReadPhase(std::string_view body);
  void ReadChips(std::string_view body);
  void ReadDeal(std::string_view body);
  void ReadTurn(std::string_view body);
  void ReadResult(std::string_view body);
  void ReadPlay(std::string_view body);
  void ReadFeelings(std::string_view body);
  void ReadLeaveNotice(std::string_view body);  // from the game-type byte on

  // ---- screen and input
  void Step() override;
  void Frame() override;
  void MouseDown(int button, uint8_t shift, int x, int y) override;
  void DrawTable();
  // Where seat s's slot j (1..13) lies on the screen.
  static plat::Rect SlotPlace(int seat, int slot);
  static TPokerPoint SeatPlace(int seat);
  static TPokerPoint MarkPlace(int seat);
  static TPokerPoint ArrowPlace(int seat);
  // Whether the pass mark of a seat is showing (the feeling panel's ninth animation).
  bool PassMarkShowing(int seat) const;

 private:
  void Send(int subCode, std::initializer_list<uint8_t> body, std::string_view tail = {});
  void StartTurnArrow(int seat);
  void StopTurnArrow();
  void StartBanner(uint8_t type, bool small);
  void ShowFeeling(int seat, int feeling);
  void ShowResult(std::string_view body);
  void StartCountdown();
  void StopCountdown();
  void CreateScreen();
  void LoadPictures();
  void LoadAvatars();
  void DrawSeatFrames();
  void DrawCard(int value, int x, int y, bool big);
  void DrawBack(const Tqe_Mem8bit& pic, int x, int y);
  void DrawDealing();
  void DrawOtherHands();
  void DrawOwnHand();
  void DrawPlayed();
  void DrawLastPlay();
  void DrawHints();
  void DrawHintBox(int x, int y, int width, const std::string& text);

  bool screen_;
  bool washSent_ = false;
  std::unique_ptr<TBix_Ani> wash_;
  std::array<std::unique_ptr<TBix_Ani>, 5> arrows_;
  std::unique_ptr<TBix_Ani> win_;
  std::array<std::unique_ptr<TBix_Ani>, 4> banners_;  // A_four, A_four2, A_same, A_same2
  std::unique_ptr<TBix_Feeling> feeling_;
  TBix_TableHudKeeper hud_;  // the control panel as the player had it, back when the table goes
  std::array<std::unique_ptr<TBix_GameBtn>, 4> buttons_;  // play, pass, clear, leave
  Tqe_Mem8bit back_, desk_, small_, big_, backU_, backR_, backL_, head_;
  std::array<Tqe_Mem8bit, 19> avatars_;
};

extern TBix_Poker* qe_BixPoker;

// Kind 184 as the chain link sees it (sub-code first): true for the card table's sub-codes.
bool HandlePokerMessage(const std::string& body);
// The handlers and the mini-game mode of the card table.
void RegisterPokerFeature();
