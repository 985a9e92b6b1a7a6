// The sixteen handlers of the world server messages on any body, in one table: ground lists, drops and
// removals, remains, the men added with their looks, equipment, marks, carts, auras and titles, and the own
// man's walk inside a group. Between messages the men tick (their carts and mounts walk), a lying item or
// remains is dragged onto the own figure, and the world's draw list and passes run over what is left, so a
// freed object that stayed referenced shows up. Input: a flags byte, then up to twelve messages of a kind
// selector byte, a two-byte length and the body.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/qe_hover.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "core/qe_dispatch.h"
#include "app/qe_handlers.h"
#include "app/qe_stage.h"
#include "ui/qe_cursor.h"
#include "world/qe_world.h"
#include "world/qe_worldobjects.h"

namespace fuzz_world_messages {

constexpr uint8_t kKinds[] = {13, 17, 24, 28, 29, 48, 53, 61, 66, 126, 131, 132, 134, 135, 167, 168};

Tqe_StageCtrl& Stage() {
  static Tqe_StageCtrl* stage = [] {
    auto* s = new Tqe_StageCtrl();
    qe_StageCtrl = s;
    qe_MsgSender = new Tqe_MsgSender();
    s->EnterGameStage();
    RegisterWorldHandlers();
    if (!qe_Cursor) qe_Cursor = new Tqe_Cursor();
    return s;
  }();
  return *stage;
}

}  // namespace fuzz_world_messages

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fuzz_world_messages;
  if (size < 1) return 0;
  Tqe_StageCtrl& stage = Stage();
  const uint8_t flags = data[0];
  static constexpr int kSceneKinds[4] = {0, 1, 6, 2};
  if (qe_SceneCtrl) qe_SceneCtrl->SceneKind = kSceneKinds[flags & 3];
  const int32_t ownId = qe_Role ? qe_Role->CharacterId : 0;
  if (qe_GroupManager && (flags & 4)) {
    qe_GroupManager->AddGroup(ownId + 1, "g");
    if (qe_Mans && qe_Mans->MyRole) qe_GroupManager->AddMemberTo(ownId + 1, qe_Mans->MyRole);
  }
  const std::string input(reinterpret_cast<const char*>(data), size);
  size_t pos = 1;
  for (int i = 0; i < 12 && pos + 3 <= input.size(); ++i) {
    const uint8_t kind = kKinds[static_cast<uint8_t>(input[pos]) % sizeof kKinds];
    const size_t n = static_cast<uint8_t>(input[pos + 1]) | static_cast<size_t>(static_cast<uint8_t>(input[pos + 2])) << 8;
    pos += 3;
    const std::string body = input.substr(pos, n);
    pos += body.size();
    stage.Dispatch(kind, body);
    CurrentTimeMs += 40;
    if (qe_Mans) qe_Mans->UpdateMen();
    // Drag the first lying item or remains and leave it on the cursor for the next message.
    if (qe_GdItemManager && (flags & 8))
      for (int32_t s = 0; s < qe_GdItemManager->Top(); ++s)
        if (Tqe_GroundItem* it = qe_GdItemManager->GetItem(s)) {
          it->MouseDown();
          break;
        }
    if (qe_BodyManager && (flags & 16))
      if (Tqe_Body* b = qe_BodyManager->GetBody(0)) b->MouseDown();
    if (qe_MapCtrl) {
      qe_MapCtrl->ClearDrawList();
      AddGroundObjectsToDrawList(qe_MapCtrl->OriginX, qe_MapCtrl->OriginY);
      if (qe_Mans) qe_Mans->AddMenToDrawList(qe_MapCtrl->OriginX, qe_MapCtrl->OriginY);
      DrawRemainsPass(0, 0);
      for (int32_t e = 0; e < qe_MapCtrl->DrawCount; ++e)
        DrawGroundObjectEntry(qe_MapCtrl->DrawList[static_cast<size_t>(e)], 0, 0, flags & 32);
    }
  }
  // A cursor that still carries something carries a live object.
  if (qe_Cursor && qe_Cursor->CarriedObject && qe_Mans && qe_Mans->MyRole) {
    qe_HoverTarget = qe_Mans->MyRole;
    WorldObjectAction(qe_Cursor->CarriedObject, WorldObjectKind(qe_Cursor->CarriedObject), TWorldAction::Drop);
    if (qe_Cursor->CarriedObject) __builtin_trap();
  }
  if (qe_Cursor) {
    qe_Cursor->CarriedObject = nullptr;
    qe_Cursor->SetDragging(false);
  }
  // The next input starts from an empty map (the own man kept).
  if (qe_GroupManager) qe_GroupManager->Clear();
  if (qe_GdItemManager) qe_GdItemManager->ClearForList();
  if (qe_BodyManager) qe_BodyManager->Clear();
  return 0;
}
