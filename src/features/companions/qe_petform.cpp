#include "features/companions/qe_petform.h"

#include <algorithm>

#include "core/qe_notice.h"
#include "features/companions/qe_petbagpane.h"
#include "features/companions/qe_companions.h"
#include "features/companions/qe_pet.h"
#include "features/companions/qe_petbankform.h"
#include "features/companions/qe_petskillform.h"
#include "foundation/qe_sprite.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "role/qe_rolerecords.h"
#include "text/qe_chinesetype.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_well.h"
#include "ui/qe_windowregistry.h"

Tzu_PetForm* qe_PetForm = nullptr;

namespace {

bool g_tradePending = false;

std::string Edition(const char* name) { return std::string(name) + (IsSimplifiedMode(false) ? "s" : ""); }

// The window's small writing, plain (only the pet's name, in the large font, is outlined).
void PetText(int x, int y, uint16_t colour, int wrap, const std::string& text) {
  if (qe_Chinese) qe_Chinese->DrawText(x, y, 0, colour, 0, wrap, 12, text, UiBackSurface(), true);
}
void PetValue(int x, int y, uint16_t colour, const std::string& text) {
  PetText(x, y, colour, 12 * static_cast<int>(std::max<size_t>(text.size(), 1)), text);
}


void Send(const std::function<void(Tqe_MsgSender&)>& f) {
  if (qe_MsgSender) f(*qe_MsgSender);
}

// Which pets a food suits (empty: every pet); 0: not a food.
bool FoodSuits(uint16_t food, int32_t kind, bool& isFood) {
  isFood = true;
  switch (food) {
    case 54001: case 54011: case 54013: case 54009: case 54010: return true;
    case 54002: return kind == 52002 || kind == 52009;
    case 54003: return kind == 52003;
    case 54004: return kind == 52004;
    case 54005: return kind == 52005 || kind == 52013;
    case 54006: return kind == 52006 || kind == 52010 || kind == 52012;
    case 54007: return kind == 52007;
    case 54008: return kind == 52001;
    case 54012: return kind == 52011;
    case 54014: return kind == 52015;
    case 54015: return kind == 52008 || kind == 52017 || kind == 52018;
    case 54016: return kind == 52016 || kind == 52019;
    case 54017: return kind == 52014;
    default: isFood = false; return false;
  }
}

}  // namespace

void PetFigureOffset(int window, int32_t picture, int& dx, int& dy) {
  static const int8_t table[19][4][2] = {
      {{0, -13}, {0, 0}, {0, 0}, {0, 0}},         {{0, -24}, {0, -3}, {0, -3}, {0, -3}},
      {{2, -8}, {2, 5}, {2, 5}, {2, 5}},          {{8, -10}, {6, 7}, {6, 7}, {6, 7}},
      {{7, 0}, {7, 11}, {7, 11}, {7, 11}},        {{-3, -12}, {0, 1}, {0, 1}, {0, 1}},
      {{4, -10}, {4, 2}, {4, 2}, {4, 2}},         {{5, -20}, {8, -10}, {8, -10}, {8, -10}},
      {{1, -40}, {4, -26}, {4, -26}, {4, -26}},   {{5, -3}, {5, 0}, {5, 0}, {5, 0}},
      {{2, 0}, {6, 16}, {6, 16}, {6, 16}},        {{2, 18}, {2, 18}, {2, 18}, {2, 23}},
      {{3, -32}, {8, -18}, {8, -21}, {8, -10}},   {{-3, -35}, {-3, -22}, {-3, -23}, {-3, -12}},
      {{4, -10}, {4, -10}, {4, -10}, {4, -10}},   {{2, 12}, {2, 18}, {2, 18}, {2, 18}},
      {{2, -37}, {2, -24}, {2, -22}, {2, -13}},   {{5, -16}, {5, 0}, {5, -3}, {5, -3}},
      {{2, 5}, {5, 18}, {5, 23}, {5, 10}},
  };
  dx = dy = 0;
  if (picture < 20500 || picture > 20518 || window < 0 || window > 3) return;
  dx = table[picture - 20500][window][0];
  dy = table[picture - 20500][window][1];
}

uint16_t PetFigureInterval(uint8_t health, uint8_t mood) {
  if (health == 1) return 400;
  switch (mood) {
    case 2: return 100;
    case 3: return 50;
    case 4: return 300;
    default: return 150;
  }
}

void DrawPetWindowFigure(Tqe_GrBasic* window, int windowKind, int32_t picture, uint8_t health, uint8_t mood,
                         uint8_t direction, int x, int y, TPetFigureState state) {
  if (picture <= 0 || !mainrole) return;
  state.interval = PetFigureInterval(health, mood);
  if (CurrentTimeMs - state.lastFrameTime > state.interval) {
    state.lastFrameTime = CurrentTimeMs;
    if (++state.frame > 7) state.frame = 0;
  }
  int dx = 0, dy = 0;
  PetFigureOffset(windowKind, picture, dx, dy);
  mainrole->DrawNpcFigureInRect(x + dx, y + dy, window, picture, 2, direction, state.frame, UiBackSurface(),
                                plat::Rect{0, 0, 0, 0}, 0);
}

bool PetTradePending() { return g_tradePending; }
void SetPetTradePending(bool on) { g_tradePending = on; }

// ---- the food cells

Tzu_PetFoodCell::Tzu_PetFoodCell(Tzu_PetForm* form, int column, int row) : Tqe_GrBasic(form), Form(form), Column(column), Row(row) {
  SetBounds(58 + 40 * column, 225 + 40 * row, 36, 36);
  Visible = 1;
  Enabled = 1;
}

void Tzu_PetFoodCell::Update(Tqe_MenuHandler& manager) {
  if (!Visible || !Form) return;
  const int index = (Form->TopRow + Row) * 4 + Column;
  if (index >= 0 && index < static_cast<int>(Form->Foods.size())) {
    const TPoint o = Origin();
    const auto& f = Form->Foods[static_cast<size_t>(index)];
    UiItems().DrawIcon(UiBackSurface(), o.x + Left, o.y + Top, f.Code, f.Amount, true);
  }
  if (MouseInside(manager)) manager.SetHover(this);
}

void Tzu_PetFoodCell::RightMouseDown(uint8_t, int, int) {
  if (Form) Form->Feed((Form->TopRow + Row) * 4 + Column);
}

// ---- the point allocation

Tzu_PetPointForm::Tzu_PetPointForm() {
  SetBounds(250, 150, 254, 240);
  Picture = UiPictures().IndexOfPicture("ash002");
  CloseButton = PlaceButton(this, 225, 13, 16, 16, "cls002", [this] { Close(); });
  for (int i = 0; i < 4; ++i) {
    PlusButtons[static_cast<size_t>(i)] = PlaceButton(this, 106, 45 + 20 * i, 15, 15, "new005", [this, i] { Plus(i); });
    MinusButtons[static_cast<size_t>(i)] = PlaceButton(this, 126, 45 + 20 * i, 15, 15, "new006", [this, i] { Minus(i); });
  }
  OkButton = PlaceButton(this, 70, 200, 48, 20, "yes001", [this] { Confirm(); });
  CancelButton = PlaceButton(this, 140, 200, 48, 20, "yes002", [this] { Close(); });
  SetVisible(false);
}

void Tzu_PetPointForm::Reset() {
  Remaining = 0;
  Current.fill(0);
  Planned.fill(0);
  Maximum.fill(kMaximum);
  if (!qe_Role || !qe_Role->SelectedPet()) return;
  const Tqe_Role& r = *qe_Role;
  Remaining = r.GetPetGrowthPoints();
  Current = {r.GetPetLearning(), r.GetPetStrength(), r.GetPetStamina(), r.GetPetSpeed()};
  Planned = Current;
}

void Tzu_PetPointForm::Open() {
  Reset();
  ShowModalWindow(this);
}

void Tzu_PetPointForm::Plus(int a) {
  if (a < 0 || a > 3) return;
  auto& p = Planned[static_cast<size_t>(a)];
  if (p < Maximum[static_cast<size_t>(a)] && Remaining > 0) {
    ++p;
    --Remaining;
  }
  p = std::min(p, Maximum[static_cast<size_t>(a)]);
}

void Tzu_PetPointForm::Minus(int a) {
  if (a < 0 || a > 3) return;
  auto& p = Planned[static_cast<size_t>(a)];
  if (p > Current[static_cast<size_t>(a)]) {
    --p;
    ++Remaining;
  }
  p = std::min(p, Maximum[static_cast<size_t>(a)]);
}

std::string Tzu_PetPointForm::Pairs() const {
  std::string pairs;
  for (int a = 0; a < 4; ++a)
    if (Planned[static_cast<size_t>(a)] > Current[static_cast<size_t>(a)]) {
      pairs.push_back(static_cast<char>(a + 1));
      pairs.push_back(static_cast<char>(Planned[static_cast<size_t>(a)] - Current[static_cast<size_t>(a)]));
    }
  return pairs;
}

void Tzu_PetPointForm::Confirm() {
  const std::string pairs = Pairs();
  if (!pairs.empty()) Send([&](Tqe_MsgSender& s) { s.SendKind9712(pairs); });
  if (qe_Role) qe_Role->SetPetByte(&Tqe_PetSlot::growthPoints, Remaining);
  if (Tzu_Pet* pet = OwnPet()) pet->GrowthPoints = Remaining;
  Close();
}

void HidePetWindow(Tqe_GrBasic* window) {
  if (!window) return;
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, window);
    qe_MenuHandler->QueueHide(window);
  } else {
    window->SetVisible(false);
  }
}

void Tzu_PetPointForm::Close() {
  HidePetWindow(this);
}

void Tzu_PetPointForm::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  static const char* const labels[] = {"学习力", "力量", "体能", "速度"};
  PetText(Left + 18, Top + 15, 0x0841, 96, "成长点数");
  // Clear of the caption, whose outlined glyphs end 72 pixels on.
  PetValue(Left + 96, Top + 15, 0x001F, std::to_string(Remaining));
  for (int a = 0; a < 4; ++a) {
    const int y = Top + 45 + 20 * a;
    PetText(Left + 18, y, 0x0841, a == 0 ? 72 : 48, labels[a]);
    PetValue(Left + 78, y, 0x001F, std::to_string(Current[static_cast<size_t>(a)]));
    PetValue(Left + 158, y, 0x001F, std::to_string(Planned[static_cast<size_t>(a)]));
  }
}

void Tzu_PetPointForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

// ---- the status window

Tzu_PetForm::Tzu_PetForm() {
  SetBounds(135, 58, 535, 421);
  Picture = UiPictures().IndexOfPicture("pad001");
  const bool simplified = IsSimplifiedMode(false);
  PlaceButton(this, 72, 364, 48, 20, Edition("pad006"), [this] { Scold(); });
  PlaceButton(this, 138, 364, 48, 20, Edition("pad007"), [this] { Punish(); });
  PlaceButton(this, 205, 364, 48, 20, Edition("pad008"), [this] { Release(); });
  PlaceButton(this, 280, 364, 48, 20, Edition("pad022"), [this] { Rename(); });
  PlaceButton(this, 351, simplified ? 362 : 364, 48, 20, Edition("pad010"), [this] { Skills(); });
  PlaceButton(this, 419, simplified ? 362 : 364, 48, 20, Edition("pad011"), [this] { OpenPoints(); });
  PlaceButton(this, 172, 390, 48, 20, Edition("pet002"), [this] { PetBank(); });
  PlaceButton(this, 314, 390, 48, 20, Edition("pet003"), [this] { Play(); });
  // The close button also gives up the modal state, so the hidden window does not hold the input.
  PlaceButton(this, 463, 36, 16, 16, "cls002", [this] { Close(); });
  PlaceButton(this, 222, 226, 16, 20, "pad002", [this] { ScrollFoods(-1); });
  PlaceButton(this, 222, 323, 16, 20, "pad003", [this] { ScrollFoods(1); });
  PlaceButton(this, 269, 322, 21, 18, "pad004", [this] { TurnPage(-1); });
  PlaceButton(this, 465, 322, 21, 18, "pad005", [this] { TurnPage(1); });
  FoodThumb = MakePetThumb(this, 218, 250, 1, 250, 308);
  FoodThumb->OnMove = [this] { FoodThumbMoved(); };
  FoodThumb->OnRelease = [this] { PlaceFoodThumb(); };
  PageThumb = MakePetThumb(this, 293, 320, 0, 293, 448);
  PageThumb->OnMove = [this] { PageThumbMoved(); };
  PageThumb->OnRelease = [this] { PlacePageThumb(); };
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 4; ++column) Cells.push_back(new Tzu_PetFoodCell(this, column, row));
  LastFrameTime = CurrentTimeMs;
  SetVisible(false);
}

Tzu_PetForm::~Tzu_PetForm() {
  if (PointForm) {
    if (qe_MenuHandler) qe_MenuHandler->RemoveWindow(PointForm);
    delete PointForm;
  }
  if (qe_PetForm == this) qe_PetForm = nullptr;
}

void Tzu_PetForm::Open() {
  LoadPet();
  RefreshFoodList();
  ShowModalWindow(this);
  if (qe_Role && qe_Role->GetPetMoodPoints() < 50) GameNotice("Q宝心情不好，无法用心帮你做事", 0);
}

void Tzu_PetForm::Close() {
  HidePetWindow(this);
}

void Tzu_PetForm::Drop() {
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, this);
    qe_MenuHandler->RemoveWindow(this);
    qe_MenuHandler->QueueFree(this);
  }
  if (qe_PetForm == this) qe_PetForm = nullptr;
}

void Tzu_PetForm::LoadPet() {
  const Tzu_Pet* pet = OwnPet();
  if (!pet || !qe_Role) return;
  const Tqe_Role& r = *qe_Role;
  FigurePicture = pet->Picture;
  Kind = r.GetPetKind();
  Name = CutGbkText(r.GetPetName(), 10);
  Learning = r.GetPetLearning();
  Stamina = r.GetPetStamina();
  Strength = r.GetPetStrength();
  Speed = r.GetPetSpeed();
  Tameness = r.GetPetTameness();
  Growth = r.GetPetGrowth();
  Satiety = r.GetPetSatiety();
  Fatigue = r.GetPetFatigue();
  MoodValue = r.GetPetMoodPoints();
  Mood = r.GetPetMood();
  Health = r.GetPetHealth();
  GrowthPoints = r.GetPetGrowthPoints();
  ProfessionExp = r.GetPetProfessionExp();
  for (int i = 0; i < 6; ++i) SkillExp[static_cast<size_t>(i)] = r.GetPetSkillExp(i + 1);
}

void Tzu_PetForm::RefreshFoodList() {
  Foods.clear();
  if (qe_Role) {
    const int count = std::min(qe_Role->listLength[2], 514);
    for (int i = 0; i <= count && static_cast<int>(Foods.size()) < kMaxFoods; ++i) {
      const Tqe_BagEntry& e = qe_Role->Entry(3, i);
      if (e.Code() >= 54001 && e.Code() <= 54017) Foods.push_back({e.Code(), e.amount, e.durability, e.value});
    }
  }
  const int n = static_cast<int>(Foods.size());
  VisibleRows = 3;
  RowCount = n / 4 + 2 + (n % 4 != 0 ? 1 : 0);
  TopRow = std::clamp(TopRow, 0, std::max(0, RowCount - VisibleRows));
}

void Tzu_PetForm::ScrollFoods(int delta) {
  TopRow = std::clamp(TopRow + delta, 0, std::max(0, RowCount - VisibleRows));
  PlaceFoodThumb();
}

void Tzu_PetForm::FoodThumbMoved() {
  const int span = RowCount - VisibleRows;
  if (span <= 0 || !FoodThumb) return;
  TopRow = PetThumbPosition(FoodThumb->Top, 250, 308, span);
}

void Tzu_PetForm::PlaceFoodThumb() {
  const int span = RowCount - VisibleRows;
  if (span <= 0 || !FoodThumb) return;
  FoodThumb->SetTop(PetThumbPlace(TopRow, 250, 308, span));
}

void Tzu_PetForm::TurnPage(int delta) {
  Page = static_cast<uint8_t>(std::clamp(Page + delta, 1, std::max<int>(1, PageCount)));
  PlacePageThumb();
}

void Tzu_PetForm::PageThumbMoved() {
  if (!PageThumb) return;
  Page = static_cast<uint8_t>(PetThumbPosition(PageThumb->Left, 293, 448, PageCount - 1) + 1);
}

void Tzu_PetForm::PlacePageThumb() {
  if (!PageThumb) return;
  PageThumb->SetLeft(PetThumbPlace(Page - 1, 293, 448, PageCount - 1));
}

void Tzu_PetForm::Feed(int index) {
  // Feeding addresses the food by a byte index.
  if (index < 0 || index > 255 || index >= static_cast<int>(Foods.size())) return;
  const uint16_t code = Foods[static_cast<size_t>(index)].Code;
  bool isFood = false;
  const bool suits = FoodSuits(code, qe_Role ? qe_Role->GetPetKind() : 0, isFood);
  if (!isFood) return;
  if (!suits) {
    GameNotice("你喂错饲料啦....", 0);
    return;
  }
  if (code == 54010) Send([](Tqe_MsgSender& s) { s.SendKind970E(); });
  else if (code == 54009) Send([&](Tqe_MsgSender& s) { s.SendKind970F(code); });
  else Send([&](Tqe_MsgSender& s) { s.SendKind970D(code); });
}

void Tzu_PetForm::Scold() {
  if (qe_Role && qe_Role->GetPetHealth() == 1) return GameNotice("生病的Q宝,对你的责骂毫无反应", 0);
  Send([](Tqe_MsgSender& s) { s.SendKind9711(); });
}

void Tzu_PetForm::Punish() {
  if (qe_Role && qe_Role->GetPetHealth() == 1) return GameNotice("生病的Q宝,对你的处罚毫无反应", 0);
  Send([](Tqe_MsgSender& s) { s.SendKind9710(); });
}

void Tzu_PetForm::Release() {
  if (!qe_Role) return;
  if (qe_Role->GetPetMoney() != 0 || PetBagHasItems()) return GameNotice("目前Q宝还有金钱或物品,无法抛弃", 0);
  if (!qe_OKCancelForm) return;
  qe_OKCancelForm->Ask(0, "确定要抛弃" + Name, [](bool ok, int) {
    if (!ok || !qe_PetForm || !qe_Role) return;
    const uint8_t slot = qe_Role->selectedPet;
    Send([&](Tqe_MsgSender& s) { s.SendKind970C(slot); });
    qe_PetForm->Close();
  });
}

void Tzu_PetForm::Rename() {
  if (!qe_TextInputForm) return;
  qe_TextInputForm->AskText("请输入新的名字", [](bool ok, const std::string& name) {
    if (qe_PetForm) qe_PetForm->OnRenameEntered(ok, name);
  });
}

void Tzu_PetForm::OnRenameEntered(bool ok, const std::string& name) {
  if (!ok) return;
  if (qe_RoleRecords && qe_RoleRecords->HasDirtyWord(name)) {
    if (qe_MessageForm) qe_MessageForm->ShowText("请输入正确名称");
    return;
  }
  const auto ask = [](const char* prompt) {
    if (qe_TextInputForm)
      qe_TextInputForm->AskText(prompt, [](bool again, const std::string& n) {
        if (qe_PetForm) qe_PetForm->OnRenameEntered(again, n);
      });
  };
  if (name.empty()) return ask("名字不可为空白!请输入新的名字");
  if (name.size() > 10) return ask("名称最长五个中文字(十个英文字)!请输入新的名字");
  Send([&](Tqe_MsgSender& s) { s.SendKind9708(name); });
}

void Tzu_PetForm::Skills() {
  const bool none = ProfessionExp <= 0 && std::all_of(SkillExp.begin(), SkillExp.end(), [](int32_t v) { return v <= 0; });
  if (none) {
    if (qe_MessageForm) qe_MessageForm->ShowText(Name + "未学会任何技能");
    return;
  }
  OpenPetSkillTable();
}

void Tzu_PetForm::OpenPoints() {
  if (!PointForm) {
    PointForm = new Tzu_PetPointForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(PointForm);
  }
  PointForm->Open();
}

void Tzu_PetForm::PetBank() {
  if (OpenPetBankForm()) Drop();
}

void Tzu_PetForm::Play() {
  PetAwayStartTime() = CurrentTimeMs;
  if (Tzu_Pet* pet = OwnPet()) {
    pet->Play = 1;
    pet->ElapsedAway = 0;
  }
  Send([](Tqe_MsgSender& s) { s.SendKind9723(); });
  Drop();
}

void Tzu_PetForm::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
}

void Tzu_PetForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  LoadPet();
  Paint();
  // The figure.
  DrawPetWindowFigure(this, 0, FigurePicture, Health, Mood, Direction, Left + 145, Top + 145,
                      {FrameInterval, LastFrameTime, Frame});
  if (qe_Chinese)
    qe_Chinese->DrawTextLarge(Left + 62 + (168 - 14 * static_cast<int>(Name.size())) / 2, Top + 189, 1, 0x07FF, 0, 200,
                              24, Name, UiBackSurface(), true);
  PetText(Left + 124, Top + 22, 0xA815, 420, "欲喂食Q宝请在饲料图形上按下滑鼠右键");
  if (Page == 1) {
    const auto tamenessColour = [](int v) -> uint16_t { return v <= 40 ? 0xF800 : v <= 50 ? 0xFFE0 : v <= 100 ? 0xFFFF : 0x0000; };
    const uint16_t tc = tamenessColour(Tameness);
    const uint16_t sc = Satiety <= 30 ? 0xF800 : Satiety <= 50 ? 0xFFE0 : Satiety <= 100 ? 0xFFFF : tc;
    const int p = Fatigue * 100 / 200;
    const uint16_t fc = p <= 60 ? 0xFFFF : p <= 90 ? 0xFFE0 : p <= 100 ? 0xF800 : sc;
    const char* mood = Mood == 0 ? "正常" : Mood == 2 ? "高兴" : Mood == 3 ? "愤怒" : Mood == 4 ? "伤心" : "";
    const uint16_t mc = Mood == 3 ? 0xF800 : Mood == 4 ? 0xFFE0 : 0xFFFF;
    struct TRow {
      const char* label;
      std::string value;
      uint16_t colour;
    };
    const TRow rows[] = {{"驯服度", std::to_string(Tameness), tc},  {"成长值", std::to_string(Growth), 0xFFFF},
                         {"饱食度", std::to_string(Satiety), sc},   {"疲劳值", std::to_string(Fatigue), fc},
                         {"学习力", std::to_string(Learning), 0xFFFF}, {"力量", std::to_string(Strength), 0xFFFF},
                         {"体能", std::to_string(Stamina), 0xFFFF},   {"速度", std::to_string(Speed), 0xFFFF},
                         {"情绪", mood, mc},
                         {"状态", Health == 1 ? "生病" : "正常", static_cast<uint16_t>(Health == 1 ? 0xF800 : 0xFFFF)},
                         {"成长点数", std::to_string(GrowthPoints), 0xFFFF}};
    // The first four values may be black (above 100), red, yellow or white: they lie in a grey well that
    // shows each of them, whatever the window's picture holds there.
    DrawWell(UiBackSurface(), {Left + 336, Top + 62, Left + 388, Top + 142}, kWellGrey);
    for (int i = 0; i < 11; ++i) {
      const TRow& r = rows[i];
      const int y = Top + 65 + 20 * i;
      PetText(Left + 280, y, 0xFFE0, 24 * static_cast<int>(std::string(r.label).size() / 2), r.label);
      if (!r.value.empty()) PetValue(Left + (i == 10 ? 360 : 340), y, r.colour, r.value);
    }
  }
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void OpenPetForm() {
  if (!qe_PetForm) {
    qe_PetForm = new Tzu_PetForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_PetForm);
  }
  qe_PetForm->Open();
}

void RegisterPetWindows() {
  RegisterWindow(TCommandWindow::PetForm, [](int) { OpenPetForm(); }, [] { return qe_PetForm && qe_PetForm->Visible; });
}

void FreePetWindows() {
  if (qe_PetForm) {
    if (qe_MenuHandler) {
      qe_MenuHandler->SetModal(false, qe_PetForm);
      qe_MenuHandler->RemoveWindow(qe_PetForm);
    }
    delete qe_PetForm;
    qe_PetForm = nullptr;
  }
  g_tradePending = false;
}
