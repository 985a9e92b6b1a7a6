// The storyteller's map 2000: an open tile field ("map/2000.map") and its event file ("map/2000.evt") with
// the storyteller, NPC 46004, whose selection opens the fight talk panel on this map. His NPC record borrows
// the ferryman's generated figure.
#include <algorithm>

#include "sampledata.h"
#include "testsupport/npc_sample_maps.h"

namespace sampledata {
namespace sampledata_storyteller {

constexpr uint16_t kStoryteller = 46004;

TMapEventFileSpec Map2000() {
  TMapEventFileSpec s;
  s.MapId = 2000;
  s.Objects = {{1, "说书人", 480, 480}};
  s.Npcs = {{.Number = 1, .Code = kStoryteller, .Name = "说书人", .Column = 10, .Row = 10, .Direction = 4}};
  return s;
}

void AddStoryteller(SampleFolder& f) {
  if (std::none_of(f.npcs.begin(), f.npcs.end(), [](const NpcRecord& r) { return r.Id == kStoryteller; }))
    f.npcs.push_back(testkit::SampleNpcRecord(kStoryteller, "说书人", 9005, 0));
  if (f.npcs.size() > 1)
    std::stable_sort(f.npcs.begin() + 1, f.npcs.end(),
                     [](const NpcRecord& a, const NpcRecord& b) { return a.Id < b.Id; });
  f.shareFiles["map/2000.evt"] = WriteMapEventFile(Map2000());
  f.shareFiles["map/2000.map"] = testkit::SampleMap1000Ground();
}

const TSampleRegistration kStorytellerMap("storyteller", AddStoryteller);

}  // namespace sampledata_storyteller
}  // namespace sampledata
