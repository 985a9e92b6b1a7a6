#include "features/life/Mef_GoldStove.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

#include "core/qe_dispatch.h"
#include "core/qe_gameglobals.h"
#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/life/Dorn_ComPos.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/Mef_HighLevelSkill.h"
#include "role/qe_itemusehooks.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "text/qe_chinesetype.h"
#include "ui/qe_button.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_well.h"
#include "ui/qe_windowregistry.h"
#include "windows/charwin/qe_vorform.h"

Tmef_ExplainForm* qe_ExplainForm = nullptr;
Tmef_GoldStoveForm* qe_GoldStoveForm = nullptr;

namespace {

constexpr uint16_t kStoveBlue = 0x001F;
constexpr int kWorkCursor = 89;
constexpr const char* kWorkCursorFile = "cursor\\Cur64_02.ani";
constexpr uint16_t kAssistantGear = 23062;
constexpr int kAssistedPieces = 144;
constexpr int kStoveTickOrder = 61;  // right after the advanced-skill record's step
constexpr const char* kLevelLines[6] = {"第一级虚拟宝物", "第二级虚拟宝物", "第三级虚拟宝物",
                                        "第四级虚拟宝物", "第五级虚拟宝物", "第六级虚拟宝物"};

template <typename T>
void FreeStoveWindow(T*& global, bool queued) {
  T* f = global;
  if (!f) return;
  global = nullptr;
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, f);
    qe_MenuHandler->RemoveWindow(f);
    if (queued) return qe_MenuHandler->QueueFree(f);
  }
  delete f;
}

void PlainCursor() {
  if (!qe_Cursor) return;
  qe_Cursor->SetKind(0);
  qe_Cursor->SetTargetMode(false);
}

std::string StoveItemName(uint16_t code) {
  std::string name;
  UiItems().ItemNameOfCode(code, name);
  return name;
}

uint16_t RecipeNumber(int32_t product) {
  return product > 0 && product <= 0xFFFF ? DornComPos().FindRecipe(static_cast<uint16_t>(product)) : 0;
}

bool AssistantInUse() {
  if (!qe_Role) return false;
  if (qe_Role->alchemyAssist != 0) return true;
  return std::any_of(qe_Role->equipSlots.begin(), qe_Role->equipSlots.end(),
                     [](const Tqe_EquipSlot& s) { return s.Code() == kAssistantGear; });
}

bool ServantHired() { return qe_HighLevelSkill && qe_HighLevelSkill->ServantHired != 0; }

// Digits only (an empty text counts as digits); a number past the int range saturates.
bool ReadPieces(const std::string& text, int32_t& n) {
  int64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = std::min<int64_t>(v * 10 + (c - '0'), std::numeric_limits<int32_t>::max());
  }
  n = static_cast<int32_t>(v);
  return true;
}

}  // namespace

int AlchemyMinimumLevel(int level) {
  static constexpr int kMin[6] = {1, 6, 26, 51, 76, 100};
  return level >= 1 && level <= 6 ? kMin[level - 1] : 0;
}

uint16_t AlchemyProduct(int branch, int level) {
  if (level < 1 || level > 6) return 0;
  if (branch == 1) return static_cast<uint16_t>(61537 + level);
  if (branch == 2) return static_cast<uint16_t>(61531 + level);
  return 0;
}

int AlchemyServantMoney(int branch, int level) {
  static constexpr int kTools[4] = {220, 220, 320, 320}, kPills[4] = {340, 370, 420, 470};
  if (level < 1 || level > 4) return 0;
  if (branch == 1) return kTools[level - 1];
  if (branch == 2) return kPills[level - 1];
  return 0;
}

std::string AlchemyBranchText(int branch) {
  return branch == 1 ? "<<炼工具>> " : branch == 2 ? "<<炼丹>> " : "";
}

int GoldStoveBarWidth(uint32_t elapsedMs) { return static_cast<int>(elapsedMs / 1500 * 110 / 100); }

bool& AlchemyCraftSwitch() {
  static bool on = false;
  return on;
}

// ---- the instructions window

Tmef_ExplainForm::Tmef_ExplainForm() {
  SetBounds(240, 30, 317, 449);
  Picture = UiPictures().IndexOfPicture("lote04");
  ProceedButton = PlacePictured(new Tqe_Button(this), 126, 392, 48, 20, IsSimplifiedMode(false) ? "flw002s" : "flw002");
  ProceedButton->OnClick = [] { Tmef_ExplainForm::Proceed(); };
  Visible = 1;
  Enabled = 1;
}

Tmef_ExplainForm::~Tmef_ExplainForm() {
  if (qe_ExplainForm == this) qe_ExplainForm = nullptr;
}

void Tmef_ExplainForm::Show() {
  if (!qe_ExplainForm) {
    qe_ExplainForm = new Tmef_ExplainForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_ExplainForm);
  }
  if (!qe_MenuHandler) return;
  qe_MenuHandler->SetFocus(qe_ExplainForm);
  qe_MenuHandler->SetModal(true, qe_ExplainForm);
}

void Tmef_ExplainForm::Close() { FreeStoveWindow(qe_ExplainForm, true); }

void Tmef_ExplainForm::Proceed() {
  if (qe_Role && qe_Role->alchemyBranch != 0) Tmef_GoldStoveForm::OpenWindow();
  else GameNotice("无炼金术技能 无法使用此工具", 0);
  Close();
}

void Tmef_ExplainForm::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  const plat::SurfaceView back = UiBackSurface();
  // The picture serves the stalls' and lists' light texts too: the blue title and instructions lie on paper of
  // their own.
  DrawWell(back, {Left + 60, Top + 19, Left + 248, Top + 55}, kWellPaper);
  DrawWell(back, {Left + 25, Top + 76, Left + 293, Top + 372}, kWellPaper);
  UiText().DrawText(back, 2, Left + 69, Top + 25, true, "炼金炉使用说明", 24, 500, 0, kStoveBlue, 0);
  static constexpr const char* kTexts[3] = {
      "1.想要学习炼金术，必须要到四座城的出生点附近找炼金术士并向其学习炼金术。",
      "2.炼金术分为炼丹药与炼器具两种，两种都能炼制出虚拟宝物，但是一个人只能选择其中一种修炼。",
      "3.由于炼制宝物不易，所以每炼制一次需要耗时游戏时间半个时辰，且每次炼制除了有机会炼制出宝物以外还能让熟练度有所增加。"};
  static constexpr int kY[3] = {80, 175, 270};
  for (int i = 0; i < 3; ++i) UiText().DrawText(back, 0, Left + 34, Top + kY[i], true, kTexts[i], 25, 240, 0, kStoveBlue, 0);
}

void Tmef_ExplainForm::Update(Tqe_MenuHandler& manager) {
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

// ---- the furnace window

Tmef_GoldStoveForm::Tmef_GoldStoveForm() {
  SetBounds(280, 120, 236, 312);
  Picture = UiPictures().IndexOfPicture("lote02");
  RecipeButton = PlacePictured(new Tqe_Button(this), 82, 292, 90, 40, IsSimplifiedMode(false) ? "gstove4s" : "gstove4");
  RecipeButton->OnClick = [this] { OpenRecipeList(); };
  CloseButton = PlacePictured(new Tqe_Button(this), 232, 0, 16, 16, "cls002");
  CloseButton->OnClick = [] { Tmef_GoldStoveForm::Close(); };
  BranchText = AlchemyBranchText(qe_Role ? qe_Role->alchemyBranch : 0);
  (void)DornComPos();  // the recipe table exists from here on
  Visible = 1;
  Enabled = 1;
}

Tmef_GoldStoveForm::~Tmef_GoldStoveForm() {
  if (qe_GoldStoveForm == this) qe_GoldStoveForm = nullptr;
}

void Tmef_GoldStoveForm::OpenWindow() {
  if (!qe_GoldStoveForm) {
    qe_GoldStoveForm = new Tmef_GoldStoveForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_GoldStoveForm);
  }
  qe_GoldStoveForm->Open();
}

void Tmef_GoldStoveForm::Open() {
  if (!qe_MenuHandler) return;
  qe_MenuHandler->SetFocus(this);
  qe_MenuHandler->SetModal(true, this);
}

void Tmef_GoldStoveForm::Close() { FreeStoveWindow(qe_GoldStoveForm, true); }

void Tmef_GoldStoveForm::OpenRecipeList() {
  if (!Vor_Form) return;
  TVor_Form& w = *Vor_Form;
  w.Reset();
  w.PictureName = "add005";
  w.SetBounds(280, 120, 238, 210);
  w.Title = "炼金术" + BranchText;
  w.TitleColour = 0x0841;
  // The title stands clear above the first level's row (the rows start 40 down, a glyph is 15 high).
  w.TitleY = 18;
  w.LineColour = kStoveBlue;
  for (const char* line : kLevelLines) w.AddLine(line);
  w.OnChoose = {[](void*, int row) {
                  if (qe_GoldStoveForm) qe_GoldStoveForm->OnRecipeChosen(row);
                },
                nullptr};
  w.OnHover = {[](void*, int line) {
                 if (qe_GoldStoveForm) qe_GoldStoveForm->DrawRecipeHint(line);
               },
               nullptr};
  // The page's own spacing replaces the one Open derives from the window's height.
  w.Open(1);
  w.SetRowHeight(28);
  w.SetTextTop(40);
}

void Tmef_GoldStoveForm::DrawRecipeHint(int line) {
  static constexpr int kY[6] = {38, 69, 100, 130, 161, 192};
  if (line < 0 || line > 5 || !qe_Role) return;
  const int y = kY[line];
  UiDrawPicture(UiPictures().IndexOfPicture("add004"), 175, y, true);
  const uint16_t index = RecipeNumber(AlchemyProduct(qe_Role->alchemyBranch, line + 1));
  if (index == 0) return;
  const CraftRecipeRecord& r = DornComPos().Record(index);
  for (int n = 1; n <= 5; ++n) {
    const CraftRecipeMaterial& m = r.Materials[static_cast<size_t>(n - 1)];
    if (m.Amount == 0) continue;
    UiText().DrawText(UiBackSurface(), 0, 185, y + 10 + 20 * n, true,
                      StoveItemName(static_cast<uint16_t>(m.Code)) + "x" + std::to_string(m.Amount), 16, 500, 0,
                      kStoveBlue, 0);
  }
}

void Tmef_GoldStoveForm::OnRecipeChosen(int level) {
  if (level < 1 || level > 6 || !qe_Role) return;
  Tmef_HighLevelSkill* skill = qe_HighLevelSkill;
  if (skill) skill->ChosenLevel = static_cast<uint8_t>(level);
  if (qe_Role->alchemyLevel < AlchemyMinimumLevel(level)) return GameNotice("等级不足", 0);
  const bool servant = ServantHired();
  const int branch = qe_Role->alchemyBranch;
  if (servant) {
    if (level >= 5) return GameNotice("请先取消雇用仆人才能练制5级以上虚拟宝物", 0);
    if (qe_Role->money < static_cast<uint32_t>(AlchemyServantMoney(branch, level)))
      return GameNotice("雇用仆人状态下 金钱不足", 0);
  }
  ProductCode = AlchemyProduct(branch, level);
  if (skill) skill->ProductCode = ProductCode;
  MostPieces = 0;
  if (!servant) {
    const uint16_t index = RecipeNumber(ProductCode);
    const CraftRecipeRecord* r = index != 0 ? &DornComPos().Record(index) : nullptr;
    std::vector<int32_t> available;
    for (int n = 0; r && n < 5 && r->Materials[static_cast<size_t>(n)].Amount != 0; ++n) {
      const CraftRecipeMaterial& m = r->Materials[static_cast<size_t>(n)];
      if (AssistantInUse()) {
        MostPieces = kAssistedPieces;
        return OnCountEntered(true, std::to_string(kAssistedPieces));
      }
      const int32_t have = qe_Role->CountBagEntries(static_cast<uint16_t>(m.Code));
      const int32_t each = m.Amount > 0 ? have / m.Amount : 0;
      if (each == 0) return GameNotice("原料不够", 0);
      available.push_back(each);
    }
    if (!available.empty()) MostPieces = *std::min_element(available.begin(), available.end());
  }
  std::string question = "你要系统自动帮你合成吗？";
  if (!servant && !(AlchemyCraftSwitch() && MostPieces == 0))
    question = "目前身上有" + std::to_string(MostPieces) + "份原料可以合成「" +
               StoveItemName(static_cast<uint16_t>(ProductCode)) + "」，" + question;
  if (qe_TextInputForm)
    qe_TextInputForm->AskText(question, [](bool ok, const std::string& text) {
      if (qe_GoldStoveForm) qe_GoldStoveForm->OnCountEntered(ok, text);
    });
}

void Tmef_GoldStoveForm::OnCountEntered(bool ok, const std::string& text) {
  int32_t typed = 0;
  if (!ReadPieces(text, typed)) return GameNotice("请输入正确数字", 0);
  if (!ok || !qe_Role) return;
  const bool servant = ServantHired();
  const int32_t count = servant ? kAssistedPieces : typed;
  // Nothing starts for no pieces.
  if (count < 1) return;
  if (!servant && !(AlchemyCraftSwitch() && qe_Role->alchemyLevel <= 20) && count > MostPieces)
    return GameNotice("超过可合成数量数量", 0);
  if (qe_HighLevelSkill) qe_HighLevelSkill->ComposeCount = count;
  StartCompose();
}

void Tmef_GoldStoveForm::StartCompose() {
  if (qe_Role && qe_Role->GetCurrentLoad() < qe_Role->GetMaxLoad()) {
    if (qe_MsgSender) qe_MsgSender->SendKindA0(0x1D, plat::ByteWriter().U16(RecipeNumber(ProductCode)).Take());
    if (qe_Cursor) qe_Cursor->LoadAndUse(0, kWorkCursor, kWorkCursorFile);
    return;
  }
  GameNotice("负重超载,无法合成", 0);
  StopComposing();
}

void Tmef_GoldStoveForm::StopComposing() {
  ProgressStart = 0;
  if (qe_HighLevelSkill) qe_HighLevelSkill->ComposeCount = 0;
  PlainCursor();
}

void Tmef_GoldStoveForm::Tick(uint32_t now) {
  if (ProgressStart == 0 || !qe_HighLevelSkill || qe_HighLevelSkill->ComposeCount == 0) return;
  const uint32_t period = qe_TestSwitch ? kTestPeriodMs : kPeriodMs;
  if (now - ProgressStart < period) return;
  if (MaySignal) {
    if (qe_MsgSender) qe_MsgSender->SendKindA0(0x1E, std::string());
    MaySignal = 0;
  }
  ProgressStart = now == 0 ? 1 : now;
}

void Tmef_GoldStoveForm::ShowSkillText() {
  if (SlideOffset < 25) SlideOffset = static_cast<uint8_t>(SlideOffset + 3);
  if (!qe_Role) return;
  const std::string text = BranchText + "Lv:" + std::to_string(qe_Role->alchemyLevel) +
                           " Exp:" + std::to_string(qe_Role->alchemyExperience);
  const int x = 132 - 8 * static_cast<int>(text.size()) / 2;
  UiText().DrawText(UiBackSurface(), 0, Left + x, Top + 210 + SlideOffset, true, text, 16, 500, 0, kStoveBlue, 0);
}

void Tmef_GoldStoveForm::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  UiDrawPicturePart(Picture, Left, Top + 288, {0, 10, 262, 60}, false);
  UiDrawPicturePart(Picture, Left, Top + 333, {0, 292, 262, 312}, false);
  UiDrawPicture(UiPictures().IndexOfPicture("gstove"), Left + 11, Top + 12, true);
  const int frame = UiPictures().IndexOfPicture("life05");
  UiDrawPicturePart(frame, Left + 11, Top + 260, {0, 0, 230, 26}, true);
  UiDrawPicturePart(frame, Left + 240, Top + 260, {292, 0, 302, 26}, true);
  if (ProgressStart != 0) {
    const int w = GoldStoveBarWidth(CurrentTimeMs - ProgressStart);
    if (w > 0) UiDrawPicturePart(UiPictures().IndexOfPicture("life06"), Left + 22, Top + 266, {0, 0, w, 26}, true);
  }
}

void Tmef_GoldStoveForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  const plat::Rect bar{Left + 17, Top + 196, Left + 247, Top + 222};
  if (bar.Contains(manager.MouseX, manager.MouseY)) ShowSkillText();
  else SlideOffset = 0;
  UiDrawPicture(UiPictures().IndexOfPicture("gstove1"), Left + 11, Top + 190, true);
  const int level = qe_Role ? std::min<int>(qe_Role->alchemyLevel, 100) : 0;
  if (level > 0)
    UiDrawPicturePart(UiPictures().IndexOfPicture("gstove2"), Left + 17, Top + 196, {0, 0, level * 230 / 100, 26}, true);
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

// ---- messages, interrupt, registration

bool HandleGoldStoveMessage(const std::string& body) {
  if (body.empty()) return false;
  const auto sub = static_cast<uint8_t>(body[0]);
  if (sub == 34) {
    // The role's alchemy: branch byte (the wage column of the servant table), level word, experience.
    TMsgBody a(body, 1);
    const uint8_t branch = a.U8();
    const uint16_t level = a.U16();
    const int32_t experience = a.I32();
    if (qe_Role) {
      qe_Role->alchemyBranch = branch;
      qe_Role->alchemyLevel = static_cast<uint8_t>(std::min<uint16_t>(level, 255));
      qe_Role->alchemyExperience = experience;
    }
    return true;
  }
  if (sub == 35) {
    if (qe_GoldStoveForm) qe_GoldStoveForm->ProgressStart = CurrentTimeMs == 0 ? 1 : CurrentTimeMs;
    return true;
  }
  if (sub != 36) return false;
  TMsgBody r(body, 1);
  const uint16_t product = r.U16();
  const int16_t amount = r.I16();
  const uint8_t variant = r.U8(), count = r.U8();
  if (qe_Role && product != 0)
    for (int i = 0; i < count; ++i) qe_Role->AddBagItem(product, amount, 0, variant);
  Tmef_HighLevelSkill* skill = qe_HighLevelSkill;
  Tmef_GoldStoveForm* stove = qe_GoldStoveForm;
  if (skill && skill->ServantHired != 0) {
    const int wage = AlchemyServantMoney(qe_Role ? qe_Role->alchemyBranch : 0, skill->ChosenLevel);
    if (!qe_Role || qe_Role->money < static_cast<uint32_t>(wage)) {
      if (stove) stove->StopComposing();
      else skill->ComposeCount = 0;
      GameNotice("雇用仆人状态下 金钱不足", 0);
      return true;
    }
  } else if (skill && skill->ComposeCount > 0) {
    --skill->ComposeCount;
  }
  if (stove) {
    if (skill && skill->ComposeCount > 0) stove->StartCompose();
    else stove->StopComposing();
  }
  GameNotice(product != 0 ? "得到" + StoveItemName(product) : std::string("合成失败"), 0);
  if (stove) stove->MaySignal = 1;
  return true;
}

bool WatchCraftSwitch(const std::string& body) {
  if (!body.empty() && body[0] == 11) AlchemyCraftSwitch() = true;
  return false;
}

void InterruptGoldStove() {
  Tmef_HighLevelSkill* skill = qe_HighLevelSkill;
  if (qe_Cursor && qe_Cursor->Kind == kWorkCursor) {
    if (skill && skill->ServantHired != 0 && qe_MsgSender) qe_MsgSender->SendPorterCancel();
    if (skill) skill->ServantHired = 0;
    if (qe_MsgSender) qe_MsgSender->SendKindA0(0x1F, std::string());
    GameNotice("合成中断", 0);
  }
  if (qe_GoldStoveForm) qe_GoldStoveForm->ProgressStart = 0;
  if (skill) skill->ComposeCount = 0;
}

void GoldStoveMapChange(int32_t newMap) {
  if (newMap != 66 || !qe_GoldStoveForm) return;
  Tmef_GoldStoveForm::Close();
  PlainCursor();
}

void CloseGoldStoveForActivities() {
  if (!qe_GoldStoveForm) return;
  Tmef_GoldStoveForm::Close();
  PlainCursor();
}

bool ReadGoldStoveWork(uint32_t& product, uint32_t& count, bool& burns) {
  const Tmef_HighLevelSkill* skill = qe_HighLevelSkill;
  if (!qe_GoldStoveForm || !skill || skill->ComposeCount <= 0 || skill->ProductCode <= 0) return false;
  product = static_cast<uint32_t>(skill->ProductCode);
  count = static_cast<uint32_t>(skill->ComposeCount);
  burns = qe_GoldStoveForm->ProgressStart != 0;
  return true;
}

void ResumeGoldStove(uint32_t product, uint32_t count) {
  if (product == 0 || product > 0xFFFF || count == 0 || count > 0x7FFFFFFF) return;
  Tmef_GoldStoveForm::OpenWindow();
  if (!qe_GoldStoveForm) return;
  qe_GoldStoveForm->ProductCode = static_cast<int32_t>(product);
  if (qe_HighLevelSkill) {
    qe_HighLevelSkill->ProductCode = static_cast<int32_t>(product);
    qe_HighLevelSkill->ComposeCount = static_cast<int32_t>(count);
  }
  if (qe_MsgSender) qe_MsgSender->SendKindA0(0x1D, plat::ByteWriter().U16(RecipeNumber(static_cast<int32_t>(product))).Take());
  if (qe_Cursor) qe_Cursor->LoadAndUse(0, kWorkCursor, kWorkCursorFile);
}

void FreeGoldStoveWindows() {
  FreeStoveWindow(qe_ExplainForm, false);
  FreeStoveWindow(qe_GoldStoveForm, false);
  AlchemyCraftSwitch() = false;
}

namespace {

struct TStoveOpenWindow {
  std::function<void(const std::string&, const std::vector<int>&)> Previous;
  void operator()(const std::string& call, const std::vector<int>& args) const {
    if (call == "Tmef_ExplainForm.Show") return Tmef_ExplainForm::Show();
    if (Previous) Previous(call, args);
  }
};

}  // namespace

void InstallGoldStoveHooks(bool on) {
  if (!on) return;
  if (!ItemUseHooks().openWindow.target<TStoveOpenWindow>())
    ItemUseHooks().openWindow = TStoveOpenWindow{ItemUseHooks().openWindow};
}

void RegisterGoldStove() {
  // The command bar and the lobby ask whether the furnace is up (the lobby shows it again on its way back).
  RegisterWindow(
      TCommandWindow::GoldStove,
      [](int) {
        if (!qe_GoldStoveForm) return;
        qe_GoldStoveForm->SetVisible(true);
        qe_GoldStoveForm->Open();
      },
      [] { return qe_GoldStoveForm != nullptr; });
  ChainSubcodeHandler(189, "life-furnace", HandleGoldStoveMessage);
  ChainSubcodeHandler(50, "life-craft-switch", WatchCraftSwitch);
  RegisterScenePass(TSceneSlot::Frame, kStoveTickOrder, [](Tqe_SceneCtrl&) {
    if (qe_GoldStoveForm) qe_GoldStoveForm->Tick(CurrentTimeMs);
  });
}
