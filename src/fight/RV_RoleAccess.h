// The values of the own character, the player list and the windows that the fight screen reads, in one
// place. Each goes through a hook that the owning subsystem sets; while a hook is absent the answer is the
// neutral one (0, no title holder, no timers), so the fight screen draws without those subsystems.
#pragma once

#include <cstdint>
#include <string>

struct Human;

struct FightRoleAccess {
  // Hooks (absent by default).
  static int32_t (*OwnManIdHook)();
  static int32_t (*OwnMapNumberHook)();
  static int32_t (*TitleHolderIdHook)();
  static int32_t (*TransformedIdHook)();
  static int32_t (*WarFigureStateHook)(const Human& h);
  // Replaces the own timed-effects check below (tests); absent: the check runs through the role hooks.
  static void (*OwnTimedEffectsHook)(int32_t mapNumber);

  // The role's timers: 0 the five-minute effect, 1 the rage elixir, 2 the training pill, 3 the inner-force
  // training pill. A timer is present when the hook answers true; started is a date-time (days).
  struct TRoleTimer {
    bool Running = false;
    double Started = 0;
    int32_t Seconds = 0;
  };
  static bool (*RoleTimerHook)(int which, TRoleTimer& timer);
  static void (*StopRoleTimerHook)(int which);
  // The role's automatic pill switches: 0 training pill, 1 inner-force pill (read and clear), and the use.
  static bool (*AutoPillHook)(int which);
  static void (*ClearAutoPillHook)(int which);
  static void (*UseAutoPillHook)(int which);
  static void (*NoticeHook)(const std::string& text);
  // The stage's structure records 1..8 (shown flag, level 1..5, figure number); absent: none.
  struct TStructure {
    bool Shown = false;
    int Level = 0;
    int32_t Figure = 0;
  };
  static bool (*StructureHook)(int record, TStructure& out);
  // Look kinds: a player's (the 16-bit kind of the man's player record; 0 when not on the map) and an
  // NPC's (its NPC record's look kind); absent: 0.
  static int32_t (*PlayerLookKindHook)(int32_t id);
  static int32_t (*NpcLookKindHook)(int32_t code);
  static bool Structure(int record, TStructure& out) { return StructureHook && StructureHook(record, out); }

  // The own man's id: the hook, else the own combatant's code.
  static int32_t OwnManId();
  // The own man's map number and the player list's first title holder (the hooks, else the man manager
  // and the player list; 0 without them).
  static int32_t OwnMapNumber() { return OwnMapNumberHook ? OwnMapNumberHook() : OwnManMap(); }
  static int32_t TitleHolderId() { return TitleHolderIdHook ? TitleHolderIdHook() : ListedTitleHolder(); }
  static int32_t OwnManMap();
  static int32_t ListedTitleHolder();
  static int32_t TransformedId() { return TransformedIdHook ? TransformedIdHook() : 0; }
  static int32_t WarFigureState(const Human& h) { return WarFigureStateHook ? WarFigureStateHook(h) : 0; }
  static bool RoleTimer(int which, TRoleTimer& t) { return RoleTimerHook && RoleTimerHook(which, t); }
  static bool AutoPill(int which) { return AutoPillHook && AutoPillHook(which); }
  static void Notice(const std::string& text) {
    if (NoticeHook) NoticeHook(text);
  }
};
