// The session of the stage controller as the floors below the stage machine read and write it: the account,
// role and server, the stage, the resume record and flags, the feature flags and entries, the saved work,
// the server's counter and time, the speaking permissions and the duel under way.
//
// The stage controller (app/qe_stage.h) derives from it and sets qe_Session to itself in its constructor
// (cleared in its destructor); nullptr while there is no stage controller.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// The record kept for resuming after a broken connection. It holds at most the account and a value that
// the server issued for the resume; the player's password is never kept here.
struct TResumeRecord {
  std::string StoredAccount;  // at most 16 bytes; empty: no automatic login
  std::string ResumeValue;    // issued by the server; sent in place of the password on the resume login
  std::string ServerAddress;  // the login window's server address, cut to 15 characters
  int32_t ActivityKind = 0;   // what the resume check recorded
  int32_t ResumeState = -1;   // the resume check's state value (-1: none recorded)
  void Clear();
};

struct Tqe_Session {
  virtual ~Tqe_Session() = default;

  uint8_t Stage = 0;  // 0 opening picture, 1 login, 2 new character, 3 game, 4 quit
  int32_t RoleId = 0;
  std::string AccountName;
  std::string ServerAddress;
  int32_t ServerPort = 0;
  uint8_t ResumeSwitch = 0;
  bool WaitingForLoginReply = false;
  bool Leaving = false;
  TResumeRecord Resume;
  // The automatic reconnection's password, upper-cased, typed in the settings window: kept in memory for
  // this run only (never written to settings, files or logs), wiped with the stage controller; used only
  // when the server issued no resume value.
  std::string ReconnectPassword;

  // ---- chat window commands: the duel request under way and the two speaking permissions ----
  // Set when a duel invitation has left; another is not sent meanwhile.
  bool DuelRequestPending = false;
  // Both on at start-up; the handler of kind 140 switches them; the mail bird refuses while either is off.
  std::array<bool, 2> SpeakPermissionFlags{true, true};

  // The saved work of the player that a resume after a broken connection takes up again.
  struct TSavedWorkState {
    uint8_t Kind = 0;   // 0 nothing; 1 practice; 2..5 gathering (status 5, 3, 4, 6); 6, 7, 8 advanced skills
    uint8_t Flags = 0;  // 0x01 auto gathering mode 1, 0x02 mode 2, 0x04 gold stove, 0x08 owl, 0x10 book boy
    uint8_t WorkState = 0;
    uint8_t PracticeAutoRefill = 0;
    uint16_t CursorTarget = 0;
    std::array<uint32_t, 3> PracticeListPosition{};
    // The role's auto-use values in their order; written by the role when its automatic use starts.
    struct TAutoUse {
      uint8_t A = 0;
      uint16_t B = 0, C = 0;
      uint8_t D = 0;
      uint32_t E = 0;
      uint8_t F = 0;
      uint16_t G = 0;
      uint16_t ConsumableTool = 0;  // the consumable tool the role's targeted work last started with
    } AutoUse;
    uint16_t WorkCode = 0;
    uint32_t WorkValue = 0;
    uint32_t WorkItemCode = 0;
    uint8_t OnOwnShip = 0;
    uint8_t OwlValue = 0;
    struct TWorkEntry {
      uint16_t First = 0, Second = 0;
      uint8_t Third = 0;
    };
    std::array<TWorkEntry, 3> WorkEntries{};
  };
  uint32_t ServerCounter = 0;       // five-second units the server started (kind 137)
  uint32_t ServerCounterMark = 0;   // the clock at the counter's last step
  uint8_t ServerCounterRunning = 0;
  std::string ServerTimeText;       // the server's date and time of the last time announcement
  uint8_t ServerSaving = 0;         // 1 while the server saves the game
  // The feature flags 1..40 and the five feature entries {key, value} that the later features' messages set.
  struct TStageEntry {
    uint8_t Key = 0;
    uint16_t Value = 0;
  };
  std::array<uint8_t, 6> FeatureFlags{};  // bit n of the set is bit n % 8 of byte n / 8
  std::array<TStageEntry, 5> StageEntries{};
  TSavedWorkState SavedWorkState;
  // ---- values the activity message keeps: the role's age counter (no message writes it yet; the timed
  //      merchant items' row reads it), the lock of the bag's drops (1 = locked) and the high part of the
  //      combat experience (the total is this x 2,000,000,000 + the role's 32-bit value)
  int32_t RoleAge = 0;
  uint8_t ItemActionsLocked = 0;
  uint8_t ExperienceHigh = 0;

  // The name with its double-byte characters converted for the edition.
  std::string ConvertName(const std::string& name) const;
  // Forgets the saved work's kind, state, flags, auto-use values, work code and value and practice state.
  void ClearWorkState();

  // The stage machine's requests that the lower floors make. Owned here; the stage controller overrides them
  // and installs itself as qe_Session (app/qe_stage.cpp). A session that is not the controller ignores them.
  virtual void RequestWalk(int x, int y) {}
  virtual void RequestSceneChange(int map, int x, int y, int value) {}
  virtual void LeaveGame() {}
  virtual void EndGame() {}
  // The player leaves the game for the login window: the leave-game request goes out, the connection closes,
  // and the next tick takes the game stage down and shows the login window for a new connection.
  virtual void ReturnToLogin() {}
};

extern Tqe_Session* qe_Session;
