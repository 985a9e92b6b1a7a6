#include "windows/growth/SOV_Menu_growth_god.h"

#include "core/qe_msgbody.h"
#include "windows/growth/SOV_Menu_growth_common.h"

#include "windows/charwin/qe_itemuse_family.h"
#include "foundation/qe_log.h"
#include "foundation/qe_sprite.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "windows/growth/SOV_Menu_growth_artpoints.h"
#include "role/qe_role.h"
#include "ui/qe_addbutton.h"
#include "text/qe_chinesetype.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

TSov_God_Angel* qe_SovGodAngel = nullptr;
TSov_God_Angel_Point* qe_SovGodAngelPoint = nullptr;

namespace {

using namespace growth;

struct TGod {
  const char* name;
  int figure;
};
constexpr TGod kGods[7] = {{nullptr, 0},        {"二郎神", 10786}, {"水  神", 10789}, {"哪  咤", 10792},
                           {"雷震子", 10787},   {"花  神", 10785}, {"土地公", 10793}};
constexpr const char* kEffectNames[7] = {nullptr,      "增加物理攻击力", "增加物理防御力", "增加反击率",
                                         "增加爆击率", "提高合成率",     "合成物品变２倍"};


void Queue(const std::string& message) {
  if (qe_MsgSender) qe_MsgSender->SendQueued(message);
}

void DrawAt(int font, int x, int y, const std::string& text, int lineHeight, int wrap, uint16_t back,
            uint16_t fore) {
  UiText().DrawText(UiBackSurface(), font, x, y, back == 0, text, lineHeight, wrap, back, fore, 0);
}

const Tqe_Man* OwnMan() { return qe_Mans ? qe_Mans->MyRole : nullptr; }

std::string Tenths(int tenths) {
  if (tenths == 0) return "0%";
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "%";
}



}  // namespace

const char* GuardianGodName(int kind) { return kind >= 1 && kind <= 6 ? kGods[kind].name : nullptr; }
int GuardianGodFigure(int kind) { return kind >= 1 && kind <= 6 ? kGods[kind].figure : 0; }
const char* GuardianGodEffectName(int effect) { return effect >= 1 && effect <= 6 ? kEffectNames[effect] : nullptr; }

std::string GuardianGodEffectText(int effect, uint8_t value) {
  switch (effect) {
    case 1: return std::to_string(value * 7);
    case 2: return std::to_string(value * 11);
    case 3:
    case 4: return Tenths(value * 4);
    case 5:
    case 6: return Tenths(value * 3);
    default: return std::string();
  }
}

void ReadGuardianGodEntries(Tqe_RoleRecords& stage, std::span<const uint8_t> body) {
  TMsgBody r(std::string_view(reinterpret_cast<const char*>(body.data()), body.size()));
  r.Need(48);  // both entries or none
  for (int slot = 1; slot <= 2; ++slot) {
    GuardianGodEntry& e = stage.GuardianGods[static_cast<size_t>(slot)];
    e.Kind = r.U8();
    e.Level = r.U8();
    for (uint8_t& v : e.Effects) v = r.U8();
    e.Experience = r.U8();
    e.Piety = r.U8();
    e.FreePoints = r.U8();
    e.Offerings = r.U8();
    e.LodgingDate = r.F64();
    e.PossessionValue = r.U32();
  }
}

GuardianGodEntry* SelectedGuardianGod() {
  if (!qe_RoleRecords) return nullptr;
  const uint8_t slot = qe_RoleRecords->SelectedGuardianGod;
  if (slot < 1 || slot > 2) return nullptr;
  GuardianGodEntry& e = qe_RoleRecords->GuardianGods[slot];
  if (e.Kind >= 249 && e.Kind <= 254) return nullptr;
  return &e;
}

void OpenGuardianGodWindow(int slot) {
  if (slot < 1 || slot > 2 || !qe_RoleRecords) return;
  qe_RoleRecords->SelectedGuardianGod = static_cast<uint8_t>(slot);
  if (!qe_SovGodAngel) {
    qe_SovGodAngel = new TSov_God_Angel();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_SovGodAngel);
  }
  qe_SovGodAngel->Show();
}

// ---- TSov_God_Angel ----

TSov_God_Angel::TSov_God_Angel() {
  SetBounds(250, 60, 445, 410);
  SetBorderWidth(8);
  Picture = UiPictures().IndexOfPicture("m9_005");
  BarPicture = UiPictures().IndexOfPicture("Life07");
  Visible = 1;
  Enabled = 1;
  LastStepTime = CurrentTimeMs;
  const bool simplified = IsSimplifiedMode(false);
  CloseButton = Place(new Tqe_CloseButton(this), 415, 5, 16, 16, "cls002");
  CloseButton->OnClick = [this] { Close(); };
  OfferButton = Place(new Tqe_Button(this), 30, 280, 77, 29, "m9_006");
  OfferButton->OnClick = [this] { Offer(); };
  FlowersButton = Place(new Tqe_Button(this), 110, 280, 77, 29, "m9_007");
  FlowersButton->OnClick = [this] { OfferFlowers(); };
  FollowButton = Place(new Tqe_Button(this), 30, 312, 77, 29, "m9_008");
  FollowButton->OnClick = [this] { Follow(); };
  UnfollowButton = Place(new Tqe_Button(this), 110, 312, 77, 29, simplified ? "m9_010" : "m9_009");
  UnfollowButton->OnClick = [this] { Unfollow(); };
  PossessButton = Place(new Tqe_Button(this), 30, 344, 77, 29, simplified ? "m9_012" : "m9_011");
  PossessButton->OnClick = [this] { Possess(); };
  ReleaseButton = Place(new Tqe_Button(this), 110, 344, 77, 29, "m9_013");
  ReleaseButton->OnClick = [this] { Release(); };
  PointsButton = Place(new Tqe_Button(this), 332, 282, 50, 29, simplified ? "m9_015" : "m9_014");
  PointsButton->OnClick = [this] { OpenPoints(); };
}

TSov_God_Angel::~TSov_God_Angel() {
  if (qe_SovGodAngel == this) qe_SovGodAngel = nullptr;
}

void TSov_God_Angel::Show() {
  if (!qe_MenuHandler) return;
  qe_MenuHandler->SetFocus(this);
  qe_MenuHandler->SetModal(true, this);
}

void TSov_God_Angel::Close() { CloseWindow(this, qe_SovGodAngel); }

void TSov_God_Angel::Offer() {
  if (!SelectedGuardianGod()) return;
  if (!qe_Role || (qe_Role->CountBagEntries(44093) == 0 && qe_Role->CountBagEntries(44091) == 0))
    return Notice("无物品可供奉");
  itemuse::ChoiceList(0, 32, std::string());
  Close();
}

void TSov_God_Angel::OfferFlowers() {
  const GuardianGodEntry* god = SelectedGuardianGod();
  if (!god) return;
  if (god->Offerings >= 9) return Notice("已超过供奉次数");
  if (!qe_Role || qe_Role->CountBagEntries(37185) == 0) return Notice("无物品可供花");
  itemuse::ChoiceList(0, 33, std::string());
  Close();
}

void TSov_God_Angel::Follow() {
  if (!SelectedGuardianGod()) return;
  const Tqe_Man* own = OwnMan();
  if (own && own->FollowingGod != 0) return Notice("已有守护神跟随中");
  Queue(std::string{'\x31', static_cast<char>(0x8F), static_cast<char>(qe_RoleRecords->SelectedGuardianGod)});
  Close();
}

void TSov_God_Angel::Unfollow() {
  const GuardianGodEntry* god = SelectedGuardianGod();
  if (!god) return;
  const Tqe_Man* own = OwnMan();
  if (!own || god->Kind != own->FollowingGod) return Notice("非跟随之守护神");
  Queue(std::string{'\x31', static_cast<char>(0x90), static_cast<char>(qe_RoleRecords->SelectedGuardianGod)});
  Close();
}

void TSov_God_Angel::Possess() {
  const GuardianGodEntry* god = SelectedGuardianGod();
  if (!god) return;
  if (god->Piety < 80) return Notice("虔诚度不足，神力附体失败。");
  if (god->PossessionValue != 0) return;
  Queue(std::string{'\x31', static_cast<char>(0x91), static_cast<char>(qe_RoleRecords->SelectedGuardianGod)});
  Close();
}

void TSov_God_Angel::Release() {
  const GuardianGodEntry* god = SelectedGuardianGod();
  if (!god) return;
  const Tqe_Man* own = OwnMan();
  if (!own || god->Kind != own->PossessingGod || god->PossessionValue == 0) return;
  Queue(std::string{'\x31', static_cast<char>(0x92)});
  Close();
}

void TSov_God_Angel::OpenPoints() {
  if (!SelectedGuardianGod()) return;
  if (!qe_SovGodAngelPoint) {
    qe_SovGodAngelPoint = new TSov_God_Angel_Point();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_SovGodAngelPoint);
  }
  qe_SovGodAngelPoint->Show();
  Close();
}

void TSov_God_Angel::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  const GuardianGodEntry* god = SelectedGuardianGod();
  if (!god) return;
  DrawAt(2, 483, 120, "效果", 18, 250, 0x07E0, 0);
  DrawAt(2, 590, 120, "影响", 18, 250, 0x07E0, 0);
  for (int i = 1; i <= 6; ++i) {
    DrawAt(0, 483, 140 + 24 * i, GuardianGodEffectName(i), 18, 250, 0xF800, 0xFFFF);
    DrawAt(0, 610, 140 + 24 * i, GuardianGodEffectText(i, god->Effects[static_cast<size_t>(i - 1)]), 18, 250,
           0xF800, 0xFFFF);
  }
  DrawAt(0, 483, 356, "经验值", 18, 250, 0xF800, 0xFFFF);
  DrawAt(0, 535, 356, std::to_string(god->Experience) + "/100", 18, 250, 0xF800, 0xFFFF);
  DrawAt(0, 483, 395, "虔诚度", 18, 250, 0xF800, 0xFFFF);
  DrawAt(0, 586, 395, std::to_string(god->Piety) + "/100", 18, 250, 0xF800, 0xFFFF);
  if (god->Experience > 0) {
    const plat::Rect bar{0, 0, god->Experience * 152 / 100, 33};
    UiDrawPicturePart(BarPicture, 485, 330, bar, true);
    UiDrawPicturePart(BarPicture, 485, 332, bar, true);
  }
  if (CurrentTimeMs - LastStepTime > 150) {
    Frame = Frame >= 6 ? 0 : Frame + 1;
    LastStepTime = CurrentTimeMs;
  }
  const int figure = GuardianGodFigure(god->Kind);
  plat::SurfaceView view = UiBackSurface();
  if (figure != 0 && mainrole && view.Valid())
    mainrole->DrawNpcFigureInRect(380, god->Kind == 6 ? 275 : 245, nullptr, figure, 4, 1, Frame, view,
                                  plat::Rect{}, 0);
  if (const char* name = GuardianGodName(god->Kind)) {
    DrawAt(2, 306, 313, name, 18, 250, 0, 0xFE04);
    DrawAt(2, 416, 313, std::to_string(god->Level), 18, 250, 0, 0xFE04);
  }
}

void TSov_God_Angel::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  Show();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

// ---- TSov_God_Angel_Point ----

TSov_God_Angel_Point::TSov_God_Angel_Point() {
  SetBounds(300, 60, 298, 354);
  SetBorderWidth(8);
  Picture = UiPictures().IndexOfPicture("m9_022");
  SeparatorPicture = UiPictures().IndexOfPicture("Life07");
  Visible = 1;
  Enabled = 1;
  if (const GuardianGodEntry* god = SelectedGuardianGod()) FreePoints = god->FreePoints;
  CloseButton = Place(new Tqe_CloseButton(this), 260, 5, 16, 16, "cls002");
  CloseButton->OnClick = [this] { Close(); };
  OkButton = Place(new Tqe_Button(this), 110, 277, 56, 30, "saf001");
  OkButton->OnClick = [this] { Confirm(); };
  for (int i = 1; i <= 6; ++i) {
    auto* add = Place(new Tqe_AddButton(this), 198, 74 + 24 * i, 11, 11, "lottery2");
    add->SetTag(i);
    add->OnTag = [this](int tag) { AddPoint(tag); };
    auto* remove = Place(new Tqe_AddButton(this), 236, 74 + 24 * i, 11, 11, "lottery3");
    remove->SetTag(i);
    remove->OnTag = [this](int tag) { RemovePoint(tag); };
    AddButtons[static_cast<size_t>(i)] = add;
    RemoveButtons[static_cast<size_t>(i)] = remove;
  }
}

TSov_God_Angel_Point::~TSov_God_Angel_Point() {
  if (qe_SovGodAngelPoint == this) qe_SovGodAngelPoint = nullptr;
}

void TSov_God_Angel_Point::Show() {
  if (!qe_MenuHandler) return;
  qe_MenuHandler->SetFocus(this);
  qe_MenuHandler->SetModal(true, this);
}

void TSov_God_Angel_Point::Close() { CloseWindow(this, qe_SovGodAngelPoint); }

void TSov_God_Angel_Point::AddPoint(int effect) {
  const GuardianGodEntry* god = SelectedGuardianGod();
  if (!god || effect < 1 || effect > 6) return;
  int32_t& pending = Pending[static_cast<size_t>(effect)];
  if (god->Effects[static_cast<size_t>(effect - 1)] + pending > 68) return Notice("已达投点上限..");
  if (FreePoints > 0) {
    --FreePoints;
    ++pending;
  }
}

void TSov_God_Angel_Point::RemovePoint(int effect) {
  if (effect < 1 || effect > 6) return;
  int32_t& pending = Pending[static_cast<size_t>(effect)];
  if (pending > 0) {
    --pending;
    ++FreePoints;
  }
}

std::string TSov_God_Angel_Point::BuildRequest() const {
  plat::ByteWriter w;
  w.U8(0x31).U8(0x93).U8(qe_RoleRecords ? qe_RoleRecords->SelectedGuardianGod : 0);
  for (int i = 1; i <= 6; ++i) w.U8(static_cast<uint8_t>(Pending[static_cast<size_t>(i)]));
  return w.Take();
}

void TSov_God_Angel_Point::Confirm() {
  const std::string request = BuildRequest();
  bool any = false;
  for (int i = 1; i <= 6; ++i) any = any || Pending[static_cast<size_t>(i)] > 0;
  if (!any) return Close();
  SetVisible(false);
  if (!qe_OKCancelForm) return;
  qe_OKCancelForm->AskStr(request, "确定点数分配？", [w = this](bool ok, const std::string& r) {
    if (qe_SovGodAngelPoint == w) w->Submit(ok, r);
  });
}

void TSov_God_Angel_Point::Submit(bool ok, const std::string& request) {
  SetVisible(true);
  if (!ok) return Show();
  Queue(request);
  Close();
}

void TSov_God_Angel_Point::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  UiDrawPicturePart(Picture, Left + 200, Top, plat::Rect{150, 0, 248, 354}, true);
  UiDrawPicturePart(SeparatorPicture, 350, 308, plat::Rect{0, 0, 200, 3}, true);
  const GuardianGodEntry* god = SelectedGuardianGod();
  if (!god) return;
  DrawAt(2, 350, 120, "效果", 18, 250, 0x07E0, 0);
  DrawAt(2, 488, 120, "配点", 18, 250, 0x07E0, 0);
  for (int i = 1; i <= 6; ++i) {
    const int y = 140 + 24 * i;
    DrawAt(0, 350, y, GuardianGodEffectName(i), 18, 250, 0xF800, 0xFFFF);
    DrawAt(0, 480, y, std::to_string(god->Effects[static_cast<size_t>(i - 1)]), 18, 250, 0xF800, 0xFFFF);
    DrawAt(0, 521, y, std::to_string(Pending[static_cast<size_t>(i)]), 18, 250, 0xFFFF, 0);
  }
  DrawAt(0, 350, 318, "可分配点数", 18, 250, 0xF800, 0xFFFF);
  DrawAt(2, 520, 318, std::to_string(FreePoints), 32, 476, 0, 0xFE04);
}

void TSov_God_Angel_Point::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  Show();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

// ---- the item use's way to the growth windows

void InstallGrowthWindowHooks() {
  auto previous = ItemUseHooks().openWindow;
  ItemUseHooks().openWindow = [previous](const std::string& call, const std::vector<int>& args) {
    if (call == "TSov_God_Angel.Open" && args.size() == 1) return OpenGuardianGodWindow(args[0]);
    if (call == "Tsov_DrillWugon.Open" && args.size() == 1) return Tsov_DrillWugon::OpenForItem(args[0]);
    if (previous) previous(call, args);
  };
}
