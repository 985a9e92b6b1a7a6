// The six system buttons at the right edge: the press focuses the tag's window and hides the others, the
// sixth slides the column up out of view and back, the hover animation runs through frames 3..8, and the
// hit test only takes the picture's opaque pixels.
#include "windows/charwin/qe_itemform.h"
#include "windows/charwin/qe_wugonform.h"
#include "foundation/qe_cachepic.h"
#include "windows/hud/qe_hud.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "windows/chat/qe_noteform.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

std::function<bool()> Tqe_SysButton::BlockedHook;
std::function<int()> Tqe_SysButton::AdvancedSkillBusyHook;
std::function<bool()> Tqe_SysButton::ZoneWorkFormHook;

namespace {

bool FightRunningNow() { return RoleHooks().fightExists && RoleHooks().fightExists(); }

void Hide(Tqe_GrBasic* w) {
  if (w) w->SetVisible(false);
}

void Focus(Tqe_GrBasic* w) {
  if (!w) return;
  if (qe_MenuHandler)
    qe_MenuHandler->SetFocus(w);
  else
    w->SetVisible(true);
}

bool MerchantLook() {
  if (!qe_ManManager || !qe_ManManager->MyRole) return false;
  const int head = qe_ManManager->MyRole->GetHeadKind();
  return (head >= 11 && head <= 18) || (head >= 138 && head <= 145);
}

uint16_t CtrlSysbuttonOwnMap() { return qe_ManManager && qe_ManManager->MyRole ? qe_ManManager->MyRole->NowMap : 0; }

}  // namespace

void Tqe_SysButton::ToggleShown() {
  SlideHiding = SlideHiding ? 0 : 1;
  ToggleTime = CurrentTimeMs;
}

void Tqe_SysButton::StepSlide() {
  const double step = static_cast<double>(CurrentTimeMs - ToggleTime) * 0.08;
  if (SlideHiding && SlideOffset > -kSlideDistance) {
    SlideOffset = static_cast<int32_t>(SlideOffset - step);
    if (SlideOffset < -kSlideDistance) SlideOffset = -kSlideDistance;
  } else if (!SlideHiding && SlideOffset < 0) {
    SlideOffset = static_cast<int32_t>(SlideOffset + step);
    if (SlideOffset > 0) SlideOffset = 0;
  }
}

void Tqe_SysButton::MouseDown(uint8_t, int, int) {
  State = 2;
  PressedPaints = 0;
  const int tag = Tag;
  if (tag <= 3 && qe_Role && qe_Role->quizFlag == 1) {
    if (qe_NoteForm) qe_NoteForm->AddNotice("「智力大挑战活动尚未结束」", 0);
    return;
  }
  if (tag <= 3 && BlockedHook && BlockedHook()) return;
  const uint16_t map = CtrlSysbuttonOwnMap();
  if ((map == 1300 || map == 2800 || map == 3300 || map == 8100) && qe_Role && qe_Role->quizFlag == 1) {
    if (qe_NoteForm) qe_NoteForm->AddNotice("「智力大挑战活动尚未结束」", 0);
    return;
  }
  if (tag <= 3 && ((map >= 1741 && map <= 1743) || map == 6457)) {
    if (qe_NoteForm) qe_NoteForm->AddNotice("特殊场景不能使用此指令", 0);
    return;
  }
  if (map == 17004 || (map >= 17011 && map <= 17090)) return;
  switch (tag) {
    case 0:
      if (MerchantLook()) {
        if (qe_NoteForm) qe_NoteForm->AddNotice("商人,不能使用此指令", 0);
        return;
      }
      if (qe_WugonForm) qe_WugonForm->Show();  // focused and rebuilt from the role
      Hide(qe_InfoForm);
      Hide(qe_InfoForm2);
      Hide(qe_CommandForm);
      Hide(qe_SysForm);
      Hide(qe_ItemForm);
      break;
    case 1:
      if (MerchantLook()) {
        Focus(qe_InfoForm2);
        if (qe_InfoForm2) qe_InfoForm2->Refresh();
      } else if (qe_InfoForm) {
        qe_InfoForm->Show();  // focused and refreshed
      }
      Hide(qe_CommandForm);
      Hide(qe_SysForm);
      Hide(qe_WugonForm);
      Hide(qe_ItemForm);
      break;
    case 2:
      if (qe_ManManager && qe_ManManager->MyRole && qe_ManManager->MyRole->SpecialLook) return;
      if ((qe_CommandForm && !qe_CommandForm->BagAllowed) || (qe_SceneCtrl && qe_SceneCtrl->SceneKind == 9) ||
          (AdvancedSkillBusyHook && AdvancedSkillBusyHook() != 0))
        return;
      if (qe_Role) qe_Role->CompactBag();
      Hide(qe_CommandForm);
      Hide(qe_InfoForm);
      Hide(qe_InfoForm2);
      Hide(qe_SysForm);
      Hide(qe_WugonForm);
      // Prepared, focused, laid out and its item flag updated.
      if (qe_ItemForm) qe_ItemForm->Show();
      if (qe_Role) qe_Role->SumGearBonuses(0);
      break;
    case 3:
      Focus(qe_CommandForm);
      Hide(qe_InfoForm);
      Hide(qe_InfoForm2);
      Hide(qe_SysForm);
      Hide(qe_WugonForm);
      Hide(qe_ItemForm);
      break;
    case 4:
      Focus(qe_SysForm);
      Hide(qe_CommandForm);
      Hide(qe_InfoForm);
      Hide(qe_InfoForm2);
      Hide(qe_WugonForm);
      Hide(qe_ItemForm);
      break;
    case 5:
      for (Tqe_SysButton* b : qe_SysButtons)
        if (b) b->ToggleShown();
      State = 0;
      break;
    default: break;
  }
}

void Tqe_SysButton::MouseEnter(int, int) {
  if (Tag == 5) {
    Hovered = 0;
    State = 1;
  } else {
    Hovered = 1;
  }
}

void Tqe_SysButton::MouseLeave(int, int) {
  Hovered = 0;
  State = 0;
}

void Tqe_SysButton::Paint() {
  if (State == 2 && ++PressedPaints >= 2) {
    State = 1;
    PressedPaints = 0;
  }
  if (Hovered) {
    if (State < 2) {
      State = 3;
      FrameTime = CurrentTimeMs;
    } else if (CurrentTimeMs - FrameTime > 150) {
      State = State >= 8 ? 3 : State + 1;
      FrameTime = CurrentTimeMs;
    }
  }
  const TPoint o = Origin();
  if (Tag == 5 && HoverPicture >= 0) UiDrawPicture(HoverPicture, o.x + Left - 9, o.y + Top + SlideOffset - 10, true);
  if (Picture >= 0) {
    const plat::Rect src{State * Width, 0, State * Width + Width, Height};
    UiDrawPicturePart(Picture, o.x + Left, o.y + Top + SlideOffset, src, true);
  }
}

void Tqe_SysButton::Update(Tqe_MenuHandler& manager) {
  if (FightRunningNow()) return;
  const uint16_t map = CtrlSysbuttonOwnMap();
  if (map >= 17011 && map <= 17090) return;
  if (map >= 9606 && map <= 9613 && ZoneWorkFormHook && ZoneWorkFormHook()) return;
  StepSlide();
  if (!Visible) return;
  Paint();
  const TPoint o = Origin();
  const int x = manager.MouseX - o.x - Left, y = manager.MouseY - o.y - Top - SlideOffset;
  if (x < 0 || y < 0 || x >= Width || y >= Height) return;
  if (qe_CachePicDB && Picture >= 0 && !qe_CachePicDB->IsPictureOpaqueAt(Picture, x + State * Width, y)) return;
  manager.SetHover(this);
}
