// The sample-data maker: a complete synthetic data folder in the client's own formats, made from nothing
// but generated pictures, tones and records. <root>/diziv is the program folder (settings files, contract,
// login background), <root>/share the data folder (archives, record tables, fonts, order tables, the
// expansion archives at their least sizes as sparse files).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/qe_itemdb.h"
#include "foundation/qe_npcdb.h"
#include "testsupport/mrg_builder.h"

namespace sampledata {

// An item record of the sample folder: weight 1 and full durability 100, with the price and the second
// durability byte as given.
inline ItemRecord SampleItem(uint16_t code, uint8_t kind, std::string name, std::string text, int32_t price = 0,
                             uint8_t durability172 = 0) {
  ItemRecord r;
  r.Code = code;
  r.Kind = kind;
  r.Name = std::move(name);
  r.Description = std::move(text);
  r.Price = price;
  r.Weight = 1;
  r.FullDurability = 100;
  r.Durability172 = durability172;
  return r;
}

// A generated picture before it is stored: 16-bit pixels row by row (0 is the transparent key).
struct SamplePicture {
  int width = 0, height = 0;
  std::vector<uint16_t> pixels;
};

// The folder before it is written: the base content fills it, then every registered extension adds to it
// (pictures into any archive, records into the tables, files of its own), then it is written at once.
struct SampleFolder {
  std::map<std::string, testkit::MrgBuilder> archives;  // data-folder relative names ("pic/menu.mrg")
  std::map<std::string, std::string> shareFiles;        // other data-folder files, by relative name
  std::map<std::string, std::string> progFiles;         // program-folder files, by relative name
  std::vector<ItemRecord> items;                        // "dat/Item3.dat" (slot 0 is the empty record)
  std::vector<ItemRecord> items4;                       // "dat/Item4.dat"
  std::vector<NpcRecord> npcs;                          // "dat/Npc3.Dat" (slot 0 is the empty record)
  std::vector<NpcRecord> npcs4;                         // "dat/Npc4.Dat"
  // Generated pictures by archive ("pic/menu.mrg") and entry name, stored as plain picture entries of that
  // archive when the folder is written; extensions may still draw on them (the window labels).
  std::map<std::string, std::map<std::string, SamplePicture>> pictures;
  testkit::MrgBuilder& Archive(const std::string& name) { return archives[name]; }
};

// A topic's sample content, in a file of its own (tools/sampledata/sampledata_<topic>.cpp) with a static
// TSampleRegistration; extensions run in the order of their names.
using SampleExtension = void (*)(SampleFolder& folder);
struct TSampleRegistration {
  TSampleRegistration(const char* name, SampleExtension extension);
};

// The name the sample martial tables give an art: two characters and the word of the art's one basic kind
// (its category in the martial-arts window: "刀法", "内功", "搏击" ...).
std::string SampleArtName(int32_t art);

// Writes the folder; false with a reason when a file could not be written.
bool MakeDataFolder(const std::filesystem::path& root, std::string& error);

// Where the sample town (tile map 1001) is drawn on the world map's top-left piece "Map031", in world-map
// pixels [left, right) x [top, bottom): every mark of a figure standing in the town falls inside.
struct TownRect {
  int left, top, right, bottom;
};
TownRect TownOnWorldMap();

// The colours of the three items the test server lays on the town's ground (30001..30003) and of the
// remains: their ground pictures and bag icons are squares of these colours.
inline constexpr uint16_t kGroundOreColour = 0x8C71, kGroundHerbColour = 0x2E05, kGroundStoneColour = 0xB5B6,
                           kGroundRemainsColour = 0xC618;
// The escort cart's box (figure 42101), which the town's escort leads: a brown of its own.
inline constexpr uint16_t kEscortCartColour = 0x8AA4;  // (140, 84, 36)

// The body of "ash004", the picture of the settings window, the rankings and the small query pop-ups: light,
// under their black, blue and red texts.
inline constexpr uint16_t kSettingsWindowColour = 0xE6B6;  // (226, 214, 180)

// The body of "amuse21", the small list window of rankings, records and choices: light paper under its blue
// titles, red column captions and dark lines.
inline constexpr uint16_t kListPaperColour = 0xF75A;  // (240, 232, 208)

// The text field "yes003" the shared dialogs' editors lie on: as wide and high as the widest editor's field.
inline constexpr int kTextFieldWidth = 160, kTextFieldHeight = 32;

// The message box "add004" (196 x 144; the menus and small dialogs that write in dark ink on it): light paper.
inline constexpr uint16_t kMessageBoxColour = 0xE6B6;  // (226, 214, 180)

// The robe of the figure of body kind 133, the look a man takes when the server transforms him (received
// look code 12): a crimson robe where the man of body kind 1 wears a blue one.
inline constexpr uint16_t kTransformedRobeColour = 0xA94F;  // (170, 40, 120)

// The grown men's and women's figures (every layered body kind the sample data draws), w x h at full size: as
// tall as a man, the height the client's name plates and marks over a man are placed for (the town shows
// three quarters of it). Their frames' bottom rows stand on the man's point.
inline constexpr int kManFigureWidth = 40, kManFigureHeight = 108;

}  // namespace sampledata
