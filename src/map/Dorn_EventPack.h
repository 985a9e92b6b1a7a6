// The map objects and the map events of the current map, read from one file per map, "map\<id>.evt".
//
// File layout (ours, little-endian; every count is clamped to its limit and to the bytes present, and a
// record cut by the end of the file is dropped with a warning):
//   "QEVT", u16 version (1), u16 map id
//   u16 object count; per object (31 bytes): u16 number 0..3199, name (length byte + 20 bytes),
//       i32 x, i32 y. Objects with a number outside 0..3199 are skipped.
//   u16 NPC entry count (at most 801); per entry 94 bytes (the NPC placement entry: i16 event number,
//       u16 code, name (length byte + 20), i32 column, i32 row, u8 direction, u8 -, u8 movement kind,
//       i32 second column, i32 second row, 2 x 5 window bytes, i32 shout text id, the rest zero).
//   u16 hunter entry count (at most 501); per entry 45 bytes (i16 event number, u16 code, name (length
//       byte + 20), i32 column, i32 row, u8 direction, u8 -, 2 x 5 window bytes).
//   u16 effect count (at most 4096); per effect 24 bytes: u16 id, u8 kind, u8 -, u16 command, i32 three
//       parameters, i16 success branch, i16 failure branch (event ids; -1 none), u16 -.
//   u16 event count (at most 4096); per event a 16-byte head: u16 id, u16 trigger object number,
//       u8 condition count, u8 effect count, i16 yes branch, i16 no branch (event ids; -1 none),
//       u8 wait-for-server mark, u8 -, u16 fight code (byte 12; 0 none), u16 -; then the conditions
//       (6 bytes each: u8 kind, u8 comparison, i32 value) and the effect ids (u16 each).
//   two text packs, each u32 length and that many bytes of gzip data; unpacked (at most 4 MiB each) they
//       are GBK lines "id=text", a CR before the LF being dropped.
// The event number of an NPC or hunter is the number of the map object whose event it starts.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One map object.
struct TDorn_MapObject {
  bool Used = false;
  std::string Name;  // at most 20 bytes
  int32_t X = 0, Y = 0;
};

class TDorn_objArray {
 public:
  static constexpr int32_t kObjects = 3200;
  std::array<TDorn_MapObject, kObjects> Objects;

  // The object of a number, nullptr outside 0..3199.
  TDorn_MapObject* Get(int32_t number);
  const TDorn_MapObject* Get(int32_t number) const;
  // The object's name ("" for an unknown number).
  std::string NameOf(int32_t number) const;
  void Clear();
  // Loads the map objects of the map, then the map's event pack (into qe_EventPack, created when absent).
  // False (everything empty, a warning logged) when the file is missing or malformed.
  bool LoadMapObjects(int32_t mapId);
};

// A role condition of an event: the role's value of `Kind` (a role attribute code) compared with `Value`.
struct TDorn_Condition {
  uint8_t Kind = 0;
  uint8_t Compare = 0;  // 0 at least, 1 at most, 2 equal, 3 not equal
  int32_t Value = 0;
};

struct TDorn_Effect {
  uint16_t Id = 0;
  uint8_t Kind = 0;
  uint16_t Command = 0;
  std::array<int32_t, 3> Params{};
  int16_t Success = -1, Failure = -1;
};

struct TDorn_Event {
  uint16_t Id = 0;
  uint16_t Object = 0;
  int16_t Yes = -1, No = -1;
  uint8_t WaitServer = 0;
  uint16_t FightCode = 0;
  std::vector<TDorn_Condition> Conditions;
  std::vector<uint16_t> Effects;
};

// What the pack asks of the role and the fight (installed by those subsystems; absent: every condition
// holds, no role state blocks events, no event fight is set up).
class TEventPackHooks {
 public:
  virtual ~TEventPackHooks() = default;
  // The role's value of a condition kind; nullopt when the role does not know the kind (the condition then
  // holds).
  virtual std::optional<int32_t> RoleValue(uint8_t kind) { return std::nullopt; }
  // A role state in which no map event may start (stunned, working, trading ...).
  virtual bool RoleBlocksEvents() { return false; }
  // The fight object takes the event's fight (fight code, map object number).
  virtual void SetUpEventFight(uint16_t fightCode, int32_t objectNumber) {}
};
void SetEventPackHooks(TEventPackHooks* hooks);
TEventPackHooks& EventPackHooks();

// What started map events ask of the scene: their effects for the scene's effect queue, in order, and the
// event fight to request (fight code 0: none). The caller hands them on (world/qe_eventrequests.h).
struct TDorn_EventRequests {
  struct TEffect {
    TDorn_Effect Effect;
    int32_t EventId = 0;
    int32_t Source = 0;
    const void* SourceObject = nullptr;
  };
  std::vector<TEffect> Effects;
  uint16_t FightCode = 0;
  int32_t FightObject = 0;
  const void* FightSource = nullptr;
};

class TDorn_EventPack {
 public:
  static constexpr int32_t kNpcEntrySize = 94, kHunterEntrySize = 45;
  static constexpr int32_t kMaxNpcEntries = 801, kMaxHunterEntries = 501;
  static constexpr int32_t kMaxEffects = 4096, kMaxEvents = 4096;
  static constexpr size_t kMaxTextPackBytes = 4u << 20;

  int32_t MapId = 0;
  std::vector<std::array<uint8_t, kNpcEntrySize>> NpcEntries;
  std::vector<std::array<uint8_t, kHunterEntrySize>> HunterEntries;
  int32_t NpcCount() const { return static_cast<int32_t>(NpcEntries.size()); }
  int32_t HunterCount() const { return static_cast<int32_t>(HunterEntries.size()); }
  std::map<uint16_t, TDorn_Effect> EffectTable;
  std::vector<TDorn_Event> Events;
  std::array<std::map<int32_t, std::string>, 2> Texts;

  // ---- the running event
  // The current event list (indexes into Events), its position, the source object (map object number).
  std::vector<int32_t> CurrentList;
  int32_t CurrentIndex = 0;
  int32_t SourceNumber = -1;
  const void* SourceObject = nullptr;
  // The waiting flags: the first (waiting for the server or an answer), the second, the wait for a random
  // outcome, the talk-window hold; the integer list of the fight wait.
  uint8_t Waiting = 0;
  uint8_t Waiting2 = 0;
  uint8_t FWaitRandom = 0;
  uint8_t CloseFight = 0;
  std::vector<int32_t> WaitList{0};
  // The event whose yes/no question waits for its answer (index into Events, -1 none).
  int32_t QuestionEvent = -1;
  // The effect ids the server named for the waiting event (kind 125).
  std::vector<uint16_t> EffectList;
  // The scene's special map object (kind 185 sub-code 41).
  struct TSpecialObject {
    std::array<uint16_t, 3> Values{};
    uint8_t Flag = 0;
    uint16_t Value4 = 0;
    std::string Name;
    bool Set = false;
  } Special;

  // Reads a pack from the bytes that follow the map objects (the reader of TDorn_objArray calls it).
  // False on a malformed pack; what was read stays.
  bool Read(std::span<const uint8_t> bytes, size_t& pos);
  void Clear();

  // The text of an id: the second pack first, then the first; "" when neither has it.
  std::string GetText(int32_t id) const;
  void GetText(int32_t id, std::string& out) const { out = GetText(id); }
  // The object of that number may start its event now, for the own man of that id (GM figures, 90..400,
  // start none).
  bool CanTrigger(int32_t number, int32_t ownId) const;
  // Runs the events attached to the map object of that number with the source (an NPC, a hunter or none);
  // answers what they ask of the scene.
  [[nodiscard]] TDorn_EventRequests Happen(int32_t number, const void* source);
  // Starts one event (by index into Events), adding what it asks of the scene to `out`; true when it
  // started. The pack starts waiting when the event waits for the server or asks a question.
  bool Happen1(int32_t eventIndex, const void* source, TDorn_EventRequests& out);
  // Starts the event of that id.
  [[nodiscard]] TDorn_EventRequests StartEvent(int32_t eventId, const void* source);
  // Runs the follow-up of an effect: its success branch for outcome 1, its failure branch for 0.
  [[nodiscard]] TDorn_EventRequests RunOutcome(int32_t outcome, const TDorn_Effect& effect);
  // Continues the waiting event: the events of the current list after the current index run until one waits
  // (what they ask of the scene is added to `out`). True when one of them waits again.
  bool ContinueList(TDorn_EventRequests& out);
  // The end of the wait for a fight result.
  void ClearWait();
  // Kind 185 sub-codes 41..44; only 41 reads (a skipped byte, three u16, a byte, a u16, a name up to 20).
  // A body cut before the name ends with the network's range error and keeps the object as it was.
  void SetSpecialObject(int32_t subCode, std::string_view body);
  void ReadEventState(int32_t subCode, std::string_view body) { SetSpecialObject(subCode, body); }
  int32_t IndexOfEvent(int32_t eventId) const;
  bool Busy() const { return Waiting != 0 || FWaitRandom != 0 || CloseFight != 0; }

 private:
  bool ConditionsHold(const TDorn_Event& e) const;
};

// Unpacks gzip data; nullopt on malformed data or when the output would pass `cap` bytes.
std::optional<std::string> GunzipCapped(std::span<const uint8_t> data, size_t cap);
// Packs text as gzip (the sample-data maker and tests).
std::string GzipText(std::string_view text);
// Reads "id=text" lines into the map; lines without "=" or with a bad id are skipped.
void ParseTextPack(std::string_view text, std::map<int32_t, std::string>& out);
// Reads the map objects and the pack from the bytes of a file; false when malformed.
bool ReadMapEventFile(std::span<const uint8_t> bytes, TDorn_objArray& objects, TDorn_EventPack& pack);

extern TDorn_objArray* qe_DornObjArray;
extern TDorn_EventPack* qe_EventPack;
