#include "foundation/qe_figrules.h"

#include <span>

#include "platform/clock.h"

namespace {

struct Offset {
  int16_t dx = 0;
  int16_t dy = 0;
};

// ---------------------------------------------------------------------------------------------------------
// Placement rules of whole figures.

enum class FrameRule : uint8_t { Keep, Zero, Mod, NineWhenMoving };
enum class OffsetPick : uint8_t { Always, WhenAction23, WhenAction1 };

struct AdjustRow {
  int32_t lo, hi;
  int8_t action;     // -1 kept
  int8_t direction;  // -1 kept
  FrameRule frame;
  int8_t mod;        // for FrameRule::Mod
  bool scaled;       // offsets are scaled to three quarters when not full size
  bool placed;       // fixed object: no shadow and no mark
  Offset offset;     // the offset when the incoming action does not select alt
  OffsetPick pick;
  Offset alt;
  int8_t animMod;    // animated objects: the counter's modulus (0: not animated)
};

constexpr AdjustRow Shift(int32_t lo, int32_t hi, int16_t dx, int16_t dy) {
  return {lo, hi, -1, -1, FrameRule::Keep, 0, true, false, {dx, dy}, OffsetPick::Always, {}, 0};
}
constexpr AdjustRow Fixed(int32_t lo, int32_t hi, int16_t dx = 0, int16_t dy = 0) {
  return {lo, hi, 4, 0, FrameRule::Zero, 0, true, true, {dx, dy}, OffsetPick::Always, {}, 0};
}
// Attackers showing the attack set; alt is the offset when the incoming action is 2 or 3.
constexpr AdjustRow Attack23(int32_t lo, int32_t hi, Offset alt, Offset other) {
  return {lo, hi, 3, 0, FrameRule::NineWhenMoving, 0, false, true, other, OffsetPick::WhenAction23, alt, 0};
}
// alt is the offset when the incoming action is 1.
constexpr AdjustRow Attack1(int32_t lo, int32_t hi, Offset alt, Offset other) {
  return {lo, hi, 3, 0, FrameRule::NineWhenMoving, 0, false, true, other, OffsetPick::WhenAction1, alt, 0};
}
constexpr AdjustRow AttackAny(int32_t lo, int32_t hi, int16_t dx, int16_t dy) {
  return {lo, hi, 3, 0, FrameRule::NineWhenMoving, 0, false, true, {dx, dy}, OffsetPick::Always, {}, 0};
}
constexpr AdjustRow Other(int32_t lo, int32_t hi, int8_t action, int8_t direction, FrameRule frame, int8_t mod,
                          int16_t dx = 0, int16_t dy = 0) {
  return {lo, hi, action, direction, frame, mod, false, false, {dx, dy}, OffsetPick::Always, {}, 0};
}
constexpr AdjustRow Animated(int32_t lo, int32_t hi, int8_t mod) {
  return {lo, hi, 4, 0, FrameRule::Zero, 0, false, true, {}, OffsetPick::Always, {}, mod};
}

// First matching row wins: the fixed objects' own offsets come before their ranges.
constexpr AdjustRow kAdjustRows[] = {
    // Anchor offsets only.
    Shift(20500, 20500, 0, 33), Shift(20501, 20501, 0, 56), Shift(20502, 20502, 0, 25), Shift(20504, 20505, 0, 25),
    Shift(20503, 20503, 0, 27), Shift(20506, 20506, 0, 67), Shift(20507, 20508, 0, 80), Shift(20512, 20513, 0, 80),
    Shift(20516, 20516, 0, 80), Shift(20509, 20509, 0, 40), Shift(20514, 20514, 0, 40), Shift(20517, 20517, 0, 40),
    Shift(20510, 20511, 0, 15), Shift(20515, 20515, 0, 15), Shift(20518, 20518, 0, 15),
    // Fixed objects with an offset of their own.
    Fixed(41001, 41001, 10, 10), Fixed(41002, 41002, 0, -10), Fixed(41003, 41003, -5, 5), Fixed(41006, 41006, -5, 5),
    Fixed(41004, 41004, -5, -5), Fixed(41007, 41007, 10, 5), Fixed(41012, 41012, 10, 5), Fixed(41029, 41029, 10, 5),
    Fixed(41008, 41008, -15, 10), Fixed(41009, 41009, 10, -20), Fixed(41010, 41010, -5, 10),
    Fixed(41011, 41011, 0, -5), Fixed(41013, 41013, 0, 5), Fixed(41015, 41015, 10, -10), Fixed(41048, 41048, 10, -10),
    Fixed(41025, 41025, 40, 0), Fixed(41093, 41093, 18, 20), Fixed(41200, 41200, 0, -40),
    Fixed(41026, 41026, 67, 5), Fixed(41027, 41027, 18, 5), Fixed(41028, 41028, 6, -40), Fixed(41040, 41040, 15, -38),
    Fixed(41041, 41041, 25, -35), Fixed(41044, 41044, 20, -20), Fixed(41045, 41045, 32, -10),
    Fixed(41046, 41046, 0, -33), Fixed(41049, 41049, 5, 2), Fixed(41055, 41055, 5, 33), Fixed(41061, 41061, 10, 0),
    Fixed(41062, 41062, 0, 12), Fixed(41180, 41181, -18, -26),
    // Fixed objects.
    Fixed(41001, 41050), Fixed(41055, 41055), Fixed(41058, 41075), Fixed(41087, 41093), Fixed(41096, 41181),
    Fixed(41195, 41291), Fixed(41295, 41377), Fixed(43001, 43999), Fixed(65001, 65009),
    // Attackers.
    Attack23(41051, 41051, {2, -10}, {-45, -13}), Attack23(41052, 41052, {-20, -52}, {-62, -91}),
    Attack23(41053, 41053, {-6, -49}, {-52, -81}), Attack23(41054, 41054, {36, -14}, {-12, -72}),
    Attack23(41056, 41056, {6, -34}, {-44, -95}), Attack23(41292, 41294, {0, 0}, {0, 0}),
    Attack1(41391, 41391, {-165, -240}, {-105, -220}), Attack1(41394, 41394, {-165, -240}, {-105, -220}),
    Attack1(41397, 41397, {-165, -240}, {-105, -220}), Attack1(41392, 41392, {-105, -150}, {-85, -100}),
    Attack1(41395, 41395, {-105, -150}, {-85, -100}), Attack1(41398, 41398, {-105, -150}, {-85, -100}),
    Attack1(41393, 41393, {-150, -200}, {-100, -150}), Attack1(41396, 41396, {-150, -200}, {-100, -150}),
    Attack1(41399, 41399, {-150, -200}, {-100, -150}),
    AttackAny(44001, 44001, -55, -65), AttackAny(44006, 44006, -55, -65), AttackAny(44011, 44011, -55, -65),
    AttackAny(44002, 44002, -40, -60), AttackAny(44007, 44007, -40, -60), AttackAny(44012, 44012, -40, -60),
    AttackAny(44003, 44003, -40, -65), AttackAny(44008, 44008, -40, -65), AttackAny(44013, 44013, -40, -65),
    AttackAny(44004, 44004, -40, -80), AttackAny(44009, 44009, -40, -80), AttackAny(44014, 44014, -40, -80),
    AttackAny(44005, 44005, -45, -150), AttackAny(44010, 44010, -45, -150), AttackAny(44015, 44015, -45, -150),
    AttackAny(44016, 44022, 0, 0), AttackAny(44076, 44091, 0, 0),
    AttackAny(44023, 44023, -20, -195), AttackAny(44028, 44028, -20, -195),
    AttackAny(44024, 44024, -20, -225), AttackAny(44029, 44029, -20, -225),
    AttackAny(44025, 44025, -5, -221), AttackAny(44030, 44030, -5, -221),
    AttackAny(44026, 44026, -20, -122), AttackAny(44027, 44027, -20, -165),
    AttackAny(44031, 44031, -30, -80), AttackAny(44036, 44036, -30, -80), AttackAny(44041, 44041, -30, -80),
    AttackAny(44032, 44032, -30, -85), AttackAny(44037, 44037, -30, -85), AttackAny(44042, 44042, -30, -85),
    AttackAny(44033, 44034, -30, -100), AttackAny(44038, 44039, -30, -100), AttackAny(44043, 44044, -30, -100),
    AttackAny(44035, 44035, -50, -120), AttackAny(44040, 44040, -50, -120), AttackAny(44045, 44045, -50, -120),
    AttackAny(44046, 44046, -50, -110), AttackAny(44048, 44051, -50, -110), AttackAny(44053, 44056, -50, -110),
    AttackAny(44058, 44060, -50, -110),
    AttackAny(44047, 44047, -65, -110), AttackAny(44052, 44052, -65, -110), AttackAny(44057, 44057, -65, -110),
    AttackAny(44061, 44075, -120, -120),
    // Other rules.
    Other(20601, 20609, -1, -1, FrameRule::Mod, 4),
    Other(41057, 41057, 3, 0, FrameRule::Keep, 0), Other(41182, 41191, 3, 0, FrameRule::Keep, 0),
    Other(41076, 41076, 3, 0, FrameRule::Mod, 20), Other(41078, 41078, 3, 0, FrameRule::Mod, 20),
    Other(41077, 41077, 3, 0, FrameRule::Mod, 4), Other(41079, 41079, 3, 0, FrameRule::Mod, 4),
    Other(41192, 41192, 3, 0, FrameRule::Keep, 0, 0, 31), Other(41193, 41193, 3, 0, FrameRule::Keep, 0, 0, 51),
    Other(41194, 41194, 3, 0, FrameRule::Keep, 0, 0, 55),
    Other(41378, 41390, 2, 0, FrameRule::Zero, 0),
    Other(42004, 42006, 1, 0, FrameRule::Mod, 6), Other(42017, 42017, 1, 0, FrameRule::Mod, 2),
    Other(42018, 42023, 1, 0, FrameRule::Mod, 3), Other(42024, 42024, 1, 0, FrameRule::Mod, 4),
    Other(66002, 66004, 4, 0, FrameRule::Zero, 0),
    // Animated objects.
    Animated(42001, 42003, 12), Animated(42007, 42010, 12), Animated(42011, 42014, 16),
};

template <typename Row>
const Row* FindRow(std::span<const Row> rows, int32_t figure) {
  for (const Row& r : rows)
    if (figure >= r.lo && figure <= r.hi) return &r;
  return nullptr;
}

bool gAnimStamped = false;
uint32_t gAnimStamp = 0;

// ---------------------------------------------------------------------------------------------------------
// Frame counts.

enum class ActionSel : uint8_t { Any, Attack, Walk, NotWalkOrAttack };

struct FrameCountRow {
  ActionSel sel;
  int32_t lo, hi;
  int8_t count;
};

constexpr bool Matches(ActionSel sel, int32_t action) {
  switch (sel) {
    case ActionSel::Any: return true;
    case ActionSel::Attack: return action == 3;
    case ActionSel::Walk: return action == 1;
    case ActionSel::NotWalkOrAttack: return action != 1 && action != 3;
  }
  return false;
}

#define A20(lo, hi) {ActionSel::Attack, lo, hi, 20}
constexpr FrameCountRow kFrameCountRows[] = {
    A20(10001, 10001), A20(10014, 10014), A20(10021, 10024), A20(10050, 10050), A20(10054, 10054),
    A20(10056, 10056), A20(10060, 10061), A20(10066, 10066), A20(10071, 10071), A20(10073, 10073),
    A20(10086, 10086), A20(10089, 10089), A20(10097, 10097), A20(10101, 10102), A20(10108, 10108),
    A20(10110, 10112), A20(10114, 10114), A20(10116, 10120), A20(10126, 10128), A20(10135, 10135),
    A20(10139, 10140), A20(10142, 10143), A20(10146, 10146), A20(10149, 10149), A20(10155, 10155),
    A20(10166, 10168), A20(10176, 10176), A20(10179, 10179), A20(10189, 10191), A20(10207, 10207),
    A20(10215, 10217), A20(10219, 10219), A20(10221, 10221), A20(10223, 10223), A20(10225, 10225),
    A20(10233, 10233), A20(10237, 10237), A20(10240, 10240), A20(10253, 10254), A20(10258, 10258),
    A20(10264, 10264), A20(10271, 10271), A20(10295, 10295), A20(10301, 10303), A20(10308, 10309),
    A20(10312, 10312), A20(10315, 10315), A20(10320, 10320), A20(10327, 10327), A20(10330, 10330),
    A20(10332, 10332), A20(10335, 10335), A20(10340, 10340), A20(10344, 10344), A20(10346, 10346),
    A20(10348, 10348), A20(10351, 10352), A20(10354, 10354), A20(10356, 10356), A20(10358, 10358),
    A20(10361, 10361), A20(10365, 10365), A20(10368, 10370), A20(10377, 10377), A20(10382, 10382),
    A20(10385, 10385), A20(10387, 10388), A20(10410, 10413), A20(10415, 10415),
    {ActionSel::Attack, 10674, 10674, 11}, {ActionSel::Attack, 10675, 10675, 13},
    {ActionSel::Attack, 10676, 10677, 14}, {ActionSel::Attack, 20714, 20714, 17},
    {ActionSel::Attack, 41051, 41054, 10}, {ActionSel::Attack, 41056, 41056, 10},
    {ActionSel::Attack, 41292, 41294, 10}, {ActionSel::Attack, 41391, 41399, 10},
    {ActionSel::Attack, 44001, 44091, 10}, {ActionSel::Attack, 44092, 44092, 19},
    {ActionSel::Attack, 44095, 44095, 19}, {ActionSel::Attack, 44093, 44094, 12},
    {ActionSel::Attack, 44096, 44096, 15},
    {ActionSel::Walk, 20712, 20712, 12}, {ActionSel::Walk, 41051, 41054, 10}, {ActionSel::Walk, 41056, 41056, 10},
    {ActionSel::Walk, 41292, 41294, 10}, {ActionSel::Walk, 41391, 41399, 10}, {ActionSel::Walk, 44001, 44092, 10},
    {ActionSel::NotWalkOrAttack, 41051, 41054, 10}, {ActionSel::NotWalkOrAttack, 41056, 41056, 10},
    {ActionSel::NotWalkOrAttack, 41292, 41294, 10}, {ActionSel::NotWalkOrAttack, 41391, 41399, 10},
    {ActionSel::NotWalkOrAttack, 44001, 44093, 10},
};
#undef A20

// ---------------------------------------------------------------------------------------------------------
// Placement before drawing.

enum class DirRule : uint8_t { Keep, Half, Zero, TurnBack, Eighth };

struct DirOffsets {
  Offset d[8];
};

struct PlaceRow {
  int32_t lo, hi;
  Offset offset;
  int8_t action;  // -1 kept, else forced
  DirRule dir;
  const DirOffsets* byAction[3];  // when set: the offset by action 1..3 and direction (replaces offset)
};

constexpr DirOffsets k10772{{{0, -20}, {0, -20}, {0, -20}, {0, -20}, {0, -20}, {10, -20}, {10, -30}, {10, -30}}};
constexpr DirOffsets k10778{{{}, {}, {}, {}, {}, {10, 0}, {10, 0}, {10, 0}}};
constexpr DirOffsets k10779{{{}, {}, {}, {}, {6, 0}, {6, 0}, {6, 0}, {6, 0}}};
constexpr DirOffsets k10786Move{{{12, -10}, {8, -5}, {0, 0}, {5, 0}, {5, 0}, {15, 0}, {15, 0}, {15, -5}}};
constexpr DirOffsets k10786Attack{{{-30, 26}, {-10, 36}, {0, 32}, {0, 16}, {0, 16}, {-10, 16}, {-30, 16}, {-30, 16}}};
constexpr DirOffsets k10787Move{{{0, -36}, {0, -36}, {0, -36}, {0, -36}, {0, -36}, {0, -36}, {0, -36}, {0, -36}}};
constexpr DirOffsets kZeroOffsets{};
constexpr DirOffsets k10790{{{-10, -100}, {-10, -90}, {-20, -70}, {-10, -60}, {20, -60}, {20, -60}, {35, -65}, {20, -90}}};

constexpr PlaceRow P(int32_t lo, int32_t hi, int16_t dx, int16_t dy, int8_t action = -1, DirRule dir = DirRule::Keep) {
  return {lo, hi, {dx, dy}, action, dir, {nullptr, nullptr, nullptr}};
}
constexpr PlaceRow PD(int32_t fig, const DirOffsets* a1, const DirOffsets* a2, const DirOffsets* a3) {
  return {fig, fig, {}, -1, DirRule::Keep, {a1, a2, a3}};
}

constexpr PlaceRow kPlaceRows[] = {
    P(10052, 10052, 0, -10), P(10723, 10723, 0, -10), P(10775, 10775, 0, -10), P(10777, 10777, 0, -10),
    P(41141, 41142, 0, -10),
    P(10524, 10525, 0, -20), P(10738, 10738, 0, -20), P(10789, 10789, 0, -20), P(10792, 10792, 0, -20),
    P(41127, 41127, 0, -20),
    P(10540, 10540, 0, 30), P(20607, 20608, 0, 30),
    P(10549, 10549, 0, -110),
    P(10594, 10595, 0, 40), P(20603, 20606, 0, 40), P(41128, 41128, 0, 40),
    P(10664, 10667, 0, 0, 2, DirRule::Half),
    P(10681, 10681, 0, -65), P(10686, 10686, 0, -65), P(10699, 10699, 0, -65), P(10701, 10701, 0, -65),
    P(10707, 10707, 0, -65), P(10710, 10710, 0, -65), P(41145, 41145, 0, -65),
    P(10683, 10683, 0, -80), P(10685, 10685, 0, -80), P(41114, 41114, 0, -80),
    P(10689, 10689, 0, 0, 2, DirRule::Zero), P(10718, 10722, 0, 0, 2, DirRule::Zero),
    P(10691, 10691, 0, 24), P(10696, 10696, 0, 45),
    P(10697, 10697, 0, 60), P(20601, 20602, 0, 60),
    P(10698, 10698, 25, -33),
    P(10700, 10700, 0, 0, -1, DirRule::TurnBack),
    P(10702, 10702, 5, -65), P(10703, 10704, 0, -35), P(10705, 10705, 0, -15),
    P(10706, 10706, 0, -100), P(10791, 10791, 0, -100), P(41140, 41140, 0, -100), P(41148, 41149, 0, -100),
    P(10708, 10708, 10, -71),
    P(10709, 10709, 0, -8, -1, DirRule::TurnBack), P(10711, 10711, 0, -24),
    P(10713, 10713, 0, -7, -1, DirRule::TurnBack), P(10714, 10714, 0, -125, -1, DirRule::TurnBack),
    P(10715, 10715, 0, -33), P(10716, 10716, -47, -115),
    P(10717, 10717, -7, 4, 2, DirRule::Zero),
    P(10724, 10724, -9, -15), P(10725, 10725, -9, -12), P(10726, 10726, -24, -15),
    P(10727, 10727, -18, -15, 2, DirRule::Half), P(10728, 10728, 0, -16, 2, DirRule::Half),
    P(10729, 10729, 0, -5, 2, DirRule::Half), P(10730, 10730, -20, -7, 2, DirRule::Half),
    P(10731, 10731, 2, 7), P(10732, 10732, 0, -12), P(10733, 10733, -6, -31), P(10734, 10734, -3, 2),
    P(10735, 10735, 5, -14), P(10736, 10736, 3, -10), P(10737, 10737, -32, 0), P(10739, 10739, -8, -10),
    P(10740, 10740, 2, -12), P(10741, 10741, 2, 2), P(10742, 10742, 6, -2), P(10743, 10743, 5, -9),
    P(10744, 10744, -13, -4), P(10746, 10746, -14, -15), P(10747, 10747, -6, -9), P(10748, 10748, -11, -59),
    P(10749, 10749, 5, -11), P(10750, 10750, -16, -59), P(10751, 10751, 12, -15), P(10752, 10752, 7, -6),
    P(10753, 10753, 12, -14), P(10754, 10754, 5, -13), P(10755, 10755, -10, -10), P(10756, 10756, -20, -32),
    P(10757, 10760, -19, -32),
    P(10761, 10761, -1, -76, 2, DirRule::Zero), P(10762, 10762, 80, -93, 2, DirRule::Zero),
    P(10763, 10763, 86, -57, 2, DirRule::Zero), P(10764, 10764, -13, -26, 2, DirRule::Zero),
    P(10765, 10765, 14, 94, 2, DirRule::Zero), P(10766, 10766, -100, -20, 2, DirRule::Zero),
    P(10768, 10768, -100, -20, 2, DirRule::Zero), P(10767, 10767, -80, -20, 2, DirRule::Zero),
    P(10769, 10769, -20, -10, 2, DirRule::Zero), P(10770, 10770, -120, -50, 2, DirRule::Zero),
    P(10771, 10771, -140, -40, 2, DirRule::Zero),
    PD(10772, &k10772, &k10772, &k10772),
    P(10776, 10776, 4, -8),
    PD(10778, &k10778, &k10778, &k10778), PD(10779, &k10779, &k10779, &k10779),
    P(10781, 10781, 0, -40), P(20714, 20714, 0, -40),
    PD(10786, &k10786Move, &k10786Move, &k10786Attack),
    PD(10787, &k10787Move, &kZeroOffsets, &k10787Move),
    P(10788, 10788, 0, -50), P(41131, 41132, 0, -50),
    PD(10790, &k10790, &k10790, &k10790),
    P(10793, 10793, 0, 20), P(20609, 20609, 0, 70),
    P(20701, 20701, 0, 15), P(20702, 20702, -4, 3), P(20703, 20703, -7, -9), P(20704, 20704, -13, -1),
    P(20705, 20705, -13, 3), P(20706, 20706, 4, 12),
    P(41116, 41116, 0, -160), P(41119, 41119, 15, -10), P(41120, 41120, -35, -10), P(41121, 41121, -35, -15),
    P(41122, 41122, 0, -120), P(41123, 41126, 0, 50), P(41129, 41130, -30, 60), P(41133, 41133, 0, -150),
    P(41134, 41134, 10, -130), P(41135, 41136, 0, -70), P(41137, 41137, 0, -90), P(41139, 41139, 0, -90),
    P(41138, 41138, 0, -140), P(41143, 41143, 20, -105), P(41144, 41144, 0, -60), P(41146, 41146, 0, -60),
    P(44096, 44096, 0, -60), P(41147, 41147, 20, -60), P(41150, 41150, 10, -60), P(41151, 41151, 10, -40),
    P(41159, 41159, -38, -40),
    P(42015, 42016, 0, 0, -1, DirRule::Half),
    P(44092, 44092, 0, -30), P(44095, 44095, 0, -30),
};

struct Range {
  int32_t lo, hi;
};
// Rows of the placement table that the three-quarter size leaves out (10717 keeps only action and direction).
constexpr Range kSmallPlaceSkipped[] = {
    {10540, 10540}, {10549, 10549}, {10594, 10595}, {10681, 10681}, {10683, 10683}, {10685, 10686},
    {10691, 10691}, {10696, 10716}, {20714, 20714}, {44092, 44092}, {44095, 44096},
};
constexpr int32_t kSmallPlaceActionDirOnly = 10717;

bool InRanges(std::span<const Range> ranges, int32_t v) {
  for (const Range& r : ranges)
    if (v >= r.lo && v <= r.hi) return true;
  return false;
}

void ApplyDirRule(DirRule rule, int32_t& direction) {
  switch (rule) {
    case DirRule::Keep: break;
    case DirRule::Half: direction /= 2; break;
    case DirRule::Zero: direction = 0; break;
    case DirRule::TurnBack: direction = direction == 0 ? 7 : direction - 1; break;
    case DirRule::Eighth: direction /= 8; break;
  }
}

// ---------------------------------------------------------------------------------------------------------
// Underlays.

constexpr Range kNoUnderlay[] = {{10680, 10698}, {10723, 10784}, {10788, 10788}, {10790, 10791}};
constexpr Range kNoRoundShadowSmall[] = {{10546, 10552}, {10568, 10569}, {10589, 10589}, {10614, 10617}};
constexpr Range kNoRoundShadowFull[] = {{10546, 10552}, {10568, 10569}, {10589, 10589}, {10614, 10617},
                                        {10788, 10788}};

struct UnderlayRow {
  int32_t lo, hi;
  UnderlayRule rule;
};
constexpr UnderlayRule SetYRule(int32_t y) { return {UnderlayKind::SetY, true, y, 0}; }

constexpr UnderlayRow kUnderlayFull[] = {
    {20484, 20484, {UnderlayKind::ShadowPieces, true, -52, 0}},
    {20500, 20506, {UnderlayKind::OwnShadowSet, false, 0, 0}},
    {20509, 20514, {UnderlayKind::OwnShadowSet, false, 0, 0}},
    {20516, 20518, {UnderlayKind::OwnShadowSet, false, 0, 0}},
    {20581, 20592, {UnderlayKind::OwnShadowSet, false, 0, 0}},
    {42104, 42104, {UnderlayKind::OwnShadowSet, false, 0, 0}},
    {42106, 42106, {UnderlayKind::OwnShadowSet, false, 0, 0}},
    {20601, 20609, {UnderlayKind::WalkShadowSet, false, 0, 0}},
    {41094, 41095, {UnderlayKind::StillSet, false, 0, 0}},
    {41192, 41192, SetYRule(-68 + 28)},
    {41193, 41193, SetYRule(-68 + 54)},
    {41194, 41194, SetYRule(-68 + 60)},
    {42021, 42021, SetYRule(-288)},
    {66002, 66004, {UnderlayKind::MarkSelf, false, 0, 0}},
};
constexpr UnderlayRule kUnderlayFullDefault = SetYRule(-68);

constexpr UnderlayRow kUnderlaySmall[] = {
    {20484, 20484, {UnderlayKind::ShadowPieces, true, -12, 0}},
    {20500, 20506, {UnderlayKind::OwnShadowSet, false, 0, 1}},
    {20509, 20514, {UnderlayKind::OwnShadowSet, false, 0, 1}},
    {20516, 20518, {UnderlayKind::OwnShadowSet, false, 0, 1}},
    {20581, 20592, {UnderlayKind::OwnShadowSet, false, 0, 1}},
    {20601, 20609, {UnderlayKind::WalkShadowSet, false, 0, 0}},
    {41094, 41095, {UnderlayKind::StillSet, false, 0, 0}},
    {42104, 42104, {UnderlayKind::OwnShadowSet, true, -12, 1}},
    {42106, 42106, {UnderlayKind::OwnShadowSet, true, -12, 1}},
};
constexpr UnderlayRule kUnderlaySmallDefault = SetYRule(-20);

constexpr ShadowPiece kPiecesFull[8] = {{65006, -4, 0},  {65007, -14, 24}, {65008, -19, 17}, {65009, -14, 14},
                                        {65006, -4, 5},  {65007, -2, 30},  {65008, -8, 17},  {65009, -8, 8}};
constexpr ShadowPiece kPiecesSmall[8] = {{65006, -4, 3}, {65007, -14, 2}, {65008, -19, 1}, {65009, -14, 1},
                                         {65006, -4, 0}, {65007, -2, 4},  {65008, -8, 4},  {65009, -8, 0}};

// Round shadow places: t relative to v, and s.
struct TS {
  int16_t t;
  int16_t s;
};
struct DirTS {
  TS d[8];
};
struct RoundRow {
  int32_t lo, hi;
  int8_t actionSel;  // 0 any; 3 attacking; -3 not attacking; 2 standing; -2 not standing
  TS ts;
  const DirTS* byDir;  // when set: by direction (replaces ts)
};
constexpr DirTS k10786AttackFull{{{-88, 35}, {-88, 20}, {-78, 0}, {-68, 0}, {-68, 0}, {-68, 10}, {-68, 30}, {-68, 35}}};
constexpr DirTS k10786AttackSmall{{{-35, 40}, {-40, 15}, {-38, 0}, {-25, 0}, {-20, 0}, {-20, 10}, {-20, 26}, {-20, 30}}};

constexpr RoundRow kRoundFull[] = {
    {10561, 10561, 0, {-88, 0}, nullptr},   {10570, 10588, 0, {-88, 0}, nullptr},
    {15063, 15063, 0, {-88, 0}, nullptr},   {10590, 10596, 0, {-108, 0}, nullptr},
    {10786, 10786, 3, {}, &k10786AttackFull}, {10786, 10786, -3, {-48, 0}, nullptr},
    {10787, 10787, 2, {-32, 0}, nullptr},   {10787, 10787, -2, {0, 0}, nullptr},
    {10789, 10789, 0, {-56, 0}, nullptr},   {10792, 10792, 0, {-32, 0}, nullptr},
    {10793, 10793, 0, {-86, 0}, nullptr},
};
constexpr TS kRoundFullDefault{-68, 0};

constexpr RoundRow kRoundSmall[] = {
    {10561, 10561, 0, {-40, 0}, nullptr},    {10570, 10588, 0, {-40, 0}, nullptr},
    {15063, 15063, 0, {-40, 0}, nullptr},    {10590, 10596, 0, {-60, 0}, nullptr},
    {10786, 10786, 3, {}, &k10786AttackSmall}, {10786, 10786, -3, {-15, 0}, nullptr},
    {10787, 10787, 2, {-8, 0}, nullptr},     {10787, 10787, -2, {18, 0}, nullptr},
    {10789, 10789, 0, {0, 0}, nullptr},      {10792, 10792, 0, {0, 0}, nullptr},
    {10793, 10793, 0, {-32, 0}, nullptr},
};
constexpr TS kRoundSmallDefault{-20, 0};

bool RoundActionMatches(int8_t sel, int32_t action) {
  if (sel == 0) return true;
  if (sel > 0) return action == sel;
  return action != -sel;
}

// ---------------------------------------------------------------------------------------------------------
// Single-frame corrections and previews.

struct FrameFix {
  int32_t lo, hi;
  Offset full;
  Offset small;
};
constexpr FrameFix kFrameFixes[] = {
    {10677, 10677, {-10, 20}, {-5, 10}}, {10660, 10660, {0, 20}, {0, 10}}, {20484, 20484, {0, -20}, {0, 0}},
    {42103, 42103, {0, 32}, {0, 32}},    {42105, 42105, {0, 13}, {0, 13}}, {65006, 65009, {0, -15}, {0, 0}},
};

struct PreviewRow {
  int32_t lo, hi;
  int8_t action;  // -1 kept
  DirRule dir;
};
constexpr PreviewRow kPreviewRows[] = {
    {10664, 10667, 2, DirRule::Half},   {10727, 10730, 2, DirRule::Half},   {42015, 42016, -1, DirRule::Half},
    {10689, 10689, 2, DirRule::Eighth}, {10717, 10722, 2, DirRule::Eighth}, {10761, 10771, 2, DirRule::Eighth},
};
struct FigureValue {
  int32_t figure;
  int32_t value;
};
constexpr FigureValue kPreviewYFix[] = {{42103, 32}, {42105, 13}, {10571, 13}, {10573, 13}, {10572, 21}};

// ---------------------------------------------------------------------------------------------------------
// Men.

constexpr FigureValue kTransformFigures[] = {
    {11, 10598}, {12, 10599}, {13, 10602}, {14, 10603}, {15, 10604}, {16, 10605}, {17, 10606},
    {18, 10607}, {138, 10600}, {139, 10601}, {140, 10608}, {141, 10609}, {142, 10610}, {143, 10611},
    {144, 10612}, {145, 10613}, {250, 10571},
};
constexpr Range kLayeredKinds[] = {{1, 10}, {20, 25}, {128, 137}, {146, 151}};
constexpr Range kTransformedKinds[] = {{11, 18}, {138, 145}, {250, 250}};

struct KindCorrection {
  int32_t kind;
  int8_t full;
  int8_t small;
};
constexpr KindCorrection kAnchorCorrections[] = {{3, 6, 4}, {4, 9, 6}, {129, 9, 6}, {130, 10, 7}};

// Kinds whose second gear layer is drawn before the first.
constexpr Range kSwappedLayerKinds[] = {{3, 9}, {128, 135}};

struct GearFamily {
  const char* prefix;
  const char* base;
};
constexpr GearFamily kGearFamilies[] = {
    {"MA", "MA0100"}, {"MB", "MA0100"}, {"MC", "MA0100"}, {"PA", "PA0100"}, {"PB", "PA0100"},
    {"PC", "PA0100"}, {"PD", "PA0100"}, {"WA", "WA0100"}, {"WB", "WB0100"}, {"WC", "WC0100"},
    {"WD", "WD0100"}, {"WE", "WE0100"}, {"WF", "WF0100"},
};

}  // namespace

int32_t FigureAnimCounter = 0;

void ResetFigureAnimation() {
  FigureAnimCounter = 0;
  gAnimStamped = false;
  gAnimStamp = 0;
}

bool AdjustFigure(int32_t& x, int32_t& y, int32_t& figureId, int32_t& action, int32_t& direction, int32_t& frame,
                  bool fullSize) {
  if (figureId < 20500 || figureId > 66004) return false;
  const AdjustRow* r = FindRow<AdjustRow>(kAdjustRows, figureId);
  if (!r) return false;
  const int32_t incoming = action;
  Offset off = r->offset;
  if ((r->pick == OffsetPick::WhenAction23 && (incoming == 2 || incoming == 3)) ||
      (r->pick == OffsetPick::WhenAction1 && incoming == 1))
    off = r->alt;
  int32_t dx = off.dx, dy = off.dy;
  if (r->scaled && !fullSize) {
    dx = ScaleThreeQuarter(dx);
    dy = ScaleThreeQuarter(dy);
  }
  x += dx;
  y += dy;
  if (r->action >= 0) action = r->action;
  if (r->direction >= 0) direction = r->direction;
  switch (r->frame) {
    case FrameRule::Keep: break;
    case FrameRule::Zero: frame = 0; break;
    case FrameRule::Mod: frame %= r->mod; break;
    case FrameRule::NineWhenMoving:
      if (incoming == 1 || incoming == 2) frame = 9;
      break;
  }
  if (r->animMod) {
    // One step per game tick, shared by every animated object.
    if (!gAnimStamped || gAnimStamp != CurrentTimeMs) {
      FigureAnimCounter = (FigureAnimCounter % r->animMod + 1) % r->animMod;
      gAnimStamped = true;
      gAnimStamp = CurrentTimeMs;
    }
    int32_t step = FigureAnimCounter % r->animMod;
    if (step < 0) step = 0;
    figureId = figureId * 10 + 1 + step / 4;
  }
  return r->placed;
}

int32_t FigureFrameCount(int32_t figure, int32_t action) {
  for (const FrameCountRow& r : kFrameCountRows)
    if (figure >= r.lo && figure <= r.hi && Matches(r.sel, action)) return r.count;
  return 8;
}

int32_t FrameCountRule(int32_t figure, int32_t action, int32_t frame) {
  return frame % FigureFrameCount(figure, action);
}

void PlaceFigureBeforeDrawing(int32_t& x, int32_t& y, int32_t figure, int32_t& action, int32_t& direction,
                              bool fullSize) {
  const PlaceRow* r = FindRow<PlaceRow>(kPlaceRows, figure);
  if (!r) return;
  bool offsetToo = true;
  if (!fullSize) {
    if (figure == kSmallPlaceActionDirOnly) {
      offsetToo = false;
    } else if (InRanges(kSmallPlaceSkipped, figure)) {
      return;
    }
  }
  if (offsetToo) {
    Offset off = r->offset;
    if (r->byAction[0]) {
      off = {};
      if (action >= 1 && action <= 3 && direction >= 0 && direction <= 7) off = r->byAction[action - 1]->d[direction];
    }
    x += off.dx;
    y += off.dy;
  }
  if (r->action >= 0) action = r->action;
  ApplyDirRule(r->dir, direction);
}

bool FigureHasNoUnderlay(int32_t figure) { return InRanges(kNoUnderlay, figure); }

bool FigureUsesRoundShadow(int32_t figure) {
  if (figure >= 10000 && figure <= 19999) return true;
  int32_t m = figure % 20700;
  return m >= 1 && m <= 6;
}

bool FigureSkipsRoundShadow(int32_t figure, bool fullSize) {
  return fullSize ? InRanges(kNoRoundShadowFull, figure) : InRanges(kNoRoundShadowSmall, figure);
}

RoundShadowPlace RoundShadowFor(int32_t figure, int32_t action, int32_t direction, int32_t v, bool fullSize) {
  std::span<const RoundRow> rows = fullSize ? std::span<const RoundRow>(kRoundFull) : std::span<const RoundRow>(kRoundSmall);
  TS ts = fullSize ? kRoundFullDefault : kRoundSmallDefault;
  for (const RoundRow& r : rows) {
    if (figure < r.lo || figure > r.hi || !RoundActionMatches(r.actionSel, action)) continue;
    if (r.byDir) {
      if (direction >= 0 && direction <= 7) ts = r.byDir->d[direction];
    } else {
      ts = r.ts;
    }
    break;
  }
  RoundShadowPlace p;
  p.t = v + ts.t;
  p.s = ts.s;
  if (fullSize)
    p.afterY = v + (figure == 10123 ? -38 : -52);
  else
    p.afterY = v + (figure == 10123 ? -9 : -12);
  return p;
}

UnderlayRule UnderlayRuleFor(int32_t figure, bool fullSize) {
  std::span<const UnderlayRow> rows =
      fullSize ? std::span<const UnderlayRow>(kUnderlayFull) : std::span<const UnderlayRow>(kUnderlaySmall);
  for (const UnderlayRow& r : rows)
    if (figure >= r.lo && figure <= r.hi) return r.rule;
  return fullSize ? kUnderlayFullDefault : kUnderlaySmallDefault;
}

ShadowPiece ShadowPieceFor(int32_t direction, bool fullSize) {
  if (direction < 0 || direction > 7) direction = 4;
  return fullSize ? kPiecesFull[direction] : kPiecesSmall[direction];
}

void NpcFrameCorrection(int32_t figure, bool fullSize, int32_t& dx, int32_t& dy) {
  dx = dy = 0;
  for (const FrameFix& f : kFrameFixes)
    if (figure >= f.lo && figure <= f.hi) {
      const Offset& o = fullSize ? f.full : f.small;
      dx = o.dx;
      dy = o.dy;
      return;
    }
}

void PreviewFigureRule(int32_t figure, int32_t& action, int32_t& direction) {
  const PreviewRow* r = FindRow<PreviewRow>(kPreviewRows, figure);
  if (!r) return;
  if (r->action >= 0) action = r->action;
  ApplyDirRule(r->dir, direction);
}

int32_t PreviewYCorrection(int32_t figure) {
  for (const FigureValue& f : kPreviewYFix)
    if (f.figure == figure) return f.value;
  return 0;
}

bool IsLayeredManKind(int32_t bodyKind) { return InRanges(kLayeredKinds, bodyKind); }
bool IsTransformedManKind(int32_t bodyKind) { return InRanges(kTransformedKinds, bodyKind); }

int32_t TransformFigureIdOf(int32_t bodyKind) {
  for (const FigureValue& f : kTransformFigures)
    if (f.figure == bodyKind) return f.value;
  return bodyKind;
}

int32_t CorrectManAction(int32_t bodyKind, int32_t action) {
  if (bodyKind != 1 && bodyKind != 2 && bodyKind != 128) {
    bool threeToTwo = (bodyKind >= 6 && bodyKind <= 8) || (bodyKind >= 132 && bodyKind <= 134);
    if (action == 3 && threeToTwo) action = 2;
    if (action == 5 || action == 6) action = 4;
  }
  if (((bodyKind >= 20 && bodyKind <= 25) || (bodyKind >= 146 && bodyKind <= 151)) && (action == 2 || action == 3))
    action = 4;
  return action;
}

int32_t ManAnchorCorrection(int32_t bodyKind, bool fullSize) {
  for (const KindCorrection& k : kAnchorCorrections)
    if (k.kind == bodyKind) return fullSize ? k.full : k.small;
  return 0;
}

void LayerOrder(int32_t bodyKind, int32_t direction, int32_t (&order)[4]) {
  if (direction < 0 || direction > 7) return;
  bool swapped = InRanges(kSwappedLayerKinds, bodyKind);
  order[0] = 0;
  order[1] = swapped ? 2 : 1;
  order[2] = swapped ? 1 : 2;
  order[3] = 3;
}

std::string FallbackGearCode(std::string_view code) {
  if (code.size() >= 2)
    for (const GearFamily& f : kGearFamilies)
      if (code.substr(0, 2) == f.prefix) return f.base;
  return std::string(code);
}
