// The query pop-up: one small window of option lines whose title, texts and actions depend on the page kind
// it is opened with (tournament queries and prize claims, the countdown question of a timed NPC task, the
// ways into the organisation base war, a coin exchange), and three large result pages of the tournament.
// One global, nil while closed; openers create it when missing, register it and call Open.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/qe_widget.h"

class Tqe_Button;

class Tsov_Pop_5 : public Tqe_Form {
 public:
  Tsov_Pop_5();
  ~Tsov_Pop_5() override;

  Tqe_Button* CloseButton = nullptr;
  uint8_t Kind = 0;
  uint8_t LineCount = 0;
  std::vector<std::string> Lines;  // result lines of kinds 252..254
  bool Active = true;              // false while kind 254's edition-number question is open
  uint32_t EditionsHeld = 0;
  uint32_t ShownEdition = 0;
  std::string MatchTime;
  int32_t SecondsLeft = 0;
  uint32_t StartTime = 0;
  uint16_t BaseWarMap = 0;  // the map whose base war kinds 11..13 enter

  static bool IsLarge(uint8_t kind) { return kind >= 252 && kind <= 254; }
  // The task group (1..10) of a task kind, 0 for any other kind.
  static int TaskGroup(uint8_t kind);
  static uint32_t TaskFightNumber(uint8_t kind);
  // The option texts of the kind (empty for kinds without options).
  static std::vector<std::string> Options(uint8_t kind);

  void Open(uint8_t lineCount, uint8_t kind);
  void Close();
  void EditionNumberEntered(bool ok, int number);
  // The option line (1-based) under a screen point; 0 on none. The click's rectangle starts 3 px higher.
  int LineAt(int x, int y, bool forClick) const;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;

 private:
  void DrawOptions(const Tqe_MenuHandler& manager);
  void DrawLargePage(const Tqe_MenuHandler& manager);
  void ClickBaseWar(int line);
  bool large_ = false;
};

extern Tsov_Pop_5* qe_Pop5;

// The pop-up made and registered when missing, then opened with the line count and kind.
Tsov_Pop_5& OpenQueryPop(uint8_t lineCount, uint8_t kind);
// The timed task question at the end of a task talk that started at `talkStart` (only when no pop-up is up).
void OpenTaskQueryPop(uint8_t kind, uint32_t talkStart);
// Closes the pop-up when it is up (the scene data closes kinds 3 and 4; a fight's start any kind).
void CloseQueryPop();
// The tournament schedule of a bracket (kind 1's options); another feature's window, absent while unset.
extern std::function<void(int bracket)> ShowTournamentBracketHook;
// The bracket (1..3) of the last hero-list query, read by the tournament windows.
extern uint8_t TournamentBracket;
// Random values of the requests (a test may fix them).
extern uint32_t (*QueryPopRandom)(uint32_t below);
// Activity row 86: the tournament result pages.
void RegisterQueryPopRows();
