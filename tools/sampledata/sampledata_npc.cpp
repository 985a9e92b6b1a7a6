// Sample NPCs, a hunter and the map events of the two demo maps ("map/1000.evt", "map/1001.evt"), the NPC
// table records and the generated NPC figures.
#include <algorithm>

#include "sampledata.h"
#include "testsupport/npc_sample_maps.h"

namespace sampledata {
namespace {

void AddNpcContent(SampleFolder& f) {
  for (const NpcRecord& r : testkit::SampleNpcRecords()) f.npcs.push_back(r);
  std::stable_sort(f.npcs.begin() + 1, f.npcs.end(), [](const NpcRecord& a, const NpcRecord& b) { return a.Id < b.Id; });
  auto& archive = f.Archive("role/npc11.mrg");
  for (const auto& [name, bytes] : testkit::SampleNpcFigures()) archive.Add(name, bytes);
  f.shareFiles["map/1000.evt"] = WriteMapEventFile(testkit::SampleMap1000());
  f.shareFiles["map/1000.map"] = testkit::SampleMap1000Ground();
  TMapEventFileSpec town = testkit::SampleMap1001();
  // The number lottery's purchase and prize windows and the three-number ticket (demo account lotto1).
  town.Effects.push_back({.Id = 90, .Kind = 19, .Command = 99});
  town.Effects.push_back({.Id = 91, .Kind = 19, .Command = 100});
  town.Effects.push_back({.Id = 92, .Kind = 19, .Command = 27});
  town.Effects.push_back({.Id = 96, .Kind = 19, .Command = 96});  // the slot machine's prize choice (slot1)
  // The shipyard menu (163) and the harbour menu (164) of the sea (demo account yard1).
  town.Effects.push_back({.Id = 163, .Kind = 19, .Command = 63});
  town.Effects.push_back({.Id = 164, .Kind = 19, .Command = 64});
  // The drinking contest (effect 140, demo accounts "game..."): a win reports effect 143 and talks, a loss
  // reports effect 146 and talks.
  town.Effects.push_back({.Id = 140, .Kind = 26, .Command = 1, .Success = 141, .Failure = 142});
  town.Effects.push_back({.Id = 143, .Kind = 7});
  town.Effects.push_back({.Id = 144, .Kind = 1, .Command = 140});
  town.Effects.push_back({.Id = 145, .Kind = 1, .Command = 141});
  town.Effects.push_back({.Id = 146, .Kind = 7});
  town.Effects.push_back({.Id = 150, .Kind = 25});  // the dice NPC's house table (demo accounts "dice...")
  TDorn_Event won, lost;
  won.Id = 141;
  won.Effects = {143, 144};
  lost.Id = 142;
  lost.Effects = {146, 145};
  town.Events.push_back(won);
  town.Events.push_back(lost);
  town.Texts1.push_back({140, "好酒量！佩服佩服！"});
  town.Texts1.push_back({141, "不行了吧？改天再来！"});
  // The poison .. spot-the-difference games (effects 7401..7408, demo accounts "mga1".."mga8"): each a
  // proficiency effect of its scene mode.
  {
    const uint16_t modes[8] = {7, 33, 8, 11, 16, 12, 13, 32};
    for (uint16_t i = 0; i < 8; ++i)
      town.Effects.push_back({.Id = static_cast<uint16_t>(7401 + i), .Kind = 18, .Command = modes[i]});
  }
  // The second set of scene mini-games (effects 180..187, demo accounts "mgb1".."mgb8"): river crossing (31),
  // assassin run (30), quick-blade duel (28), clay-doll hunt (23), inner force (29), odd or even (21), fly
  // swatting (27) and fire toad (15); no branch follows their outcome.
  {
    const uint16_t modes[8] = {31, 30, 28, 23, 29, 21, 27, 15};
    for (uint16_t i = 0; i < 8; ++i)
      town.Effects.push_back({.Id = static_cast<uint16_t>(180 + i), .Kind = 26, .Command = modes[i]});
  }
  // The action games (effects 7101..7109, demo accounts "act1".."act9"): acupoint hitting (2), needle
  // carving (9), the magic ball duel (20), the dodging fight (3), the light jump (4), bird grabbing (25),
  // paper cutting (26), cake grabbing (22) and catch the man (14); their outcome takes the drinking
  // contest's branches (a win reports effect 143, a loss 146).
  {
    const uint16_t modes[9] = {2, 9, 20, 3, 4, 25, 26, 22, 14};
    for (uint16_t i = 0; i < 9; ++i)
      town.Effects.push_back(
          {.Id = static_cast<uint16_t>(7101 + i), .Kind = 26, .Command = modes[i], .Success = 141, .Failure = 142});
  }
  // The shark keeper's menu (8147) and the shark arena's entry (8148) (demo accounts "shark...").
  town.Effects.push_back({.Id = 8147, .Kind = 19, .Command = 147});
  town.Effects.push_back({.Id = 8148, .Kind = 19, .Command = 148});
  f.shareFiles["map/1001.evt"] = WriteMapEventFile(town);
}

const TSampleRegistration kNpc("npc", AddNpcContent);

}  // namespace
}  // namespace sampledata
