#include "features/life/Dorn_Work.h"

#include "core/qe_gameset.h"
#include "map/qe_ground.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "ui/qe_cursor.h"
#include "ui/qe_inputhooks.h"

TDorn_Work* qe_DornWork = nullptr;

TDorn_Work& DornWork() {
  if (!qe_DornWork) qe_DornWork = new TDorn_Work();
  return *qe_DornWork;
}

void FreeDornWork() {
  delete qe_DornWork;
  qe_DornWork = nullptr;
}

namespace {
constexpr int kHandInOption = 86;
constexpr uint32_t kSpotRunLimitMs = 30000000;

void ResetWorkCursor() {
  if (qe_Cursor) qe_Cursor->SetKind(0);
  if (qe_Role) qe_Role->workState = 0;
  if (qe_DornDraw) qe_DornDraw->WorkMark = 0;
}
}  // namespace

void TDorn_Work::RecordGather(uint16_t code, uint8_t count, uint32_t a, uint8_t b, uint8_t c) {
  if (count > 0 && qe_Role) {
    const bool option = qe_GameSet && qe_GameSet->Options[kHandInOption] != 0;
    const bool automatic = qe_Role->autoUseMode != 0 || (qe_Cursor && qe_Cursor->WorkState == 2);
    if (option && automatic && HandInCodes.count(code) && qe_MsgSender) {
      int variant = 0;
      int16_t amount = 0;
      uint8_t durability = 0;
      if (qe_Role->FindToolItem(code, amount, durability) >= 0) variant = durability;
      qe_MsgSender->SendKind99Text(
          plat::ByteWriter().U8(0x23).U16(code).U16(0).U8(static_cast<uint8_t>(variant)).U16(count).Take());
    } else {
      qe_Role->ChangeItemCount(code, count, 0);
    }
  }
  if (qe_Role && c < 60) {
    qe_Role->SetAttributeLocal(static_cast<uint8_t>(190 + 2 * c), b);
    qe_Role->SetAttributeLocal(static_cast<uint8_t>(191 + 2 * c), a);
  }
}

bool TDorn_Work::SetZoneState(uint8_t kind, uint8_t index, uint32_t value) {
  if (kind < 1 || kind > kZoneKinds) return false;
  const uint8_t open = (value & 0xFFFF) != 0 ? 1 : 0;
  Zones[static_cast<size_t>(kind - 1)][index] = open;
  if (!open) ResetWorkCursor();
  return true;
}

uint8_t TDorn_Work::ZoneState(uint8_t kind, uint8_t index) const {
  return kind >= 1 && kind <= kZoneKinds ? Zones[static_cast<size_t>(kind - 1)][index] : 0;
}

void TDorn_Work::StartSpotWork(int32_t workerId, int spot, uint16_t itemCode) {
  TSpot* s = Spot(spot);
  if (!s) return;
  s->Worker = workerId;
  s->Item = itemCode;
  s->Stage = 1;
}

void TDorn_Work::StartSpotTimer(int spot) {
  if (TSpot* s = Spot(spot)) s->StartedAt = CurrentTimeMs == 0 ? 1 : CurrentTimeMs;
}

void TDorn_Work::SetSpotStage(int spot, uint8_t stage) {
  TSpot* s = Spot(spot);
  if (!s) return;
  s->Stage = stage;
  if (stage == 0) *s = {};
}

void TDorn_Work::SetSpotInfo(int spot, uint8_t byte, uint16_t itemCode, uint8_t seconds) {
  TSpot* s = Spot(spot);
  if (!s) return;
  if (s->StartedAt != 0 && s->Item != 0 && CurrentTimeMs - s->StartedAt > kSpotRunLimitMs) return;
  s->Byte = byte;
  s->Item = itemCode;
  s->TimerMs = static_cast<uint32_t>(seconds) * 1000;
  s->StartedAt = CurrentTimeMs == 0 ? 1 : CurrentTimeMs;
}

void TDorn_Work::StopWork() {
  if (qe_Cursor) qe_Cursor->SetKind(0);
  if (qe_Role) qe_Role->workState = 0;
  InputHooks().SetTimedActionFlag(false);
  if (qe_Role) qe_Role->SendToolAction(3);
  HasTarget = false;
  WorkKind = 0;
}
