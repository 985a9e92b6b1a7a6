#include "features/companions/qe_mercenaryform.h"

#include <algorithm>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/companions/qe_horseform.h"
#include "fight/RV_EntryAnswers.h"
#include "fight/RV_Fight.h"
#include "foundation/qe_log.h"
#include "foundation/qe_sprite.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

Tzu_MercenaryForm* qe_MercenaryForm = nullptr;

const std::array<TMercenaryKind, 10> MercenaryKindTable = {{
    {43001, "秦玉", 3000, 2, 48, 200, 10136},
    {43002, "本向", 5000, 4, 320, 300, 10020},
    {43003, "柳茜", 6000, 5, 600, 350, 10215},
    {43004, "小碧", 7000, 7, 1568, 450, 10317},
    {43005, "清玄道人", 8000, 10, 4400, 600, 10320},
    {43006, "无我", 10000, 12, 7488, 700, 10238},
    {43007, "黄娟", 13000, 16, 17408, 900, 10291},
    {43008, "阿竹", 14000, 18, 24624, 1000, 10078},
    {43009, "鹭儿", 20000, 25, 65000, 1350, 10386},
    {43010, "余清离", 21000, 27, 81648, 1450, 10058},
}};

namespace {

// Our own background lines, one per mercenary code.
const char* const kMercenaryDescriptions[10] = {
    "江南镖局出身，擅长短刀近身搏斗",   "少林俗家弟子，拳脚功夫扎实稳健", "峨眉山下长大，剑法轻灵身手敏捷",
    "苗疆女子，善用暗器与毒针伤敌",     "武当山修道多年，内功深厚掌法绵长", "云游四方的行脚僧，棍法刚猛有力",
    "丐帮传人，打狗棒法灵活多变",       "竹林隐士之徒，擅长长枪远距攻击", "出身渔家，轻功了得，双剑合璧攻守兼备",
    "昔日名门剑客，剑气纵横罕逢敌手"};

const char* const kModeNames[8] = {"主动攻击型", "弱点攻击型", "台柱攻击型", "回避攻击型",
                                   "完全防御型", "保护雇主型", "退后防御型", "走为上策型"};
const char* const kModeExplanations[8] = {"不顾后果的攻击,先攻击最靠近的敌人,完全不管防御",
                                          "先攻击最弱的敌人,不考虑防御",
                                          "先攻击最强的敌人,不考虑防御",
                                          "挑落单的敌人攻击,不敌时会退后防御",
                                          "战斗从始至终都在防御...",
                                          "会挡在雇主面前战斗,同时承受雇主所受的攻击",
                                          "退到战线最后方战斗,通常是为了逃跑时先采取的战略",
                                          "逃跑,逃跑,逃跑,三十六计走为上策"};

// The five house styles; each page names one.
constexpr THouseStyle kVillageLarge{"村庄大房子", 2, 4000000, 9000000, 20000, "简单的村庄民房，共有两间厢房，空间大！"};
constexpr THouseStyle kVillageSmall{"村庄小房子", 1, 3600000, 6000000, 12500, "简陋的村庄小屋，无隔间，空间不大！"};
constexpr THouseStyle kTownLarge{"城镇大房子", 2, 6000000, 20000000, 40000, "豪华的楼房，分为两层楼，使用空间大！"};
constexpr THouseStyle kTownSmall{"城镇小房子", 1, 5000000, 12000000, 25000, "舒适的城镇平房，无隔间，空间不大！"};
constexpr THouseStyle kTownLargeTwoStorey{"城镇大房子", 2, 6000000, 20000000, 40000,
                                          "豪华楼房，分为上、下两层楼，使用空间大！"};
constexpr const THouseStyle* kHouseStylePages[20] = {
    &kVillageLarge, &kVillageLarge, &kVillageSmall, &kVillageSmall, &kVillageSmall, &kVillageSmall,
    &kVillageLarge, &kVillageLarge, &kVillageSmall, &kVillageSmall, &kVillageSmall, &kTownLarge,
    &kTownLarge,    &kTownSmall,    &kTownSmall,    &kTownSmall,    &kTownLargeTwoStorey, &kTownLargeTwoStorey,
    &kTownSmall,    &kTownSmall};

void MercWarn(uint8_t subCode, const char* what) {
  WriteWarningLog("kind 183 sub-code " + std::to_string(subCode) + ": " + what + ", message dropped");
}

void MercText(int x, int y, uint16_t colour, const std::string& text, int back = 0, bool transparent = true) {
  if (qe_Chinese)
    qe_Chinese->DrawText(x, y, 1, colour, back, 12 * static_cast<int>(std::max<size_t>(text.size(), 1)) + 16, 20, text,
                         UiBackSurface(), transparent);
}

void MercBox(const std::string& text) {
  if (qe_MessageForm) qe_MessageForm->ShowText(text);
  else GameNotice(text, 0);
}

void HideModal(Tqe_GrBasic* window) {
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, window);
    qe_MenuHandler->QueueHide(window);
  } else {
    window->SetVisible(false);
  }
}

// The rectangles of mode 0's two text buttons (window coordinates).
constexpr plat::Rect kDismissRect{140, 350, 204, 370};
constexpr plat::Rect kChangeModeRect{340, 350, 436, 370};
bool InRect(const plat::Rect& r, int x, int y) { return r.Contains(x, y); }

}  // namespace

const THouseStyle* HouseStyleOfPage(int32_t page) { return page >= 1 && page <= 20 ? kHouseStylePages[page - 1] : nullptr; }

std::pair<int32_t, int32_t> HouseStyleRange(int32_t kind) {
  if (kind < 1 || kind > 20) return {0, 0};
  if (kind <= 6) return {1, 6};
  if (kind <= 11) return {7, 11};
  if (kind <= 16) return {12, 16};
  return {17, 20};
}

plat::Rect HouseStyleTile(int32_t page) {
  const int row = page <= 7 ? 0 : page <= 14 ? 1 : 2;
  const int column = page - 1 - 7 * row;
  return {170 * column, 113 * row, 170 * column + 170, 113 * row + 113};
}

const char* MercenaryDescription(int32_t code) {
  const int32_t i = code <= 0 ? 0 : code - 43001;
  return i >= 0 && i < 10 ? kMercenaryDescriptions[i] : "";
}

int32_t MercenaryFigure(int32_t code) {
  for (const TMercenaryKind& k : MercenaryKindTable)
    if (k.Code == code) return k.Figure;
  return 0;
}

const char* MercenaryModeName(int mode) { return mode >= 0 && mode < 8 ? kModeNames[mode] : ""; }
const char* MercenaryModeExplanation(int mode) { return mode >= 0 && mode < 8 ? kModeExplanations[mode] : ""; }

std::vector<std::string> CutMercenaryLines(const std::string& text, size_t n) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (text.size() - start >= n && n > 0) {
    size_t i = start, end = text.size();
    while (i < text.size()) {
      const size_t width = (static_cast<uint8_t>(text[i]) & 0x80) && i + 1 < text.size() ? 2 : 1;
      if (i + width - 1 - start > n) {
        end = i + width;
        break;
      }
      i += width;
    }
    lines.push_back(text.substr(start, end - start));
    start = end;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// ---- the action-mode list

Tzu_ListForm::Tzu_ListForm(const std::string& title) : Title(title) {
  SetBounds(300, 150, 238, 150);
  Picture = UiPictures().IndexOfPicture("add006");
  CloseButton = PlacePictured(new Tqe_CloseButton(this), 212, 10, 16, 16, "cls002");
  for (int i = 0; i < 8; ++i) Entries[static_cast<size_t>(i)] = kModeNames[i];
  SetVisible(false);
}

void Tzu_ListForm::Open(uint8_t kind) {
  Kind = kind;
  Marked = qe_Role ? qe_Role->GetMercenaryMode() : 0;
  ShowModalWindow(this);
}

int Tzu_ListForm::EntryAt(int x, int y) const {
  for (int i = 0; i < 8; ++i) {
    const int left = Left + (i < 4 ? 30 : 130), top = Top + 43 + 21 * (i % 4);
    if (x >= left && x < left + 80 && y >= top && y < top + 13) return i;
  }
  return -1;
}

void Tzu_ListForm::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  if (qe_Chinese) qe_Chinese->DrawText(Left + 46, Top + 15, 1, 0x0841, 0, 224, 20, Title, UiBackSurface(), true);
}

void Tzu_ListForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  const int hover = EntryAt(manager.MouseX, manager.MouseY);
  for (int i = 0; i < 8; ++i) {
    const int x = Left + (i < 4 ? 30 : 130), y = Top + 43 + 21 * (i % 4);
    const std::string& text = Entries[static_cast<size_t>(i)];
    if (i == hover) MercText(x, y, 0xFFE0, text, 0xF800, false);
    else MercText(x, y, i == Marked ? 0xF800 : 0x001F, text);
  }
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void Tzu_ListForm::MouseDown(uint8_t, int x, int y) {
  const int px = qe_MenuHandler ? qe_MenuHandler->MouseX : x;
  const int py = qe_MenuHandler ? qe_MenuHandler->MouseY : y;
  const int entry = EntryAt(px, py);
  if (entry < 0) return;
  if (Kind == 0 && qe_MsgSender) qe_MsgSender->SendKind9706(entry);
  HideModal(this);
}

// ---- the mercenary window

Tzu_MercenaryForm::Tzu_MercenaryForm() {
  SetBounds(120, 50, 599, 422);
  Picture = UiPictures().IndexOfPicture("alf001");
  PlacePictured(new Tqe_CloseButton(this), 552, 30, 16, 16, "cls002");
  OkButton = PlacePictured(new Tqe_Button(this), 165, 350, 56, 30, "saf001");
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton = PlacePictured(new Tqe_Button(this), 365, 350, 56, 30, "saf002");
  CancelButton->OnClick = [this] { HideModal(this); };
  PreviousButton = PlacePictured(new Tqe_Button(this), 30, 310, 25, 25, "map011");
  PreviousButton->OnClick = [this] { PreviousPage(); };
  NextButton = PlacePictured(new Tqe_Button(this), 545, 310, 25, 25, "map012");
  NextButton->OnClick = [this] { NextPage(); };
  ModeList = new Tzu_ListForm("请点选佣兵行动模式");
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(ModeList);
  LastFrameTime = CurrentTimeMs;
  SetVisible(false);
}

Tzu_MercenaryForm::~Tzu_MercenaryForm() {
  if (ModeList) {
    if (qe_MenuHandler) {
      qe_MenuHandler->SetModal(false, ModeList);
      qe_MenuHandler->RemoveWindow(ModeList);
    }
    delete ModeList;
  }
  if (qe_MercenaryForm == this) qe_MercenaryForm = nullptr;
}

void Tzu_MercenaryForm::ArrowStates() {
  PreviousButton->SetEnabled(Page != FirstPage);
  NextButton->SetEnabled(Page != LastPage);
}

void Tzu_MercenaryForm::Open(uint8_t mode) {
  if (mode == 6) {
    // The page is the caller's: the first of the land spot's range.
    Mode = mode;
    FirstPage = 1;
    LastPage = 20;
    HoldHousePage();
  } else {
    // A list without records stays closed.
    if (Records.empty()) return;
    Mode = mode;
    FirstPage = 0;
    LastPage = static_cast<uint8_t>(Records.size() - 1);
    Page = 0;
  }
  ArrowStates();
  const bool buttons = mode != 0;
  for (Tqe_Button* b : {OkButton, CancelButton, PreviousButton, NextButton}) b->SetVisible(buttons);
  ShowModalWindow(this);
}

void Tzu_MercenaryForm::CloseList() { HideModal(this); }

void Tzu_MercenaryForm::HoldHousePage() {
  const auto [first, last] = HouseStyleRange(HouseKind);
  Page = std::clamp(Page, first, last);
  HousePicturePart = HouseStyleTile(Page);
}

void Tzu_MercenaryForm::PreviousPage() {
  if (Page > FirstPage) --Page;
  ArrowStates();
  if (Mode == 6) HoldHousePage();
}

void Tzu_MercenaryForm::NextPage() {
  if (Page < LastPage) ++Page;
  ArrowStates();
  if (Mode == 6) HoldHousePage();
}

Tzu_Mercenary Tzu_MercenaryForm::Shown() const {
  if (Mode == 0 && qe_Role && qe_Role->SelectedMercenary()) {
    const Tqe_Role& r = *qe_Role;
    return {r.GetMercenaryCode(), r.GetMercenaryName(), r.GetMercenaryLevel(), r.GetMercenaryExp(), r.GetMercenaryQi(),
            r.GetMercenaryQiMax(), r.GetMercenaryMode(), 0};
  }
  if (Page >= 0 && Page < static_cast<int32_t>(Records.size())) return Records[static_cast<size_t>(Page)];
  return {};
}

std::string Tzu_MercenaryForm::PageText() const {
  if (Mode == 6) return std::to_string(Page) + "/" + std::to_string(LastPage);
  return std::to_string(Page + 1) + "/" + std::to_string(LastPage + 1);
}

namespace {

void AskMercenaryName(int kindNumber) {
  if (!qe_TextInputForm) return;
  qe_TextInputForm->AskText("请输入佣兵姓名后按下确定(以后不能修改)", [kindNumber](bool ok, const std::string& name) {
    if (ok && !AcceptableCompanionName(name, 10)) {
      GameNotice("名字不合适，请重新输入", 0);
      return AskMercenaryName(kindNumber);
    }
    if (ok && qe_MsgSender) qe_MsgSender->SendKind9701(kindNumber, name);
    if (qe_MercenaryForm) HideModal(qe_MercenaryForm);
  });
}

}  // namespace

void Tzu_MercenaryForm::BuyHouse() {
  const auto [first, last] = HouseStyleRange(HouseKind);
  const THouseStyle* style = HouseStyleOfPage(Page);
  if (!style || Page < first || Page > last) {
    GameNotice("此房屋款式不能在此空地建造 请注意家的种类及家的方向", 0);
    return;
  }
  const int64_t money = qe_Role ? static_cast<int64_t>(qe_Role->money) : 0;
  if (style->DownPayment >= 0 && style->DownPayment > money) {
    GameNotice("你的金钱不足, 购买失败", 0);
    return;
  }
  HideModal(this);
  const int32_t map = qe_SceneCtrl ? qe_SceneCtrl->MapId : 0;
  if (qe_MsgSender) qe_MsgSender->SendHousePurchase(map, HouseSpotNumber & 0xFF, Page);
}

void Tzu_MercenaryForm::Confirm() {
  if (Mode == 6) return BuyHouse();
  if (!qe_OKCancelForm) return;
  const Tzu_Mercenary shown = Shown();
  if (Mode == 1) {
    int kindNumber = 0;
    for (size_t i = 0; i < MercenaryKindTable.size(); ++i)
      if (MercenaryKindTable[i].Code == shown.Code) kindNumber = static_cast<int>(i) + 1;
    if (kindNumber == 0) return;
    qe_OKCancelForm->Ask(0, "是否花费" + std::to_string(shown.Price) + "雇用佣兵", [kindNumber](bool yes, int) {
      if (yes) AskMercenaryName(kindNumber);
    });
  } else if (Mode == 2) {
    const int page = Page;
    qe_OKCancelForm->Ask(0, "是否领取佣兵-" + shown.Name, [page](bool yes, int) {
      if (!yes) return;
      if (qe_MsgSender) qe_MsgSender->SendKind9704(page + 1);
      if (qe_MercenaryForm) HideModal(qe_MercenaryForm);
    });
  }
}

void Tzu_MercenaryForm::MouseDown(uint8_t, int x, int y) {
  if (Mode != 0) return;
  const int px = (qe_MenuHandler ? qe_MenuHandler->MouseX : x) - Left;
  const int py = (qe_MenuHandler ? qe_MenuHandler->MouseY : y) - Top;
  if (InRect(kDismissRect, px, py)) {
    if (!qe_OKCancelForm || !qe_Role) return;
    // The answer dismisses the slot that followed when the question was asked.
    const int slot = qe_Role->selectedMercenary;
    qe_OKCancelForm->Ask(0, "是否解雇佣兵-" + Shown().Name + "?", [slot](bool yes, int) {
      if (!yes) return;
      if (qe_MsgSender) qe_MsgSender->SendKind9705(slot);
      if (qe_MercenaryForm) HideModal(qe_MercenaryForm);
    });
  } else if (InRect(kChangeModeRect, px, py) && ModeList) {
    ModeList->Open(0);
  }
}

void Tzu_MercenaryForm::PaintHouseStyle() {
  static const char* const title[4] = {"购", "买", "房", "屋"};
  if (qe_Chinese)
    for (int i = 0; i < 4; ++i)
      qe_Chinese->DrawTextLarge(Left + 136 + 100 * i, Top + 20, 1, 0xFFE0, 0, 24, 24, title[i], UiBackSurface(), true);
  const THouseStyle* style = HouseStyleOfPage(Page);
  if (style) {
    const auto money = [](int32_t v) { return std::to_string(v) + " " + " 两"; };
    MercText(Left + 80, Top + 100, 0xFFE0, "房屋种类");
    MercText(Left + 160, Top + 100, 0xFFFF, style->Name);
    MercText(Left + 80, Top + 140, 0xFFE0, "楼层");
    MercText(Left + 120, Top + 140, 0xFFFF, std::to_string(style->Floors));
    MercText(Left + 80, Top + 180, 0xFFE0, "房屋税金");
    MercText(Left + 160, Top + 180, 0xFFFF, std::to_string(style->Tax) + " 两");
    MercText(Left + 80, Top + 260, 0xFFE0, "房屋头款");
    MercText(Left + 160, Top + 260, 0xFFFF, money(style->DownPayment));
    MercText(Left + 80, Top + 300, 0xFFE0, "房屋总价");
    MercText(Left + 160, Top + 300, 0xFFFF, money(style->TotalPrice));
    MercText(Left + 260, Top + 100, 0xFFE0, "说明");
    const auto lines = CutMercenaryLines(style->Description, 20);
    for (size_t k = 0; k < lines.size(); ++k)
      MercText(Left + 260, Top + 100 + 20 * static_cast<int>(k + 1), 0xFFFF, lines[k]);
  }
  const std::string page = PageText();
  MercText(Left + 515 - 8 * static_cast<int>(page.size()), Top + 90, 0xFFFF, page);
  if (style) UiDrawPicturePart(UiPictures().IndexOfPicture("home07"), 450, 260, HousePicturePart, true);
}

void Tzu_MercenaryForm::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  if (Mode == 6) return PaintHouseStyle();
  const Tzu_Mercenary m = Shown();
  static const char* const titles[3][4] = {{"佣", "兵", "属", "性"}, {"雇", "用", "佣", "兵"}, {"领", "取", "佣", "兵"}};
  if (qe_Chinese && Mode <= 2)
    for (int i = 0; i < 4; ++i)
      qe_Chinese->DrawTextLarge(Left + 136 + 100 * i, Top + 20, 1, 0xFFE0, 0, 24, 24, titles[Mode][i], UiBackSurface(), true);
  MercText(Left + 80, Top + 100, 0xFFE0, "姓名");
  MercText(Left + 120, Top + 100, 0xFFFF, m.Name);
  MercText(Left + 80, Top + 130, 0xFFE0, "等级");
  MercText(Left + 120, Top + 130, 0xFFFF, std::to_string(m.Level));
  MercText(Left + 80, Top + 160, 0xFFE0, "经验值");
  MercText(Left + 140, Top + 160, 0xFFFF, std::to_string(m.Experience));
  MercText(Left + 80, Top + 190, 0xFFE0, "气/气Max");
  MercText(Left + 100, Top + 210, 0xFFFF, std::to_string(m.Qi) + "/" + std::to_string(m.QiMax));
  if (Mode == 0) {
    MercText(Left + 80, Top + 240, 0xFFE0, "行动模式");
    const auto lines = CutMercenaryLines(std::string(MercenaryModeName(m.Mode)) + "(" + MercenaryModeExplanation(m.Mode) + ")", 30);
    for (size_t k = 0; k < lines.size(); ++k) MercText(Left + 100, Top + 240 + 20 * static_cast<int>(k + 1), 0xFFFF, lines[k]);
  } else if (Mode == 1) {
    MercText(Left + 80, Top + 300, 0xFFE0, "价钱");
    MercText(Left + 120, Top + 300, 0xFFFF, std::to_string(m.Price) + " " + "两");
  }
  MercText(Left + 220, Top + 100, 0xFFE0, "说明");
  const auto lines = CutMercenaryLines(MercenaryDescription(m.Code), 20);
  for (size_t k = 0; k < lines.size(); ++k) MercText(Left + 260, Top + 100 + 20 * static_cast<int>(k + 1), 0xFFFF, lines[k]);
  if (Mode == 1) {
    const std::string page = PageText();
    MercText(Left + 515 - 8 * static_cast<int>(page.size()), Top + 90, 0xFFFF, page);
  }
  if (CurrentTimeMs - LastFrameTime >= 150) {
    LastFrameTime = CurrentTimeMs;
    if (++Frame > 6) Frame = 0;
  }
  const int32_t figure = MercenaryFigure(m.Code);
  if ((Mode == 1 || Mode == 2) && figure != 0 && mainrole) {
    const int y = figure == 10020 || figure == 10238 || figure == 10317 || figure == 10320 ? 315 : figure == 10386 ? 290 : 300;
    mainrole->DrawNpcFigureInRect(550, y, this, figure, 3, 4, Frame, UiBackSurface(), plat::Rect{0, 0, 0, 0}, 0);
  }
}

void Tzu_MercenaryForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (Mode == 0) {
    const int mx = manager.MouseX - Left, my = manager.MouseY - Top;
    const auto button = [&](const plat::Rect& r, const char* text) {
      const bool hover = InRect(r, mx, my);
      MercText(Left + r.left, Top + r.top, hover ? 0xF800 : 0x07E0, text, 0, !hover);
    };
    button(kDismissRect, "解雇佣兵");
    button(kChangeModeRect, "更改行动模式");
  }
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

Tzu_MercenaryForm& MercenaryForm() {
  if (!qe_MercenaryForm) {
    qe_MercenaryForm = new Tzu_MercenaryForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_MercenaryForm);
  }
  return *qe_MercenaryForm;
}

void OpenMercenaryAttributes(const Tzu_Mercenary& entry, bool inFight) {
  Tzu_MercenaryForm& form = MercenaryForm();
  if (inFight) {
    form.ModeList->Open(0);
    return;
  }
  form.Records.assign(1, entry);
  form.Open(0);
}

bool OpenMercenaryModeList() {
  if (!qe_Role || !qe_Role->SelectedMercenary()) return false;
  MercenaryForm().ModeList->Open(0);
  return true;
}

void OpenMercenaryHire() {
  if (qe_Role && qe_Role->IsMercenaryTableFull()) {
    GameNotice("你目前拥有的佣兵人数已达最大数量,无法再雇用佣兵!", 0);
    return;
  }
  Tzu_MercenaryForm& form = MercenaryForm();
  form.Records.clear();
  for (const TMercenaryKind& k : MercenaryKindTable)
    form.Records.push_back({k.Code, k.Name, k.Level, k.Experience, k.Qi, k.Qi, 0, k.Price});
  form.Open(1);
}

namespace {

void EndPendingEffect() {
  if (qe_SceneCtrl) qe_SceneCtrl->PopEffect();
}

// Sub-codes 3 and 7: the mercenaries into the role's slots and the window's list.
void ReadMercenaryList(uint8_t sub, TMsgBody& in) {
  const uint8_t count = in.AtEnd() ? 0 : in.U8();
  if (count == 0) {
    if (sub != 3) return;
    if (qe_MercenaryForm) {
      if (qe_MercenaryForm->Mode == 2) GameNotice("目前无多余佣兵可供领取...", 0);
      else if (qe_MercenaryForm->Mode == 0) GameNotice("目前无佣兵可解雇", 0);
    }
    return EndPendingEffect();
  }
  Tzu_MercenaryForm& form = MercenaryForm();
  form.Records.clear();
  for (int i = 0; i < count; ++i) {
    if (i >= 4) return MercWarn(sub, "more than four mercenaries");
    const uint8_t kind = in.U8();
    const uint8_t n = in.U8();
    std::string name = in.Text(n);
    Tzu_Mercenary m;
    m.Level = in.U8();
    m.Experience = in.I32();
    m.Qi = in.I32();
    m.QiMax = in.I32();
    m.Mode = in.U8();
    if (kind < 1 || kind > 10) return MercWarn(sub, "unknown mercenary kind");
    if (m.Experience < 0 || m.Qi < 0 || m.QiMax < 0) return MercWarn(sub, "negative mercenary value");
    m.Code = MercenaryKindTable[kind - 1u].Code;
    m.Name = CutGbkText(name, 10);
    if (qe_Role) {
      Tqe_MercenarySlot& s = qe_Role->mercenaries[static_cast<size_t>(i)];
      s.code = m.Code;
      s.name = m.Name;
      s.level = m.Level;
      s.experience = m.Experience;
      s.qi = m.Qi;
      s.qiMax = m.QiMax;
      s.mode = m.Mode;
      s.inUse = 1;
    }
    form.Records.push_back(m);
  }
  if (sub == 3) form.Open(form.PendingMode != 0 ? form.PendingMode : form.Mode);
  else form.CloseList();
}

void MercenaryFollowers(TMsgBody& in) {
  while (in.Remaining() >= 16) {
    const int32_t id = in.I32();
    const uint16_t code = in.U16();
    std::string name = in.FixedText(10);
    if (!qe_Mans) continue;
    Tqe_Man* man = qe_Mans->GetMan(qe_Mans->IndexOfId(id));
    if (!man) continue;
    if (code != 0) man->AttachCart2(code, CutGbkText(name, 10));
    else man->DetachCart2();
  }
}

}  // namespace

bool HandleMercenaryMessage(const std::string& body) {
  if (body.empty()) return false;
  const auto sub = static_cast<uint8_t>(body[0]);
  if (sub < 1 || sub > 9) return false;
  TMsgBody in(body, 1);
  Tqe_Role* role = qe_Role;
  switch (sub) {
    case 1: {
      in.U8();
      const uint8_t result = in.U8();
      const int32_t money = in.I32();
      if (money < 0) return MercWarn(sub, "negative money"), true;
      const std::string name = CutGbkText(in.Rest(), 10);
      if (role) role->SetAttribute(60, money);
      if (result == 1) {
        if (role)
          for (auto& s : role->mercenaries)
            if (!s.inUse) {
              s.inUse = 1;
              break;
            }
        MercBox("雇用佣兵" + name + "成功" + "," + "欲使用佣兵请至佣兵商人处领取");
      } else if (result == 2) {
        MercBox("雇用佣兵" + name + "失败" + "!");
      } else {
        MercBox("");
      }
      return true;
    }
    case 2: {
      const uint8_t result = in.U8();
      if (result == 1 && role) role->selectedMercenary = 0;
      if (result == 2) MercBox("存放佣兵失败");
      EndPendingEffect();
      return true;
    }
    case 3:
    case 7: ReadMercenaryList(sub, in); return true;
    case 4: {
      const uint8_t slot = in.U8();
      if (slot > 4) return MercWarn(sub, "slot out of range"), true;
      if (role) role->selectedMercenary = slot;
      return true;
    }
    case 5: {
      const uint8_t slot = in.U8(), result = in.U8();
      if (result == 1) {
        if (role && slot >= 1 && slot <= 4) {
          if (slot == role->selectedMercenary) role->selectedMercenary = 0;
          else if (slot < role->selectedMercenary) --role->selectedMercenary;
          role->RemoveMercenary(slot);
        }
        MercBox("解雇佣兵成功");
      } else {
        MercBox(result == 2 ? "解雇佣兵失败" : "");
      }
      return true;
    }
    case 6: {
      const uint8_t mode = in.U8(), result = in.U8();
      if (result == 1) {
        if (role) role->SetMercenaryMode(mode);
        if (ActiveFight) SetMercenaryStance(mode);
        MercBox("更改佣兵属性成功");
      } else {
        MercBox(result == 2 ? "更改佣兵属性失败" : "");
      }
      return true;
    }
    case 8: {
      if (in.AtEnd()) return true;
      const uint8_t level = in.U8();
      const int32_t exp = in.I32(), qi = in.I32(), qiMax = in.I32();
      if (!role) return true;
      role->SetMercenaryLevel(level);
      role->SetMercenaryExp(exp);
      role->SetMercenaryQi(qi);
      role->SetMercenaryQiMax(qiMax);
      if (qe_MercenaryForm && !qe_MercenaryForm->Records.empty()) {
        Tzu_Mercenary& first = qe_MercenaryForm->Records.front();
        first.Level = role->GetMercenaryLevel();
        first.Experience = role->GetMercenaryExp();
        first.Qi = role->GetMercenaryQi();
        first.QiMax = role->GetMercenaryQiMax();
      }
      return true;
    }
    case 9: MercenaryFollowers(in); return true;
    default: return false;
  }
}

void OpenHouseCatalogue(int32_t kind, const plat::Rect& picturePart, uint16_t spotNumber) {
  Tzu_MercenaryForm& form = MercenaryForm();
  form.HouseKind = kind;
  form.HouseSpotNumber = spotNumber;
  form.HousePicturePart = picturePart;
  form.Page = kind;
  form.Open(6);
}

void FreeMercenaryWindows() {
  if (!qe_MercenaryForm) return;
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, qe_MercenaryForm);
    qe_MenuHandler->RemoveWindow(qe_MercenaryForm);
  }
  delete qe_MercenaryForm;
  qe_MercenaryForm = nullptr;
}
