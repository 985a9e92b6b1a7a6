// The mouse cursor: its kind is at once the picture of the screen cursor and the command that the next
// click carries out. It also keeps the target mode, the drag state, a one-shot click handler, a timed
// action with its completion handler and the work-skill state. The window manager calls it on clicks and
// the main loop calls Update once per frame. The screen cursor is drawn by the program itself, as the last
// thing on the finished frame before it is shown (DrawScreenCursor), so it shows in the headless display
// as well.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/surface.h"
#include "ui/qe_cursorfile.h"

// The cursors loaded from files, by cursor kind; the selected kind and when it was selected.
class Tqe_ScreenCursors {
 public:
  // Reads and registers the cursor file (a Windows name under the program folder, "cursor\cur18_02.ani")
  // as number `kind`; false when the file is missing or not a cursor (the warning log says which).
  bool LoadFile(int kind, const std::string& name);
  void Register(int kind, TCursorImage image) { images_[kind] = std::move(image); }
  bool Has(int kind) const { return images_.count(kind) != 0; }
  const TCursorImage* Get(int kind) const;
  void Select(int kind, uint32_t now);
  int Selected() const { return selected_; }
  void Clear();
  // Draws the selected cursor with its hot spot at (x, y); kind 0 and kinds without a file are the arrow.
  void Draw(plat::SurfaceView dst, int x, int y, uint32_t now) const;

 private:
  std::map<int, TCursorImage> images_;
  int selected_ = 0;
  uint32_t selectedAt_ = 0;
};

extern Tqe_ScreenCursors qe_ScreenCursors;

// The six practice stage texts.
extern const std::array<const char*, 6> kPracticeStageTexts;

class Tqe_Cursor {
 public:
  using TClickHandler = std::function<void(int x, int y)>;
  using TTimedHandler = std::function<void(uint32_t elapsedMs)>;

  // Fields, in declaration order.
  uint8_t Dragging = 0;
  uint8_t DragIconShown = 0;
  uint8_t TargetMode = 0;
  int32_t LastKind = 0;
  int32_t Kind = 0;
  const void* CarriedObject = nullptr;
  TClickHandler ClickHandler;
  uint32_t Kind15Duration = 5000;
  int16_t CommandArgA = 0, CommandArgB = 0;
  uint8_t CommandArgC = 0;
  int32_t TimedValue = 0;
  uint8_t CursorMode = 0;
  // The cursor mode the command bar put aside for the board-game lobby: 0 none, 1 the practice cursor,
  // 2 the talk or auto-use cursor, 3 one of the cursors 47, 89, 65, 88. The lobby restores it.
  uint8_t PutAsideMode = 0;
  TTimedHandler TimedHandler;
  uint8_t Armed = 0;
  uint32_t TimedStart = 0;
  uint8_t ShortcutSlot = 255;
  uint32_t LastPracticeNote = 0;
  uint32_t LastCannonTime = 0;
  uint8_t Locked = 0;
  uint8_t GoldenPkFlag = 0;
  uint8_t WorkSkillState = 0;
  uint8_t WorkState = 0;
  uint16_t ItemIndex = 0;
  uint8_t TimedActive = 0;
  // A table game's action waiting for its click, and its value; the stop of the current activities takes
  // the action back from the server.
  int32_t PendingValue = 0;
  uint8_t PendingGameAction = 0;
  // The kind is the tag of the widget under the mouse, not a command: it goes with the hover like any other
  // such kind, even where it has the number of a command that keeps its cursor (22, 23, 24, 63).
  bool KindFromHover = false;
  // The login's wait (kind 11) set by the login road: kept over whatever lies under the mouse until the road
  // sets another kind. Kind 11 set by anything else (a voyage starting, the deck view) goes with the hover.
  bool WaitHeld = false;
  // The couple cursor (kind 61) is the couple action the command bar armed.
  static constexpr int32_t kCoupleKind = 61;

  // Kind15Duration 5000, the standard cursor set loaded, no timed action.
  Tqe_Cursor();

  void SetKind(int kind);
  // Kind 11, held (the login road's wait).
  void HoldWait();
  void SetTargetMode(bool on);
  void SetDragging(bool on) { Dragging = on ? 1 : 0; }
  void SetTimedValue(int32_t n) { TimedValue = n; }
  void SetCommandArgs(int16_t a, int16_t b, uint8_t c) {
    CommandArgA = a;
    CommandArgB = b;
    CommandArgC = c;
  }
  void SetClickCallback(TClickHandler handler);
  void LoadAndUse(int mode, int kind, const std::string& path);
  void StartTimedAction(uint32_t durationMs, TTimedHandler handler);
  void Cancel();
  // The server refused the pending use: kind 1 (golden PK time) only while the cursor is one of the kinds
  // 47, 65, 67, kind 2 always; the notice, then the pending use ends (target mode off, the scene's action
  // timer stopped) unless the cursor is in its fixed use phase (cursor mode 2). Other kinds change nothing.
  void RefuseUse(int kind);
  void ExecuteClick(int button, uint8_t shift, int x, int y);
  void RightClick();
  void ReArm();
  void Update();
  void DrawDragIcon();
  static bool IsInCannonSafeZone(int map, int x, int y);
  bool IsInCannonSafeZone(int x, int y) const;
  bool StartWorkSkill(int mode);
  void AbortTimedAction(int reason);
  void FinishTimedAction();
  uint32_t PracticeStep();

  // The screen cursor.
  void ApplyScreenCursor(int kind);
  static void LoadCursors();
  static void LoadToolCursors(int toolCode);
  static void LoadWeaponCursors(int toolCode);
  static void LoadNpcCursor(int npcCode);
  static void LoadSkillCursor(int index);
  // Draws the screen cursor at the mouse position on the finished frame.
  void DrawScreenCursor(plat::SurfaceView dst, int x, int y) const;
  // The last drawing step of a frame: the screen cursor at the window manager's mouse position.
  void DrawOnFrame(plat::SurfaceView dst) const;

 private:
  void EndTimedTail();
  // The tool cursors (kinds 20..22) follow the tool in the role's hand, the action cursors (23, 24) its
  // second tool; a set is read again only when its tool changed.
  void LoadCursorsOfTool(int kind);
  int loadedTool_ = 0, loadedSecondTool_ = 0;
};

// The one cursor; created first by CreateSharedWindows, never freed while the program runs.
extern Tqe_Cursor* qe_Cursor;
// Creates the cursor when missing (the bootstrap's cursor hook).
void CreateCursor();
// Binds the widget library's cursor hooks (creation by CreateSharedWindows, the drag state) to this cursor.
void InstallCursorUiHooks();
// Frees it (tests).
void DestroyCursor();
