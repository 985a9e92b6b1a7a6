#include "windows/growth/SOV_Menu_growth_upgrade.h"

#include "windows/growth/SOV_Menu_growth_common.h"

#include <algorithm>
#include <span>

#include "windows/growth/SOV_Menu_growth_artpoints.h"
#include "platform/clock.h"
#include "windows/growth/SOV_Menu_growth_beast.h"
#include "windows/growth/SOV_Menu_growth_god.h"
#include "windows/growth/SOV_Menu_growth_stunt.h"
#include "role/qe_org.h"
#include "role/qe_role.h"
#include "core/qe_dispatch.h"
#include "ui/qe_newrolelooks.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_inputhooks.h"
#include "ui/qe_itemgrid.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_well.h"
#include "ui/qe_widgethooks.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

Tsov_SelectJob_Pop* qe_SovSelectJobPop = nullptr;
Tsov_ZoneCompound_Pop* qe_SovZoneCompoundPop = nullptr;
Tsov_ZoneCompound* qe_SovZoneCompound = nullptr;
uint8_t ChosenProfession = 0;
uint8_t ChosenFigureSet = 0;

const std::array<const char*, 5> Tsov_SelectJob_Pop::Entries = {"1. 侠客、技能师(江湖之路)",
                                                                "2. 江湖术士、商人(经商致富)", nullptr, nullptr,
                                                                nullptr};
const std::array<const char*, 5> Tsov_ZoneCompound_Pop::Entries = {"1. 制作武器装备", "2. 升级装备", "3. 圣兽升级",
                                                                   "4. 圣兽养成", "5. 属性提升"};
const std::array<const char*, 5> Tsov_ZoneCompound_Pop::UpgradeLines = {"1. 升级为《日系》", "2. 升级为《月系》",
                                                                        "3. 升级为《星系》", nullptr, nullptr};

namespace {

using namespace growth;
void UpgradeQueue(const std::string& message) { QueueWidgetMessage(message); }
int UpgradeOwnMap() { return qe_Mans && qe_Mans->MyRole ? qe_Mans->MyRole->NowMap : 0; }
void FocusModal(Tqe_GrBasic* window) {
  if (!qe_MenuHandler) return;
  qe_MenuHandler->SetFocus(window);
  qe_MenuHandler->SetModal(true, window);
}
int ByteLength(const char* text) { return text ? static_cast<int>(std::string_view(text).size()) : 0; }

// Entries drawn and hovered as the pop-up lists are (window-relative rectangles).
void DrawEntries(const Tqe_Form& w, const std::array<const char*, 5>& entries, int count) {
  const int mx = qe_MenuHandler ? qe_MenuHandler->MouseX - w.Left : -1;
  const int my = qe_MenuHandler ? qe_MenuHandler->MouseY - w.Top : -1;
  for (int i = 0; i < count; ++i) {
    const char* e = entries[static_cast<size_t>(i)];
    if (!e) continue;
    const plat::Rect r = PopEntryHighlightRect(i, e);
    const bool over = r.Contains(mx, my);
    UiText().DrawText(UiBackSurface(), 0, w.Left + 18, w.Top + 45 + 25 * i, !over, e, 16, 12 * ByteLength(e),
                      over ? 0x07E0 : 0, over ? 0x001F : 0x0841, 0);
  }
}

void PutWord(std::string& s, uint16_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
}
}  // namespace

plat::Rect PopEntryHighlightRect(int i, const std::string& text) {
  return {18, 45 + 25 * i, 12 * static_cast<int>(text.size()), 61 + 25 * i};
}

plat::Rect PopEntryPressRect(int i, const std::string& text) {
  return {18, 42 + 25 * i, 12 * static_cast<int>(text.size()), 61 + 25 * i};
}

int PopEntryAt(const std::array<const char*, 5>& entries, int count, int x, int y) {
  int found = -1;
  for (int i = 0; i < count && i < 5; ++i) {
    const char* e = entries[static_cast<size_t>(i)];
    if (e && PopEntryPressRect(i, e).Contains(x, y)) found = i;
  }
  return found;
}

// ---- Tsov_SelectJob_Pop ----

Tsov_SelectJob_Pop::Tsov_SelectJob_Pop() {
  SetBounds(300, 200, 254, 240);
  SetBorderWidth(8);
  Picture = UiPictures().IndexOfPicture("ash002");
  Visible = 1;
  Enabled = 1;
}

Tsov_SelectJob_Pop::~Tsov_SelectJob_Pop() {
  if (qe_SovSelectJobPop == this) qe_SovSelectJobPop = nullptr;
}

void Tsov_SelectJob_Pop::Show() { FocusModal(this); }

void Tsov_SelectJob_Pop::Close() { CloseWindow(this, qe_SovSelectJobPop); }

void Tsov_SelectJob_Pop::Paint() {
  UiDrawPicturePart(Picture, Left, Top, {0, 0, Width, 100}, true);
  UiDrawPicturePart(Picture, Left, Top + 100, {0, Height - 10, Width, Height}, true);
  UiText().DrawText(UiBackSurface(), 0, Left + 60, Top + 20, true, "请选择角色职业", 12, 168, 0, 0x001F, 0);
}

void Tsov_SelectJob_Pop::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  Show();
  DrawEntries(*this, Entries, 2);
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void Tsov_SelectJob_Pop::MouseDown(uint8_t, int x, int y) {
  const int p = PopEntryAt(Entries, 2, x - Left, y - Top);
  if (p < 0) return;
  ChosenProfession = static_cast<uint8_t>(p);
  if (p == 1) {
    // The second figure set: both selectors start on figure 11, their kept figure of the other sex 138.
    ChosenFigureSet = 1;
    if (qe_NewRoleLooks) {
      qe_NewRoleLooks->Portrait = 11;
      qe_NewRoleLooks->KeptPortrait = 138;
      qe_NewRoleLooks->Figure = 11;
      qe_NewRoleLooks->KeptFigure = 138;
    }
  }
  Close();
}

void OpenProfessionWindow() {
  if (GrowthLinks().houseMenuOpen && GrowthLinks().houseMenuOpen()) return;
  if (qe_SovSelectJobPop) return;
  qe_SovSelectJobPop = new Tsov_SelectJob_Pop();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_SovSelectJobPop);
}

// ---- Tsov_ZoneCompound_Pop ----

Tsov_ZoneCompound_Pop::Tsov_ZoneCompound_Pop() {
  SetBounds(300, 200, 254, 240);
  SetBorderWidth(8);
  Picture = UiPictures().IndexOfPicture("ash002");
  Visible = 1;
  Enabled = 1;
  CloseButton = new Tqe_CloseButton(this);
  CloseButton->SetBounds(223, 5, 16, 16);
  CloseButton->Picture = UiPictures().IndexOfPicture("cls002");
  CloseButton->Visible = 1;
  CloseButton->Enabled = 1;
  CloseButton->OnClick = [this] { Close(); };
}

Tsov_ZoneCompound_Pop::~Tsov_ZoneCompound_Pop() {
  if (qe_SovZoneCompoundPop == this) qe_SovZoneCompoundPop = nullptr;
}

void Tsov_ZoneCompound_Pop::Show() { FocusModal(this); }

void Tsov_ZoneCompound_Pop::Close() { CloseWindow(this, qe_SovZoneCompoundPop); }

void Tsov_ZoneCompound_Pop::Paint() {
  UiDrawPicturePart(Picture, Left, Top, {0, 0, Width, StripHeight}, true);
  UiDrawPicturePart(Picture, Left, Top + StripHeight, {0, Height - StripHeight, Width, Height}, true);
}

void Tsov_ZoneCompound_Pop::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  Show();
  if (ListMode == 0) {
    DrawEntries(*this, Entries, 5);
  } else if (ListMode == 1) {
    UiText().DrawText(UiBackSurface(), 0, Left + 60, Top + 20, true, "请选择圣兽升级系别", 12, 216, 0, 0x001F, 0);
    DrawEntries(*this, UpgradeLines, 3);
  }
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void Tsov_ZoneCompound_Pop::MouseDown(uint8_t, int x, int y) {
  if (ListMode == 0) {
    RunHeadquartersMenuChoice(this, PopEntryAt(Entries, 5, x - Left, y - Top));
  } else if (ListMode == 1) {
    const int n = PopEntryAt(UpgradeLines, 3, x - Left, y - Top);
    if (n < 0) return;
    UpgradeQueue(std::string("\x9B\x1F") + static_cast<char>(n + 1));
    Close();
  }
}

bool OpenHeadquartersWorkshop(uint16_t objectKind) {
  if (!((objectKind >= 93 && objectKind <= 97) || (objectKind >= 160 && objectKind <= 162))) return false;
  if (qe_SovHolyGrowItem || qe_SovZoneCompoundPop) return false;
  qe_SovZoneCompoundPop = new Tsov_ZoneCompound_Pop();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_SovZoneCompoundPop);
  qe_SovZoneCompoundPop->ObjectKind = objectKind;
  return true;
}

void RunHeadquartersMenuChoice(Tsov_ZoneCompound_Pop* pop, int index) {
  if (!pop) return;
  switch (index) {
    case 0:
      if (GrowthLinks().openCraftChooser) GrowthLinks().openCraftChooser(pop->ObjectKind);
      pop->Close();
      return;
    case 1:
      pop->Close();
      if (!qe_SovZoneCompound) {
        qe_SovZoneCompound = new Tsov_ZoneCompound();
        if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_SovZoneCompound);
        qe_SovZoneCompound->Open();
      }
      return;
    case 2:
      if (qe_OrgManager && qe_OrgManager->GetOwnRank() == 1) {
        UpgradeQueue("\x9B\x1F\x03");
        return;
      }
      Notice("您不是帮主,无法使用此指令", 0);
      pop->Close();
      return;
    case 3:
      if (HolyBeastOfMap(UpgradeOwnMap()) == 0) return;
      OpenHolyBeastWindow();
      pop->Close();
      return;
    case 4:
      if (GrowthLinks().openWeaponPowerAdd) GrowthLinks().openWeaponPowerAdd();
      pop->Close();
      return;
    default:
      pop->Close();
      return;
  }
}

// ---- Tsov_ZoneCompound ----

TMapUpgradeItems MapUpgradeItems(int mapId) {
  switch (mapId) {
    case 9601: case 9606: return {24034, 44037};
    case 9602: case 9607: return {24035, 44038};
    case 9603: case 9608: return {24036, 44039};
    case 9604: case 9609: return {24037, 44040};
    case 9605: case 9610: case 9611: case 9612: case 9613: return {24038, 44041};
    default: return {};
  }
}

namespace {
TVor_Grid* MakeSlot(Tqe_GrBasic* parent, int x, int y) {
  auto* g = new TVor_Grid(parent);
  g->SetBounds(x, y, 38, 38);
  g->SetupPages(1, 1, 0, 2);
  ShowGridParts(g);
  return g;
}
Tqe_Button* UpgradeMakeButton(Tqe_GrBasic* parent, int x, int y, const char* picture) {
  auto* b = new Tqe_Button(parent);
  b->SetBounds(x, y, 70, 30);
  b->Picture = UiPictures().IndexOfPicture(picture);
  b->Visible = 1;
  b->Enabled = 1;
  return b;
}
bool IsNecklace(int code) { return code >= 24034 && code <= 24038; }
bool IsStone(int code) { return code >= 44037 && code <= 44041; }
}  // namespace

Tsov_ZoneCompound::Tsov_ZoneCompound() {
  SetBounds(277, 24, 483, 363);
  Picture = UiPictures().IndexOfPicture("psn001");
  Visible = 1;
  Enabled = 1;
  ConfirmButton = UpgradeMakeButton(this, 100, 385, "famark24");
  ConfirmButton->OnClick = [this] { Confirm(); };
  CancelButton = UpgradeMakeButton(this, 200, 385, "advskl01");
  CancelButton->OnClick = [this] { Close(); };
  BagGrid = new TVor_Grid(this);
  BagGrid->SetBounds(64, 131, 272, 50);
  BagGrid->SetupPages(0, 0, 0, 0);
  ShowGridParts(BagGrid);
  BagGrid->OnDropQuery = [this](int code, int value, int attr, int, int, const std::string&) {
    return ItemReturned(code, value, attr);
  };
  NecklaceSlot = MakeSlot(this, 110, 322);
  NecklaceSlot->OnDropQuery = [this](int code, int value, int attr, int, int, const std::string&) {
    return AcceptNecklace(code, value, attr);
  };
  StoneSlot = MakeSlot(this, 204, 322);
  StoneSlot->OnDropQuery = [this](int code, int value, int attr, int, int, const std::string&) {
    return AcceptStone(code, value, attr);
  };
}

Tsov_ZoneCompound::~Tsov_ZoneCompound() {
  if (qe_SovZoneCompound == this) qe_SovZoneCompound = nullptr;
}

void Tsov_ZoneCompound::Open() {
  Fill();
  FocusModal(this);
}

void Tsov_ZoneCompound::Fill() {
  const TMapUpgradeItems items = MapUpgradeItems(UpgradeOwnMap());
  if (items.Necklace == 0 || !qe_Role) return;
  const auto length = [](int list) {
    const int n = qe_Role->listLength[static_cast<size_t>(list - 1)];
    return static_cast<size_t>(std::clamp(n, 0, Tqe_Role::kListSize));
  };
  BagGrid->Pages.assign(4, {});
  BagGrid->PageCellCounts.assign(4, 0);
  const std::array<size_t, 4> sizes = {1, length(2), 1, length(4)};
  for (size_t p = 0; p < 4; ++p) {
    BagGrid->Pages[p].assign(sizes[p], TVor_GridCell{});
    BagGrid->PageCellCounts[p] = static_cast<uint16_t>(sizes[p]);
  }
  const auto put = [&](int list, uint16_t code) {
    for (size_t i = 0; i < length(list); ++i) {
      const Tqe_BagEntry& e = qe_Role->bag[static_cast<size_t>(list - 1)][i];
      if (e.Code() == code) BagGrid->PutInFreeCell(list, e.itemCode, e.amount, e.durability, e.state);
    }
  };
  put(2, items.Necklace);
  put(4, items.Stone);
}

bool Tsov_ZoneCompound::AcceptNecklace(int itemCode, int amount, int durability) {
  if (!IsNecklace(itemCode)) {
    Notice("属性不合", 0);
    return false;
  }
  Selection.NecklaceCode = static_cast<uint16_t>(itemCode);
  Selection.NecklaceAmount = static_cast<uint16_t>(amount);
  Selection.NecklaceDurability = static_cast<uint8_t>(durability);
  return true;
}

bool Tsov_ZoneCompound::AcceptStone(int itemCode, int amount, int durability) {
  if (!IsStone(itemCode)) {
    Notice("属性不合", 0);
    return false;
  }
  Selection.StoneCode = static_cast<uint16_t>(itemCode);
  Selection.StoneAmount = static_cast<uint16_t>(amount);
  Selection.StoneDurability = static_cast<uint8_t>(durability);
  return true;
}

bool Tsov_ZoneCompound::ItemReturned(int itemCode, int, int) {
  const auto empty = [](TVor_Grid* slot) {
    if (TVor_GridCell* c = slot->Cell(0, 0)) *c = TVor_GridCell{0, 0, 0, 0, 0, 0, c->Kind};
  };
  if (IsNecklace(itemCode)) {
    Selection.NecklaceCode = Selection.NecklaceAmount = 0;
    Selection.NecklaceDurability = 0;
    empty(NecklaceSlot);
  } else if (IsStone(itemCode)) {
    Selection.StoneCode = Selection.StoneAmount = 0;
    Selection.StoneDurability = 0;
    empty(StoneSlot);
  }
  return true;
}

std::string Tsov_ZoneCompound::UpgradeRequest() const {
  std::string m = "\x96\xC8";
  PutWord(m, Selection.NecklaceCode);
  PutWord(m, Selection.NecklaceAmount);
  m += static_cast<char>(Selection.NecklaceDurability);
  PutWord(m, Selection.StoneCode);
  PutWord(m, Selection.StoneAmount);
  m += static_cast<char>(Selection.StoneDurability);
  return m;
}

void Tsov_ZoneCompound::Confirm() {
  if (Selection.NecklaceCode != 0 && Selection.StoneCode != 0) UpgradeQueue(UpgradeRequest());
  Close();
}

void Tsov_ZoneCompound::Close() { CloseWindow(this, qe_SovZoneCompound); }

void Tsov_ZoneCompound::Paint() {
  BagGrid->Paint();
  UiDrawPicture(Picture, Left, Top, true);
  plat::SurfaceView view = UiBackSurface();
  UiText().DrawText(view, 2, Left + 132, Top + 58, true, "属性升级", 18, 180, 0, 0xFE04, 0);
  // The two slots' wells, under the items laid in them: the window's picture is shared with other windows and
  // shows no slot of its own.
  DrawWidgetWell(*NecklaceSlot, kWellEdge);
  DrawWidgetWell(*StoneSlot, kWellEdge);
  UiText().DrawText(view, 0, Left + 115, Top + 302, true, "项链", 18, 180, 0, 0x001F, 0);
  UiText().DrawText(view, 0, Left + 200, Top + 302, true, "属性石", 18, 180, 0, 0x07E0, 0);
}

void Tsov_ZoneCompound::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

// ---- links, handlers and hooks ----

TGrowthLinks& GrowthLinks() {
  static TGrowthLinks links;
  return links;
}

namespace {
// Activity sub-code 23: the art-point window's limit table (taken only while the window exists).
bool HandleArtPointLimits(const std::string& body) {
  if (body.empty() || static_cast<uint8_t>(body[0]) != 23 || !qe_SovDrillWugon) return false;
  qe_SovDrillWugon->ReadLimitTable(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(body.data()) + 1, body.size() - 1));
  return true;
}

// Events sub-code 186: the two guardian-god entries.
bool HandleGuardianGodEvents(const std::string& body) {
  if (body.empty() || static_cast<uint8_t>(body[0]) != 186) return false;
  if (qe_RoleRecords)
    ReadGuardianGodEntries(*qe_RoleRecords, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(body.data()) + 1, body.size() - 1));
  return true;
}
}  // namespace

void RegisterGrowthHandlers() {
  ChainSubcodeHandler(50, "growth-stunts", HandleStuntActivity);
  ChainSubcodeHandler(169, "growth-holy-beasts", HandleHolyBeastEvents);
  ChainSubcodeHandler(50, "growth-art-limits", HandleArtPointLimits);
  ChainSubcodeHandler(169, "growth-guardian-gods", HandleGuardianGodEvents);
}

void InstallGrowthHooks() {
  Tqe_WidgetHooks& h = WidgetHooks();
  h.stuntName = [](int stunt) { return StuntName(stunt); };
  if (!h.startScenePick)
    h.startScenePick = [] {
      InputHooks().SetTimedActionStart(CurrentTimeMs);
      InputHooks().SetTimedActionFlag(true);
    };
}
