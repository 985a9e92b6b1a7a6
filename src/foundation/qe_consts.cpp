#include "foundation/qe_consts.h"

#include <initializer_list>

const std::array<uint8_t, kSchoolCount> SchoolIds = {25, 36, 32, 26, 33, 21, 22, 10, 11,
                                                     12, 15, 19, 23, 27, 14, 13, 101};
const std::array<const char*, 12> DoubleHourNames = {"子", "丑", "寅", "卯", "辰", "巳",
                                                     "午", "未", "申", "酉", "戌", "亥"};

const std::array<const char*, kSchoolCount> SchoolNames = {
    "古墓派", "灵鹫宫", "血刀门", "丐帮",   "星宿派",   "桃花岛", "明教",   "少林派",  "武当派",
    "峨嵋派", "华山派", "恒山派", "全真教", "大理段氏", "昆仑派", "逍遥派", "江湖武学"};

std::array<ContestBannedRow, kContestBannedRowCount> ContestBannedRows;

namespace {

// Book ranges: keys from..to map element by element onto value, value + 1, ...
struct BookRange {
  uint16_t from, to, value;
};
constexpr BookRange kBooks[] = {
    {33553, 33557, 57237}, {33624, 33635, 57242}, {33742, 33742, 57254}, {33788, 33813, 57255},
    {57701, 57701, 57001}, {57702, 57702, 57004}, {57703, 57714, 57007}, {57715, 57720, 57021},
    {57721, 57721, 57040}, {57722, 57722, 57043}, {57723, 57724, 57045}, {57725, 57726, 57048},
    {57727, 57729, 57051}, {57730, 57730, 57062}, {57731, 57732, 57065}, {57733, 57734, 57068},
    {57735, 57735, 57071}, {57736, 57736, 57074}, {57737, 57737, 57169}, {57738, 57745, 57075},
    {57746, 57748, 57084}, {57749, 57750, 57094}, {57751, 57752, 57097}, {57753, 57754, 57101},
    {57755, 57759, 57104}, {57760, 57761, 57111}, {57762, 57765, 57114}, {57766, 57768, 57119},
    {57769, 57769, 57123}, {57770, 57772, 57170}, {57773, 57777, 57124}, {57778, 57781, 57131},
    {57782, 57782, 57136}, {57783, 57783, 57138}, {57784, 57785, 57140}, {57786, 57791, 57143},
    {57792, 57792, 57150}, {57793, 57797, 57152}, {57798, 57798, 57158}, {57799, 57800, 57161},
    {57801, 57802, 57164}, {57803, 57803, 57168}, {57804, 57804, 57002}, {57805, 57806, 57005},
    {57807, 57808, 57019}, {57809, 57811, 57028}, {57812, 57812, 57033}, {57813, 57813, 57036},
    {57814, 57815, 57041}, {57816, 57816, 57044}, {57817, 57817, 57047}, {57818, 57818, 57050},
    {57819, 57819, 57064}, {57820, 57820, 57067}, {57821, 57821, 57070}, {57822, 57823, 57072},
    {57824, 57825, 57090}, {57826, 57826, 57173}, {57827, 57827, 57096}, {57828, 57828, 57103},
    {57829, 57830, 57109}, {57831, 57835, 57174}, {57836, 57836, 57129}, {57837, 57837, 57139},
    {57838, 57838, 57142}, {57839, 57839, 57149}, {57840, 57854, 57179}, {57855, 57855, 57151},
    {57856, 57856, 57157}, {57858, 57860, 57194}, {57862, 57900, 57198},
};

constexpr uint16_t kUnexchangeable[] = {57003, 57027, 57031, 57032, 57034, 57035, 57037, 57038, 57039,
                                        57055, 57056, 57057, 57058, 57059, 57060, 57087, 57088, 57089,
                                        57092, 57093, 57113, 57122, 57130, 57137, 57159, 57160, 57163};

// The contest table is filled when the program starts.
const bool g_filledAtStart = (FillContestBannedRows(), true);

}  // namespace

uint16_t ItemCodeOfValue(int32_t value) { return static_cast<uint16_t>(static_cast<uint32_t>(value) & 0xFFFF); }

bool IsUnexchangeableManual(uint16_t code) {
  for (uint16_t c : kUnexchangeable)
    if (c == code) return true;
  return false;
}

uint16_t ManualOfBook(uint16_t code) {
  for (const BookRange& r : kBooks)
    if (code >= r.from && code <= r.to) return static_cast<uint16_t>(r.value + (code - r.from));
  return 0;
}

bool IsEquipSlotNumber(int32_t number) { return number >= 1 && number <= 9; }

int SchoolIndexOfId(int32_t id) {
  if (id == 0) return 0;
  for (int k = 0; k < kSchoolCount; ++k)
    if (SchoolIds[static_cast<size_t>(k)] == id) return k + 1;
  return 0;
}

void SchoolNameOfId(int32_t id, std::string& name) { name = SchoolNameOfId(id); }

std::string SchoolNameOfId(int32_t id) {
  const int k = SchoolIndexOfId(id);
  return k == 0 ? std::string() : std::string(SchoolNames[static_cast<size_t>(k - 1)]);
}

int ServerBand(int32_t number) {
  if (number < 1 || number > 400) return 0;
  return (number - 1) / 100 + 1;
}

void AddContestBannedCode(int row, int32_t code) {
  if (row < 1 || row > kContestBannedRowCount) return;
  ContestBannedRow& r = ContestBannedRows[static_cast<size_t>(row - 1)];
  r.codes.push_back(code);
  r.count = static_cast<int32_t>(r.codes.size());
}

void FillContestBannedRows() {
  for (auto& r : ContestBannedRows) r = ContestBannedRow{};
  const std::initializer_list<int32_t> rows[16] = {
      {24064, 24116}, {24067, 24119}, {24069, 24121}, {24070, 24122, 24127}, {24068, 24120}, {24108, 24123},
      {24109, 24124}, {24060, 24112}, {24061, 24113}, {24062, 24114},        {24065, 24117}, {24066, 24118},
      {24063, 24115}, {24110, 24125}, {24111, 24126}, {24128, 24129}};
  for (int row = 1; row <= 16; ++row)
    for (int32_t code : rows[row - 1]) AddContestBannedCode(row, code);
}
