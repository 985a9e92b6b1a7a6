#include "features/children/qe_children.h"

#include <functional>
#include <vector>

#include "core/qe_dispatch.h"
#include "core/qe_msgbody.h"
#include "features/children/qe_childmanager.h"
#include "features/children/qe_childmenu.h"
#include "features/children/qe_costume.h"
#include "features/children/qe_kidmanager.h"
#include "features/children/qe_kidsmenu.h"
#include "features/children/qe_viewchild.h"
#include "features/life/Dorn_Work.h"
#include "features/lists/qe_lists.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "foundation/qe_textnum.h"
#include "map/qe_ground.h"
#include "role/qe_itemusehooks.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "windows/charwin/qe_vorform.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"
#include "world/qe_players.h"

namespace {

constexpr uint8_t kChildKind = 191;
constexpr int kChildOrder = 10;
constexpr uint32_t kIdLimit = 2147483647u;
uint16_t g_childNumber = 0;

void Warn(uint8_t sub, const char* what) {
  WriteWarningLog("kind 191 sub-code " + std::to_string(sub) + ": " + what + ", message dropped");
}

std::string ItemName(uint16_t code) {
  uint16_t index = 0;
  return ItemRecordOfCode(code, index).Name;
}

uint8_t ItemVariant(uint16_t code) {
  uint16_t index = 0;
  return ItemRecordOfCode(code, index).FullDurability;
}

void SetCancelShown(bool shown) {
  if (qe_TextInputForm && qe_TextInputForm->CancelButton) qe_TextInputForm->CancelButton->Visible = shown ? 1 : 0;
}

void AskChildName() {
  if (!qe_TextInputForm) return;
  qe_TextInputForm->AskText("请为小孩取名", OnChildNameEntered);
  SetCancelShown(false);
}

// 5-byte item entries (u16 item, u16 amount, u8 variant), whole ones only.
struct ItemEntry {
  uint16_t Item, Amount;
  uint8_t Variant;
};
std::vector<ItemEntry> ItemEntries(std::string_view rest) {
  std::vector<ItemEntry> out;
  TMsgBody in(rest);
  while (in.Remaining() >= 5) {
    ItemEntry e{};
    e.Item = in.U16();
    e.Amount = in.U16();
    e.Variant = in.U8();
    out.push_back(e);
  }
  return out;
}

bool IsOwnChildId(uint32_t id) { return qe_ChildManager && id == qe_ChildManager->OwnChildId(); }

void ClearManMarker(int32_t manId) {
  if (!qe_Mans) return;
  const int32_t slot = qe_Mans->IndexOfId(manId);
  if (slot >= 0) qe_Mans->ClearMarker(slot);
}

}  // namespace

void EnsureChildren() {
  if (!qe_ChildRoute) {
    qe_ChildRoute = new TChild_Route();
    qe_ChildRoute->Create();
  }
  if (!qe_KidManager) qe_KidManager = new TVor_KidManager();
  if (!qe_ChildManager) qe_ChildManager = new TVor_ChildManager();
}

void FreeChildren() {
  FreeKidsMenu();
  FreeChildPanel();
  FreeCostumeList();
  FreeViewChild();
  delete qe_ChildManager;
  qe_ChildManager = nullptr;
  delete qe_KidManager;
  qe_KidManager = nullptr;
  delete qe_ChildRoute;
  qe_ChildRoute = nullptr;
  g_childNumber = 0;
}

void OnChildNameEntered(bool ok, const std::string& text) {
  if (ok) {
    if (text.empty() || !ChildrenHooks().isValidName || !ChildrenHooks().isValidName(text)) {
      ChildNotice("请输入适当的名字");
      AskChildName();
      return;
    }
    SendChildRequest(23, std::string{static_cast<char>(g_childNumber & 0xFF), static_cast<char>(g_childNumber >> 8)} + text);
  }
  SetCancelShown(true);
}

bool HandleChildMessage(const std::string& body) {
  if (body.empty()) return false;
  const uint8_t sub = static_cast<uint8_t>(body[0]);
  if (sub < 61 || sub > 103) return false;
  EnsureChildren();
  TVor_ChildManager& cm = *qe_ChildManager;
  TVor_KidManager& km = *qe_KidManager;
  const std::string_view rest = std::string_view(body).substr(1);
  TMsgBody in(rest);
  // A field past the body's end (the range error) or a 32-bit value above 2,147,483,647 ends the message.
  auto id32 = [&](uint32_t v) {
    if (v <= kIdLimit) return true;
    Warn(sub, "value out of range");
    return false;
  };
  switch (sub) {
    case 61: {
      in.Need(1);
      const uint8_t sex = in.U8();
      if (sex == 2) ChildNotice("恭喜你生了一个漂亮的女儿");
      else if (sex == 1) ChildNotice("恭喜你生了一个胖嘟嘟的儿子");
      if (!qe_Role) break;
      int32_t man = 0;
      if (qe_Role->pregnancyStart != 0) {
        if (qe_PlayerManager) qe_PlayerManager->ClearMarked({qe_Role->ownId});
        qe_Role->pregnancyStart = 0;
        man = qe_Role->ownId;
      } else {
        if (qe_PlayerManager) qe_PlayerManager->ClearMarked({static_cast<int32_t>(qe_Role->spouseId)});
        man = static_cast<int32_t>(qe_Role->spouseId);
      }
      ClearManMarker(man);
      break;
    }
    case 62: {
      in.Need(8);
      const double date = in.F64();
      // A date outside the calendar (or no number) is malformed.
      if (!(date >= 0 && date <= 2958465)) {
        Warn(sub, "date out of range");
        break;
      }
      ChildNotice(DateTimeToEditionText(date) + "之后,才能再怀孕");
      if (qe_Role) {
        qe_Role->pregnancyAllowedFrom = date;
        qe_Role->pregnancyStart = 0;
        if (qe_PlayerManager) qe_PlayerManager->ClearMarked({qe_Role->ownId});
      }
      break;
    }
    case 63: FillListForm(191, 63, std::string(rest)); break;
    case 64: FillListForm(191, 64, std::string()); break;
    case 67:
      OpenViewChild(Vor_Form && Vor_Form->Context == 2 ? 2 : 1, rest);
      break;
    case 84:
      if (qe_ViewChild) qe_ViewChild->SetVisitTimes(rest);
      break;
    case 65: {
      in.Need(4);
      const uint32_t id = in.U32();
      if (!id32(id)) break;
      cm.Rename(id, std::string(rest.substr(4)));
      break;
    }
    case 66: {
      in.Need(8);
      const uint32_t fame = in.U32();
      if (!id32(fame)) break;
      const uint32_t money = in.U32();
      if (!id32(money)) break;
      if (qe_Role) {
        qe_Role->SetAttribute(61, fame);
        qe_Role->SetAttribute(60, money);
      }
      ChildNotice("已成功将小孩送给系统");
      break;
    }
    case 68:
      cm.ReadOwnChild(rest);
      break;
    case 69: case 70: {
      const auto entries = ItemEntries(rest);
      if (entries.empty()) break;
      ChildNotice(sub == 69 ? "放置物品成功" : "取出物品成功");
      for (const ItemEntry& e : entries) {
        if (sub == 69) {
          cm.AddItem(e.Item, static_cast<int16_t>(e.Amount), e.Variant);
          if (qe_Role && qe_Role->RemoveBagItem(e.Item, static_cast<int16_t>(e.Amount), 0, e.Variant) == 0)
            qe_Role->RemoveBagItem(e.Item, static_cast<int16_t>(e.Amount), 20, e.Variant);
        } else {
          if (qe_Role) qe_Role->AddBagItem(e.Item, static_cast<int16_t>(e.Amount), 0, e.Variant);
          cm.RemoveOwnChildItem(1, e.Item, e.Variant, static_cast<int16_t>(e.Amount));
        }
      }
      break;
    }
    case 71: case 72: {
      in.Need(10);
      const uint32_t id = in.U32();
      if (!id32(id)) break;
      const int16_t item = in.I16();
      const int16_t amount = in.I16();
      const uint8_t variant = in.U8();
      const uint8_t kind = in.U8();
      if (IsOwnChildId(id)) {
        if (sub == 71) cm.EquipOwn(id, item, kind, variant, amount);
        else cm.UnequipOwn(id, item, kind, variant, amount);
        // The open equipment page moves its pictures (slot number - 1).
        if (qe_ChildMenu && qe_ChildMenu->Page == 3) {
          if (sub == 71) qe_ChildMenu->EquipDone(static_cast<uint16_t>(item), amount, kind - 1, variant);
          else qe_ChildMenu->UnequipDone(kind - 1);
        }
      } else if (sub == 71) {
        cm.SetLookSlot(id, item, kind, variant, amount);
      } else if (kind == 1 || kind == 3 || kind == 6) {
        cm.SetLookSlot(id, 0, kind, variant, amount);
      }
      break;
    }
    case 73:
      in.Need(24);
      cm.SetSkills(rest);
      OpenChildPanel(2);
      break;
    case 74:
      in.Need(1);
      cm.AddCountedList(rest.substr(1));
      break;
    case 75: {
      in.Need(5);
      const uint32_t money = in.U32();
      if (!id32(money)) break;
      if (qe_Role) qe_Role->SetAttribute(60, money);
      cm.RemoveMarkedList(rest.substr(5));
      break;
    }
    case 76: {
      in.Need(5);
      const uint32_t id = in.U32();
      if (!id32(id)) break;
      const uint8_t state = in.U8();
      const int32_t index = cm.IndexOfChild(id);
      TVor_ChildMan* f = cm.GetChild(index);
      if (!f) break;
      f->State = state;
      km.SetState(id, state);
      if (state == 5 || state == 6) cm.StartEffect(index, 1);
      else if (state == 4 && f == cm.OwnChild()) f->StartSpotWork();
      break;
    }
    case 77: {
      in.Need(4);
      const uint32_t id = in.U32();
      if (!id32(id)) break;
      km.SetState(id, 0);
      const int32_t index = cm.ShowBesideOwner(id, -1);
      TVor_ChildMan* f = cm.GetChild(index);
      if (f) {
        if (f->State == 5 || f->State == 6) cm.StartEffect(index, 2);
        else if (f->State == 4) {
          f->Working = 0;
          if (qe_DornWork) qe_DornWork->SetSpotStage(f->WorkSpot, 0);
        }
        f->State = 0;
      }
      if (qe_Mans)
        if (Tqe_Man* m = qe_Mans->GetMan(qe_Mans->IndexOfId(static_cast<int32_t>(id - TVor_ChildManager::kIdOffset)))) m->HasChild = 1;
      break;
    }
    case 78: {
      in.Need(4);
      const uint32_t id = in.U32();
      if (!id32(id)) break;
      cm.RemoveChild(id);
      if (qe_PlayerManager)
        if (Tqe_Player* p = qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfId(static_cast<int32_t>(id - TVor_ChildManager::kIdOffset))))
          p->hasChild = 0;
      break;
    }
    case 79: {
      in.Need(4);
      const uint32_t id = in.U32();
      if (!id32(id)) break;
      if (TVor_ChildMan* f = cm.Find(id)) {
        f->Working = 0;
        f->State = 7;
        if (qe_DornDraw) qe_DornDraw->ChildWorkFlag1 = qe_DornDraw->ChildWorkFlag2 = 0;
        cm.WorkFlag = 0;
        cm.WorkKind = 0;
        if (f == cm.OwnChild()) ChildNotice("工具或种子用完，小孩停止做技能");
        km.SetState(id, 7);
      }
      break;
    }
    case 80: case 81: {
      in.Need(2);
      const uint16_t item = in.U16();
      if (sub == 80) {
        cm.AddItem(item, 0, ItemVariant(item));
        ChildNotice("小孩捡到" + ItemName(item));
      } else {
        ChildNotice(ItemName(item) + "掉落地上");
      }
      break;
    }
    case 82: cm.ReadChildList(rest); break;
    case 83: {
      in.Need(6);
      const uint32_t id = in.U32();
      if (!id32(id)) break;
      km.PlaceChanged(id, in.U16());
      break;
    }
    case 85:
      in.Need(2);
      g_childNumber = in.U16();
      AskChildName();
      break;
    case 86: ChildNotice("设定技能要保留的资源 完成"); break;
    case 87: ChildNotice("设定战斗时要捡的物品 完成"); break;
    case 90:
      in.Need(1);
      cm.KeepResources = in.U8() == 1;
      if (cm.KeepResources) ChildNotice("设定技能要保留的资源 完成");
      break;
    case 91:
      in.Need(1);
      cm.SecondFlag = in.U8() == 1;
      break;
    case 92: case 93: {
      in.Need(5);
      const auto e = ItemEntries(rest.substr(0, 5))[0];
      if (sub == 92) cm.AddItem(e.Item, static_cast<int16_t>(e.Amount), e.Variant);
      else cm.RemoveOwnChildItem(1, e.Item, e.Variant, static_cast<int16_t>(e.Amount));
      break;
    }
    case 94:
      in.Need(1);
      if (cm.OwnChild()) cm.OwnChild()->State = in.U8();
      km.SetState(cm.OwnChildId(), 7);
      break;
    case 95: {
      in.Need(16);
      const double allowed = in.F64();
      const double start = in.F64();
      if (qe_Role) {
        qe_Role->pregnancyAllowedFrom = allowed;
        qe_Role->pregnancyStart = start;
        if (start != 0 && qe_Mans) qe_Mans->ShowMarker(qe_Role->ownId);
      }
      break;
    }
    case 96:
      if (Vor_Form && Vor_Form->Visible) Vor_Form->Close();
      break;
    case 97: ChildNotice("小孩空间或负重不足"); break;
    case 98: {
      in.Need(6);
      const int16_t item = in.I16();
      const int16_t amount = in.I16();
      const uint8_t oldVariant = in.U8();
      const uint8_t newVariant = in.U8();
      cm.SetVariant(item, amount, newVariant, oldVariant);
      break;
    }
    case 99: case 100: {
      const uint16_t n = in.U16();
      in.Need(4u * n);
      std::vector<int32_t> ids;
      for (uint16_t i = 0; i < n; ++i) ids.push_back(in.I32());
      if (qe_PlayerManager) {
        if (sub == 99) qe_PlayerManager->SetMarked(ids);
        else qe_PlayerManager->ClearMarked(ids);
      }
      break;
    }
    case 101: km.ReadTourList(rest); break;
    case 102: ChildNotice("输入密码或暗码错误"); break;
    case 103: {
      in.Need(1);
      const uint8_t place = in.U8();
      if (place == 0) ChildNotice("设定资源放置小孩身上 完成");
      else if (place == 1) ChildNotice("设定资源放置钱庄 完成");
      else if (place == 2) ChildNotice("设定资源放置保险箱 完成");
      break;
    }
    default: break;  // 88 and 89 are ignored
  }
  return true;
}

// ---- the men's side

void ChildrenChildWalk(int32_t childId, int32_t x, int32_t y, int direction) {
  if (!qe_ChildManager) return;
  // On the shown deck the own child follows on the deck; the crew's children follow their deck moves.
  const bool deck = ChildBoatScene();
  if (childId == 0) deck ? qe_ChildManager->FollowOwnManOnBoat(x, y, direction) : qe_ChildManager->FollowOwnMan(x, y, direction);
  else if (!deck) qe_ChildManager->FollowOwner(static_cast<uint32_t>(childId), x, y, direction);
}

void ChildrenChildLeap(int32_t childId, int32_t x, int32_t y) {
  if (qe_ChildManager) qe_ChildManager->JumpAfterOwner(static_cast<int32_t>(childId - TVor_ChildManager::kIdOffset), x, y);
}

void ChildrenChildSpeed(int32_t manId, int32_t speed) {
  if (qe_ChildManager) qe_ChildManager->SetChildSpeed(manId, speed);
}

void ChildrenDropChild(int32_t childId) {
  if (qe_ChildManager) qe_ChildManager->RemoveChild(static_cast<uint32_t>(childId));
  if (qe_KidManager) qe_KidManager->Remove(static_cast<uint32_t>(childId));
}

bool ChildrenOwnChildPosition(int32_t& x, int32_t& y) {
  const TVor_ChildMan* f = qe_ChildManager ? qe_ChildManager->OwnChild() : nullptr;
  if (!f || f->Map != ChildCurrentMap()) return false;
  x = f->X;
  y = f->Y;
  return true;
}

void ChildrenAddChildToDrawList(int32_t manId) {
  if (!qe_ChildManager) return;
  // Inside a ridden cart the child sits at its map place beside its owner's seat.
  if (Tqe_MapCtrl::CartSceneRuns()) qe_ChildManager->AddRiderChildToDrawList(manId);
  else qe_ChildManager->AddBoatChildToDrawList(manId);
}

bool IsChildFigure(const void* object) {
  if (!object || !qe_ChildManager) return false;
  for (int32_t i = 0; i < qe_ChildManager->Count(); ++i)
    if (qe_ChildManager->GetChild(i) == object) return true;
  return false;
}

void ChildFigureAction(const void* object, TWorldAction action) {
  if (!IsChildFigure(object)) return;
  if (action == TWorldAction::Click || action == TWorldAction::RightClick)
    const_cast<TVor_ChildMan*>(static_cast<const TVor_ChildMan*>(object))->Clicked();
}

bool ChildCityEntry(int city, int& map, int& x, int& y) {
  EnsureChildren();
  int32_t px = 0, py = 0;
  if (!qe_ChildRoute->CityEntryPoint(city, px, py)) return false;
  map = city;
  x = px;
  y = py;
  return true;
}

namespace {
// The item use's child calls in front of the hook set before: the work choice and its target click, the
// inner-power refill minimum, the pick-up list page of the child's panel and the costume list.
struct TChildOpenWindow {
  std::function<void(const std::string&, const std::vector<int>&)> Previous;
  void operator()(const std::string& call, const std::vector<int>& args) const {
    if (call == "TVor_ChildManager.WorkSkill" && args.size() == 1) {
      EnsureChildren();
      qe_ChildManager->WorkKind = static_cast<uint8_t>(args[0] >= 0 && args[0] <= 4 ? args[0] : 0);
      return;
    }
    if (call == "TVor_ChildManager.OnSkillTargetClick" && args.size() == 3) {
      EnsureChildren();
      qe_ChildManager->WorkKind = static_cast<uint8_t>(args[0] >= 0 && args[0] <= 4 ? args[0] : 0);
      qe_ChildManager->StartWorkAtCursor(args[1], args[2]);
      return;
    }
    if (call == "TVor_ChildMenu.Open" && args.size() == 1) return OpenChildPanel(args[0]);
    if (call == "Tmef_CutBBInfoForm.Open" && args.size() == 2) return OpenCostumeList(args[0], args[1]);
    if (call == "TVor_ChildManager.PowerMinimum" && args.size() == 1) {
      EnsureChildren();
      qe_ChildManager->PowerMinimum = args[0];
      return;
    }
    if (Previous) Previous(call, args);
  }
};
}  // namespace

void InstallChildrenItemUseHooks() {
  if (!ItemUseHooks().openWindow.target<TChildOpenWindow>())
    ItemUseHooks().openWindow = TChildOpenWindow{ItemUseHooks().openWindow};
}

void RegisterChildrenFeature() {
  ChainSubcodeHandler(kChildKind, "children", HandleChildMessage);
  RegisterScenePass(TSceneSlot::Frame, kChildOrder, [](Tqe_SceneCtrl&) {
    if (qe_ChildManager) qe_ChildManager->Update();
  });
  RegisterScenePass(TSceneSlot::MapChangeReset, kChildOrder, [](Tqe_SceneCtrl&) {
    if (qe_ChildManager) qe_ChildManager->ClearOthers();
    if (qe_KidManager) qe_KidManager->ResetWarning();
  });
  RegisterScenePass(TSceneSlot::MapLoaded, kChildOrder, [](Tqe_SceneCtrl&) {
    if (qe_ChildManager) qe_ChildManager->AfterOwnMapChange();
    if (qe_KidManager) qe_KidManager->SpawnTourChildrenHere();
  });
  Tqe_MapCtrl::RegisterListAdder(kChildOrder, [](int32_t vx, int32_t vy, int32_t sceneKind) {
    if (qe_ChildManager) qe_ChildManager->AddVisibleToDrawList(vx, vy, sceneKind);
  });
  Tqe_MapCtrl::TKindPasses passes;
  // The draw list holds the manager's own figures; drawing steps their work and icon clocks.
  passes.Draw = [](const TDrawEntry& e, int32_t vx, int32_t vy) {
    const_cast<TVor_ChildMan*>(static_cast<const TVor_ChildMan*>(e.Object))->Draw(vx, vy);
  };
  passes.Overlay = [](const TDrawEntry& e, int32_t vx, int32_t vy) {
    auto* f = const_cast<TVor_ChildMan*>(static_cast<const TVor_ChildMan*>(e.Object));
    f->DrawName(vx, vy);
    f->DrawStateIcon(vx, vy);
  };
  Tqe_MapCtrl::SetKindPasses(TDrawKind::Child, passes);
}
