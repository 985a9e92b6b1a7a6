// The Chinese chess table of the board-game lobby (scene mode 37): the board of 90 points and the 32 pieces,
// the move rules the client checks before it sends an own move, and the table around them: clocks, move
// counts, chips, the draw and next-game questions, the server's verdicts and the messages both ways.
//
// Points are numbered 1..90 row by row from the top left; each client shows its own set at the bottom, and
// points travel in the first set's view (the second set's client turns p into 91 - p both ways). Pieces
// 1..16 are the first set (side 1), 17..32 the second (side 2): king, two advisors, two elephants, two
// chariots, two horses, two cannons and five soldiers in that order.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "features/tablegames/bix_kit.h"
#include "foundation/qe_graph.h"
#include "stage/qe_scene_hosting.h"

class TB_SGameMsgForm;

struct ChessPoint {
  uint8_t Number = 0;
  int32_t X = 0, Y = 0;                     // the top left of a piece standing there (window coordinates)
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;  // the hit rectangle
  uint8_t Side = 0;                         // 0 empty, 1 first set, 2 second set
  uint8_t King = 0;
};

struct ChessPiece {
  uint8_t Id = 0;
  uint8_t Captured = 0, Picked = 0, Marked = 0;
  uint8_t Point = 0;  // 0 when captured
  int32_t X = -100, Y = -100;
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// A millisecond stopwatch on the game clock: Start marks when idle; Expired answers once the interval has
// passed and makes the watch idle again.
struct TChessWatch {
  bool Idle = true;
  uint32_t Mark = 0;
  void Start();
  bool Expired(uint32_t interval);
};

enum class ChessKind : uint8_t { King, Advisor, Elephant, Chariot, Horse, Cannon, Soldier };
ChessKind ChessKindOf(int id);
// The picture number of a piece (1..7 first set, 8..14 second set).
int ChessPictureNumber(int id);
// The portrait entry of a role-kind byte ("man01", "bman02", "woman01", "bwoman05"); empty for other kinds.
std::string ChessPortrait(uint8_t kind);

class Tmef_ChessMan : public TSceneGame {
 public:
  // With the table context of the scene: the first seat moves first. withScreen false: no pictures, no
  // message box (the rule tests).
  explicit Tmef_ChessMan(bool withScreen = true);
  ~Tmef_ChessMan() override;

  // ---- board and rules
  std::array<ChessPoint, 91> Points{};  // 1..90
  std::array<ChessPiece, 33> Pieces{};  // 1..32
  bool OwnFirst = true;                 // the own set is the first set
  uint8_t Selected = 0;                 // the selected piece
  uint8_t CapturedId = 0;               // the piece taken by the last own move
  uint8_t LastMoved = 1;                // the piece the opponent moved last

  // Places every piece for a new game (own set first or second).
  void SetUpBoard();
  static int FlipPoint(int p) { return 91 - p; }
  // The piece standing on a point (0 none).
  int PieceAt(int point) const;
  bool MoveKing(int from, int to);
  bool MoveAdvisor(int from, int to);
  bool MoveElephant(int from, int to);
  bool MoveChariot(int from, int to, bool checkOnly);
  bool MoveHorse(int from, int to, bool checkOnly);
  bool MoveCannon(int from, int to, bool checkOnly);
  bool MoveSoldier(int from, int to, bool checkOnly);
  // The rule of the piece's kind (kings, advisors and elephants ignore checkOnly and apply a legal move).
  bool MovePiece(int id, int from, int to, bool checkOnly);
  bool KingsFacing() const;
  int FirstSetKingPoint() const { return Pieces[1].Point; }
  int SecondSetKingPoint() const { return Pieces[17].Point; }
  // The first own chariot, horse, cannon or soldier that could take the opponent's king (0 none).
  int CheckingPiece();

  // ---- table
  uint8_t TableNumber = 0;
  uint8_t Minutes = 0;       // on each clock
  bool OwnTurn = false;
  std::string OwnName, OpponentName;
  uint32_t OwnStart = 0, OpponentStart = 0;
  uint8_t OwnMoves = 0, OpponentMoves = 0;
  std::string WaitingClock;
  bool TimeOver = false;
  int32_t OwnChips = 0, OpponentChips = 0;
  bool GameOver = false;
  uint32_t GameOverTime = 0;
  uint8_t GameOverReason = 0;
  int32_t GameOverId = 0;
  std::array<bool, 8> Results{};
  bool Lost = false;
  std::array<bool, 3> DrawAnswers{};  // 1 agreed, 2 refused
  uint32_t DrawAnswerTime = 0;
  bool DrawRequest = false;
  bool NextGameQuestion = false;
  bool Check = false;
  bool DrawHover = false, DrawPressed = false, ResignHover = false, ResignPressed = false;
  bool OwnPortraitHover = false, OpponentPortraitHover = false, OwnChipsHover = false, OpponentChipsHover = false;
  bool PortraitsLoaded = false;

  void NewGame(int32_t firstMoverId, int32_t opponentChips, int32_t ownChips);
  void PlayerGone(const std::string& body);  // from the game-type byte on
  // "m分s秒" of the time left of a clock of `minutes` after `usedMs`.
  static std::string ClockText(int64_t usedMs, int minutes);
  std::string RunningClockText(uint32_t start, bool own);
  void SendTimeOut();
  // The resign button: asks first (yes resigns).
  void AskResign();
  // The server's events 70..78 (the body after the sub-code); a short body ends it with the range error.
  void ApplyEvent(uint8_t subCode, const std::string& body);

  void Frame() override;
  void MouseDown(int button, uint8_t shift, int x, int y) override;
  void MouseUp(int button, uint8_t shift, int x, int y) override;
  void MouseMove(uint8_t shift, int x, int y) override;

 private:
  TBix_TableHudKeeper hud_;  // the control panel as the player had it, back when the table goes
  void Capture(int id);
  void PlacePiece(int id, int point);
  bool ApplyMove(int from, int to);
  void Send(int subCode, const std::string& body);
  void LeaveTable();
  void LoadPictures();
  void LoadPortraits();
  void DrawHoverText(int left, int top, const std::string& text);

  bool screen_;
  std::unique_ptr<TB_SGameMsgForm> msgForm_;
  std::array<Tqe_Mem8bit, 15> pieces_;
  Tqe_Mem8bit board_, frame_, simplified_, drawButton_, resignButton_, status_, ownPortrait_, opponentPortrait_;
  TChessWatch blink_;
  bool leaving_ = false;
};

extern Tmef_ChessMan* qe_ChessMan;

inline constexpr const char* kChessVerdicts[8] = {
    "你不合法移动将被认定输了这盘棋", "你不愿意继续 即将离开游戏", "你已认输 被认定输了这盘棋",
    "你时间到未完成出手数 被认定输了这盘棋", "对方不合法移动将被认定输了这盘棋", "对方不愿意继续 即将离开游戏",
    "对方已认输 这盘棋你赢了喔!", "对方时间到未完成出手数 这盘棋你赢了喔!"};
