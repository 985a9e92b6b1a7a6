#include "windows/charwin/qe_facechange.h"

#include <random>

#include "foundation/qe_cachepic.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_scroll.h"
#include "foundation/qe_sprite.h"
#include "ui/qe_uiservices.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

Tzu_FaceOffForm* Zu_FaceOffForm = nullptr;

namespace {

bool Transformed(uint8_t look) { return (look >= 11 && look <= 18) || (look >= 138 && look <= 145); }
bool ThirdTurn() { return qe_Role && qe_Role->ThirdTurnDone != 0; }

Tqe_Button* MakeButton(Tqe_Form* parent, const char* picture, int x, int y, int w, int h) {
  auto* b = new Tqe_Button(parent);
  b->Picture = UiPictures().IndexOfPicture(picture);
  b->SetBounds(x, y, w, h);
  return b;
}

constexpr int kHeadTravel0 = 87, kHeadTravel1 = 138, kBodyTravel0 = 248, kBodyTravel1 = 299;

}  // namespace

Tzu_FaceOffForm::Tzu_FaceOffForm() {
  SetBounds(200, 10, 410, 476);
  Picture = UiPictures().IndexOfPicture("cfc001");
  const Tqe_Man* me = qe_Mans ? qe_Mans->MyRole : nullptr;
  FemaleBase = me && Transformed(me->GetBodyKind()) ? 138 : 128;
  TransformedSet = me && Transformed(me->GetHeadKind());
  if (TransformedSet) {
    HeadMax = 14, FemaleHeadMax = 141, BodyMax = 18, FemaleBodyMax = 145, Head = 11, Body = 11;
  } else if (ThirdTurn()) {
    BodyMax = 14, FemaleBodyMax = 140;
  }
  PrevHeadButton = MakeButton(this, "new007", 62, 287, 20, 18);
  PrevHeadButton->OnClick = [this] { PrevHead(); };
  NextHeadButton = MakeButton(this, "new008", 165, 287, 20, 18);
  NextHeadButton->OnClick = [this] { NextHead(); };
  PrevBodyButton = MakeButton(this, "new007", 223, 318, 20, 18);
  PrevBodyButton->OnClick = [this] { PrevBody(); };
  NextBodyButton = MakeButton(this, "new008", 326, 318, 20, 16);
  NextBodyButton->OnClick = [this] { NextBody(); };
  OkButton = MakeButton(this, "Saf001", 100, 376, 56, 30);
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton = MakeButton(this, "Saf002", 251, 376, 56, 30);
  CancelButton->OnClick = [this] { Cancel(); };
  PrevHeadButton->Enabled = false;
  PrevBodyButton->Enabled = false;
  const auto thumb = [this](int x, int y, int lo, int hi) {
    auto* t = new Tqe_ScrollButton(this);
    t->Picture = UiPictures().IndexOfPicture("new009");
    t->SetBounds(x, y, 24, 20);
    t->SetMinPos(lo);
    t->SetMaxPos(hi);
    return t;
  };
  HeadThumb = thumb(kHeadTravel0, 286, kHeadTravel0, kHeadTravel1);
  HeadThumb->OnMove = [this] { OnHeadSlider(HeadThumb->Left); };
  HeadThumb->OnRelease = [this] { PlaceHeadSlider(); };
  BodyThumb = thumb(kBodyTravel0, 317, kBodyTravel0, kBodyTravel1);
  BodyThumb->OnMove = [this] { OnBodySlider(BodyThumb->Left); };
  BodyThumb->OnRelease = [this] { PlaceBodySlider(); };
}

void Tzu_FaceOffForm::SetButtons() {
  const auto set = [](Tqe_Button* prev, Tqe_Button* next, int v, int lo, int hi) {
    prev->Enabled = v > lo;
    next->Enabled = v < hi;
  };
  if (Head < FemaleBase) set(PrevHeadButton, NextHeadButton, Head, MaleLow(), HeadMax);
  else set(PrevHeadButton, NextHeadButton, Head, FemaleBase, FemaleHeadMax);
  if (Body < FemaleBase) set(PrevBodyButton, NextBodyButton, Body, MaleLow(), BodyMax);
  else set(PrevBodyButton, NextBodyButton, Body, FemaleBase, FemaleBodyMax);
}

void Tzu_FaceOffForm::Open(uint8_t head, uint8_t body, uint8_t purpose) {
  Purpose = purpose;
  if (qe_MenuHandler) {
    qe_MenuHandler->SetFocus(this);
    qe_MenuHandler->SetModal(true, this);
  }
  Head = head;
  Body = body;
  if (ThirdTurn()) {
    if (Body >= 20 && Body <= 25) Body = 1;
    else if (Body >= 146 && Body <= 151) Body = 128;
  }
  SetButtons();
  PlaceHeadSlider();
  PlaceBodySlider();
}

void Tzu_FaceOffForm::NextHead() {
  const bool male = Head < FemaleBase;
  const int hi = male ? HeadMax : FemaleHeadMax;
  if (Head < hi) ++Head;
  SetButtons();
  PlaceHeadSlider();
}

void Tzu_FaceOffForm::PrevHead() {
  const bool male = Head < FemaleBase;
  const int lo = male ? MaleLow() : FemaleBase;
  if (Head > lo) --Head;
  SetButtons();
  PlaceHeadSlider();
}

void Tzu_FaceOffForm::NextBody() {
  const bool male = Body < FemaleBase;
  const int hi = male ? BodyMax : FemaleBodyMax;
  if (Body < hi) {
    ++Body;
    if (!TransformedSet && (Body == 5 || Body == 131) && Body < hi) ++Body;
  }
  SetButtons();
  PlaceBodySlider();
}

void Tzu_FaceOffForm::PrevBody() {
  const bool male = Body < FemaleBase;
  const int lo = male ? MaleLow() : FemaleBase;
  if (Body > lo) {
    --Body;
    if (!TransformedSet && (Body == 5 || Body == 131)) --Body;
  }
  SetButtons();
  PlaceBodySlider();
}

void Tzu_FaceOffForm::OnHeadSlider(int position) {
  const int w = kHeadTravel1 - kHeadTravel0;
  const int p = std::clamp(position, kHeadTravel0, kHeadTravel1) - kHeadTravel0;
  HeadSlider = p + kHeadTravel0;
  if (Head < FemaleBase) Head = static_cast<uint8_t>(MaleLow() + p * (HeadMax - MaleLow()) / w);
  else Head = static_cast<uint8_t>(FemaleBase + p * (FemaleHeadMax - FemaleBase) / w);
  SetButtons();
}

void Tzu_FaceOffForm::OnBodySlider(int position) {
  const int w = kBodyTravel1 - kBodyTravel0;
  const int p = std::clamp(position, kBodyTravel0, kBodyTravel1) - kBodyTravel0;
  BodySlider = p + kBodyTravel0;
  if (Body < FemaleBase) Body = static_cast<uint8_t>(MaleLow() + p * (BodyMax - MaleLow()) / w);
  else Body = static_cast<uint8_t>(FemaleBase + p * (FemaleBodyMax - FemaleBase) / w);
  if (Body == 5) Body = 4;
  if (Body == 131) Body = 130;
  SetButtons();
}

void Tzu_FaceOffForm::PlaceHeadSlider() {
  const int w = kHeadTravel1 - kHeadTravel0;
  const bool male = Head < FemaleBase;
  const int lo = male ? MaleLow() : FemaleBase, hi = male ? HeadMax : FemaleHeadMax;
  HeadSlider = kHeadTravel0 + (hi > lo ? w * (Head - lo) / (hi - lo) : 0);
  if (HeadThumb) HeadThumb->Left = HeadSlider;
}

void Tzu_FaceOffForm::PlaceBodySlider() {
  const int w = kBodyTravel1 - kBodyTravel0;
  const bool male = Body < FemaleBase;
  const int lo = male ? MaleLow() : FemaleBase, hi = male ? BodyMax : FemaleBodyMax;
  BodySlider = kBodyTravel0 + (hi > lo ? w * (Body - lo) / (hi - lo) : 0);
  if (BodyThumb) BodyThumb->Left = BodySlider;
}

uint8_t Tzu_FaceOffForm::FigureCode() const {
  if (ThirdTurn() && ((Body >= 9 && Body <= 14) || (Body >= 135 && Body <= 140))) return static_cast<uint8_t>(Body + 11);
  return Body;
}

void Tzu_FaceOffForm::Confirm() {
  const int purpose = Purpose == 3 ? 1 : Purpose;
  if (qe_MsgSender) qe_MsgSender->SendFaceChange(FigureCode(), Head, purpose);
  Close();
}

void Tzu_FaceOffForm::Cancel() {
  if (Purpose == 3 && qe_Role) qe_Role->ThirdTurnDone = 0;
  Close();
}

void Tzu_FaceOffForm::Close() {
  if (Zu_FaceOffForm == this) Zu_FaceOffForm = nullptr;
  EndModalAndFreeLater(this);
}

bool Tzu_FaceOffForm::FacePicture(uint8_t face, bool transformed, int& set, int& style, int& part) {
  set = (face & 0x80) ? 1 : 0;
  part = set ? face - 127 : face;
  style = 0;
  if (transformed) {
    style = 4;
    if (face == 11 || face == 138) part = 1;
    else if (face == 12 || face == 139) part = 3;
    else if (face >= 13 && face <= 18) part = face - 8;
    else if (face >= 140 && face <= 145) part = face - 135;
  }
  // The frame-part table holds sets 0..1, styles 0..4 and parts 1..16.
  return part >= 1 && part <= 16;
}

void Tzu_FaceOffForm::Paint() {
  if (Picture >= 0) UiDrawPicture(Picture, Left, Top, true);
  const uint32_t now = CurrentTimeMs;
  if (now - LastFrameTime > 100) {
    ++Frame;
    LastFrameTime = now;
  }
  const uint8_t figure = FigureCode();
  static std::minstd_rand random(7);
  if (figure == 1 || figure == 2 || figure == 128) {
    if (Action == 2 && Frame >= 12) Action = static_cast<uint8_t>(4 + random() % 3), Frame = 0;
    else if (Action == 3 && Frame >= 12) Action = 2, Frame = 0;
    else if (Action >= 4 && Frame >= 15) Action = 3, Frame = 0;
  } else if (Frame > 6) {
    Action = Action == 2 ? 4 : Action == 3 ? 2 : 3;
    Frame = 0;
  }
  // The chosen figure, animated, facing south.
  if (const plat::SurfaceView back = UiBackSurface(); mainrole && back.Valid()) {
    int16_t worn[3] = {0, 0, 0};
    mainrole->DrawManInRect(Left + 285, Top + 238, this, figure, Action, 4, Frame, worn, back, {0, 0, 0, 0}, 0, false);
  }
  int set = 0, style = 0, part = 0;
  if (qe_CachePicDB && FacePicture(Head, TransformedSet, set, style, part))
    UiDrawPicture(qe_CachePicDB->FramePartPicture(set, style, part), Left + 65, Top + 142, true);
}

void Tzu_FaceOffForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (MouseInside(manager)) manager.SetHover(this);
  Tqe_Form::Update(manager);
}

void OpenFaceOffForm(uint8_t head, uint8_t body, uint8_t purpose) {
  if (!Zu_FaceOffForm) {
    Zu_FaceOffForm = new Tzu_FaceOffForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(Zu_FaceOffForm);
  }
  Zu_FaceOffForm->Open(head, body, purpose);
}
