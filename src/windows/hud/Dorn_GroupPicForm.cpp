// The walking group's portrait strip in the top-left corner.
#include "fight/RV_Fight.h"
#include "foundation/qe_cachepic.h"
#include "windows/hud/qe_hud.h"
#include "stage/qe_scene.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_group.h"
#include "world/qe_man.h"

namespace {
constexpr int kPitch = 38;

void DrawLifeBar(int cell, int32_t manId) {
  const int width = std::min(36, TDorn_GroupPicForm::LifeBarWidth(manId));
  const uint16_t colour = width >= 27 ? 0x07E0 : width >= 10 ? 0xFFE0 : 0xF800;
  const int x = kPitch * cell + 2;
  if (width > 0) plat::FillRect(UiBackSurface(), plat::Rect{x, 40, x + width, 44}, colour);
}

void DrawCell(int cell, const Tqe_Man& man, bool inFight) {
  if (man.GetHeadKind() != 0) {
    const int32_t picture = TDorn_GroupPicForm::PortraitPicture(man.GetHeadKind());
    if (picture >= 0) UiDrawPicture(picture, kPitch * cell + 2, 2, false);
  }
  if (!inFight) return;
  DrawLifeBar(cell, man.Id);
  if (TDorn_GroupPicForm::HasOrderMark(man.Id))
    UiText().DrawText(UiBackSurface(), 0, kPitch * cell + 20, 21, true, "令", 2, 16, 0, 0xF800, 1);
}
}  // namespace

TDorn_GroupPicForm::TDorn_GroupPicForm() {
  SetBounds(0, 0, 0, 0);
  SetShowHint(true);
}

int32_t TDorn_GroupPicForm::PortraitPicture(uint8_t headKind) {
  const int set = headKind > 127 ? 1 : 0;
  const int part = headKind > 127 ? headKind - 127 : headKind;
  if (part < 1 || part > 16 || !qe_CachePicDB) return -1;
  return qe_CachePicDB->FramePartPicture(set, 2, part);
}

int TDorn_GroupPicForm::LifeBarWidth(int32_t manId) {
  if (!ActiveFight) return 0;
  int width = 0;
  const int count = std::min<int>(ActiveFight->PlayerCount, 250);
  for (int i = 0; i < count; ++i) {
    const Human& h = ActiveFight->Players[i];
    const int64_t max = static_cast<int64_t>(h.MaxLife) + 1;
    if (h.InUse && h.Id == manId && max > 0) width = static_cast<int>(static_cast<int64_t>(h.Life) * 36 / max);
  }
  return width;
}

bool TDorn_GroupPicForm::HasOrderMark(int32_t manId) {
  if (!ActiveFight || ActiveFight->FightKind != 14 || ActiveFight->SceneId != 1739700) return false;
  for (int i = 0; i < 4; ++i)
    if (ActiveFight->CellMarks3[i].Value == manId) return true;
  return false;
}

void TDorn_GroupPicForm::Update(Tqe_MenuHandler& manager) {
  const Tqe_Group* group = qe_GroupManager ? qe_GroupManager->OwnGroup : nullptr;
  if (!group || !group->Leader) return;
  const bool inFight = qe_SceneCtrl && qe_SceneCtrl->SceneKind == Tqe_SceneCtrl::kFight;
  const int count = std::clamp<int>(group->MemberCount, 0, Tqe_Group::kMaxMembers);
  DrawCell(0, *group->Leader, inFight);
  for (int i = 0; i < count; ++i)
    if (const Tqe_Man* m = group->Members[static_cast<size_t>(i)]) DrawCell(i + 1, *m, inFight);
  for (int cell = 0; cell <= count; ++cell) {
    const Tqe_Man* man = cell == 0 ? group->Leader : group->Members[static_cast<size_t>(cell - 1)];
    const int x = kPitch * cell + 2;
    if (man && manager.MouseX >= x && manager.MouseX < kPitch * cell + 38 && manager.MouseY >= 2 &&
        manager.MouseY < 38) {
      manager.SetHover(this);
      SetHint(man->GetName());
      break;
    }
  }
}

void TDorn_GroupPicForm::ShowHint() {
  if (!qe_MenuHandler) return;
  UiText().DrawText(UiBackSurface(), 0, qe_MenuHandler->MouseX + 10, qe_MenuHandler->MouseY + 20, true, Hint, 2,
                    160, 0, 0xFFE0, 0);
}
