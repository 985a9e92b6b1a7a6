#include "features/lottery/qe_slotmachine.h"

#include <algorithm>
#include <numeric>
#include <random>

#include "core/qe_msgbody.h"
#include "core/qe_gameglobals.h"
#include "core/qe_notice.h"
#include "foundation/qe_sound.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_editor.h"
#include "text/qe_chinesetype.h"
#include "ui/qe_menu.h"
#include "ui/qe_scroll.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"

TSov_Laba* qe_Laba = nullptr;

namespace {

const std::vector<uint16_t> kGroupA = {34130, 34150, 34190, 34110, 34210, 34170, 34361, 34381, 34401, 34421, 34441, 34461,
                                       34362, 34382, 34402, 34422, 34442, 34462, 34363, 34383, 34403, 34423, 34443, 34463};
const std::vector<uint16_t> kGroupB = {34350, 34310, 34330, 34230, 34270, 34290, 34250,
                                       28292, 28286, 28296, 28303, 28308, 28307, 28301};
const std::vector<uint16_t> kGroupC = [] {
  std::vector<uint16_t> c = {58181, 28170, 28205, 28168, 58383, 31081, 28202, 28291, 28172, 44015};
  for (uint16_t code = 45421; code <= 45440; ++code) c.push_back(code);
  c.push_back(28285);
  c.push_back(28173);
  return c;
}();

bool IsBundle(uint16_t code) { return code >= 45421 && code <= 45440; }


void Queue(std::string bytes) {
  if (qe_MsgSender) qe_MsgSender->SendQueued(bytes);
}

std::string CellPictureName(uint16_t code) {
  if (code >= 1 && code <= 3) return "Lab1";
  if (code == 4) return "Lab58181";
  if (code == 28301) return "Lab28282";
  if (code == 28307) return "Lab28202";
  if (code == 28308) return "Lab28170";
  static const uint16_t kFamilies[6][2] = {{34361, 34110}, {34381, 34130}, {34401, 34150},
                                           {34421, 34170}, {34441, 34190}, {34461, 34210}};
  for (const auto& f : kFamilies)
    if (code >= f[0] && code <= f[0] + 2) return "Lab" + std::to_string(f[1]);
  return "Lab" + std::to_string(code);
}

std::string PrizeName(uint16_t code) {
  static const char* const kMoney[4] = {"娱乐币20 两", "娱乐币150 两", "娱乐币300 两", "记忆天书(空)6本"};
  if (code >= 1 && code <= 4) return kMoney[code - 1];
  std::string name;
  UiItems().ItemNameOfCode(code, name);
  return name;
}

// Half 1 or 2 of a 184 x 41 strip.
void DrawStrip(int picture, int x, int y, int half) {
  const plat::Rect src = half == 1 ? plat::Rect{0, 0, 92, 41} : plat::Rect{92, 0, 184, 41};
  UiDrawPicturePart(picture, x, y, src, true);
}

constexpr int kLeftX = 366, kRightX = 524, kStripY = 132, kCollectX = 446, kCollectY = 292;

}  // namespace

std::vector<uint8_t> ShuffledRingOrder(uint8_t n) {
  if (SlotRingOrder) return SlotRingOrder(n);
  std::vector<uint8_t> order(n);
  std::iota(order.begin(), order.end(), uint8_t{1});
  static std::mt19937 random{std::random_device{}()};
  std::shuffle(order.begin(), order.end(), random);
  return order;
}

const std::vector<uint16_t>& SlotPrizeGroup(int group) {
  return group == 0 ? kGroupA : group == 1 ? kGroupB : kGroupC;
}

int SlotPicksOf(int group) { return group == 0 ? 1 : group == 1 ? 3 : 5; }

std::string SlotChoiceRequest(const std::array<std::vector<uint16_t>, 3>& picks) {
  std::string m = "\x31\x3F";
  for (const auto& g : picks)
    for (uint16_t code : g) {
      m += static_cast<char>(code & 0xFF);
      m += static_cast<char>(code >> 8);
    }
  return m;
}

bool ConfirmSlotPrizes(const std::array<std::vector<uint16_t>, 3>& picks) {
  for (int g = 0; g < 3; ++g)
    if (static_cast<int>(picks[g].size()) != SlotPicksOf(g)) {
      GameNotice("尚未完成,各组选项", 0);
      return false;
    }
  std::vector<uint16_t> entries;
  for (int g = 0; g < 3; ++g)
    for (uint16_t code : picks[g])
      for (int n = 0; n <= g; ++n) entries.push_back(code);
  const std::vector<uint8_t> order = ShuffledRingOrder(22);
  SlotPrizeRing.fill(0);
  for (size_t m = 0; m < 22 && m < order.size(); ++m) {
    const uint8_t k = order[m];
    if (k >= 1 && k <= entries.size()) SlotPrizeRing[m] = entries[k - 1];
  }
  Queue(SlotChoiceRequest(picks));
  return true;
}

uint32_t TSlotLight::StepInterval(uint32_t elapsed) {
  if (elapsed <= 1600) return 10;
  if (elapsed <= 2400) return 50;
  if (elapsed <= 2800) return 100;
  if (elapsed <= 3200) return 150;
  if (elapsed <= 3400) return 200;
  return 400;
}

bool TSlotLight::Start(const std::array<uint16_t, 22>& ring, uint16_t code, uint32_t now) {
  for (int k = 1; k <= 22; ++k)
    if (ring[k - 1] == code) {
      StartAt(k, now);
      return true;
    }
  return false;
}

void TSlotLight::StartAt(int cell, uint32_t now) {
  State = 1;
  SpinStart = LastStep = now;
  Target = cell;
}

bool TSlotLight::Step(uint32_t now) {
  if (State != 1) return false;
  if (now - LastStep > StepInterval(now - SpinStart)) {
    Current = Current % Cells + 1;
    LastStep = now;
  }
  if (now > SpinStart + 3400 && Current == Target) {
    State = 2;
    return true;
  }
  return false;
}

const std::array<plat::Rect, 22>& TSov_Laba::Cells() {
  static const std::array<plat::Rect, 22> cells = [] {
    std::array<plat::Rect, 22> c{};
    auto at = [](int x, int y) { return plat::Rect{x, y, x + 60, y + 60}; };
    for (int i = 0; i < 7; ++i) c[i] = at(254 + 68 * i, 32);
    for (int i = 0; i < 5; ++i) c[7 + i] = at(662, 100 + 68 * i);
    for (int i = 0; i < 6; ++i) c[12 + i] = at(594 - 68 * i, 372);
    for (int i = 0; i < 4; ++i) c[18 + i] = at(254, 304 - 68 * i);
    return c;
  }();
  return cells;
}

TSov_Laba::TSov_Laba() {
  SetBounds(kLeft, kTop, 522, 480);
  Picture = UiPictures().IndexOfPicture("LabaForm");
  PlacePictured(new Tqe_CloseButton(this), 490, 5, 16, 16, "cls002")->OnClick = [] { Close(); };
  PlacePictured(new Tqe_Button(this), 232, 174, 40, 40, "LabaB4")->OnClick = [this] { StartClick(); };
  StripCollect = UiPictures().IndexOfPicture("LabaB1");
  StripRight = UiPictures().IndexOfPicture("LabaB2");
  StripLeft = UiPictures().IndexOfPicture("LabaB3");
  Frame = UiPictures().IndexOfPicture("LabaB5");
  Lamp = UiPictures().IndexOfPicture("LabaB6");
  Ornament = UiPictures().IndexOfPicture("LabaB8");
  for (size_t i = 0; i < 22; ++i) CellPictures[i] = UiPictures().IndexOfPicture(CellPictureName(SlotPrizeRing[i]));
  Visible = 1;
  Enabled = 1;
}

TSov_Laba::~TSov_Laba() {
  if (qe_Laba == this) qe_Laba = nullptr;
}

void TSov_Laba::Open() {
  if (!qe_Laba) qe_Laba = new TSov_Laba();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_Laba);
  qe_Laba->Activate();
}

void TSov_Laba::Activate() {
  if (!qe_MenuHandler) return;
  qe_MenuHandler->SetFocus(this);
  qe_MenuHandler->SetModal(true, this);
}

void TSov_Laba::StartSpin(uint16_t code) {
  if (!qe_Laba || !qe_Laba->Light.Start(SlotPrizeRing, code, CurrentTimeMs)) return;
  PlaySoundEffect("labarun", true);
}

void TSov_Laba::StartDoubleUp(uint8_t result) {
  if (!qe_Laba) return;
  qe_Laba->DoubleResult = result;
  qe_Laba->Light.SpinStart = qe_Laba->Light.LastStep = CurrentTimeMs;
  qe_Laba->Light.State = 3;
}

void TSov_Laba::Close() {
  if (!qe_Laba) return;
  Queue("\x31\x42");
  if (qe_MenuHandler && qe_MenuHandler->ModalWindow == qe_Laba) qe_MenuHandler->SetModal(false, qe_Laba);
  DropGlobalWindowLater(qe_Laba);
}

void TSov_Laba::StartClick() {
  if (Light.State == 0 && Light.Target == 0) Queue("\x31\x40");
}

void TSov_Laba::Advance(uint32_t now) {
  if (Light.State == 1) {
    if (Light.Step(now)) StopSoundEffect("labarun");
    return;
  }
  if (Light.State != 3) return;
  if (now - Light.LastStep > 200) {
    LampSide = LampSide == 1 ? 2 : 1;
    Light.LastStep = now;
  }
  if (now > Light.SpinStart + 3000 && LampSide == Choice) {
    if (DoubleResult == 1) {
      Multiplier *= 2;
      PlaySoundEffect("E016", true);
      GameNotice("赌倍成功", 0);
    } else {
      Multiplier = 0;
      PlaySoundEffect("N_N_N_NO", true);
      GameNotice("赌倍失败", 0);
    }
    DoubleResult = 0;
    Choice = 0;
    LampSide = 1;
    Light.State = 2;
  }
}

void TSov_Laba::MouseDown(uint8_t, int x, int y) {
  if (Light.State != 2) return;
  if (plat::Rect{kLeftX, kStripY, kLeftX + 92, kStripY + 41}.Contains(x, y))
    Choice = 1;
  else if (plat::Rect{kRightX, kStripY, kRightX + 92, kStripY + 41}.Contains(x, y))
    Choice = 2;
  if (plat::Rect{kCollectX, kCollectY, kCollectX + 92, kCollectY + 41}.Contains(x, y) && Multiplier > 0) {
    Queue(std::string("\x31\x41\x03", 3));
    Close();
  }
}

void TSov_Laba::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  Advance(CurrentTimeMs);
  const auto& cells = Cells();
  for (size_t i = 0; i < 22; ++i) UiDrawPicture(CellPictures[i], cells[i].left + 2, cells[i].top + 2, true);
  const plat::Rect& lit = cells[static_cast<size_t>(std::clamp(Light.Current, 1, 22) - 1)];
  UiDrawPicture(Frame, lit.left - 2, lit.top - 2, true);
  const uint8_t s = Light.State;
  if (s <= 1) {
    DrawStrip(StripLeft, kLeftX, kStripY, 1);
    DrawStrip(StripRight, kRightX, kStripY, 1);
    DrawStrip(StripCollect, kCollectX, kCollectY, 1);
  } else {
    if (s == 2 || Choice != 0) {
      DrawStrip(StripLeft, kLeftX, kStripY, Choice == 1 ? 1 : 2);
      DrawStrip(StripRight, kRightX, kStripY, Choice == 2 ? 1 : 2);
    }
    if (s == 2) DrawStrip(StripCollect, kCollectX, kCollectY, 2);
    if (s == 3) UiDrawPicture(Lamp, LampSide == 1 ? 362 : 520, 128, true);
  }
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels) {
    if (s == 0) UiText().DrawText(view, 2, 515, 205, true, "←启动", 18, 250, 0, 0xF800, 0);
    if ((s == 2 || s == 3) && Light.Target >= 1) {
      const uint16_t code = SlotPrizeRing[static_cast<size_t>(Light.Target - 1)];
      std::string line = code == 1 ? std::string("娱乐币20 两") : PrizeName(code);
      if (IsBundle(code)) line += "5个";
      line += " X " + std::to_string(Multiplier);
      UiText().DrawText(view, 2, 447, 336, true, line, 18, 250, 0, 0xFE04, 0);
    }
  }
  UiDrawPicture(Ornament, Left + 98, Top + 90, true);
}

void TSov_Laba::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  Activate();
  plat::SurfaceView view = UiBackSurface();
  const auto& cells = Cells();
  for (size_t i = 0; i < 22 && view.pixels; ++i) {
    if (!cells[i].Contains(manager.MouseX, manager.MouseY)) continue;
    const std::string hint = PrizeName(SlotPrizeRing[i]);
    UiText().DrawText(view, 0, cells[i].left, cells[i].top + 40, false, hint, 16, 12 * static_cast<int>(hint.size()), 0xF800, 0xFFFF, 0);
  }
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

bool HandleSlotActivity(const std::string& body) {
  if (body.empty()) return false;
  const uint8_t sub = static_cast<uint8_t>(body[0]);
  if (sub < 96 || sub > 99) return false;
  TMsgBody in(body, 1);
  auto outcome = [](uint8_t o, const char* first) {
    static const char* const kOthers[3] = {"点数不足", "资格不符", "物品种类不对"};
    if (o == 1 && first) GameNotice(first, 0);
    if (o >= 2 && o <= 4) GameNotice(kOthers[o - 2], 0);
  };
  switch (sub) {
    case 96: {
      const uint8_t o = in.U8();
      if (o == 1) TSov_Laba::Open();
      outcome(o, nullptr);
      return true;
    }
    case 97: {
      const uint16_t code = in.U16();
      if (code == 0) {
        GameNotice("点数不足", 0);
        return true;
      }
      TSov_Laba::StartSpin(code);
      return true;
    }
    case 98:
      in.Skip(2);
      TSov_Laba::StartDoubleUp(in.U8());
      return true;
    default:
      outcome(in.U8(), "购买成功");
      return true;
  }
}

void DropSlotMachineWindows() {
  if (qe_LabaSelect && qe_MenuHandler && qe_MenuHandler->ModalWindow == qe_LabaSelect) qe_MenuHandler->SetModal(false, qe_LabaSelect);
  DropGlobalWindow(qe_LabaSelect);
  if (qe_Laba && qe_MenuHandler && qe_MenuHandler->ModalWindow == qe_Laba) qe_MenuHandler->SetModal(false, qe_Laba);
  DropGlobalWindow(qe_Laba);
}

// ---- the prize choice

TSov_Laba_Select2* qe_LabaSelect = nullptr;

namespace {
constexpr int kGroupOffsets[3] = {0, 200, 400};
constexpr int kThumbMin = 78;
const char* const kLimitNotices[3] = {"A:组选项上限已满", "B:组选项上限已满", "C:组选项上限已满"};
}  // namespace

TSov_Laba_Select2::TSov_Laba_Select2() {
  SetBounds(kLeft, kTop, 600, 400);
  Picture = UiPictures().IndexOfPicture("ash005");
  PlacePictured(new Tqe_CloseButton(this), 565, 5, 16, 16, "cls002")->OnClick = [] { Close(); };
  PlacePictured(new Tqe_Button(this), 506, 24, 48, 20, IsSimplifiedMode(false) ? "log011s" : "log011")->OnClick = [this] { Confirm(); };
  for (int g = 0; g < 3; ++g) {
    const int offset = kGroupOffsets[g];
    PlacePictured(new Tqe_Button(this), 164 + offset, 60, 12, 12, "scr007")->OnClick = [this, g] { Scroll(g, -1); };
    PlacePictured(new Tqe_Button(this), 164 + offset, Height - 32, 12, 12, "scr008")->OnClick = [this, g] { Scroll(g, 1); };
    auto* thumb = PlacePictured(new Tqe_ScrollButton(this), 165 + offset, kThumbMin, 10, 10, "scr005");
    thumb->Axis = 1;
    thumb->SetMinPos(kThumbMin);
    thumb->SetMaxPos(Height - 50);
    thumb->OnMove = [this, g] {
      TGroup& grp = Groups[static_cast<size_t>(g)];
      const int count = static_cast<int>(grp.Names.size());
      auto* t = grp.Thumb;
      if (count > kRows && t->MaxPos > t->MinPos) grp.FirstRow = (count - kRows) * (t->Top - t->MinPos) / (t->MaxPos - t->MinPos);
    };
    thumb->OnRelease = [this, g] { PlaceThumb(g); };
    Groups[static_cast<size_t>(g)].Thumb = thumb;
  }
  for (int g = 0; g < 3; ++g) Groups[static_cast<size_t>(g)].Chosen.assign(SlotPrizeGroup(g).size(), false);
  if (qe_StaffFlag != 0) {
    for (size_t i = 0; i < 3; ++i) {
      auto* box = PlacePictured(new Tqe_Editor(this), 160 * static_cast<int>(i), 0, 150, 32, "yes003");
      box->SetMaxLength(30);
      box->FontColor = 0xFFE0;
      box->CaretPicture = UiPictures().IndexOfPicture("crt007");
      StaffBoxes[i] = box;
    }
  }
  Visible = 1;
  Enabled = 1;
}

TSov_Laba_Select2::~TSov_Laba_Select2() {
  if (qe_LabaSelect == this) qe_LabaSelect = nullptr;
}

void TSov_Laba_Select2::Open() {
  if (!qe_LabaSelect) qe_LabaSelect = new TSov_Laba_Select2();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_LabaSelect);
  qe_LabaSelect->FillPrizeLists();
}

void TSov_Laba_Select2::FillPrizeLists() {
  for (int g = 0; g < 3; ++g) {
    TGroup& grp = Groups[static_cast<size_t>(g)];
    grp.Names.clear();
    for (uint16_t code : SlotPrizeGroup(g)) {
      std::string name;
      UiItems().ItemNameOfCode(code, name);
      if (g == 2 && IsBundle(code)) name += "X5";
      grp.Names.push_back(name);
    }
    const int count = static_cast<int>(grp.Names.size());
    grp.VisibleRows = count < grp.FirstRow + kRows ? count : kRows;
  }
  Visible = 1;
  if (!qe_MenuHandler) return;
  if (StaffBoxes[0]) qe_MenuHandler->SetFocus(StaffBoxes[0]);
  else qe_MenuHandler->SetFocus(this);
  qe_MenuHandler->SetModal(true, this);
}

void TSov_Laba_Select2::Confirm() {
  std::array<std::vector<uint16_t>, 3> picks;
  for (int g = 0; g < 3; ++g)
    for (size_t i = 0; i < SlotPrizeGroup(g).size(); ++i)
      if (Groups[static_cast<size_t>(g)].Chosen[i]) picks[static_cast<size_t>(g)].push_back(SlotPrizeGroup(g)[i]);
  if (picks[0].size() + picks[1].size() + picks[2].size() != 9) return GameNotice("尚未完成,各组选项", 0);
  if (ConfirmSlotPrizes(picks)) Close();
}

void TSov_Laba_Select2::Close() {
  if (!qe_LabaSelect) return;
  if (qe_MenuHandler && qe_MenuHandler->ModalWindow == qe_LabaSelect) qe_MenuHandler->SetModal(false, qe_LabaSelect);
  DropGlobalWindowLater(qe_LabaSelect);
}

bool TSov_Laba_Select2::RowAt(int x, int y, int& group, int& row) const {
  for (int g = 0; g < 3; ++g) {
    const TGroup& grp = Groups[static_cast<size_t>(g)];
    for (int r = 0; r < grp.VisibleRows; ++r) {
      const plat::Rect rect{Left + 18 + kGroupOffsets[g], Top + 80 + 21 * r, Left + 150 + kGroupOffsets[g], Top + 96 + 21 * r};
      if (!rect.Contains(x, y)) continue;
      group = g;
      row = grp.FirstRow + r;
      return row < static_cast<int>(grp.Names.size());
    }
  }
  return false;
}

void TSov_Laba_Select2::Scroll(int group, int delta) {
  TGroup& grp = Groups[static_cast<size_t>(group)];
  const int count = static_cast<int>(grp.Names.size());
  if (delta < 0 && grp.FirstRow >= 1) --grp.FirstRow;
  if (delta > 0 && grp.FirstRow < count - kRows) ++grp.FirstRow;
  PlaceThumb(group);
}

void TSov_Laba_Select2::PlaceThumb(int group) {
  TGroup& grp = Groups[static_cast<size_t>(group)];
  const int count = static_cast<int>(grp.Names.size());
  Tqe_ScrollButton* t = grp.Thumb;
  t->Top = count <= kRows ? t->MinPos : t->MinPos + (t->MaxPos - t->MinPos) * grp.FirstRow / (count - kRows);
}

void TSov_Laba_Select2::MouseDown(uint8_t, int x, int y) {
  int g = 0, row = 0;
  if (!RowAt(x, y, g, row)) return;
  TGroup& grp = Groups[static_cast<size_t>(g)];
  const size_t i = static_cast<size_t>(row);
  if (grp.Chosen[i]) {
    grp.Chosen[i] = false;
    return;
  }
  if (std::count(grp.Chosen.begin(), grp.Chosen.end(), true) >= SlotPicksOf(g)) return GameNotice(kLimitNotices[g], 0);
  grp.Chosen[i] = true;
}

void TSov_Laba_Select2::Paint() {
  UiDrawPicturePart(Picture, Left, Top, plat::Rect{0, 0, 400, 400}, true);
  UiDrawPicturePart(Picture, Left + 400, Top, plat::Rect{300, 0, 550, 400}, true);
  const int track = UiPictures().IndexOfPicture("scr004");
  for (int g = 0; g < 3; ++g) UiDrawPicture(track, Left + 172 + kGroupOffsets[g], Top + 85, true);
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return;
  UiText().DrawText(view, 2, Left + 230, Top + 12, true, "请挑选各组物品", 30, 250, 0, 0xFC00, 1);
  static const char* const kHeads[3] = {"A:组奖品 (24选1)", "B:组奖品 (14选3)", "C:组奖品 (32选5)"};
  for (int g = 0; g < 3; ++g) UiText().DrawText(view, 0, 166 + kGroupOffsets[g], 114, true, kHeads[g], 12, 168, 0, 0x001F, 0);
}

void TSov_Laba_Select2::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  plat::SurfaceView view = UiBackSurface();
  for (int g = 0; g < 3 && view.pixels; ++g) {
    const TGroup& grp = Groups[static_cast<size_t>(g)];
    for (int r = 0; r < grp.VisibleRows; ++r) {
      const size_t i = static_cast<size_t>(grp.FirstRow + r);
      if (i >= grp.Names.size()) break;
      const plat::Rect rect{Left + 18 + kGroupOffsets[g], Top + 80 + 21 * r, Left + 150 + kGroupOffsets[g], Top + 96 + 21 * r};
      std::string name = grp.Names[i];
      while (!name.empty() && name.back() == ' ') name.pop_back();
      uint16_t fore = 0x0841, back = 0;
      if (rect.Contains(manager.MouseX, manager.MouseY)) {
        fore = 0xFFE0;
        back = 0xF800;
      } else if (grp.Chosen[i]) {
        fore = 0x001F;
        back = 0x07E0;
      }
      UiText().DrawText(view, 0, rect.left, rect.top, back == 0, name, 20, 192, back, fore, 0);
    }
  }
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}
