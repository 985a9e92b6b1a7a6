#include "features/charwin_more/qe_lookforms.h"

#include <algorithm>
#include <random>

#include "foundation/qe_cachepic.h"
#include "foundation/qe_sprite.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_scroll.h"
#include "ui/qe_uiservices.h"
#include "world/qe_man.h"

TSov_FaceOffForm* qe_ChildLookForm = nullptr;
TSov_FaceOffForm2* qe_StallStyleForm = nullptr;
int (*ChildLookRandom)() = nullptr;

namespace {

constexpr int kLeftThumbMin = 87, kLeftThumbMax = 138, kRightThumbMin = 248, kRightThumbMax = 299;

Tqe_Button* LookButton(Tqe_Form* parent, const char* picture, int x, int y, int w, int h) {
  auto* b = new Tqe_Button(parent);
  b->Picture = UiPictures().IndexOfPicture(picture);
  b->SetBounds(x, y, w, h);
  return b;
}
Tqe_ScrollButton* LookThumb(Tqe_Form* parent, int x, int y, int lo, int hi) {
  auto* t = new Tqe_ScrollButton(parent);
  t->Picture = UiPictures().IndexOfPicture("new009");
  t->SetBounds(x, y, 24, 20);
  t->SetMinPos(lo);
  t->SetMaxPos(hi);
  return t;
}
// Shown (also when it kept the focus while hidden), on top and modal.
void Modal(Tqe_Form* w) {
  if (!qe_MenuHandler) return;
  qe_MenuHandler->SetFocus(w);
  qe_MenuHandler->SetWindowVisible(w, true);
  qe_MenuHandler->SetModal(true, w);
}
void Hide(Tqe_Form* w) {
  if (qe_MenuHandler) qe_MenuHandler->QueueHide(w);
  else w->Visible = false;
}
int NextRandom() {
  if (ChildLookRandom) return ChildLookRandom();
  static std::minstd_rand random(11);
  return static_cast<int>(random() & 0x7FFFFFFF);
}
void DrawFigure(Tqe_Form* w, int x, int y, int body, int action, int frame) {
  const plat::SurfaceView back = UiBackSurface();
  if (!mainrole || !back.Valid()) return;
  int16_t worn[3] = {0, 0, 0};
  mainrole->DrawManInRect(x, y, w, body, action, 4, frame, worn, back, {0, 0, 0, 0}, 0, false);
}
template <class W>
void Drop(W*& global) {
  if (!global) return;
  W* w = global;
  global = nullptr;
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, w);
    qe_MenuHandler->RemoveWindow(w);
  }
  delete w;
}

// A slider's thumb stands between thumbMin and thumbMax for the choices lo..hi: the choice at its place, and
// the place of a choice.
int ChoiceAtThumb(int left, int thumbMin, int thumbMax, int lo, int hi) {
  const int p = std::clamp(left, thumbMin, thumbMax) - thumbMin;
  return p * (hi - lo) / (thumbMax - thumbMin) + lo;
}
int ThumbOfChoice(int choice, int thumbMin, int thumbMax, int lo, int hi) {
  return thumbMin + (thumbMax - thumbMin) * (choice - lo) / (hi - lo);
}

// One step (+1 or -1) of a choice between 1 and last; at the end the step's button goes off instead.
void StepChoice(uint8_t& choice, int step, uint8_t last, Tqe_Button* stepButton, Tqe_Button* backButton) {
  if (choice == (step > 0 ? last : 1)) stepButton->Enabled = false;
  else choice = static_cast<uint8_t>(choice + step);
  backButton->Enabled = true;
}

}  // namespace

// ---- the child's look window

TSov_FaceOffForm::TSov_FaceOffForm() {
  SetBounds(200, 10, 410, 476);
  Picture = UiPictures().IndexOfPicture("cfc001");
  Visible = true;
  PrevHeadButton = LookButton(this, "new007", 62, 287, 20, 18);
  PrevHeadButton->OnClick = [this] { PreviousHead(); };
  NextHeadButton = LookButton(this, "new008", 165, 287, 20, 18);
  NextHeadButton->OnClick = [this] { NextHead(); };
  HeadThumb = LookThumb(this, kLeftThumbMin, 286, kLeftThumbMin, kLeftThumbMax);
  HeadThumb->OnMove = [this] { HeadSliderMoved(); };
  HeadThumb->OnRelease = [this] { PlaceHeadSlider(); };
  PrevBodyButton = LookButton(this, "new007", 223, 318, 20, 18);
  PrevBodyButton->OnClick = [this] { PreviousBody(); };
  NextBodyButton = LookButton(this, "new008", 326, 318, 20, 16);
  NextBodyButton->OnClick = [this] { NextBody(); };
  BodyThumb = LookThumb(this, kRightThumbMin, 317, kRightThumbMin, kRightThumbMax);
  BodyThumb->OnMove = [this] { BodySliderMoved(); };
  BodyThumb->OnRelease = [this] { PlaceBodySlider(); };
  OkButton = LookButton(this, "Saf001", 100, 376, 56, 30);
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton = LookButton(this, "Saf002", 251, 376, 56, 30);
  CancelButton->OnClick = [this] { Cancel(); };
  PrevHeadButton->Enabled = false;
  PrevBodyButton->Enabled = false;
}

void TSov_FaceOffForm::SetHeadButtons() {
  const bool female = (Head & 0x80) != 0;
  PrevHeadButton->Enabled = Head != (female ? 128 : 1);
  NextHeadButton->Enabled = Head != (female ? FemaleHeadMax : HeadMax);
}

void TSov_FaceOffForm::SetBodyButtons() {
  const bool female = (Body & 0x80) != 0;
  PrevBodyButton->Enabled = Body != (female ? 128 : 1);
  NextBodyButton->Enabled = Body != (female ? FemaleBodyMax : BodyMax);
}

void TSov_FaceOffForm::Open(uint8_t head, uint8_t body) {
  Modal(this);
  Head = head;
  Body = body;
  SetHeadButtons();
  SetBodyButtons();
  PlaceHeadSlider();
  PlaceBodySlider();
}

void TSov_FaceOffForm::NextHead() {
  ++Head;
  if (Head == ((Head & 0x80) ? FemaleHeadMax : HeadMax)) NextHeadButton->Enabled = false;
  PrevHeadButton->Enabled = true;
  PlaceHeadSlider();
}

void TSov_FaceOffForm::PreviousHead() {
  --Head;
  if (Head == ((Head & 0x80) ? 128 : 1)) PrevHeadButton->Enabled = false;
  NextHeadButton->Enabled = true;
  PlaceHeadSlider();
}

void TSov_FaceOffForm::NextBody() {
  if (Body == 4 || Body == 130) ++Body;
  ++Body;
  if (Body == ((Body & 0x80) ? FemaleBodyMax : BodyMax)) NextBodyButton->Enabled = false;
  PrevBodyButton->Enabled = true;
  PlaceBodySlider();
}

void TSov_FaceOffForm::PreviousBody() {
  if (Body == 6 || Body == 132) --Body;
  --Body;
  if (Body == ((Body & 0x80) ? 128 : 1)) PrevBodyButton->Enabled = false;
  NextBodyButton->Enabled = true;
  PlaceBodySlider();
}

void TSov_FaceOffForm::HeadSliderMoved() {
  const bool female = (Head & 0x80) != 0;
  Head = static_cast<uint8_t>(ChoiceAtThumb(HeadThumb->Left, kLeftThumbMin, kLeftThumbMax, female ? 128 : 1,
                                            female ? FemaleHeadMax : HeadMax));
  SetHeadButtons();
}

void TSov_FaceOffForm::BodySliderMoved() {
  const bool female = (Body & 0x80) != 0;
  Body = static_cast<uint8_t>(ChoiceAtThumb(BodyThumb->Left, kRightThumbMin, kRightThumbMax, female ? 128 : 1,
                                            female ? FemaleBodyMax : BodyMax));
  if (Body == 5) Body = 4;
  if (Body == 131) Body = 130;
  SetBodyButtons();
}

void TSov_FaceOffForm::PlaceHeadSlider() {
  const bool female = (Head & 0x80) != 0;
  HeadThumb->Left = ThumbOfChoice(Head, kLeftThumbMin, kLeftThumbMax, female ? 128 : 1, female ? FemaleHeadMax : HeadMax);
}

void TSov_FaceOffForm::PlaceBodySlider() {
  const bool female = (Body & 0x80) != 0;
  BodyThumb->Left =
      ThumbOfChoice(Body, kRightThumbMin, kRightThumbMax, female ? 128 : 1, female ? FemaleBodyMax : BodyMax);
}

void TSov_FaceOffForm::Confirm() {
  if (qe_MsgSender) qe_MsgSender->SendFaceChange(Body, Head, 2);
  Hide(this);
}

void TSov_FaceOffForm::Cancel() { Hide(this); }

void TSov_FaceOffForm::Animate(uint32_t now) {
  if (now - LastFrameTime <= 100) return;
  ++Frame;
  const uint8_t before = Action;
  if (Body == 1 || Body == 2 || Body == 128) {
    if (Action == 2 && Frame == 12) Action = static_cast<uint8_t>(4 + NextRandom() % 3);
    else if (Action == 3 && Frame == 12) Action = 2;
    else if (Action >= 4 && Action <= 6 && Frame == 15) Action = 3;
  } else if (Frame >= 7) {
    if (Action == 2) Action = 4;
    else if (Action == 3) Action = 2;
    else if (Action >= 4 && Action <= 6) Action = 3;
  }
  if (Action != before) Frame = 0;
  LastFrameTime = now;
}

void TSov_FaceOffForm::Paint() {
  if (Picture >= 0) UiDrawPicture(Picture, Left, Top, true);
  Animate(CurrentTimeMs);
  DrawFigure(this, Left + 285, Top + 238, Body, Action, Frame);
  if (qe_CachePicDB) {
    const bool female = (Head & 0x80) != 0;
    UiDrawPicture(qe_CachePicDB->FramePartPicture(female ? 1 : 0, 0, female ? Head - 127 : Head), Left + 65,
                  Top + 142, true);
  }
}

void TSov_FaceOffForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (MouseInside(manager)) manager.SetHover(this);
  Tqe_Form::Update(manager);
}

// ---- the stall's carpet and role style window

TSov_FaceOffForm2::TSov_FaceOffForm2() {
  SetBounds(250, 10, 410, 476);
  Picture = UiPictures().IndexOfPicture("cfc001");
  Visible = true;
  for (int i = 1; i <= CarpetCount; ++i) CarpetPictures[i] = UiPictures().IndexOfPicture("Venda" + std::to_string(i));
  CarpetPrevButton = LookButton(this, "new007", 62, 287, 20, 18);
  CarpetPrevButton->OnClick = [this] { PrevCarpet(); };
  CarpetNextButton = LookButton(this, "new008", 165, 287, 20, 18);
  CarpetNextButton->OnClick = [this] { NextCarpet(); };
  CarpetThumb = LookThumb(this, kLeftThumbMin, 286, kLeftThumbMin, kLeftThumbMax);
  CarpetThumb->OnMove = [this] { CarpetThumbMoved(); };
  CarpetThumb->OnRelease = [this] { PlaceCarpetThumb(); };
  StylePrevButton = LookButton(this, "new007", 223, 318, 20, 18);
  StylePrevButton->OnClick = [this] { PrevStyle(); };
  StyleNextButton = LookButton(this, "new008", 326, 318, 20, 16);
  StyleNextButton->OnClick = [this] { NextStyle(); };
  StyleThumb = LookThumb(this, kRightThumbMin, 317, kRightThumbMin, kRightThumbMax);
  StyleThumb->OnMove = [this] { StyleThumbMoved(); };
  StyleThumb->OnRelease = [this] { PlaceStyleThumb(); };
  OkButton = LookButton(this, "Saf001", 100, 376, 56, 30);
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton = LookButton(this, "Saf002", 251, 376, 56, 30);
  CancelButton->OnClick = [this] { Cancel(); };
  CarpetPrevButton->Enabled = false;
  StylePrevButton->Enabled = false;
}

void TSov_FaceOffForm2::SetButtons() {
  CarpetPrevButton->Enabled = CarpetIndex != 1;
  CarpetNextButton->Enabled = CarpetIndex != CarpetCount;
  StylePrevButton->Enabled = StyleIndex != 1;
  StyleNextButton->Enabled = StyleIndex != StyleCount;
}

void TSov_FaceOffForm2::Open(uint8_t carpet, uint8_t style) {
  Modal(this);
  CarpetIndex = carpet;
  StyleIndex = style;
  SetButtons();
  PlaceCarpetThumb();
  PlaceStyleThumb();
}

void TSov_FaceOffForm2::NextCarpet() {
  StepChoice(CarpetIndex, 1, CarpetCount, CarpetNextButton, CarpetPrevButton);
  PlaceCarpetThumb();
}

void TSov_FaceOffForm2::PrevCarpet() {
  StepChoice(CarpetIndex, -1, CarpetCount, CarpetPrevButton, CarpetNextButton);
  PlaceCarpetThumb();
}

void TSov_FaceOffForm2::NextStyle() {
  StepChoice(StyleIndex, 1, StyleCount, StyleNextButton, StylePrevButton);
  PlaceStyleThumb();
}

void TSov_FaceOffForm2::PrevStyle() {
  StepChoice(StyleIndex, -1, StyleCount, StylePrevButton, StyleNextButton);
  PlaceStyleThumb();
}

void TSov_FaceOffForm2::CarpetThumbMoved() {
  CarpetIndex = static_cast<uint8_t>(ChoiceAtThumb(CarpetThumb->Left, kLeftThumbMin, kLeftThumbMax, 1, CarpetCount));
  SetButtons();
}

void TSov_FaceOffForm2::StyleThumbMoved() {
  StyleIndex = static_cast<uint8_t>(ChoiceAtThumb(StyleThumb->Left, kRightThumbMin, kRightThumbMax, 1, StyleCount));
  SetButtons();
}

void TSov_FaceOffForm2::PlaceCarpetThumb() {
  CarpetThumb->Left = ThumbOfChoice(CarpetIndex, kLeftThumbMin, kLeftThumbMax, 1, CarpetCount);
}

void TSov_FaceOffForm2::PlaceStyleThumb() {
  StyleThumb->Left = ThumbOfChoice(StyleIndex, kRightThumbMin, kRightThumbMax, 1, StyleCount);
}

void TSov_FaceOffForm2::Confirm() {
  if (qe_MsgSender)
    qe_MsgSender->SendKindA0(45, std::string{static_cast<char>(CarpetIndex), static_cast<char>(StyleIndex)});
  Hide(this);
}

void TSov_FaceOffForm2::Cancel() { Hide(this); }

int TSov_FaceOffForm2::StyleBody(int style) {
  if (style >= 1 && style <= 8) return style + 10;
  if (style >= 9 && style <= 16) return style + 129;
  return 0;
}

void TSov_FaceOffForm2::Animate(uint32_t now) {
  if (now - LastFrameTime <= 100) return;
  ++FrameCounter;
  if (FrameCounter >= 7) {
    FigureAction = FigureAction == 2 ? 4 : FigureAction == 3 ? 2 : 3;
    FrameCounter = 0;
  }
  LastFrameTime = now;
}

void TSov_FaceOffForm2::Paint() {
  if (Picture >= 0) UiDrawPicture(Picture, Left, Top, true);
  UiText().DrawText(UiBackSurface(), 2, Left + 100, Top + 46, true, "请选择地毯与角色款式", 30, 250, 0, 0xFC00, 1);
  Animate(CurrentTimeMs);
  if (const int body = StyleBody(StyleIndex)) DrawFigure(this, Left + 285, Top + 238, body, FigureAction, FrameCounter);
  if (CarpetIndex >= 1 && CarpetIndex <= CarpetCount && CarpetPictures[CarpetIndex] >= 0)
    UiDrawPicture(CarpetPictures[CarpetIndex], Left + 65, Top + 142, true);
}

void TSov_FaceOffForm2::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (MouseInside(manager)) manager.SetHover(this);
  Tqe_Form::Update(manager);
}

void OpenChildLookWindow(uint8_t head, uint8_t body) {
  if (!qe_ChildLookForm) {
    qe_ChildLookForm = new TSov_FaceOffForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_ChildLookForm);
  }
  qe_ChildLookForm->Open(head, body);
}

void OpenStallStyleWindow(uint8_t carpet, uint8_t style) {
  if (!qe_StallStyleForm) {
    qe_StallStyleForm = new TSov_FaceOffForm2();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_StallStyleForm);
  }
  qe_StallStyleForm->Open(carpet, style);
}

void FreeLookWindows() {
  Drop(qe_ChildLookForm);
  Drop(qe_StallStyleForm);
}
