// The sample fight: the battle scene that the test server's fight scenario starts (scene id 4200, start
// zones of both sides), the field battle's scene 9605 with the figure its players wear, and the NPC it puts
// on side 2 (code 517).
#include "sampledata.h"
#include "sampledata_fight.h"
#include "sampledata_warmode.h"
#include "testsupport/battle_scene_builder.h"

namespace sampledata {
namespace {

void AddFight(SampleFolder& f) {
  f.shareFiles[testkit::kSampleBattleSceneFile] = testkit::BattleSceneBytes();
  // The field battle of the "fightsiege" account.
  f.shareFiles[testkit::kSiegeBattleSceneFile] = testkit::BattleSceneBytes(testkit::SiegeBattleSceneLayout());
  AddHeroFigure(f, 42103, kSampleFieldBattleBody);  // every player's figure there
  NpcRecord wolf;
  wolf.Id = 517;
  wolf.Name = "山狼";
  wolf.Figure = 1;
  wolf.Long29 = 500;  // life
  wolf.Long37 = 500;  // maximum life
  f.npcs.push_back(wolf);
}

const TSampleRegistration registration("fight", AddFight);

}  // namespace
}  // namespace sampledata
