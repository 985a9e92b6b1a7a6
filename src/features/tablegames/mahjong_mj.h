// The four-player mahjong table of the board-game lobby (scene mode 38): the tiles, the hands, rows and
// discard pile by view position, the claims and the win the own hand may make with its fan (tai) count, the
// table's three phases (dice, play, result) as drawn every frame, the clicks, the requests (kind 0x98,
// sub-codes 41, 43..53) and the server's events (kind 184, sub-codes 51..65).
//
// Tile codes: 1..9 characters, 11..19 bamboo, 21..29 dots, 31..34 winds, 35..37 dragons, 41..48 flowers;
// 51..54 stand for a face-down tile in an exposed row (the units digit is the owner's view). Seats in
// messages are server seats 1..4; everything on screen is by view position (1 the own seat at the bottom,
// then 2 right, 3 top, 4 left in seat order).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/qe_graph.h"
#include "stage/qe_scene_hosting.h"

using MjTileCode = uint8_t;

struct MjSet {
  uint8_t Kind = 0;  // 2 pung, 3 chow (tile = lowest), 4 exposed kong, 5 concealed kong
  uint8_t Tile = 0;
};

struct MjPileSlot {
  int32_t Rank = 0;  // 0 = empty
  int32_t Suit = 0;
  int32_t Code() const { return Rank + 10 * Suit; }
};

struct MjPlayers {
  int32_t Id = 0;  // 0 = empty seat
  std::string Name;
  int32_t DealScore = 0;
  uint8_t Portrait = 1;  // 1..9
  uint32_t BlinkTime = 0;
  uint8_t BlinkFrame = 0;
  int32_t HandScore = 0;
};

// A millisecond stopwatch on the game clock: Start marks when idle; Expired answers once the interval has
// passed and makes the watch idle again.
struct TMjWatch {
  bool Idle = true;
  uint32_t Mark = 0;
  void Start();
  bool Expired(uint32_t interval);
};

// The texts of the fan codes 0..38 (13 bytes each, the tai value part of the text) and their tai values.
extern const std::array<const char*, 39> MjFanTable;
extern const std::array<uint8_t, 39> MjFanTai;

// One decomposed set: kind 1 pair, 2 pung, 3 chow, 4 exposed kong, 5 concealed kong; first tile.
using MjSets = std::array<MjSet, 7>;
// Splits a sorted run of tiles into sets numbered from firstSet (only indexes up to 6 are recorded).
bool DecomposeHand(const uint8_t* tiles, int count, int firstSet, MjSets& sets);
// Sorts ascending.
void SortTiles(int32_t* values, int count);

class TSOV_Mj : public TSceneGame {
 public:
  // withScreen false: no pictures (the rule tests and the fuzz targets).
  explicit TSOV_Mj(bool withScreen = true);
  ~TSOV_Mj() override;

  // ---- model (by view position 1..4; index 0 unused)
  std::array<std::vector<MjTileCode>, 5> Kongs;  // concealed kongs, one code each
  std::array<std::vector<MjTileCode>, 5> Rows;   // exposed sets and flowers
  std::array<std::vector<MjTileCode>, 5> Hands;  // view 1: the own hand (sorted); others: shown at the result
  MjTileCode Drawn = 0;
  int32_t LastDiscard = 0;
  int32_t ClaimedDiscard = 0;
  int32_t OwnLastDiscard = 0;
  bool WinOnDiscard = false;
  std::array<MjSet, 8> Sets{};
  int SetCount = 0;
  std::array<int32_t, 30> Work{};
  int32_t Draws = 0;
  int32_t Pungs = 0;
  uint8_t TilesLeft = 70;
  std::array<MjPileSlot, 70> Pile{};
  std::array<bool, 9> Enabled{};  // 0 ready, 1 win, 2 kong, 3 pung, 4 chow, 5 pass, 8 kong on a discard
  std::array<bool, 9> Pressed{};
  bool AddedKong = false;
  MjTileCode AddedKongTile = 0;
  bool WinReady = false;
  std::vector<uint8_t> Fans;
  int32_t Tai = 0;

  // ---- table
  int32_t MouseX = 0, MouseY = 0;
  uint8_t Phase = 1;  // 1 dice, 0 play, 2 result
  uint8_t TableNumber = 0;
  uint8_t MoveSeconds = 0;
  uint8_t SecondsLeft = 0;
  std::array<uint8_t, 3> Dice{};
  bool Rolling = true;
  int32_t CountdownSteps = 0;
  TMjWatch DiceWatch;
  bool DiceWatchMade = false;
  bool DiceSent = false;
  bool NextHandRequested = false;
  TMjWatch MoveWatch;
  uint8_t Banner = 255;  // 0 chow, 1 pung, 2 kong, 3 ready, 4 win; 255 none
  int32_t BannerX = 0, BannerY = 0;
  uint8_t PointerFrame = 0;
  std::vector<MjTileCode> ChowSelection;  // at most two
  std::array<bool, 17> Raised{};
  uint8_t ResultPage = 0;
  bool UpPressed = false, DownPressed = false;
  std::array<MjPlayers, 5> Players;
  uint8_t OwnSeat = 0;
  uint8_t DealerSeat = 0;
  int32_t DealerId = 0;
  uint8_t SeatToAct = 0;
  uint8_t Wind = 0;
  uint32_t DealValue = 0;
  uint8_t LastDiscarder = 0;  // view
  std::array<int32_t, 4> DealScores{};  // server seats 1..4
  std::array<int32_t, 4> HandScores{};

  // ---- seats
  uint8_t SeatToView(uint8_t seat) const;
  uint8_t LocalSeat(uint8_t seat) const { return SeatToView(seat); }
  uint8_t ViewToSeat(uint8_t view) const;
  bool OwnToAct() const { return OwnSeat != 0 && SeatToAct == OwnSeat; }
  bool OwnIsDealer() const;

  // ---- rules
  void CheckClaims(uint8_t mode);
  void CheckWin();
  bool CountFans(uint8_t* hand, int count, uint8_t flags, int32_t& tai, const std::array<uint8_t, 8>& setTiles,
                 const std::array<uint8_t, 8>& setKinds);
  bool IsChowValid(int slot) const;
  int FindConcealedKongs(std::array<std::pair<int, int>, 4>& ranges) const;
  void HandToWork();
  void WorkToHand();
  void WorkToSeatHand(int view);
  int32_t NewestPileCode() const;
  // Empties the newest pile slot holding the tile; the last discard becomes the slot before it (or 0).
  void TakeFromPile(int32_t tile);
  void ClearClaimOptions();
  void ClearAllButtons();
  void AddFan(uint8_t code);

  // ---- table life
  void ResetTable();
  void ResetHand();
  void FillPlayers();
  static uint8_t PortraitOfKind(uint8_t kind);
  void RequestNextHand();
  void SetBannerPos(uint8_t view);
  // The win request's body (sub-code 44).
  std::string WinBody() const;
  void Send(int subCode, const std::string& body);

  // ---- events: the body after the sub-code; false when a value is out of range, a body cut short ends with the
  // range error (what was applied before either stays)
  bool ApplyEvent(uint8_t subCode, std::string_view body);

  void Frame() override;
  void MouseDown(int button, uint8_t shift, int x, int y) override;
  void MouseUp(int button, uint8_t shift, int x, int y) override;
  void MouseMove(uint8_t shift, int x, int y) override;

 private:
  void LoadPictures();
  void DrawTile(int view, int code, int x, int y);
  void DrawRow(int view, bool result);
  void DrawDicePhase();
  void DrawPlay();
  void DrawDiscards();
  void DrawButtons();
  void DrawPlayers(bool result);
  void DrawFanPanel();
  void DrawHandsOpen();
  void PlayClick(int x, int y);
  int HandOffset() const;
  void RemoveFromHand(MjTileCode tile, int copies);
  void JoinHand(MjTileCode tile);
  void DeclareFlowers();

  bool screen_;
  struct TPictures;
  std::unique_ptr<TPictures> pics_;
};

extern TSOV_Mj* qe_Mj;

// Kind 184 as the chain link sees it (the whole body, sub-code first): true when the sub-code is
// mahjong's (51..65).
bool HandleMahjongMessage(const std::string& body);
// Registers the chain link of kind 184 and the game of scene mode 38.
void RegisterMahjong();
