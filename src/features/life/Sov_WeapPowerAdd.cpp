#include "features/life/Sov_WeapPowerAdd.h"

#include "core/qe_notice.h"
#include "map/qe_scenestate.h"
#include "martial/qe_martialrecords.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "role/qe_role.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_button.h"
#include "ui/qe_itemgrid.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "windows/growth/SOV_Menu_growth_common.h"
#include "ui/Vor_Menu.h"

Tsov_WeapPowerAdd* qe_WeapPowerAdd = nullptr;

namespace {

constexpr uint16_t kWeaponFamilies[6] = {11180, 12181, 13105, 14095, 15119, 18120};
constexpr int32_t kPositionMaps[5] = {9607, 9608, 9606, 9610, 9609};

bool IsCrystal(uint16_t code) { return code >= 44076 && code <= 44086; }

TVor_Grid* WeaponGridSlot(Tqe_GrBasic* parent, int x, int kind) {
  auto* g = new TVor_Grid(parent);
  g->SetBounds(x, 322, 38, 38);
  g->SetupPages(1, 1, 0, kind);
  growth::ShowGridParts(g);
  return g;
}

void EmptyFirstCell(TVor_Grid* g) {
  if (TVor_GridCell* c = g ? g->Cell(g->CurrentPage(), 0) : nullptr) *c = {0, 0, 0, 0, 3, 0, c->Kind};
}

}  // namespace

int32_t AncientWeaponMap(uint16_t code) {
  for (uint16_t first : kWeaponFamilies)
    if (code >= first && code < first + 5) return kPositionMaps[code - first];
  return 0;
}

Tsov_WeapPowerAdd::Tsov_WeapPowerAdd() {
  // 420 high, so that the buttons at y 385 lie inside the window.
  SetBounds(277, 24, 483, 420);
  Picture = UiPictures().IndexOfPicture("psn001");
  OkButton = PlacePictured(new Tqe_Button(this), 100, 385, 70, 30, "famark24");
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton = PlacePictured(new Tqe_Button(this), 200, 385, 70, 30, "advskl01");
  CancelButton->OnClick = [] { Tsov_WeapPowerAdd::Close(); };
  ListGrid = new TVor_Grid(this);
  ListGrid->SetBounds(64, 131, 272, 50);
  ListGrid->SetupPages(1, 6, 4, 1);
  ListGrid->SetCellPicture("market03");
  growth::ShowGridParts(ListGrid);
  // Two tab buttons of our own switch the list between the weapons and the crystals.
  for (Tqe_TabButton* tab : ListGrid->Tabs) tab->Visible = 0;
  WeaponsTab = new Tqe_Button(this);
  WeaponsTab->SetBounds(64, 108, 64, 20);
  WeaponsTab->SetCaption("上古武器");
  WeaponsTab->OnClick = [this] { ShowPage(1); };
  CrystalsTab = new Tqe_Button(this);
  CrystalsTab->SetBounds(132, 108, 64, 20);
  CrystalsTab->SetCaption("属性水晶");
  CrystalsTab->OnClick = [this] { ShowPage(4); };
  for (Tqe_Button* b : {WeaponsTab, CrystalsTab}) {
    b->Visible = 1;
    b->Enabled = 1;
  }
  ListGrid->OnDropQuery = [this](int code, int, int, int, int, const std::string&) {
    return OnListReceives(static_cast<uint16_t>(code));
  };
  WeaponSlot = WeaponGridSlot(this, 110, 2);
  WeaponSlot->OnDropQuery = [this](int code, int value, int attr, int, int, const std::string&) {
    return AcceptWeapon(static_cast<uint16_t>(code), static_cast<uint16_t>(value), static_cast<uint8_t>(attr));
  };
  CrystalSlot = WeaponGridSlot(this, 204, 3);
  CrystalSlot->OnDropQuery = [this](int code, int value, int attr, int, int, const std::string&) {
    return AcceptCrystal(static_cast<uint16_t>(code), static_cast<uint16_t>(value), static_cast<uint8_t>(attr));
  };
  Visible = 1;
  Enabled = 1;
}

Tsov_WeapPowerAdd::~Tsov_WeapPowerAdd() {
  if (qe_WeapPowerAdd == this) qe_WeapPowerAdd = nullptr;
}

void Tsov_WeapPowerAdd::Open() {
  if (qe_WeapPowerAdd) return;
  qe_WeapPowerAdd = new Tsov_WeapPowerAdd();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_WeapPowerAdd);
  qe_WeapPowerAdd->FillList(qe_SceneState ? static_cast<int32_t>(qe_SceneState->MapId) : 0);
  if (qe_MenuHandler) {
    qe_MenuHandler->SetFocus(qe_WeapPowerAdd);
    qe_MenuHandler->SetModal(true, qe_WeapPowerAdd);
  }
}

void Tsov_WeapPowerAdd::Close() {
  DropGlobalWindowLater(qe_WeapPowerAdd);
}

void Tsov_WeapPowerAdd::FillList(int32_t map) {
  if (!qe_Role) return;
  for (int i = 0; i < qe_Role->listLength[0]; ++i) {
    const Tqe_BagEntry& e = qe_Role->Entry(1, i);
    if (e.Code() != 0 && AncientWeaponMap(e.Code()) == map) ListGrid->AppendCell(1, e.Code(), e.amount, e.durability, 1);
  }
  for (int i = 0; i < qe_Role->listLength[3]; ++i) {
    const Tqe_BagEntry& e = qe_Role->Entry(4, i);
    if (IsCrystal(e.Code())) ListGrid->AppendCell(4, e.Code(), e.amount, e.durability, 1);
  }
  ShowPage(1);
}

void Tsov_WeapPowerAdd::ShowPage(int page) {
  if (page != 1 && page != 4) return;
  ListGrid->Id = page - 1;
}

bool Tsov_WeapPowerAdd::AcceptWeapon(uint16_t code, uint16_t amount, uint8_t variant) {
  if (ListGrid->CurrentPage() != 0 || AncientWeaponMap(code) == 0) {
    GameNotice("请挑选上古武器", 0);
    return false;
  }
  bool registered = false;
  if (qe_MartialRecords)
    for (int r = 1; r <= 40; ++r) {
      const WeaponAttributeRecord& w = qe_MartialRecords->WeaponAttributes[static_cast<size_t>(r)];
      registered |= w.Amount == amount && w.ItemCode == code;
    }
  if (!registered) return false;
  WeaponCode = code;
  WeaponAmount = amount;
  WeaponVariant = variant;
  return true;
}

bool Tsov_WeapPowerAdd::AcceptCrystal(uint16_t code, uint16_t amount, uint8_t variant) {
  if (!IsCrystal(code)) {
    GameNotice("请放入属性水晶", 0);
    return false;
  }
  CrystalCode = code;
  CrystalAmount = amount;
  CrystalVariant = variant;
  return true;
}

bool Tsov_WeapPowerAdd::OnListReceives(uint16_t code) {
  if (AncientWeaponMap(code) != 0) {
    WeaponCode = WeaponAmount = 0;
    WeaponVariant = 0;
    EmptyFirstCell(WeaponSlot);
  } else if (IsCrystal(code)) {
    CrystalCode = CrystalAmount = 0;
    CrystalVariant = 0;
    EmptyFirstCell(CrystalSlot);
  }
  return true;
}

void Tsov_WeapPowerAdd::Confirm() {
  if (WeaponCode != 0 && CrystalCode != 0 && qe_MsgSender)
    qe_MsgSender->SendQueued(plat::ByteWriter().Bytes("1r").U16(WeaponAmount).U16(CrystalCode).Take());
  Close();
}

void Tsov_WeapPowerAdd::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  if (!qe_Chinese) return;
  qe_Chinese->DrawTextLarge(Left + 132, Top + 58, 1, 0xFE04, 0, 120, 24, "属性升级", UiBackSurface(), true);
  qe_Chinese->DrawText(Left + 115, Top + 302, 1, 0x001F, 0, 80, 18, "上古武器", UiBackSurface(), true);
  qe_Chinese->DrawText(Left + 200, Top + 302, 1, 0x07E0, 0, 80, 18, "属性水晶", UiBackSurface(), true);
}

void Tsov_WeapPowerAdd::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}
