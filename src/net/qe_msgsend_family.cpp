// The builders that choose their fields by a sub-code, choice or option: game messages (kind 0x98), the
// families with a range of sub-codes, kinds 0x92, 0x93, 0x94, 0x4F and 0x99, the pet requests with the
// pending item lists, the home and service requests with a notice, and the kind 0xA2 option request.
#include "net/qe_msgsend.h"
#include "net/qe_msgsend_args.h"
#include "net/qe_sendhooks.h"

namespace {

// Sub-codes of kind 0x98 sent with the caller's body, and those sent without one.
bool Kind98TakesBody(int s) {
  return s == 2 || s == 3 || InRange(s, 8, 12) || InRange(s, 14, 29) || InRange(s, 90, 163) ||
         InRange(s, 171, 175) || InRange(s, 177, 193);
}
bool Kind98WithoutBody(int s) { return InRange(s, 4, 6); }

// The anti-tamper mask of the catch-man score: one byte drawn from the own figure's id, never 0. The server
// takes the same byte from the same id and undoes the mask.
uint8_t CatchScoreMask(int32_t ownId) {
  uint32_t h = static_cast<uint32_t>(ownId) * 2654435761u;
  return static_cast<uint8_t>((h >> 24) | 1u);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Game messages (kind 0x98)

void Tqe_MsgSender::SendKind98(int subCode, Text body) {
  TRequestWriter m;
  m.U8(0x98).U8(U(subCode));
  if (Kind98TakesBody(subCode)) {
    m.Text(body);
  } else if (!Kind98WithoutBody(subCode)) {
    return;
  }
  Send(m);
}

void Tqe_MsgSender::SendKind98Game(int subCode, int tableByte, Text text) {
  TRequestWriter m;
  m.U8(0x98).U8(U(subCode)).U8(U(tableByte));
  if (subCode == ')') {
  } else if (InRange(subCode, '+', '5')) {
    m.Text(text);
  } else {
    return;
  }
  Send(m);
}

void Tqe_MsgSender::SendKind9801(uint32_t receiverId, int lanternKind, Text theme) {
  Send(TRequestWriter().U8(0x98).U8(0x01).U32(receiverId).U16(U(lanternKind)).Text(PadTextTo8(theme)));
}

void Tqe_MsgSender::SendCatchScore(int result) {
  uint8_t mask = CatchScoreMask(SendHooks().OwnManId());
  uint32_t masked = (static_cast<uint32_t>(result) ^ (mask * 0x0101u)) & 0xFFFFu;
  SendKind98(163, TRequestWriter().U8(mask).U16(masked).Bytes());
}

// ---------------------------------------------------------------------------------------------------------
// Families with a range of sub-codes

bool Tqe_MsgSender::QueueFamily(int kind, int lo, int hi, int subCode, Text body) {
  if (!InRange(subCode, lo, hi)) return false;
  Send(TRequestWriter().U8(U(kind)).U8(U(subCode)).Text(body));
  return true;
}

void Tqe_MsgSender::SendKind9C(int subCode, Text body) {
  // A sea request lets the scene's effect queue go on, whoever sent it.
  if (QueueFamily(0x9C, 1, 70, subCode, body)) SendHooks().PopSceneEffect();
}
void Tqe_MsgSender::SendKindA0(int subCode, Text body) { QueueFamily(0xA0, 1, 50, subCode, body); }
void Tqe_MsgSender::SendKindA1(int subCode, Text body) { QueueFamily(0xA1, 1, 40, subCode, body); }
void Tqe_MsgSender::SendKindA3(int subCode, Text body) { QueueFamily(0xA3, 1, 20, subCode, body); }

// ---------------------------------------------------------------------------------------------------------
// Kinds 0x93, 0x94, 0x92, 0x4F and the 0x99 action request

void Tqe_MsgSender::SendKind93(int subCode, int value16, Text text) {
  TRequestWriter m;
  m.U8(0x93);
  switch (subCode) {
    case 1:
    case 7: m.U8(U(subCode)); break;
    case 2:
    case 9:
    case 10:
    case 13:
    case 14:
    case 15: m.U8(U(subCode)).Text(text); break;
    case 3: {
      uint32_t stamp = NextStamp();
      m.U8(3).U16(U(value16)).U32(stamp);
      m.U8(CheckByte(m.Bytes()));
      break;
    }
    case 4:
    case 6: m.U8(U(subCode)).U16(U(value16)); break;
    case 5:
    case 8: m.U8(U(subCode)).U16(U(value16)).Text(text); break;
    case 11:
    case 12: m.U8(U(subCode)).U8(SendHooks().HqDecorToggle() ? 0 : 1).Text(text); break;
    default: break;  // any other sub-code: the kind byte alone
  }
  Send(m);
}

void Tqe_MsgSender::SendKind94(int subCode, uint32_t value32, Text text, int b) {
  TRequestWriter m;
  m.U8(0x94).U8(U(subCode));
  switch (subCode) {
    case 1:
    case 3:
    case 12:
    case 23: m.U32(value32); break;
    case 2: m.U32(value32).U8(U(b)); break;
    case 10:
    case 15: m.U8(U(b)); break;
    case 14:
    case 17:
    case 18: m.Text(text); break;
    case 16: m.U8(U(b)).Text(text); break;
    case 4: case 5: case 6: case 7: case 8: case 9: case 11: case 13:
    case 19: case 20: case 21: case 22: break;
    default: return;
  }
  Send(m);
}

void Tqe_MsgSender::SendKind92Sub01(int subCode, int b, int64_t value64) {
  TRequestWriter m;
  m.U8(0x92).U8(U(subCode)).U8(U(b));
  if (subCode == 2) {
    m.U64(static_cast<uint64_t>(value64));
  } else if (subCode != 1) {
    return;
  }
  Send(m);
}

void Tqe_MsgSender::SendKind4F(int subCode, Text text, uint32_t value32) {
  TRequestWriter m;
  m.U8(0x4F).U8(U(subCode));
  switch (subCode) {
    case 4: m.Text(text); break;
    case 5: m.U32(value32).Text(text); break;
    case 6: m.U32(value32); break;
    default: return;
  }
  Send(m);
}

void Tqe_MsgSender::SendKind99(int subCode, int b) {
  TSendHooks& hooks = SendHooks();
  TRequestWriter m;
  m.U8(0x99).U8(U(subCode));
  uint8_t pending = hooks.PendingActionByte();
  if (pending == 0) {
    switch (subCode) {
      case 30: m.U8(U(b)).U8(hooks.CommandBarItemSlot()); break;
      case 31:
      case 32:
      case 33: m.U8(0); break;
      case 34: m.U8(U(b)); break;
      default: break;
    }
    Send(m);
    return;
  }
  if (subCode == 33) {
    m.U8(pending);
    Send(m);
    hooks.SetPendingActionByte(0);
  } else if (subCode == 34) {
    m.U8(0).U8(pending);
    Send(m);
  }
}

// ---------------------------------------------------------------------------------------------------------
// Pets and companions (kind 0x97)

void Tqe_MsgSender::SendKind97Sub07(int choice, int b) {
  if (choice == 1) {
    Send(TRequestWriter().U8(0x97).U8(0x07).U8(0x01).U8(U(b)));
  } else if (choice == 2) {
    Send(TRequestWriter().U8(0x97).U8(0x07).U8(0x02));
  }
}

void Tqe_MsgSender::SendKind97Item(int subCode, Text text, int b1, int b2) {
  if (subCode == ',' || subCode == '.') {
    Send(TRequestWriter().U8(0x97).U8(U(subCode)));
  } else if (subCode == '-') {
    Send(TRequestWriter().U8(0x97).U8(0x2D).Text(text).U8(U(b1)).U8(U(b2)));
  }
}

void Tqe_MsgSender::SendPetItemMove(int subCode, Text text, uint32_t value32) {
  switch (subCode) {
    case 28:
      Send(TRequestWriter().U8(0x97).U8(0x1C).Text(text));
      pendingPetPut_.push_back(text);
      break;
    case 29:
      Send(TRequestWriter().U8(0x97).U8(0x1D).Text(text));
      pendingPetTake_.push_back(text);
      break;
    case 31:
    case 32: Send(TRequestWriter().U8(0x97).U8(U(subCode)).U32(value32)); break;
    default: break;
  }
}

void Tqe_MsgSender::SendKind971E(int action, uint32_t value32, Text text) {
  TRequestWriter m;
  m.U8(0x97).U8(0x1E).U8(U(action));
  if (InRange(action, 1, 4)) {
    m.Text(text);
  } else if (action == 5) {
    m.U32(value32).Text(text);
  } else if (action == 6) {
    m.U32(value32);
  } else {
    return;
  }
  Send(m);
}

// ---------------------------------------------------------------------------------------------------------
// Home and service requests (kinds 0x9D and 0x9E)

void Tqe_MsgSender::SendPorterCancel() {
  Send(TRequestWriter().U8(0x9E).U8(0x26));
  SendHooks().AddNotice("脚夫功能已取消", 0);
}

void Tqe_MsgSender::SendKind9E2B(int option, Text text) {
  if (option == 1 || option == 2) Send(TRequestWriter().U8(0x9E).U8(0x2B).U8(U(option)).Text(text));
}

void Tqe_MsgSender::SendHqEntry(int subCode, Text text) {
  TSendHooks& hooks = SendHooks();
  if (subCode == 0x46) {
    if (hooks.HqEntryRefused()) {
      hooks.AddNotice("不是总坛组织人员或开战时间无法进入", 0);
      return;
    }
    Send(TRequestWriter().U8(0x9E).U8(0x46));
  } else if (subCode == 0x47) {
    Send(TRequestWriter().U8(0x9E).U8(0x47).Text(text));
  }
}

void Tqe_MsgSender::SendKind9DShort(int choice) {
  if (choice == 1 || choice == 4) Send(TRequestWriter().U8(0x9D).U8(U(choice)));
}

// ---------------------------------------------------------------------------------------------------------
// Kind 0xA2 with an option byte, the silent high-level skill request, and the u16 lists of kinds 0x82, 0x83

void Tqe_MsgSender::SendKindA205(uint32_t value32, int option) {
  TRequestWriter m;
  m.U8(0xA2).U8(0x05).U32(value32);
  if (option == 0) m.U8(0x02);
  if (option == 1) m.U8(0x01);
  Send(m);
}

// The high-level skill window's request of this kind is switched off: nothing leaves the client.
void Tqe_MsgSender::SendKindA01C() {}

void Tqe_MsgSender::QueueU16List(int kind, int n, const std::vector<int>& values) {
  if (n < 0 || static_cast<size_t>(n) > values.size()) return;
  TRequestWriter m;
  m.U8(U(kind));
  for (int i = 0; i < n; ++i) m.U16(U(values[static_cast<size_t>(i)]));
  Send(m);
}

void Tqe_MsgSender::SendKind82(int n, const std::vector<int>& values) { QueueU16List(0x82, n, values); }
void Tqe_MsgSender::SendKind83(int n, const std::vector<int>& values) { QueueU16List(0x83, n, values); }
