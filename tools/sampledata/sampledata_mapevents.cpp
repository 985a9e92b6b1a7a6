// The event packs of the sample maps that hold no map events of their own: the inn 1101, the woodland
// 9123, the sea 9801 and the sea headquarters 9857, the headquarters' war map 9606, the battlefield 17001,
// the village 21000 and the house 23005. Each gets a pack without objects, NPCs or events, so that entering
// it reads a pack as every map does (a map without a pack is reported in the warning log). A topic that lays
// events on one of these maps writes its own pack over this one.
#include <string>

#include "map/Dorn_EventPackWriter.h"
#include "sampledata.h"

namespace sampledata {
namespace sampledata_mapevents {

void AddMapEventContent(SampleFolder& f) {
  for (uint16_t map : {1101, 9123, 9606, 9801, 9857, 17001, 21000, 23005}) {
    const std::string name = "map/" + std::to_string(map) + ".evt";
    if (f.shareFiles.count(name)) continue;
    TMapEventFileSpec spec;
    spec.MapId = map;
    f.shareFiles[name] = WriteMapEventFile(spec);
  }
}

const TSampleRegistration kMapEvents("mapevents", AddMapEventContent);

}  // namespace sampledata_mapevents
}  // namespace sampledata
