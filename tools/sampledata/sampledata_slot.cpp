// Sample pictures of the prize-ring slot machine: the machine's panel, its three option strips (two halves
// each), the start button, the lit-cell frame, the double-up lamp, the ornament and one prize picture per
// prize code of the three groups (a tile coloured by the code with the prize's name); the item records of the prizes that no other
// topic names, so that the prize choice's rows read as the prizes they are.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "features/lottery/qe_slotmachine.h"
#include "sample_pictures.h"
#include "sampledata.h"
#include "sampledata_labels.h"

namespace sampledata {
namespace {

// A strip of two halves: half 1 lit, half 2 dim.
std::string Strip(uint16_t lit, uint16_t dim) {
  const int w = 184, h = 41;
  std::vector<uint16_t> px(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[static_cast<size_t>(y) * w + x] = x < 92 ? lit : dim;
  return testkit::PlainPicEntryBytes(w, h, px);
}

// The prize's name on its cell, three characters a line, in white on the dark tile.
void DrawSlotCellName(SamplePicture& cell, const std::u32string& name) {
  const int lines = std::min(3, static_cast<int>((name.size() + 2) / 3));
  for (int i = 0; i < lines; ++i) {
    const std::u32string line = name.substr(static_cast<size_t>(3 * i), 3);
    DrawLabelText(cell, (cell.width - LabelWidth(line)) / 2, (cell.height - 16 * lines) / 2 + 16 * i, line, 0xFFFF, 2,
                  2, cell.width - 2, cell.height - 2);
  }
}

// The prizes' names: the six weapons of group A with their three grades, group B's gear and pills, and
// group C's prizes with the twenty bundled tools.
std::vector<std::pair<uint16_t, std::string>> PrizeNames() {
  std::vector<std::pair<uint16_t, std::string>> names = {
      {34110, "青龙剑"},     {34130, "白虎刀"},     {34150, "朱雀扇"},   {34170, "玄武棍"},   {34190, "麒麟枪"},
      {34210, "凤凰弓"},     {34350, "金丝软甲"},   {34310, "护心镜"},   {34330, "虎皮靴"},   {34230, "翡翠玉佩"},
      {34270, "紫金冠"},     {34290, "龙鳞护腕"},   {34250, "碧玉戒指"}, {28292, "大还丹"},   {28286, "九花玉露丸"},
      {28296, "天王补心丹"}, {28303, "黑玉断续膏"}, {28308, "雪参丸"},   {28307, "清心散"},   {28301, "小还丹"},
      {58181, "记忆天书(空)"}, {28170, "千年人参"}, {28205, "赤芝"},     {28168, "何首乌"},   {58383, "乾坤袋"},
      {31081, "烟火"},       {28202, "雪莲"},       {28291, "蟠桃"},     {28172, "天山雪蛤"}, {44015, "藏宝图"},
      {28285, "菩提子"},     {28173, "龙涎香"}};
  // Group A's graded weapons: 34361..34363 are the sword's grades, 34381.. the sabre's, and so on.
  const char* const weapons[6] = {"青龙剑", "白虎刀", "朱雀扇", "玄武棍", "麒麟枪", "凤凰弓"};
  const char* const grades[3] = {"上品", "精品", "极品"};
  for (int w = 0; w < 6; ++w)
    for (int g = 0; g < 3; ++g)
      names.emplace_back(static_cast<uint16_t>(34361 + 20 * w + g), std::string(grades[g]) + weapons[w]);
  // The bundled tools 45421..45440: four makes of pick, axe, rod, sickle and hoe.
  const char* const tools[5] = {"铁镐", "铁斧", "鱼竿", "镰刀", "锄头"};
  const char* const makes[4] = {"", "精制", "上等", "特制"};
  for (int i = 0; i < 20; ++i)
    names.emplace_back(static_cast<uint16_t>(45421 + i), std::string(makes[i / 5]) + tools[i % 5]);
  return names;
}

}  // namespace

std::vector<std::u32string> SlotCellWords() {
  std::vector<std::u32string> words;
  for (const auto& [code, name] : PrizeNames()) words.push_back(FromGbk(name));
  return words;
}

namespace {

void AddSlotContent(SampleFolder& f) {
  for (const auto& [code, name] : PrizeNames()) {
    bool named = false;
    for (const ItemRecord& r : f.items) named = named || r.Code == code;
    if (!named) f.items.push_back(SampleItem(code, 30, name, name + "：拉霸奖品"));
  }
  testkit::MrgBuilder& menu = f.Archive("pic/menu.mrg");
  menu.Add("LabaForm", FramedPanel(522, 480, 0x3186, 0x738E, 0x0841));
  menu.Add("LabaB1", Strip(0xFEA0, 0x8C40));
  menu.Add("LabaB2", Strip(0x07FF, 0x0410));
  menu.Add("LabaB3", Strip(0xF81F, 0x8010));
  menu.Add("LabaB4", FramedPanel(40, 40, 0xF800, 0xFC10, 0x7800));
  menu.Add("LabaB5", FramedPanel(64, 64, 0, 0xFFE0, 0xFFE0));  // hollow: the cell shows through
  menu.Add("LabaB6", FramedPanel(100, 49, 0xFFFF, 0xFFE0, 0x8410));
  menu.Add("LabaB8", FramedPanel(40, 20, 0xFD20, 0xFFE0, 0x8200));
  for (int g = 0; g < 3; ++g)
    for (uint16_t code : SlotPrizeGroup(g)) {
      const std::string name = "Lab" + std::to_string(code);
      if (menu.Has(name)) continue;
      const uint16_t body = static_cast<uint16_t>(0x2104 + (code * 0x0841u) % 0x6000u);
      SamplePicture cell = FramedPanelPicture(56, 56, body, 0xC618, 0x0841);
      for (const auto& [named, text] : PrizeNames())
        if (named == code) DrawSlotCellName(cell, FromGbk(text));
      menu.Add(name, testkit::PlainPicEntryBytes(cell.width, cell.height, cell.pixels));
    }
}

const TSampleRegistration kSlot("slot", AddSlotContent);

}  // namespace
}  // namespace sampledata
