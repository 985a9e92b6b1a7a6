// The request sender: prepaid cards, points, the day-login reward, the automatic composing and the paid
// services. Card numbers and card passwords pass through here only; nothing of them is kept.
#include "net/qe_msgsend.h"

namespace {
// Overwrites a message that held a card secret before its memory is given back.
void Wipe(std::string& s) {
  volatile char* p = s.data();
  for (size_t i = 0; i < s.size(); ++i) p[i] = 0;
  s.clear();
}
}  // namespace

void Tqe_MsgSender::SendDayLoginClaim() { Send(TRequestWriter().U8(193).U8(4).U8(2)); }

void Tqe_MsgSender::SendAutoComposeRequest(int mode, int value) {
  TRequestWriter m;
  m.U8(193).U8(3).U8(3).U32(kAutoComposeTag).U16(static_cast<uint32_t>(value));
  if (mode == 3) {
    m.U32(NextStamp());
    m.U8(CheckByte(m.Bytes()));
  } else {
    m.U32(0).U8(0);
  }
  Send(m);
}

void Tqe_MsgSender::SendMoveToMapRequest(uint32_t index, uint16_t map, uint32_t x, uint32_t y) {
  Send(TRequestWriter().U8(193).U8(3).U8(2).U32(kAutoComposeTag).U32(index).U16(map).U32(x).U32(y));
}

void Tqe_MsgSender::SendCardTopUpRequest(Text number, Text password, int batch) {
  TRequestWriter m;
  m.U8(120).Text16(number).Text16(password).U8(static_cast<uint32_t>(batch));
  if (!m.Refused()) {
    std::string bytes = m.Bytes();
    Queue(bytes);
    Wipe(bytes);
  }
  Wipe(const_cast<std::string&>(m.Bytes()));
}

void Tqe_MsgSender::SendTimeCardRequest(Text number, Text password, int flag) {
  TRequestWriter m;
  m.U8(193).U8(8).Text16(number).Text16(password).U8(static_cast<uint32_t>(flag));
  if (!m.Refused()) {
    std::string bytes = m.Bytes();
    Queue(bytes);
    Wipe(bytes);
  }
  Wipe(const_cast<std::string&>(m.Bytes()));
}

void Tqe_MsgSender::SendPointsQuery() { Send(TRequestWriter().U8(193).U8(5)); }

void Tqe_MsgSender::SendChallengeRequest(uint32_t playerId) {
  if (playerId == 0) return;
  Send(TRequestWriter().U8(193).U8(7).U8(1).U32(playerId));
}

void Tqe_MsgSender::SendPaidServiceRequest(uint32_t value, int byte) {
  if (value == 0) return;
  Send(TRequestWriter().U8(193).U8(7).U8(2).U32(value).U8(static_cast<uint32_t>(byte)));
}
