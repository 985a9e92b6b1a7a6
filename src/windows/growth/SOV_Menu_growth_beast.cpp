#include "windows/growth/SOV_Menu_growth_beast.h"

#include "windows/growth/SOV_Menu_growth_common.h"

#include <algorithm>

#include "core/qe_msgbody.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "foundation/qe_sprite.h"
#include "platform/clock.h"
#include "windows/growth/SOV_Menu_growth_upgrade.h"
#include "role/qe_role.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "ui/qe_itemgrid.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_widgethooks.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

Tsov_NewHoly* qe_SovNewHoly = nullptr;
Tsov_HolyGrowItem* qe_SovHolyGrowItem = nullptr;

namespace {

using namespace growth;
constexpr std::array<const char*, 8> kCities = {"破军城", "贪狼城", "天魁城", "艮山城",
                                                "巽风城", "光明顶", "大燕城", "五毒城"};
constexpr std::array<const char*, 8> kBeastNames = {"玄武圣兽", "朱雀圣兽", "白虎圣兽", "麒麟圣兽",
                                                    "青龙圣兽", "青龙圣兽", "白虎圣兽", "麒麟圣兽"};
constexpr std::array<const char*, 5> kRangeTexts = {"0                     1500", "0                     7500",
                                                    "0                    75000", "0                   375000",
                                                    "375000"};
constexpr std::array<int, 4> kBarDivisors = {13, 65, 652, 3260};
constexpr std::array<const char*, 10> kNumerals = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
constexpr int kBarMax = 229;
constexpr int32_t kFullExperience = 375000;

int OwnMap() { return qe_Mans && qe_Mans->MyRole ? qe_Mans->MyRole->NowMap : 0; }
bool In(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
}  // namespace

int HolyBeastOfMap(int mapId) {
  if (!In(mapId, 9601, 9613)) return 0;
  const int n = mapId - 9600;
  return n > 5 ? n - 5 : n;
}

std::string HolyBeastCity(int beast) { return In(beast, 1, 8) ? kCities[static_cast<size_t>(beast - 1)] : ""; }
std::string HolyBeastName(int beast) { return In(beast, 1, 8) ? kBeastNames[static_cast<size_t>(beast - 1)] : ""; }
std::string HolyBeastRangeText(int level) { return In(level, 1, 5) ? kRangeTexts[static_cast<size_t>(level - 1)] : ""; }

int HolyBeastBarLength(int level, int32_t experience) {
  if (level == 5) return kBarMax;
  if (experience <= 0 || !In(level, 1, 4)) return 0;
  const int64_t length = static_cast<int64_t>(experience / kBarDivisors[static_cast<size_t>(level - 1)]) * 2;
  return static_cast<int>(std::min<int64_t>(length, kBarMax));
}

std::string HolyBeastLevelText(int level) {
  const std::string numeral = In(level, 1, 10) ? kNumerals[static_cast<size_t>(level - 1)] : "";
  return std::string("等级") + "：" + numeral + "级";
}

std::optional<TPoint> HolyBeastFigurePlace(int32_t f) {
  switch (f) {
    case 41391: case 41393: case 41394: case 41396: return TPoint{320, 340};
    case 41392: case 41395: case 44005: case 44010: case 44011: case 44015: return TPoint{320, 370};
    case 44032: case 44037: case 44042: case 44050: case 44055: case 44060: return TPoint{350, 400};
    case 44033: case 44038: case 44043: return TPoint{340, 420};
    case 44034: case 44039: case 44044: return TPoint{330, 420};
    case 44047: case 44052: case 44057: return TPoint{340, 400};
    case 44031: case 44035: case 44036: case 44040: case 44041: case 44045: case 44046: case 44048: case 44049:
    case 44051: case 44053: case 44054: case 44056: case 44058: case 44059:
      return TPoint{320, 400};
    default: break;
  }
  if (In(f, 44001, 44004) || In(f, 44006, 44009) || In(f, 44012, 44014)) return TPoint{320, 340};
  // The figures 44016..44021 have no place of their own: they stand where the rest of their group does.
  if (In(f, 44016, 44030)) return TPoint{280, 430};
  if (In(f, 44061, 44075)) return TPoint{350, 400};
  return std::nullopt;
}

void UpdateHolyBeastPicture(Tqe_RoleRecords::HolyBeastEntry& e, int beast) {
  static constexpr std::array<int32_t, 8> kUnraised = {41051, 41053, 41054, 41056, 41052, 41391, 41392, 41393};
  if (!In(beast, 1, 8)) return;
  if (e.UpgradeLine == 0) {
    e.FigureCode = kUnraised[static_cast<size_t>(beast - 1)];
  } else if (beast <= 5) {
    e.FigureCode = 44000 + 15 * (beast - 1) + 5 * (e.UpgradeLine - 1) + e.Level;
  } else if (e.Level <= 5) {
    static constexpr int32_t kGrown[3][3] = {{41391, 41394, 41397}, {41392, 41395, 41398}, {41393, 41396, 41399}};
    e.FigureCode = kGrown[beast - 6][e.Level / 2];
  }
}

Tqe_RoleRecords::HolyBeastEntry* HolyBeastEntryOfMap(int mapId) {
  const int beast = HolyBeastOfMap(mapId);
  if (beast == 0 || !qe_RoleRecords) return nullptr;
  return &qe_RoleRecords->HolyBeasts[static_cast<size_t>(beast - 1)];
}

bool IsHolyBeastFeed(uint16_t itemCode, int upgradeLine) {
  const uint16_t index = ItemIndexOfCode(itemCode);
  if (index == 0 || index > 30000) return false;
  const int32_t use = ItemTable[index].Attr1;
  return use == 8000 + upgradeLine || use == 8004;
}

// ---- Tsov_NewHoly ----

Tsov_NewHoly::Tsov_NewHoly() {
  SetBounds(160, 60, 522, 397);
  SetBorderWidth(8);
  Visible = 1;
  Enabled = 1;
  Background = UiPictures().IndexOfPicture("market01");
  FeedPicture = UiPictures().IndexOfPicture("lote01");
  BarFrame = UiPictures().IndexOfPicture("gstove1");
  BarFill = UiPictures().IndexOfPicture("gstove2");
  CloseButton = new Tqe_CloseButton(this);
  CloseButton->SetBounds(470, 10, 16, 16);
  CloseButton->Picture = UiPictures().IndexOfPicture("cls002");
  CloseButton->Visible = 1;
  CloseButton->Enabled = 1;
  CloseButton->OnClick = [this] { Close(); };
  Beast = static_cast<uint8_t>(HolyBeastOfMap(OwnMap()));
  if (const Tqe_RoleRecords::HolyBeastEntry* e = HolyBeastEntryOfMap(OwnMap())) {
    UpgradeLine = e->UpgradeLine;
    Level = e->Level;
    Experience = e->Experience;
    FigureCode = e->FigureCode;
  }
  LastFrameTime = CurrentTimeMs;
}

Tsov_NewHoly::~Tsov_NewHoly() {
  if (qe_SovNewHoly == this) qe_SovNewHoly = nullptr;
}

void Tsov_NewHoly::Show() {
  if (!qe_MenuHandler) return;
  qe_MenuHandler->SetFocus(this);
  qe_MenuHandler->SetModal(true, this);
}

void Tsov_NewHoly::Close() { CloseWindow(this, qe_SovNewHoly); }

void Tsov_NewHoly::DrawContents() {
  FrameInterval = In(FigureCode, 44016, 44030) ? 200 : 100;
  const uint32_t now = CurrentTimeMs;
  if (now - LastFrameTime > FrameInterval) {
    Frame = Frame >= 9 ? 0 : static_cast<uint8_t>(Frame + 1);
    LastFrameTime = now;
  }
  if (Level == 5) Experience = kFullExperience;
  const int length = HolyBeastBarLength(Level, Experience);
  plat::SurfaceView view = UiBackSurface();
  UiText().DrawText(view, 2, Left + 280, Top + 70, true, HolyBeastCity(Beast), 12, 200, 0, 0xF800, 0);
  UiText().DrawText(view, 2, Left + 280, Top + 100, true, HolyBeastName(Beast), 12, 200, 0, 0xF800, 0);
  UiText().DrawText(view, 2, Left + 280, Top + 130, true, HolyBeastLevelText(Level), 12, 200, 0, 0xF800, 0);
  UiDrawPicturePart(FeedPicture, 400, 400, {86, 0, 172, 30}, true);
  UiText().DrawText(view, 2, 410, 402, true, "喂 养", 12, 150, 0, 0xFE04, 1);
  UiDrawPicture(BarFrame, 400, 340, true);
  if (length > 0) UiDrawPicturePart(BarFill, 406, 346, {0, 0, length, 26}, true);
  UiText().DrawText(view, 0, 486, 326, true, "Exp:" + std::to_string(Experience), 12, 200, 0, 0x07E0, 0);
  if (const auto place = HolyBeastFigurePlace(FigureCode); place && mainrole && view.Valid())
    mainrole->DrawNpcFigureInRect(place->x, place->y, nullptr, FigureCode, 4, 3, Frame, view, plat::Rect{}, 0);
}

void Tsov_NewHoly::Paint() {
  UiDrawPicture(Background, Left, Top, true);
  DrawContents();
}

void Tsov_NewHoly::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  Show();
  if (plat::Rect{406, 346, 634, 371}.Contains(manager.MouseX, manager.MouseY))
    UiText().DrawText(UiBackSurface(), 0, 406, 380, true, HolyBeastRangeText(Level), 12, 300, 0, 0x001F, 0);
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void Tsov_NewHoly::MouseDown(uint8_t, int x, int y) {
  if (!plat::Rect{400, 400, 486, 430}.Contains(x, y)) return;
  if (!qe_SovHolyGrowItem) {
    qe_SovHolyGrowItem = new Tsov_HolyGrowItem();
    qe_SovHolyGrowItem->Visible = 1;
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_SovHolyGrowItem);
  }
  Close();
}

bool OpenHolyBeastWindow() {
  Tqe_RoleRecords::HolyBeastEntry* e = HolyBeastEntryOfMap(OwnMap());
  if (!e) return false;
  if (e->UpgradeLine == 0) {
    Notice("圣兽尚未升级", 0);
    return true;
  }
  QueueWidgetMessage("\x9B\x21");
  if (!qe_SovNewHoly) {
    qe_SovNewHoly = new Tsov_NewHoly();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_SovNewHoly);
    qe_SovNewHoly->Show();
  }
  return true;
}

// ---- Tsov_HolyGrowItem ----

Tsov_HolyGrowItem::Tsov_HolyGrowItem() {
  SetBounds(277, 24, 483, 363);
  Picture = UiPictures().IndexOfPicture("psn001");
  Visible = 1;
  Enabled = 1;
  CloseButton = new Tqe_Button(this);
  CloseButton->SetBounds(200, 385, 70, 30);
  CloseButton->Picture = UiPictures().IndexOfPicture("advskl01");
  CloseButton->Visible = 1;
  CloseButton->Enabled = 1;
  CloseButton->OnClick = [this] { Close(); };
  Grid = new TVor_Grid(this);
  Grid->SetBounds(64, 131, 272, 50);
  Grid->SetupPages(0, 0, 0, 0);
  ShowGridParts(Grid);
  Grid->OnCellRightClick = [this](int code, int value, int, int, int index, int) { AskAmount(code, value, index); };
}

Tsov_HolyGrowItem::~Tsov_HolyGrowItem() {
  if (qe_SovHolyGrowItem == this) qe_SovHolyGrowItem = nullptr;
}

void Tsov_HolyGrowItem::Fill() {
  const Tqe_RoleRecords::HolyBeastEntry* beast = HolyBeastEntryOfMap(OwnMap());
  if (!beast || !qe_Role) return;
  const auto n = static_cast<size_t>(std::clamp(qe_Role->listLength[3], 0, Tqe_Role::kListSize));
  Grid->Pages.assign(4, {});
  Grid->PageCellCounts.assign(4, 1);
  for (size_t p = 0; p < 3; ++p) Grid->Pages[p].assign(1, TVor_GridCell{});
  Grid->Pages[3].assign(n, TVor_GridCell{});
  Grid->PageCellCounts[3] = static_cast<uint16_t>(n);
  for (size_t i = 0; i < n; ++i) {
    const Tqe_BagEntry& e = qe_Role->bag[3][i];
    if (e.itemCode != 0 && IsHolyBeastFeed(e.Code(), beast->UpgradeLine))
      Grid->PutInFreeCell(4, e.itemCode, e.amount, e.durability, e.state);
  }
}

int Tsov_HolyGrowItem::CountSameItems(int itemCode, int amount) {
  if (!qe_Role) return 0;
  const int n = std::clamp(qe_Role->listLength[3], 0, Tqe_Role::kListSize);
  int count = 0;
  for (int i = 0; i < n; ++i) {
    const Tqe_BagEntry& e = qe_Role->bag[3][static_cast<size_t>(i)];
    if (e.Code() == itemCode && e.amount == amount) ++count;
  }
  return count;
}

bool Tsov_HolyGrowItem::AskAmount(int itemCode, int amount, int) {
  if (!qe_TextInputForm) return true;
  OfferedCount = CountSameItems(itemCode, amount);
  std::string name;
  UiItems().ItemNameOfCode(static_cast<uint16_t>(itemCode), name);
  qe_TextInputForm->Editor->SetMaxLength(5);
  ChosenCode = static_cast<uint16_t>(itemCode);
  Waiting = 1;
  qe_TextInputForm->AskNumber("请输入要喂养「" + name + "」" + "物品的数量" + "(1.." + std::to_string(OfferedCount) + ")",
                              0, [this](bool ok, int number) { AmountEntered(ok, number); });
  return true;
}

void Tsov_HolyGrowItem::AmountEntered(bool ok, int number) {
  if (qe_TextInputForm) qe_TextInputForm->Editor->SetMaxLength(16);
  if (number <= 0 || number > OfferedCount) {
    Notice("请输入正确数量", 0);
    Waiting = 0;
    return;
  }
  if (!ok) {
    Waiting = 0;
    return;
  }
  std::string m = "\x9B\x22";
  m += static_cast<char>(ChosenCode & 0xFF);
  m += static_cast<char>(ChosenCode >> 8);
  m += static_cast<char>(number & 0xFF);
  m += static_cast<char>((number >> 8) & 0xFF);
  QueueWidgetMessage(m);
  Close();
}

void Tsov_HolyGrowItem::Close() { CloseWindow(this, qe_SovHolyGrowItem); }

void Tsov_HolyGrowItem::Paint() {
  Fill();
  Grid->Paint();
  UiDrawPicture(Picture, Left, Top, true);
  UiDrawPicturePart(Picture, 374, 344, {100, 34, 260, 130}, true);
  UiText().DrawText(UiBackSurface(), 2, Left + 132, Top + 58, true, "圣兽喂养", 18, 180, 0, 0xFE04, 0);
}

void Tsov_HolyGrowItem::Update(Tqe_MenuHandler& manager) {
  if (!Visible || Waiting) return;
  Paint();
  manager.SetModal(true, this);
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

// ---- the events message ----

bool HandleHolyBeastEvents(const std::string& body) {
  if (body.empty()) return false;
  const auto sub = static_cast<uint8_t>(body[0]);
  if (sub != 51 && sub != 53 && sub != 54) return false;
  if (!qe_RoleRecords) return true;
  if (sub == 51) {
    for (size_t at = 1; at + 3 <= body.size(); at += 3) {
      TMsgBody entry(body, at);
      const int beast = entry.U8();
      if (!In(beast, 1, 8)) {
        WriteWarningLog("events 51: holy beast " + std::to_string(beast) + " out of range, rest of the message dropped");
        return true;
      }
      Tqe_RoleRecords::HolyBeastEntry& e = qe_RoleRecords->HolyBeasts[static_cast<size_t>(beast - 1)];
      e.UpgradeLine = entry.U8();
      e.Level = entry.U8();
      UpdateHolyBeastPicture(e, beast);
    }
    if ((body.size() - 1) % 3 != 0) WriteWarningLog("events 51: a short entry at the end dropped");
    return true;
  }
  TMsgBody in(body, 1);
  const int32_t contribution = in.I32(), total = in.I32();
  if (contribution < 0) {
    WriteWarningLog("events " + std::to_string(sub) + ": negative contribution dropped");
    return true;
  }
  qe_RoleRecords->LastFeedContribution = contribution;
  if (total < 0) {
    WriteWarningLog("events " + std::to_string(sub) + ": negative feeding total dropped");
    return true;
  }
  const int map = OwnMap();
  if (Tqe_RoleRecords::HolyBeastEntry* e = HolyBeastEntryOfMap(map)) {
    e->Experience = total;
    UpdateHolyBeastPicture(*e, HolyBeastOfMap(map));
    if (qe_SovNewHoly) qe_SovNewHoly->Experience = total;
  }
  if (sub == 54) {
    Notice("此次贡献喂养值:" + std::to_string(contribution), 2);
    Notice("圣兽累计喂养值:" + std::to_string(total), 2);
  }
  return true;
}
