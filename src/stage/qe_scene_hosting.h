// What the scene hosts for the mini-games (scene kind 3) and the dice tables (scene kind 4): the running
// game's object and its routers, the game's result, the table context and the dice selector; the place-name
// tables; the answers of the game masters' F10 (scene jump), F11 (event number) and target-ID prompts.
//
// Each feature keeps its own saved scene kind (the mini-game and the dice table may nest).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/surface.h"

// A running mini-game or dice table as the scene drives it. The feature registers its object while it runs.
class TSceneGame {
 public:
  virtual ~TSceneGame() = default;
  virtual void Step() {}   // the logic step of every tick
  virtual void Frame() {}  // the drawing of every frame
  // The part of the work picture (window coordinates) that Frame covers with opaque pixels before it draws
  // anything else: the scene need not clear it first. Empty: Frame may leave any pixel as it finds it.
  virtual plat::Rect OpaqueGround() const { return {}; }
  // A game whose frames all begin with the same ground (drawn by DrawGround over OpaqueGround, the rest of
  // the work picture black) says so: the scene then keeps the ground once drawn and begins each frame by
  // putting it back only where the last frame drew over it, and calls Frame for the rest of the frame.
  virtual bool HasFixedGround() const { return false; }
  virtual void DrawGround() {}
  virtual void MouseDown(int button, uint8_t shift, int x, int y) {}
  virtual void MouseUp(int button, uint8_t shift, int x, int y) {}
  virtual void MouseMove(uint8_t shift, int x, int y) {}
  virtual void KeyDown(uint16_t& key, uint8_t shift) {}
  virtual void KeyUp(uint16_t& key, uint8_t shift) {}
};

struct TSceneHosting {
  TSceneGame* MiniGame = nullptr;   // not owned
  uint64_t MiniGameSerial = 0;      // counts the games hosted: names the running one's kept ground
  TSceneGame* DiceTable = nullptr;  // not owned
  int32_t MiniGameResult = 0;
  uint8_t MiniGameSuccess = 0;      // set by the server's success message
  int32_t MiniGameSavedKind = 0;    // the scene kind before the mini-game
  int32_t DiceSavedKind = 0;        // the scene kind before the dice table
  uint8_t DiceSelector = 0;         // 0 the house table, 1 the team table
  // The table context of the table games.
  std::vector<int32_t> TableSeats;  // character ids in the server's seat order
  int32_t TableNumber = 0;
  int32_t MoveSeconds = 0;         // the table's move time in its game's unit (Go, chess: minutes)
  uint8_t TableChipsKind = 0;       // 1 "Qarvel币", 2 "娱乐币"
  bool MiniGameOwned = false;       // made by the factory at EnterMiniGame: LeaveMiniGame frees it
  bool MiniGameFromEffect = false;  // a map event's effect (kinds 18, 26) started the running game
  bool MiniGameBusyNotice = false;  // the busy notice went out on entry (so leaving ends it)
  // 1 while the house's game board is in use: the next game to end reports no result, and clears it.
  uint8_t BoardGameFlag = 0;
  TSceneGame* Retired = nullptr;    // a game that left: freed once the router that ran it returns
  // The pointer in window coordinates as the Step routers pass it: where it stood when the game began, then
  // after each move and press.
  int32_t MouseX = 0, MouseY = 0;
  // The running event that starts the event games (stored by the events message): its three state bytes,
  // the third the phase (3 while the event games report), and the three values their report echoes.
  std::array<uint8_t, 3> EventState{};
  uint8_t EventPhase() const { return EventState[2]; }
  std::array<uint16_t, 3> EventGameParams{};
};
extern TSceneHosting qe_SceneHosting;

// The mini-games' factory: the game object of a scene mode (nullptr for a mode it does not know). None by
// default: EnterMiniGame then switches the scene and the HUD and the game has no object.
using TMiniGameFactory = std::function<TSceneGame*(int32_t mode)>;
void SetMiniGameFactory(TMiniGameFactory factory);

// The rules of one scene mode, answered by the mini-games' registry (its rows replace the factory above
// and the built-in rules of the busy notice and the 10-second throttle).
struct TMiniGameRow {
  std::function<TSceneGame*()> create;             // the game object; null: the mode runs without one
  std::function<void(TSceneGame&)> reenter;        // set: a running object is kept and only this runs on it
  bool quiet = false;           // no busy notice (8A 0F on entry, 8A 13 on leaving)
  bool throttled = false;       // the outcome counts only 10 s after the previous leave
  bool keepsSceneKind = false;  // the scene kind is not changed (the quiz)
  bool gameCoordinates = false; // presses and releases reach the game in game coordinates (window - (74, 4))
  bool rightButton = false;     // right presses reach the game (no window gets them)
  bool keepsEffect = false;     // leaving ends only the busy notice (no pop, no report)
  // The granted value of MiniGameResult: for a branch effect success when above 0, for the proficiency
  // effect the value sent. Null: the game reports itself and nothing is granted.
  std::function<int32_t(int32_t result)> outcome;
  int32_t winningValue = 1;     // what RoleSpecialFlag turns the result into
  std::function<void(int32_t mode)> entered;   // runs after the object is made (cursor, extra set-up)
  std::function<void(int32_t mode)> left;      // runs after the object is freed
};
using TMiniGameRows = std::function<const TMiniGameRow*(int32_t mode)>;
void SetMiniGameRows(TMiniGameRows rows);
// The proficiency effect's request (effect kind 18): the mode and the granted value; the app's registry
// sends it with its notice. Absent: nothing is sent.
using TMiniGameGrant = std::function<void(int32_t mode, int32_t value)>;
void SetMiniGameGrant(TMiniGameGrant grant);
// The running game is freed without leaving (the game stage ends): nothing is sent or granted; the board flag,
// the result and the running event's state are cleared with it.
void DropMiniGame();
// The game that left is freed (the routers call this once they return; also at shutdown).
void FreeRetiredMiniGame();
// The window point as game coordinates (the game area's top left (74, 4) is (0, 0)).
constexpr int kGameAreaLeft = 74, kGameAreaTop = 4, kGameAreaRight = 714, kGameAreaBottom = 484;

// Registers a running game: the scene kind is saved in the feature's own field and becomes 3 (mini-game,
// with its mode) or 4 (dice). Unregistering puts the saved kind back.
void HostMiniGame(TSceneGame* game, int32_t mode);
void EndMiniGame();
void HostDiceTable(TSceneGame* game, uint8_t selector);
void EndDiceTable();

// The routers: they call the registered object (nothing when none runs).
void MiniGameStep();
void MiniGameFrame();
// Starts the frame of a game with a fixed ground: the ground put back, or drawn and kept (the work picture
// cleared around it first). False, with nothing done, when none runs or it has no fixed ground.
bool MiniGameGround();
void MiniGameMouseDown(int button, uint8_t shift, int x, int y);
void MiniGameMouseUp(int button, uint8_t shift, int x, int y);
void MiniGameMouseMove(uint8_t shift, int x, int y);
void MiniGameKeyDown(uint16_t& key, uint8_t shift);
void MiniGameKeyUp(uint16_t& key, uint8_t shift);
void DiceFrame();
void DiceMouseDown(int button, uint8_t shift, int x, int y);
void DiceMouseUp(int button, uint8_t shift, int x, int y);
void DiceMouseMove(uint8_t shift, int x, int y);
// Scene kind 4's own drawing mode forwards to the dice table.
inline void Mode4Frame() { DiceFrame(); }
inline void Mode4MouseDown(int button, uint8_t shift, int x, int y) { DiceMouseDown(button, shift, x, y); }
inline void Mode4MouseUp(int button, uint8_t shift, int x, int y) { DiceMouseUp(button, shift, x, y); }
inline void Mode4MouseMove(uint8_t shift, int x, int y) { DiceMouseMove(shift, x, y); }

// The world's place names (ours): 34 cities and sect areas, 16 villages, indexed from 0; "" outside.
struct PlaceNameTables {
  static const std::array<const char*, 34> Cities;
  static const std::array<const char*, 16> Villages;
  static const char* City(int32_t index);
  static const char* Village(int32_t index);
};

// F10: "map-x-y" asks the server to move the own man there (the server decides); false when the text is
// not three numbers joined by "-" or a value is out of range.
bool SceneJumpAnswer(const std::string& text);
// F11: starts the map event of that number in the current map's pack (nothing when it has none).
void EventNumberAnswer(int32_t number);
// The target-ID prompt: outside a fight, "a-b" becomes the two pending numbers; false (nothing changed)
// during a fight or for another text.
extern std::array<int32_t, 2> qe_PendingNumbers;
bool ReadTwoNumbersCallback(const std::string& text, bool fightRunning);
