#include "world/qe_gditem.h"

#include <cstdlib>

#include "foundation/qe_graph.h"
#include "foundation/qe_hover.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_itempic.h"
#include "net/qe_msgsend.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_cursor.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_groundhooks.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"
#include "world/qe_world.h"
#include "world/qe_worldhelp.h"

// ---- hooks of the neighbouring subsystems ----

namespace {
TGroundHooks g_noGroundHooks;
TGroundHooks* g_groundHooks = nullptr;

constexpr int32_t kDisguiseMap = 6461;   // every item on a scene map looks like item 40941 there
constexpr uint16_t kDisguiseItem = 40941;
constexpr uint16_t kBagExtenderItem = 40943;

int32_t OwnRoleId() { return GroundHooks().OwnCharacterId(); }

bool OwnManOnMap(int32_t map) { return qe_Mans && qe_Mans->MyRole && qe_Mans->MyRole->NowMap == map; }

int32_t MouseX() { return qe_MenuHandler ? qe_MenuHandler->MouseX : -10000; }
int32_t MouseY() { return qe_MenuHandler ? qe_MenuHandler->MouseY : -10000; }

}  // namespace

void SetGroundHooks(TGroundHooks* hooks) { g_groundHooks = hooks; }
TGroundHooks& GroundHooks() { return g_groundHooks ? *g_groundHooks : g_noGroundHooks; }

int32_t TGroundHooks::OwnCharacterId() { return qe_Mans && qe_Mans->MyRole ? qe_Mans->MyRole->Id : 0; }

int GroundRandom(int n) { return n < 1 ? 0 : std::rand() % n; }

void GroundNotice(const std::string& text) {
  if (UiHooks().addNotice) UiHooks().addNotice(text, 0);
}

void EndDragOf(const void* object, bool notice) {
  const bool carried = qe_Cursor && qe_Cursor->CarriedObject == object;
  if (qe_MapCtrl) qe_MapCtrl->ForgetObject(object);
  if (qe_HoverTarget == object) ClearHoverTarget();
  if (!carried) return;
  qe_Cursor->SetDragging(false);
  qe_Cursor->CarriedObject = nullptr;
  if (notice) GroundNotice("物品已被别人捡走");
}

void StartCarrying(const void* object) {
  if (!qe_Cursor) return;
  qe_Cursor->SetDragging(true);
  qe_Cursor->CarriedObject = object;
  qe_Cursor->DragIconShown = 1;
}

void StopCarrying() {
  if (!qe_Cursor) return;
  qe_Cursor->SetDragging(false);
  qe_Cursor->CarriedObject = nullptr;
}

const void* CarriedDropTarget(const void* hover, const void* carried, int32_t mx, int32_t my) {
  if (!qe_Mans || !qe_Mans->MyRole || !qe_MapCtrl) return hover;
  const Tqe_Man& own = *qe_Mans->MyRole;
  if (hover == &own || (hover && hover != carried)) return hover;
  // The standing figure's box about the foot point (the scene maps draw their figures at full size, the tile
  // maps at three-quarter size), widened by half the carried icon on every side.
  const bool small = CurrentSceneKind() == 0;
  const int32_t half = (small ? 12 : 16) + 18, height = (small ? 64 : 86) + 18;
  const int32_t sx = own.GetX() - qe_MapCtrl->OriginX, sy = own.GetY() - qe_MapCtrl->OriginY;
  if (mx >= sx - half && mx <= sx + half && my >= sy - height && my <= sy + 18) return &own;
  return hover;
}

// ---- Tqe_GroundItem ----

std::string Tqe_GroundItem::Name() const { return ItemRecordOfCode(ItemCode).Name; }

void Tqe_GroundItem::MouseDown() {
  if (State > kStallBase) {
    if (qe_GdItemManager) qe_GdItemManager->OpenStallOf(OwnerId, static_cast<uint8_t>(State - kStallBase));
    return;
  }
  if (State != kLying) return;
  Dragged = 1;
  StartCarrying(this);
  if (qe_DXSurItemDB) qe_DXSurItemDB->PutIconOnDragSurface(OwnManOnMap(kDisguiseMap) ? kDisguiseItem : ItemCode);
}

void Tqe_GroundItem::MouseUp() {
  Dragged = 0;
  StopCarrying();
  DropOn(CarriedDropTarget(qe_HoverTarget, this, MouseX(), MouseY()));
}

void Tqe_GroundItem::DropOn(const void* target) {
  if (!target || !qe_Mans || !qe_Mans->MyRole || target != qe_Mans->MyRole) return;
  TGroundHooks& h = GroundHooks();
  if (ItemCode == kBagExtenderItem) h.ExtendBagWindow();
  const int32_t weight = ItemRecordOfCode(ItemCode).Weight;
  const int32_t load = h.GetCurrentLoad();
  const int32_t capacity = h.GetMaxLoad();
  if (static_cast<int64_t>(capacity) < static_cast<int64_t>(weight) + load) {
    GroundNotice("负重不足");
    return;
  }
  if (qe_MsgSender) qe_MsgSender->SendPickUpItem(X, Y, Variant, ItemCode, Amount);
  if (qe_GdItemManager) qe_GdItemManager->MarkPickUpRequested(*this);
}

void Tqe_GroundItem::Draw(int32_t vx, int32_t vy, bool ctrlHeld) const {
  const int kind = CurrentSceneKind();
  if (kind != 0 && kind != 1 && kind != 6 && kind != 8) return;
  const bool disguised = kind != 0 && OwnManOnMap(kDisguiseMap);
  if (Dragged && !disguised) {
    if (qe_MapCtrl) qe_MapCtrl->HeldGroundItem = this;
    return;  // the cursor draws the carried icon at the mouse
  }
  if (qe_DXSurItemDB) {
    const uint16_t code = disguised ? kDisguiseItem : ItemCode;
    if (!qe_DXSurItemDB->DrawGroundItem(MouseX(), MouseY(), X - 18 - vx, Y - 18 - vy, code)) SetHoverTarget(this);
  }
  if (!ctrlHeld || disguised) return;
  // The name under Ctrl: red on white into the scene picture; the mouse over it hovers the item.
  const std::string name = Name();
  const int32_t nx = X - 12 - vx, ny = Y - 8 - vy;
  if (qe_Chinese) qe_Chinese->DrawTextToPic(nx, ny, kStyleOutlined, 0xF800, 0xFFFF, 468, 15, name, qe_ScreenPic, true);
  const int32_t mx = MouseX(), my = MouseY();
  if (mx >= nx && mx < nx + static_cast<int32_t>(name.size()) * 8 && my >= ny && my < ny + 15) SetHoverTarget(this);
}

void Tqe_GroundItem::DrawLabel(int32_t vx, int32_t vy) const {
  if (!qe_Chinese) return;
  const std::string name = Name();
  const int32_t colour = State <= kStallBase ? 0x07E0 : 0xF800;
  qe_Chinese->DrawText(X - vx - static_cast<int32_t>(name.size()) * 4, Y - 8 - vy, 1, colour, 0, 180, 18, name,
                       UiBackSurface(), true);
}

void DrawGroundItemEntry(const void* item, int32_t vx, int32_t vy, bool ctrlHeld) {
  if (item) static_cast<const Tqe_GroundItem*>(item)->Draw(vx, vy, ctrlHeld);
}

// ---- Tqe_GdItemManager ----

void Tqe_GdItemManager::ClearForList() {
  TGroundHooks& h = GroundHooks();
  const bool keepStalls = h.StallGoodsKept();
  // An own pick-up or drop the server has not answered is settled as it goes.
  slots_.FreeIf([&](const Tqe_GroundItem& item) {
    if (keepStalls && item.State > Tqe_GroundItem::kStallBase) return false;
    if (item.State == Tqe_GroundItem::kPickUpPending)
      h.RemoveItemInState3(item.ItemCode, item.Amount, false, item.Variant);
    else if (item.State == Tqe_GroundItem::kOwnDrop)
      h.FinishDrop(item.ItemCode, item.Amount, false, item.Variant);
    return true;
  });
}

int32_t Tqe_GdItemManager::AddItem(uint16_t code, uint16_t amount, uint16_t x, uint16_t y, uint8_t variant) {
  auto item = std::make_unique<Tqe_GroundItem>();
  item->ItemCode = code;
  item->Amount = amount;
  item->X = x;
  item->Y = y;
  item->Variant = variant;
  return slots_.Place(std::move(item));
}

int32_t Tqe_GdItemManager::AddOwnedItem(uint16_t code, uint16_t amount, uint16_t x, uint16_t y, uint8_t variant,
                                        int32_t ownerId, uint8_t state) {
  auto item = std::make_unique<Tqe_GroundItem>();
  item->ItemCode = code;
  item->Amount = amount;
  item->X = x;
  item->Y = y;
  item->Variant = variant;
  if (ownerId == -1) {
    item->State = Tqe_GroundItem::kOwnDrop;
  } else {
    item->OwnerId = ownerId;
    item->State = state;
  }
  return slots_.Place(std::move(item));
}

void Tqe_GdItemManager::ItemDropped(int32_t dropperId, uint16_t code, uint16_t amount, uint16_t x, uint16_t y,
                                    uint8_t variant) {
  if (dropperId == OwnRoleId()) {
    const int32_t s = FindItem(code, amount, x, y, variant, Tqe_GroundItem::kOwnDrop);
    if (s >= 0) {
      slots_.Get(s)->State = Tqe_GroundItem::kLying;
      return;
    }
  }
  AddItem(code, amount, x, y, variant);
}

void Tqe_GdItemManager::PickedUp(uint16_t code, uint16_t amount, uint16_t x, uint16_t y, uint8_t variant) {
  const int32_t s = FindItem(code, amount, x, y, variant, Tqe_GroundItem::kPickUpPending);
  if (s >= 0) RemoveAt(s);
}

void Tqe_GdItemManager::PickUpRefused(uint16_t code, uint16_t amount, uint16_t x, uint16_t y, uint8_t variant) {
  const int32_t s = FindItem(code, amount, x, y, variant, Tqe_GroundItem::kPickUpPending);
  if (s >= 0) slots_.Get(s)->State = Tqe_GroundItem::kLying;
}

bool Tqe_GdItemManager::ItemGone(uint16_t code, uint16_t amount, uint16_t x, uint16_t y, uint8_t variant) {
  int32_t s = FindItem(code, amount, x, y, variant, Tqe_GroundItem::kLying);
  if (s >= 0) {
    RemoveAt(s);
    return true;
  }
  s = FindItem(code, amount, x, y, variant, Tqe_GroundItem::kPickUpPending);
  if (s < 0) return false;
  RemoveAt(s);
  GroundHooks().RemoveItemInState3(code, amount, false, variant);
  return true;
}

void Tqe_GdItemManager::RemoveItem(uint16_t code, uint16_t amount, uint16_t x, uint16_t y, uint8_t variant) {
  if (!ItemGone(code, amount, x, y, variant)) GroundHooks().RemoveSpringingItem(code, amount, x, y, variant);
}

void Tqe_GdItemManager::RemoveOwnDrop(uint16_t code, uint16_t amount, uint8_t variant) {
  slots_.FreeAt(slots_.Find([&](const Tqe_GroundItem& item) {
    return item.State == Tqe_GroundItem::kOwnDrop && item.ItemCode == code && item.Amount == amount &&
           item.Variant == variant;
  }), false);
}

void Tqe_GdItemManager::RemoveItems(int32_t ownerId, int32_t n) {
  if (n == -1) {
    slots_.FreeIf([&](const Tqe_GroundItem& item) { return item.OwnerId == ownerId; });
    return;
  }
  const int32_t s = FindByOwner(ownerId, n);
  if (s >= 0) RemoveAt(s);
}

void Tqe_GdItemManager::RemoveAt(int32_t slot) { slots_.FreeAt(slot, true); }

int32_t Tqe_GdItemManager::FindItem(uint16_t code, uint16_t amount, uint16_t x, uint16_t y, uint8_t variant,
                                    uint8_t state) const {
  return slots_.Find([&](const Tqe_GroundItem& it) {
    return it.ItemCode == code && it.Amount == amount && it.Variant == variant && it.X == x && it.Y == y &&
           it.State == state;
  });
}

int32_t Tqe_GdItemManager::FindByOwner(int32_t ownerId, int32_t n) const {
  return slots_.Find(
      [&](const Tqe_GroundItem& it) { return it.OwnerId == ownerId && it.State == n + Tqe_GroundItem::kStallBase; });
}

void Tqe_GdItemManager::MarkPickUpRequested(Tqe_GroundItem& item) {
  if (item.State != Tqe_GroundItem::kLying) return;
  item.State = Tqe_GroundItem::kPickUpPending;
  GroundHooks().AddArrivingItem(item.ItemCode, item.Amount, item.Variant);
}

void Tqe_GdItemManager::OpenStallOf(int32_t ownerId, uint8_t slot) {
  if (ownerId == OwnRoleId()) return;
  GroundHooks().SetStallViewed(ownerId, slot);
  if (!qe_MsgSender) return;
  std::string body;
  for (int i = 0; i < 4; ++i) body.push_back(static_cast<char>((static_cast<uint32_t>(ownerId) >> (8 * i)) & 0xFF));
  body.push_back(static_cast<char>(slot));
  qe_MsgSender->SendKindA0(47, body);
}

void Tqe_GdItemManager::AddToDrawList(int32_t vx, int32_t vy) const {
  if (!qe_MapCtrl) return;
  const int kind = CurrentSceneKind();
  if (kind != 0 && kind != 1 && kind != 6 && kind != 8) return;
  const int32_t m = kind == 0 ? 14 : 18;
  const int32_t left = vx - m, top = vy - m, right = vx + 800 + m, bottom = vy + 540 + m;
  for (int32_t i = 0; i < slots_.Top(); ++i) {
    const Tqe_GroundItem* it = slots_.Get(i);
    if (!it || it->State == Tqe_GroundItem::kPickUpPending) continue;
    if (it->X >= left && it->X < right && it->Y >= top && it->Y < bottom)
      qe_MapCtrl->AddToDrawList(it, TDrawKind::GroundItem, it->X, it->Y);
  }
}
