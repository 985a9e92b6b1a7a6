// The three-reel ticket slot machine: nine prizes per variant on three reels in random orders; a lever pull
// sends the variant's play request, the server's prize spins the reels so that they line up on it (or show
// three different prizes for a prize off the reels). Variants 1..9 are fixed machines, variant 10 reads its
// prizes from the ticket item's record. Modal while it exists.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/qe_graph.h"
#include "ui/qe_widget.h"

class Tqe_CloseButton;

// Uniform 0..n-1 (a seedable source in tests; the built-in one is random).
inline std::function<int(int n)> TicketSlotRandom;
// The role's closing flag of the rat machine (variant 5): while it is set a pull closes the window instead.
// Written by the extension message, cleared by the machine's opener.
inline uint8_t TicketSlotClosing = 0;

class TVor_Laba : public Tqe_Form {
 public:
  static constexpr int kLeft = 75, kTop = 50, kWidth = 622;
  struct TReel {
    std::array<uint8_t, 9> Order{};
    int Symbol = 0;
    int Offset = 5, Speed = 5, Steps = 1, Target = 0;
    uint32_t LastTick = 0;
    bool Stopped = false;
  };
  struct TPrize {
    uint16_t Code = 0;
    uint8_t Variant = 0;
    std::string Name;
  };

  TVor_Laba();
  ~TVor_Laba() override;

  uint8_t Variant = 1;
  uint16_t Ticket = 0;
  std::string Title, Status = "开奖中...";
  std::array<TPrize, 9> Prizes{};
  std::vector<uint16_t> OffReel;
  std::array<TReel, 3> Reels{};
  // The big pictures of the nine prize slots, slid down the reels.
  std::array<Tqe_PlainPic, 9> ReelPictures;
  int LastHovered = -1;
  bool ReelsShown = false, LeverIdle = true, Announced = false, PullFinished = false;
  int LeverFrame = 0, PullCountdown = 4;
  uint32_t LastLeverTime = 0;
  uint16_t PendingPrize = 0, BonusPrize = 0, MappedSymbol = 0;
  std::string PrizeName;
  int Background = -1, Lever = -1;
  Tqe_CloseButton* CloseButton = nullptr;

  // Opens the global window once with a variant 1..9 or a ticket item code (variant 10). Only the ticket item
  // opens it yet: the map events of the fixed machines are not known (README, "What it does not do yet").
  static void OpenOnce(int value);
  void Open(int value);
  void LoadVariant();
  void LoadPrizes();
  void ResetReels();
  void ShowPrize(uint16_t code);
  bool IsOffReelPrize(uint16_t code) const;
  int StopIndex(int reel, uint16_t code);
  void LeverClick(bool onLever);
  void PlayRequest();
  // The reels' motion and the announcement at time now (Paint calls it with the game clock).
  void Advance(uint32_t now);
  // The prize slot (0..8) whose icon holds the point, -1 when none.
  int PrizeSlotAt(int x, int y) const;
  // The item tooltip follows the prize slot under the mouse and hides when it leaves the icons.
  void HoverPrizes(int x, int y);
  void AfterSpin();
  static void Close();

  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TVor_Laba* qe_TicketLaba;

// The prize messages that reach the machine while it exists (190/16, 169/151 58, 169/184): true when taken.
bool HandleTicketPrize190(const std::string& body);
bool HandleTicketPrize169(const std::string& body);
// The item use's calls "TVor_Laba.OpenOnce" and "TVor_Laba.Show", chained onto the item use's opener.
void InstallLotteryItemUseHooks();
void DropTicketSlot();
