// The magic ball duel (scene mode 20): two boards of 8 x 15 cells; coloured balls fall one at a time, the
// player steers the left board's ball with the arrow keys, the computer the right one. More than three
// touching balls of a colour burst (the balls above drop, which may burst further groups); more than five
// also push stones up the other board. After two minutes both boards rise a row every minute. A ball in
// the top row loses. The scene leaves 3.5 s after the end (the result stands to be read) and reads Outcome
// (0: the player won).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "features/minigames/qe_game_hud.h"
#include "foundation/qe_graph.h"
#include "stage/qe_scene_hosting.h"

class Tzu_MagicBall : public TSceneGame {
 public:
  explicit Tzu_MagicBall(uint8_t playerBoard = 0, bool loadPictures = true);
  ~Tzu_MagicBall() override;
  void Step() override;
  void Frame() override;
  void KeyDown(uint16_t& key, uint8_t shift) override;
  // -1 while playing; over: 1 the player's board topped out (or lost on score), 0 the player won.
  int32_t Outcome() const;

  static constexpr int kRows = 15, kColumns = 8, kQueue = 120, kBooms = 20;
  static constexpr uint8_t kStone = 10;
  struct TBall {
    uint8_t colour = 0;
    uint8_t mark = 2;  // 1 settled, 2 empty or fresh, 3 joined to a neighbour
    int32_t x = 0, y = 0;
    uint32_t animMark = 0;
    uint16_t animInterval = 300;
    uint8_t frame = 1;
    bool occupied = false, shown = false, untaken = true;
  };
  struct TBoom {
    uint8_t colour = 1;
    int32_t x = 0, y = 0;
    uint32_t animMark = 0;
    uint16_t animInterval = 150;
    uint8_t frame = 1;
    bool live = false, shown = false;
  };

  TBall Boards[2][kRows][kColumns];
  std::array<TBall, 2> Falling, Next;
  TBoom Booms[2][kBooms];
  std::string SoundName;
  uint8_t SoundPlays = 0;
  bool EndSoundPending = true;
  uint16_t EndSteps = 0;
  uint32_t EndMark = 0;  // when the game was decided
  static constexpr uint32_t kEndHoldMs = 3500;
  uint8_t PlayerBoard = 0;
  int32_t OriginX = 75, OriginY = 0;
  std::array<uint8_t, 2> Column{3, 3};
  std::array<int32_t, 2> Offset{0, 0};
  uint8_t MinColumn = 0, MaxColumn = 7;
  int32_t MaxOffset = 350;
  std::array<int32_t, 2> BoardX{70, 367};
  int32_t BoardTop = 38;
  std::array<uint16_t, 2> DropInterval{150, 150};
  std::array<uint8_t, 2> DropStep{1, 1};
  std::array<uint32_t, 2> LastDrop{};
  uint32_t StartTime = 0;
  int32_t ElapsedSeconds = 0;
  bool ComputerOn = false;
  uint32_t ThinkMark = 0;
  uint16_t ThinkInterval = 500;
  uint32_t AiDropMark = 0;
  uint16_t AiDropInterval = 100;
  uint8_t AiTarget = 0;
  uint32_t RiseMark = 0;
  int32_t RiseInterval = 60000, RiseAfterSeconds = 120;
  std::array<uint32_t, 2> ClearMark{};
  int32_t ClearPause = 300;
  std::array<uint8_t, 2> PlayerState{1, 1};  // 1 falling, 2 pausing after a burst, 3 needs a new ball
  uint8_t Winner = 255;                       // 0 board 0 topped out, 1 board 1, 2 both
  uint8_t GameState = 4;                      // 4 playing, 5 over
  uint8_t ClearAbove = 3, AttackAbove = 5;
  std::array<std::array<std::array<uint8_t, 2>, kQueue>, 2> Queue{};
  std::array<int32_t, 2> Pending{}, Head{}, Tail{};
  std::array<int32_t, 2> BoomCount{};
  std::array<std::array<bool, kColumns>, 2> ColumnHit{};
  std::array<int32_t, 2> Score{};

  // The rules, callable on their own.
  bool Match(int32_t row, int32_t column, int p);
  void Land(int p);
  void NextBall(int p);
  void ChainCheck(int p);
  void ComputerTurn();
  bool MoveFree(int b, int32_t column) const;
  int32_t LastMatchCount = 0;

 private:
  void SetSpeed(uint32_t now);
  void RaiseFloor(uint32_t now);
  void PushUp(int board, int32_t column);
  void Collapse(int p, int32_t column);
  void DrawBall(TBall& ball, uint32_t now);
  const Tqe_Mem8bit* BallPicture(uint8_t colour) const;
  void Text(int32_t x, int32_t y, const std::string& text, uint16_t colour, int32_t wrap) const;

  TGameHudKeeper hud_;  // the scores and the key line at the boards' foot stand where the panel's rows lie
  Tqe_PlainPic background_;
  std::map<uint8_t, Tqe_Mem8bit> ballPictures_;
  std::array<Tqe_Mem8bit, 5> boomPictures_;  // 1..4
};
