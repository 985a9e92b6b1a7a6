// The service windows' sample content: the icons of the sample town's goods that the mall, the login calendar,
// the item exchange and the card window list, by the colours the end-to-end tests look for.
#pragma once

#include <cstdint>

namespace sampledata {

// Each icon is a framed square of its colour with a character of the item's name in white.
struct TServiceGoodsIcon {
  uint16_t code, icon, colour;
  char32_t glyph;
};
inline constexpr TServiceGoodsIcon kServiceGoodsIcons[] = {
    {13015, 9401, 0x8A22, U'鞋'},  // 草鞋
    {22002, 9402, 0xB104, U'药'},  // 金创药
    {22003, 9403, 0x2A7C, U'丹'},  // 回气丹
    // The mall's further goods (kMallGoods), so that each of its pages lists ten.
    {22101, 9421, 0x9A46, U'还'}, {22102, 9422, 0x7A08, U'大'}, {22103, 9423, 0x2C89, U'清'},
    {22104, 9424, 0xA2C8, U'络'}, {22105, 9425, 0xC1A6, U'血'}, {22106, 9426, 0x5A2E, U'命'},
    {22107, 9427, 0x3B24, U'毒'}, {22108, 9428, 0x8B0C, U'九'},
    {11101, 9430, 0x7BCF, U'铁'}, {11102, 9431, 0x5AAF, U'钢'},
    {11103, 9432, 0x2E5B, U'青'}, {11104, 9433, 0xA514, U'柳'}, {11105, 9434, 0x9260, U'砍'},
    {11106, 9435, 0x4A69, U'枪'}, {11107, 9436, 0x8410, U'棍'}, {11108, 9437, 0x6A4D, U'鞭'},
    {11109, 9438, 0x3186, U'匕'},
};

// The goods the mall sells besides the town's own (code, kind, name, what it is for, price), in the order of its
// pages: the salves and pills (medicine, kind 18), then the weapons.
struct TMallGoods {
  uint16_t code;
  uint8_t kind;
  const char* name;
  const char* text;
};
inline constexpr TMallGoods kMallGoods[] = {
    {22101, 18, "小还丹", "服用后能恢复少许气血。"},     {22102, 18, "大还丹", "服用后能恢复大量气血。"},
    {22103, 18, "清心散", "服用后能恢复精神。"},         {22104, 18, "活络丹", "服用后舒筋活络，恢复体力。"},
    {22105, 18, "止血散", "敷在伤口上能止血疗伤。"},     {22106, 18, "续命丹", "危急时服用，能保住性命。"},
    {22107, 18, "解毒丹", "服用后能解去身上的毒。"},     {22108, 18, "九转丹", "炼制九转的灵丹，恢复全部气血。"},
    {11101, 1, "铁剑", "铁打的长剑，初学剑法者用。"},   {11102, 1, "钢剑", "精钢打造的长剑。"},
    {11103, 1, "青锋剑", "剑身泛青光的好剑。"},         {11104, 1, "柳叶刀", "刀身细长如柳叶的单刀。"},
    {11105, 1, "大砍刀", "厚背宽刃的大刀。"},           {11106, 1, "长枪", "丈二长的红缨枪。"},
    {11107, 1, "铁棍", "齐眉高的熟铁棍。"},             {11108, 1, "钢鞭", "节节相连的钢鞭。"},
    {11109, 1, "匕首", "贴身藏用的短匕。"},
};

// The card album the service accounts carry: used from the bag, it opens the card window.
inline constexpr uint16_t kCardAlbumItem = 54200;
// The body of the card window's grid cells ("Box001"), where the carried cards are laid.
inline constexpr uint16_t kCardCellColour = 0x18C3;

}  // namespace sampledata
