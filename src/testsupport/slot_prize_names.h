// The names the sample items of the prize-ring slot machine carry, shared by the sample data (which names the
// items and their ring pictures) and the loopback test server (whose collect line names the prize): the six
// weapons of group A with their three grades, group B's gear and pills, and group C's prizes with the twenty
// bundled tools. 28168, 28173 and 28202 are the quiz prizes the contest's sample items name first.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testkit {

inline const std::vector<std::pair<uint16_t, std::string>>& SlotPrizeNames() {
  static const std::vector<std::pair<uint16_t, std::string>> names = [] {
    std::vector<std::pair<uint16_t, std::string>> n = {
        {34110, "青龙剑"},       {34130, "白虎刀"},     {34150, "朱雀扇"},     {34170, "玄武棍"},   {34190, "麒麟枪"},
        {34210, "凤凰弓"},       {34350, "金丝软甲"},   {34310, "护心镜"},     {34330, "虎皮靴"},   {34230, "翡翠玉佩"},
        {34270, "紫金冠"},       {34290, "龙鳞护腕"},   {34250, "碧玉戒指"},   {28292, "大还丹"},   {28286, "九花玉露丸"},
        {28296, "天王补心丹"},   {28303, "黑玉断续膏"}, {28308, "雪参丸"},     {28307, "清心散"},   {28301, "小还丹"},
        {58181, "记忆天书(空)"}, {28170, "千年人参"},   {28205, "赤芝"},       {28168, "智力奖品丙"},
        {58383, "乾坤袋"},       {31081, "烟火"},       {28202, "智力奖品戊"}, {28291, "蟠桃"},     {28172, "天山雪蛤"},
        {44015, "藏宝图"},       {28285, "菩提子"},     {28173, "智力奖品丁"}};
    // Group A's graded weapons: 34361..34363 are the sword's grades, 34381.. the sabre's, and so on.
    const char* const weapons[6] = {"青龙剑", "白虎刀", "朱雀扇", "玄武棍", "麒麟枪", "凤凰弓"};
    const char* const grades[3] = {"上品", "精品", "极品"};
    for (int w = 0; w < 6; ++w)
      for (int g = 0; g < 3; ++g) n.emplace_back(static_cast<uint16_t>(34361 + 20 * w + g), std::string(grades[g]) + weapons[w]);
    // The bundled tools 45421..45440: four makes of pick, axe, rod, sickle and hoe.
    const char* const tools[5] = {"铁镐", "铁斧", "鱼竿", "镰刀", "锄头"};
    const char* const makes[4] = {"", "精制", "上等", "特制"};
    for (int i = 0; i < 20; ++i) n.emplace_back(static_cast<uint16_t>(45421 + i), std::string(makes[i / 5]) + tools[i % 5]);
    return n;
  }();
  return names;
}

// The prize's name, or empty for a code of no prize.
inline std::string SlotPrizeName(uint16_t code) {
  for (const auto& [c, name] : SlotPrizeNames())
    if (c == code) return name;
  return {};
}

}  // namespace testkit
