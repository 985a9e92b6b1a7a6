#include "features/companions/qe_devilform.h"

#include <algorithm>
#include <functional>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/companions/qe_horseform.h"
#include "foundation/qe_log.h"
#include "foundation/qe_sprite.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/qe_itemusehooks.h"
#include "role/qe_role.h"
#include "text/qe_chinesetype.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_vorscroll.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_well.h"
#include "world/qe_players.h"
#include "ui/Vor_Menu.h"

TB_DevilForm* qe_DevilForm = nullptr;

namespace {

constexpr int kFoodColumns = 5, kFoodRows = 4;

void GhostSend(uint8_t sub, const std::string& body = {}) {
  if (qe_MsgSender) qe_MsgSender->SendKind97Body(sub, body);
}

// The labels' dark ink stands on a paper well of its own: the window's picture, shared with the stall's stock
// window, lies dark under some of them.
void GhostLabel(int x, int y, const std::string& text, int wrap = 160) {
  if (!qe_Chinese || text.empty()) return;
  DrawTextWell(UiBackSurface(), 0, x, y, text);
  qe_Chinese->DrawText(x, y, 0, 0x0841, 0, wrap, 20, text, UiBackSurface(), true);  // a label's plain style
}

std::string GhostEdition(const char* name) { return std::string(name) + (IsSimplifiedMode(false) ? "s" : ""); }

}  // namespace

// ---- the food cells

TB_DevilFoodCell::TB_DevilFoodCell(TB_DevilForm* form, int column, int row) : Tqe_GrBasic(form), Form(form), Column(column), Row(row) {
  SetBounds(50 + 40 * column, 110 + 40 * row, 32, 32);
  Visible = 1;
  Enabled = 1;
}

void TB_DevilFoodCell::Update(Tqe_MenuHandler& manager) {
  if (!Visible || !Form) return;
  const int index = (Form->TopRow + Row) * kFoodColumns + Column;
  if (index >= 0 && index < static_cast<int>(Form->Foods.size())) {
    const TPoint o = Origin();
    const auto& f = Form->Foods[static_cast<size_t>(index)];
    UiItems().DrawIcon(UiBackSurface(), o.x + Left, o.y + Top, f.Code, f.Amount, true);
  }
  if (MouseInside(manager)) manager.SetHover(this);
}

void TB_DevilFoodCell::RightMouseDown(uint8_t, int, int) {
  if (Form) Form->Feed((Form->TopRow + Row) * kFoodColumns + Column);
}

// ---- the window

TB_DevilForm::TB_DevilForm() {
  SetBounds(150, 50, 500, 379);
  Picture = UiPictures().IndexOfPicture("sghost01");
  PlacePictured(new Tqe_CloseButton(this), 474, 10, 16, 16, "cls002");
  auto* discard = PlacePictured(new Tqe_Button(this), 70, 315, 48, 20, GhostEdition("pad008"));
  discard->OnClick = [this] { AskDiscard(); };
  auto* name = PlacePictured(new Tqe_Button(this), 195, 315, 48, 20, GhostEdition("pad022"));
  name->OnClick = [this] { AskName(); };
  // The food rows' bar: up at (254, 109), down at (254, 248), the thumb from (251, 133) down to 225.
  FoodBar = new TVor_ScrollBar(this);
  FoodBar->SetBounds(251, 105, 28, 168);
  FoodBar->SetUpButtonPicture("Scr001");
  // The arrow buttons as wide as their pictures' frames (17): a wider button would show a slice of its
  // pressed frame beside the arrow.
  FoodBar->SetUpButtonBounds(254, 109, 17, 21);
  FoodBar->SetDownButtonPicture("Scr002");
  FoodBar->SetDownButtonBounds(254, 248, 17, 21);
  FoodBar->SetThumbPicture("Scr003");
  FoodBar->SetThumbBounds(251, 133, 26, 21);
  FoodBar->Relayout();
  FoodBar->PageLines = kFoodRows;
  FoodBar->Thumb->Left = 251;
  // Its arrows, track and thumb show with the window (which is shown from creation, not through SetVisible).
  FoodBar->SetAllVisible(true);
  for (int row = 0; row < kFoodRows; ++row)
    for (int column = 0; column < kFoodColumns; ++column) new TB_DevilFoodCell(this, column, row);
  FrameTime = CurrentTimeMs;
  // Shown from creation (the ghost's values open it); the item use makes it modal.
  Visible = 1;
  Enabled = 1;
}

TB_DevilForm::~TB_DevilForm() {
  if (qe_DevilForm == this) qe_DevilForm = nullptr;
}

TB_DevilForm& TB_DevilForm::EnsureCreated() {
  if (!qe_DevilForm) {
    qe_DevilForm = new TB_DevilForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_DevilForm);
  }
  return *qe_DevilForm;
}

void TB_DevilForm::Release() {
  DropGlobalWindowLater(qe_DevilForm);
}

void TB_DevilForm::Open() {
  if (!qe_MenuHandler) return SetVisible(true);
  qe_MenuHandler->SetWindowVisible(this, true);
  qe_MenuHandler->SetFocus(this);
  qe_MenuHandler->SetModal(true, this);
}

uint16_t TB_DevilForm::FoodCode() const { return Stage == 0 ? 46012 : Stage == 1 ? 46011 : 46010; }

void TB_DevilForm::CountFoodRows() {
  if (!FoodBar) return;
  FoodBar->SetLineCount((static_cast<int32_t>(Foods.size()) + kFoodColumns - 1) / kFoodColumns);
  if (FoodBar->TopLine > std::max(0, FoodBar->LineCount - FoodBar->PageLines)) FoodBar->ResetPosition();
  TopRow = FoodBar->TopLine;
}

void TB_DevilForm::FillFoodGrid() {
  Foods.clear();
  TopRow = 0;
  if (FoodBar) FoodBar->ResetPosition();
  if (!qe_Role) return CountFoodRows();
  for (int i = 0; i < qe_Role->listLength[2]; ++i) {
    const Tqe_BagEntry& e = qe_Role->Entry(3, i);
    if (e.Code() == FoodCode()) Foods.push_back({e.Code(), e.amount, e.durability});
  }
  CountFoodRows();
}

void TB_DevilForm::SetGrowth(uint16_t growth) {
  Frame = 0;
  FrameTime = CurrentTimeMs;
  // The stages by growth / 6 below a bound; the ripe stage leaves the skill text as it is.
  struct TStageRow {
    int below;
    uint8_t stage;
    uint16_t figure;
    const char *stageText, *attackText, *skillText;
  };
  static constexpr TStageRow kStages[] = {
      {24, 0, 10550, "魂胎期", "特殊攻击:无", "特殊技能:无"},
      {72, 1, 10551, "成长期", "特殊攻击:小鬼噬人", "特殊技能:无"},
      {101, 2, 10552, "成熟期", "特殊攻击:小鬼噬人", nullptr},
  };
  const int d = growth / 6;
  for (const TStageRow& row : kStages) {
    if (d >= row.below) continue;
    Stage = row.stage;
    Figure = row.figure;
    StageText = row.stageText;
    AttackText = row.attackText;
    if (row.skillText) SkillText = row.skillText;
    return;
  }
}

void TB_DevilForm::SetHp(int32_t hp) {
  Hp = hp;
  if (hp == 0) Release();
}

void TB_DevilForm::SetMaxHp(int32_t hp) { MaxHp = hp; }

int TB_DevilForm::HungerWidth() const { return std::min(kBarWidth, (Hunger * kBarWidth * 2 + 24) / 48); }

void TB_DevilForm::SetHunger(uint8_t hunger) {
  Hunger = hunger;
  if (hunger == 0) {
    GameNotice("饥饿度已达零，小鬼死亡", 0);
    GhostSend(0x29);
    Release();
  } else if (hunger <= 6) {
    GameNotice(Name + "说：" + "我饿扁了，快给我东西吃", 0);
  }
}

void TB_DevilForm::SetSkill(uint8_t skill) {
  Skill = skill;
  static const char* const texts[3] = {"特殊技能:万毒燎原", "特殊技能:恶鬼噬人", "特殊技能:疯鬼缠身"};
  if (skill >= 1 && skill <= 3) SkillText = texts[skill - 1];
}

void TB_DevilForm::SetExperience(int32_t value) { Experience = value; }

void TB_DevilForm::SetName(const std::string& name) {
  Name = CutGbkText(name, 10);
  Unnamed = false;
  if (NameSent) GameNotice("设定小鬼名字成功", 0);
  NameSent = false;
}

void TB_DevilForm::AskName() {
  if (!qe_TextInputForm) return;
  qe_TextInputForm->AskText("请输入小鬼的名称(最大五个中文字或十个英文字)", [](bool ok, const std::string& text) {
    if (qe_DevilForm) qe_DevilForm->OnNameEntered(ok, text);
  });
}

void TB_DevilForm::OnNameEntered(bool ok, const std::string& text) {
  NameSent = false;
  bool valid = ok;
  if (ok) {
    if (text.empty()) {
      GameNotice("请输入文字", 0);
      valid = false;
    } else if (text.size() > 10) {
      GameNotice("文字长度超出限制", 0);
      valid = false;
    } else if (!AcceptableCompanionName(text, 10)) {
      GameNotice("名字不合适，请重新输入", 0);
      valid = false;
    }
  }
  if (!ok || !valid) {
    if (Unnamed) Release();
    return;
  }
  GhostSend(Unnamed ? 0x28 : 0x2A, text);
  NameSent = true;
}

void TB_DevilForm::AskDiscard() {
  if (!qe_OKCancelForm) return;
  qe_OKCancelForm->Ask(0, "确定要丢弃小鬼？", [](bool yes, int) {
    if (!yes) return;
    GhostSend(0x29);
    TB_DevilForm::Release();
  });
}

void TB_DevilForm::Feed(int index) {
  if (index < 0 || index >= static_cast<int>(Foods.size()) || !qe_Role) return;
  const TFood f = Foods[static_cast<size_t>(index)];
  if (qe_Role->RemoveBagItem(f.Code, f.Amount, 0, f.Variant) == 0 && qe_Role->RemoveBagItem(f.Code, f.Amount, 20, f.Variant) == 0)
    return;
  GhostSend(0x2B, plat::ByteWriter().U16(f.Code).U16(static_cast<uint16_t>(f.Amount)).U8(f.Variant).Take());
  Foods.erase(Foods.begin() + index);
  CountFoodRows();
}

void TB_DevilForm::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  const int frames = UiPictures().IndexOfPicture("sghost03");
  UiDrawPicturePart(frames, Left + 106, Top + 36, plat::Rect{0, 37, 175, 67}, true);
  UiDrawPicturePart(frames, Left + 303, Top + 200, plat::Rect{0, 0, 172, 36}, true);
  UiDrawPicture(UiPictures().IndexOfPicture("sghost02"), Left + 325, Top + 40, true);
  UiDrawPicture(UiPictures().IndexOfPicture("market03"), Left + 45, Top + 105, true);
  UiDrawPicturePart(UiPictures().IndexOfPicture("sghost04"), Left + 110, Top + 40, plat::Rect{0, 0, HungerWidth(), 22}, false);
  GhostLabel(Left + 45, Top + 40, "饥饿度:");
  GhostLabel(Left + 350 + (80 - 8 * static_cast<int>(Name.size())) / 2, Top + 210, Name, 80);
  GhostLabel(Left + 365, Top + 173, StageText);
  GhostLabel(Left + 325, Top + 260, AttackText);
  GhostLabel(Left + 325, Top + 285, SkillText);
  GhostLabel(Left + 325, Top + 310, "HP:" + std::to_string(Hp) + "/" + std::to_string(MaxHp));
  GhostLabel(Left + 325, Top + 335, "经验值:" + std::to_string(Experience));
}

void TB_DevilForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  if (FoodBar) TopRow = FoodBar->TopLine;
  UpdateChildren(manager);
  if (CurrentTimeMs - FrameTime > 150) {
    if (++Frame > 7) Frame = 0;
    FrameTime = CurrentTimeMs;
  }
  if (mainrole)
    mainrole->DrawNpcFigureInRect(540, 220, this, Figure, 1, 4, Frame, UiBackSurface(), plat::Rect{0, 0, 0, 0}, 0);
}

bool HandleGhostMessage(const std::string& body) {
  if (body.empty()) return false;
  const auto sub = static_cast<uint8_t>(body[0]);
  if (sub != 50 && sub != 51) return false;
  TMsgBody in(body, 1);
  if (sub == 51) {
    TB_DevilForm::EnsureCreated().SetName(in.Rest());
    return true;
  }
  const uint8_t kind = in.U8();
  TB_DevilForm& f = TB_DevilForm::EnsureCreated();
  switch (kind) {
    case 1: {
      const uint16_t v = in.U16();
      f.SetGrowth(v);
      break;
    }
    case 3:
    case 4: {
      const uint8_t v = in.U8();
      if (kind == 3) f.SetHunger(v);
      else f.SetSkill(v);
      break;
    }
    case 2:
    case 5:
    case 6: {
      const int32_t v = in.I32();
      if (kind == 2) f.SetHp(v);
      else if (kind == 5) f.SetExperience(v);
      else f.SetMaxHp(v);
      break;
    }
    default: break;
  }
  return true;
}

namespace {

// The item use's calls of the window, in front of the hook set before.
struct TGhostOpenWindow {
  std::function<void(const std::string&, const std::vector<int>&)> Previous;
  void operator()(const std::string& call, const std::vector<int>& args) const {
    if (call == "TB_DevilForm.Open") return TB_DevilForm::EnsureCreated().Open();
    if (call == "TB_DevilForm.FillFoodGrid") return TB_DevilForm::EnsureCreated().FillFoodGrid();
    if (call == "TB_DevilForm.OnNameEntered" && args.size() == 1) {
      // The first naming: the typed name is the shared input dialog's text.
      std::string text = qe_TextInputForm && qe_TextInputForm->Editor ? qe_TextInputForm->Editor->RawText : std::string();
      if (args[0] >= 0 && static_cast<size_t>(args[0]) < text.size()) text.resize(static_cast<size_t>(args[0]));
      TB_DevilForm& f = TB_DevilForm::EnsureCreated();
      f.OnNameEntered(true, text);
      return;
    }
    if (Previous) Previous(call, args);
  }
};

}  // namespace

void RegisterGhostWindow() {
  if (!ItemUseHooks().openWindow.target<TGhostOpenWindow>())
    ItemUseHooks().openWindow = TGhostOpenWindow{ItemUseHooks().openWindow};
}

void InstallGhostHooks(bool on) {
  ItemUseHooks().ghostWindowNamed = on ? std::function<bool()>([] { return qe_DevilForm && !qe_DevilForm->Unnamed; })
                                       : nullptr;
}
