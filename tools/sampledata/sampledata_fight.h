// The sample fight's colours, shared with the tests that look for them on the screen.
#pragma once

#include <cstdint>
#include <string>

namespace sampledata {

constexpr uint16_t kSampleWolfBody = 0x7B2A;  // the wolf's fur (NPC figure 1)
constexpr uint16_t kSampleWolfDark = 0x3985;  // its back line, ear, tail and legs
// The figure every player wears in the field battle (look 42103): a man whose robe and sleeves are of the
// body colour, his face and hands of the skin colour.
constexpr int32_t kSampleFieldBattleFigure = 42103;
constexpr uint16_t kSampleFieldBattleBody = 0xA81F;
constexpr uint16_t kSampleFieldBattleSkin = 0xEDF0;

// The field battle's scene map (scene 9605, 4800 x 2400): the ground picture "b9605ground" of "map\scene.mrg"
// is a tile kFieldGroundTile square laid over the whole map.
constexpr int kFieldSceneWidth = 4800, kFieldSceneHeight = 2400, kFieldGroundTile = 480;
inline constexpr const char* kFieldGroundPicture = "b9605ground";

// The wolf's figure file (its walking, standing and striking files are alike): eight directions of four
// frames, standing in the lower half of the cell it is drawn on.
std::string SampleWolfFigureFile();

}  // namespace sampledata
