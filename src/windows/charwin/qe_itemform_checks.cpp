// The bag window's checks that the item use and the shortcut bar call, and its system-button operations.
#include <algorithm>
#include <climits>
#include <string>

#include "windows/charwin/qe_itemform.h"
#include "windows/hud/qe_hud.h"
#include "role/qe_role.h"
#include "windows/chat/qe_noteform.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_world.h"
#include "world/qe_worldhelp.h"

namespace {

void ItemformChecksNotice(const std::string& text) {
  if (qe_NoteForm) qe_NoteForm->AddNotice(text, 0);
}

struct TPracticeRequirement {
  int points, percent, reading, experience;
};
constexpr TPracticeRequirement kPractice[3] = {{1000, 100, 20, 30}, {2000, 80, 40, 500}, {6000, 50, 70, 1000}};

}  // namespace

void Tqe_ItemForm::Show() {
  RefreshScroll();
  if (qe_MenuHandler) {
    qe_MenuHandler->SetWindowVisible(this, true);
    qe_MenuHandler->SetFocus(this);
  }
  SetVisible(true);
  ChooseLayout();
  RefreshHoldsItem62803();
}

void Tqe_ItemForm::Toggle() {
  if (!Visible) return Show();
  if (qe_MenuHandler) qe_MenuHandler->SetWindowVisible(this, false);
  SetVisible(false);
}

bool Tqe_ItemForm::CanDropOnGround(int n) {
  const int64_t g = qe_GdItemManager ? static_cast<int64_t>(qe_GdItemManager->Count()) : 0;
  const int kind = CurrentSceneKind();
  if (kind == 0) return g + n < 700;
  if (kind == 1) {
    const int map = qe_Role ? qe_Role->MapId : 0;
    return g + n < (map % 100 == 0 ? 360 : 80);
  }
  return true;
}

bool Tqe_ItemForm::CheckPractice(int kind) {
  if (!qe_Role || kind < 0 || kind > 2) return false;
  Tqe_Role& r = *qe_Role;
  const TPracticeRequirement& q = kPractice[kind];
  const int e = r.energyMax * q.percent / 100, s = r.spiritMax * q.percent / 100;
  if (r.studyPoints < q.points) return ItemformChecksNotice("学习点数不足"), false;
  if (r.energy < e) return ItemformChecksNotice("「精」必须" + std::to_string(e) + "以上"), false;
  if (r.spirit < s) return ItemformChecksNotice("「神」必须" + std::to_string(s) + "以上"), false;
  if (r.readingProgress < q.reading) return ItemformChecksNotice("读书识字必须" + std::to_string(q.reading) + "级以上"), false;
  if (GetCombatExperience64() < static_cast<int64_t>(q.experience) * 10000)
    return ItemformChecksNotice("实战经验必须" + std::to_string(q.experience) + "万以上"), false;
  for (int i = 1; i <= 27; ++i)
    if (r.status[static_cast<size_t>(i)] != 0) {
      const std::string states = qe_ControlForm ? qe_ControlForm->GetStatusText() : std::string("目前状态");
      return ItemformChecksNotice(states + "不能修练"), false;
    }
  const bool fight = RoleHooks().fightExists && RoleHooks().fightExists();
  const Tqe_Man* own = qe_Mans ? qe_Mans->MyRole : nullptr;
  const bool moving = own && (own->Action & 0x3F) != 0;
  if (fight || moving || r.vehicleCode != 0) return ItemformChecksNotice("目前状态无法修练"), false;
  r.energy = static_cast<uint16_t>(r.energy - e);
  r.spirit = static_cast<uint16_t>(r.spirit - s);
  if (qe_Cursor) qe_Cursor->LoadAndUse(1, 47, "cursor\\cur50_02.ani");
  return true;
}

Tqe_ItemForm::TAskedEntry Tqe_ItemForm::TakeEntry(int list, int index) {
  TAskedEntry e{list, index, 0, 0, 0};
  if (!qe_Role || list < 1 || list > 4 || index < 0 || index >= Tqe_Role::kListSize ||
      index >= qe_Role->listLength[static_cast<size_t>(list - 1)])
    return e;
  const Tqe_BagEntry& b = qe_Role->Entry(list, index);
  e.Code = b.Code();
  e.Amount = static_cast<uint16_t>(b.amount);
  e.Variant = b.durability;
  return e;
}

void Tqe_ItemForm::Ask(TAnswer answer, const std::string& prompt, const TAskedEntry& entry) {
  if (!qe_OKCancelForm) return;
  qe_OKCancelForm->Ask(entry.Index, prompt, [answer, entry](bool ok, int) { OnAnswer(answer, entry, ok); });
}

bool Tqe_ItemForm::OnAnswer(TAnswer answer, const TAskedEntry& entry, bool ok) {
  if (!ok || !qe_Role || entry.Code == 0) return false;
  const TAskedEntry now = TakeEntry(entry.List, entry.Index);
  if (now.Code != entry.Code || now.Amount != entry.Amount || now.Variant != entry.Variant) return false;
  qe_Role->UseBagItem(entry.List == 4 ? 4 : 3, entry.Index, 0);
  Tqe_Role& r = *qe_Role;
  const auto points = [&r](int delta) {
    r.studyPoints = static_cast<uint16_t>(std::clamp(static_cast<int>(r.studyPoints) + delta, 0, 65535));
  };
  const auto aura = [&r](int64_t delta) {
    r.killingAura = static_cast<int32_t>(std::clamp<int64_t>(r.killingAura + delta, INT32_MIN, INT32_MAX));
  };
  switch (answer) {
    case TAnswer::Use: break;
    case TAnswer::StoreAura: aura(-500000); break;
    case TAnswer::TakeAura: aura(500000); break;
    case TAnswer::StorePoints10k: points(-10000); break;
    case TAnswer::TakePoints10k: points(10000); break;
    case TAnswer::StorePoints25k: points(-25000); break;
    case TAnswer::TakePoints25k: points(25000); break;
    case TAnswer::TogglePoints:
      if (r.studyPoints == 0) r.studyPoints = 65200;
      else if (r.studyPoints >= 65200) r.studyPoints = 0;
      break;
  }
  return true;
}
