// The sample fight's colours, shared with the tests that look for them on the screen.
#pragma once

#include <cstdint>
#include <string>

namespace sampledata {

constexpr uint16_t kSampleWolfBody = 0x7B2A;  // the wolf's fur (NPC figure 1)
constexpr uint16_t kSampleWolfDark = 0x3985;  // its back line, ear, tail and legs
// The beasts that join the fights of "fightwar" and "fightform": a grey wolf (NPC 518, figure 2) on the
// wolf's side, shaped as the wolf in its own fur, and the own man's hound (NPC 43010, figure 3) on four legs.
constexpr uint16_t kSampleGreyWolfBody = 0x9CD3;
constexpr uint16_t kSampleGreyWolfDark = 0x4A49;
constexpr uint16_t kSampleHoundBody = 0xC3A0;
constexpr uint16_t kSampleHoundDark = 0x6180;
inline constexpr const char* kSampleGreyWolfName = "灰狼";
inline constexpr const char* kSampleHoundName = "猎犬";
// The body a knocked-out combatant leaves on his cell (the fallen marker "bone" of "FightPic\FightPic.mrg", four
// looks of 160 x 72): in the first two a man lying on his back in a grey robe, his head toward the cell's left
// corner (the second the other way), in a pool of blood.
constexpr uint16_t kSampleFallenRobe = 0x5A90;
constexpr uint16_t kSampleFallenBlood = 0x7882;
// The last two looks: a wolf lying on its side in its blood, in a fur of its own (a shade darker than the
// standing wolf's, so the two are told apart).
constexpr uint16_t kSampleFallenWolfFur = 0x6AC8;
constexpr uint16_t kSampleFallenWolfDark = 0x3164;
// The pointer marker "arrow1" over the fighter under the pointer or in the aimed area: an arrow pointing down,
// green over the own side, red over the others.
constexpr uint16_t kSampleOwnArrow = 0x2F06;
constexpr uint16_t kSampleOtherArrow = 0xE1A4;
// The dark plate of the gains box "Table6a" shown after a won fight.
constexpr uint16_t kSampleGainsPlate = 0x2945;
// The frames of every direction of the sample fight figures: the battle steps a walking or striking figure
// through frames 0..7.
constexpr int kSampleFigureFrames = 8;
// The figure every player wears in the field battle (look 42103): a man whose robe and sleeves are of the
// body colour, his face and hands of the skin colour.
constexpr int32_t kSampleFieldBattleFigure = 42103;
constexpr uint16_t kSampleFieldBattleBody = 0xA81F;
constexpr uint16_t kSampleFieldBattleSkin = 0xEDF0;

// The field battle's scene map (scene 9605, 4800 x 2400): the ground picture "b9605ground" of "map\scene.mrg"
// is a tile kFieldGroundTile square laid over the whole map.
constexpr int kFieldSceneWidth = 4800, kFieldSceneHeight = 2400, kFieldGroundTile = 480;
inline constexpr const char* kFieldGroundPicture = "b9605ground";

// The wolf's figure file (its walking, standing and striking files are alike): eight directions of
// kSampleFigureFrames frames of a wolf reared on its hind legs, as tall as a man, its feet in the lower half of
// the cell it is drawn on and the middle of its fur right over that cell; in the given fur and dark colours.
std::string SampleWolfFigureFile(uint16_t body = kSampleWolfBody, uint16_t dark = kSampleWolfDark);
// The hound's figure file: a beast on four legs, 60 x 34, in the hound's colours.
std::string SampleHoundFigureFile();

}  // namespace sampledata
