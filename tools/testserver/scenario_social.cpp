// Mail in the login scenario, for accounts whose name begins with "social": the server keeps a small
// mailbox per account. Right after the entry it announces new mail (kind 63); the mail-list request (0x38)
// is answered with the inbox (kind 62), a read request (0x3A, row) with that mail (kind 70, the mail then
// counts as read), a delete request (0x42, rows) drops the rows; once no unread mail is left, after a read
// or a delete, the new-mail light is switched off (kind 63 from sender 0 with state 0). A sent mail (0x37
// 0xFF, receivers, title and body) is kept and answered with the sending result (kind 26 code 3 and the
// receivers' names).
// The server also keeps the account's refused-mail list: asked for (0xA3 3) it sends it (kind 190
// sub-code 4); adding (0xA3 4) and removing (0xA3 5) a name are answered with sub-code 5.
// The wedding hall: asked for its booking table (0x8A 1) the server sends eight days from the game time 960
// with one booking of the wedding partner "Ann" (kind 174 sub-code 1); a booking (0x8A 2, tick) is kept and
// answered with success (sub-code 2) unless the account has booked already. An account whose name begins
// with "socialwed" stands in the wedding hall: the booking table comes right after the entry.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "testserver.h"

namespace testserver {
namespace scenario_social {

struct Mail {
  std::string sender, title, body;
  bool read = false;
};
struct Mailbox {
  std::vector<Mail> inbox;
  std::vector<std::string> sent;     // every mail request as received
  std::vector<std::string> refused;  // the refused senders, at most 30
  uint32_t weddingTick = 0;          // the account's booked wedding (0 none)
};

std::map<std::string, Mailbox>& Boxes() {
  static std::map<std::string, Mailbox> boxes;
  return boxes;
}

bool IsSocial(const GameClient& c) { return c.account.rfind("social", 0) == 0; }

std::string Title30(std::string t) {
  t.resize(30, ' ');
  return t;
}

std::string Le32(uint32_t v) {
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                     static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
}

// The wedding hall's booking table (kind 174 sub-code 1).
Reply BookingTable() {
  std::string record = std::string(1, '\x05') + Le32(960 + 96) + static_cast<char>(3) + "Ann";
  record.resize(1 + 4 + 17, '\0');
  record += std::string(15, '\0');
  return {174, std::string(1, '\x01') + Le32(960) + record};
}

void Enter(GameClient& client, std::vector<Reply>& out) {
  if (!IsSocial(client)) return;
  Mailbox& box = Boxes()[client.account];
  box = {};
  box.inbox.push_back({"alice", Title30("Welcome"), "Glad to see you here.   2026-01-01 12:00 ", false});
  box.inbox.push_back({"客服中心", Title30("Service"), "Ask us anything. ", true});
  box.refused = {"spammer", "pest"};
  out.push_back({63, Le32(20002) + std::string(1, '\x01')});
  if (client.account.rfind("socialwed", 0) == 0) out.push_back(BookingTable());
}

bool HasUnread(const Mailbox& box) {
  return std::any_of(box.inbox.begin(), box.inbox.end(), [](const Mail& mail) { return !mail.read; });
}

// The new-mail light off, when the last unread mail has just been read or deleted.
void LightOffWhenAllRead(const Mailbox& box, bool unreadBefore, std::vector<Reply>& out) {
  if (unreadBefore && !HasUnread(box)) out.push_back({63, Le32(0) + std::string(1, '\0')});
}

void Message(GameClient& client, const std::string& m, std::vector<Reply>& out) {
  if (!IsSocial(client) || m.empty()) return;
  Mailbox& box = Boxes()[client.account];
  const auto kind = static_cast<uint8_t>(m[0]);
  if (kind == 0x38) {
    std::string body;
    for (const auto& mail : box.inbox)
      body += std::string(1, static_cast<char>(mail.sender.size())) + mail.sender + static_cast<char>(mail.read ? 1 : 0) +
              mail.title;
    out.push_back({62, body});
  } else if (kind == 0x3A && m.size() >= 2) {
    const size_t row = static_cast<uint8_t>(m[1]);
    if (row >= box.inbox.size()) return;
    const bool unreadBefore = HasUnread(box);
    Mail& mail = box.inbox[row];
    mail.read = true;
    const std::string text = mail.title + mail.body.substr(0, 225);
    out.push_back({70, std::string(1, static_cast<char>(mail.sender.size())) + mail.sender +
                           static_cast<char>(text.size()) + text});
    LightOffWhenAllRead(box, unreadBefore, out);
  } else if (kind == 0x42) {
    const bool unreadBefore = HasUnread(box);
    for (size_t i = m.size(); i-- > 1;) {
      const size_t row = static_cast<uint8_t>(m[i]);
      if (row < box.inbox.size()) box.inbox.erase(box.inbox.begin() + static_cast<std::ptrdiff_t>(row));
    }
    LightOffWhenAllRead(box, unreadBefore, out);
  } else if (kind == 0xA3 && m.size() >= 2 && (m[1] == 3 || m[1] == 4 || m[1] == 5)) {
    // The refused-mail list: asked (3), a name added (4) or removed (5).
    const std::string name = m.substr(2, 16);
    if (m[1] == 3) {
      std::string body(1, '\x04');
      for (const auto& n : box.refused) body += static_cast<char>(n.size()) + n;
      out.push_back({190, body});
    } else if (m[1] == 4) {
      const bool ok = !name.empty() && box.refused.size() < 30;
      if (ok) box.refused.push_back(name);
      out.push_back({190, std::string("\x05\x01", 2) + static_cast<char>(ok ? 1 : 0)});
    } else {
      auto it = std::find(box.refused.begin(), box.refused.end(), name);
      const bool ok = it != box.refused.end();
      if (ok) box.refused.erase(it);
      out.push_back({190, std::string("\x05\x02", 2) + static_cast<char>(ok ? 1 : 0)});
    }
  } else if (kind == 0x8A && m.size() >= 2 && m[1] == 1) {
    out.push_back(BookingTable());
  } else if (kind == 0x8A && m.size() >= 6 && m[1] == 2) {
    const bool ok = box.weddingTick == 0;
    if (ok) box.weddingTick = static_cast<uint8_t>(m[2]) | static_cast<uint8_t>(m[3]) << 8 |
                              static_cast<uint32_t>(static_cast<uint8_t>(m[4])) << 16 |
                              static_cast<uint32_t>(static_cast<uint8_t>(m[5])) << 24;
    out.push_back({174, std::string("\x02", 1) + std::string(ok ? "\x01\x00" : "\x00\x00", 2)});
  } else if (kind == 0x37 && m.size() >= 3) {
    box.sent.push_back(m);
    // The receivers' names, as the result lists them.
    std::string names;
    size_t at = 3;
    for (int k = 0; k < static_cast<uint8_t>(m[2]) && at < m.size(); ++k) {
      const size_t n = static_cast<uint8_t>(m[at]);
      if (at + 1 + n > m.size()) break;
      names += m.substr(at + 1, n) + " ";
      at += 1 + n;
    }
    out.push_back({26, std::string(1, '\x03') + names});
  }
}

const TScenarioRegistration kSocial({"social", Enter, Message, nullptr});

}  // namespace scenario_social
}  // namespace testserver
