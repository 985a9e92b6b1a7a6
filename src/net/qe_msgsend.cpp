// The request sender: the object, the sequence stamp, the one exit to the send queue, the table of plain
// joins, and the login, account and chat requests.
#include "net/qe_msgsend.h"

#include "foundation/qe_textnum.h"
#include "net/qe_comm.h"
#include "net/qe_sendhooks.h"
#include "text/qe_chinesetype.h"
#include "platform/clock.h"
#include "platform/files.h"

Tqe_MsgSender* qe_MsgSender = nullptr;

std::string PadTextTo8(const std::string& text) {
  return text.size() >= 8 ? text : text + std::string(8 - text.size(), ' ');
}

// ---------------------------------------------------------------------------------------------------------
// The object, the stamp and the exit

Tqe_MsgSender::Tqe_MsgSender()
    : MarkerTime(qe_CurrentTime),
      ProgramFolder(plat::ProgramFolder()),
      random_(static_cast<uint32_t>(plat::MonotonicMs()) ^ 0x5EEDu) {}

uint32_t Tqe_MsgSender::NextStamp() {
  if (qe_Commute && qe_Commute->UseAlternateServer) {
    StampCounter = 1;
    return 1;
  }
  std::uniform_int_distribution<int32_t> step(1, 5);
  StampCounter += step(random_);
  return static_cast<uint32_t>(StampCounter);
}

void Tqe_MsgSender::ResetForReconnect() {
  StampCounter = 0;
  WalkPosX = 0;
  WalkPosY = 0;
}

void Tqe_MsgSender::ResetWalkTarget() {
  LastWalkTargetX = -1;
  LastWalkTargetY = -1;
}

bool Tqe_MsgSender::InRect(int left, int top, int right, int bottom, int x, int y) {
  return left <= x && x <= right && top <= y && y <= bottom;
}

std::string Tqe_MsgSender::PackWord(uint32_t value) { return TRequestWriter().U16(value).Bytes(); }
std::string Tqe_MsgSender::PackLong(uint32_t value) { return TRequestWriter().U32(value).Bytes(); }

uint8_t Tqe_MsgSender::CheckByte(std::string_view messageSoFar) {
  return ::MessageCheckByte(messageSoFar);
}

void Tqe_MsgSender::Queue(const std::string& message) {
  if (message.empty()) return;
  if (SendHooks().TakeMessage(message)) return;
  if (qe_Commute) qe_Commute->QueueMessage(message);
}

void Tqe_MsgSender::Send(const TRequestWriter& m) {
  if (!m.Refused()) Queue(m.Bytes());
}

// ---------------------------------------------------------------------------------------------------------
// The plain joins: one definition per row of the table

#define B(v) m.U8(static_cast<uint32_t>(v));
#define W(v) m.U16(static_cast<uint32_t>(v));
#define L(v) m.U32(static_cast<uint32_t>(v));
#define T(s) m.Text(s);
#define T8(s) m.Text8(s);
#define STAMP m.U32(NextStamp());
#define CHECK m.U8(CheckByte(m.Bytes()));
#define QE_SEND(name, params, fields) \
  void Tqe_MsgSender::name params {   \
    TRequestWriter m;                 \
    fields Send(m);                   \
  }
#include "net/qe_msgsend_rows.inc"
#undef QE_SEND
#undef B
#undef W
#undef L
#undef T
#undef T8
#undef STAMP
#undef CHECK

// ---------------------------------------------------------------------------------------------------------
// Login and account requests

void Tqe_MsgSender::SendLogin(Text account, Text password, Text version) {
  TRequestWriter m;
  m.U8(1).U8(0);
  m.Text16(PackLoginText(NormaliseAccount(account, LauncherAccount)));
  m.Text16(PackLoginText(password));
  m.Text16(PackLoginText(version));
  Send(m);
}

void Tqe_MsgSender::SendAddressReport() {
  TRequestWriter m;
  m.U8(2).U8(0xFF).Text(qe_Commute ? qe_Commute->GetRemoteAddress() : std::string());
  Send(m);
}

void Tqe_MsgSender::SendChangePassword(Text current, Text newPassword, Text secondCode) {
  TRequestWriter m;
  m.U8(20).Text16(PackLoginText(current)).Text16(PackLoginText(newPassword)).Text16(PackLoginText(secondCode));
  Send(m);
}

void Tqe_MsgSender::SendFirstPasswords(Text password, Text secondCode) {
  TRequestWriter m;
  m.U8(88).Text16(PackLoginText(password)).Text16(PackLoginText(secondCode));
  Send(m);
}

void Tqe_MsgSender::SendReferrer(uint32_t id, uint32_t questionValue) {
  TRequestWriter m;
  m.U8(121).U32(id).U32(questionValue + 5);
  Send(m);
}

// The month-card top-up by card number is switched off: nothing leaves the client.
void Tqe_MsgSender::SendCardTopUpDisabled(Text, Text, int) {}

void Tqe_MsgSender::EmptyRequest() {}

void Tqe_MsgSender::ShowPointsLeft() {
  SendHooks().AddChatLine("系统讯息: 剩下点数:" + std::to_string(SendHooks().PointCount()) +
                              "    可玩期限：永久免费",
                          12, 1, -1);
}

void Tqe_MsgSender::SendQueued(Text message) { Queue(message); }

// ---------------------------------------------------------------------------------------------------------
// Chat: the item links of the chat editor go right before the text

void Tqe_MsgSender::QueueChat(std::string head, Text text) {
  head += SendHooks().ChatItemLinkData();
  head += text;
  Queue(head);
}

void Tqe_MsgSender::SendChannelChat(int channel, Text text) {
  QueueChat(TRequestWriter().U8(2).U8(static_cast<uint32_t>(channel)).Bytes(), text);
}

void Tqe_MsgSender::SendWhisper(uint32_t partnerId, Text text) {
  QueueChat(TRequestWriter().U8(3).U32(partnerId).Bytes(), text);
}

void Tqe_MsgSender::SendChatLine(Text text) { QueueChat(std::string(1, '\x04'), text); }

// The chat line to the online members of the friend group (friends whose group mark is "“").
void Tqe_MsgSender::SendChatList(Text text) {
  TSendHooks& hooks = SendHooks();
  static const std::string kGroupMark = "“";
  TRequestWriter ids;
  int count = 0;
  int friends = hooks.FriendCount();
  for (int i = 0; i < friends && count < 255; ++i) {
    if (hooks.FriendGroupMark(i) != kGroupMark) continue;
    if (auto id = hooks.OnlinePlayerIdByName(hooks.FriendName(i))) {
      ids.U32(*id);
      ++count;
    }
  }
  if (count == 0) return;
  TRequestWriter m;
  m.U8(4).U8(0xFF).U8(static_cast<uint32_t>(count)).Text(ids.Bytes());
  QueueChat(m.Bytes(), text);
}

// ---------------------------------------------------------------------------------------------------------
// Pending pet-item transfers

std::string Tqe_MsgSender::TakePendingPetPut() {
  if (pendingPetPut_.empty()) return {};
  std::string list = std::move(pendingPetPut_.front());
  pendingPetPut_.pop_front();
  return list;
}

std::string Tqe_MsgSender::TakePendingPetTake() {
  if (pendingPetTake_.empty()) return {};
  std::string list = std::move(pendingPetTake_.front());
  pendingPetTake_.pop_front();
  return list;
}

void Tqe_MsgSender::ClearPendingPetLists() {
  pendingPetPut_.clear();
  pendingPetTake_.clear();
}
