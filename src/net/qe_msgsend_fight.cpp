// Item, fight and martial-art requests with gates or side effects, the bank, trade and auction requests
// with their refusals, and the stamped reports of map events, fireworks, duels, study and skills.
#include "net/qe_comm.h"
#include "net/qe_msgsend.h"
#include "net/qe_msgsend_args.h"
#include "net/qe_specialartslot.h"
#include "net/qe_sendhooks.h"

namespace {

// The rebirth window's type as the server numbers it; type 1 sends no byte (-1).
int RebirthTypeByte(int type) {
  switch (type) {
    case 1: return -1;
    case 2: return 1;
    case 5: return 2;
    case 6: return 5;
    case 7: return 6;
    case 8: return 7;
    case 9: return 8;
    case 10: return 9;
    case 11: return 10;
    case 12: return 11;
    default: return type;
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Items and players

void Tqe_MsgSender::SendUseItem(int code, int amount, int variant, int mode, uint32_t target) {
  uint32_t stamp = NextStamp();
  TRequestWriter m;
  m.U8(11).U16(U(code)).U16(U(amount)).U8(U(variant)).U8(U(mode)).U32(stamp);
  m.U8(CheckByte(m.Bytes()));
  m.U32(target);
  Send(m);
}

void Tqe_MsgSender::SendCommandToNearby(uint32_t value, int command, const std::vector<uint32_t>& ids) {
  TRequestWriter m;
  m.U8(17).U32(value).U8(U(command));
  for (uint32_t id : ids) m.U32(id);
  Send(m);
}

void Tqe_MsgSender::SendShortcutUse(int id, int value, int byte) {
  SendHooks().NoteShortcutUse(id);
  Send(TRequestWriter().U8(95).U16(U(id)).U16(U(value)).U8(U(byte)));
}

void Tqe_MsgSender::SendRebirthPoints(int type) {
  auto values = SendHooks().RebirthAttributes();
  if (!values) return;
  TRequestWriter m;
  m.U8(141);
  for (uint8_t v : *values) m.U8(v);
  int typeByte = RebirthTypeByte(type);
  if (typeByte >= 0) m.U8(U(typeByte));
  Send(m);
}

// ---------------------------------------------------------------------------------------------------------
// Fight and martial arts

void Tqe_MsgSender::SendFightRequest(uint32_t target, const std::array<uint8_t, 6>& setupBytes, uint32_t valueA,
                                     uint32_t valueB, int wordA, int wordB) {
  // The GM and helper figures (ids 71..400) start only the sixth kind of fight.
  if (InRange(SendHooks().OwnManId(), 71, 400) && setupBytes[5] != 6) return;
  uint32_t stamp = NextStamp();
  TRequestWriter m;
  m.U8(48).U32(wordA != 0 ? 0 : target);
  for (uint8_t b : setupBytes) m.U8(b);
  m.U32(valueA).U32(valueB).U16(U(wordA)).U16(U(wordB)).U32(stamp);
  m.U8(CheckByte(m.Bytes()));
  Send(m);
}

void Tqe_MsgSender::SendKind96Short(int subCode, uint32_t value) {
  if (InRange(subCode, 0, 10)) SendHooks().ClearFightSlot(subCode);
  TRequestWriter m;
  m.U8(150).U8(U(subCode));
  switch (subCode) {
    case 0:
    case 1: break;
    case 2: m.U32(value); break;
    case 3: m.U16(value); break;
    default: return;
  }
  Send(m);
}

void Tqe_MsgSender::SendSelectWugon(int slot, int martialId) {
  // The special arts go out with their fixed slot.
  Send(TRequestWriter().U8(97).U8(U(SpecialArtSlotOf(slot, martialId))).U16(U(martialId)));
}

void Tqe_MsgSender::SendKind62(int subCode, uint32_t value) {
  uint32_t stamp = NextStamp();
  TRequestWriter m;
  m.U8(98).U8(U(subCode)).U32(stamp);
  m.U8(CheckByte(m.Bytes()));
  if (value != 0) m.U32(value);
  Send(m);
}

void Tqe_MsgSender::SendStudyWugon(int subject, int second, int count) {
  if (!SendHooks().StudyWindowExists()) return;
  uint32_t stamp = NextStamp();
  TRequestWriter m;
  m.U8(94).U16(U(subject)).U16(U(second)).U16(U(count)).U32(stamp);
  m.U8(CheckByte(m.Bytes()));
  Send(m);
}

void Tqe_MsgSender::SendPracticeWugon(int id, int mode) {
  TSendHooks& hooks = SendHooks();
  if (hooks.DrillMode() == 1) {
    // Offline practice: the server practises for the player while the client leaves the game.
    Send(TRequestWriter().U8(49).U8(0x83).U16(U(id)));
    hooks.MarkLeavingForOfflinePractice();
    SendLeaveGame();
    if (qe_Commute) qe_Commute->CloseGameSocket();
    return;
  }
  uint32_t stamp = NextStamp();
  uint16_t practice = hooks.DrillPracticeValue();
  TRequestWriter m;
  m.U8(99).U16(U(id)).U8(U(mode)).U32(stamp);
  m.U8(CheckByte(m.Bytes()));
  m.U16(practice);
  Send(m);
  if (practice != 0) hooks.CloseDrillWindow();
}

// ---------------------------------------------------------------------------------------------------------
// Bank, trade and auctions

void Tqe_MsgSender::SendBankOpen() {
  TSendHooks& hooks = SendHooks();
  if (hooks.MoneyLocked()) {
    hooks.AddNotice("钱装上锁，请开通手机锁", 0);
    return;
  }
  Send(TRequestWriter().U8(35));
}

void Tqe_MsgSender::SendTradeAsk(uint32_t id) {
  int32_t own = SendHooks().OwnManId();
  if (InRange(own, 71, 350) || InRange(own, 361, 400)) return;
  Send(TRequestWriter().U8(28).U8(1).U8(1).U32(id));
}

void Tqe_MsgSender::SendAuctionBid(int code, uint32_t price) {
  TRequestWriter m;
  m.U8(54).U8(U(code + 1)).U32(price);
  m.U8(CheckByte(m.Bytes()));
  Send(m);
}

// ---------------------------------------------------------------------------------------------------------
// Stamped reports

namespace {

// Kind, the byte sum of the data part, the data part.
std::string SummedReport(uint8_t kind, const std::string& data) {
  uint32_t sum = 0;
  for (char c : data) sum += static_cast<unsigned char>(c);
  TRequestWriter m;
  m.U8(kind).U32(sum).Text(data);
  return m.Bytes();
}

bool AllWords(const std::vector<int>& values) {
  for (int v : values) {
    if (v < 0 || v > 0xFFFF) return false;
  }
  return true;
}

}  // namespace

void Tqe_MsgSender::SendEventReport(int eventId, const std::vector<int>& firstList, int32_t value,
                                    const std::vector<int>& secondList) {
  if (firstList.size() > 255 || !AllWords(firstList) || !AllWords(secondList)) return;
  uint32_t stamp = NextStamp();
  TRequestWriter data;
  data.U16(SendHooks().OwnManMap()).U32(stamp).U16(U(eventId));
  data.U8(CheckByte(std::string(1, '\x6B') + data.Bytes()));
  data.U8(value >= 0 ? 1 : 0).U32(static_cast<uint32_t>(value));
  data.U8(static_cast<uint32_t>(firstList.size()));
  for (int v : firstList) data.U16(U(v));
  for (int v : secondList) data.U16(U(v));
  Queue(SummedReport(0x6B, data.Bytes()));
}

void Tqe_MsgSender::SendEffectReport(int eventId, int effectId) {
  uint32_t stamp = NextStamp();
  TRequestWriter data;
  data.U16(SendHooks().OwnManMap()).U32(stamp).U16(U(eventId));
  data.U8(CheckByte(std::string(1, '\x6F') + data.Bytes()));
  data.U16(U(effectId));
  Queue(SummedReport(0x6F, data.Bytes()));
}

void Tqe_MsgSender::SendKind8E(int subCode, int value16a, int value16b, int b1, uint32_t x, uint32_t y, int b2,
                               int b3, int n, const std::vector<uint32_t>& ids, Text text) {
  if (n < 0 || n > 255 || static_cast<size_t>(n) > ids.size()) return;
  TRequestWriter m;
  m.U8(0x8E).U8(U(subCode)).U16(U(value16a)).U16(U(value16b)).U8(U(b1)).U32(x).U32(y).U8(U(b2)).U8(U(b3));
  m.U8(CheckByte(m.Bytes()));
  m.U8(U(n));
  for (int i = 0; i < n; ++i) m.U32(ids[static_cast<size_t>(i)]);
  m.Text(text);
  Send(m);
}

void Tqe_MsgSender::SendKind91(int b1, int b2, int option) {
  uint32_t stamp = NextStamp();
  TRequestWriter m;
  m.U8(0x91).U8(U(b1)).U8(U(b2)).U32(stamp);
  m.U8(CheckByte(m.Bytes()));
  if (InRange(option, 1, 3)) m.U8(U(option));
  Send(m);
}

void Tqe_MsgSender::SendKind9912(uint32_t value32, int value16a, int value16b) {
  if (!SendHooks().StudyWindowExists()) return;
  uint32_t stamp = NextStamp();
  TRequestWriter m;
  m.U8(0x99).U8(0x12).U32(value32).U16(U(value16a)).U16(U(value16b)).U32(stamp);
  m.U8(CheckByte(m.Bytes()));
  Send(m);
}

void Tqe_MsgSender::SendKindA004(int b1, int b2, int value16a, int value16b, int value16c, int b3, int subCode) {
  uint32_t stamp = NextStamp();
  TRequestWriter m;
  m.U8(0xA0).U8(U(subCode == 0 ? 4 : subCode)).U32(stamp).U8(U(b1)).U8(U(b2));
  m.U16(U(value16a)).U16(U(value16b)).U16(U(value16c)).U8(U(b3));
  m.U8(CheckByte(m.Bytes()));
  Send(m);
}
