#include "features/life/Dorn_ComChooseForm.h"

#include <algorithm>

#include "core/qe_notice.h"
#include "features/life/Dorn_ComPos_Lists.h"
#include "features/life/Dorn_Compose.h"
#include "features/life/Dorn_Work.h"
#include "foundation/qe_file.h"
#include "foundation/qe_itemdb.h"
#include "martial/qe_kf_rules.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/Mef_HighLevelSkill.h"
#include "role/qe_org.h"
#include "role/qe_role.h"
#include "text/qe_chinesetype.h"
#include "ui/qe_button.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_dornlist.h"
#include "ui/qe_label.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_widgethooks.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "windows/charwin/qe_vorform.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_manmanager.h"

TDorn_ComChooseForm1* qe_ComChooseForm1 = nullptr;
TDorn_ComChooseForm2* qe_ComChooseForm2 = nullptr;
uint8_t qe_PracticeFlag = 0;
uint32_t qe_LastComposeTime = 0;

namespace {

constexpr uint16_t kTalisman = 58419, kPouch = 58099;
constexpr int kAtLeast = 0;
constexpr uint32_t kComposeGapMs = 1500;
constexpr int kAttributeWeaponLimit = 20;

// The event slots of the control panel (BeastSlotTable) in groups of four: group g (1..6) is full when all
// four of its slots 4g-3..4g are taken.
bool BeastGroupFull(int group) {
  if (!qe_ControlForm || group < 1 || group > 6) return false;
  int taken = 0;
  for (int slot = 4 * group - 3; slot <= 4 * group; ++slot)
    if (qe_ControlForm->trainingSpotCounts[static_cast<size_t>(slot)] != 0) ++taken;
  return taken >= 4;
}

int SacredBeastLevel() {
  return TDorn_ComChooseForm2::SacredBeastLevelHook ? TDorn_ComChooseForm2::SacredBeastLevelHook() : 0;
}

const char* const kRowNames[6][6] = {
    {"刀", "剑", "杖", "枪", "鞭", "搏击武器"}, {"帽", "衣", "披风", "护腕", "鞋", nullptr},
    {"戒子", "项炼", nullptr, nullptr, nullptr, nullptr}, {"帽", "衣", "披风", "护腕", "鞋", nullptr},
    {"刀", "剑", "杖", "枪", "鞭", "搏击武器"}, {"戒子", "项炼", nullptr, nullptr, nullptr, nullptr}};

std::string PictureName(const char* name) {
  std::string s = name;
  if (IsSimplifiedMode(false)) s += "s";
  return s;
}


std::string ItemName(uint16_t code) {
  std::string name;
  UiItems().ItemNameOfCode(code, name);
  return name;
}

// The resources the building recipes (products 49001..49499) name by their material codes.
std::string ResourceName(int code) {
  switch (code) {
    case 36001: return "金钱";
    case 44007: return "石头";
    case 44014: return "钢铁";
    case 44156: return "木材";
    case 44157: return "炭火";
    default: return {};
  }
}

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The player's state as the recipe lists read it.
TRecipeListContext ListContext() {
  TRecipeListContext c;
  c.tool = ItemUsePending().UseItemCode;
  c.mapNumber = qe_Role ? qe_Role->MapId : 0;
  c.hasAdvancedSkill = [](uint8_t category, uint8_t kind, uint16_t level) {
    return qe_HighLevelSkill && qe_HighLevelSkill->HasAdvSkillLevel(category, kind, level);
  };
  c.skillValue = [](uint8_t category, uint8_t kind) {
    return qe_Role ? qe_Role->FindRoleSkillValue(category, kind) : uint16_t{0};
  };
  c.itemKind = [](uint16_t p) { return ItemIndexOfCode(p) ? ItemRecordOfCode(p).Kind : uint8_t{0}; };
  c.isGearItem = [](uint16_t p) {
    if (!ItemIndexOfCode(p)) return false;
    const ItemRecord& r = ItemRecordOfCode(p);
    return r.UseAction == 2 && r.EffectId == 1;
  };
  c.excludedFromRecycle = [](uint16_t p) { return IsExcludedFromRecycle(p); };
  return c;
}

TComposeBag RoleBag() {
  TComposeBag bag;
  bag.count = [](uint16_t code) { return qe_Role ? qe_Role->CountBagEntries(code) : 0; };
  bag.hasAtLeast = [](uint16_t code, int n) { return qe_Role && qe_Role->CheckItemCount(code, kAtLeast, n); };
  bag.hasPouch = qe_Role && qe_Role->CountBagEntries(kPouch) > 0;
  bag.pouchAmount = [](uint16_t code) { return qe_Role ? qe_Role->GetPouchAmount(code) : -1; };
  return bag;
}

bool HasCraftingSpirit() {
  if (!qe_Role) return false;
  const int s = qe_Role->attribute32 + qe_Role->attribute33;
  if (qe_Role->spirit < 100 - s / 8) qe_Role->AutoRefillSpirit();
  return SpiritEnough(qe_Role->spirit, s);
}

bool IsMerchant() {
  if (!qe_Mans || !qe_Mans->MyRole) return false;
  const int k = qe_Mans->MyRole->GetBodyKind();
  return InRange(k, 11, 18) || InRange(k, 138, 145);
}

bool SkillsPass(const CraftRecipeRecord& r) {
  if (!qe_Role) return false;
  for (int i = 0; i < r.SkillCount(); ++i) {
    const CraftRecipeSkill& s = r.Skills[static_cast<size_t>(i)];
    if (s.Id < 10000) {
      if (!qe_Role->CompareSkillLevel(static_cast<uint16_t>(s.Id), kAtLeast, s.Level)) return false;
    } else if (InRange(s.Id, 190000, 199999)) {
      if (!qe_Role->CompareAttribute(190 + 2 * (s.Id / 10 - 19000), kAtLeast, s.Level)) return false;
    }
  }
  return true;
}

bool Overloaded(uint16_t product) {
  return IsHeavyProduct(product) && qe_Role && qe_Role->GetMaxLoad() <= qe_Role->GetCurrentLoad();
}

void Notice(const char* text) { GameNotice(text, 0); }

void RelinkShortcut() {
  if (qe_Role && qe_Cursor) qe_Role->RelinkShortcut(qe_Cursor->ShortcutSlot);
}

bool PracticeProduct(uint16_t p) { return PracticeSkillOf(p).first != 0; }

}  // namespace

// ---- the first chooser ----

void TDorn_ListBox2::Paint() {
  const TPoint o = Origin();
  UiDrawPicture(Picture, o.x + Left, o.y + Top, true);
}

void TDorn_ListBox2::Update(Tqe_MenuHandler& manager) {
  if (!Form.DropDownOpen) return;
  Paint();
  const TPoint o = Origin();
  const int x = o.x + Left, y = o.y + Top;
  plat::SurfaceView back = UiBackSurface();
  for (int i = 0; i < static_cast<int>(Lines.size()); ++i) {
    if (i == Selected) continue;
    const std::string& s = Lines[static_cast<size_t>(i)];
    const int tx = x + 20, ty = y + i * CellHeight + 15;
    const bool over = manager.MouseX >= tx && manager.MouseX < tx + static_cast<int>(s.size()) * CellWidth &&
                      manager.MouseY >= ty && manager.MouseY < ty + CellHeight;
    UiText().DrawText(back, 0, tx, ty, !over, s, CellHeight, Width, over ? 0xF800 : 0, over ? 0x07E0 : 0xF800, 0);
  }
  if (Selected >= 0 && Selected < static_cast<int>(Lines.size()))
    UiText().DrawText(back, 0, x + 20, y + Selected * CellHeight + 15, false, Lines[static_cast<size_t>(Selected)],
                      CellHeight, Width, 0x001F, 0xFFE0, 0);
  if (manager.MouseX >= x + 20 && manager.MouseX < x + 20 + Width && manager.MouseY >= y && manager.MouseY < y + Height)
    manager.SetHover(this);
}

void TDorn_ListBox2::MouseDown(uint8_t, int x, int y) {
  const TPoint o = Origin();
  Selected = -1;
  for (int i = 0; i < static_cast<int>(Lines.size()); ++i) {
    const int tx = o.x + Left + 20, ty = o.y + Top + i * CellHeight + 15;
    if (x >= tx && x < tx + Width && y >= ty && y < ty + CellHeight) Selected = i;
  }
  if (Selected < 0) return;
  Form.ChosenKind = Form.KindOfLine(Selected);
  if (Form.CaptionLabel) Form.CaptionLabel->SetCaption(Lines[static_cast<size_t>(Selected)]);
  Form.DropDownOpen = 0;
}

TDorn_ComChooseForm1::TDorn_ComChooseForm1() {
  DornComPos();
  SetBounds(350, 150, 200, 130);
  Picture = UiPictures().IndexOfPicture("ivt002");
  CaptionLabel = new Tqe_Label(this);
  CaptionLabel->SetBounds(44, 51, 98, 18);
  CaptionLabel->Visible = 1;
  OkButton = PlaceButton(this, 46, 93, 48, 20, PictureName("ivt003"), [this] { OkClick(); });
  CancelButton = PlaceButton(this, 115, 93, 48, 20, PictureName("ivt004"), [this] { CancelClick(); });
  ArrowButton = PlaceButton(this, 148, 50, 17, 20, "ivt005", [this] { ToggleKindList(); });
  KindList = new TDorn_ListBox2(this, *this);
  KindList->AutoSize = 0;
  KindList->SetBounds(41, 72, 98, 100);
  KindList->CellHeight = 18;
  KindList->Picture = UiPictures().IndexOfPicture("ivt006");
  KindList->Visible = 1;
  InitKindTable();
  Visible = 1;
}

void TDorn_ComChooseForm1::InitKindTable() {
  static constexpr uint8_t kRows[6][6] = {{11, 12, 13, 14, 15, 18},    {25, 27, 20, 22, 26, 0}, {23, 24},
                                          {107, 108, 109, 110, 111, 0}, {101, 102, 103, 104, 105, 106},
                                          {112, 113}};
  for (auto& row : KindTable) row.fill(0);
  for (size_t r = 0; r < 6; ++r)
    for (size_t i = 0; i < 6; ++i) KindTable[r][i] = kRows[r][i];
}

uint8_t TDorn_ComChooseForm1::KindOfLine(int line) const {
  if (line < 0 || line >= 11) return 0;
  const size_t row = KindRow <= 5 ? KindRow : 2;
  return KindTable[row][static_cast<size_t>(line)];
}

void TDorn_ComChooseForm1::FillKinds(uint16_t code) {
  KindList->Clear();
  struct TRule {
    int row, chosen;
    bool weapons;
  };
  TRule rule{-1, 0, false};
  auto in = [code](std::initializer_list<std::pair<int, int>> ranges) {
    return std::any_of(ranges.begin(), ranges.end(), [code](auto r) { return code >= r.first && code <= r.second; });
  };
  if (in({{41002, 41002}, {45236, 45238}, {45291, 45293}, {45343, 45345}})) rule = {0, 11, true};
  else if (in({{45006, 45006}, {45230, 45232}, {45285, 45287}, {45337, 45339}})) rule = {1, 25, false};
  else if (in({{45245, 45247}, {45299, 45301}, {45351, 45353}})) rule = {2, 23, false};
  else if (code == 45415 || code == 45435) rule = {3, 107, false};
  else if (code == 45417 || code == 45437) rule = {4, 101, true};
  else if (code == 45420 || code == 45440) rule = {5, 112, false};
  if (rule.row < 0) return;
  // Rows 3..5 show the names of rows 1, 0 and 2.
  static constexpr int kNamesOfRow[6] = {0, 1, 2, 1, 0, 2};
  for (const char* name : kRowNames[kNamesOfRow[rule.row]])
    if (name) KindList->AddItem(name);
  KindRow = static_cast<uint8_t>(rule.row);
  ChosenKind = static_cast<uint8_t>(rule.chosen);
  if (rule.weapons && qe_Role) qe_Role->ShownSkill = 8;
  if (!KindList->Lines.empty()) CaptionLabel->SetCaption(KindList->Lines.front());
}

void TDorn_ComChooseForm1::OkClick() {
  const uint16_t kind = ChosenKind;
  if (qe_MenuHandler) qe_MenuHandler->QueueFree(this);
  if (qe_ComChooseForm1 == this) qe_ComChooseForm1 = nullptr;
  OpenCraftRecipes(kind);
}

void TDorn_ComChooseForm1::CancelClick() {
  FreeDornComPos();
  DropDownOpen = 0;
  if (qe_MenuHandler) qe_MenuHandler->QueueFree(this);
  if (qe_ComChooseForm1 == this) qe_ComChooseForm1 = nullptr;
  RelinkShortcut();
  if (qe_Role) qe_Role->ShownSkill = 0;
}

void TDorn_ComChooseForm1::Paint() { UiDrawPicture(Picture, Left, Top, true); }

void TDorn_ComChooseForm1::Update(Tqe_MenuHandler& manager) {
  if (!Visible || qe_ToolUseLocked) return;
  Paint();
  if (UiPictures().IsPictureOpaqueAt(Picture, manager.MouseX - Left, manager.MouseY - Top)) manager.SetHover(this);
  Tqe_Form::Update(manager);
}

// ---- the second chooser ----

TDorn_ComChooseForm2::TDorn_ComChooseForm2() {
  DornComPos();
  SetBounds(290, 64, 400, 360);
  Picture = UiPictures().IndexOfPicture("Get003");
  RecipeList = new TDorn_ListBox3(this);
  RecipeList->SetAutoSize(false);
  RecipeList->SetBounds(40, 44, 180, 260);
  RecipeList->SetLineHeight(18);
  RecipeList->Visible = 1;
  MaterialList = new TDorn_ListBox4(this);
  MaterialList->SetAutoSize(false);
  MaterialList->SetBounds(180, 154, 200, 150);
  MaterialList->SetLineHeight(18);
  MaterialList->Visible = 1;
  ComposeButton = PlaceButton(this, 96, 327, 48, 20, PictureName("ivt003"), [this] { ComposeClick(); });
  AutoButton = PlaceButton(this, 178, 327, 48, 20, PictureName("ato001"), [this] { AutoComposeClick(); });
  CloseButton = PlaceButton(this, 260, 327, 48, 20, PictureName("ivt004"), [this] { CloseClick(); });
  PageUpButton = PlaceButton(this, 357, 43, 17, 20, "Scr001", [this] { PageUp(); });
  PageDownButton = PlaceButton(this, 357, 305, 17, 20, "Scr002", [this] { PageDown(); });
  Visible = 1;
}

TDorn_ComChooseForm2::~TDorn_ComChooseForm2() {
  if (qe_ComChooseForm2 == this) qe_ComChooseForm2 = nullptr;
  FreeDornComPos();
}

void TDorn_ComChooseForm2::Open(uint16_t code) {
  OpeningCode = code;
  FillRecipeList(code);
  FillItemKinds();
}

void TDorn_ComChooseForm2::FillRecipeList(uint16_t code) {
  if (qe_MenuHandler) {
    qe_MenuHandler->SetFocus(this);
    qe_MenuHandler->SetModal(true, this);
  }
  Products.fill(0);
  Free = 0;
  RecipeList->Clear();
  const TRecipeList list = ::FillRecipeList(DornComPos(), code, ListContext());
  for (size_t i = 0; i < list.lines.size() && i < Products.size(); ++i) {
    const auto& [product, fixed] = list.lines[i];
    Products[i] = product;
    RecipeList->AddItem(fixed.empty() ? ItemName(product) : fixed);
  }
  Free = list.free ? 1 : 0;
  if (!list.cursor.empty()) WorkCursor = DataFolder + list.cursor;
  if (list.shownSkill >= 0 && qe_Role) qe_Role->ShownSkill = static_cast<uint8_t>(list.shownSkill);
}

void TDorn_ComChooseForm2::FillItemKinds() {
  for (size_t i = 0; i < Products.size() && Products[i] != 0; ++i)
    Variants[i] = ItemIndexOfCode(Products[i]) ? ItemRecordOfCode(Products[i]).FullDurability : 0;
}

int TDorn_ComChooseForm2::LineCount() const { return static_cast<int>(RecipeList->Lines.size()); }

int TDorn_ComChooseForm2::RecordNo() const {
  return qe_DornComPos ? qe_DornComPos->FindRecipe(static_cast<uint16_t>(SelectedProduct)) : 0;
}

void TDorn_ComChooseForm2::ShowRecipe(uint16_t productCode) {
  SelectedProduct = productCode;
  const int n = DornComPos().FindRecipe(productCode);
  SelectedRecipe = DornComPos().Record(n);
  MaterialList->Clear();
  if (n == 0) return;  // a listed product without a recipe shows no requirements
  const CraftRecipeRecord& r = SelectedRecipe;
  const std::string blanks(10, ' ');
  MaterialList->AddItem(std::to_string(r.Level) + " 级");
  const bool building = InRange(productCode, 49001, 49499);
  for (int i = 0; i < r.MaterialCount(); ++i) {
    const CraftRecipeMaterial& m = r.Materials[static_cast<size_t>(i)];
    const std::string name = building ? ResourceName(m.Code) : ItemName(static_cast<uint16_t>(m.Code));
    MaterialList->AddItem((i == 0 ? std::string("需要原料: ") : blanks) + name + "x" + std::to_string(m.Amount));
  }
  for (int i = 0; i < r.SkillCount(); ++i) {
    const CraftRecipeSkill& s = r.Skills[static_cast<size_t>(i)];
    MaterialList->AddItem((i == 0 ? std::string("需要技能: ") : blanks) + RecipeSkillText(s.Id) +
                          std::to_string(s.Level));
  }
  if (r.RecipeGroup != 0 && r.RankLimit != 0) MaterialList->AddItem("组织位阶: " + std::to_string(r.RankLimit));
}

void TDorn_ComChooseForm2::PageDown() {
  const int last = (LineCount() + 13) / 14 - 1;
  if (Page < last) {
    ++Page;
    RecipeList->Selected = -1;
  }
}

void TDorn_ComChooseForm2::PageUp() {
  if (Page > 0) {
    RecipeList->Selected = -1;
    --Page;
  }
}

void TDorn_ComChooseForm2::CloseClick() {
  FreeDornComPos();
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, this);
    qe_MenuHandler->QueueFree(this);
  }
  if (qe_ComChooseForm2 == this) qe_ComChooseForm2 = nullptr;
  RelinkShortcut();
  if (qe_Role) qe_Role->ShownSkill = 0;
}

void TDorn_ComChooseForm2::CloseWithStamp() {
  FreeDornComPos();
  qe_LastComposeTime = CurrentTimeMs;
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, this);
    qe_MenuHandler->QueueFree(this);
  }
  if (qe_ComChooseForm2 == this) qe_ComChooseForm2 = nullptr;
  RelinkShortcut();
}

void TDorn_ComChooseForm2::ClearWorkKind() {
  if (qe_DornWork) qe_DornWork->WorkKind = 0;
}

void TDorn_ComChooseForm2::ComposeClick() {
  ClearWorkKind();
  if (SelectedProduct == 0) return;
  if (CurrentTimeMs - qe_LastComposeTime < kComposeGapMs) return;
  const auto product = static_cast<uint16_t>(SelectedProduct);
  if (IsMerchant()) return Notice("商人,不能使用此指令");
  if (CountAttributeWeapons() >= kAttributeWeaponLimit) return Notice("「超过数量上限」");
  const auto [category, kind] = PracticeSkillOf(product);
  if (category != 0 && qe_Role && qe_Role->FindRoleSkillValue(category, kind) >= 100)
    return Notice("技能等级已是最高级，无需再练习");
  if (InRange(product, 49058, 49063)) {
    if (BeastGroupFull(product - 49057)) return Notice("「超过数量上限」");
    if (SacredBeastLevel() < product - 49058) return Notice("蛟龙圣兽等级不足");
  }
  if (!HasCraftingSpirit()) return Notice("(神不足)脑中一片混乱...");
  const int n = RecordNo();
  if (n == 0) return;  // a product without a recipe composes nothing
  SelectedRecipe = DornComPos().Record(n);
  const CraftRecipeRecord& r = SelectedRecipe;
  if (!RankAllows(qe_OrgManager ? qe_OrgManager->GetOwnRank() : -1, r.RankLimit)) return Notice("组织位阶不够");
  if (!Free && OpeningCode != 58098 && qe_Role) {
    for (int i = 0; i < r.MaterialCount(); ++i) {
      const CraftRecipeMaterial& m = r.Materials[static_cast<size_t>(i)];
      if (qe_Role->CountBagEntries(static_cast<uint16_t>(m.Code)) / m.Amount == 0) return Notice("原料不够");
    }
  }
  if (!MaterialsPass(r, n, Free != 0, RoleBag())) {
    AutoCompose = 0;
    return Notice("原料不够");
  }
  if (!SkillsPass(r)) {
    AutoCompose = 0;
    return Notice("技能不足");
  }
  if (Overloaded(product)) return Notice("负重超载,无法合成");
  if (!qe_MsgSender) return;
  const TGearUpgrade gear = GearUpgradeOf(product, r.Skills[0].Id);
  if (gear.list != 0 && !gear.ownMessage) return AskGear(gear.list, gear.key);
  if (InRange(product, 49000, 49499)) {
    qe_MsgSender->SendKind93(3, n, "");
    CloseWithStamp();
    return;
  }
  qe_PracticeFlag = category != 0 ? 1 : 0;
  if (gear.list != 0) return AskGear(gear.list, gear.key);
  if (InRange(r.Skills[0].Id, 210000, 240000) && qe_Role && qe_Role->CheckItemCount(kTalisman, kAtLeast, 1) &&
      !qe_PracticeFlag && r.TalismanFlag == 0 && qe_OKCancelForm) {
    qe_OKCancelForm->Ask(0, "你身上有鬼首明符要使用它吗?", [](bool ok, int) {
      if (qe_ComChooseForm2) qe_ComChooseForm2->TalismanAnswer(ok);
    });
    return;
  }
  qe_MsgSender->SendKind1B(n, 0, 0, 0);
  if (!InRange(r.Skills[0].Id, 210000, 240000)) CloseWithStamp();
}

void TDorn_ComChooseForm2::CollectChoices(int list, uint16_t key) {
  GearChoices.clear();
  if (!qe_Role || list < 1 || list > Tqe_Role::kLists) return;
  const int len = std::min(qe_Role->listLength[static_cast<size_t>(list - 1)], Tqe_Role::kListSize);
  for (int i = 0; i < len; ++i) {
    const Tqe_BagEntry& e = qe_Role->Entry(list, i);
    if (e.itemCode == 0 || e.Code() != key) continue;
    GearChoices.push_back({e.Code(), static_cast<uint16_t>(e.amount), e.durability, ItemName(e.Code())});
  }
}

void TDorn_ComChooseForm2::AskGear(int list, uint16_t key) {
  if (qe_MenuHandler) qe_MenuHandler->QueueHide(this);
  CollectChoices(list, key);
  ShowGearChoice();
}

void TDorn_ComChooseForm2::ShowGearChoice() {
  if (!Vor_Form) return;
  TVor_Form& w = *Vor_Form;
  if (w.IsOpen) w.Close();  // a list left open would keep its lines
  w.SetBounds(280, 120, 238, 210);
  w.PictureName = "add005";
  w.Title = "选择装备";
  w.TitleColour = 0x0841;
  w.TitleY = 25;
  w.LineColour = 0x001F;
  w.TooltipMode = true;
  w.OnChoose = {[](void* d, int row) { static_cast<TDorn_ComChooseForm2*>(d)->GearChosen(row); }, this};
  w.OnHover = {[](void* d, int line) { static_cast<TVor_Form*>(d)->ArmTooltip(line); }, &w};
  for (int i = 0; i < TVor_Form::kTooltipRows; ++i) w.ItemRows[static_cast<size_t>(TVor_Form::kTooltipRowBase + i)] = {};
  int line = 0;
  for (const TGearChoice& c : GearChoices) {
    if (line < TVor_Form::kTooltipRows)
      w.ItemRows[static_cast<size_t>(TVor_Form::kTooltipRowBase + line)] = {static_cast<int16_t>(c.Code), c.Amount,
                                                                            c.Variant};
    w.AddLine(c.Name);
    ++line;
  }
  w.Open(2);
}

void TDorn_ComChooseForm2::GearChosen(int n) {
  if (n < 1 || n > static_cast<int>(GearChoices.size()) || !qe_MsgSender) return;
  const TGearChoice& c = GearChoices[static_cast<size_t>(n - 1)];
  if (GearUpgradeOf(static_cast<uint16_t>(SelectedProduct), SelectedRecipe.Skills[0].Id).ownMessage) {
    qe_MsgSender->SendQueued(std::string{static_cast<char>(0x96), static_cast<char>(0xC9)} +
                             Tqe_MsgSender::PackWord(c.Code) + Tqe_MsgSender::PackWord(c.Amount) +
                             std::string(1, static_cast<char>(c.Variant)));
    return;
  }
  qe_MsgSender->SendKind1B(RecordNo(), c.Code, c.Amount, c.Variant);
}

void TDorn_ComChooseForm2::TalismanAnswer(bool ok) {
  if (!qe_MsgSender) return;
  if (ok) qe_MsgSender->SendKind9E39();
  qe_MsgSender->SendKind1B(RecordNo(), 0, 0, 0);
  CloseWithStamp();
}

void TDorn_ComChooseForm2::AutoComposeClick() {
  const auto product = static_cast<uint16_t>(SelectedProduct);
  if (IsAutoRefused(product)) return Notice("此装备无法自动合成");
  ClearWorkKind();
  if (SelectedProduct == 0) return;
  if (!HasCraftingSpirit()) return Notice("(神不足)脑中一片混乱...");
  if (IsMerchant()) return Notice("商人,不能使用此指令");
  const int n = RecordNo();
  if (n == 0) return;
  SelectedRecipe = DornComPos().Record(n);
  int times = 0;
  if (!Free) {
    times = ComposeTimes(SelectedRecipe, n, RoleBag());
    if (times == 0) return Notice("原料不够");
  }
  if (!SkillsPass(SelectedRecipe)) {
    AutoCompose = 0;
    return Notice("技能不足");
  }
  if (Overloaded(product)) return Notice("负重超载,无法合成");
  qe_PracticeFlag = PracticeProduct(product) ? 1 : 0;
  const int line = Page * 14 + RecipeList->Selected;
  const std::string name =
      line >= 0 && line < LineCount() ? RecipeList->Lines[static_cast<size_t>(line)] : ItemName(product);
  if (!qe_OKCancelForm) return;
  qe_OKCancelForm->Ask(0, AutoComposeQuestion(product, times, name, Free != 0), [](bool ok, int) {
    if (qe_ComChooseForm2) qe_ComChooseForm2->AutoComposeAnswer(ok);
  });
}

void TDorn_ComChooseForm2::AutoComposeAnswer(bool ok) {
  if (!ok) return;
  if (InRange(SelectedRecipe.Skills[0].Id, 210000, 240000) && qe_Role &&
      qe_Role->CheckItemCount(kTalisman, kAtLeast, 1) && !qe_PracticeFlag && qe_OKCancelForm) {
    qe_OKCancelForm->Ask(0, "你身上有鬼首明符要使用它吗?", [](bool yes, int) {
      if (qe_ComChooseForm2) qe_ComChooseForm2->AutoTalismanAnswer(yes);
    });
    return;
  }
  ComposeStep();
  AutoCompose = 1;
  if (qe_MenuHandler) qe_MenuHandler->SetModal(true, this);
}

void TDorn_ComChooseForm2::AutoTalismanAnswer(bool ok) {
  if (ok) UseTalisman = 1;
  ComposeStep();
  AutoCompose = 1;
  if (qe_MenuHandler) qe_MenuHandler->SetModal(true, this);
}

void TDorn_ComChooseForm2::ComposeStep() {
  const auto product = static_cast<uint16_t>(SelectedProduct);
  auto fail = [this](const char* text) {
    AutoCompose = 0;
    if (text) Notice(text);
  };
  if (CountAttributeWeapons() >= kAttributeWeaponLimit) return fail("「超过数量上限」");
  const auto [category, kind] = PracticeSkillOf(product);
  int slot = -1;
  if (category != 0) {
    if (qe_Role) qe_Role->ShownSkill = 0;
    if (qe_Role && qe_Role->FindRoleSkillValue(category, kind) >= 100)
      return fail("技能等级已是最高级，无需再练习");
    qe_PracticeFlag = 1;
    if (qe_Role) slot = Tmef_HighLevelSkill::FindSlot(*qe_Role, kind, category);
  } else {
    qe_PracticeFlag = 0;
  }
  if (!HasCraftingSpirit()) return fail("(神不足)脑中一片混乱...");
  if (Overloaded(product)) return fail("负重超载,无法合成");
  const int n = RecordNo();
  if (n == 0) return fail(nullptr);
  SelectedRecipe = DornComPos().Record(n);
  if (!RankAllows(qe_OrgManager ? qe_OrgManager->GetOwnRank() : -1, SelectedRecipe.RankLimit))
    return fail("组织位阶不够");
  if (!MaterialsPass(SelectedRecipe, n, Free != 0, RoleBag())) return fail("原料不够");
  if (!SkillsPass(SelectedRecipe)) return fail(nullptr);
  if (!qe_MsgSender) return;
  if (InRange(product, 49000, 49499)) {
    qe_MsgSender->SendKind93(3, n, "");
  } else {
    if (UseTalisman && qe_Role && qe_Role->CheckItemCount(kTalisman, kAtLeast, 1)) qe_MsgSender->SendKind9E39();
    qe_MsgSender->SendKind1B(n, 0, 0, 0);
  }
  if (qe_Cursor) qe_Cursor->LoadAndUse(2, 48, WorkCursor);
  if (qe_PracticeFlag && slot >= 0 && slot <= 15 && qe_Role) qe_Role->ShownSkill = static_cast<uint8_t>(100 + slot);
}

void TDorn_ComChooseForm2::Paint() { UiDrawPicture(Picture, Left, Top, true); }

void TDorn_ComChooseForm2::Update(Tqe_MenuHandler& manager) {
  if (!Visible || qe_ToolUseLocked) return;
  Paint();
  if (UiPictures().IsPictureOpaqueAt(Picture, manager.MouseX - Left, manager.MouseY - Top)) manager.SetHover(this);
  ComposeButton->Update(manager);
  AutoButton->Update(manager);
  CloseButton->Update(manager);
  RecipeList->Update(manager);
  PageUpButton->Update(manager);
  PageDownButton->Update(manager);
  const int line = Page * 14 + RecipeList->Selected;
  if (RecipeList->Selected >= 0 && line < LineCount()) MaterialList->Update(manager);
}

// ---- openers and hooks ----

void OpenCraftKinds(uint16_t code) {
  if (!qe_ComChooseForm1) {
    qe_ComChooseForm1 = new TDorn_ComChooseForm1();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_ComChooseForm1);
  }
  qe_ComChooseForm1->FillKinds(code);
  if (qe_MenuHandler) qe_MenuHandler->QueueShow(qe_ComChooseForm1);
}

void OpenCraftRecipes(uint16_t code) {
  if (!qe_ComChooseForm2) {
    qe_ComChooseForm2 = new TDorn_ComChooseForm2();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_ComChooseForm2);
  }
  qe_ComChooseForm2->Open(code);
  if (qe_MenuHandler) qe_MenuHandler->QueueShow(qe_ComChooseForm2);
}

namespace {
template <class T>
void Drop(T*& global) {
  T* w = global;
  if (!w) return;
  global = nullptr;
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, w);
    qe_MenuHandler->RemoveWindow(w);
  }
  delete w;
}
}  // namespace

void FreeCraftChoosers() {
  Drop(qe_ComChooseForm1);
  Drop(qe_ComChooseForm2);
  FreeDornComPos();
  // The compose gap and the practice mark belong to the stay: the next game's first compose is not held back
  // by the last one of this game.
  qe_LastComposeTime = 0;
  qe_PracticeFlag = 0;
}

bool ComposeChooserOpen() { return qe_ComChooseForm2 != nullptr; }

void ComposeChooserClearRunning() {
  if (qe_ComChooseForm2) qe_ComChooseForm2->AutoCompose = 0;
}

void FinishCompose() {
  if (qe_ComChooseForm2 && qe_ComChooseForm2->AutoCompose) {
    qe_ComChooseForm2->ComposeStep();
    if (qe_ComChooseForm2->AutoCompose) return;
  }
  // Automatic composing is over: the cursor leaves its work animation.
  if (qe_Cursor && qe_Cursor->Kind == 48) {
    qe_Cursor->SetKind(0);
    qe_Cursor->SetTargetMode(false);
  }
}

void ComposeAnimationEnded() {
  if (qe_Cursor && qe_Cursor->Kind == 48) qe_Cursor->FinishTimedAction();
}

void InstallChooserHooks(bool on) {
  Tqe_WidgetHooks& h = WidgetHooks();
  if (!on) {
    h.chooserExists = nullptr;
    h.chooserPage = nullptr;
    h.chooserProductCode = nullptr;
    h.chooserProductKind = nullptr;
    h.chooserCurrentCode = nullptr;
    h.setChooserCurrentCode = nullptr;
    h.chooserCurrentRow = nullptr;
    h.setChooserCurrentRow = nullptr;
    h.chooserShowRecipe = nullptr;
    return;
  }
  auto row = [](int i) { return i >= 0 && i < TDorn_ComChooseForm2::kLines ? static_cast<size_t>(i) : size_t{0}; };
  h.chooserExists = [] { return qe_ComChooseForm2 != nullptr; };
  h.chooserPage = [] { return qe_ComChooseForm2 ? qe_ComChooseForm2->Page : 0; };
  h.chooserProductCode = [row](int i) {
    return qe_ComChooseForm2 && i >= 0 && i < TDorn_ComChooseForm2::kLines
               ? static_cast<int16_t>(qe_ComChooseForm2->Products[row(i)])
               : int16_t{0};
  };
  h.chooserProductKind = [row](int i) {
    return qe_ComChooseForm2 && i >= 0 && i < TDorn_ComChooseForm2::kLines ? qe_ComChooseForm2->Variants[row(i)]
                                                                           : uint8_t{0};
  };
  h.chooserCurrentCode = [] { return qe_ComChooseForm2 ? static_cast<uint16_t>(qe_ComChooseForm2->SelectedProduct) : uint16_t{0}; };
  h.setChooserCurrentCode = [](uint16_t code) {
    if (qe_ComChooseForm2) qe_ComChooseForm2->SelectedProduct = code;
  };
  h.chooserCurrentRow = [] { return qe_ComChooseForm2 ? qe_ComChooseForm2->SelectedIndex : -1; };
  h.setChooserCurrentRow = [](int32_t r) {
    if (qe_ComChooseForm2) qe_ComChooseForm2->SelectedIndex = r;
  };
  h.chooserShowRecipe = [](uint16_t code) {
    if (qe_ComChooseForm2) qe_ComChooseForm2->ShowRecipe(code);
  };
}
