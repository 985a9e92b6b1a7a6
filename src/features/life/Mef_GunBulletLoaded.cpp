#include "features/life/Mef_GunBulletLoaded.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "core/qe_notice.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/qe_itemusehooks.h"
#include "role/qe_role.h"
#include "ui/qe_button.h"
#include "ui/qe_itemgrid.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "windows/charwin/qe_choices.h"
#include "windows/charwin/qe_vorform.h"

Tmef_GunBulletLoaded* qe_GunBulletLoaded = nullptr;

namespace {

constexpr uint16_t kBlue = 0x001F;
constexpr int kBagGridKind = 41, kGunGridKind = 42;
constexpr uint8_t kBulletVariant = 200;
const char* const kBagCaption = "gun-bag";
const char* const kGunCaption = "gun-slots";

Rmef_GunInfo* GunRow(int index) {
  if (!qe_CommandBarState || index < 1 || index > static_cast<int>(qe_CommandBarState->GunList.size())) return nullptr;
  return &qe_CommandBarState->GunList[static_cast<size_t>(index - 1)];
}

void SendGunMove(int subCode, const Rmef_GunInfo& gun) {
  if (qe_MsgSender) qe_MsgSender->SendKindA3(subCode, plat::ByteWriter().U16(gun.ItemCode).U16(gun.Amount).U8(gun.Variant).Take());
}

}  // namespace

bool IsLoadableGun(uint16_t code) { return code >= 14901 && code <= 14908; }

// The range follows each gun's shooting reach (2, 5, 8, 11 or 12 cells).
std::string GunRangeText(uint16_t code) {
  switch (code) {
    case 14901: case 14907: return "1X1";
    case 14902: case 14905: return "3X3";
    case 14903: return "6X6";
    case 14904: return "9X9";
    case 14906: case 14908: return "12X12";
    default: return {};
  }
}

uint8_t GunCapacity(uint16_t code) { return IsLoadableGun(code) ? 63 : 0; }

Rmef_GunInfo MakeGunInfo(uint16_t code, uint16_t amount, uint8_t variant) {
  Rmef_GunInfo g;
  UiItems().ItemNameOfCode(code, g.Name);
  g.Range = GunRangeText(code);
  g.ItemCode = code;
  g.Amount = amount;
  g.Variant = variant;
  g.Capacity = GunCapacity(code);
  g.Loaded = static_cast<uint8_t>((amount & 0xFF) >> 2);
  const int loadedSoFar = amount >> 10;
  g.FreeSpace = static_cast<uint8_t>(std::max(0, g.Capacity - loadedSoFar));
  return g;
}

void ListGunsForLoading() {
  if (!qe_CommandBarState || !qe_Role || !Vor_Form) return;
  std::vector<Rmef_GunInfo> guns;
  for (int list = 1; list <= Tqe_Role::kLists; ++list)
    for (int i = 0; i < qe_Role->listLength[static_cast<size_t>(list - 1)] && i < Tqe_Role::kListSize; ++i) {
      const Tqe_BagEntry& e = qe_Role->Entry(list, i);
      if (IsLoadableGun(e.Code()) && e.State() == 0)
        guns.push_back(MakeGunInfo(e.Code(), static_cast<uint16_t>(e.amount), e.durability));
    }
  if (guns.empty()) return;
  qe_CommandBarState->GunList = guns;
  TVor_Form& w = *Vor_Form;
  w.Reset();
  w.PictureName = "add005";
  w.SetBounds(280, 120, 238, 210);
  w.Title = "请选择欲装填枪枝";
  w.TitleColour = 0x0841;
  for (size_t n = 0; n < guns.size(); ++n) w.AddLine(std::to_string(n + 1) + "." + guns[n].Name);
  w.OnChoose = {[](void*, int row) { OnGunChoose(row); }, nullptr};
  w.SetRowHeight(28);
  w.SetTextTop(50);
  w.Open(guns.size() > 5 ? 2 : 1);
}

Tmef_GunBulletLoaded::Tmef_GunBulletLoaded(int gunIndex) : GunIndex(gunIndex) {
  if (const Rmef_GunInfo* g = GunRow(gunIndex)) Gun = *g;
  Loaded = Gun.Loaded;
  FreeSpace = Gun.FreeSpace;
  SlotCount = static_cast<uint8_t>(std::min(255, Gun.Loaded + Gun.FreeSpace));
  SetBounds(160, 30, 570, 449);
  Picture = UiPictures().IndexOfPicture("lote06");
  for (int i = 0; i < 5; ++i) BulletPictures[i] = UiPictures().IndexOfPicture("bullet0" + std::to_string(i + 1));
  CellPicture = UiPictures().IndexOfPicture("itmcell");
  ScrollPicture = UiPictures().IndexOfPicture("itmscrl");
  CloseButton = PlacePictured(new Tqe_Button(this), 525, 25, 16, 16, "cls002");
  CloseButton->OnClick = [] { Tmef_GunBulletLoaded::Close(); };

  BagGrid = new TVor_Grid(this);
  BagGrid->SetBounds(35, 202, 232, 168);
  BagGrid->Caption = kBagCaption;
  BagGrid->SetupPages(4, 5, 0, kBagGridKind);
  BagGrid->SetCellPicture("market03");
  BagGrid->CreateScrollBar({205, 0, 15, 168}, "scr001", {205, 0, 15, 15}, "scr002", {205, 153, 15, 15}, "scr003",
                           {205, 15, 15, 15}, 138, 4);
  BagGrid->Pages[0].clear();
  if (qe_Role)
    for (int i = 0; i < qe_Role->listLength[2] && i < Tqe_Role::kListSize; ++i) {
      const Tqe_BagEntry& e = qe_Role->Entry(3, i);
      if (e.Code() != kBulletItem || e.State() != 0) continue;
      BagGrid->PutAt(e.Code(), e.amount, e.durability, 0, 1, static_cast<int>(BagGrid->Pages[0].size()), true);
      ++BagBullets;
    }
  BagGrid->PageCellCounts[0] = static_cast<uint16_t>(BagGrid->Pages[0].size());
  BagGrid->Visible = BagGrid->Enabled = 1;

  GunGrid = new TVor_Grid(this);
  GunGrid->SetBounds(387, 200, 44, 44);
  GunGrid->Caption = kGunCaption;
  if (SlotCount > 0) {
    GunGrid->SetupPages(std::min<int>(SlotCount, 4), 1, 0, kGunGridKind);
    GunGrid->SetCellPicture("itmcell");
    if (SlotCount > 3) {
      // The bar lies over the bar frame the window draws right of the cells ("itmscrl" at (429, 200)): its
      // buttons (18 x 20) cover the frame's own and its thumb (24 x 20) runs down the frame's groove, which no
      // track of the bar's hides.
      GunGrid->CreateScrollBar({42, 0, 27, 168}, "scr001", {47, 4, 18, 20}, "scr002", {47, 148, 18, 20}, "scr003",
                               {43, 27, 24, 20}, 126, 4);
      GunGrid->ScrollBar->SetTrackPicture("");
    }
    GunGrid->Pages[0].assign(SlotCount, TVor_GridCell{});
    for (int i = 0; i < Loaded && i < SlotCount; ++i)
      GunGrid->PutAt(kBulletItem, 0, kBulletVariant, 0, 1, i, true);
    GunGrid->PageCellCounts[0] = SlotCount;
  }
  GunGrid->Visible = GunGrid->Enabled = 1;

  // Drops between the two grids only (a cell dragged in from another window is refused).
  GunGrid->OnDropQuery = [this](int code, int, int, int, int, const std::string& from) {
    return code == kBulletItem && from == kBagCaption && OnGunReceives();
  };
  GunGrid->OnSwapQuery = [this](int code, int, int, int, int, const std::string&) {
    // A swap puts a bullet into the gun as well: a full gun refuses it before anything is sent.
    return code == kBulletItem && MayLoad() && OnGunGives();
  };
  BagGrid->OnDropQuery = [this](int code, int, int, int, int, const std::string& from) {
    return code == kBulletItem && from == kGunCaption && OnBagReceives();
  };
  BagGrid->OnSwapQuery = [this](int code, int, int, int, int, const std::string&) {
    return code == kBulletItem && OnBagGives();
  };
  BagGrid->OnCellRightClick = [this](int, int, int, int, int index, int) { LoadByClick(index, CurrentTimeMs); };
  GunGrid->OnCellRightClick = [this](int, int, int, int, int index, int) { UnloadByClick(index, CurrentTimeMs); };
  LastClickTime = CurrentTimeMs;
  Visible = 1;
  Enabled = 1;
}

Tmef_GunBulletLoaded::~Tmef_GunBulletLoaded() {
  if (qe_GunBulletLoaded == this) qe_GunBulletLoaded = nullptr;
}

void Tmef_GunBulletLoaded::OpenFor(int gunIndex) {
  if (!GunRow(gunIndex)) return;
  qe_CommandBarState->CurrentGun = gunIndex;
  if (!qe_GunBulletLoaded) {
    qe_GunBulletLoaded = new Tmef_GunBulletLoaded(gunIndex);
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_GunBulletLoaded);
  }
  qe_GunBulletLoaded->Open();
}

void Tmef_GunBulletLoaded::Open() {
  if (!qe_MenuHandler) return;
  qe_MenuHandler->SetFocus(this);
  qe_MenuHandler->SetModal(true, this);
}

void Tmef_GunBulletLoaded::Close() { DropGlobalWindowLater(qe_GunBulletLoaded); }

bool Tmef_GunBulletLoaded::MayLoad() {
  if (FreeSpace != 0) return true;
  GameNotice("你的枪枝已无法再装填子弹了", 0);
  return false;
}

// The requests carry the chosen gun as the command bar lists it now (its amount word follows each answer).
void Tmef_GunBulletLoaded::Load() {
  const Rmef_GunInfo* row = GunRow(GunIndex);
  SendGunMove(0x07, row ? *row : Gun);
  --BagBullets;
  ++Loaded;
  --FreeSpace;
}

void Tmef_GunBulletLoaded::Unload() {
  const Rmef_GunInfo* row = GunRow(GunIndex);
  SendGunMove(0x08, row ? *row : Gun);
  ++BagBullets;
  if (Loaded > 0) --Loaded;
}

bool Tmef_GunBulletLoaded::OnGunReceives() {
  if (!MayLoad()) return false;
  Load();
  return true;
}

bool Tmef_GunBulletLoaded::OnBagReceives() {
  if (Loaded == 0) return false;
  Unload();
  return true;
}

bool Tmef_GunBulletLoaded::OnGunGives() {
  if (Loaded == 0) return false;
  Unload();
  return true;
}

bool Tmef_GunBulletLoaded::OnBagGives() {
  if (!MayLoad()) return false;
  Load();
  return true;
}

void Tmef_GunBulletLoaded::LoadByClick(int cellIndex, uint32_t now) {
  if (now - LastClickTime < kClickGapMs) return;
  LastClickTime = now;
  TVor_GridCell* c = BagGrid ? BagGrid->Cell(0, cellIndex) : nullptr;
  if (!c || c->ItemCode != static_cast<int16_t>(kBulletItem) || !MayLoad() || !GunGrid || GunGrid->Pages.empty()) return;
  const TVor_GridCell bullet = *c;
  Load();
  BagGrid->RemoveCell(bullet.ItemCode, bullet.Value, bullet.Attr, 1, cellIndex);
  GunGrid->PutAt(bullet.ItemCode, bullet.Value, bullet.Attr, 0, 1, static_cast<int>(GunGrid->Pages[0].size()), false);
}

void Tmef_GunBulletLoaded::UnloadByClick(int cellIndex, uint32_t now) {
  if (now - LastClickTime < kClickGapMs) return;
  LastClickTime = now;
  TVor_GridCell* c = GunGrid ? GunGrid->Cell(0, cellIndex) : nullptr;
  if (!c || c->ItemCode == 0 || !BagGrid || BagGrid->Pages.empty()) return;
  const TVor_GridCell bullet = *c;
  Unload();
  GunGrid->RemoveCell(bullet.ItemCode, bullet.Value, bullet.Attr, 1, cellIndex);
  BagGrid->PutAt(bullet.ItemCode, bullet.Value, bullet.Attr, 0, 1, static_cast<int>(BagGrid->Pages[0].size()), true);
  BagGrid->PageCellCounts[0] = static_cast<uint16_t>(BagGrid->Pages[0].size());
}

void Tmef_GunBulletLoaded::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  UiDrawPicture(BulletPictures[4], Left + 59, Top + 31, true);
  UiDrawPicture(BulletPictures[0], Left + 11, Top + 11, true);
  UiDrawPicture(BulletPictures[1], Left + 530, Top + 11, true);
  UiDrawPicture(BulletPictures[2], Left + 11, Top + 408, true);
  UiDrawPicture(BulletPictures[3], Left + 530, Top + 408, true);
  static constexpr int kCellY[4] = {200, 241, 283, 325};
  for (int i = 0; i < std::min<int>(SlotCount, 4); ++i) UiDrawPicture(CellPicture, Left + 385, Top + kCellY[i], true);
  if (SlotCount > 3) UiDrawPicture(ScrollPicture, Left + 429, Top + 200, true);
}

void Tmef_GunBulletLoaded::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  const plat::SurfaceView back = UiBackSurface();
  auto text = [&](int x, int y, const std::string& s) {
    UiText().DrawText(back, 0, Left + x, Top + y, true, s, 20, 500, 0, kBlue, 0);
  };
  text(44, 25, "枪枝名称: " + Gun.Name);
  text(271, 258, "攻击范围: " + Gun.Range);
  text(271, 288, "目前弹量: " + std::to_string(Loaded));
  text(271, 318, "剩余空间: " + std::to_string(FreeSpace));
  text(44, 178, "剩余弹量: " + std::to_string(BagBullets));
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void FreeGunBulletWindow() { DropGlobalWindow(qe_GunBulletLoaded); }

namespace {

// The item use's calls of this window, in front of the hook set before.
struct TGunOpenWindow {
  std::function<void(const std::string&, const std::vector<int>&)> Previous;
  void operator()(const std::string& call, const std::vector<int>& args) const {
    if (call == "Tmef_GunBulletLoaded.Open" && args.size() == 1) return Tmef_GunBulletLoaded::OpenFor(args[0]);
    if (call == "Tqe_CommandForm.ListGuns") return ListGunsForLoading();
    if (Previous) Previous(call, args);
  }
};

}  // namespace

void InstallGunBulletHooks(bool on) {
  ChoiceHooks().gunBullets = nullptr;
  if (!on) return;
  ChoiceHooks().gunBullets = [](int row) {
    const Rmef_GunInfo* g = GunRow(row);
    return g ? static_cast<int>(g->Loaded) : -1;
  };
  if (!ItemUseHooks().openWindow.target<TGunOpenWindow>())
    ItemUseHooks().openWindow = TGunOpenWindow{ItemUseHooks().openWindow};
}
