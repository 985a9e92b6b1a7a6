// The Go and Gobang requests: a game message (kind 0x98) with the game's sub-code and its arguments, one
// byte each in the order given.
#include <initializer_list>

#include "net/qe_msgsend.h"

namespace {

TRequestWriter BoardRequest(int subCode, std::initializer_list<int> bytes) {
  TRequestWriter m;
  m.U8(0x98).U8(static_cast<uint32_t>(subCode));
  for (int b : bytes) m.U8(static_cast<uint32_t>(b & 0xFF));
  return m;
}

}  // namespace

void Tqe_MsgSender::SendGoMove(int table, int seat, int colour, int x, int y) {
  Send(BoardRequest(80, {table, seat, colour, x, y}));
}
void Tqe_MsgSender::SendGoPass(int table, int seat) { Send(BoardRequest(81, {table, seat})); }
void Tqe_MsgSender::SendGoEvent(int table, int seat, int event, int answer) {
  Send(BoardRequest(82, {table, seat, event, answer}));
}
void Tqe_MsgSender::SendGoReplay(int table, int answer) { Send(BoardRequest(83, {table, answer})); }
void Tqe_MsgSender::SendGobangMove(int table, int seat, int colour, int x, int y) {
  Send(BoardRequest(110, {table, seat, colour, x, y}));
}
void Tqe_MsgSender::SendGobangEvent(int table, int seat, int event, int answer) {
  Send(BoardRequest(111, {table, seat, event, answer}));
}
void Tqe_MsgSender::SendGobangReplay(int table, int answer) { Send(BoardRequest(112, {table, answer})); }
void Tqe_MsgSender::SendGobangFive(int table, int seat, int colour, int x, int y, int direction) {
  Send(BoardRequest(113, {table, seat, colour, x, y, direction}));
}
