// The fight scenario: a character of an account beginning "fight" is put into a fight right after it enters
// the game: the fight start (kind 209: fight kind 1 on the sample battle scene, for "fightsiege" the field
// battle of kind 15 on scene 9605; the own side 1), the combatant list (kind 220: the own combatant on side 1
// and NPC 517 on side 2), the own action permit (kind 198) and, except for accounts beginning "fightbare",
// the gauge speeds and move ranges of both (kind 213: own 20 and 4 cells, the NPC 30 and 3).
// The server then judges the fight as the game's server does, for every fight account:
// - the own hit lists (kinds 216 and 223 of the own combatant) are answered with the new lives of the hit
//   combatants (kind 216): an action on the own side (state 6, medicine) heals 200, any other costs 200;
// - the own action (kind 215) is sent back from its first step, so that the client plays it;
// - the escape request (kind 249) is granted (249 with 1);
// - the result report (kind 229 or 230) is answered a second later with the move back into the world (kind 8:
//   the town map 1001, for accounts beginning "fightend" the NPC map 1000), which leaves the fight.
// In the played fights (the account "fight", accounts beginning "fightplay" or "fightlose", and "fight"
// followed by a digit) the NPC takes its turns: 8 s after the own position report (kind 227) and then every
// 6.5 s it walks next to the own combatant (212) and 1.5 s later strikes (215) and wounds it (216: 80 life, never
// below a tenth of its life).
// In the field battle ("fightsiege") and the headquarters war (accounts beginning "hqf", started by the
// headquarters scenario) the server grants the own turn again every 5 s (198).
// For "fightlose" it is quick and strong (from 0.5 s on, 1.5 s a turn, 500 life a strike): the fight is lost.
// A character the hunter of the NPC scenario caught fights the same played fight (StartSampleFight), and the
// reported result leads it back to the NPC map 1000.
#include <algorithm>
#include <string>
#include <vector>

#include "fight2_decode.h"
#include "scenario_fight.h"
#include "platform/bytes.h"
#include "testserver.h"
#include "testsupport/battle_scene_builder.h"

namespace testserver {
namespace scenario_fight {

constexpr uint32_t kNpcId = 100000517;  // slot 0, code 517 (the sample fight's NPC)
constexpr uint16_t kTown = 1001, kTownX = 10 * 48 + 24, kTownY = 8 * 48 + 24;
constexpr int32_t kOwnLife = 1000, kNpcLife = 500, kHit = 200;

bool Begins(const GameClient& c, const char* prefix) { return c.account.rfind(prefix, 0) == 0; }
// A fight account, or a character the hunter caught (its fight is played as the fight accounts' are).
bool Hunted(const GameClient& c) {
  const auto it = c.values.find("fight.hunted");
  return it != c.values.end() && it->second != 0;
}
bool IsFightAccount(const GameClient& c) { return Begins(c, "fight") || Begins(c, "hqf") || Hunted(c); }
bool IsPlayedFight(const GameClient& c) {
  if (c.account == "fight" || Begins(c, "fightplay") || Begins(c, "fightlose") || Begins(c, "hqf") || Hunted(c)) return true;
  return c.account.size() > 5 && c.account[5] >= '0' && c.account[5] <= '9';
}

// The fight start record: fight number, value, side flag, bytes A and B, kind, byte C, participant mode,
// scene, value 2, event object index, word.
std::string FightStart(uint16_t number, uint8_t kind, int32_t scene) {
  plat::ByteWriter w;
  w.U16(number).U32(0).U8(1).U8(0).U8(0).U8(kind).U8(0).U8(0).U32(static_cast<uint32_t>(scene)).U32(0).U16(0).U16(0);
  return w.Take();
}

// One narrow (20-byte) combatant record.
void Combatant(plat::ByteWriter& w, uint32_t id, uint8_t side, uint8_t y, uint8_t x, int32_t life) {
  w.U32(id).U8(side).U8(y).U8(x).U8(0).U32(static_cast<uint32_t>(life)).U16(0).U8(0).U8(0).U32(0);
}

// One life record of kind 216 (the leading byte is not read).
std::string Life(uint32_t id, int32_t life) {
  return plat::ByteWriter().U8(0).U32(id).U32(static_cast<uint32_t>(life)).Take();
}

void OnEnter(GameClient& c, std::vector<Reply>& out) {
  if (!Begins(c, "fight")) return;
  // "fightsiege" fights the field battle (kind 15) on headquarters scene 9605, the others kind 1.
  const bool siege = c.account == "fightsiege";
  StartSampleFight(c, out, siege ? 15 : 1, siege ? testkit::kSiegeBattleSceneId : testkit::kSampleBattleSceneId,
                   !Begins(c, "fightbare"));
}

// The new lives of an own action's hits.
void JudgeHits(GameClient& c, const TFightAction& a, std::vector<Reply>& out) {
  if (a.actor != static_cast<int32_t>(c.ownId) || a.hits.empty()) return;
  const bool heals = c.values["fight.ownState"] == 6;
  std::string lives;
  for (int32_t id : a.hits) {
    const bool npc = static_cast<uint32_t>(id) == kNpcId;
    if (!npc && static_cast<uint32_t>(id) != c.ownId) continue;
    int64_t& life = c.values[npc ? "fight.npcLife" : "fight.ownLife"];
    if (life <= 0) continue;
    life = heals ? std::min<int64_t>(npc ? kNpcLife : kOwnLife, life + kHit) : std::max<int64_t>(0, life - kHit);
    lives += Life(static_cast<uint32_t>(id), static_cast<int32_t>(life)).substr(1);
  }
  if (!lives.empty()) out.push_back({216, std::string(1, '\0') + lives});
}

void OnMessage(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (!IsFightAccount(c) || m.empty() || !c.values["fight.on"]) return;
  const auto kind = static_cast<uint8_t>(m[0]);
  if (kind == 229 || kind == 230) {
    c.values["fight.on"] = 0;
    c.values["fight.leaveAt"] = c.nowMs + 1000;
    return;
  }
  if (kind == 249) {
    out.push_back({249, std::string(1, '\x01')});
    return;
  }
  if (kind < 210 || kind > 248 || !c.codec) return;
  const TFightAction a = DecodeFightAction(m, FightCheckInputsOf(c));
  if (!a.valid) return;
  if ((kind == 227 && a.actor == static_cast<int32_t>(c.ownId)) || kind == 211) {
    c.values["fight.ownY"] = a.cellY;
    c.values["fight.ownX"] = a.cellX;
    if (!c.values.count("fight.npcTurn")) c.values["fight.npcTurn"] = c.nowMs + (Begins(c, "fightlose") ? 500 : 8000);
  }
  if (kind == 215 && a.actor == static_cast<int32_t>(c.ownId)) {
    c.values["fight.ownState"] = a.state;
    // The action goes back to the fight from its first step: id, state, step, art, shape, target cell, aim
    // cell (unmasked) and facing; the client plays it and then reports its hits.
    const std::string b = m.substr(1);
    plat::ByteWriter relay;
    relay.U32(c.ownId).U8(static_cast<uint8_t>(a.state)).U8(1);
    relay.U32(static_cast<uint32_t>(static_cast<uint8_t>(b[6]) | static_cast<uint8_t>(b[7]) << 8 |
                                    static_cast<uint8_t>(b[8]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(b[9])) << 24));
    relay.U8(static_cast<uint8_t>(b[10])).U8(static_cast<uint8_t>(b[11])).U8(static_cast<uint8_t>(b[12]));
    relay.U8(static_cast<uint8_t>(a.cellY)).U8(static_cast<uint8_t>(a.cellX)).U8(static_cast<uint8_t>(b[15]));
    out.push_back({215, relay.Take()});
  }
  if (kind == 216 || kind == 223) JudgeHits(c, a, out);
}

// The NPC's turn: it walks next to the own combatant, then strikes and wounds it.
void OnStep(GameClient& c, std::vector<Reply>& out) {
  if (c.values.count("fight.leaveAt") && static_cast<int64_t>(c.nowMs) >= c.values["fight.leaveAt"]) {
    c.values.erase("fight.leaveAt");
    if (Hunted(c) || Begins(c, "fightend")) {
      // The hunter's catch leads back to the NPC map, where the hunt began; so does the fight that ends at once.
      c.values["fight.hunted"] = 0;
      out.push_back({8, plat::ByteWriter().U16(1000).U16(480).U16(624).U8(4).Take()});
      return;
    }
    out.push_back({8, plat::ByteWriter().U16(kTown).U16(kTownX).U16(kTownY).U8(4).Take()});
    return;
  }
  // The field battle and the headquarters war are fought in real time: the server grants the own turn again
  // every 5 s (198), which ends an own action that sent nothing (a wall ram on no wall) and fills the own gauge.
  if ((c.account == "fightsiege" || Begins(c, "hqf")) && c.values["fight.on"]) {
    int64_t& grant = c.values["fight.grantAt"];
    if (grant == 0) grant = static_cast<int64_t>(c.nowMs) + 5000;
    if (static_cast<int64_t>(c.nowMs) >= grant) {
      grant = static_cast<int64_t>(c.nowMs) + 5000;
      out.push_back({198, std::string()});
    }
  }
  if (!IsFightAccount(c) || !IsPlayedFight(c) || !c.values["fight.on"] || !c.values.count("fight.npcTurn")) return;
  if (c.values["fight.npcLife"] <= 0 || c.values["fight.ownLife"] <= 0) return;
  int64_t& due = c.values["fight.npcTurn"];
  int64_t& striking = c.values["fight.npcStrikes"];
  if (static_cast<int64_t>(c.nowMs) < due) return;
  const int oy = static_cast<int>(c.values["fight.ownY"]), ox = static_cast<int>(c.values["fight.ownX"]);
  const int nx = ox < 60 ? ox + 1 : ox - 1;
  if (!striking) {
    c.values["fight.npcY"] = oy;
    c.values["fight.npcX"] = nx;
    out.push_back({212, plat::ByteWriter().U32(kNpcId).U8(static_cast<uint8_t>(oy)).U8(static_cast<uint8_t>(nx)).Take()});
    striking = 1;
    due = c.nowMs + (Begins(c, "fightlose") ? 700 : 1500);
    return;
  }
  striking = 0;
  due = c.nowMs + (Begins(c, "fightlose") ? 800 : 5000);
  plat::ByteWriter strike;
  strike.U32(kNpcId).U8(3).U8(1).U32(100101).U8(1).U8(static_cast<uint8_t>(oy)).U8(static_cast<uint8_t>(ox));
  strike.U8(static_cast<uint8_t>(oy)).U8(static_cast<uint8_t>(ox)).U8(nx > ox ? 5 : 1);
  out.push_back({215, strike.Take()});
  int64_t& life = c.values["fight.ownLife"];
  // Only the "fightlose" wolf knocks the man out; the others' blows leave him a tenth of his life, so that a
  // newcomer who takes his time still wins.
  const bool lose = Begins(c, "fightlose");
  life = std::max<int64_t>(lose ? 0 : kOwnLife / 10, life - (lose ? 500 : 80));
  out.push_back({216, Life(c.ownId, static_cast<int32_t>(life))});
}

const TScenarioRegistration registration({"fight", OnEnter, OnMessage, OnStep});

}  // namespace scenario_fight

void StartSampleFight(GameClient& c, std::vector<Reply>& out, uint8_t kind, int32_t scene, bool ranges,
                      const TSampleFightExtras& extras) {
  using namespace scenario_fight;
  out.push_back({209, FightStart(1, kind, scene)});
  out.insert(out.end(), extras.beforeList.begin(), extras.beforeList.end());
  plat::ByteWriter list;
  list.U16(static_cast<uint16_t>(2 + extras.npcs.size()));
  Combatant(list, c.ownId, 1, 0, 0, kOwnLife);
  Combatant(list, kNpcId, 2, 0, 0, kNpcLife);
  for (const TSampleFightExtras::Npc& n : extras.npcs) Combatant(list, n.id, n.side, n.cellY, n.cellX, n.life);
  out.push_back({220, list.Take()});
  out.push_back({198, std::string()});
  c.values["fight.on"] = 1;
  c.values["fight.ownLife"] = kOwnLife;
  c.values["fight.npcLife"] = kNpcLife;
  c.values.erase("fight.npcTurn");
  c.values.erase("fight.npcStrikes");
  if (!ranges) return;
  // The gauge speeds and move ranges: own 20 and 4 cells, the NPC 30 and 3.
  plat::ByteWriter speeds;
  speeds.U16(2).U32(c.ownId).U8(20).U8(4).U32(kNpcId).U8(30).U8(3);
  out.push_back({213, speeds.Take()});
}
}  // namespace testserver
