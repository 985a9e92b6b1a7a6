// The fight scenario: a character of an account beginning "fight" is put into a fight right after it enters
// the game: the fight start (kind 209: fight kind 1 on the sample battle scene, for "fightsiege" the field
// battle of kind 15 on scene 9605; the own side 1), the
// combatant list (kind 220: the own combatant on side 1 and NPC 517 on side 2) and the own action permit
// (kind 198). Everything else a fight needs is sent by script rules or pushed by the tests.
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"
#include "testsupport/battle_scene_builder.h"

namespace testserver {
namespace {

bool IsFightAccount(const GameClient& c) { return c.account.rfind("fight", 0) == 0; }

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

void OnEnter(GameClient& c, std::vector<Reply>& out) {
  if (!IsFightAccount(c)) return;
  // "fightsiege" fights the field battle (kind 15) on headquarters scene 9605, the others kind 1.
  const bool siege = c.account == "fightsiege";
  out.push_back({209, FightStart(1, siege ? 15 : 1,
                                 siege ? testkit::kSiegeBattleSceneId : testkit::kSampleBattleSceneId)});
  plat::ByteWriter list;
  list.U16(2);
  Combatant(list, c.ownId, 1, 0, 0, 1000);
  Combatant(list, 100000517, 2, 0, 0, 500);
  out.push_back({220, list.Take()});
  out.push_back({198, std::string()});
}

const TScenarioRegistration registration({"fight", OnEnter, nullptr, nullptr});

}  // namespace
}  // namespace testserver
