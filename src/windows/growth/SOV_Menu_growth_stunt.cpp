#include "windows/growth/SOV_Menu_growth_stunt.h"

#include "windows/growth/SOV_Menu_growth_common.h"

#include "core/qe_msgbody.h"
#include "foundation/qe_cachepic.h"
#include "foundation/qe_log.h"
#include "role/qe_role.h"
#include "ui/qe_addbutton.h"
#include "ui/SOV_Menu.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_label.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

Tsov_ExchangePoint* qe_SovExchangePoint = nullptr;

const std::array<const char*, 5> StuntNames = {"抗流血", "抗混乱", "抗麻痹", "抗内伤", "抗一般毒"};

namespace {

using namespace growth;
constexpr std::array<const char*, 9> kStuntStateNames = {"inf001", "inf002", "inf003", "inf004", "inf005",
                                                    "inf006", "inf008", "inf009", "inf007"};

void ScreenText(int x, int y, const std::string& text, uint16_t colour, int style = 0) {
  UiText().DrawText(UiBackSurface(), 0, x, y, true, text, 30, 250, 0, colour, style);
}
Tqe_Man* StuntOwnMan() { return qe_Mans ? qe_Mans->MyRole : nullptr; }
}  // namespace

std::string StuntName(int stunt) {
  if (stunt < 1 || stunt > 5) return {};
  return StuntNames[static_cast<size_t>(stunt - 1)];
}

int SumStuntPoints(const Tqe_Role& role) {
  int sum = 0;
  for (uint8_t p : role.stuntPoints) sum += p;
  return sum;
}

int StuntPointCap(const Tqe_Role& role) { return role.rebirthArtFlag ? 250 : 210; }

TStuntStatePictures StuntStatePictures(const Tqe_Role& role) {
  const auto word = [&](int i) { return static_cast<int>(role.status[static_cast<size_t>(i)]); };
  const int a = word(2) + word(3) + word(4) + word(6) + word(7) + word(8);
  int b = word(5);
  for (int i = 11; i <= 27; ++i) b += word(i);
  if (b != 0) return {"inf001", "inf004"};
  if (a != 0) return {"inf002", "inf005"};
  if (role.attribute37 == 1) return {"inf008", "inf009"};
  return {"inf003", "inf006"};
}

TStuntPortrait StuntPortrait(uint8_t headKind, uint8_t headLook) {
  TStuntPortrait p;
  if ((headKind >= 11 && headKind <= 18) || (headKind >= 138 && headKind <= 145)) {
    p.Style = 4;
    if (headKind == 11 || headKind == 138) p.Part = 2;
    else if (headKind == 12 || headKind == 139) p.Part = 4;
    else if (headKind <= 18) p.Part = headKind - 2;
    else p.Part = headKind - 129;
    return p;
  }
  p.Part = headLook >= 128 ? headLook - 127 : headLook;
  return p;
}

Tsov_ExchangePoint::Tsov_ExchangePoint() {
  SetBounds(150, 30, 523, 458);
  Visible = 1;
  Enabled = 1;
  for (size_t i = 0; i < kStuntStateNames.size() - 1; ++i) StatePictures[i] = UiPictures().IndexOfPicture(kStuntStateNames[i]);
  Background = UiPictures().IndexOfPicture("inf007");
  AddPicture = UiPictures().IndexOfPicture("lottery2");
  CloseButton = new Tqe_CloseButton(this);
  CloseButton->SetBounds(432, 70, 16, 16);
  CloseButton->Picture = UiPictures().IndexOfPicture("cls002");
  CloseButton->Visible = 1;
  CloseButton->Enabled = 1;
  CloseButton->OnClick = [this] { Close(); };
  NameLabel = new Tqe_FixedLabel(this);
  NameLabel->SetBounds(71, 202, 128, 15);
  NameLabel->SetFontColor(0xFFFF);
  NameLabel->SetBackColor(0);
  NameLabel->SetAlignment(1);
  NameLabel->Visible = 1;
  if (Tqe_Man* own = StuntOwnMan()) NameLabel->SetCaption(own->GetName());
  for (int i = 1; i <= 5; ++i) {
    auto* b = new Tqe_AddButton(this);
    b->SetBounds(385, 147 + 20 * i, 11, 11);
    b->Picture = AddPicture;
    b->Tag = i;
    b->Visible = 1;
    b->Enabled = 1;
    b->OnTag = [this](int stunt) { AddPointClicked(stunt); };
    AddButtons[static_cast<size_t>(i - 1)] = b;
  }
  Path.Speed = 0.004f;
  Path.Start();
}

Tsov_ExchangePoint::~Tsov_ExchangePoint() {
  if (qe_SovExchangePoint == this) qe_SovExchangePoint = nullptr;
}

int Tsov_ExchangePoint::PictureOf(const char* name) const {
  for (size_t i = 0; i < kStuntStateNames.size() - 1; ++i)
    if (std::string_view(kStuntStateNames[i]) == name) return StatePictures[i];
  return -1;
}

void Tsov_ExchangePoint::Show() {
  if (qe_SovOkCancelForm || !qe_MenuHandler) return;
  qe_MenuHandler->SetFocus(this);
  qe_MenuHandler->SetModal(true, this);
}

void Tsov_ExchangePoint::AddPointClicked(int stunt) {
  if (stunt < 1 || stunt > 5 || !qe_Role) return;
  if (qe_Role->studyPoints < kStudyPointsNeeded) {
    Notice("学点不足", 0);
    return;
  }
  if (qe_Role->stuntPoints[static_cast<size_t>(stunt - 1)] >= kStuntMax) {
    Notice("此绝技点数已达上限！", 0);
    return;
  }
  if (qe_SovOkCancelForm) return;
  qe_SovOkCancelForm = new Tsov_OkCancelForm();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_SovOkCancelForm);
  qe_SovOkCancelForm->Visible = 1;
  qe_SovOkCancelForm->Enabled = 1;
  qe_SovOkCancelForm->Open(0, 0, stunt);
}

void Tsov_ExchangePoint::Close() {
  if (qe_MenuHandler) qe_MenuHandler->SetModal(false, nullptr);
  if (qe_SovExchangePoint == this) qe_SovExchangePoint = nullptr;
  FreeWindowLater(this);
}

void Tsov_ExchangePoint::Paint() {
  UiDrawPicture(Background, Left, Top, true);
  if (qe_Role && qe_CachePicDB) {
    const Tqe_Man* own = StuntOwnMan();
    const TStuntPortrait p = StuntPortrait(own ? own->GetHeadKind() : 0, qe_Role->headLook);
    const int set = qe_Role->sex - 1;
    // A sex or look outside the portrait sets draws no portrait.
    if (set >= 0 && set <= 1 && p.Part >= 1 && p.Part <= 16)
      UiDrawPicture(qe_CachePicDB->FramePartPicture(set, p.Style, p.Part), Left + 103, Top + 130, true);
  }
  Path.Step();
  const TPoint at = Path.GetPosition();
  if (qe_Role) {
    const TStuntStatePictures s = StuntStatePictures(*qe_Role);
    UiDrawPicture(PictureOf(s.Panel), Left + 86, Top + 239, true);
    const int fx = Path.Frame == 1 ? 12 : 0;
    UiDrawPicturePart(PictureOf(s.Strip), Left + 86 + at.x - 6, Top + 239 + at.y - 6, {fx, 0, fx + 12, 12}, true);
  }
  ScreenText(370, 170, "绝技", 0xFFE0, 1);
  for (int j = 1; j <= 5; ++j) {
    ScreenText(380, 175 + 20 * j, StuntName(j), 0xFFE0);
    const int points = qe_Role ? qe_Role->stuntPoints[static_cast<size_t>(j - 1)] : 0;
    ScreenText(510, 175 + 20 * j, std::to_string(points), 0xFFFF);
  }
  ScreenText(380, 335, "-------------------", 0xFFE0);
  ScreenText(380, 350, "剩余点数", 0xFFE0);
  ScreenText(510, 350, std::to_string(qe_Role ? qe_Role->stuntPointsLeft : 0), 0xFFFF);
  ScreenText(530, 350, qe_Role && qe_Role->rebirthArtFlag ? "/250" : "/210", 0xFFE0);
}

void Tsov_ExchangePoint::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  Show();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

bool OpenStuntPointWindow() {
  if (!qe_Role) return true;
  if (SumStuntPoints(*qe_Role) >= StuntPointCap(*qe_Role)) {
    Notice("无剩余绝技点数", 0);
    return true;
  }
  if (!qe_SovExchangePoint) {
    qe_SovExchangePoint = new Tsov_ExchangePoint();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_SovExchangePoint);
  }
  return true;
}

bool HandleStuntActivity(const std::string& body) {
  if (body.empty()) return false;
  const auto sub = static_cast<uint8_t>(body[0]);
  if (sub != 43 && sub != 44) return false;
  if (!qe_Role) return true;
  TMsgBody in(body, 1);
  if (sub == 43) {
    in.Need(5);  // all five points or none
    for (size_t i = 0; i < 5; ++i) qe_Role->stuntPoints[i] = in.U8();
  } else {
    qe_Role->stuntPointsLeft = in.U16();
  }
  return true;
}
