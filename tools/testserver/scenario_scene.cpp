// The world scenario of the login scenario: the entry into the game (kind 30) puts the own character on the
// tile map 1001 (the sample data's town); accounts beginning "player" (the end-to-end tests' plain account),
// "fight" or "npc" (scenarios of their own) stay out of it and three men appear near him. Timed triggers then walk one man,
// place another, move the third to another map (not for the demo's accounts, whose town goes on living: see
// TownLife), and send chat lines (channel 7 as a bubble), an emote and a nickname change. A position trigger sends the own character into the scene map 1101 when he asks to
// walk to the town gate (tile 20, 12), and back onto the town's tile north of the gate when he walks into the
// inn's door.
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_scene {

constexpr uint16_t kTown = 1001, kInn = 1101;
constexpr int kGateColumn = 20, kGateRow = 12;
// The inn's door: the gap in its top wall (the sample data's inn, 1000 x 700).
constexpr int kInnDoorLeft = 560, kInnDoorRight = 640, kInnDoorBottom = 40;
// Where he arrives in the inn: open floor right of the counter, clear of the chat rows along the screen's left
// and of the points where the town's ground items lie (a man-high figure standing there would hide what the
// floor shows).
constexpr uint16_t kInnArrivalX = 360, kInnArrivalY = 180;

// The normal walking speed level (130 pixels a second).
constexpr uint8_t kNormalSpeedLevel = 20;

std::string Appearance(uint16_t x, uint16_t y, uint8_t dir, const std::string& name, uint8_t body, uint8_t head,
                       const std::string& nickname = {}) {
  plat::ByteWriter w;
  w.U16(x).U16(y).U8(dir).ShortString(name, 16).ShortString(nickname, 16).U16(0).U16(0).U16(0).U8(head).U8(body);
  std::string s = w.Take();
  s.resize(90, '\0');
  s[89] = static_cast<char>(kNormalSpeedLevel);  // the speed level, the record's last byte
  return s;
}

std::string ManEntry(uint32_t id, uint16_t map, uint16_t x, uint16_t y, const std::string& name, uint8_t body = 1,
                     uint8_t head = 1, const std::string& nickname = {}) {
  return SceneManEntry(id, map, x, y, name, body, head, nickname);
}

// The neighbours' body kinds: each wears a figure of his own (a man in green, a woman, a man in teal), so that
// a player tells them apart from each other and from the own man.
constexpr uint8_t kAfuBody = 2, kXiaocuiBody = 128, kLaowangBody = 6;

bool InWorldAccount(const std::string& account) {
  for (const char* prefix : {"player", "fight", "npc"})
    if (account.rfind(prefix, 0) == 0) return false;
  return true;
}
bool InWorld(const GameClient& c) { return InWorldAccount(c.account); }

constexpr uint16_t kStartX = 10 * 48 + 24, kStartY = 8 * 48 + 24;

// The demo's town ("hero..." accounts) keeps its life while the player looks round (TownLife).
bool Lively(const GameClient& c) { return c.account.rfind("hero", 0) == 0; }
constexpr uint16_t kLaowangStallX = 784, kLaowangStallY = 512;

// The kind-30 entry itself puts the own man of a world account on the town map: the own man's identity
// block (after the game time and the 47 + 5n bytes of the enter state) carries the map and the point.
void PlaceInTown(const std::string& account, std::string& body) {
  if (!InWorldAccount(account) || body.size() < 6) return;
  const size_t n = static_cast<uint8_t>(body[4]) | static_cast<size_t>(static_cast<uint8_t>(body[5])) << 8;
  const size_t at = 4 + 47 + 5 * n + 38;
  if (body.size() < at + 12) return;
  body.replace(at, 12, plat::ByteWriter().U32(kTown).U32(kStartX).U32(kStartY).Take());
}

struct TownEntry {
  TownEntry() { EnterWorldPlace = PlaceInTown; }
} townEntry;

void Enter(GameClient& c, std::vector<Reply>& out) {
  if (!InWorld(c)) return;
  c.values["scene.world"] = 1;
  c.values["scene.t0"] = c.nowMs;
  c.values["scene.step"] = 0;
  // No kind 8: the entry already put the own man on the town map. The own man is listed with his name and
  // nickname, as every man is (the list's record renames him).
  // The demo's 老王 stays in the town: he keeps his stall on the open grass right of the road, where the line
  // he calls over his head (drawn up and left of him) crosses no other figure.
  const bool stays = Lively(c);
  out.push_back({2, ManEntry(c.ownId, kTown, kStartX, kStartY, c.characterName, c.body, c.head, c.characterNickname) + ManEntry(20101, kTown, 12 * 48, 8 * 48 + 24, "阿福", kAfuBody) +
                        ManEntry(20102, kTown, 9 * 48, 10 * 48, "小翠", kXiaocuiBody) +
                        ManEntry(20103, kTown, stays ? kLaowangStallX : 13 * 48, stays ? kLaowangStallY : 11 * 48, "老王", kLaowangBody)});
}

// From 8 s after the entry the neighbours keep living on a beat of 6 s: 阿福 walks between his two places
// every sixth beat, and three beats after each walk one of them speaks (channel 7: a bubble over him, also a
// line of the chat pane) or emotes (a face over him, also a line of the pane): 老王 offers his wares, 阿福
// laughs, 老王 offers again, 小翠 welcomes the player. Then 阿福 only walks on: the chat pane keeps every row
// until the player clears it, and a town that talked on would fill its twenty rows over the left of the view.
constexpr int64_t kLifeStartMs = 8000, kLifeBeatMs = 6000, kSpokenRounds = 4;
constexpr uint16_t kAfuHomeX = 14 * 48, kAfuHomeY = 9 * 48, kAfuAwayX = 12 * 48, kAfuAwayY = 8 * 48 + 24;

void TownLife(GameClient& c, int64_t t, std::vector<Reply>& out) {
  if (t < kLifeStartMs) return;
  int64_t& beats = c.values["scene.beats"];
  const int64_t due = (t - kLifeStartMs) / kLifeBeatMs + 1;
  // After a long pause (the player's machine slept) only the latest beat is played.
  if (beats < due - 1) beats = due - 1;
  const auto say = [](uint32_t id, const std::string& line) {
    return Reply{4, plat::ByteWriter().U8(7).U32(id).U8(0).Take() + line};
  };
  const auto emote = [](uint32_t id, uint8_t e) { return Reply{19, plat::ByteWriter().U32(id).U32(0).U8(e).Take()}; };
  while (beats < due) {
    const int64_t round = beats / 6;
    if (beats % 6 == 0) {
      // 阿福 stands at his home after his first walk; each walk takes him to the other place.
      const bool away = round % 2 == 0;
      plat::ByteWriter w;
      w.U32(20101);
      if (away) w.U16(kAfuHomeX).U16(kAfuHomeY).U16(kAfuAwayX).U16(kAfuAwayY);
      else w.U16(kAfuAwayX).U16(kAfuAwayY).U16(kAfuHomeX).U16(kAfuHomeY);
      out.push_back({6, w.Take()});
    } else if (beats % 6 == 3 && round < kSpokenRounds) {
      if (round == 1) out.push_back(emote(20101, 22));
      else if (round == 3) out.push_back(say(20102, "欢迎来洛阳！"));
      else out.push_back(say(20103, "好货便宜卖！"));
    }
    ++beats;
  }
}

// The scene runs first of the scenarios, so that the others' frames land on its map.
// Timed triggers, each once, by milliseconds after the entry.
void Step(GameClient& c, std::vector<Reply>& out) {
  if (c.values["scene.world"] == 0) return;
  const int64_t t = static_cast<int64_t>(c.nowMs) - c.values["scene.t0"];
  int64_t& step = c.values["scene.step"];
  struct Timed {
    int64_t at;
    uint8_t kind;
    std::string body;
  };
  const uint32_t own = c.ownId;
  const std::vector<Timed> timed = {
      {1000, 6, plat::ByteWriter().U32(20101).U16(12 * 48).U16(8 * 48 + 24).U16(14 * 48).U16(9 * 48).Take()},
      {1500, 4, plat::ByteWriter().U8(1).U32(20101).U8(0).Take() + "大家好"},
      {1600, 4, plat::ByteWriter().U8(7).U32(20102).U8(0).Take() + "今天天气真好"},
      {2000, 19, plat::ByteWriter().U32(20103).U32(0).U8(3).Take()},
      {2500, 7, plat::ByteWriter().U32(20102).U16(8 * 48).U16(9 * 48).U8(2).Take()},
      {3000, 113, plat::ByteWriter().U32(20103).U16(1002).U16(100).U16(100).U8(0).Take()},
      {3500, 21, plat::ByteWriter().U32(own).Take() + "飞天侠"},
  };
  while (step < static_cast<int64_t>(timed.size()) && t >= timed[static_cast<size_t>(step)].at) {
    const Timed& next = timed[static_cast<size_t>(step)];
    // A character the player made keeps the nickname he gave it, one that enters quietly its own (its change
    // would be told on the notice strip); the demo's 老王 stays in the town.
    const bool skipped = (next.kind == 21 && (c.newCharacter || QuietEntry(c.account))) || (next.kind == 113 && Lively(c));
    if (!skipped) out.push_back({next.kind, next.body});
    ++step;
  }
  if (Lively(c)) TownLife(c, t, out);
}

// The own man's walk requests (kind 6: own x, own y, the next way point, u16 each): a request made on the
// gate tile, or towards it, moves him into the inn.
void Message(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (c.values["scene.world"] == 0) return;
  if (m.size() < 9 || static_cast<uint8_t>(m[0]) != 6) return;
  plat::ByteReader r(std::string_view(m).substr(1));
  const int ox = r.U16(), oy = r.U16(), x = r.U16(), y = r.U16();
  const bool atGate = (ox / 48 == kGateColumn && oy / 48 == kGateRow) || (x / 48 == kGateColumn && y / 48 == kGateRow);
  if (atGate && c.values["scene.inn"] == 0) {
    c.values["scene.inn"] = 1;
    out.push_back({8, plat::ByteWriter().U16(kInn).U16(kInnArrivalX).U16(kInnArrivalY).U8(0).Take()});
    return;
  }
  // In the inn, a walk into its door (the gap in the top wall) leads back to the town, onto the tile north
  // of the gate, facing north.
  const auto inDoor = [](int px, int py) { return px >= kInnDoorLeft && px < kInnDoorRight && py < kInnDoorBottom; };
  if (c.values["scene.inn"] == 1 && (inDoor(ox, oy) || inDoor(x, y))) {
    c.values["scene.inn"] = 0;
    out.push_back({8, plat::ByteWriter().U16(kTown).U16(kGateColumn * 48 + 24).U16((kGateRow - 1) * 48 + 24).U8(0).Take()});
  }
}

const TScenarioRegistration kScene({"0-scene", Enter, Message, Step});

}  // namespace scenario_scene

std::string SceneManEntry(uint32_t id, uint16_t map, uint16_t x, uint16_t y, const std::string& name, uint8_t body,
                          uint8_t head, const std::string& nickname) {
  using namespace scenario_scene;
  return plat::ByteWriter().U32(id).U16(map).Take() + Appearance(x, y, 4, name, body, head, nickname);
}

}  // namespace testserver
