#include "world/qe_body.h"

#include "foundation/qe_graph.h"
#include "foundation/qe_hover.h"
#include "foundation/qe_itempic.h"
#include "net/qe_msgsend.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_gditem.h"
#include "world/qe_groundhooks.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"
#include "world/qe_players.h"
#include "world/qe_world.h"
#include "world/qe_worldhelp.h"

Tqe_BodyManager* qe_BodyManager = nullptr;

namespace {

constexpr uint16_t kRemainsIcon = 40193;

int32_t BodyOwnRoleId() { return GroundHooks().OwnCharacterId(); }

}  // namespace

// ---- Tqe_Body ----

void Tqe_Body::Setup(int32_t ownerId, uint16_t code, uint16_t amount, uint16_t x, uint16_t y) {
  OwnerId = ownerId;
  Code = code;
  Amount = amount;
  X = x;
  Y = y;
  std::string player;
  if (ownerId != 0 && KnownPlayerName(ownerId, player)) Name = player + "的骸骨";
  else if (ownerId != 0) Name = "某人的骸骨";
  else Name = "无名骸骨";
}

void Tqe_Body::MouseDown() {
  if (State != 0) return;
  Dragged = 1;
  StartCarrying(this);
  if (qe_DXSurItemDB) qe_DXSurItemDB->PutIconOnDragSurface(kRemainsIcon);
}

void Tqe_Body::MouseUp() {
  Dragged = 0;
  StopCarrying();
  DropOn(CarriedDropTarget(qe_HoverTarget, this, qe_MenuHandler ? qe_MenuHandler->MouseX : -10000,
                           qe_MenuHandler ? qe_MenuHandler->MouseY : -10000));
}

void Tqe_Body::DropOn(const void* target) {
  if (!target || !qe_Mans || !qe_Mans->MyRole || target != qe_Mans->MyRole) return;
  if (qe_MsgSender) qe_MsgSender->SendPickUpItem(X, Y, 0, Code, Amount);
  if (qe_BodyManager) qe_BodyManager->MarkPickUpRequested(*this);
}

void Tqe_Body::DrawRemains(int32_t vx, int32_t vy) const {
  const int kind = CurrentSceneKind();
  const int32_t f = Code & 3;
  if (kind == 0) {
    qe_ScreenPic.DrawPartFrom(X - vx - 60, Y - vy - 28, qe_BodyPictureSmall, plat::MakeRect(f * 120, 0, 120, 54),
                              true);
  } else if (kind == 1 || kind == 6 || kind == 8) {
    qe_ScreenPic.DrawPartFrom(X - vx - 80, Y - vy - 36, qe_BodyPicture, plat::MakeRect(f * 160, 0, 160, 72), true);
  }
}

void Tqe_Body::Draw(int32_t vx, int32_t vy) const {
  if (Dragged || State != 0 || !qe_DXSurItemDB) return;
  const int kind = CurrentSceneKind();
  if (kind != 0 && kind != 1 && kind != 6 && kind != 8) return;
  const int32_t mx = qe_MenuHandler ? qe_MenuHandler->MouseX : -10000;
  const int32_t my = qe_MenuHandler ? qe_MenuHandler->MouseY : -10000;
  if (!qe_DXSurItemDB->DrawGroundItem(mx, my, X - 18 - vx, Y - 18 - vy, kRemainsIcon)) SetHoverTarget(this);
}

void Tqe_Body::DrawName(int32_t vx, int32_t vy) const {
  if (!qe_Chinese) return;
  qe_Chinese->DrawText(X - vx - static_cast<int32_t>(Name.size()) * 4, Y - vy - 8, 1, 0x07E0, 0, 180, 18, Name,
                       UiBackSurface(), true);
}

void DrawBodyRemainsEntry(const void* body, int32_t vx, int32_t vy) {
  if (body) static_cast<const Tqe_Body*>(body)->DrawRemains(vx, vy);
}
void DrawBodyEntry(const void* body, int32_t vx, int32_t vy) {
  if (body) static_cast<const Tqe_Body*>(body)->Draw(vx, vy);
}

// ---- Tqe_BodyManager ----

void Tqe_BodyManager::Clear() {
  slots_.FreeIf([](const Tqe_Body&) { return true; });
}

int32_t Tqe_BodyManager::AddBody(int32_t ownerId, uint16_t code, uint16_t amount, uint16_t x, uint16_t y) {
  auto b = std::make_unique<Tqe_Body>();
  b->Setup(ownerId, code, amount, x, y);
  return slots_.Place(std::move(b));
}

void Tqe_BodyManager::RemoveBody(uint16_t code, uint16_t amount, uint16_t x, uint16_t y) {
  int32_t s = FindBody(code, amount, x, y, 0);
  if (s < 0) s = FindBody(code, amount, x, y, 1);
  if (s >= 0) RemoveAt(s);
}

void Tqe_BodyManager::LootRefused(uint16_t code, uint16_t amount) {
  Tqe_Body* b = slots_.Get(slots_.Find([&](const Tqe_Body& r) { return r.Code == code && r.Amount == amount; }));
  if (!b) return;
  if (b->State == 1) b->State = 0;
  GroundNotice(b->OwnerId == BodyOwnRoleId() ? "负重不足无法捡取" : "你无权捡取此尸体");
}

void Tqe_BodyManager::RemoveAt(int32_t slot) { slots_.FreeAt(slot, true); }

void Tqe_BodyManager::MarkPickUpRequested(Tqe_Body& body) {
  if (body.State == 0) body.State = 1;
}

int32_t Tqe_BodyManager::FindBody(uint16_t code, uint16_t amount, uint16_t x, uint16_t y, uint8_t state) const {
  return slots_.Find([&](const Tqe_Body& b) {
    return b.Code == code && b.Amount == amount && b.X == x && b.Y == y && b.State == state;
  });
}

void Tqe_BodyManager::AddToDrawList(int32_t vx, int32_t vy) const {
  if (!qe_MapCtrl) return;
  const int kind = CurrentSceneKind();
  int32_t l, t, r, b;
  if (kind == 0) {
    l = vx - 39, t = vy - 15, r = vx + 839, b = vy + 555;
  } else if (kind == 1 || kind == 6 || kind == 8) {
    l = vx - 53, t = vy - 20, r = vx + 853, b = vy + 560;
  } else {
    return;
  }
  for (int32_t i = 0; i < slots_.Top(); ++i) {
    const Tqe_Body* body = slots_.Get(i);
    if (!body || body->State == 1) continue;
    if (body->X >= l && body->X < r && body->Y >= t && body->Y < b)
      qe_MapCtrl->AddToDrawList(body, TDrawKind::Body, body->X, body->Y);
  }
}
